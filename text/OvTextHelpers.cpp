// SPDX-License-Identifier: MIT
// The free helper of the text subsystem: CloneString.

#include "text/OvTextHelpers.h"

#include <cstring>
#include <string>

char16_t* CloneString(const char16_t* source) {
    static const char16_t empty[1] = {0};
    if (!source)
        source = empty;
    // The terminator is counted, so u"name" takes 5 cells and the copy moves 10 bytes; a null
    // source ends up with 1 cell.
    const std::size_t cells = std::char_traits<char16_t>::length(source) + 1;
    char16_t* copy = new char16_t[cells];
    std::memcpy(copy, source, cells * sizeof(char16_t));
    return copy;
}
