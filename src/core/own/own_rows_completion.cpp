/*
 * Turns the parsed own rows into a bit-mask design, counts and lists the t-sets no row holds, and
 * searches for extra rows that close them. OwnRowsAsCover comes first: FindOwnRowsHoles and
 * CompleteOwnRows read its pool, rows and number map, and pass its problem on unchanged.
 * CompleteOwnRows counts the holes, hands the own rows to SearchDesign and maps the masks it
 * returns back to the user's numbers plus the bank numbers.
 */
#include "own/own_rows_completion.h"

#include <algorithm>
#include <bit>
#include <string>

#include "own/own_rows_test.h"

namespace kombora {

OwnRowsCover OwnRowsAsCover(RowStore& rows, int32_t largestNumber) {
    OwnRowsCover design;
    OwnTestState state;
    const OwnRowsTestPlan plan = PrepareOwnRowsTest(rows, largestNumber, state);
    if (plan.problem) {
        design.problem = plan.problem;
        return design;
    }
    // Design number d becomes bit d - 1 of a RowMask, so the pool may not exceed kDesignMaxPool.
    if (plan.poolSize > kDesignMaxPool) {
        design.problem =
            MessageProblem{MessageId::DesignPoolOutOfRange,
                           {std::to_string(plan.poolSize), std::to_string(kDesignMaxPool)}};
        return design;
    }
    design.pool = plan.poolSize;
    design.rowSize = plan.rowSize;
    design.numbers = rows.OwnPool.Members();
    design.bank = plan.bankSet.Members();
    for (const NumberSet& set : plan.rowSets) {
        RowMask mask = 0;
        // Design number 1 is bit 0; for example, the set {1, 3} gives the mask 0b101.
        for (int d : set.Members()) mask |= RowMask{1} << (d - 1);
        design.rows.push_back(mask);
    }
    return design;
}

namespace {

std::optional<MessageProblem> GuaranteeProblem(const OwnRowsCover& design, int guarantee) {
    if (design.problem) return design.problem;
    // t must lie in 1..RG, because a t-set larger than a row can never lie in one.
    if (guarantee < 1 || guarantee > design.rowSize) {
        return MessageProblem{MessageId::DesignGuaranteeOutOfRange,
                              {std::to_string(guarantee), std::to_string(design.rowSize)}};
    }
    return std::nullopt;
}

// Walks the t-sets of 1..v in ascending order through the sets of fewer numbers that some row
// holds: a set no row holds makes every t-set above it a hole at once, so the walk never goes
// further than the parts of the rows.
class HoleWalk {
  public:
    // holding_ has t + 1 levels, one for each prefix length from 0 to t.
    HoleWalk(const OwnRowsCover& design, int t, std::size_t limit)
        : design_(design), t_(t), limit_(limit), holding_(static_cast<std::size_t>(t) + 1) {}

    void Run(OwnRowsHoles& out) {
        out_ = &out;
        // Level 0 is the empty prefix, which every row holds.
        holding_[0] = design_.rows;
        Walk(0, 0, 0);
    }

  private:
    // `prefix` holds `depth` numbers, all below `next`; holding_[depth] the rows holding it.
    void Walk(RowMask prefix, int depth, int next) {
        const int v = design_.pool;
        auto& held = holding_[static_cast<std::size_t>(depth) + 1];
        // x stops at v - (t - depth) so that enough bits above x remain to fill a t-set; for
        // example, with v = 10, t = 3 and depth 0, x runs from 0 to 7.
        for (int x = next; x <= v - (t_ - depth); ++x) {
            const RowMask bit = RowMask{1} << x;
            // held is the next level, rebuilt at each x from the rows that hold the current
            // prefix.
            held.clear();
            for (RowMask row : holding_[static_cast<std::size_t>(depth)]) {
                if (row & bit) held.push_back(row);
            }
            if (!held.empty()) {
                // At depth t - 1 a non-empty held means the whole t-set lies in a row, so it is no
                // hole and the walk does not recurse.
                if (depth + 1 < t_) Walk(prefix | bit, depth + 1, x + 1);
                continue;
            }
            // No row holds prefix + x: neither any t-set that starts so.
            const int rest = t_ - depth - 1;
            // Every way of filling prefix + x with `rest` bits above x gives a hole, C(v - 1 - x,
            // rest) of them; for example, v = 10, t = 3, depth 0, x = 7 held by no row gives C(2,
            // 2) = 1 hole.
            out_->count += static_cast<int64_t>(TableBinomial(v - 1 - x, rest));
            // Counting goes on past the limit and only the listing stops; a limit of 0 lists
            // nothing.
            if (out_->first.size() >= limit_) continue;
            // Each position p is an offset above x and stands for bit x + 1 + p; the lambda
            // returns false once `first` reaches the limit.
            ForEachSubset(v - 1 - x, rest, [&](std::span<const int> positions) {
                RowMask hole = prefix | bit;
                for (const int p : positions) hole |= RowMask{1} << (x + 1 + p);
                out_->first.push_back(UserNumbers(hole));
                return out_->first.size() < limit_;
            });
        }
    }

    // Bit k is design number k + 1, whose user number sits at numbers[k]; clearing the lowest bit
    // each round yields the numbers in ascending bit order.
    std::vector<int> UserNumbers(RowMask m) const {
        std::vector<int> numbers;
        for (; m != 0; m &= m - 1) {
            numbers.push_back(design_.numbers[static_cast<std::size_t>(std::countr_zero(m))]);
        }
        return numbers;
    }

    const OwnRowsCover& design_;
    int t_;
    std::size_t limit_;
    std::vector<std::vector<RowMask>> holding_;
    OwnRowsHoles* out_ = nullptr;
};

}  // namespace

OwnRowsHoles FindOwnRowsHoles(const OwnRowsCover& design, int guarantee, std::size_t limit) {
    OwnRowsHoles holes;
    holes.problem = GuaranteeProblem(design, guarantee);
    if (holes.problem) return holes;
    HoleWalk(design, guarantee, limit).Run(holes);
    return holes;
}

OwnRowsCompletion CompleteOwnRows(const OwnRowsCover& design, const CompletionRequest& request,
                                  std::stop_token stop, const DesignProgressCallback& progress) {
    OwnRowsCompletion completion;
    completion.problem = GuaranteeProblem(design, request.guarantee);
    if (!completion.problem) {
        DesignRequest check;
        check.pool = design.pool;
        check.rowSize = design.rowSize;
        check.matches = request.guarantee;
        check.seconds = request.seconds;
        check.threads = request.threads;
        completion.problem = CheckDesignRequest(check);
    }
    if (completion.problem) return completion;
    const int t = request.guarantee;
    // A limit of 0 counts every hole without listing any.
    completion.holes = FindOwnRowsHoles(design, t, 0).count;
    if (completion.holes == 0) {
        completion.found = true;
        return completion;
    }
    // A row holds C(RG, t) t-sets at most.
    const auto perRow = static_cast<int64_t>(TableBinomial(design.rowSize, t));
    DesignSearchSettings settings;
    settings.seconds = request.seconds;
    settings.threads = request.threads;
    settings.seed = request.seed;
    settings.rounds = request.rounds;
    // The floor is ceil(holes / perRow), the fewest rows that could hold every hole; for example,
    // 25 holes with RG 6 and t 3 give perRow 20 and a floor of 2.
    settings.floor = static_cast<int>((completion.holes + perRow - 1) / perRow);
    const CoverProblem problem{design.pool, design.rowSize, {{t, t}}};
    const DesignSearchOutcome outcome =
        SearchDesign(problem, design.rows, settings, stop, progress);
    completion.found = outcome.found;
    completion.stopped = outcome.stopped;
    completion.rounds = outcome.rounds;
    completion.seconds = outcome.seconds;
    for (RowMask m : outcome.rows) {
        // Each added row starts with the bank numbers and then gets its changing numbers, so the
        // sort leaves the whole row ascending.
        std::vector<int> row = design.bank;
        for (; m != 0; m &= m - 1) {
            row.push_back(design.numbers[static_cast<std::size_t>(std::countr_zero(m))]);
        }
        std::sort(row.begin(), row.end());
        completion.added.push_back(std::move(row));
    }
    // The added rows are sorted as whole vectors, so their order is lexicographic.
    std::sort(completion.added.begin(), completion.added.end());
    return completion;
}

}  // namespace kombora
