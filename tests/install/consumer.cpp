// A program that uses OrvanBase the way an outside project does: through the
// installed headers and library only. It returns 0 when what it reads back is
// what it put in.

#include <cstdio>

#include "OrvanBase.h"

int main() {
    OvDynArray<int> values;
    for (int v : {5, 3, 9, 1})
        values.Append(v);
    values.Sort(true);

    int expected[] = {1, 3, 5, 9};
    int i = 0;
    for (values.MoveToFirst(); !values.IsOut(); values.MoveToNext(), ++i) {
        if (values.GetCurData() != expected[i])
            return 1;
    }

    // Defined in the library itself, so that linking is checked too.
    if (CompareLabelA("Item2", "Item10") >= 0)
        return 2;

    std::printf("consumer ok: %d values\n", values.GetLength());
    return 0;
}
