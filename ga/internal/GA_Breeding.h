// SPDX-License-Identifier: MIT
/// \file
/// What an Evolve in progress must know about the caller's hooks.
///
/// Evolve breeds from a snapshot of the individuals' pointers while the
/// caller's code runs in between (IsContinue, Step, Multiply and whatever those
/// call), and that code may delete individuals or call Evolve again. Every
/// Evolve in progress on a thread keeps one frame on that thread's stack of
/// frames. While its breeding stage runs, GA_Individual's destructor notes its
/// own address in the frame, and the breeding loop turns the snapshot entries
/// of the noted individuals into empty entries before it reads the snapshot
/// again; nothing is allocated unless a hook deletes an individual, and when
/// noting one cannot allocate, the destructor empties the entries itself. The
/// stack also tells a population that it is already evolving.
///
/// A crossover calls the caller's code too (New, the genes' Clone): while it
/// runs, a ParentWatch on its stack learns whether either parent is deleted, so
/// that it reads neither of them again. Append's search watches the member each
/// comparison is given in the same way.

#ifndef ORVANBASE_GA_INTERNAL_GA_BREEDING_H
#define ORVANBASE_GA_INTERNAL_GA_BREEDING_H

#include "containers/OvArray.h"

#include <cstdint>
#include <utility>
#include <vector>

class GA_Individual;
class GA_Population;

namespace ov_ga_internal {

class BreedingFrame {
public:
    /// Pushes the frame of population's Evolve on this thread's stack.
    explicit BreedingFrame(const GA_Population& population);
    /// Pops it again (frames are popped in the reverse order of pushing).
    ~BreedingFrame();
    BreedingFrame(const BreedingFrame&) = delete;
    BreedingFrame& operator=(const BreedingFrame&) = delete;

    /// True while an Evolve of population runs on this thread.
    static bool IsEvolving(const GA_Population& population);
    /// Called by every individual's destructor.
    static void NoteDeleted(const GA_Individual* individual);

    /// Starts the stage in which deletions are noted, over snapshot; null ends it.
    void SetBreeding(OvArray<GA_Individual*>* snapshot);
    /// Empties the snapshot entries of the individuals deleted since the last call.
    void Forget(OvArray<GA_Individual*>& snapshot);

private:
    const GA_Population& m_population;
    BreedingFrame* m_outer;
    OvArray<GA_Individual*>* m_snapshot = nullptr; // while breeding
    std::vector<const GA_Individual*> m_deleted;
    // The snapshot's entries by address, with their positions, so that Forget finds a
    // deleted one in O(log n); empty where it could not be allocated (Forget then scans).
    std::vector<std::pair<const GA_Individual*, std::int32_t>> m_byAddress;
};

/// Tells a crossover in progress whether one of its parents has been deleted.
class ParentWatch {
public:
    /// Watches a and b on this thread until the watch is destroyed (innermost first).
    ParentWatch(const GA_Individual& a, const GA_Individual& b);
    ~ParentWatch();
    ParentWatch(const ParentWatch&) = delete;
    ParentWatch& operator=(const ParentWatch&) = delete;

    /// True once either parent's destructor has run.
    bool IsLost() const { return m_lost; }
    /// Watches a and b instead, from now on (a search watches one entry after another).
    void Rewatch(const GA_Individual* a, const GA_Individual* b) {
        m_a = a;
        m_b = b;
        m_lost = false;
    }

private:
    friend class BreedingFrame;
    const GA_Individual* m_a;
    const GA_Individual* m_b;
    ParentWatch* m_outer;
    bool m_lost = false;
};

} // namespace ov_ga_internal

#endif // ORVANBASE_GA_INTERNAL_GA_BREEDING_H
