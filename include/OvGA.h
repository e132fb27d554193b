// SPDX-License-Identifier: MIT
/// \file
/// The genetic-algorithm framework of OrvanBase.
///
/// GA_Gene is one gene, GA_Individual an owning array of genes and
/// GA_Population an ordered, owning list of individuals that evolves one
/// generation per Evolve() call. A problem derives its own gene, individual
/// and, when it wants to stop early or follow progress, population.

#ifndef ORVANBASE_OVGA_H
#define ORVANBASE_OVGA_H

#include "ga/GA_Gene.h"
#include "ga/GA_Individual.h"
#include "ga/GA_Population.h"

#endif // ORVANBASE_OVGA_H
