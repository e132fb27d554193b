// SPDX-License-Identifier: MIT
/// \class GA_Gene
/// One gene of a genetic-algorithm individual.
///
/// A gene carries whatever a problem needs; the framework only copies genes
/// when it crosses two parents, through the virtual Clone():
///
/// \code
///   class CityKey : public GA_Gene {
///   public:
///       explicit CityKey(double key) : m_key(key) {}
///       GA_Gene* Clone() const override { return new CityKey(*this); }
///       double m_key;
///   };
/// \endcode
///
/// The default Clone() returns null, which leaves an empty slot in a child.
/// The comparisons are by address: == is identity. A gene that wants value
/// comparison declares its own operators.

#ifndef ORVANBASE_GA_GA_GENE_H
#define ORVANBASE_GA_GA_GENE_H

#include "base/OvExport.h"

class OV_API GA_Gene {
public:
    GA_Gene() = default;
    /// There is no state to copy.
    GA_Gene(const GA_Gene&) = default;

    // Virtual slots 0 and 1, in this order.

    /// a new copy made with new; null here, so a plain gene is not duplicated.
    ///
    /// Virtual slot 0.
    virtual GA_Gene* Clone() const;
    // Slot 1.
    virtual ~GA_Gene();

    /// Does nothing and returns the gene itself.
    GA_Gene& operator=(const GA_Gene&) { return *this; }

    // Order and identity by address.
    bool operator<(const GA_Gene& other) const;
    bool operator>(const GA_Gene& other) const;
    bool operator==(const GA_Gene& other) const { return this == &other; }
    bool operator!=(const GA_Gene& other) const { return this != &other; }
};

#endif // ORVANBASE_GA_GA_GENE_H
