#include "evaluation/hit_chart.h"

#include <gtest/gtest.h>

#include <numeric>
#include <stop_token>
#include <vector>

#include "catalogue/binomial.h"
#include "evaluation/hit_engine.h"

namespace kombora {
namespace {

// Three rows of three out of 1..7 (the lines of a Fano plane): every pair of numbers lies in
// exactly one row.
std::vector<NumberSet> FanoRows() {
    return {{1, 2, 3}, {1, 4, 5}, {1, 6, 7}, {2, 4, 6}, {2, 5, 7}, {3, 4, 7}, {3, 5, 6}};
}

TEST(HitChart, BarsAreTheTallyAsSharesOfAllDraws) {
    const std::vector<NumberSet> rows = {{1, 2, 3}, {4, 5, 6}};
    const EvaluationResult result = EvaluateHits(rows, 8, 2, 3, {.threads = 1});
    const HitChartData data = HitChartShares(result);
    ASSERT_EQ(data.maxMatches, 3);
    ASSERT_EQ(data.bars.size(), 2u);
    for (const HitChartBar& bar : data.bars) {
        const int k = bar.hitCount;
        const double draws = static_cast<double>(Binomial(8, k));
        ASSERT_EQ(bar.percent.size(), 4u);
        for (int m = 1; m <= 3; ++m) {
            EXPECT_DOUBLE_EQ(bar.percent[static_cast<std::size_t>(m)],
                             100.0 * static_cast<double>(result.tally(k, m)) / draws)
                << k << " " << m;
        }
        // Complete bars fill 100 %, the draws without any match included.
        EXPECT_NEAR(std::accumulate(bar.percent.begin(), bar.percent.end(), 0.0), 100.0, 1e-9);
    }
    // Two drawn numbers among 7 and 8 match no row: the guarantee for two hits is 0.
    EXPECT_GT(data.bars[0].percent[0], 0.0);
    EXPECT_EQ(data.bars[0].guaranteed, 0);
}

TEST(HitChart, GuaranteeIsTheSmallestMatchCountAnyDrawLeaves) {
    const HitChartData data = HitChartShares(EvaluateHits(FanoRows(), 7, 2, 3, {.threads = 1}));
    ASSERT_EQ(data.bars.size(), 2u);
    // Every pair lies in a row: two hits always give two matches.
    EXPECT_EQ(data.bars[0].guaranteed, 2);
    EXPECT_DOUBLE_EQ(data.bars[0].percent[2], 100.0);
    // Three hits: 7 of the 35 draws are a row, the rest leave two matches.
    EXPECT_EQ(data.bars[1].guaranteed, 2);
    EXPECT_DOUBLE_EQ(data.bars[1].percent[3], 20.0);
    EXPECT_DOUBLE_EQ(data.bars[1].percent[2], 80.0);
}

TEST(HitChart, FullSystemBarsAreWhole) {
    const HitChartData data = HitChartShares(EvaluateFullSystem(7, 3));
    ASSERT_EQ(data.bars.size(), 2u);
    for (const HitChartBar& bar : data.bars) {
        EXPECT_EQ(bar.guaranteed, bar.hitCount);
        EXPECT_DOUBLE_EQ(bar.percent[static_cast<std::size_t>(bar.hitCount)], 100.0);
    }
}

TEST(HitChart, StoppedRunLeavesEmptyBarsAndNoGuarantee) {
    std::stop_source stop;
    stop.request_stop();
    const EvaluationResult result =
        EvaluateHits(FanoRows(), 7, 2, 3, {.threads = 1}, stop.get_token());
    const HitChartData data = HitChartShares(result);
    ASSERT_EQ(data.bars.size(), 2u);
    for (const HitChartBar& bar : data.bars) {
        EXPECT_NE(bar.state, HitCountState::Complete);
        EXPECT_EQ(bar.guaranteed, -1);
        // Nothing counted is shown as a share, and unknown draws never count as no match.
        EXPECT_DOUBLE_EQ(bar.percent[0], 0.0);
    }
    // A run that has not begun has no bars.
    EXPECT_TRUE(HitChartShares(EvaluationResult{}).bars.empty());
}

}  // namespace
}  // namespace kombora
