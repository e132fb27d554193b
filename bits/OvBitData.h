// SPDX-License-Identifier: MIT
/// \class OvBitData
/// A 32-bit flag word with named set, clear and test operations.
///
/// Classes that carry a caller's marks (the graph's nodes and arcs) derive
/// from OvBitData and test or change groups of bits by mask:
///
/// \code
///   enum { kVisited = 1, kOnPath = 2 };
///   node.AddFlag(kVisited);
///   if (node.Is(kVisited | kOnPath)) ...
///   node.RemoveFlag(kVisited);
/// \endcode

#ifndef ORVANBASE_BITS_OVBITDATA_H
#define ORVANBASE_BITS_OVBITDATA_H

#include "base/OvExport.h"

#include <cstdint>

class OV_API OvBitData {
public:
    /// Sets the flag word to flag.
    OvBitData(int flag = 0) : m_nFlag(flag) {}
    OvBitData(const OvBitData& other) = default;
    OvBitData& operator=(const OvBitData& other) = default;
    virtual ~OvBitData();

    /// The flag word.
    int GetFlag() const { return m_nFlag; }
    /// The flag word.
    operator int() const { return m_nFlag; }

    /// True when some bit of mask is set.
    bool Is(int mask) const { return (m_nFlag & mask) != 0; }
    /// True when no bit of mask is set.
    bool IsNot(int mask) const { return (m_nFlag & mask) == 0; }
    /// True when the flag word equals value.
    bool IsSameFlag(int value) const { return m_nFlag == value; }
    /// True when the flag word is 0.
    bool IsEmptyFlag() const { return m_nFlag == 0; }

    /// Sets the bits of mask.
    void AddFlag(int mask) { m_nFlag |= mask; }
    /// Clears the bits of mask.
    void RemoveFlag(int mask) { m_nFlag &= ~mask; }
    /// Replaces the flag word.
    void SetFlag(int value) { m_nFlag = value; }
    /// Clears every bit.
    void ClearFlag() { m_nFlag = 0; }

protected:
    std::int32_t m_nFlag;
};

#endif // ORVANBASE_BITS_OVBITDATA_H
