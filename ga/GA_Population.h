// SPDX-License-Identifier: MIT
/// \class GA_Population
/// An ordered, owning list of individuals that evolves.
///
/// The population keeps its individuals in ascending order under their
/// operator< and operator> (the front is the best end) as long as they enter
/// through Append. Each Evolve() is one generation: every individual of the
/// generation is crossed with a partner drawn towards the front and with a
/// uniformly drawn one, the list is cut back to GetMaxNum() from the back, and
/// GetMutationRatio() percent of GetMaxNum() mutants are added.
///
/// \code
///   GA_Population population;
///   for (int i = 0; i < 50; ++i)
///       population.Append(NewRandomTour());
///   std::srand(7); // the library draws from std::rand and never seeds it
///   for (int g = 0; g < 100; ++g)
///       population.Evolve();
///   const Tour& best = static_cast<const Tour&>(population.GetPData(0));
/// \endcode
///
/// A derived population overrides IsContinue() to stop a stage early and
/// Step() to follow the progress.

#ifndef ORVANBASE_GA_GA_POPULATION_H
#define ORVANBASE_GA_GA_POPULATION_H

#include "base/OvCompiler.h"
#include "base/OvExport.h"
#include "containers/OvDList.h"
#include "containers/OvDynArrayBase.h"
#include "containers/OvList.h"
#include "containers/OvOwningList.h"
#include "containers/OvPDList.h"
#include "ga/GA_Individual.h"

#include <cstdint>

// The individuals' containers, exported by the library; declared before
// GA_Population completes them.
OV_EXTERN_TEMPLATE(OvDynArrayBase<GA_Individual*>);
OV_EXTERN_TEMPLATE(OvList<GA_Individual*>);
OV_EXTERN_TEMPLATE(OvDList<GA_Individual*>);
OV_EXTERN_TEMPLATE(OvOwningList<GA_Individual, OvDList<GA_Individual*>>);
OV_EXTERN_TEMPLATE(OvPDList<GA_Individual>);

namespace ov_ga_internal {
struct PopulationIndex;
}

class OV_API GA_Population : public OvPDList<GA_Individual> {
public:
    /// Empty; keeps 100 individuals and adds 10 % mutants.
    GA_Population();
    /// Not copyable: a copy would slice the derived individuals it owns.
    GA_Population(const GA_Population&) = delete;
    /// Not copyable: a copy would slice the derived individuals it owns.
    GA_Population& operator=(const GA_Population&) = delete;
    ~GA_Population() override;

    void SetMaxNum(std::int32_t maxNum) { m_nMaxNum = maxNum; }
    std::int32_t GetMaxNum() const { return m_nMaxNum; }
    void SetMutationRatio(std::int32_t ratio) { m_nMutationRatio = ratio; }
    std::int32_t GetMutationRatio() { return m_nMutationRatio; }

    // The ordered insertion deliberately hides the sequence's positional Append.
    OV_DIAGNOSTIC_PUSH
    OV_DIAGNOSTIC_IGNORE("-Woverloaded-virtual")
    /// Takes ownership and inserts in order by binary search; one that compares equal goes
    /// before the member where the search stopped. Null is ignored. If a comparison or the
    /// insertion throws, the individual is deleted. A comparison that adds or removes members,
    /// or deletes the member it is given, makes the search start again over the changed list.
    /// The search reaches its probes through a side index of the nodes, O(log n) each; a
    /// change made other than through Append is noticed by the length or the first or last
    /// node, and the index is then rebuilt from the list (O(n)). An index that cannot be
    /// allocated throws as a failed insertion does.
    void Append(GA_Individual* individual);
    OV_DIAGNOSTIC_POP

    /// The list's own insertions, sorts and moves, as OvPDList<GA_Individual> has them, but
    /// for one thing: they drop Append's side index, since they may link new nodes in the
    /// places of freed ones without changing the length or the ends.
    using OvPDList<GA_Individual>::Sort;
    void InsertCur(GA_Individual* const& x) override;
    void InsertAfterCur(GA_Individual* const& x) override;
    std::int32_t Conbine(OvList<GA_Individual*>& list, std::int32_t index) override;
    void SetLength(std::int32_t n, bool keep) override;
    void Sort(CompareFunc compare) override;
    void Sort(bool ascending) override;
    void Sort(ObjectCompareFunc compare) override;
    bool Move(std::int32_t from, std::int32_t to) override;

    // Virtual slots 31 to 33, behind those of OvPDList<GA_Individual>.

    /// Asked before every breeding and every mutation step; false ends that stage.
    ///
    /// Virtual slot 31.
    virtual bool IsContinue();
    /// Called after every breeding and every mutation step.
    ///
    /// Virtual slot 32.
    virtual void Step();
    /// One generation: breeding, truncation to GetMaxNum(), mutants.
    /// A negative GetMaxNum() empties the population and stops there.
    /// The mutant count is ratio x maximum / 100 taken in 64 bits, so it does not wrap.
    /// On an empty population the mutation stage is skipped: no IsContinue, draw or Step.
    /// An empty entry (left by ReleaseCur) takes part in no crossover and gives no mutant.
    /// Beyond 46340 individuals (N*N > RAND_MAX + 1) the partner draw r is widened from
    /// further std::rand draws, r = r * (RAND_MAX + 1) + rand(), until it spans N*N.
    /// An individual that a hook (IsContinue, Step, Multiply, ...) deletes while breeding runs
    /// sits out from then on as an empty entry does; the draws for the others are unchanged.
    /// A hook that empties the population ends the mutation stage (no draw, no Step).
    /// A call from inside this population's own Evolve (from a hook) does nothing.
    ///
    /// Virtual slot 33.
    virtual void Evolve();

protected:
    void ReAllocate(std::int32_t n) override;

    std::int32_t m_nMaxNum = 100;       ///< individuals kept after breeding
    std::int32_t m_nMutationRatio = 10; ///< mutants per generation, percent of m_nMaxNum
    std::int32_t m_nGeneration = 0;     ///< completed Evolve() calls

private:
    /// Marks the side index stale: the next Append rebuilds it from the list.
    OV_LOCAL void DropIndex();

    /// The list's nodes in order, kept by Append so that its search reaches a position
    /// in O(log n); rebuilt when it was dropped or the length or the first or last node no
    /// longer match it.
    ov_ga_internal::PopulationIndex* m_pIndex = nullptr;
};

#endif // ORVANBASE_GA_GA_POPULATION_H
