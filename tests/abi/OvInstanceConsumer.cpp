// SPDX-License-Identifier: MIT
// A caller of every container instance that the library exports, linked
// against the library alone: each instance, and each class built on one, is
// used as its header declares it (imported where the platform imports it).
// Returns 0 when every result is the expected one.

#include "OrvanBase.h"

#include <cstdint>
#include <cstdio>

namespace {

int g_failed = 0;

void Expect(bool ok, const char* what) {
    if (!ok) {
        std::printf("failed: %s\n", what);
        ++g_failed;
    }
}

// A gene that can be duplicated, so that copies of individuals keep it.
struct Gene : GA_Gene {
    explicit Gene(int v) : value(v) {}
    GA_Gene* Clone() const override { return new Gene(value); }
    int value;
};

} // namespace

int main() {
    OvArray<char> chars;
    chars.Append('a');
    chars.Append('b');
    Expect(chars.GetLength() == 2 && chars[1] == 'b', "OvArray<char>");
    OvArray<char16_t> units(3);
    units.SetAll(u'x');
    Expect(units.GetLength() == 3 && units[2] == u'x', "OvArray<char16_t>");

    GA_Gene* raw[2] = {new Gene(1), new Gene(2)};
    OvDynArray<GA_Gene*> pointers;
    pointers.Append(raw[0]);
    pointers.Append(raw[1]);
    OvDynArrayBase<GA_Gene*>& base = pointers;
    base.MoveToFirst();
    Expect(base.GetLength() == 2 && base.GetCurData() == raw[0], "OvDynArray<GA_Gene*>");

    GA_Individual individual; // an OvDynPArray<GA_Gene>
    OvDynPArray<GA_Gene>& genes = individual;
    genes.Append(raw[0]);
    genes.Append(raw[1]);
    GA_Individual copy(individual);
    Expect(copy.GetDataNum() == 2 && static_cast<const Gene&>(copy.GetPData(1)).value == 2,
           "OvDynPArray<GA_Gene>");

    GA_Individual* members[2] = {new GA_Individual, new GA_Individual};
    OvDList<GA_Individual*> dlist;
    dlist.Append(members[0]);
    dlist.Append(members[1]);
    OvList<GA_Individual*>& list = dlist;
    OvDynArrayBase<GA_Individual*>& sequence = dlist;
    list.MoveToLast();
    Expect(sequence.GetLength() == 2 && list.GetCurData() == members[1], "OvDList<GA_Individual*>");

    GA_Population population; // an OvPDList<GA_Individual>
    OvPDList<GA_Individual>& owning = population;
    owning.Append(members[0]);
    owning.Append(members[1]);
    OvOwningList<GA_Individual, OvDList<GA_Individual*>>& owner = population;
    Expect(owner.GetDataNum() == 2 && &owner.GetPData(0) == members[0], "OvPDList<GA_Individual>");

    if (g_failed == 0)
        std::printf("every exported instance used\n");
    return g_failed == 0 ? 0 : 1;
}
