// SPDX-License-Identifier: MIT
// bit_flags - a tiny file-permission table and a seating chart, in bits.
//
// OvBitData is a flag word (the graph's nodes and arcs derive from it);
// OvBitArray packs 1-, 2- or 4-bit units into bytes, and OvBit2dArray lays
// such units out in rows and columns. Unit writes only OR bits in: clear a
// unit's bits before lowering its value.

#include "OvBits.h"

#include <cstdint>
#include <cstdio>
#include <initializer_list>

namespace {

constexpr int kRead = 0x1, kWrite = 0x2, kExecute = 0x4;

void PrintMode(const char* name, const OvBitData& mode) {
    std::printf("%-8s %c%c%c\n", name, mode.Is(kRead) ? 'r' : '-', mode.Is(kWrite) ? 'w' : '-',
                mode.Is(kExecute) ? 'x' : '-');
}

} // namespace

int main() {
    // Flag words: each file's permissions.
    OvBitData script(kRead | kWrite);
    script.AddFlag(kExecute);
    OvBitData notes(kRead | kWrite);
    notes.RemoveFlag(kWrite);
    PrintMode("run.sh", script);
    PrintMode("notes", notes);

    // A 1-bit array: which of 20 seats are taken.
    OvBitArray taken(20, 1);
    for (std::int32_t seat : {2, 3, 11, 19})
        taken.Set(seat);
    taken.Reset(3);
    int free = 0;
    for (std::int32_t seat = 0; seat < taken.GetLength(); ++seat)
        free += taken[seat] ? 0 : 1;
    std::printf("seats: %d of %d free, %d bytes\n", free, taken.GetLength(), taken.GetByteSize());

    // A 2-D array of 2-bit units: a 4 x 6 hall, 0 empty, 1 booked, 2 paid, 3 blocked.
    OvBit2dArray hall(4, 6, 2);
    hall.SetValue(0, 0, 3);
    hall.SetValue(1, 2, 1);
    hall.SetValue(1, 3, 2);
    hall.SetValue(3, 5, 2);
    static const char kShow[] = ".bpX";
    for (std::int32_t r = 0; r < hall.GetRowNum(); ++r) {
        std::printf("row %d  ", r);
        for (std::int32_t c = 0; c < hall.GetColNum(); ++c)
            std::putchar(kShow[hall(r, c)]);
        std::putchar('\n');
    }

    const bool ok = script.Is(kExecute) && notes.IsNot(kWrite) && free == 17 && hall(1, 3) == 2 &&
                    hall(2, 2) == 0;
    return ok ? 0 : 1;
}
