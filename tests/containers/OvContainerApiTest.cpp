// SPDX-License-Identifier: MIT
// Caller code written from the declarations compiles unchanged: implicit
// default constructors, explicit sized ones, and the owners' operators with
// exactly the sequence interface's types.

#include "OvContainers.h"
#include "OvStream.h"
#include "OvTestElement.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <type_traits>

namespace {

using E = OvTestElement;

template <class C>
C MakeEmpty() {
    return {};
}
template <class C>
std::int32_t LengthOf(const C& c) {
    return c.GetLength();
}
template <class C>
bool TakesBraces(C c = {}) {
    C copy = {};
    (void)copy;
    return LengthOf(c) == 0;
}

// Sized constructors stay explicit, so that a number never turns into a container.
static_assert(!std::is_convertible_v<std::int32_t, OvDynArray<int>>);
static_assert(!std::is_convertible_v<std::int32_t, OvDynPArray<E>>);
static_assert(!std::is_convertible_v<std::int32_t, OvList<int>>);
static_assert(!std::is_convertible_v<std::int32_t, OvDList<int>>);
static_assert(!std::is_convertible_v<std::int32_t, OvPDList<E>>);
static_assert(!std::is_convertible_v<std::int32_t, OvListQuene<int>>);
static_assert(!std::is_convertible_v<std::int32_t, OvPDListQuene<E>>);
static_assert(!std::is_convertible_v<std::int32_t, OvDynArrayStream>);
static_assert(!std::is_convertible_v<std::int32_t, OvDynArrayStreamEx>);

/// The three appends of an owner C have the sequence interface's exact types.
template <class C, class T>
constexpr bool HasInterfaceAppends() {
    using Seq = OvDynArrayBase<T*>;
    Seq& (C::*one)(T* const&) = &C::operator<<;
    Seq& (C::*seq)(const Seq&) = &C::operator<<;
    Seq& (C::*array)(const OvArray<T*>&) = &C::operator<<;
    return one && seq && array;
}

TEST(ContainerApi, DefaultConstructorsAreImplicit) {
    EXPECT_TRUE(TakesBraces<OvDynArray<int>>());
    EXPECT_TRUE(TakesBraces<OvDynPArray<E>>());
    EXPECT_TRUE(TakesBraces<OvList<int>>());
    EXPECT_TRUE(TakesBraces<OvDList<int>>());
    EXPECT_TRUE(TakesBraces<OvPDList<E>>());
    EXPECT_TRUE(TakesBraces<OvPXList<E>>());
    EXPECT_EQ(MakeEmpty<OvListQuene<int>>().GetLength(), 0);
    EXPECT_EQ(MakeEmpty<OvPDListQuene<E>>().GetLength(), 0);
    EXPECT_EQ(MakeEmpty<OvDynArrayStream>().GetLength(), 0);
    EXPECT_EQ(MakeEmpty<OvDynArrayStreamEx>().GetLength(), 0);
    EXPECT_EQ(LengthOf<OvDynArray<int>>({}), 0);

    // The defaults of the sized forms: alloc unit 10, no limit, 1024-byte streams.
    OvDynArray<int> a = {};
    EXPECT_EQ(a.GetSpaceSize(), 0);
    EXPECT_EQ(a.GetAllocUnit(), 10);
    EXPECT_EQ(a.GetCur(), -1);
    OvListQuene<int> q = {};
    for (int i = 0; i < 100; ++i)
        EXPECT_TRUE(q.Push(i));
}

TEST(ContainerApi, OwnersHaveTheInterfaceDeclarations) {
    EXPECT_TRUE((HasInterfaceAppends<OvDynPArray<E>, E>()));
    EXPECT_TRUE((HasInterfaceAppends<OvPDList<E>, E>()));
    EXPECT_TRUE((HasInterfaceAppends<OvPXList<E>, E>()));

    bool (OvPDList<E>::*eq)(const OvPDList<E>&) const = &OvPDList<E>::operator==;
    bool (OvPDList<E>::*ne)(const OvPDList<E>&) const = &OvPDList<E>::operator!=;
    bool (OvDynPArray<E>::*peq)(const OvDynPArray<E>&) const = &OvDynPArray<E>::operator==;
    EXPECT_TRUE(eq && ne && peq);

    const int live = OvTestCounts::live;
    {
        OvPDList<E> a, b;
        a.Append(new E(1));
        b.Append(new E(1));
        EXPECT_TRUE((a.*eq)(b));
        EXPECT_FALSE((a.*ne)(b));
        (a << new E(2)) << b; // the second step runs through the interface
        EXPECT_EQ(a.GetLength(), 3);
        EXPECT_NE(a.GetAt(2), b.GetAt(0));
    }
    EXPECT_EQ(OvTestCounts::live, live);
}

} // namespace
