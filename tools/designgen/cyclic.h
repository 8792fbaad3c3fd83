#pragma once

#include <vector>

#include "combinatorics.h"

namespace designgen {

// Simulated annealing over `baseBlocks` base rows developed under the cyclic group Z_n on the
// points 0..n-1 (the points n..v-1 stay fixed), together with `freeRows` rows searched one by
// one. Returns the distinct rows of a valid design, or an empty list when none was found within
// the budget (options.maxMoves, options.maxSeconds, options.stop).
std::vector<Mask> AnnealCyclic(const CoverProblem& problem, int n, int baseBlocks, int freeRows,
                               const AnnealOptions& options);

}  // namespace designgen
