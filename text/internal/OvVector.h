// SPDX-License-Identifier: MIT
// OvVector.h - the few 16-lane operations that the text's fast paths are
// written in: SSE2 on x86-64 (every such processor has it), NEON on aarch64,
// and the same operations lane by lane elsewhere (not part of the public
// interface).
//
// Every operation reads exactly the 16 units it is given and nothing around
// them; its result is a mask whose bit k stands for lane k. The lane-by-lane
// forms are always compiled, so that the algorithms built on them can be
// checked against their plain loops on every platform; kOvVectorFast tells
// whether the algorithms should take them in earnest.
//
//   if (ov_detail::OvMaskAbove(bytes, -1) == 0xFFFF)  // 16 ASCII bytes
//       ov_detail::OvWiden16(bytes, units);

#ifndef ORVANBASE_TEXT_OVVECTOR_H
#define ORVANBASE_TEXT_OVVECTOR_H

#include "base/OvByteOrder.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define OV_VECTOR_SSE2 1
#elif defined(__ARM_NEON) && defined(__aarch64__)
#include <arm_neon.h>
#define OV_VECTOR_NEON 1
#endif

namespace ov_detail {

#if defined(OV_VECTOR_SSE2) || defined(OV_VECTOR_NEON)
constexpr bool kOvVectorFast = true;
#else
constexpr bool kOvVectorFast = false;
#endif

/// Index of the lowest set bit of a nonzero mask.
inline unsigned OvLowestBit(std::uint32_t mask) {
    return static_cast<unsigned>(OvCountTrailingZeros(mask));
}

namespace lanes {

inline std::uint32_t MaskAbove(const unsigned char* p, signed char limit) {
    std::uint32_t mask = 0;
    for (unsigned k = 0; k < 16; ++k)
        mask |= std::uint32_t(static_cast<signed char>(p[k]) > limit) << k;
    return mask;
}

inline std::uint32_t MaskUnitsAbove(const char16_t* w, signed char limit) {
    std::uint32_t mask = 0;
    for (unsigned k = 0; k < 16; ++k)
        mask |= std::uint32_t(w[k] != 0 && w[k] <= 0xFF &&
                              static_cast<signed char>(static_cast<unsigned char>(w[k])) > limit)
                << k;
    return mask;
}

template <class Unit>
std::uint32_t MaskEqual(const Unit* p, Unit c) {
    std::uint32_t mask = 0;
    for (unsigned k = 0; k < 16; ++k)
        mask |= std::uint32_t(p[k] == c) << k;
    return mask;
}

inline void Widen16(const unsigned char* p, char16_t* out) {
    for (unsigned k = 0; k < 16; ++k)
        out[k] = p[k];
}

inline void Narrow16(const char16_t* w, char* out) {
    for (unsigned k = 0; k < 16; ++k)
        out[k] = static_cast<char>(w[k] & 0xFF);
}

} // namespace lanes

#if defined(OV_VECTOR_SSE2)

inline __m128i OvLoad(const void* p) { return _mm_loadu_si128(static_cast<const __m128i*>(p)); }

/// Lanes k with p[k], read as a signed byte, above limit: limit -1 picks the
/// ASCII bytes, -97 those and 0xA0..0xFF.
inline std::uint32_t OvMaskAbove(const unsigned char* p, signed char limit) {
    return std::uint32_t(_mm_movemask_epi8(_mm_cmpgt_epi8(OvLoad(p), _mm_set1_epi8(limit))));
}

/// Lanes k with w[k] nonzero, at most 0xFF and, as a signed byte, above limit.
inline std::uint32_t OvMaskUnitsAbove(const char16_t* w, signed char limit) {
    const __m128i a = OvLoad(w), b = OvLoad(w + 8);
    const __m128i zero = _mm_setzero_si128();
    // Units above 0xFF saturate to 0xFF when packed: their high bytes mark them.
    const __m128i high = _mm_packs_epi16(_mm_srli_epi16(a, 8), _mm_srli_epi16(b, 8));
    const __m128i bytes = _mm_packus_epi16(a, b);
    const __m128i bad = _mm_or_si128(_mm_cmpgt_epi8(high, zero), _mm_cmpeq_epi8(bytes, zero));
    const __m128i good = _mm_andnot_si128(bad, _mm_cmpgt_epi8(bytes, _mm_set1_epi8(limit)));
    return std::uint32_t(_mm_movemask_epi8(good));
}

/// Lanes k with p[k] == c.
inline std::uint32_t OvMaskEqual(const char* p, char c) {
    return std::uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(OvLoad(p), _mm_set1_epi8(c))));
}
inline std::uint32_t OvMaskEqual(const char16_t* p, char16_t c) {
    const __m128i v = _mm_set1_epi16(static_cast<short>(c));
    const __m128i a = _mm_cmpeq_epi16(OvLoad(p), v), b = _mm_cmpeq_epi16(OvLoad(p + 8), v);
    return std::uint32_t(_mm_movemask_epi8(_mm_packs_epi16(a, b)));
}

/// The 16 bytes as 16 units.
inline void OvWiden16(const unsigned char* p, char16_t* out) {
    const __m128i v = OvLoad(p), zero = _mm_setzero_si128();
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(v, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(v, zero));
}

/// The low bytes of 16 units, each of which is at most 0xFF.
inline void OvNarrow16(const char16_t* w, char* out) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(OvLoad(w), OvLoad(w + 8)));
}

#elif defined(OV_VECTOR_NEON)

/// Bit k of the result for each all-ones lane k of m.
inline std::uint32_t OvMovemask(uint8x16_t m) {
    static const std::uint8_t kBits[16] = {1, 2, 4, 8, 16, 32, 64, 128,
                                           1, 2, 4, 8, 16, 32, 64, 128};
    const uint8x16_t bits = vandq_u8(m, vld1q_u8(kBits));
    return std::uint32_t(vaddv_u8(vget_low_u8(bits))) |
           (std::uint32_t(vaddv_u8(vget_high_u8(bits))) << 8);
}

inline std::uint32_t OvMaskAbove(const unsigned char* p, signed char limit) {
    const int8x16_t v = vreinterpretq_s8_u8(vld1q_u8(p));
    return OvMovemask(vcgtq_s8(v, vdupq_n_s8(limit)));
}

inline std::uint32_t OvMaskUnitsAbove(const char16_t* w, signed char limit) {
    const uint16x8_t a = vld1q_u16(reinterpret_cast<const std::uint16_t*>(w));
    const uint16x8_t b = vld1q_u16(reinterpret_cast<const std::uint16_t*>(w + 8));
    const uint8x16_t high = vcombine_u8(vshrn_n_u16(a, 8), vshrn_n_u16(b, 8));
    const uint8x16_t bytes = vcombine_u8(vmovn_u16(a), vmovn_u16(b));
    const uint8x16_t ok = vandq_u8(vceqzq_u8(high), vtstq_u8(bytes, bytes));
    const uint8x16_t above = vcgtq_s8(vreinterpretq_s8_u8(bytes), vdupq_n_s8(limit));
    return OvMovemask(vandq_u8(ok, above));
}

inline std::uint32_t OvMaskEqual(const char* p, char c) {
    const uint8x16_t v = vld1q_u8(reinterpret_cast<const std::uint8_t*>(p));
    return OvMovemask(vceqq_u8(v, vdupq_n_u8(static_cast<std::uint8_t>(c))));
}
inline std::uint32_t OvMaskEqual(const char16_t* p, char16_t c) {
    const uint16x8_t v = vdupq_n_u16(c);
    const uint16x8_t a = vceqq_u16(vld1q_u16(reinterpret_cast<const std::uint16_t*>(p)), v);
    const uint16x8_t b = vceqq_u16(vld1q_u16(reinterpret_cast<const std::uint16_t*>(p + 8)), v);
    return OvMovemask(vcombine_u8(vmovn_u16(a), vmovn_u16(b)));
}

inline void OvWiden16(const unsigned char* p, char16_t* out) {
    const uint8x16_t v = vld1q_u8(p);
    vst1q_u16(reinterpret_cast<std::uint16_t*>(out), vmovl_u8(vget_low_u8(v)));
    vst1q_u16(reinterpret_cast<std::uint16_t*>(out + 8), vmovl_u8(vget_high_u8(v)));
}

inline void OvNarrow16(const char16_t* w, char* out) {
    const uint16x8_t a = vld1q_u16(reinterpret_cast<const std::uint16_t*>(w));
    const uint16x8_t b = vld1q_u16(reinterpret_cast<const std::uint16_t*>(w + 8));
    vst1q_u8(reinterpret_cast<std::uint8_t*>(out), vcombine_u8(vmovn_u16(a), vmovn_u16(b)));
}

#else

inline std::uint32_t OvMaskAbove(const unsigned char* p, signed char limit) {
    return lanes::MaskAbove(p, limit);
}
inline std::uint32_t OvMaskUnitsAbove(const char16_t* w, signed char limit) {
    return lanes::MaskUnitsAbove(w, limit);
}
inline std::uint32_t OvMaskEqual(const char* p, char c) { return lanes::MaskEqual(p, c); }
inline std::uint32_t OvMaskEqual(const char16_t* p, char16_t c) { return lanes::MaskEqual(p, c); }
inline void OvWiden16(const unsigned char* p, char16_t* out) { lanes::Widen16(p, out); }
inline void OvNarrow16(const char16_t* w, char* out) { lanes::Narrow16(w, out); }

#endif

} // namespace ov_detail

#endif // ORVANBASE_TEXT_OVVECTOR_H
