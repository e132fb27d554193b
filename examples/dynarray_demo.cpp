// SPDX-License-Identifier: MIT
// dynarray_demo - builds a growable array, walks it with the cursor, sorts it
// stably and prints what happened to its storage along the way.

#include "OvContainers.h"

#include <cstdio>
#include <cstring>

namespace {

struct Reading {
    int sensor = 0;
    int value = 0;
};

int BySensor(const Reading& a, const Reading& b) { return a.sensor - b.sensor; }

} // namespace

int main(int argc, char** argv) {
    // The demo has no options; anything else is a mistake worth saying so.
    if (argc > 1) {
        const bool help = !std::strcmp(argv[1], "-h") || !std::strcmp(argv[1], "--help");
        std::fprintf(help ? stdout : stderr, "%susage: dynarray_demo (takes no arguments)\n",
                     help ? "" : "dynarray_demo: unknown argument; ");
        return help ? 0 : 2;
    }
    OvDynArray<Reading> readings; // no storage yet, growth step 10
    const int sensors[] = {3, 1, 2, 1, 3, 2, 1, 1, 2, 3, 1, 2};
    for (int i = 0; i < 12; ++i) {
        readings.Append(Reading{sensors[i], 100 + i});
        if (i == 0 || i == 11)
            std::printf("after %2d appends: length %d, space size %d\n", i + 1,
                        readings.GetLength(), readings.GetSpaceSize());
    }

    // Stable: readings of one sensor stay in the order they arrived.
    readings.Sort(BySensor);
    for (readings.MoveToFirst(); !readings.IsOut(); readings.MoveToNext()) {
        const Reading& r = readings.GetCurData();
        std::printf("sensor %d: %d\n", r.sensor, r.value);
    }

    readings.SetSpaceSize(readings.GetLength()); // trim to fit
    std::printf("trimmed: length %d, space size %d\n", readings.GetLength(),
                readings.GetSpaceSize());
    return readings.GetSpaceSize() == 12 ? 0 : 1;
}
