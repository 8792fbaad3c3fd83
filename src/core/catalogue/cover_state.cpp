/*
 * Keeps, for a set of rows, how many rows hold each t-set and which targets are still unmet, so a
 * search can change one number of one row and read the new cost at once. Both states index t-sets
 * by the colex rank of their bits. They keep the unmet ranks in a vector plus a place index, so a
 * rank joins or leaves in constant time by trading places with the last entry. CoverState walks
 * subsets as bit sets and ranks each with SubsetRank. CoveringState gets the ranks directly from
 * ForEachRank's partial sums. Each count change between 0 and 1 moves a rank into or out of the
 * unmet list, and the cost is the total length of these lists.
 */
#include "catalogue/cover_state.h"

#include <algorithm>
#include <stdexcept>

namespace kombora {

namespace {

// Pascal's triangle up to 64: for n = 0 only C(0, 0) = 1 is set, and every later entry is the sum
// of the two above it. The largest entry, C(64, 32), still fits in 64 bits.
struct BinomialTable {
    uint64_t c[65][65]{};
    BinomialTable() {
        for (int n = 0; n <= 64; ++n) {
            c[n][0] = 1;
            for (int k = 1; k <= 64; ++k) c[n][k] = n == 0 ? 0 : c[n - 1][k - 1] + c[n - 1][k];
        }
    }
};

// Built once on first use; a function-local static is initialised only once, even with several
// threads.
const BinomialTable& Table() {
    static const BinomialTable table;
    return table;
}

// C(n, j) for n <= 64 and j <= 15 as 32-bit numbers (the ranks of the t-sets a covering state
// holds fit).
struct SmallBinomials {
    uint32_t c[65][16];
    SmallBinomials() {
        for (int n = 0; n <= 64; ++n) {
            for (int j = 0; j < 16; ++j) c[n][j] = static_cast<uint32_t>(TableBinomial(n, j));
        }
    }
};

const SmallBinomials& SmallBinom() {
    static const SmallBinomials b;
    return b;
}

// Writes the positions of the set bits of m into bits in ascending order and returns how many
// there are. m &= m - 1 clears the lowest set bit each round, and the caller's array needs room
// for 64.
int Bits(RowMask m, int* bits) {
    int n = 0;
    for (; m != 0; m &= m - 1) bits[n++] = std::countr_zero(m);
    return n;
}

// Calls f(rank, chosen) for every r-subset of the ascending bits pts[0..n-1], where rank is the
// colex rank of the subset together with x (x < 0: the subset alone) and chosen holds the
// subset's bits in ascending order. Partial sums keep the cost per subset low. Returns the
// number of subsets visited.
template <class F>
int64_t ForEachRank(const int* pts, int n, int r, int x, F&& f) {
    const auto& c = SmallBinom().c;
    if (r > n) return 0;
    // idx holds the positions in pts of the current subset, chosen holds their bits, and
    // partial[i] the rank terms of the first i of them. r must stay below 16, which the
    // CoveringState constructor ensures through k <= 15.
    int idx[16];
    int chosen[16];
    uint32_t partial[17];
    // Bits above x move one place up in the subset with x.
    auto weight = [&](int q, int slot) { return c[q][slot + 1 + (x >= 0 && q > x ? 1 : 0)]; };
    // Adds the term of x itself: m chosen bits lie below x, so x takes slot m and adds C(x, m +
    // 1). Example: chosen {0, 2} with x = 3 gives m = 2 and C(3, 3) = 1, so {0, 2, 3} ranks 0 + 1
    // + 1 = 2.
    auto withX = [&](uint32_t sum) {
        if (x < 0) return sum;
        int m = 0;
        while (m < r && chosen[m] < x) ++m;
        return sum + c[x][m + 1];
    };
    // The only 0-subset is the empty one; with x it ranks as {x}, that is C(x, 1) = x.
    if (r == 0) {
        f(withX(0), chosen);
        return 1;
    }
    partial[0] = 0;
    for (int i = 0; i < r; ++i) {
        idx[i] = i;
        chosen[i] = pts[i];
        partial[i + 1] = partial[i] + weight(pts[i], i);
    }
    // Example with pts {0, 2, 5}, r = 2 and x = -1: the subsets come as {0, 2}, {0, 5}, {2, 5},
    // with ranks 0 + 1 = 1, 0 + 10 = 10 and 2 + 10 = 12.
    for (int64_t visited = 1;; ++visited) {
        f(withX(partial[r]), chosen);
        // Finds the rightmost slot that can still move up. Slot i may reach at most n - r + i, so
        // that r - 1 - i points remain after it.
        int i = r - 1;
        while (i >= 0 && idx[i] == n - r + i) --i;
        if (i < 0) return visited;
        ++idx[i];
        chosen[i] = pts[idx[i]];
        // Only the sums from slot i on change, so the prefix before i is reused.
        partial[i + 1] = partial[i] + weight(chosen[i], i);
        for (int j = i + 1; j < r; ++j) {
            idx[j] = idx[j - 1] + 1;
            chosen[j] = pts[idx[j]];
            partial[j + 1] = partial[j] + weight(chosen[j], j);
        }
    }
}

// The most rows a fixed t-set is counted for: enough to tell held from not held, and far from
// the counters' limit whatever the number of fixed rows.
constexpr uint16_t kFixedCountCap = 1000;

}  // namespace

uint64_t TableBinomial(int n, int k) {
    // A k above n gives 0, which the colex rank relies on: a bit at position q in slot q + 1 adds
    // C(q, q + 1) = 0.
    if (n < 0 || n > 64 || k < 0 || k > n) return 0;
    return Table().c[n][k];
}

std::vector<RowMask> MaskSubsets(int n, int k) {
    // Each subset is written at its own rank. The colex ranks of the k-subsets of n bits are
    // exactly 0..C(n, k) - 1, so every slot is filled.
    std::vector<RowMask> out(TableBinomial(n, k));
    ForEachSubsetOf(PoolMask(n), k, [&](RowMask s) { out[SubsetRank(s)] = s; });
    return out;
}

// ---- CoverState

CoverState::CoverState(const CoverProblem& problem, std::vector<RowMask> rows)
    : full_(PoolMask(problem.v)) {
    // One condition per guarantee, with p drawn numbers and t matches. When p equals t the targets
    // are the t-sets themselves and no hit counts are kept.
    for (const auto& g : problem.guarantees) {
        Condition c;
        c.p = g.drawn;
        c.t = g.matches;
        c.count.assign(TableBinomial(problem.v, c.t), 0);
        if (c.p > c.t) c.hit.assign(TableBinomial(problem.v, c.p), 0);
        c.targets = MaskSubsets(problem.v, c.p);
        c.unmet.resize(c.targets.size());
        c.place.resize(c.targets.size());
        // No row has been counted yet, so every target starts unmet, placed at its own rank.
        for (uint32_t r = 0; r < c.targets.size(); ++r) {
            c.unmet[r] = r;
            c.place[r] = static_cast<int32_t>(r);
        }
        // Only MarkMet and MarkUnmet change cost_ afterwards, each by one, so it always equals the
        // summed lengths of the unmet lists.
        cost_ += static_cast<int64_t>(c.targets.size());
        conditions_.push_back(std::move(c));
    }
    for (RowMask m : rows) AddRow(m);
}

void CoverState::MarkMet(Condition& c, uint32_t r) {
    // Removes rank r, which must be unmet, by moving the last unmet rank into its slot. When r is
    // itself the last, the same steps still remove it.
    const int32_t at = c.place[r];
    const uint32_t last = c.unmet.back();
    c.unmet[static_cast<std::size_t>(at)] = last;
    c.place[last] = at;
    c.unmet.pop_back();
    c.place[r] = -1;
    --cost_;
}

void CoverState::MarkUnmet(Condition& c, uint32_t r) {
    c.place[r] = static_cast<int32_t>(c.unmet.size());
    c.unmet.push_back(r);
    ++cost_;
}

void CoverState::Update(Condition& c, RowMask s, int delta) {
    const auto r = static_cast<uint32_t>(SubsetRank(s));
    ++work_;
    // Only a t-set that becomes held or free changes what is met.
    if (delta > 0 ? c.count[r]++ != 0 : --c.count[r] != 0) return;
    // The targets that change: the t-set itself, or every p-set around it.
    const auto change = [&](uint32_t q) {
        if (delta > 0) {
            MarkMet(c, q);
        } else {
            MarkUnmet(c, q);
        }
    };
    if (c.p == c.t) {
        change(r);
        return;
    }
    // For p > t each p-set around s is s plus p - t numbers from outside it. hit counts the held
    // t-sets inside each p-set, and only a change between 0 and 1 meets or unmeets the p-set.
    // Example with v = 6, t = 2, p = 3: a newly held pair reaches 4 triples.
    ForEachSubsetOf(full_ & ~s, c.p - c.t, [&](RowMask e) {
        ++work_;
        const auto q = static_cast<uint32_t>(SubsetRank(s | e));
        if (delta > 0 ? c.hit[q]++ == 0 : --c.hit[q] == 0) change(q);
    });
}

void CoverState::Apply(RowMask row, int delta) {
    for (auto& c : conditions_) {
        ForEachSubsetOf(row, c.t, [&](RowMask s) { Update(c, s, delta); });
    }
}

void CoverState::AddRow(RowMask row) {
    rows_.push_back(row);
    Apply(row, +1);
}

void CoverState::RemoveRow(int i) {
    // The row is uncounted before the last row moves into slot i, so only the former last row
    // changes its index.
    Apply(rows_[static_cast<std::size_t>(i)], -1);
    rows_[static_cast<std::size_t>(i)] = rows_.back();
    rows_.pop_back();
}

void CoverState::Swap(int i, int out, int in) {
    RowMask& row = rows_[static_cast<std::size_t>(i)];
    // Only t-sets containing out or in change. Those with in are counted in before those with out
    // are counted out, so a p-set touched by both keeps its hit count above zero instead of
    // passing through unmet. Row i must hold out and not hold in.
    const RowMask rest = row & ~(RowMask{1} << out);
    const RowMask outBit = RowMask{1} << out;
    const RowMask inBit = RowMask{1} << in;
    for (auto& c : conditions_) {
        ForEachSubsetOf(rest, c.t - 1, [&](RowMask s) { Update(c, s | inBit, +1); });
        ForEachSubsetOf(rest, c.t - 1, [&](RowMask s) { Update(c, s | outBit, -1); });
    }
    row = rest | inBit;
}

RowMask CoverState::RandomUncovered(std::mt19937_64& rng, int& matches) const {
    // pick indexes the unmet lists laid end to end, so each unmet target is equally likely.
    // Example: lists of 3 and 5 with pick = 4 give entry 1 of the second list.
    uint64_t pick = rng() % static_cast<uint64_t>(cost_);
    for (const auto& c : conditions_) {
        if (pick < c.unmet.size()) {
            matches = c.t;
            return c.targets[c.unmet[pick]];
        }
        pick -= c.unmet.size();
    }
    matches = conditions_.back().t;
    return conditions_.back().targets[conditions_.back().unmet.back()];
}

int64_t CoverState::LossWithout(int i) {
    // Counts the row out and back in. The loss is the rise in cost in between; afterwards only
    // Work() and the order inside the unmet lists differ.
    const int64_t before = cost_;
    const RowMask row = rows_[static_cast<std::size_t>(i)];
    Apply(row, -1);
    const int64_t loss = cost_ - before;
    Apply(row, +1);
    return loss;
}

int CoverState::GainOf(RowMask m, int p) const {
    // Looks only at the first guarantee's t-set counts, whatever its p. Each (t - 1)-subset of m
    // that, completed by p, no row holds adds one.
    const Condition& c = conditions_.front();
    int gain = 0;
    const RowMask pBit = RowMask{1} << p;
    ForEachSubsetOf(m, c.t - 1, [&](RowMask s) {
        if (c.count[SubsetRank(s | pBit)] == 0) ++gain;
    });
    return gain;
}

// ---- CoveringState

CoveringState::CoveringState(int v, int k, int t) : v_(v), k_(k), t_(t) {
    if (t < 1 || k < t || v < k || v > 64) {
        throw std::invalid_argument("need 1 <= t <= k <= v <= 64");
    }
    const uint64_t n = TableBinomial(v, t);
    // k is at most 15 because ForEachRank keeps up to 16 entries per subset and SmallBinomials has
    // columns 0..15. C(v, t) below 2^31 lets every rank be stored as an int32 place.
    if (k > 15 || n >= (uint64_t{1} << 31)) throw std::invalid_argument("too many t-sets");
    count_.assign(n, 0);
    sets_ = MaskSubsets(v, t);
    Reset();
}

void CoveringState::Reset() {
    // Without fixed rows every count restarts at 0; with them the capped fixed counts are the
    // starting point.
    if (fixed_.empty()) {
        std::fill(count_.begin(), count_.end(), 0);
    } else {
        count_ = fixed_;
    }
    uncovered_.clear();
    place_.assign(count_.size(), -1);
    // Rebuilds the uncovered list in ascending rank order.
    for (uint32_t r = 0; r < count_.size(); ++r) {
        if (count_[r] != 0) continue;
        place_[r] = static_cast<int32_t>(uncovered_.size());
        uncovered_.push_back(r);
    }
    rows_.clear();
}

void CoveringState::SetFixedRows(std::span<const RowMask> rows) {
    fixed_.assign(count_.size(), 0);
    for (RowMask row : rows) {
        ForEachSubsetOf(row, t_, [&](RowMask s) {
            uint16_t& c = fixed_[SubsetRank(s)];
            if (c < kFixedCountCap) ++c;
        });
    }
    // An empty span clears fixed_, so Reset goes back to all-zero counts.
    if (rows.empty()) fixed_.clear();
    Reset();
}

bool CoveringState::Hold(uint32_t r) {
    if (count_[r]++ != 0) return false;
    const int32_t at = place_[r];
    const uint32_t last = uncovered_.back();
    uncovered_[static_cast<std::size_t>(at)] = last;
    place_[last] = at;
    uncovered_.pop_back();
    place_[r] = -1;
    return true;
}

bool CoveringState::Free(uint32_t r) {
    if (--count_[r] != 0) return false;
    place_[r] = static_cast<int32_t>(uncovered_.size());
    uncovered_.push_back(r);
    return true;
}

void CoveringState::SetRows(const std::vector<RowMask>& rows) {
    Reset();
    for (RowMask m : rows) AddRow(m);
}

void CoveringState::AddRow(RowMask row) {
    rows_.push_back(row);
    int pts[64];
    const int n = Bits(row, pts);
    // Ranks come straight from ForEachRank, with no SubsetRank per t-set; work_ grows by C(k, t).
    work_ += ForEachRank(pts, n, t_, -1, [&](uint32_t r, const int*) { Hold(r); });
}

void CoveringState::RemoveRow(int i) {
    const RowMask row = rows_[static_cast<std::size_t>(i)];
    int pts[64];
    const int n = Bits(row, pts);
    work_ += ForEachRank(pts, n, t_, -1, [&](uint32_t r, const int*) { Free(r); });
    rows_[static_cast<std::size_t>(i)] = rows_.back();
    rows_.pop_back();
}

int64_t CoveringState::Swap(int i, int out, int in) {
    RowMask& row = rows_[static_cast<std::size_t>(i)];
    const RowMask rest = row & ~(RowMask{1} << out);
    int pts[64];
    const int n = Bits(rest, pts);
    int64_t delta = 0;
    // The (t - 1)-subsets of the rest are ranked together with in, then with out. Each t-set that
    // becomes held lowers the cost by one and each that becomes free raises it by one.
    work_ += ForEachRank(pts, n, t_ - 1, in, [&](uint32_t r, const int*) { delta -= Hold(r); });
    work_ += ForEachRank(pts, n, t_ - 1, out, [&](uint32_t q, const int*) { delta += Free(q); });
    row = rest | (RowMask{1} << in);
    return delta;
}

void CoveringState::SwapDeltas(int i, int in, int* delta) const {
    const RowMask row = rows_[static_cast<std::size_t>(i)];
    int pts[64];
    const int n = Bits(row, pts);
    int total = 0;
    int inside[64] = {};
    int loss[64] = {};
    // t-sets the new number would bring: (t-1)-subsets S of the row with S + in held by none;
    // they stay new unless `out` lies in S.
    work_ += ForEachRank(pts, n, t_ - 1, in, [&](uint32_t r, const int* s) {
        if (count_[r] != 0) return;
        ++total;
        for (int j = 0; j < t_ - 1; ++j) ++inside[s[j]];
    });
    // t-sets of the row held by it alone are lost with any of their numbers.
    work_ += ForEachRank(pts, n, t_, -1, [&](uint32_t r, const int* s) {
        if (count_[r] != 1) return;
        for (int j = 0; j < t_; ++j) ++loss[s[j]];
    });
    // For a swap of out, the gain is total less the new t-sets whose S holds out, and the loss is
    // the row's sole t-sets containing out. Lost sets lack in and gained sets hold it, so none is
    // counted twice. Example: t = 2, row {a, b, c}, pairs {a, in} and {b, in} unheld: total = 2
    // and inside[a] = 1, so dropping a gains 1.
    for (int j = 0; j < n; ++j) delta[pts[j]] = loss[pts[j]] - (total - inside[pts[j]]);
}

RowMask CoveringState::RandomUncovered(std::mt19937_64& rng) const {
    return sets_[uncovered_[rng() % uncovered_.size()]];
}

int CoveringState::Gain(RowMask row) const {
    int pts[64];
    const int n = Bits(row, pts);
    int gain = 0;
    work_ += ForEachRank(pts, n, t_, -1, [&](uint32_t r, const int*) {
        if (count_[r] == 0) ++gain;
    });
    return gain;
}

int CoveringState::Loss(int i) const {
    int pts[64];
    const int n = Bits(rows_[static_cast<std::size_t>(i)], pts);
    int loss = 0;
    work_ += ForEachRank(pts, n, t_, -1, [&](uint32_t r, const int*) {
        // Fixed rows count too, so a t-set that a fixed row also holds is not part of the loss.
        if (count_[r] == 1) ++loss;
    });
    return loss;
}

}  // namespace kombora
