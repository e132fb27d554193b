// SPDX-License-Identifier: MIT
// OvFuzzReplay.cpp - runs a fuzz target without libFuzzer: every file named
// on the command line, and every file in every directory named there, is
// fed to LLVMFuzzerTestOneInput once. The normal build replays each
// target's committed corpus this way, so every test run exercises it:
//
//   ov_fuzz_strings_replay tests/fuzz/corpus/strings crash-1234
//
// A target that finds a fault aborts; a missing path fails the run.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

bool Replay(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", file.string().c_str());
        return false;
    }
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
    std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
    // A copy of exactly the input's size, so reads past its end are caught.
    LLVMFuzzerTestOneInput(data.empty() ? nullptr : data.data(), data.size());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    int files = 0;
    bool ok = true;
    for (int i = 1; i < argc; ++i) {
        const fs::path path(argv[i]);
        std::error_code ec;
        if (fs::is_directory(path, ec)) {
            std::vector<fs::path> entries;
            for (const auto& e : fs::directory_iterator(path))
                if (e.is_regular_file())
                    entries.push_back(e.path());
            std::sort(entries.begin(), entries.end());
            for (const auto& e : entries) {
                ok = Replay(e) && ok;
                ++files;
            }
        } else if (fs::is_regular_file(path, ec)) {
            ok = Replay(path) && ok;
            ++files;
        } else {
            std::fprintf(stderr, "no such file or directory: %s\n", argv[i]);
            ok = false;
        }
    }
    std::printf("replayed %d input(s)\n", files);
    return ok && files > 0 ? 0 : 1;
}
