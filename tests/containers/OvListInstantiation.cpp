// SPDX-License-Identifier: MIT
// Compiles every member of the list and queue templates, for element types
// with and without an ordering of their own, so that a member that a caller
// has not used yet cannot hide a compile error.

#include "OvContainers.h"
#include "OvTestElement.h"

namespace {

/// Comparable for equality only: the sorts by the element type's ordering leave it alone.
struct Unordered {
    int v = 0;
    bool operator==(const Unordered& o) const { return v == o.v; }
};

/// Ordered by > only.
struct GreaterOnly {
    int v = 0;
    bool operator==(const GreaterOnly& o) const { return v == o.v; }
    bool operator>(const GreaterOnly& o) const { return v > o.v; }
};

} // namespace

template class OvList<int>;
template class OvDList<int>;
template class OvList<char>;
template class OvDList<char>;
template class OvList<OvTestElement>;
template class OvDList<OvTestElement>;
template class OvList<Unordered>;
template class OvDList<Unordered>;
template class OvList<GreaterOnly>;
template class OvDList<GreaterOnly>;
template class OvList<OvTestElement*>;
template class OvDList<OvTestElement*>;
template class OvOwningList<OvTestElement, OvDList<OvTestElement*>>;
template class OvPDList<OvTestElement>;
template class OvOwningList<OvTestCloneable, OvDList<OvTestCloneable*>>;
template class OvPDList<OvTestCloneable>;
template class OvOwningList<int, OvDList<int*>>;
template class OvPDList<int>;
template class OvListQuene<int>;
template class OvListQuene<OvTestElement>;
template class OvPDListQuene<OvTestElement>;
template class OvXList<int>;
template class OvXList<OvTestElement>;
template class OvXList<Unordered>;
template class OvXList<OvTestElement*>;
template class OvOwningList<OvTestElement, OvXList<OvTestElement*>>;
template class OvPXList<OvTestElement>;
template class OvPXList<int>;
