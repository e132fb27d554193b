// SPDX-License-Identifier: MIT
// Sorting with anything but the comparison function or a bool must not compile:
// before, each of these converted to bool and sorted by the element type's <.
#include "OvContainers.h"
#include "OvText.h"

namespace {

int ByValue(const int& a, const int& b) { return a - b; }
int ByPointer(int* const& a, int* const& b) { return *a - *b; }
int ByObject(const int& a, const int& b) { return a - b; }

} // namespace

int main() {
    OvDynArray<int> array;
    OvDList<int> list;
    OvDynPArray<int> owner;
    OvPDList<int> owningList;
    OvArray<char> chars;

    // The described forms, and callables that convert to the comparison function.
    array.Sort(ByValue);
    array.Sort(true);
    array.Sort([](const int& a, const int& b) { return a - b; });
    list.Sort(ByValue);
    list.Sort(false);
    owner.Sort(ByPointer);
    owner.Sort(ByObject);
    owner.Sort([](const int& a, const int& b) { return a - b; });
    owner.Sort([](int* const& a, int* const& b) { return *a - *b; });
    owningList.Sort([](const int& a, const int& b) { return a - b; });
    owner.Sort(true);
    owner.SortEx(false);
    owningList.Sort(ByPointer);
    owningList.Sort(ByObject);
    chars.Sort(true);
    OvStringA text("ba");
    text.Sort(true);
    OvStringW wide(u"ba");
    wide.Sort(false);
    array.StableSort(ByValue);
    array.StableSort(true);
    owner.StableSort(ByPointer);
    owner.StableSort(ByObject);
    owner.StableSort([](const int& a, const int& b) { return a - b; });
    owningList.StableSort(ByObject);
    owningList.StableSort(false);
    chars.StableSort(true);
    text.StableSort(true);
    OvDynArrayBase<int>& seq = array;
    seq.Sort(ByValue);

#if OV_TRAP == 11
    OvDynArray<const char*> labelsToo;
#endif
#if OV_TRAP == 1
    OvDynArray<const char*> labels;
    labels.Sort(CompareLabelA); // takes const char*, not const char* const&
#elif OV_TRAP == 2
    array.Sort([](int a, int b) { return a < b; }); // a predicate, not a comparison
#elif OV_TRAP == 3
    int* p = nullptr;
    array.Sort(p);
#elif OV_TRAP == 4
    list.Sort(ByPointer);
#elif OV_TRAP == 5
    owningList.Sort([](const int&) { return 0; });
#elif OV_TRAP == 6
    owner.SortEx(ByObject);
#elif OV_TRAP == 7
    chars.Sort(CompareLabelA);
#elif OV_TRAP == 8
    seq.Sort(1);
#elif OV_TRAP == 9
    text.Sort(CompareLabelA); // the strings redefine Sort, so they refuse it themselves
#elif OV_TRAP == 10
    wide.Sort(CompareLabelW);
#elif OV_TRAP == 11
    labelsToo.StableSort(CompareLabelA);
#elif OV_TRAP == 12
    owningList.StableSort([](const int&) { return 0; });
#elif OV_TRAP == 13
    text.StableSort(CompareLabelA);
#elif OV_TRAP == 14 // a null comparison, called once two elements meet
    array.Sort(nullptr);
#elif OV_TRAP == 15
    list.Sort(nullptr);
#elif OV_TRAP == 16
    owner.Sort(nullptr);
#elif OV_TRAP == 17
    owner.SortEx(nullptr);
#elif OV_TRAP == 18
    owningList.Sort(nullptr);
#elif OV_TRAP == 19
    chars.Sort(nullptr);
#elif OV_TRAP == 20
    text.Sort(nullptr);
#elif OV_TRAP == 21
    wide.Sort(nullptr);
#elif OV_TRAP == 22
    seq.Sort(nullptr);
#elif OV_TRAP == 23
    owner.StableSort(nullptr);
#elif OV_TRAP == 24
    OvList<int> single;
    single.Sort(nullptr);
#endif
    return 0;
}
