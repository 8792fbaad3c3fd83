// The design searches: the cover states against brute-force counts, greedy and local searches
// against the independent check, and the entry point that makes a system for any parameters.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <functional>
#include <random>
#include <stop_token>
#include <vector>

#include "catalogue/cover_state.h"
#include "catalogue/design_check.h"
#include "catalogue/design_search.h"
#include "catalogue/make_design.h"
#include "support/own_rows_fixture.h"

namespace kombora {
namespace {

using kombora::testing::MasksOf;

// Draws of p numbers out of 1..v that share fewer than t numbers with every row, counted one
// by one.
int64_t BruteUnmet(int v, const std::vector<RowMask>& rows, DrawGuarantee g) {
    // Visits every draw of g.drawn numbers from 1..v and counts those where no row shares
    // g.matches or more; the return leaves the lambda for that draw only. With the seven Fano
    // lines and {2, 2} the count is 0.
    int64_t unmet = 0;
    ForEachSubsetOf(PoolMask(v), g.drawn, [&](RowMask draw) {
        for (RowMask row : rows) {
            if (std::popcount(row & draw) >= g.matches) return;
        }
        ++unmet;
    });
    return unmet;
}

// Pool, row size, matches and drawn numbers, in the order the instantiations give them.
struct StateCase {
    int v, k, t, p;
};

class CoverStates : public ::testing::TestWithParam<StateCase> {};

// Random swaps, adds and removals keep the counts equal to a count from scratch; fixed rows
// count for the covering state without being moved.
TEST_P(CoverStates, CountWhatABruteForceCounts) {
    const StateCase c = GetParam();
    // The seed is built from v, k and t, so each case replays the same moves.
    std::mt19937_64 rng(c.v * 100 + c.k * 10 + c.t);
    const DrawGuarantee g{c.p, c.t};
    // The general state starts from four random rows under the one guarantee and is the one every
    // step moves.
    CoverState general({c.v, c.k, {g}}, RandomRows(c.v, c.k, 4, rng));
    const std::vector<RowMask> fixed = RandomRows(c.v, c.k, 2, rng);
    // The plain covering state exists only when p equals t; its two fixed rows count toward its
    // cost but never move, and its movable rows start equal to the general ones.
    std::optional<CoveringState> plain;
    if (c.p == c.t) {
        plain.emplace(c.v, c.k, c.t);
        plain->SetFixedRows(fixed);
        plain->SetRows(general.Rows());
    }
    for (int step = 0; step < 200; ++step) {
        const int i = static_cast<int>(rng() % general.Rows().size());
        const RowMask row = general.Rows()[static_cast<std::size_t>(i)];
        // Steps 49, 99, 149 and 199 replace row i with a random row on both states; every other
        // step swaps one number of row i for one outside it.
        if (step % 50 == 49) {
            general.RemoveRow(i);
            const RowMask added = RandomRows(c.v, c.k, 1, rng)[0];
            general.AddRow(added);
            if (plain) {
                plain->RemoveRow(i);
                plain->AddRow(added);
            }
        } else {
            const int out = RandomMember(row, rng);
            const int in = RandomMember(PoolMask(c.v) & ~row, rng);
            general.Swap(i, out, in);
            if (plain) {
                const int64_t before = plain->Cost();
                // Pools go up to 64 numbers, so one slot per number holds every delta.
                int deltas[64];
                // SwapDeltas fills, before anything moves, the cost change for each number that
                // could leave row i when in enters; the entry for out must equal the change Swap
                // then makes, and so must Swap's return value.
                plain->SwapDeltas(i, in, deltas);
                const int64_t delta = plain->Swap(i, out, in);
                EXPECT_EQ(delta, plain->Cost() - before);
                EXPECT_EQ(deltas[out], plain->Cost() - before);
            }
        }
        // The brute count is costly, so only steps 0, 20, 40 and so on compare.
        if (step % 20 != 0) continue;
        ASSERT_EQ(general.Cost(), BruteUnmet(c.v, general.Rows(), g)) << "step " << step;
        if (plain) {
            // The brute count for the plain state needs the fixed rows added, as they take part in
            // its cost.
            std::vector<RowMask> all = plain->Rows();
            all.insert(all.end(), fixed.begin(), fixed.end());
            ASSERT_EQ(plain->Cost(), BruteUnmet(c.v, all, g)) << "step " << step;
            // Both states must hold the same rows in the same order after removals and additions.
            ASSERT_EQ(plain->Rows(), general.Rows());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Parameters, CoverStates,
                         ::testing::Values(StateCase{7, 3, 2, 2}, StateCase{10, 4, 3, 3},
                                           StateCase{12, 6, 4, 4}, StateCase{11, 5, 2, 4},
                                           StateCase{10, 4, 3, 5}));

TEST(CoveringState, RefusesWhatItCannotHold) {
    // Refused: a row longer than the pool, a row of 16 numbers, and a pool of 65.
    EXPECT_THROW(CoveringState(5, 6, 2), std::invalid_argument);
    EXPECT_THROW(CoveringState(40, 16, 2), std::invalid_argument);
    EXPECT_THROW(CoveringState(65, 6, 2), std::invalid_argument);
}

struct GreedyCase {
    int v, k, t, p;
};

// A greedy design keeps its guarantee; with fixed rows it adds only what they lack.
TEST(GreedyDesign, KeepsTheGuaranteeAlsoOnTopOfFixedRows) {
    const std::vector<GreedyCase> cases = {{7, 3, 2, 2},  {13, 5, 3, 3}, {16, 6, 4, 4},
                                           {20, 5, 2, 3}, {15, 6, 3, 5}, {9, 9, 4, 4}};
    for (const GreedyCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.v << "/" << c.k << "/" << c.t << "/" << c.p);
        std::mt19937_64 rng(5);
        const CoverProblem problem{c.v, c.k, {{c.p, c.t}}};
        const auto rows = GreedyDesign(problem, rng);
        EXPECT_TRUE(IsValidDesign(problem, rows));
        // No valid design has fewer rows than DesignLowerBound.
        EXPECT_GE(static_cast<int>(rows.size()), DesignLowerBound(problem));
        // The first half of the design, rounded up, serves as fixed rows; GreedyDesign then
        // returns only the rows it adds, and both together must again be valid.
        const std::vector<RowMask> fixed = {rows.begin(), rows.begin() + (rows.size() + 1) / 2};
        auto added = GreedyDesign(problem, rng, fixed);
        added.insert(added.end(), fixed.begin(), fixed.end());
        EXPECT_TRUE(IsValidDesign(problem, added));
        // A design that is already valid, given as fixed rows, leaves nothing to add.
        EXPECT_TRUE(GreedyDesign(problem, rng, rows).empty());
    }
}

TEST(SearchFixedSize, FindsTheOptimalDesignsWithBothMethods) {
    struct Case {
        int v, k, t, rows;
    };
    // The Fano plane and C(9,3,2) = 12 at their minimum, C(10,5,3) at 20 rows (17 are known).
    for (const Case c : {Case{7, 3, 2, 7}, Case{9, 3, 2, 12}, Case{10, 5, 3, 20}}) {
        for (LocalMethod method : {LocalMethod::kAnneal, LocalMethod::kTabu}) {
            SCOPED_TRACE(::testing::Message() << c.v << "/" << c.k << "/" << c.t << " method "
                                              << static_cast<int>(method));
            LocalSearchOptions o;
            o.method = method;
            o.maxSeconds = 30;
            // With no fixed rows and up to 30 seconds a run, the result must have exactly the
            // requested row count and a best cost of 0, no set left uncovered.
            const auto found = SearchFixedSize(c.v, c.k, c.t, c.rows, {}, o);
            ASSERT_EQ(static_cast<int>(found.rows.size()), c.rows);
            EXPECT_TRUE(IsValidDesign({c.v, c.k, {{c.t, c.t}}}, found.rows));
            EXPECT_EQ(found.bestCost, 0);
        }
    }
}

// Below the minimum no design exists: the search hands back the rows at its least cost.
TEST(SearchFixedSize, BelowTheMinimumGivesTheRowsOfTheLeastCost) {
    struct Case {
        int v, k, t, rows;
    };
    for (const Case c : {Case{7, 3, 2, 6}, Case{9, 3, 2, 11}, Case{10, 5, 3, 13}}) {
        SCOPED_TRACE(::testing::Message() << c.v << "/" << c.k << "/" << c.t);
        LocalSearchOptions o;
        o.method = LocalMethod::kTabu;
        o.maxSeconds = 0.3;
        // With 0.3 seconds and no design possible at these sizes, rows stays empty and nearest
        // holds the requested number of rows.
        const auto res = SearchFixedSize(c.v, c.k, c.t, c.rows, {}, o);
        EXPECT_TRUE(res.rows.empty());
        ASSERT_EQ(static_cast<int>(res.nearest.size()), c.rows);
        // A fresh state counts the cost of nearest again, which must equal the reported best cost
        // and stay above 0.
        CoveringState state(c.v, c.k, c.t);
        state.SetRows(res.nearest);
        EXPECT_GT(res.bestCost, 0);
        EXPECT_EQ(state.Cost(), res.bestCost);
    }
}

// Aimed below the minimum from a design two rows above it, the descent searches there only:
// six lines of the Fano plane miss the three pairs of the seventh, which one row completes.
// Every design it reports is valid and smaller than the one before.
TEST(Descend, CompletesRowsThatMissAFewSetsWhenThatIsSmaller) {
    const CoverProblem fano{7, 3, {{2, 2}}};
    LocalSearchOptions o;
    o.method = LocalMethod::kTabu;
    o.maxSeconds = 7;
    // The tabu search first finds the 7-row Fano plane, within 7 seconds.
    const auto plane = SearchFixedSize(7, 3, 2, 7, {}, o);
    ASSERT_EQ(plane.rows.size(), 7u);
    std::mt19937_64 rng(9);
    auto start = plane.rows;
    // Two random rows on top give a valid start of 9 rows, two above the minimum.
    const auto extra = RandomRows(7, 3, 2, rng);
    start.insert(start.end(), extra.begin(), extra.end());

    std::vector<std::size_t> sizes;
    o.maxSeconds = 0.5;
    // Target size 6 is below the minimum of 7; the callback sees each design found on the way.
    const auto out = Descend(7, 3, 2, start, 6, o, [&](const auto& rows) {
        EXPECT_TRUE(IsValidDesign(fano, rows));
        sizes.push_back(rows.size());
    });
    ASSERT_FALSE(sizes.empty());
    // adjacent_find with less_equal looks for a size not below the one before it; finding none
    // means each report is strictly smaller.
    EXPECT_TRUE(std::adjacent_find(sizes.begin(), sizes.end(), std::less_equal<>()) == sizes.end());
    EXPECT_LT(sizes.front(), start.size());
    // The best design ends at the minimum of 7 rows.
    EXPECT_EQ(out.best.size(), 7u);
}

TEST(AnnealAndShrink, ShrinksALottoDesignAndReportsEachNewSize) {
    // Every draw of 4 numbers from 1..12 must share 3 with some row of 4.
    const CoverProblem problem{12, 4, {{4, 3}}};
    std::mt19937_64 rng(3);
    const auto start = GreedyDesign(problem, rng);
    AnnealOptions o;
    // The run is bounded by a count of moves, not by time.
    o.maxMoves = 300'000;
    std::vector<std::size_t> sizes;
    const auto best = AnnealAndShrink(problem, start, o, [&](const std::vector<RowMask>& rows) {
        EXPECT_TRUE(IsValidDesign(problem, rows));
        sizes.push_back(rows.size());
    });
    ASSERT_FALSE(sizes.empty());
    // The first report is the starting design, later ones never grow, and the returned design is
    // the last one reported and smaller than the greedy start.
    EXPECT_EQ(sizes.front(), start.size());
    EXPECT_TRUE(std::is_sorted(sizes.rbegin(), sizes.rend()));
    EXPECT_EQ(best.size(), sizes.back());
    EXPECT_LT(best.size(), start.size());
}

// ---- MakeDesign

DesignRequest Request(int v, int k, int t, int p = 0) {
    DesignRequest r;
    r.pool = v;
    r.rowSize = k;
    r.matches = t;
    // A drawn count of 0 leaves a plain covering; the tests then check t matches among t drawn
    // numbers.
    r.drawn = p;
    r.seconds = 60;
    return r;
}

// True when the rows are in lexicographic order and each holds exactly k distinct numbers,
// ascending, within 1..v; on an ascending row adjacent_find catches a repeat.
bool Canonical(const std::vector<std::vector<int>>& rows, int v, int k) {
    if (!std::is_sorted(rows.begin(), rows.end())) return false;
    for (const auto& row : rows) {
        if (static_cast<int>(row.size()) != k || !std::is_sorted(row.begin(), row.end()) ||
            std::adjacent_find(row.begin(), row.end()) != row.end() || row.front() < 1 ||
            row.back() > v) {
            return false;
        }
    }
    return true;
}

TEST(MakeDesign, GivesValidRowsInDesignNumbersForCoveringsAndLottoGuarantees) {
    struct Case {
        int v, k, t, p;
        int atMost;  // rows within a short search
    };
    const std::vector<Case> cases = {
        {7, 3, 2, 0, 7},     // the Fano plane: the bound, found at once
        {12, 6, 5, 0, 200},  // long rows, high guarantee (table 132)
        {20, 5, 2, 3, 40},   // lotto: 2 matches whenever 3 numbers are drawn (table 32)
        {16, 6, 3, 6, 30},   // lotto 6 -> 3
        {8, 8, 3, 0, 1},     // the whole pool in one row
        {9, 3, 1, 0, 3},     // every number once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.v << "/" << c.k << "/" << c.t << "/" << c.p);
        DesignRequest r = Request(c.v, c.k, c.t, c.p);
        r.rounds = 4;
        const DesignResult result = MakeDesign(r);
        // Text(1) gives the English message, shown when the request is refused.
        ASSERT_TRUE(result.ok()) << result.problem->Text(1);
        EXPECT_TRUE(Canonical(result.rows, c.v, c.k));
        EXPECT_LE(static_cast<int>(result.rows.size()), c.atMost);
        // No result may fall below the lower bound the result itself reports.
        EXPECT_GE(static_cast<int>(result.rows.size()), result.lowerBound);
        const auto masks = MasksOf(result.rows);
        EXPECT_FALSE(FindUnmetDraw(c.v, masks, {c.p == 0 ? c.t : c.p, c.t}));
        EXPECT_FALSE(result.stopped);
    }
}

TEST(MakeDesign, EndsAtTheBoundOrAtAKnownRowCount) {
    const DesignResult fano = MakeDesign(Request(7, 3, 2));
    // The Fano plane reaches its bound of 7, which sets reachedFloor.
    EXPECT_TRUE(fano.reachedFloor);
    EXPECT_EQ(fano.rows.size(), 7u);
    EXPECT_EQ(fano.lowerBound, 7);

    // C(15,5,3) has 56 rows in the table, far above its bound of 42: a known count of 70 ends
    // the search long before its time limit.
    DesignRequest r = Request(15, 5, 3);
    r.knownRows = 70;
    // A design of at most knownRows rows also sets reachedFloor and ends the search before its 60
    // seconds.
    const DesignResult known = MakeDesign(r);
    EXPECT_TRUE(known.reachedFloor);
    EXPECT_LE(known.rows.size(), 70u);
    EXPECT_LT(known.seconds, r.seconds);
}

TEST(MakeDesign, TheSameSeedThreadsAndRoundsGiveTheSameRows) {
    // Two plain coverings at different thread counts and one lotto case with 4 drawn.
    for (const auto& [p, threads] : {std::pair{0, 2}, std::pair{0, 3}, std::pair{4, 2}}) {
        SCOPED_TRACE(::testing::Message() << "drawn " << p << ", threads " << threads);
        DesignRequest r = Request(13, 4, 3, p);
        r.threads = threads;
        r.seed = 42;
        r.rounds = 3;
        const DesignResult first = MakeDesign(r);
        const DesignResult second = MakeDesign(r);
        ASSERT_TRUE(first.ok());
        EXPECT_EQ(first.rounds, 3);
        // Two runs with equal seed, threads and rounds must give identical rows, and the result
        // reports the rounds it ran.
        EXPECT_EQ(first.rows, second.rows);
        EXPECT_FALSE(FindUnmetDraw(13, MasksOf(first.rows), {p == 0 ? 3 : p, 3}));
    }
}

TEST(MakeDesign, AStopReturnsTheBestValidDesignSoFar) {
    // C(30,7,4) has no design near its bound within seconds: only the stop ends it.
    DesignRequest r = Request(30, 7, 4);
    // The progress callback requests the stop itself once a design exists and half a second has
    // passed.
    std::stop_source source;
    std::vector<DesignProgress> seen;
    const DesignResult result = MakeDesign(r, source.get_token(), [&](const DesignProgress& p) {
        seen.push_back(p);
        if (p.bestRows > 0 && p.seconds > 0.5) source.request_stop();
    });
    ASSERT_TRUE(result.ok());
    EXPECT_TRUE(result.stopped);
    EXPECT_FALSE(result.reachedFloor);
    ASSERT_FALSE(result.rows.empty());
    EXPECT_FALSE(FindUnmetDraw(30, MasksOf(result.rows), {4, 4}));
    // At least two reports arrive; time never goes back, and once bestRows is above 0, which the
    // test treats as a design found, it never rises.
    ASSERT_GE(seen.size(), 2u);
    for (std::size_t i = 1; i < seen.size(); ++i) {
        EXPECT_GE(seen[i].seconds, seen[i - 1].seconds);
        if (seen[i - 1].bestRows > 0) {
            EXPECT_LE(seen[i].bestRows, seen[i - 1].bestRows);
        }
    }
    // The last report names the size of the returned design.
    EXPECT_EQ(seen.back().bestRows, static_cast<int>(result.rows.size()));
}

TEST(MakeDesign, AStopBeforeTheFirstDesignReturnsNone) {
    std::stop_source source;
    // Stopped before the call, MakeDesign still counts as ok, marks itself stopped and returns no
    // rows.
    source.request_stop();
    const DesignResult result = MakeDesign(Request(30, 7, 4), source.get_token());
    ASSERT_TRUE(result.ok());
    EXPECT_TRUE(result.stopped);
    EXPECT_TRUE(result.rows.empty());
}

TEST(MakeDesign, RefusesRequestsItCannotRunWithAMessage) {
    struct Case {
        const char* name;
        DesignRequest request;
        MessageId id;
        const char* english;
    };
    // Copies a request and applies one change, so a case can differ from Request in a single
    // setting.
    auto with = [](DesignRequest r, auto change) {
        change(r);
        return r;
    };
    // 4426165368 is C(64, 8) and 13983816 is C(49, 6), the sets to cover that exceed the 256 MiB
    // limit.
    const std::vector<Case> cases = {
        {"pool above 64", Request(65, 6, 3), MessageId::DesignPoolOutOfRange,
         "A system can be made for 1 to 64 numbers, not for 65."},
        {"no pool", Request(0, 1, 1), MessageId::DesignPoolOutOfRange, "not for 0"},
        {"row longer than the pool", Request(5, 6, 3), MessageId::DesignRowSizeOutOfRange,
         "Rows of 6 numbers do not fit"},
        {"row above 15", Request(40, 16, 2), MessageId::DesignRowSizeOutOfRange, "1 to 15"},
        {"guarantee above the row", Request(10, 4, 5), MessageId::DesignGuaranteeOutOfRange,
         "A guarantee of 5 matches does not fit rows of 4 numbers"},
        {"no guarantee", Request(10, 4, 0), MessageId::DesignGuaranteeOutOfRange, "of 0"},
        {"drawn below the guarantee", Request(10, 4, 3, 2), MessageId::DesignDrawnOutOfRange,
         "2 drawn numbers do not fit"},
        {"drawn above the pool", Request(10, 4, 3, 11), MessageId::DesignDrawnOutOfRange,
         "the 10 numbers of the system"},
        {"no time", with(Request(10, 4, 3), [](DesignRequest& r) { r.seconds = 0; }),
         MessageId::DesignSettingsOutOfRange, "above 0 seconds"},
        {"no threads", with(Request(10, 4, 3), [](DesignRequest& r) { r.threads = 0; }),
         MessageId::DesignSettingsOutOfRange, "0 threads"},
        {"too many sets", Request(64, 10, 8), MessageId::DesignTooLarge,
         "4426165368 sets of numbers to cover need more memory than the limit of 256 MiB"},
        {"a lotto guarantee too large", Request(49, 6, 3, 6), MessageId::DesignTooLarge,
         "13983816 sets"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DesignResult result = MakeDesign(c.request);
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.problem->id, c.id);
        EXPECT_NE(result.problem->Text(1).find(c.english), std::string::npos)
            << result.problem->Text(1);
        // The two languages must give different texts, and no refusal returns rows.
        EXPECT_NE(result.problem->Text(0), result.problem->Text(1));
        EXPECT_TRUE(result.rows.empty());
    }
}

}  // namespace
}  // namespace kombora
