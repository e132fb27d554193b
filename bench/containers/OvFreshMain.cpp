// SPDX-License-Identifier: MIT
// Runs one growth work once, as the first work of this process, and prints
// the CPU time it took in nanoseconds; bench/run.py starts the program anew
// for every repetition and takes the median.
//
//   ov_fresh_containers --list               the works, one per line
//   ov_fresh_containers UnsizedAppend/ov/1000000

#include "OvGrowthWork.h"

#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

long long CpuNanoseconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s --list | WORK\n", argv[0]);
        return 2;
    }
    for (const ov_bench::GrowthWork& w : ov_bench::GrowthWorks()) {
        if (std::strcmp(argv[1], "--list") == 0) {
            std::printf("%s\n", w.name);
        } else if (std::strcmp(argv[1], w.name) == 0) {
            const long long start = CpuNanoseconds();
            const long long result = w.run();
            const long long ns = CpuNanoseconds() - start;
            std::printf("%lld %lld\n", ns, result);
            return 0;
        }
    }
    if (std::strcmp(argv[1], "--list") == 0)
        return 0;
    std::fprintf(stderr, "no work named %s\n", argv[1]);
    return 2;
}
