// SPDX-License-Identifier: MIT
// A program that uses OrvanBase the way an outside project does: through the
// installed headers and library only. It returns 0 when what it reads back is
// what it put in.
//
// It instantiates the templates for element types that the library also
// instantiates inside (char, std::int32_t): a caller's own instantiation must
// never depend on one that the library keeps hidden.

#include "OrvanBase.h"

#include <cstdint>
#include <cstdio>

namespace {

// Appends 5, 3, 9, 1, sorts ascending and checks the walk through the cursor.
template <class T>
bool SortsAndWalks(OvDynArrayBase<T>& seq) {
    for (int v : {5, 3, 9, 1})
        seq.Append(static_cast<T>(v));
    seq.Sort(true);
    const int expected[] = {1, 3, 5, 9};
    int i = 0;
    for (seq.MoveToFirst(); !seq.IsOut(); seq.MoveToNext(), ++i) {
        if (i >= 4 || seq.GetCurData() != expected[i])
            return false;
    }
    return i == 4 && seq.GetLength() == 4;
}

} // namespace

int main() {
    int failed = 0;
    OvDynArray<int> ints;
    OvDynArray<char> chars;
    failed += !SortsAndWalks(ints);
    failed += !SortsAndWalks(chars);
#if __has_include("containers/OvList.h")
    OvList<std::int32_t> list;
    failed += !SortsAndWalks(list);
#endif
#if __has_include("containers/OvDList.h")
    OvDList<std::int32_t> dlist;
    failed += !SortsAndWalks(dlist);
#endif

    // Defined in the library itself, so that linking is checked too: a free
    // function, and an exported class with its virtual table.
    failed += CompareLabelA("Item2", "Item10") >= 0;
    OvDynArrayStream stream;
    stream.WriteLong(-123456);
    stream.WriteDouble(2.5);
    std::int32_t l = 0;
    double d = 0;
    stream.MoveToFirst();
    stream.ReadLong(l);
    stream.ReadDouble(d);
    failed += l != -123456 || d != 2.5 || stream.GetLength() != 12;

    if (failed != 0) {
        std::printf("consumer: %d checks failed\n", failed);
        return 1;
    }
    std::printf("consumer ok\n");
    return 0;
}
