// SPDX-License-Identifier: MIT
// OvTestElement.h - instrumented element types for container tests.
//
// OvTestElement counts its constructions, copies, assignments and
// destructions in OvTestCounts, so a test can prove that a container
// neither leaks nor deletes twice, and makes no hidden copies:
//
//   OvTestCounts::Reset();
//   {
//       OvDynPArray<OvTestElement> a;
//       a.Append(new OvTestElement(1));
//   }
//   EXPECT_EQ(OvTestCounts::live, 0);
//
// Elements compare (== and <) by key only; tag tells equal keys apart, so a
// test can check that a sort is stable. OvTestCloneable adds Clone() const
// for the owning-copy rule. OvCompareLog records the calls of a comparison
// function handed to a Sort.

#ifndef ORVANBASE_TESTS_OVTESTELEMENT_H
#define ORVANBASE_TESTS_OVTESTELEMENT_H

#include <utility>
#include <vector>

/// Counters shared by every instrumented element.
struct OvTestCounts {
    inline static int live = 0;        ///< objects alive right now
    inline static int constructed = 0; ///< default and value constructions
    inline static int copies = 0;      ///< copy constructions (Clone included)
    inline static int assignments = 0; ///< copy assignments
    inline static int destroyed = 0;   ///< destructor runs
    inline static int clones = 0;      ///< Clone() calls, whatever they returned

    /// Zeroes every counter but live, so a leak from an earlier test still shows.
    static void Reset() { constructed = copies = assignments = destroyed = clones = 0; }
};

/// Element that counts its life cycle; equality and order by key only.
class OvTestElement {
public:
    OvTestElement() { Born(); }
    // Implicit, so that tests can write a.Append(3).
    OvTestElement(int k, int t = 0) : key(k), tag(t) { Born(); }
    OvTestElement(const OvTestElement& o) : key(o.key), tag(o.tag) {
        ++OvTestCounts::live;
        ++OvTestCounts::copies;
    }
    OvTestElement& operator=(const OvTestElement& o) {
        key = o.key;
        tag = o.tag;
        ++OvTestCounts::assignments;
        return *this;
    }
    virtual ~OvTestElement() {
        --OvTestCounts::live;
        ++OvTestCounts::destroyed;
    }

    friend bool operator==(const OvTestElement& a, const OvTestElement& b) {
        return a.key == b.key;
    }
    friend bool operator!=(const OvTestElement& a, const OvTestElement& b) { return !(a == b); }
    friend bool operator<(const OvTestElement& a, const OvTestElement& b) { return a.key < b.key; }

    int key = 0; ///< what == and < look at
    int tag = 0; ///< identity among equal keys

private:
    static void Born() {
        ++OvTestCounts::live;
        ++OvTestCounts::constructed;
    }
};

/// Element with Clone() const: a copy of itself, or null when its key is negative.
class OvTestCloneable : public OvTestElement {
public:
    using OvTestElement::OvTestElement;

    OvTestCloneable* Clone() const {
        ++OvTestCounts::clones;
        return key < 0 ? nullptr : new OvTestCloneable(*this);
    }
};

/// Identity written into the log: an int is itself, an element its tag.
inline int OvLogId(int v) { return v; }
inline int OvLogId(const OvTestElement& e) { return e.tag; }
inline int OvLogKey(int v) { return v; }
inline int OvLogKey(const OvTestElement& e) { return e.key; }

/// Comparison functions that record each call as (first id, second id).
struct OvCompareLog {
    inline static std::vector<std::pair<int, int>> calls;

    /// Ascending by key (value for int).
    template <class T>
    static int Ascending(const T& a, const T& b) {
        calls.emplace_back(OvLogId(a), OvLogId(b));
        return OvLogKey(a) < OvLogKey(b) ? -1 : OvLogKey(b) < OvLogKey(a) ? 1 : 0;
    }
    /// Not an ordering (rock, paper, scissors): a is after b when its key is one
    /// more than b's, modulo 3. On keys 1, 0, 2 the ranks are not a permutation.
    template <class T>
    static int Cyclic(const T& a, const T& b) {
        calls.emplace_back(OvLogId(a), OvLogId(b));
        return ((OvLogKey(a) - OvLogKey(b)) % 3 + 3) % 3 == 1 ? 1 : -1;
    }
};

#endif // ORVANBASE_TESTS_OVTESTELEMENT_H
