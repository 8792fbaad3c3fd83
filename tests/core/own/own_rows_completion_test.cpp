// Holes and completion of own rows: counted and listed against a brute force, completed rows
// checked by the independent check together with the own rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <random>
#include <vector>

#include "catalogue/design_check.h"
#include "catalogue/subsets.h"
#include "own/own_rows_completion.h"
#include "support/own_rows_fixture.h"

namespace kombora {
namespace {

using kombora::testing::MasksOf;
using kombora::testing::ParsedRows;

// Parses the rows into a store and turns it into a cover with 49 as the largest number. The cover
// carries a problem when the rows are unfit.
OwnRowsCover DesignOf(const std::vector<std::vector<uint8_t>>& rows) {
    RowStore store = ParsedRows(rows);
    return OwnRowsAsCover(store, 49);
}

// The t-sets of the changing numbers in no row, in ascending order, one by one.
std::vector<std::vector<int>> BruteHoles(const std::vector<std::vector<uint8_t>>& rows,
                                         const std::vector<int>& changing, int t) {
    std::vector<std::vector<int>> holes;
    // Positions index into `changing`, so each hole is listed in the rows' own numbers, not in
    // ranks.
    ForEachSubset(static_cast<int>(changing.size()), t, [&](std::span<const int> positions) {
        std::vector<int> set;
        for (int p : positions) set.push_back(changing[static_cast<std::size_t>(p)]);
        for (const auto& row : rows) {
            if (std::all_of(set.begin(), set.end(), [&](int n) {
                    return std::find(row.begin(), row.end(), n) != row.end();
                })) {
                // Leaves the lambda for this set only, because some row holds all of it, and goes
                // on to the next subset.
                return;
            }
        }
        holes.push_back(set);
    });
    return holes;
}

// Random rows of `size` numbers out of `pool`, every row with the bank numbers.
std::vector<std::vector<uint8_t>> RandomOwnRows(int count, const std::vector<int>& pool, int size,
                                                const std::vector<int>& bank, uint64_t seed) {
    // A fixed seed makes each case draw the same rows on every run.
    std::mt19937_64 rng(seed);
    std::vector<std::vector<uint8_t>> rows;
    for (int r = 0; r < count; ++r) {
        std::vector<int> shuffled = pool;
        std::shuffle(shuffled.begin(), shuffled.end(), rng);
        std::vector<uint8_t> row(bank.begin(), bank.end());
        for (int i = 0; i < size; ++i) row.push_back(static_cast<uint8_t>(shuffled[i]));
        rows.push_back(row);
    }
    // Every pool number in some row, so that the changing numbers are the pool.
    for (std::size_t i = 0; i < pool.size(); ++i) {
        // Pool number i goes into row i mod count, at the changing slot i mod size after the bank
        // numbers. For example, with 6 rows of 4, pool index 7 lands in row 1, slot 3. A write can
        // repeat a number already in that row.
        rows[i % rows.size()][bank.size() + i % static_cast<std::size_t>(size)] =
            static_cast<uint8_t>(pool[i]);
    }
    for (auto& row : rows) {
        std::sort(row.begin(), row.end());
        // Repeats are removed, and the row is refilled with the first pool numbers it lacks, until
        // it has size plus the bank count again.
        if (std::adjacent_find(row.begin(), row.end()) != row.end()) {
            row.erase(std::unique(row.begin(), row.end()), row.end());
            for (int n : pool) {
                if (static_cast<int>(row.size()) == size + static_cast<int>(bank.size())) break;
                if (std::find(row.begin(), row.end(), n) == row.end())
                    row.push_back(static_cast<uint8_t>(n));
            }
        }
    }
    return rows;
}

// size is the count of changing numbers per row, and t is the size of the sets that must lie in a
// row.
struct HoleCase {
    const char* name;
    int rowCount;
    std::vector<int> pool;
    int size;
    std::vector<int> bank;
    int t;
};

TEST(OwnRowsHoles, CountAndListWhatABruteForceFinds) {
    const std::vector<int> pool12 = {3, 5, 8, 11, 14, 17, 20, 23, 26, 29, 32, 35};
    const std::vector<HoleCase> cases = {
        {"pairs", 6, pool12, 4, {}, 2},
        {"triples with a bank number", 10, pool12, 5, {40}, 3},
        {"fours with two bank numbers", 8, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 6, {44, 49}, 4},
        {"single numbers", 3, {2, 4, 6, 8, 10, 12, 14}, 3, {}, 1},
    };
    for (const HoleCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto rows = RandomOwnRows(c.rowCount, c.pool, c.size, c.bank, 11);
        const OwnRowsCover design = DesignOf(rows);
        // gtest streams the message only when the assertion fails, so problem is dereferenced only
        // when it is set.
        ASSERT_FALSE(design.problem) << design.problem->Text(1);
        EXPECT_EQ(design.bank, c.bank);
        const auto expected = BruteHoles(rows, design.numbers, c.t);
        // With room for every hole plus 5, the list is whole. With a limit of 3 below, the count
        // stays the same and only the list is cut to the first 3.
        const OwnRowsHoles all = FindOwnRowsHoles(design, c.t, expected.size() + 5);
        EXPECT_EQ(all.count, static_cast<int64_t>(expected.size()));
        EXPECT_EQ(all.first, expected);
        const OwnRowsHoles few = FindOwnRowsHoles(design, c.t, 3);
        EXPECT_EQ(few.count, all.count);
        EXPECT_EQ(few.first,
                  std::vector(expected.begin(),
                              expected.begin() + std::min<std::size_t>(3, expected.size())));
    }
}

TEST(OwnRowsHoles, CountsBeyondWhatCouldBeListed) {
    // Six rows of ten split 1..60: of the C(60, 6) = 50 063 860 six-sets, each row holds
    // C(10, 6) = 210.
    std::vector<std::vector<uint8_t>> rows(6);
    for (int n = 1; n <= 60; ++n) rows[static_cast<std::size_t>((n - 1) / 10)].push_back(n);
    const OwnRowsCover design = DesignOf(rows);
    ASSERT_FALSE(design.problem);
    const OwnRowsHoles holes = FindOwnRowsHoles(design, 6, 2);
    // The rows are disjoint, so no six-set lies in two rows. That gives 50 063 860 − 1 260 = 50
    // 062 600 holes, counted although only two are listed.
    EXPECT_EQ(holes.count, 50'063'860 - 6 * 210);
    const std::vector<std::vector<int>> first = {{1, 2, 3, 4, 5, 11}, {1, 2, 3, 4, 5, 12}};
    // Every six-set of 1..5 and one of 6..10 lies in the first row, so the first holes take 11 and
    // 12.
    EXPECT_EQ(holes.first, first);
}

TEST(OwnRowsHoles, RefuseAGuaranteeAboveTheRowsAndUnfitRows) {
    const OwnRowsCover design = DesignOf({{1, 2, 3}, {1, 4, 5}, {2, 4, 6}});
    // Rows of three allow guarantees from 1 to 3; 0 and 4 are refused.
    for (int t : {0, 4}) {
        const OwnRowsHoles holes = FindOwnRowsHoles(design, t, 10);
        ASSERT_TRUE(holes.problem);
        EXPECT_EQ(holes.problem->id, MessageId::DesignGuaranteeOutOfRange);
    }
    const OwnRowsCover unfit = DesignOf({{1, 2, 3}, {4, 5, 6}});
    ASSERT_TRUE(unfit.problem);
    EXPECT_EQ(unfit.problem->id, MessageId::TestOwnRowsUnfit);
    // The unfit cover's problem carries into both the hole search and the completion.
    EXPECT_TRUE(FindOwnRowsHoles(unfit, 2, 10).problem);
    EXPECT_TRUE(CompleteOwnRows(unfit, {2}).problem);
}

TEST(CompleteOwnRows, AddsRowsThatWithTheOwnRowsKeepTheGuarantee) {
    const std::vector<int> pool12 = {3, 5, 8, 11, 14, 17, 20, 23, 26, 29, 32, 35};
    const std::vector<HoleCase> cases = {
        {"pairs", 5, pool12, 4, {}, 2},
        {"triples with a bank number", 8, pool12, 5, {40}, 3},
        {"fours with two bank numbers", 6, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 6, {44, 49}, 4},
    };
    for (const HoleCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto own = RandomOwnRows(c.rowCount, c.pool, c.size, c.bank, 7);
        const OwnRowsCover design = DesignOf(own);
        ASSERT_FALSE(design.problem);
        CompletionRequest request{c.t};
        request.rounds = 3;
        const OwnRowsCompletion completion = CompleteOwnRows(design, request);
        ASSERT_TRUE(completion.ok()) << completion.problem->Text(1);
        EXPECT_TRUE(completion.found);
        // A limit of 0 still counts every hole.
        EXPECT_EQ(completion.holes, FindOwnRowsHoles(design, c.t, 0).count);
        ASSERT_FALSE(completion.added.empty());
        EXPECT_TRUE(std::is_sorted(completion.added.begin(), completion.added.end()));
        // Every added row: the bank numbers and RG changing numbers, ascending.
        for (const auto& row : completion.added) {
            EXPECT_EQ(row.size(), c.bank.size() + static_cast<std::size_t>(c.size));
            EXPECT_TRUE(std::is_sorted(row.begin(), row.end()));
            for (int b : c.bank) EXPECT_NE(std::find(row.begin(), row.end(), b), row.end());
            for (int n : row) {
                EXPECT_TRUE(std::find(c.pool.begin(), c.pool.end(), n) != c.pool.end() ||
                            std::find(c.bank.begin(), c.bank.end(), n) != c.bank.end());
            }
        }
        // The own rows stay as they are; together with the added rows every t numbers of the
        // changing numbers lie in a row (the bank numbers lie in every row).
        std::vector<std::vector<int>> all = completion.added;
        for (const auto& row : own) all.emplace_back(row.begin(), row.end());
        auto masks = MasksOf(all);
        RowMask bankMask = 0;
        // Number b is bit b − 1, the same layout MasksOf uses.
        for (int b : c.bank) bankMask |= RowMask{1} << (b - 1);
        for (RowMask& m : masks) m &= ~bankMask;
        // Onto 1..WZ by rank, as the check counts over a pool 1..v.
        std::vector<RowMask> design1(masks.size(), 0);
        for (std::size_t r = 0; r < masks.size(); ++r) {
            for (std::size_t d = 0; d < design.numbers.size(); ++d) {
                // The shift binds before &, so this tests bit n − 1 of the row. For pool12, number
                // 3 becomes bit 0 and 35 becomes bit 11.
                if (masks[r] >> (design.numbers[d] - 1) & 1) design1[r] |= RowMask{1} << d;
            }
        }
        // Draws of t with t hits: no t-set of the ranked pool may be missing from every row.
        EXPECT_FALSE(FindUnmetDraw(design.pool, design1, {c.t, c.t}));
    }
}

TEST(CompleteOwnRows, RowsThatKeepTheGuaranteeGetNothingAdded) {
    // The Fano plane keeps guarantee 2.
    const OwnRowsCover design =
        DesignOf({{1, 2, 3}, {1, 4, 5}, {1, 6, 7}, {2, 4, 6}, {2, 5, 7}, {3, 4, 7}, {3, 5, 6}});
    // Each of the C(7, 2) = 21 pairs lies in exactly one row, so there are no holes and nothing is
    // added. Triples leave C(7, 3) − 7 = 28 holes.
    EXPECT_EQ(FindOwnRowsHoles(design, 2, 10).count, 0);
    EXPECT_TRUE(FindOwnRowsHoles(design, 2, 10).first.empty());
    const OwnRowsCompletion completion = CompleteOwnRows(design, {2});
    ASSERT_TRUE(completion.ok());
    EXPECT_TRUE(completion.found);
    EXPECT_EQ(completion.holes, 0);
    EXPECT_TRUE(completion.added.empty());
    // Guarantee 3 is another matter: 35 - 7 triples are holes.
    EXPECT_EQ(FindOwnRowsHoles(design, 3, 0).count, 28);
}

TEST(CompleteOwnRows, AStopBeforeTheFirstCompletionGivesNone) {
    // Three disjoint rows of four leave holes, so only the stop keeps the completion from finding
    // rows. The result is still ok, but stopped and not found.
    const OwnRowsCover design = DesignOf({{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}});
    std::stop_source source;
    source.request_stop();
    const OwnRowsCompletion completion = CompleteOwnRows(design, {3}, source.get_token());
    ASSERT_TRUE(completion.ok());
    EXPECT_TRUE(completion.stopped);
    EXPECT_FALSE(completion.found);
    EXPECT_TRUE(completion.added.empty());
}

}  // namespace
}  // namespace kombora
