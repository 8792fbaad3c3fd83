#pragma once

// The core's rows as bit sets and its design searches, under the names designgen uses.

#include <bit>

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

}  // namespace designgen
