// SPDX-License-Identifier: MIT
// OvThrowingElement.h - an element whose comparisons and copies throw on cue.
//
// OvThrowPlan counts the calls of the kinds it is armed for (comparisons,
// copies and assignments, Clone) and throws OvTestThrow on the k-th; after
// that it only counts, so the code that mends after a throw runs undisturbed:
//
//   OvThrowPlan::Arm(OvThrowPlan::kCompare, 0);  // count only
//   a.Sort(OvThrowingCompare);
//   const long calls = OvThrowPlan::Disarm();
//   for (long k = 1; k <= calls; ++k) { ... Arm(kCompare, k); try { ... } ... }
//
// OvThrowingElement has no move operations, so every move is a copy that may
// throw; live counts the objects alive (per thread), so a test proves that
// nothing leaked or was destroyed twice.

#ifndef ORVANBASE_TESTS_OVTHROWINGELEMENT_H
#define ORVANBASE_TESTS_OVTHROWINGELEMENT_H

/// What OvThrowPlan throws: no std::exception, so that nothing catches it by accident.
struct OvTestThrow {};

/// The countdown shared by every call that may throw.
struct OvThrowPlan {
    enum Kind { kCompare = 1, kCopy = 2, kClone = 4 };
    inline static thread_local int kinds = 0;      ///< the kinds that count
    inline static thread_local long countdown = 0; ///< throws when it reaches 0; 0: never
    inline static thread_local long calls = 0;     ///< calls of those kinds since Arm

    /// Counts calls of kinds from now on and throws on the k-th (k = 0: never).
    static void Arm(int armedKinds, long k) {
        kinds = armedKinds;
        countdown = k;
        calls = 0;
    }
    /// Stops counting; returns the calls counted since Arm.
    static long Disarm() {
        kinds = 0;
        countdown = 0;
        return calls;
    }
    static void Tick(Kind kind) {
        if (!(kinds & kind))
            return;
        ++calls;
        if (countdown > 0 && --countdown == 0)
            throw OvTestThrow();
    }
};

/// Compared by key; tag tells equal keys apart. Copy-only: moves copy and may throw.
class OvThrowingElement {
public:
    inline static thread_local int live = 0; ///< objects alive on this thread

    // Implicit, so that tests can write a.Append(3).
    OvThrowingElement(int k = 0, int t = 0) : key(k), tag(t) { ++live; }
    OvThrowingElement(const OvThrowingElement& o) : key(o.key), tag(o.tag) {
        OvThrowPlan::Tick(OvThrowPlan::kCopy);
        ++live;
    }
    OvThrowingElement& operator=(const OvThrowingElement& o) {
        OvThrowPlan::Tick(OvThrowPlan::kCopy);
        key = o.key;
        tag = o.tag;
        return *this;
    }
    virtual ~OvThrowingElement() { --live; }

    /// A new copy; the Clone call and the copy each count.
    OvThrowingElement* Clone() const {
        OvThrowPlan::Tick(OvThrowPlan::kClone);
        return new OvThrowingElement(*this);
    }

    friend bool operator==(const OvThrowingElement& a, const OvThrowingElement& b) {
        OvThrowPlan::Tick(OvThrowPlan::kCompare);
        return a.key == b.key;
    }
    friend bool operator!=(const OvThrowingElement& a, const OvThrowingElement& b) {
        return !(a == b);
    }
    friend bool operator<(const OvThrowingElement& a, const OvThrowingElement& b) {
        OvThrowPlan::Tick(OvThrowPlan::kCompare);
        return a.key < b.key;
    }
    friend bool operator>(const OvThrowingElement& a, const OvThrowingElement& b) {
        OvThrowPlan::Tick(OvThrowPlan::kCompare);
        return a.key > b.key;
    }

    int key = 0;
    int tag = 0;
};

/// Ascending by key; counts as a comparison.
inline int OvThrowingCompare(const OvThrowingElement& a, const OvThrowingElement& b) {
    OvThrowPlan::Tick(OvThrowPlan::kCompare);
    return a.key < b.key ? -1 : b.key < a.key ? 1 : 0;
}

/// The same on pointers, an empty one last.
inline int OvThrowingComparePtr(OvThrowingElement* const& a, OvThrowingElement* const& b) {
    OvThrowPlan::Tick(OvThrowPlan::kCompare);
    if (!a || !b)
        return a ? -1 : b ? 1 : 0;
    return a->key < b->key ? -1 : b->key < a->key ? 1 : 0;
}

/// Ascending by value, for characters.
template <class C>
int OvThrowingCompareChar(const C& a, const C& b) {
    OvThrowPlan::Tick(OvThrowPlan::kCompare);
    return a < b ? -1 : b < a ? 1 : 0;
}

#endif // ORVANBASE_TESTS_OVTHROWINGELEMENT_H
