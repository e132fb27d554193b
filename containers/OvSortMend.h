// SPDX-License-Identifier: MIT
// OvSortMend.h - putting a value back when a sort's copy or comparison throws.
//
// The sorts lift elements out of their slots while they permute. When caller
// code throws part-way, the one value in hand goes back into the slot whose
// value also stands elsewhere, so the sequence still holds each element once:
//
//   catch (...) { ov_detail::OvPutBack(data[spare], carry); throw; }

#ifndef ORVANBASE_CONTAINERS_OVSORTMEND_H
#define ORVANBASE_CONTAINERS_OVSORTMEND_H

#include <type_traits>
#include <utility>

namespace ov_detail {

/// The value of x for an assignment: moved when that cannot throw, else copied, so
/// that a throw leaves the source whole.
template <class T>
auto OvMoveIfNoexcept(T& x) noexcept
    -> std::conditional_t<std::is_nothrow_move_assignable<T>::value, T&&, const T&> {
    return std::move(x);
}

/// slot = value while an exception is on its way out. A second throw is dropped so
/// that the first goes on; the slot then keeps whatever the failed assignment left.
template <class T>
void OvPutBack(T& slot, T& value) noexcept {
    try {
        slot = OvMoveIfNoexcept(value);
    } catch (...) {
    }
}

} // namespace ov_detail

#endif // ORVANBASE_CONTAINERS_OVSORTMEND_H
