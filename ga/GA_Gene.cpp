// SPDX-License-Identifier: MIT
// GA_Gene.cpp - the gene base: its default clone and order.
#include "ga/GA_Gene.h"

#include <functional>

GA_Gene* GA_Gene::Clone() const { return nullptr; }

GA_Gene::~GA_Gene() = default;

// std::less gives a total order also for objects that are not in one array.
bool GA_Gene::operator<(const GA_Gene& other) const {
    return std::less<const GA_Gene*>()(this, &other);
}

bool GA_Gene::operator>(const GA_Gene& other) const {
    return std::less<const GA_Gene*>()(&other, this);
}
