// SPDX-License-Identifier: MIT
// GA_Population.cpp - the ordered population and one generation of Evolve.
#include "ga/GA_Population.h"

#include "containers/OvXListBlocks.h"
#include "ga/internal/GA_Breeding.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>

namespace ov_ga_internal {

namespace {
// The innermost Evolve in progress on this thread, and the innermost crossover.
thread_local BreedingFrame* t_innermost = nullptr;
thread_local ParentWatch* t_innermostWatch = nullptr;
} // namespace

BreedingFrame::BreedingFrame(const GA_Population& population)
    : m_population(population), m_outer(t_innermost) {
    t_innermost = this;
}

BreedingFrame::~BreedingFrame() { t_innermost = m_outer; }

bool BreedingFrame::IsEvolving(const GA_Population& population) {
    for (const BreedingFrame* f = t_innermost; f; f = f->m_outer)
        if (&f->m_population == &population)
            return true;
    return false;
}

void BreedingFrame::NoteDeleted(const GA_Individual* individual) {
    for (ParentWatch* w = t_innermostWatch; w; w = w->m_outer)
        if (w->m_a == individual || w->m_b == individual)
            w->m_lost = true;
    // Any frame may hold it: a hook of one population may delete another's members.
    for (BreedingFrame* f = t_innermost; f; f = f->m_outer) {
        if (!f->m_snapshot)
            continue;
        try {
            f->m_deleted.push_back(individual);
        } catch (const std::bad_alloc&) {
            // A destructor cannot fail: empty the entries now, at the cost of a scan.
            OvArray<GA_Individual*>& snapshot = *f->m_snapshot;
            for (std::int32_t i = 0; i < snapshot.GetLength(); ++i)
                if (snapshot[i] == individual)
                    snapshot[i] = nullptr;
        }
    }
}

ParentWatch::ParentWatch(const GA_Individual& a, const GA_Individual& b)
    : m_a(&a), m_b(&b), m_outer(t_innermostWatch) {
    t_innermostWatch = this;
}

ParentWatch::~ParentWatch() { t_innermostWatch = m_outer; }

void BreedingFrame::SetBreeding(OvArray<GA_Individual*>* snapshot) {
    m_byAddress.clear();
    if (snapshot) {
        m_byAddress.reserve(static_cast<std::size_t>(snapshot->GetLength())); // may throw
        for (std::int32_t i = 0; i < snapshot->GetLength(); ++i)
            if ((*snapshot)[i])
                m_byAddress.emplace_back((*snapshot)[i], i);
        std::sort(m_byAddress.begin(), m_byAddress.end());
    }
    m_snapshot = snapshot;
}

void BreedingFrame::Forget(OvArray<GA_Individual*>& snapshot) {
    if (m_deleted.empty())
        return;
    // Most deleted individuals (children dropped by Multiply) were never members.
    for (const GA_Individual* gone : m_deleted) {
        auto at = std::lower_bound(m_byAddress.begin(), m_byAddress.end(),
                                   std::make_pair(gone, std::int32_t(0)));
        for (; at != m_byAddress.end() && at->first == gone; ++at)
            snapshot[at->second] = nullptr;
    }
    m_deleted.clear();
}

} // namespace ov_ga_internal

namespace {

// The draw r of one breeding step: a single std::rand() while it spans the
// N*N values that r mod N*N must cover; beyond that, further draws widen it.
std::uint64_t DrawPartners(std::uint64_t squared) {
    const std::uint64_t range = static_cast<std::uint64_t>(RAND_MAX) + 1;
    std::uint64_t r = static_cast<std::uint64_t>(std::rand());
    for (std::uint64_t span = range; span < squared;) {
        r = r * range + static_cast<std::uint64_t>(std::rand());
        span = span > UINT64_MAX / range ? UINT64_MAX : span * range;
    }
    return r;
}

// floor(sqrt(x)) through the double square root, corrected where a large x
// does not convert to double exactly.
std::uint64_t FloorSqrt(std::uint64_t x) {
    auto k = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(x)));
    while (k * k > x)
        --k;
    while ((k + 1) * (k + 1) <= x)
        ++k;
    return k;
}

// Thrown out of Append's search when a comparison has changed the population.
struct ListChanged {};

// The owning list's order by value, which tells when a comparison has changed the
// list's length or deleted the member it was given (also one that leaves its entry).
struct WatchedOrder {
    ov_ga_internal::ParentWatch& watch;
    const std::int32_t& length; // the list's own
    std::int32_t before;
    bool operator()(const GA_Individual& x, const GA_Individual* e) const {
        return Watched(e, [&] { return ov_detail::OvKeyOrder<GA_Individual>()(x, e); });
    }
    bool operator()(const GA_Individual* e, const GA_Individual& x) const {
        return Watched(e, [&] { return ov_detail::OvKeyOrder<GA_Individual>()(e, x); });
    }
    template <class Compare>
    bool Watched(const GA_Individual* e, Compare compare) const {
        if (!e)
            return compare(); // an empty entry calls no comparison
        watch.Rewatch(e, e);
        const bool result = compare();
        if (watch.IsLost() || length != before)
            throw ListChanged();
        return result;
    }
};

// One crossover of the breeding stage; an empty entry breeds nothing.
void Breed(const GA_Individual* receiver, const GA_Individual* other, GA_Population& population) {
    if (receiver && other)
        receiver->Multiply(*other, population);
}

} // namespace

namespace ov_ga_internal {
// The population's nodes in list order, for Append's search.
struct PopulationIndex {
    ov_detail::OvXListBlocks<GA_Individual*> blocks;
    bool stale = false; ///< set by the list operations that may relink nodes

    // The index of a list of length nodes from first to last, rebuilt where it no
    // longer matches the length or the first or last node. A failed allocation throws
    // and leaves the index to be rebuilt on the next use.
    static PopulationIndex& Use(PopulationIndex*& index, std::int32_t length,
                                OvListNode<GA_Individual*>* first,
                                OvListNode<GA_Individual*>* last) {
        if (!index)
            index = new PopulationIndex;
        auto& blocks = index->blocks;
        if (index->stale || blocks.GetLength() != length ||
            (length > 0 && (blocks.At(0) != first || blocks.At(length - 1) != last))) {
            blocks.Rebuild(first, length);
            index->stale = false;
        }
        return *index;
    }
};
} // namespace ov_ga_internal

namespace {

// The probe of Append's search: the cursor is set from the index, then MoveTo(i) is
// still called (it does not walk now) so that an override sees the same calls.
struct IndexProbe {
    const ov_detail::OvXListBlocks<GA_Individual*>& blocks;
    OvListNode<GA_Individual*>*& cur;
    std::int32_t& at;
    OvDynArrayBase<GA_Individual*>& seq;
    GA_Individual* const& operator()(std::int32_t i) const {
        cur = blocks.At(i);
        at = i;
        seq.MoveTo(i);
        return seq.GetCurData();
    }
};

} // namespace

GA_Population::GA_Population() = default;

GA_Population::~GA_Population() { delete m_pIndex; }

void GA_Population::Append(GA_Individual* individual) {
    if (!individual)
        return;
    // Ownership passed on the call: a comparison or insertion that throws frees it.
    std::unique_ptr<GA_Individual> held(individual);
    // BFindDataTo(*individual, 0, -1), whose comparisons are watched: one that changes
    // the list leaves the search's bounds or the entry it holds stale, so it starts again.
    // The probes reach their nodes through the index, the closing MoveTo calls are a step.
    ov_ga_internal::ParentWatch watch(*individual, *individual);
    for (;;) {
        auto& index = ov_ga_internal::PopulationIndex::Use(m_pIndex, m_nLength,
                                                           m_pHeadNode->m_pNext, m_pLastNode);
        try {
            BFindToWith(*individual, 0, -1, WatchedOrder{watch, m_nLength, m_nLength},
                        IndexProbe{index.blocks, m_pCurNode, m_nCur, *this});
            break;
        } catch (const ListChanged&) {
        }
    }
    m_pIndex->blocks.Reserve();
    const std::int32_t before = m_nLength;
    InsertCur(individual); // drops the index: it is taken up again below
    held.release();
    // Recorded only where the insertion did what the list's own InsertCur does.
    if (m_nLength == before + 1 && m_nCur >= 0 && m_pCurNode->m_Data == individual) {
        m_pIndex->blocks.Inserted(m_pCurNode, m_nCur);
        m_pIndex->stale = false;
    } else {
        m_pIndex->blocks.Clear();
    }
}

void GA_Population::DropIndex() {
    if (m_pIndex)
        m_pIndex->stale = true;
}

void GA_Population::InsertCur(GA_Individual* const& x) {
    DropIndex();
    OvPDList<GA_Individual>::InsertCur(x);
}

void GA_Population::InsertAfterCur(GA_Individual* const& x) {
    DropIndex();
    OvPDList<GA_Individual>::InsertAfterCur(x);
}

std::int32_t GA_Population::Conbine(OvList<GA_Individual*>& list, std::int32_t index) {
    DropIndex();
    return OvPDList<GA_Individual>::Conbine(list, index);
}

void GA_Population::SetLength(std::int32_t n, bool keep) {
    DropIndex();
    OvPDList<GA_Individual>::SetLength(n, keep);
}

void GA_Population::Sort(CompareFunc compare) {
    DropIndex();
    OvPDList<GA_Individual>::Sort(compare);
}

void GA_Population::Sort(bool ascending) {
    DropIndex();
    OvPDList<GA_Individual>::Sort(ascending);
}

void GA_Population::Sort(ObjectCompareFunc compare) {
    DropIndex();
    OvPDList<GA_Individual>::Sort(compare);
}

bool GA_Population::Move(std::int32_t from, std::int32_t to) {
    DropIndex();
    return OvPDList<GA_Individual>::Move(from, to);
}

void GA_Population::ReAllocate(std::int32_t n) {
    DropIndex();
    OvPDList<GA_Individual>::ReAllocate(n);
}

bool GA_Population::IsContinue() { return true; }

void GA_Population::Step() {}

void GA_Population::Evolve() {
    if (ov_ga_internal::BreedingFrame::IsEvolving(*this))
        return; // called from one of its own hooks
    ov_ga_internal::BreedingFrame frame(*this);

    const std::int32_t n = GetLength();
    {
        // Children appended while breeding stay out of this generation. Each call
        // out to the caller's code may delete members: the snapshot forgets them
        // before it is read again, so that they sit out as empty entries do.
        OvArray<GA_Individual*> snapshot(*this);
        frame.SetBreeding(&snapshot);
        struct StageEnd { // also when a hook throws
            ov_ga_internal::BreedingFrame& frame;
            ~StageEnd() { frame.SetBreeding(nullptr); }
        } stageEnd{frame};
        const auto squared = static_cast<std::uint64_t>(n) * static_cast<std::uint64_t>(n);
        for (std::int32_t i = 0; i < n; ++i) {
            if (!IsContinue())
                break;
            frame.Forget(snapshot);
            const std::uint64_t r = DrawPartners(squared);
            // Index n - 1 - k has weight 2k + 1: the front is favoured.
            const auto j1 = static_cast<std::int32_t>(n - 1 - FloorSqrt(r % squared));
            Breed(snapshot[j1], snapshot[i], *this);
            frame.Forget(snapshot);
            const auto j2 = static_cast<std::int32_t>(r % static_cast<std::uint64_t>(n));
            Breed(snapshot[j2], snapshot[i], *this);
            Step();
        }
    }

    while (GetLength() > m_nMaxNum && !IsEmpty())
        DelTail();

    const std::int64_t mutants = static_cast<std::int64_t>(m_nMutationRatio) * m_nMaxNum / 100;
    for (std::int64_t j = 0; j < mutants; ++j) {
        // The length is read after IsContinue: a hook may have emptied the population.
        if (IsEmpty() || !IsContinue() || IsEmpty())
            break;
        const std::int32_t c = GetLength();
        const std::int32_t at = std::rand() % c;
        // The cursor is set from the index, so that MoveTo does not walk.
        if (at > 0 && at < c - 1) {
            m_pCurNode = ov_ga_internal::PopulationIndex::Use(m_pIndex, m_nLength,
                                                              m_pHeadNode->m_pNext, m_pLastNode)
                             .blocks.At(at);
            m_nCur = at;
        }
        MoveTo(at);
        if (const GA_Individual* individual = GetCurData())
            Append(individual->Mutation());
        Step();
    }

    ++m_nGeneration;
}
