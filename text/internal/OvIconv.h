// SPDX-License-Identifier: MIT
/// \file
/// The two iconv descriptors between UTF-16 and one code page
/// (not part of the public interface).

#ifndef ORVANBASE_TEXT_OVICONV_H
#define ORVANBASE_TEXT_OVICONV_H

#include "base/OvByteOrder.h"

#include <iconv.h>
#include <utility>

namespace ov_detail {

/// iconv's name for UTF-16 in this machine's byte order.
constexpr const char* kOvUtf16 = kOvHostLittleEndian ? "UTF-16LE" : "UTF-16BE";

/// Both directions between UTF-16 and one iconv code page, or none; closed
/// on destruction.
class OvIconvPair {
public:
    OvIconvPair() = default;
    ~OvIconvPair() { Close(); }
    OvIconvPair(const OvIconvPair&) = delete;
    OvIconvPair& operator=(const OvIconvPair&) = delete;

    /// Opens both directions for name, or for alternative (when not null)
    /// if name is missing; false, with nothing open, when neither opens.
    bool Open(const char* name, const char* alternative) {
        Close();
        return OpenOne(name) || (alternative && OpenOne(alternative));
    }

    void Close() {
        if (m_toWide != None())
            iconv_close(m_toWide);
        if (m_toNarrow != None())
            iconv_close(m_toNarrow);
        m_toWide = m_toNarrow = None();
    }

    void Swap(OvIconvPair& other) {
        std::swap(m_toWide, other.m_toWide);
        std::swap(m_toNarrow, other.m_toNarrow);
    }

    bool IsOpen() const { return m_toWide != None(); }
    iconv_t ToWide() const { return m_toWide; }
    iconv_t ToNarrow() const { return m_toNarrow; }

private:
    static iconv_t None() { return reinterpret_cast<iconv_t>(-1); }

    bool OpenOne(const char* name) {
        m_toWide = iconv_open(kOvUtf16, name);
        m_toNarrow = iconv_open(name, kOvUtf16);
        if (m_toWide != None() && m_toNarrow != None())
            return true;
        Close();
        return false;
    }

    iconv_t m_toWide = None();
    iconv_t m_toNarrow = None();
};

} // namespace ov_detail

#endif // ORVANBASE_TEXT_OVICONV_H
