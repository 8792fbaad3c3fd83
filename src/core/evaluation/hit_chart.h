#pragma once

#include <vector>

#include "evaluation/hit_tally.h"

namespace kombora {

// The hit table of a test as a stacked bar chart: one bar per hit count k of the run, split
// into the shares of the C(wz, k) draws whose best row has m = 0..maxMatches matches.
struct HitChartBar {
    int hitCount = 0;
    HitCountState state = HitCountState::NotEvaluated;
    // Index m: the share of all draws of this hit count, in percent. Zero throughout for a hit
    // count that has no counted draws (yet); the no-match share (m = 0) is known only for a
    // complete hit count and stays 0 otherwise.
    std::vector<double> percent;
    // The smallest match count any draw of this hit count leaves: what the system guarantees
    // when k numbers of the draw lie in the pool. -1 unless the hit count is complete.
    int guaranteed = -1;
};

struct HitChartData {
    int maxMatches = 0;             // the bars are split into m = 0..maxMatches
    std::vector<HitChartBar> bars;  // hit counts firstHitCount..lastHitCount, ascending
};

// The chart of a (running, stopped or finished) test; no bars for an empty range.
HitChartData HitChartShares(const EvaluationResult& result);

}  // namespace kombora
