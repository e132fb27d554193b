// SPDX-License-Identifier: MIT
/// \class OvBit2dArray
/// Rows x columns packed units, row after row, in one OvBitArray.
///
/// \code
///   OvBit2dArray grid(3, 5, 1);        // 3 rows of 5 one-bit cells, all 0
///   grid.SetValue(2, 4, 1);            // cell (2, 4) is unit 2 * 5 + 4
///   if (grid(2, 4)) ...
/// \endcode

#ifndef ORVANBASE_BITS_OVBIT2DARRAY_H
#define ORVANBASE_BITS_OVBIT2DARRAY_H

#include "base/OvExport.h"
#include "bits/OvBitArray.h"

#include <cstdint>

/// \details Derives from OvBitArray, so the unit and bit operations apply to the whole grid.
class OV_API OvBit2dArray : public OvBitArray {
public:
    /// Owning, zero-filled rows x cols units; no storage unless both counts are positive.
    /// A grid whose bits would pass 2^31 - 1 throws std::bad_alloc: the counts always match
    /// the storage.
    OvBit2dArray(std::int32_t rows, std::int32_t cols, std::int32_t unitSize);
    OvBit2dArray(const OvBit2dArray&) = delete;
    ~OvBit2dArray();

    /// The bit-array assignment, then both counts.
    OvBit2dArray& operator=(const OvBit2dArray& src);

    /// Number of rows.
    std::int32_t GetRowNum() const { return m_nRowNum; }
    /// Number of columns.
    std::int32_t GetColNum() const { return m_nColNum; }

    /// The value of cell (r, c).
    /// A cell whose unit lies beyond the array's units (after the base's ReAllocate,
    /// SetUnitSize, Attach or Detach changed them under the counts) reads 0.
    std::int32_t operator()(std::int32_t r, std::int32_t c) const;
    using OvBitArray::SetValue;
    /// ORs v into cell (r, c).
    /// A cell whose unit lies beyond the array's units is not written.
    void SetValue(std::int32_t r, std::int32_t c, char v);

protected:
    friend class OvBitArray; // its assignment hands a grid the shape of what it copied

    /// The shape after src's units were assigned: src's counts when src is a grid whose
    /// cells are exactly the length, otherwise one row of all the units (none when empty).
    void TakeShape(const OvBitArray& src);

    std::int32_t m_nRowNum;
    std::int32_t m_nColNum;
};

#endif // ORVANBASE_BITS_OVBIT2DARRAY_H
