/*
 * Turns a test's hit tally into stacked bar shares: one bar per hit count in the run's range,
 * clipped to kMinHitCount..kMaxHitCount, split by best-row match count over all Binomial(wz, k)
 * draws. Only a complete hit count also gets its no-match share and its guaranteed match count.
 */
#include "evaluation/hit_chart.h"

#include <algorithm>

#include "catalogue/binomial.h"

namespace kombora {

HitChartData HitChartShares(const EvaluationResult& result) {
    HitChartData data;
    // When the clipped range is empty, no bars are returned.
    const int first = std::max(result.firstHitCount, kMinHitCount);
    const int last = std::min(result.lastHitCount, kMaxHitCount);
    if (first > last) return data;
    data.maxMatches = last;
    for (int k = first; k <= last; ++k) {
        HitChartBar bar;
        bar.hitCount = k;
        bar.state = result.StateOf(k);
        // Every bar gets maxMatches + 1 slots (set by the last hit count), so all bars share one
        // split; slots above k stay 0.
        bar.percent.assign(static_cast<std::size_t>(data.maxMatches) + 1, 0.0);
        const int64_t draws = Binomial(result.wz, k);
        const bool counted =
            bar.state == HitCountState::Complete || bar.state == HitCountState::Partial;
        if (counted && draws > 0) {
            int64_t withMatch = 0;
            for (int m = 1; m <= std::min(k, data.maxMatches); ++m) {
                const int64_t count = result.tally(k, m);
                withMatch += count;
                bar.percent[static_cast<std::size_t>(m)] =
                    100.0 * static_cast<double>(count) / static_cast<double>(draws);
            }
            if (bar.state == HitCountState::Complete) {
                // Draws counted under no m >= 1 had no matching row. The clamp keeps the share
                // from going negative. Example: wz 10, k 2 gives 45 draws; if 40 had a match, 5
                // had none, about 11.1 percent.
                const int64_t none = std::max<int64_t>(draws - withMatch, 0);
                bar.percent[0] = 100.0 * static_cast<double>(none) / static_cast<double>(draws);
                bar.guaranteed = 0;
                // The guarantee is the smallest m with a nonzero tally, and only when every draw
                // matched; otherwise it stays 0.
                if (none == 0) {
                    for (int m = 1; m <= std::min(k, data.maxMatches); ++m) {
                        if (result.tally(k, m) > 0) {
                            bar.guaranteed = m;
                            break;
                        }
                    }
                }
            }
        }
        data.bars.push_back(std::move(bar));
    }
    return data;
}

}  // namespace kombora
