// SPDX-License-Identifier: MIT
/// \class GA_Individual
/// An individual of a genetic algorithm: an owning array of genes.
///
/// A problem derives its individual from GA_Individual, keeps its own fitness
/// measure and exposes it through the comparisons, where the fitter individual
/// compares less (the front of a population is its best end):
///
/// \code
///   class Tour : public GA_Individual {
///   public:
///       GA_Individual* New() const override { return new Tour; }
///       void Initialize() override { m_length = Measure(); }
///       GA_Individual* Mutation() const override;
///       bool operator<(const GA_Individual& o) const override {
///           return m_length < static_cast<const Tour&>(o).m_length;
///       }
///       bool operator>(const GA_Individual& o) const override { ... }
///   };
/// \endcode
///
/// Multiply crosses two parents into two children, which it appends to a
/// population in order; GA_Population::Evolve pairs the parents. The genes are
/// owned: a copy of an individual duplicates every gene with its Clone().

#ifndef ORVANBASE_GA_GA_INDIVIDUAL_H
#define ORVANBASE_GA_GA_INDIVIDUAL_H

#include "base/OvExport.h"
#include "containers/OvDynArray.h"
#include "containers/OvDynArrayBase.h"
#include "containers/OvDynPArray.h"
#include "ga/GA_Gene.h"

#include <cstdint>

class GA_Population;

// The genes' containers, exported by the library; declared before
// GA_Individual completes them.
OV_EXTERN_TEMPLATE(OvDynArrayBase<GA_Gene*>);
OV_EXTERN_TEMPLATE(OvDynArray<GA_Gene*>);
OV_EXTERN_TEMPLATE(OvDynPArray<GA_Gene>);

class OV_API GA_Individual : public OvDynPArray<GA_Gene> {
public:
    /// No genes; space size 0, alloc unit 10.
    GA_Individual();
    /// Copies every gene through its Clone(); a gene without one leaves an empty slot.
    GA_Individual(const GA_Individual& other);
    /// Releases this individual's genes, then copies other's as the copy constructor does.
    GA_Individual& operator=(const GA_Individual& other);
    ~GA_Individual() override;

    // Virtual slots 28 to 33, behind those of OvDynPArray<GA_Gene>.

    /// a new, empty individual of the derived class; null here.
    ///
    /// Virtual slot 28.
    virtual GA_Individual* New() const;
    /// Called on each child once its genes are in place; the place to measure fitness.
    ///
    /// Virtual slot 29.
    virtual void Initialize();
    /// a new, mutated individual, or null for none; null here.
    ///
    /// Virtual slot 30.
    virtual GA_Individual* Mutation() const;
    /// Two-point circular crossover of this individual and other into two children,
    /// appended to population; returns the number appended (2). The longer parent receives.
    /// When the shorter parent has no genes there is no cut point: nothing is made or drawn, 0.
    /// When New() gives null (the default) nothing is drawn or appended and 0 is returned.
    /// An empty gene slot in a parent gives an empty slot in the child.
    /// A parent deleted by the caller's code while the children are made (New, a gene's
    /// Clone) ends the crossover: the children made so far are deleted, nothing more is read
    /// or appended, and 0 is returned; the cut-point draw waits until both children exist.
    ///
    /// Virtual slot 31.
    virtual std::int32_t Multiply(const GA_Individual& other, GA_Population& population) const;
    /// Fitness order, the fitter individual being less; false here.
    ///
    /// Virtual slot 32.
    virtual bool operator<(const GA_Individual& other) const;
    /// Fitness order, the less fit individual being greater; false here.
    /// GA_Population::Append asks the newcomer's > whether it goes behind a member.
    ///
    /// Virtual slot 33.
    virtual bool operator>(const GA_Individual& other) const;
};

#endif // ORVANBASE_GA_GA_INDIVIDUAL_H
