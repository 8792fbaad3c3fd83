#pragma once

// The core's rows as bit sets and its design searches, under the names designgen uses.

#include <bit>
#include <cstdint>
#include <vector>

#include "catalogue/cover_state.h"
#include "catalogue/design_search.h"

namespace designgen {

using Mask = kombora::RowMask;  // bit i: point i + 1

inline int Popcount(Mask m) {
    return std::popcount(m);
}

using kombora::AnnealAndShrink;
using kombora::AnnealOptions;
using kombora::AnnealStartTemperature;
using kombora::CoverProblem;
using kombora::CoverState;
using kombora::Descend;
using kombora::DesignLowerBound;
using kombora::ForEachSubsetOf;
using kombora::GreedyDesign;
using kombora::IsValidDesign;
using kombora::LocalMethod;
using kombora::LocalSearchOptions;
using kombora::MaskSubsets;
using kombora::PoolMask;
using kombora::PreferredMethod;
using kombora::PreferredTenure;
using kombora::RandomMember;
using kombora::RandomRows;
using kombora::SearchFixedSize;
using kombora::TableBinomial;
using Problem = kombora::CoverProblem;

inline bool IsValid(const Problem& problem, const std::vector<Mask>& rows) {
    return kombora::IsValidDesign(problem, rows);
}

// Binomial coefficients from the core's table: Binom()(n, k).
struct BinomialTable {
    uint64_t operator()(int n, int k) const { return kombora::TableBinomial(n, k); }
};
inline BinomialTable Binom() {
    return {};
}

// Colex rank of a subset given as a mask.
inline uint32_t RankOf(Mask m) {
    return static_cast<uint32_t>(kombora::SubsetRank(m));
}

// All k-subsets of {0..n-1} in colex order (rank order).
inline std::vector<Mask> AllSubsets(int n, int k) {
    return kombora::MaskSubsets(n, k);
}

}  // namespace designgen
