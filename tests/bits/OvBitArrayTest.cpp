// SPDX-License-Identifier: MIT
#include "OvBits.h"

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <new>
#include <vector>

namespace {

unsigned Byte(const OvBitArray& a, int i) {
    return static_cast<unsigned char>(static_cast<const char*>(a)[i]);
}

} // namespace

TEST(OvBitArray, SizesAndZeroFill) {
    OvBitArray a(10, 2);
    EXPECT_EQ(a.GetUnitSize(), 2);
    EXPECT_EQ(a.GetLength(), 10);
    EXPECT_EQ(a.GetByteSize(), 3);
    EXPECT_EQ(a.GetBitSize(), 20);
    for (int i = 0; i < a.GetLength(); ++i)
        EXPECT_EQ(a.GetValue(i), 0) << i;
    EXPECT_TRUE(a.IsValidIndex(9));
    EXPECT_FALSE(a.IsValidIndex(10));
    EXPECT_FALSE(a.IsValidIndex(-1));

    OvBitArray empty(0, 4);
    EXPECT_EQ(static_cast<const char*>(empty), nullptr);
    EXPECT_EQ(empty.GetByteSize(), 0);
    empty.SetAll(); // null storage: nothing to fill
    empty.ResetAll();

    EXPECT_EQ(OvBitArray::BitToByte(0), 0);
    EXPECT_EQ(OvBitArray::BitToByte(8), 1);
    EXPECT_EQ(OvBitArray::BitToByte(9), 2);
}

TEST(OvBitArray, UnitWritesOrIntoTheirByte) {
    OvBitArray two(10, 2);
    two.SetValue(5, 3);
    EXPECT_EQ(Byte(two, 1), 0x0Cu);
    EXPECT_EQ(two.GetValue(5), 3);
    two.SetValue(5, 1); // never clears
    EXPECT_EQ(two.GetValue(5), 3);

    OvBitArray four(4, 4);
    four.SetValue(1, 0xA);
    EXPECT_EQ(Byte(four, 0), 0xA0u);
    EXPECT_EQ(four.GetValue(0), 0);
    EXPECT_EQ(four.GetValue(1), 10);

    // Bits beyond the unit's width spill into the next units of the byte, and
    // bits pushed past bit 7 are dropped.
    OvBitArray one(16, 1);
    one.SetValue(6, 0x7);
    EXPECT_EQ(Byte(one, 0), 0xC0u);
    EXPECT_EQ(Byte(one, 1), 0u);
    EXPECT_EQ(one.GetValue(7), 1);

    OvBitArray all(6, 2);
    all.SetAll(2);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(all.GetValue(i), 2);
    EXPECT_EQ(Byte(all, 0), 0xAAu);
    EXPECT_EQ(Byte(all, 1), 0x0Au); // units 4 and 5 only
}

TEST(OvBitArray, BitAccessIgnoresTheUnitSize) {
    for (int unit : {1, 2, 4}) {
        OvBitArray a(32 / unit, unit);
        a.Set(9);
        EXPECT_EQ(Byte(a, 1), 0x02u) << unit;
        EXPECT_TRUE(a[9]);
        EXPECT_FALSE(a[8]);
        a.Reset(9);
        EXPECT_FALSE(a[9]);
        EXPECT_EQ(Byte(a, 1), 0u);
    }
    OvBitArray b(12, 1);
    b.SetAll();
    EXPECT_EQ(Byte(b, 0), 0xFFu);
    EXPECT_EQ(Byte(b, 1), 0xFFu);
    b.ResetAll();
    EXPECT_EQ(Byte(b, 0), 0u);
    EXPECT_EQ(Byte(b, 1), 0u);
}

TEST(OvBitArray, UnsupportedUnitSizesBecomeFour) {
    for (int unit : {0, -1, 3, 8, 100}) {
        OvBitArray a(4, unit);
        EXPECT_EQ(a.GetUnitSize(), 4) << unit;
        EXPECT_EQ(a.GetByteSize(), 2);
        a.SetValue(3, 5);
        EXPECT_EQ(a.GetValue(3), 5);
        EXPECT_EQ(Byte(a, 1), 0x50u);
        a.SetUnitSize(unit);
        EXPECT_EQ(a.GetUnitSize(), 4);
        EXPECT_EQ(a.GetLength(), 4);
    }
}

TEST(OvBitArray, CopyOrBorrowACallerBuffer) {
    unsigned char raw[4] = {0x78, 0x56, 0x34, 0x12};
    OvBitArray copy(raw, 4, false);
    EXPECT_EQ(copy.GetUnitSize(), 1);
    EXPECT_EQ(copy.GetLength(), 32);
    raw[0] = 0;
    EXPECT_EQ(static_cast<int>(copy), 0x12345678);
    EXPECT_NE(static_cast<const char*>(copy), reinterpret_cast<char*>(raw));

    {
        OvBitArray view(raw, 4, true);
        EXPECT_EQ(static_cast<const char*>(view), reinterpret_cast<char*>(raw));
        view.Set(0);
        EXPECT_EQ(raw[0], 1);
    } // a borrowed buffer is not freed
    EXPECT_EQ(raw[1], 0x56);
}

TEST(OvBitArray, ConversionsReadLittleEndian) {
    unsigned char raw[8];
    double d = -2.5;
    std::uint64_t bits;
    std::memcpy(&bits, &d, 8);
    for (int i = 0; i < 8; ++i)
        raw[i] = static_cast<unsigned char>(bits >> (8 * i));
    OvBitArray a(raw, 8, true);
    EXPECT_EQ(static_cast<double>(a), -2.5);
    EXPECT_EQ(static_cast<char>(a), static_cast<char>(raw[0]));

    float f = 1.5f;
    std::uint32_t fbits;
    std::memcpy(&fbits, &f, 4);
    unsigned char fr[4] = {
        static_cast<unsigned char>(fbits), static_cast<unsigned char>(fbits >> 8),
        static_cast<unsigned char>(fbits >> 16), static_cast<unsigned char>(fbits >> 24)};
    OvBitArray b(fr, 4, false);
    EXPECT_EQ(static_cast<float>(b), 1.5f);
    EXPECT_EQ(static_cast<const float*>(b),
              reinterpret_cast<const float*>(static_cast<const char*>(b)));
}

TEST(OvBitArray, ConversionsNeverReadPastShortStorage) {
    // Heap buffers of exactly the array's byte size, so that the sanitizer
    // catches any read beyond them.
    OvBitArray two(12, 1); // 2 bytes
    two.SetAll();
    EXPECT_EQ(static_cast<int>(two), 0xFFFF);
    EXPECT_EQ(static_cast<char>(two), static_cast<char>(0xFF));
    double d = two;
    std::uint64_t bits;
    std::memcpy(&bits, &d, 8);
    EXPECT_EQ(bits, 0xFFFFu);

    OvBitArray none(0, 1);
    EXPECT_EQ(static_cast<int>(none), 0);
    EXPECT_EQ(static_cast<char>(none), 0);
    EXPECT_EQ(static_cast<float>(none), 0.0f);
    EXPECT_EQ(static_cast<double>(none), 0.0);
}

TEST(OvBitArray, ValueConversionsCopyFromMisalignedShortStorage) {
    // Three bytes at an odd address: a read through a typed view would be misaligned and run
    // past them; the implicit conversions copy the bytes instead.
    alignas(8) unsigned char raw[4] = {0, 0x11, 0x22, 0x33};
    const OvBitArray a(raw + 1, 3, true);
    const int i = a;
    const double d = a;
    EXPECT_EQ(i, 0x332211);
    std::uint64_t bits;
    std::memcpy(&bits, &d, 8);
    EXPECT_EQ(bits, 0x332211u);
    // The typed views are the storage's address and nothing more.
    EXPECT_EQ(static_cast<const void*>(static_cast<const int*>(a)), raw + 1);
    EXPECT_EQ(static_cast<const void*>(static_cast<const double*>(a)), raw + 1);
}

TEST(OvBitArray, ReAllocateKeepsCommonBytesAndClearsNewOnes) {
    OvBitArray a(16, 1);
    a.SetAll();
    a.ReAllocate(8);
    EXPECT_EQ(a.GetLength(), 8);
    EXPECT_EQ(a.GetByteSize(), 1);
    EXPECT_EQ(Byte(a, 0), 0xFFu);
    a.ReAllocate(16);
    EXPECT_EQ(Byte(a, 0), 0xFFu);
    EXPECT_EQ(Byte(a, 1), 0u);
    const char* before = a;
    a.ReAllocate(16); // same length: nothing happens
    EXPECT_EQ(static_cast<const char*>(a), before);
    a.ReAllocate(0);
    EXPECT_EQ(static_cast<const char*>(a), nullptr);
    EXPECT_EQ(a.GetLength(), 0);
    a.ReAllocate(-3);
    EXPECT_EQ(a.GetLength(), 0);
    a.ReAllocate(3);
    EXPECT_EQ(a.GetByteSize(), 1);
    EXPECT_EQ(Byte(a, 0), 0u);
}

TEST(OvBitArray, BorrowingArrayFreesWhatItAllocatesItself) {
    unsigned char raw[2] = {0xAB, 0xCD};
    OvBitArray a(raw, 2, true);
    a.ReAllocate(24); // new storage of 3 bytes, the first two copied
    EXPECT_NE(static_cast<const char*>(a), reinterpret_cast<char*>(raw));
    EXPECT_EQ(Byte(a, 0), 0xABu);
    EXPECT_EQ(Byte(a, 1), 0xCDu);
    EXPECT_EQ(Byte(a, 2), 0u);
    a.ReAllocate(40); // replaces and frees its own storage; the sanitizer reports a leak otherwise

    // A later Attach borrows again: the caller's buffer is never freed.
    unsigned char other[1] = {0x0F};
    a.Attach(1, reinterpret_cast<char*>(other));
    EXPECT_EQ(a.GetLength(), 8);
    EXPECT_EQ(raw[0], 0xAB);
}

TEST(OvBitArray, SetUnitSizeRescalesOverTheSameBytes) {
    OvBitArray a(3, 4);
    a.SetValue(0, 0xF);
    const char* bytes = a;
    a.SetUnitSize(1);
    EXPECT_EQ(a.GetLength(), 12);
    EXPECT_EQ(static_cast<const char*>(a), bytes);
    EXPECT_EQ(a.GetValue(3), 1);
    EXPECT_EQ(a.GetValue(4), 0);

    a.SetUnitSize(2); // to a larger unit the bit count is kept
    EXPECT_EQ(a.GetLength(), 6);
    EXPECT_EQ(a.GetValue(1), 3);
    OvBitArray odd(5, 1);
    odd.SetUnitSize(4);
    EXPECT_EQ(odd.GetLength(), 1); // 5 bits hold one whole 4-bit unit
    EXPECT_EQ(odd.GetByteSize(), 1);
}

TEST(OvBitArray, AssignmentCopiesUnitSizeLengthAndBytes) {
    OvBitArray src(5, 2);
    src.SetValue(4, 2);
    OvBitArray dst(100, 1);
    dst.SetAll();
    dst = src;
    EXPECT_EQ(dst.GetUnitSize(), 2);
    EXPECT_EQ(dst.GetLength(), 5);
    EXPECT_EQ(dst.GetByteSize(), 2);
    EXPECT_EQ(dst.GetValue(4), 2);
    EXPECT_EQ(dst.GetValue(0), 0);
    src.ResetAll();
    EXPECT_EQ(dst.GetValue(4), 2);

    OvBitArray& alias = dst;
    dst = alias;
    EXPECT_EQ(dst.GetValue(4), 2);

    OvBitArray none(0, 1);
    dst = none;
    EXPECT_EQ(dst.GetLength(), 0);
    EXPECT_EQ(static_cast<const char*>(dst), nullptr);
}

TEST(OvBitArray, AssignmentIntoABorrowedBufferOfTheRightSize) {
    unsigned char raw[2] = {0, 0};
    OvBitArray view(raw, 2, true); // 16 units of 1 bit
    OvBitArray src(4, 4);
    src.SetValue(3, 0x9);
    view = src; // 16 bits either way: the bytes land in raw
    EXPECT_EQ(static_cast<const char*>(view), reinterpret_cast<char*>(raw));
    EXPECT_EQ(view.GetUnitSize(), 4);
    EXPECT_EQ(view.GetLength(), 4);
    EXPECT_EQ(raw[1], 0x90);

    OvBitArray big(6, 4);
    view = big; // 3 bytes do not fit: new storage, freed by the array
    EXPECT_NE(static_cast<const char*>(view), reinterpret_cast<char*>(raw));
    EXPECT_EQ(view.GetLength(), 6);
}

// Two views of one buffer, offset by a byte: the bytes overlap, and a plain memcpy of
// them was undefined (the sanitizer build reports it); they move as a block.
TEST(OvBitArray, AssignmentBetweenOverlappingViews) {
    unsigned char raw[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    for (int shift : {2, -2}) {
        unsigned char bytes[8];
        std::memcpy(bytes, raw, sizeof bytes);
        unsigned char* to = shift > 0 ? bytes : bytes + 2;
        OvBitArray target(to, 6, true), source(to + shift, 6, true);
        target = source;
        const unsigned char want[2][8] = {{3, 4, 5, 6, 7, 8, 7, 8}, {1, 2, 1, 2, 3, 4, 5, 6}};
        EXPECT_EQ(std::memcmp(bytes, want[shift > 0 ? 0 : 1], sizeof bytes), 0) << shift;
        EXPECT_EQ(static_cast<const char*>(target), reinterpret_cast<char*>(to));
    }
}

TEST(OvBitArray, AttachAndDetachKeepTheOwnershipMode) {
    OvBitArray a(8, 1);
    char* mine = new char[2]{0x01, 0x02};
    a.Attach(2, mine); // the old storage is freed, mine is now owned
    EXPECT_EQ(a.GetLength(), 16);
    EXPECT_EQ(static_cast<const char*>(a), mine);
    a.Attach(2, mine); // its own storage again: not freed
    EXPECT_EQ(Byte(a, 1), 0x02u);

    OvBitArray four(2, 4);
    char* nib = new char[1]{0x21};
    four.Attach(1, nib);
    EXPECT_EQ(four.GetLength(), 2); // 8 bits of 4-bit units
    EXPECT_EQ(four.GetValue(1), 2);

    char* back = a.Detach();
    EXPECT_EQ(back, mine);
    EXPECT_EQ(a.GetLength(), 0);
    EXPECT_EQ(static_cast<const char*>(a), nullptr);
    delete[] back;
    a.ReAllocate(4); // an owning array still owns what it allocates
    EXPECT_EQ(a.GetByteSize(), 1);
}

TEST(OvBitArray, NoArrayHoldsMoreThanTheLargestBitCount) {
    // 2^31 bits: GetBitSize would not fit; such an array cannot be had.
    EXPECT_THROW(OvBitArray(0x20000000, 4), std::bad_alloc);
    EXPECT_THROW(OvBitArray(std::numeric_limits<std::int32_t>::max(), 2), std::bad_alloc);
    char byte = 0;
    EXPECT_THROW(OvBitArray(&byte, 0x10000000, true), std::bad_alloc);

    // Just below the limit the sizes are exact (a borrowed buffer is never touched here).
    OvBitArray view(&byte, 0x0FFFFFFF, true);
    EXPECT_EQ(view.GetBitSize(), 0x7FFFFFF8);
    EXPECT_EQ(view.GetByteSize(), 0x0FFFFFFF);
    view.SetUnitSize(4);
    EXPECT_EQ(view.GetBitSize(), 0x7FFFFFF8);

    // ReAllocate and Attach past the limit change nothing.
    OvBitArray a(16, 4);
    a.SetValue(3, 5);
    EXPECT_THROW(a.ReAllocate(0x20000000), std::bad_alloc);
    EXPECT_THROW(a.Attach(0x10000000, &byte), std::bad_alloc);
    EXPECT_EQ(a.GetLength(), 16);
    EXPECT_EQ(a.GetValue(3), 5);
}
