#pragma once

// What the design searches count: for a set of rows over the design numbers 1..v (bit sets,
// bit d - 1 for number d), which of the sets a guarantee asks for no row meets yet. Two
// states: CoverState for any guarantees (also "t matches whenever p drawn numbers lie in the
// pool", p > t) and CoveringState, the faster one for a plain covering (every t numbers in a
// row). Both change one number of one row at a time and keep their counts up to date.

#include <bit>
#include <cstdint>
#include <random>
#include <span>
#include <vector>

#include "catalogue/design_check.h"
#include "catalogue/subsets.h"

namespace kombora {

// C(n, k) for 0 <= n <= 64 from a table; 0 outside. Saturates far beyond what a search uses.
uint64_t TableBinomial(int n, int k);

// The colex rank of a set of numbers: the sum of C(position, i + 1) over its ascending bits.
// The t-sets of 1..v get the ranks 0..C(v, t) - 1.
inline uint64_t SubsetRank(RowMask m) {
    uint64_t rank = 0;
    for (int i = 1; m != 0; ++i, m &= m - 1) rank += TableBinomial(std::countr_zero(m), i);
    return rank;
}

// Every k-subset of 0..n-1 as a bit set, by rank.
std::vector<RowMask> MaskSubsets(int n, int k);

// Calls f(subset) for every k-subset of the bits of `m`, in the order of SubsetWalk.
template <class F>
void ForEachSubsetOf(RowMask m, int k, F&& f) {
    int bits[64];
    int n = 0;
    for (; m != 0; m &= m - 1) bits[n++] = std::countr_zero(m);
    ForEachSubset(n, k, [&](std::span<const int> positions) {
        RowMask s = 0;
        for (const int i : positions) s |= RowMask{1} << bits[i];
        f(s);
    });
}

// A bit of the non-empty set `m`, chosen at random.
inline int RandomMember(RowMask m, std::mt19937_64& rng) {
    int pick = static_cast<int>(rng() % static_cast<uint64_t>(std::popcount(m)));
    while (pick-- > 0) m &= m - 1;
    return std::countr_zero(m);
}

// The numbers 1..v as bits 0..v-1.
inline RowMask PoolMask(int v) {
    return v >= 64 ? ~RowMask{0} : (RowMask{1} << v) - 1;
}

// What a design must do: rows of k numbers out of 1..v, keeping every guarantee.
struct CoverProblem {
    int v = 0;
    int k = 0;
    std::vector<DrawGuarantee> guarantees;
};

// The rows of a design together with, per guarantee, which targets (the t-sets of a covering,
// the p-sets of a lotto guarantee) no row meets yet. The first `fixedRows` rows given to the
// constructor count but are never changed or removed (the caller keeps to that).
class CoverState {
  public:
    CoverState(const CoverProblem& problem, std::vector<RowMask> rows);

    int64_t Cost() const { return cost_; }
    const std::vector<RowMask>& Rows() const { return rows_; }
    // Sets visited by the counting so far: a measure of the work done.
    int64_t Work() const { return work_; }

    // Replaces number `out` (bit) of row `i` by `in`.
    void Swap(int i, int out, int in);
    void AddRow(RowMask row);
    void RemoveRow(int i);  // moves the last row into place i
    // A target no row meets yet, chosen at random, and the matches it needs; Cost() > 0.
    RowMask RandomUncovered(std::mt19937_64& rng, int& matches) const;
    // Targets the rows would lose without row i.
    int64_t LossWithout(int i);
    // Uncovered t-sets of the first guarantee inside `m` | {p} that contain bit `p`.
    int GainOf(RowMask m, int p) const;

  private:
    struct Condition {
        int p = 0;
        int t = 0;
        std::vector<uint16_t> count;   // rows holding each t-set
        std::vector<uint16_t> hit;     // covered t-subsets of each p-set (p > t)
        std::vector<RowMask> targets;  // each target by rank
        std::vector<uint32_t> unmet;   // ranks of the targets no row meets
        std::vector<int32_t> place;    // place of each target in unmet, -1 when met
    };
    void Update(Condition& c, RowMask s, int delta);
    void MarkMet(Condition& c, uint32_t r);
    void MarkUnmet(Condition& c, uint32_t r);
    void Apply(RowMask row, int delta);

    RowMask full_;
    std::vector<RowMask> rows_;
    std::vector<Condition> conditions_;
    int64_t cost_ = 0;
    int64_t work_ = 0;
};

// The rows of a covering design C(v, k, t) together with how often each t-set lies in a row.
// Fixed rows (SetFixedRows) count in every t-set they hold but are not among Rows(): the
// search moves only the other rows.
class CoveringState {
  public:
    // Needs 1 <= t <= k <= v <= 64, k <= 15 and C(v, t) below 2^31 (throws otherwise).
    CoveringState(int v, int k, int t);

    int V() const { return v_; }
    int K() const { return k_; }
    int T() const { return t_; }
    int64_t Cost() const { return static_cast<int64_t>(uncovered_.size()); }
    const std::vector<RowMask>& Rows() const { return rows_; }
    // t-sets visited by the counting so far: a measure of the work done.
    int64_t Work() const { return work_; }

    // Rows that stay: their t-sets count as held from now on. Clears the other rows.
    void SetFixedRows(std::span<const RowMask> rows);
    void SetRows(const std::vector<RowMask>& rows);
    void AddRow(RowMask row);
    void RemoveRow(int i);  // moves the last row into place i
    // Replaces number `out` (bit) of row `i` by `in`; returns the change of cost.
    int64_t Swap(int i, int out, int in);
    // The change of cost that Swap(i, out, in) would make, for every `out` of row i at once:
    // delta[out] is filled for each bit of the row.
    void SwapDeltas(int i, int in, int* delta) const;
    // A t-set no row holds, chosen at random; Cost() > 0.
    RowMask RandomUncovered(std::mt19937_64& rng) const;
    // The t-sets no row holds, by rank.
    std::span<const uint32_t> Uncovered() const { return uncovered_; }
    RowMask SetOfRank(uint32_t rank) const { return sets_[rank]; }
    // New t-sets a row would hold if added.
    int Gain(RowMask row) const;
    // t-sets held by row i alone.
    int Loss(int i) const;

  private:
    void Reset();
    // One row more (fewer) holds the t-set of rank r; true when it was (becomes) held by none.
    bool Hold(uint32_t r);
    bool Free(uint32_t r);

    int v_, k_, t_;
    std::vector<uint16_t> count_;  // rows holding each t-set, by colex rank
    std::vector<uint16_t> fixed_;  // of them fixed rows (capped), empty without fixed rows
    std::vector<RowMask> sets_;    // each t-set by rank
    std::vector<uint32_t> uncovered_;
    std::vector<int32_t> place_;  // place of each t-set in uncovered_, -1 when held
    std::vector<RowMask> rows_;
    mutable int64_t work_ = 0;
};

}  // namespace kombora
