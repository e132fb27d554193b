// SPDX-License-Identifier: MIT
// Streaming a pointer, an array, a string or an integer of none of the stream widths
// must not compile: before, the first three converted to bool and wrote one
// byte, and the integers gave a page of ambiguous overloads.
#include "OvStream.h"
#include "OvText.h"

#include <cstddef>
#include <cstdint>

int main() {
    OvDynArrayStream s;
    OvStringA narrow("text");
    OvStringW wide(u"text");

    // The five value types, and values that promote to one of them.
    s << 'a' << true << std::int16_t(-2) << std::int32_t(258) << 1.5 << 2.5f << 7;
    char c = 0;
    bool b = false;
    std::int16_t h = 0;
    std::int32_t l = 0;
    double d = 0;
    s.MoveToFirst();
    s >> c >> b >> h >> l >> d;

#if OV_TRAP == 1
    s << narrow;
#elif OV_TRAP == 2
    s << wide;
#elif OV_TRAP == 3
    s << "literal";
#elif OV_TRAP == 4
    s << &l;
#elif OV_TRAP == 5
    s >> narrow;
#elif OV_TRAP == 6
    char* p = nullptr;
    s >> p;
#elif OV_TRAP == 7
    s << sizeof(int);
#elif OV_TRAP == 8
    s << 5L;
#elif OV_TRAP == 9
    s << 5u;
#elif OV_TRAP == 10
    long wideInt = 0;
    s >> wideInt;
#elif OV_TRAP == 11
    std::size_t size = 0;
    s >> size;
#endif
    (void)narrow;
    (void)wide;
    return 0;
}
