// SPDX-License-Identifier: MIT
// Compiles every member of the array templates and the plain array, for
// element types with and without an ordering or a copy of their own, so that
// a member that a caller has not used yet cannot hide a compile error.

#include "OvContainers.h"
#include "OvTestElement.h"
#include "OvText.h"

namespace {

/// Comparable for equality only: the sorts by the element type's ordering leave it alone.
struct Unordered {
    int v = 0;
    bool operator==(const Unordered& o) const { return v == o.v; }
};

/// An abstract object type that an owning array cannot duplicate by copying.
class Shape {
public:
    virtual ~Shape() = default;
    virtual int Area() const = 0;
    bool operator==(const Shape& o) const { return Area() == o.Area(); }
    bool operator<(const Shape& o) const { return Area() < o.Area(); }
};

/// Neither copyable nor assignable; owned only through pointers.
struct Pinned {
    Pinned() = default;
    Pinned(const Pinned&) = delete;
    Pinned& operator=(const Pinned&) = delete;
    bool operator==(const Pinned& o) const { return this == &o; }
    bool operator<(const Pinned& o) const { return this < &o; }
};

} // namespace

template class OvDynArrayBase<int>;
template class OvDynArrayBase<char>;
template class OvDynArrayBase<OvTestElement>;
template class OvDynArrayBase<Shape*>;
template class OvDynArray<int>;
template class OvDynArray<char>;
template class OvDynArray<OvTestElement>;
template class OvDynArray<Unordered>;
template class OvDynArray<Shape*>;
template class OvDynArray<const char*>;
template class OvDynPArray<int>;
template class OvDynPArray<OvTestElement>;
template class OvDynPArray<OvTestCloneable>;
template class OvDynPArray<Shape>;
template class OvDynPArray<Pinned>;
template class OvQuene<std::int32_t>;
template class OvArray<int>;
template class OvArray<OvTestElement>;
template class OvArray<Shape*>;
