#pragma once

// When the filter finds no system, the page offers to make one: the filter's values as a
// request for the design search.

#include "catalogue/make_design.h"
#include "selection/filter_parameters.h"

namespace kombora {

// The system the filter asked for, without its bank numbers: the pool and the tip-row size
// less the bank numbers (the count set "exact"; none for "at most" and "no matter"), the
// guarantee t (at most the row size) with p = t, and the default time limit. "No matter"
// boxes leave their slider's value standing.
DesignRequest DesignRequestFromFilter(const FilterParameters& filter);

}  // namespace kombora
