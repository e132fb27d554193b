// SPDX-License-Identifier: MIT
// A string converts to a pointer to its text, so arithmetic with an integer
// or another text compiled as pointer arithmetic and read past the text. A
// bit array converts to four pointers and four numbers: arithmetic and
// comparisons on it must stay ambiguous rather than pick one.
#include "OvBits.h"
#include "OvText.h"

#include <cstddef>

int main() {
    OvStringA s("ab");
    OvStringW w(u"ab");
    std::size_t n = 1;
    (void)n;
    OvBitArray bits(8, 1), other(8, 1);
    const int first = bits; // the copying conversions are fine
    (void)first;

    // The described forms and the characters on either side.
    OvStringA joined = s + s + "c" + 'd';
    joined = 'x' + s;
    joined = "x" + s;
    OvStringW wide = w + w + u"c" + u'd';
    wide = u'x' + w;
    bool ordered = s <= "b" && "b" >= s && w >= u"a" && u"a" == w && s != 0 && nullptr != s;
    char c = s[1] + s[n];
    (void)ordered;
    (void)c;

#if OV_TRAP == 1
    joined = s + 1;
#elif OV_TRAP == 2
    joined = 1 + s;
#elif OV_TRAP == 3
    (void)(s - 1);
#elif OV_TRAP == 4
    (void)(s - s);
#elif OV_TRAP == 5
    (void)("ab" - s);
#elif OV_TRAP == 6
    joined = s + n;
#elif OV_TRAP == 7
    joined = s + u'x'; // not this string's character
#elif OV_TRAP == 8
    wide = w + 1;
#elif OV_TRAP == 9
    wide = w + 'x';
#elif OV_TRAP == 10
    (void)(w - 1);
#elif OV_TRAP == 11
    wide = 1 + w;
#elif OV_TRAP == 12
    joined = s + 65.5; // a double is no character
#elif OV_TRAP == 13
    joined = 65.5 + s;
#elif OV_TRAP == 14
    wide = w + 65.5f;
#elif OV_TRAP == 15
    ordered = 0 == s; // the string's address against the null address
#elif OV_TRAP == 16
    ordered = 0 != s;
#elif OV_TRAP == 17
    ordered = 0 == w;
#elif OV_TRAP == 18
    (void)(bits <= other);
#elif OV_TRAP == 19
    (void)(bits + 1);
#endif
    return 0;
}
