// SPDX-License-Identifier: MIT
/// \file
/// The element ordering shared by the sorts and binary searches.
///
/// Every sort by the element type's own ordering and every binary search of
/// the containers and plain arrays compares through ov_detail::OvLess, so that
/// a run sorted by one is searchable by the other:
///
/// \code
///   if (ov_detail::OvLess(x, e)) ...   // x lies before e
/// \endcode
///
/// Pointers are ordered by address (std::less, a total order even across
/// blocks) and char as a signed 8-bit value whatever the platform's char is.
/// The list sorts ask for > (OvGreater) and the owning lists' searches for
/// either direction (OvLessOrGreater); both fall back on the operator the
/// type has, so a type with only < or only > still sorts.

#ifndef ORVANBASE_CONTAINERS_OVELEMENTLESS_H
#define ORVANBASE_CONTAINERS_OVELEMENTLESS_H

#include <functional>
#include <type_traits>
#include <utility>

namespace ov_detail {

/// True when T has a < that yields something testable.
template <class T, class = void>
struct OvHasLess : std::false_type {};
template <class T>
struct OvHasLess<T,
                 std::void_t<decltype(bool(std::declval<const T&>() < std::declval<const T&>()))>>
    : std::true_type {};

/// a < b under the element type's own ordering.
template <class T>
bool OvLess(const T& a, const T& b) {
    if constexpr (std::is_pointer_v<T>)
        return std::less<T>()(a, b);
    else if constexpr (std::is_same_v<T, char>)
        return static_cast<signed char>(a) < static_cast<signed char>(b);
    else
        return a < b;
}

/// True when T has a > that yields something testable.
template <class T, class = void>
struct OvHasGreater : std::false_type {};
template <class T>
struct OvHasGreater<
    T, std::void_t<decltype(bool(std::declval<const T&>() > std::declval<const T&>()))>>
    : std::true_type {};

/// True when the element type has an ordering of its own (< or >).
template <class T>
inline constexpr bool OvIsOrdered =
    std::is_pointer_v<T> || OvHasLess<T>::value || OvHasGreater<T>::value;

/// a > b under the element type's own ordering: its > when it has one,
/// otherwise b < a; pointers by address and char as signed, as OvLess does.
template <class T>
bool OvGreater(const T& a, const T& b) {
    if constexpr (std::is_pointer_v<T> || std::is_same_v<T, char> || !OvHasGreater<T>::value)
        return OvLess(b, a);
    else
        return bool(a > b);
}

/// a < b under the element type's own ordering: its < when it has one, otherwise b > a.
template <class T>
bool OvLessOrGreater(const T& a, const T& b) {
    if constexpr (std::is_pointer_v<T> || OvHasLess<T>::value)
        return OvLess(a, b);
    else
        return bool(b > a);
}

/// True for an argument to Sort or SortEx that is neither a bool nor convertible to one
/// of the comparison types Funcs, and for nullptr. Such an argument (CompareLabelA, a
/// lambda of the wrong signature, an int) would otherwise convert to bool and sort by <,
/// and nullptr would become a null comparison called once two elements meet, so the
/// sorts take it in a deleted overload instead.
template <class F, class... Funcs>
inline constexpr bool OvIsStraySortArg = std::is_null_pointer_v<std::decay_t<F>> ||
                                         (!std::is_same_v<std::decay_t<F>, bool> &&
                                          !(std::is_convertible_v<F, Funcs> || ...));

} // namespace ov_detail

#endif // ORVANBASE_CONTAINERS_OVELEMENTLESS_H
