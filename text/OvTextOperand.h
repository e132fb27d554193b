// SPDX-License-Identifier: MIT
// OvTextOperand.h - which operands the strings refuse beside + and - (used
// by OvStringA.h and OvStringW.h; not for callers).
//
// A string converts to a pointer to its text, so without a better overload
// s + 1, s - 1 or s - t compile as pointer arithmetic on that pointer and
// read past the text. The strings take such operands in deleted overloads.

#ifndef ORVANBASE_TEXT_OVTEXTOPERAND_H
#define ORVANBASE_TEXT_OVTEXTOPERAND_H

#include <type_traits>

namespace ov_detail {

/// True for an integer, enumeration or floating-point number other than the string's character
/// type C: beside a string's + it would be pointer arithmetic (or a narrowing to C), so it does
/// not compile.
template <class I, class C>
inline constexpr bool OvIsStrayTextOperand = (std::is_integral_v<I> || std::is_enum_v<I> ||
                                              std::is_floating_point_v<I>)&&!std::is_same_v<I, C>;

/// True for any integer or enumeration: beside a string's - it would be pointer arithmetic.
template <class I>
inline constexpr bool OvIsTextOffset = std::is_integral_v<I> || std::is_enum_v<I>;

/// True for a left operand of - or a comparison that would meet string S as a pointer.
template <class L, class S, class C>
inline constexpr bool OvIsTextPointerLeft =
    std::is_convertible_v<const L&, const C*> && !std::is_base_of_v<S, L>;

} // namespace ov_detail

#endif // ORVANBASE_TEXT_OVTEXTOPERAND_H
