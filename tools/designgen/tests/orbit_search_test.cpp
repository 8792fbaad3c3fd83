#include "orbit_search.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

namespace designgen {
namespace {

// t-sets of 0..v-1 that none of the rows holds, counted one by one.
int64_t Uncovered(int v, int t, const std::vector<Mask>& rows) {
    int64_t n = 0;
    for (Mask s : AllSubsets(v, t)) {
        bool held = false;
        for (Mask r : rows) held = held || (r & s) == s;
        if (!held) ++n;
    }
    return n;
}

TEST(OrbitGroup, OrdersOfTheGroupFamilies) {
    struct Case {
        int v;
        const char* groupText;
        int order;
    };
    const Case cases[] = {
        {23, "cyc:23", 23},   {23, "cyc:11,11", 11},
        {23, "cyc:4,6", 12},  {24, "aff:23:11", 253},
        {13, "aff:13:3", 39}, {12, "psl:11", 660},
        {8, "psl:7", 168},    {7, "perm:(1 2 3 4 5 6 7)/(2 3 5)(4 7 6)", 21},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseGroup(c.v, c.groupText).Order(), c.order) << c.groupText;
    }
    EXPECT_THROW(ParseGroup(10, "cyc:11"), std::invalid_argument);
    EXPECT_THROW(ParseGroup(20, "aff:15:2"), std::invalid_argument);
    EXPECT_THROW(ParseGroup(20, "perm:(1 2"), std::invalid_argument);
}

// The cost kept from orbit counts must equal the t-sets the developed design leaves open,
// through every kind of exchange: single points of base rows, cycles of invariant rows,
// points of loose rows, on groups with orbits of t-sets of several lengths.
TEST(OrbitCoverState, CostMatchesTheDevelopedDesign) {
    struct Case {
        int v, k, t;
        const char* groupText;
        int rows;
    };
    const Case cases[] = {
        {12, 4, 3, "cyc:12", 40},    // short orbits of t-sets and invariant rows of order 2, 3
        {13, 5, 3, "cyc:6,6", 30},   // two cycles and a fixed point
        {11, 4, 2, "aff:11:5", 60},  // orbits of pairs of length 55
        {10, 4, 3, "cyc:4,4", 25},
    };
    for (const Case& c : cases) {
        const PermGroup group = ParseGroup(c.v, c.groupText);
        const OrbitLayout layout = LayoutFor(group, c.k, c.rows, 1, true);
        ASSERT_LE(LayoutRows(group, layout), c.rows);
        OrbitCoverState s(c.k, c.t, group, layout);
        std::mt19937_64 rng(7);
        for (int j = 0; j < s.Slots(); ++j) {
            // A first row: the first units that make k points.
            Mask row = 0;
            for (Mask u : s.Units(j)) {
                if (Popcount(row | u) <= c.k) row |= u;
            }
            if (Popcount(row) != c.k) GTEST_SKIP() << c.groupText << ": no invariant row";
            s.SetRow(j, row);
        }
        for (int step = 0; step < 300; ++step) {
            const int j = static_cast<int>(rng() % static_cast<uint64_t>(s.Slots()));
            const Mask row = s.Row(j);
            std::vector<Mask> outs, ins;
            for (Mask u : s.Units(j)) ((u & row) ? outs : ins).push_back(u);
            const Mask out = outs[rng() % outs.size()];
            std::vector<Mask> same;
            for (Mask u : ins) {
                if (Popcount(u) == Popcount(out)) same.push_back(u);
            }
            if (same.empty()) continue;
            const Mask in = same[rng() % same.size()];
            if (Popcount(in) == 1) {
                // The deltas weighed at once equal those of exchanges made and undone.
                int64_t delta[64];
                s.ExchangeDeltas(j, in, row, delta);
                for (Mask m = row; m; m &= m - 1) {
                    const Mask o = m & -m;
                    const int64_t d = s.Exchange(j, o, in);
                    s.Exchange(j, in, o);
                    ASSERT_EQ(delta[std::countr_zero(o)], d) << c.groupText << " step " << step;
                }
            }
            const int64_t before = s.Cost();
            const int64_t delta = s.Exchange(j, out, in);
            ASSERT_EQ(s.Cost(), before + delta);
            const auto rows = s.Developed();
            ASSERT_LE(static_cast<int>(rows.size()), c.rows) << c.groupText;
            ASSERT_EQ(s.Cost(), Uncovered(c.v, c.t, rows)) << c.groupText << " step " << step;
            if (s.Cost() > 0) {
                const Mask open = s.RandomUncovered(rng);
                for (Mask r : rows) ASSERT_NE(r & open, open) << c.groupText;
            }
        }
    }
}

TEST(OrbitSearch, FindsAnInvariantDesignWithFewRowsAndShortOrbits) {
    // C(13,3,2) = 26 by two base rows modulo 13; C(7,3,2) = 7 by one; C(15,3,2) = 35 needs
    // the short orbit of {0,5,10} (5 rows) besides two full ones.
    struct Case {
        int v, k, t;
        const char* groupText;
        int rows;
    };
    const Case cases[] = {
        {13, 3, 2, "cyc:13", 26}, {7, 3, 2, "cyc:7", 7}, {15, 3, 2, "cyc:15", 35}};
    for (const Case& c : cases) {
        const PermGroup group = ParseGroup(c.v, c.groupText);
        const OrbitLayout layout = LayoutFor(group, c.k, c.rows, -1, true);
        EXPECT_EQ(layout.loose, 0) << c.groupText;
        OrbitSearchOptions o;
        o.maxSeconds = 10;
        const auto res = SearchInvariant(c.v, c.k, c.t, group, layout, o);
        ASSERT_FALSE(res.rows.empty()) << c.groupText;
        EXPECT_EQ(static_cast<int>(res.rows.size()), c.rows) << c.groupText;
        EXPECT_EQ(Uncovered(c.v, c.t, res.rows), 0) << c.groupText;
    }
}

}  // namespace
}  // namespace designgen
