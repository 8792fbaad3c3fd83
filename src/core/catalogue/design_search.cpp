/*
 * Searches for small sets of rows that keep every guarantee. It builds them greedily, anneals
 * while dropping a row each time the cost reaches zero, or runs fixed-size local search by
 * annealing or tabu search, and a descent chains fixed-size searches towards fewer rows. Moves go
 * through CoverState or CoveringState: pick a target no row meets and a row meeting most of it,
 * swap one number in and one out, and let the state report the change of cost. Effort is measured
 * as the state's Work() plus a charge for each scan of the rows. Stop predicates (time, move
 * budget, stop flag) are polled every 256 moves.
 */
#include "catalogue/design_search.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "catalogue/builtin_guarantees.h"

namespace kombora {

namespace {

// Marks "no cost yet" and an unbounded work end.
constexpr int64_t kNoCost = std::numeric_limits<int64_t>::max();

bool IsOver(const SearchOver& over) {
    // An empty predicate never stops a search.
    return over && over();
}

// A row with the most numbers of `target`, chosen at random among equals; -1 without rows.
int RowMeeting(const std::vector<RowMask>& rows, RowMask target, std::mt19937_64& rng) {
    int chosen = -1;
    int most = -1;
    uint64_t ties = 0;
    // Ties are settled by reservoir sampling: the j-th equal row takes the choice with chance 1/j,
    // so each best row is equally likely. Example: with three equal rows, the second replaces the
    // first with 1/2, and the third replaces the choice with 1/3.
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const int meet = std::popcount(rows[static_cast<std::size_t>(i)] & target);
        if (meet > most) {
            most = meet;
            chosen = i;
            ties = 1;
        } else if (meet == most && rng() % ++ties == 0) {
            chosen = i;
        }
    }
    return chosen;
}

RowMask RandomRow(int v, int k, std::mt19937_64& rng) {
    RowMask m = 0;
    while (std::popcount(m) < k) m |= RowMask{1} << (rng() % static_cast<uint64_t>(v));
    return m;
}

// Adds `count` rows, each the best of about 100 random rows.
void AddGreedyRows(CoveringState& s, int count, std::mt19937_64& rng) {
    for (int j = 0; j < count; ++j) {
        RowMask best = 0;
        int bestGain = -1;
        // Exactly 100 candidates; on equal gains the first one drawn is kept.
        for (int c = 0; c < 100; ++c) {
            const RowMask m = RandomRow(s.V(), s.K(), rng);
            const int g = s.Gain(m);
            if (g > bestGain) {
                bestGain = g;
                best = m;
            }
        }
        s.AddRow(best);
    }
}

void DropRows(CoveringState& s, int count, std::mt19937_64& rng) {
    // Removes one row at a time with the least Loss, chosen at random among equals. Losses are
    // recomputed each round, because a removal changes which t-sets other rows hold alone, and
    // RemoveRow moves the last row into the gap.
    while (static_cast<int>(s.Rows().size()) > count) {
        int worst = 0;
        int least = std::numeric_limits<int>::max();
        int ties = 0;
        for (int i = 0; i < static_cast<int>(s.Rows().size()); ++i) {
            const int loss = s.Loss(i);
            if (loss < least) {
                least = loss;
                worst = i;
                ties = 1;
            } else if (loss == least && rng() % static_cast<uint64_t>(++ties) == 0) {
                worst = i;
            }
        }
        s.RemoveRow(worst);
    }
}

// Sets the state to `start` brought to `rows` rows.
void StartFrom(CoveringState& s, const std::vector<RowMask>& start, int rows,
               std::mt19937_64& rng) {
    // SetRows keeps the fixed counts; then rows are dropped down to, or greedy rows added up to,
    // `rows`, whichever applies.
    s.SetRows(start);
    DropRows(s, rows, rng);
    AddGreedyRows(s, rows - static_cast<int>(s.Rows().size()), rng);
}

}  // namespace

std::vector<RowMask> RandomRows(int v, int k, int count, std::mt19937_64& rng) {
    std::vector<RowMask> out;
    std::vector<int> pts(static_cast<std::size_t>(v));
    for (int i = 0; i < v; ++i) pts[static_cast<std::size_t>(i)] = i;
    for (int j = 0; j < count; ++j) {
        // Each row takes the first k entries of a fresh shuffle, so its numbers are distinct.
        std::shuffle(pts.begin(), pts.end(), rng);
        RowMask m = 0;
        for (int i = 0; i < k; ++i) m |= RowMask{1} << pts[static_cast<std::size_t>(i)];
        out.push_back(m);
    }
    return out;
}

std::vector<RowMask> GreedyDesign(const CoverProblem& problem, std::mt19937_64& rng,
                                  std::span<const RowMask> fixedRows, const GreedyOver& over) {
    // Fixed rows are counted first and stand at the front of Rows(), which is why the result skips
    // fixedRows.size() of them.
    CoverState state(problem, std::vector<RowMask>(fixedRows.begin(), fixedRows.end()));
    const RowMask full = PoolMask(problem.v);
    while (state.Cost() > 0) {
        // over gets the number of rows added so far and the count of unmet targets; returning true
        // yields an empty result.
        if (over && over(static_cast<int>(state.Rows().size() - fixedRows.size()), state.Cost())) {
            return {};
        }
        int t = 0;
        const RowMask target = state.RandomUncovered(rng, t);
        // Start from t numbers of the target, then add the numbers that meet most.
        RowMask row = 0;
        RowMask left = target;
        // Taking t numbers of the target makes the new row meet it, so each round lowers the cost
        // and the loop ends. The remaining numbers are added one by one, each time the one with
        // the largest GainOf, ties at random.
        for (int i = 0; i < t; ++i) {
            const int p = RandomMember(left, rng);
            row |= RowMask{1} << p;
            left &= ~(RowMask{1} << p);
        }
        while (std::popcount(row) < problem.k) {
            int best = -1;
            int bestGain = -1;
            int ties = 0;
            for (RowMask cand = full & ~row; cand != 0; cand &= cand - 1) {
                const int p = std::countr_zero(cand);
                const int gain = state.GainOf(row, p);
                if (gain > bestGain) {
                    bestGain = gain;
                    best = p;
                    ties = 1;
                } else if (gain == bestGain && rng() % static_cast<uint64_t>(++ties) == 0) {
                    best = p;
                }
            }
            row |= RowMask{1} << best;
        }
        state.AddRow(row);
    }
    return {state.Rows().begin() + static_cast<std::ptrdiff_t>(fixedRows.size()),
            state.Rows().end()};
}

bool IsValidDesign(const CoverProblem& problem, std::span<const RowMask> rows) {
    for (RowMask r : rows) {
        // Each row must have exactly k numbers, all within 1..v.
        if (std::popcount(r) != problem.k || (r & ~PoolMask(problem.v)) != 0) return false;
    }
    for (const auto& g : problem.guarantees) {
        // A guarantee fails as soon as FindUnmetDraw returns a draw for it.
        if (FindUnmetDraw(problem.v, rows, g)) return false;
    }
    return true;
}

int DesignLowerBound(const CoverProblem& problem) {
    int64_t bound = 1;
    for (const auto& g : problem.guarantees) {
        // Only plain coverings (drawn equals matches) add a bound; other guarantees leave the
        // floor at 1.
        if (g.drawn == g.matches) {
            bound = std::max(bound, SchoenheimBound(problem.v, problem.k, g.matches));
        }
    }
    return static_cast<int>(std::min<int64_t>(bound, std::numeric_limits<int>::max()));
}

// ---- ShrinkingAnneal

double AnnealStartTemperature(const CoverProblem& problem, double scale) {
    // t is the largest matches asked for, at least 2. C(k - 1, t - 1) t-sets of a row contain a
    // given number, so it measures how much one swap can move the cost. Example: k = 6, t = 3
    // gives 10 and max(0.6, 0.25) = 0.6 times scale.
    int t = 2;
    for (const auto& g : problem.guarantees) t = std::max(t, g.matches);
    const double changed = static_cast<double>(TableBinomial(problem.k - 1, t - 1));
    return std::max(0.6, changed / 40.0) * scale;
}

ShrinkingAnneal::ShrinkingAnneal(const CoverProblem& problem, std::vector<RowMask> start,
                                 const AnnealOptions& options)
    : options_(options),
      rng_(options.seed),
      state_(problem, std::move(start)),
      full_(PoolMask(problem.v)),
      k_(problem.k),
      leastCost_(kNoCost) {
    // Without a set cycle the length grows with rows times k. cool_ makes the temperature fall
    // from t0 to t1 in exactly `cycle` moves. Example: t1 / t0 = 0.01 over 20000 moves gives cool_
    // of about 0.99977.
    const int64_t cycle =
        options.cycle > 0
            ? options.cycle
            : std::max<int64_t>(20'000, static_cast<int64_t>(state_.Rows().size()) * k_ * 40);
    cool_ = std::pow(options.t1 / options.t0, 1.0 / static_cast<double>(cycle));
    temperature_ = options.t0;
}

bool ShrinkingAnneal::Done() const {
    // Finished once a design of at most minRows rows has been found.
    return !best_.empty() && static_cast<int>(best_.size()) <= options_.minRows;
}

void ShrinkingAnneal::Shrink() {
    int worst = 0;
    int64_t least = kNoCost;
    for (int i = 0; i < static_cast<int>(state_.Rows().size()); ++i) {
        const int64_t loss = state_.LossWithout(i);
        // The row with the least loss goes. On an equal loss a later row wins with chance one
        // half, so ties are not equally likely.
        if (loss < least || (loss == least && rng_() % 2 == 0)) {
            least = loss;
            worst = i;
        }
    }
    state_.RemoveRow(worst);
}

int64_t ShrinkingAnneal::Run(int64_t work, const SearchOver& over) {
    // extraWork_ charges the row scans of RowMeeting, which the state does not count; the budget
    // runs from the total at entry.
    const int64_t end = state_.Work() + extraWork_ + work;
    int64_t moves = 0;
    while (true) {
        // A full cover is recorded if it is smaller than the best. Then one row is dropped and the
        // search goes on at half the start temperature to repair the gap.
        if (state_.Cost() == 0) {
            if (best_.empty() || state_.Rows().size() < best_.size()) {
                best_ = state_.Rows();
                if (found_) found_(best_);
            }
            if (static_cast<int>(state_.Rows().size()) <= options_.minRows) return moves;
            Shrink();
            temperature_ = options_.t0 * 0.5;
            continue;
        }
        if (best_.empty() || state_.Rows().size() < best_.size()) {
            // leastCost_ keeps the least cost seen while holding fewer rows than the best design,
            // that is, how close a smaller design came.
            leastCost_ = std::min(leastCost_, state_.Cost());
        }
        if (state_.Work() + extraWork_ >= end) return moves;
        if ((moves & 0xff) == 0 && IsOver(over)) return moves;
        ++moves;
        temperature_ *= cool_;
        // The temperature cycles: once below t1 it jumps back to t0.
        if (temperature_ < options_.t1) temperature_ = options_.t0;

        int t = 0;
        const RowMask target = state_.RandomUncovered(rng_, t);
        const auto& rows = state_.Rows();
        extraWork_ += static_cast<int64_t>(rows.size());
        // Mostly the row meeting most of the target swaps a target number in and a non-target
        // number out. In about 3 % of moves any row and any numbers are taken instead, to leave
        // local traps.
        int chosen = RowMeeting(rows, target, rng_);
        if (chosen < 0) return moves;
        const RowMask row = rows[static_cast<std::size_t>(chosen)];
        RowMask inCand = target & ~row;
        RowMask outCand = row & ~target;
        if (unit_(rng_) < 0.03) {
            chosen = static_cast<int>(rng_() % rows.size());
            inCand = full_ & ~rows[static_cast<std::size_t>(chosen)];
            outCand = rows[static_cast<std::size_t>(chosen)];
        }
        // No move is possible when the row holds every target number or lies wholly inside the
        // target.
        if (inCand == 0 || outCand == 0) continue;
        const int in = RandomMember(inCand, rng_);
        const int out = RandomMember(outCand, rng_);
        const int64_t before = state_.Cost();
        state_.Swap(chosen, out, in);
        const int64_t delta = state_.Cost() - before;
        // Metropolis rule: a rise in cost is kept with chance exp(-delta / temperature), otherwise
        // the swap is undone. Example: delta 2 at temperature 1 is kept about 13.5 % of the time.
        if (delta > 0 && unit_(rng_) >= std::exp(-static_cast<double>(delta) / temperature_)) {
            state_.Swap(chosen, in, out);
        }
    }
}

std::vector<RowMask> AnnealAndShrink(
    const CoverProblem& problem, std::vector<RowMask> start, const AnnealOptions& options,
    const std::function<void(const std::vector<RowMask>&)>& found) {
    ShrinkingAnneal anneal(problem, std::move(start), options);
    anneal.OnFound(found);
    const auto began = std::chrono::steady_clock::now();
    int64_t moves = 0;
    const SearchOver over = [&] {
        if (moves >= options.maxMoves) return true;
        if (options.stop && options.stop->load()) return true;
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count() >
               options.maxSeconds;
    };
    // Slices of work, so that the move budget is kept to within a slice.
    while (!anneal.Done() && !over()) {
        const int64_t made = anneal.Run(int64_t{1} << 20, over);
        moves += made;
        // With no rows there is no move to make, so a Run that made none while cost remains ends
        // the loop.
        if (made == 0 && anneal.Cost() > 0 && anneal.Rows() == 0) break;
    }
    // leastCost, when given, is only ever lowered to the least cost this run reached.
    if (options.leastCost) *options.leastCost = std::min(*options.leastCost, anneal.LeastCost());
    return anneal.Best();
}

// ---- FixedSizeSearch

LocalMethod PreferredMethod(int v, int k, int t) {
    (void)v;
    // v plays no part: annealing for t at most 3 with k at most 6, tabu search otherwise.
    return t <= 3 && k <= 6 ? LocalMethod::kAnneal : LocalMethod::kTabu;
}

int PreferredTenure(int k, int t) {
    // Tenure 3 for t = 2 and for t = 3 with k <= 6, 15 for t = 3 with larger k, and 10 for any
    // other t.
    if (t == 2 || (t == 3 && k <= 6)) return 3;
    return t == 3 ? 15 : 10;
}

FixedSizeSearch::FixedSizeSearch(CoveringState& state, int rows, std::vector<RowMask> start,
                                 const LocalSearchOptions& options)
    : state_(state),
      rows_(std::max(rows, 0)),
      start_(std::move(start)),
      options_(options),
      rng_(options.seed),
      bestCost_(kNoCost) {
    // rows * k * (v - k) counts the single-number swaps the design allows, and a step spans
    // stepFactor times that, at least 1000. Example: v = 20, k = 5, 30 rows and factor 1 give
    // 2250.
    step_ = std::max<int64_t>(1000, static_cast<int64_t>(options.stepFactor * rows_ * state.K() *
                                                         (state.V() - state.K())));
}

bool FixedSizeSearch::AnnealMove(double temperature) {
    // Needs Cost() > 0 and at least one row. A target no row holds has a number outside the chosen
    // row, and since k >= t that row has a number outside the target, so both RandomMember sets
    // are non-empty.
    const RowMask target = state_.RandomUncovered(rng_);
    extraWork_ += rows_;
    const int i = RowMeeting(state_.Rows(), target, rng_);
    const RowMask row = state_.Rows()[static_cast<std::size_t>(i)];
    const int in = RandomMember(target & ~row, rng_);
    const int out = RandomMember(row & ~target, rng_);
    const int64_t delta = state_.Swap(i, out, in);
    ++moves_;
    // Returns whether the move was kept: improving or equal moves always are, worse ones by the
    // Metropolis rule.
    if (delta <= 0) return true;
    if (unit_(rng_) < std::exp(-static_cast<double>(delta) / temperature)) return true;
    state_.Swap(i, in, out);
    return false;
}

void FixedSizeSearch::Calibrate(const SearchOver& over) {
    const int k = state_.K(), t = state_.T();
    // The temperature at which about 13 % of the moves from a fresh greedy start are taken.
    t0_ = std::max(0.3, static_cast<double>(TableBinomial(k - 1, t - 1)) / 20.0);
    if (options_.startTemperature > 0) {
        t0_ = options_.startTemperature;
        return;
    }
    // Calibration anneals a greedy start of its own; Begin sets the rows again afterwards.
    state_.SetRows({});
    AddGreedyRows(state_, rows_, rng_);
    const int64_t sample = std::min<int64_t>(step_, 40'000);
    // Up to 14 rounds of at most 40000 moves each, scaling t0_ by 1.4 until between 10 % and 16 %
    // of moves are kept. Example: a rate of 5 % raises t0_, 20 % lowers it.
    for (int round = 0; round < 14 && state_.Cost() > 0; ++round) {
        int64_t taken = 0, n = 0;
        for (; n < sample && state_.Cost() > 0; ++n) {
            if ((n & 0xff) == 0 && IsOver(over)) return;
            taken += AnnealMove(t0_) ? 1 : 0;
        }
        const double rate = n ? static_cast<double>(taken) / static_cast<double>(n) : 1.0;
        if (rate < 0.10) {
            t0_ *= 1.4;
        } else if (rate > 0.16) {
            t0_ /= 1.4;
        } else {
            break;
        }
    }
}

void FixedSizeSearch::Begin() {
    begun_ = true;
    const int v = state_.V(), k = state_.K();
    if (options_.method == LocalMethod::kAnneal) {
        temperature_ = t0_;
        // A given start is cut or filled to the row count and annealed from half the start
        // temperature, so it is not heated apart.
        if (!start_.empty()) {
            StartFrom(state_, start_, rows_, rng_);
            temperature_ = t0_ * 0.5;
        } else {
            state_.SetRows({});
            AddGreedyRows(state_, rows_, rng_);
        }
        return;
    }
    tenure_ = options_.tenure;
    // By default a restart comes after max(200000, 10 * rows * k * (v - k)) iterations without a
    // new least cost.
    restartAfter_ =
        options_.restartAfter > 0
            ? options_.restartAfter
            : std::max<int64_t>(200'000, 10 * static_cast<int64_t>(rows_) * k * (v - k));
    // until_[i * v + d] is the iteration up to which number d may not be put into row i.
    until_.assign(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(v), 0);
    if (!start_.empty()) {
        StartFrom(state_, start_, rows_, rng_);
    } else {
        state_.SetRows(RandomRows(v, k, rows_, rng_));
    }
    iteration_ = 0;
    runBest_ = state_.Cost();
    lastGain_ = 0;
}

bool FixedSizeSearch::Run(int64_t work, const SearchOver& over) {
    // Setup runs on the first call. Calibration is for annealing with rows only, and a stop during
    // it leaves the search unbegun, so a later Run calibrates again.
    if (!begun_) {
        if (options_.method == LocalMethod::kAnneal) {
            if (rows_ > 0) Calibrate(over);
            if (IsOver(over)) return false;
        }
        Begin();
    }
    Track();
    if (state_.Cost() == 0) return true;
    if (rows_ == 0) return false;
    // end is capped at kNoCost so that an unbounded budget does not overflow.
    const int64_t end = work >= kNoCost - Work() ? kNoCost : Work() + work;
    return options_.method == LocalMethod::kAnneal ? RunAnneal(end, over) : RunTabu(end, over);
}

void FixedSizeSearch::Track() {
    if (state_.Cost() >= bestCost_) return;
    bestCost_ = state_.Cost();
    nearest_ = state_.Rows();
}

bool FixedSizeSearch::GoOn(int64_t n, int64_t end, const SearchOver& over) {
    // A full cover ends the run at once and sets bestCost to 0.
    if (state_.Cost() == 0) {
        bestCost_ = 0;
        return false;
    }
    return Work() < end && ((n & 0xff) != 0 || !IsOver(over));
}

bool FixedSizeSearch::RunAnneal(int64_t end, const SearchOver& over) {
    for (int64_t n = 0;; ++n) {
        if (!GoOn(n, end, over)) return state_.Cost() == 0;
        taken_ += AnnealMove(temperature_) ? 1 : 0;
        Track();
        // Every step_ moves the temperature drops by 0.1 % and the acceptance rate is checked; a
        // step below 0.5 % counts as frozen.
        if (++inStep_ < step_) continue;
        temperature_ *= 0.999;
        const double rate = static_cast<double>(taken_) / static_cast<double>(step_);
        frozen_ = rate < 0.005 ? frozen_ + 1 : 0;
        inStep_ = 0;
        taken_ = 0;
        // 50 frozen steps in a row, or a temperature under t0 * endRatio, bring a greedy restart.
        // Example: endRatio 0.01 is reached after about 4600 steps.
        if (frozen_ >= 50 || temperature_ < t0_ * options_.endRatio) {
            // A fresh greedy start serves better than heating the frozen rows again.
            state_.SetRows({});
            AddGreedyRows(state_, rows_, rng_);
            temperature_ = t0_;
            frozen_ = 0;
            ++restarts_;
        }
    }
}

void FixedSizeSearch::RestartTabu() {
    // Which tenure suits a parameter set is hard to foresee: the restarts try several.
    static const int kTenures[] = {3, 10, 6, 15};
    state_.SetRows(RandomRows(state_.V(), state_.K(), rows_, rng_));
    // The tenure cycles through the four values by restart count.
    tenure_ = kTenures[restarts_ % 4];
    ++restarts_;
    std::fill(until_.begin(), until_.end(), 0);
    iteration_ = 0;
    runBest_ = state_.Cost();
    lastGain_ = 0;
}

bool FixedSizeSearch::RunTabu(int64_t end, const SearchOver& over) {
    const int v = state_.V();
    int delta[64];
    for (int64_t n = 0;; ++n) {
        if (!GoOn(n, end, over)) return state_.Cost() == 0;
        ++iteration_;
        ++moves_;
        // A run that has not lowered its least cost for restartAfter_ iterations starts over from
        // random rows.
        if (iteration_ - lastGain_ > restartAfter_) {
            RestartTabu();
            continue;
        }
        const RowMask target = state_.RandomUncovered(rng_);
        const auto& rows = state_.Rows();
        extraWork_ += rows_;
        int bestRow = -1, bestOut = -1, bestIn = -1;
        int bestDelta = std::numeric_limits<int>::max();
        uint64_t ties = 0;
        for (int i = 0; i < rows_; ++i) {
            const RowMask row = rows[static_cast<std::size_t>(i)];
            const RowMask missing = target & ~row;
            // Only rows missing exactly one number of the target are tried: swapping that number
            // in for a non-target number makes the row hold the target.
            if (std::popcount(missing) != 1) continue;
            const int in = std::countr_zero(missing);
            state_.SwapDeltas(i, in, delta);
            // The move is tabu when `in` left row i recently. A tabu move still counts if it would
            // bring the cost below this run's best.
            const bool tabu = until_[static_cast<std::size_t>(i * v + in)] > iteration_;
            for (RowMask m = row & ~target; m != 0; m &= m - 1) {
                const int out = std::countr_zero(m);
                const int d = delta[out];
                if (tabu && state_.Cost() + d >= runBest_) continue;
                if (d < bestDelta) {
                    bestDelta = d;
                    bestRow = i;
                    bestOut = out;
                    bestIn = in;
                    ties = 1;
                } else if (d == bestDelta && rng_() % ++ties == 0) {
                    bestRow = i;
                    bestOut = out;
                    bestIn = in;
                }
            }
        }
        if (bestRow < 0) {
            // Every move is tabu or no row holds t - 1 numbers of the target: a random one.
            bestRow = RowMeeting(rows, target, rng_);
            const RowMask row = rows[static_cast<std::size_t>(bestRow)];
            bestIn = RandomMember(target & ~row, rng_);
            bestOut = RandomMember(row & ~target, rng_);
        }
        state_.Swap(bestRow, bestOut, bestIn);
        // The number taken out may not return to the row for tenure plus 0..tenure/2 iterations.
        // Example: tenure 10 gives 10 to 15.
        until_[static_cast<std::size_t>(bestRow * v + bestOut)] =
            iteration_ + tenure_ +
            static_cast<int64_t>(rng_() % static_cast<uint64_t>(tenure_ / 2 + 1));
        // Only a new least cost of this run resets the restart clock and is passed to Track.
        if (state_.Cost() < runBest_) {
            runBest_ = state_.Cost();
            lastGain_ = iteration_;
            Track();
        }
    }
}

LocalSearchResult SearchFixedSize(int v, int k, int t, int rows, const std::vector<RowMask>& start,
                                  const LocalSearchOptions& options) {
    if (rows < 1) return {};
    CoveringState state(v, k, t);
    FixedSizeSearch search(state, rows, start, options);
    const auto began = std::chrono::steady_clock::now();
    // Polls the stop flag with relaxed ordering and the time limit; the work budget itself is
    // unbounded.
    const SearchOver over = [&] {
        if (options.stop && options.stop->load(std::memory_order_relaxed)) return true;
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count() >
               options.maxSeconds;
    };
    LocalSearchResult result;
    if (search.Run(kNoCost, over)) {
        // A failed search reports the rows with the fewest uncovered t-sets it saw.
        result.rows = state.Rows();
    } else {
        result.nearest = search.Nearest();
    }
    result.bestCost = search.BestCost();
    result.moves = search.Moves();
    result.restarts = search.Restarts();
    return result;
}

std::vector<RowMask> DropLeastUseful(int v, int k, int t, std::vector<RowMask> rows, int count,
                                     std::mt19937_64& rng) {
    CoveringState s(v, k, t);
    // Rows are trimmed by least loss; with count at or above the size nothing is dropped.
    s.SetRows(rows);
    DropRows(s, count, rng);
    return s.Rows();
}

DescentResult Descend(int v, int k, int t, const std::vector<RowMask>& design, int minRows,
                      const LocalSearchOptions& options, const FoundDesign& found,
                      const AttemptReport& attempt) {
    DescentResult out;
    std::vector<RowMask> current = design;
    const auto began = std::chrono::steady_clock::now();
    std::mt19937_64 rng(options.seed);
    int failedAt = minRows - 1;  // the largest row count searched in vain so far
    // Each round tries fewer rows than current, until minRows would be passed, time runs out or
    // the stop flag is set.
    while (static_cast<int>(current.size()) - 1 >= minRows) {
        const double used =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        const double left = options.maxSeconds - used;
        if (left <= 0 || (options.stop && options.stop->load())) break;
        const int top = static_cast<int>(current.size()) - 1;
        // Close to the floor straight at it, from further away a third of the way down; after
        // a failure halfway between it and the smallest design. The size just below that
        // design gets all the time that is left.
        const int gap = top + 1 - minRows;
        // Example: current 30 rows and minRows 18 give top 29, gap 12 and size 26. After a failure
        // at 26 the next try is (27 + 30) / 2 = 28.
        int size = failedAt >= minRows ? (failedAt + 1 + top + 1) / 2
                   : gap <= 3          ? minRows
                                       : top + 1 - gap / 3;
        // Clamped to above the last failure and to at most top.
        size = std::min(std::max(size, failedAt + 1), top);
        LocalSearchOptions o = options;
        o.seed = rng();
        // Other sizes get max(min(left, 15), left / 4) seconds. Example: 100 s left gives 25 s, 40
        // s gives 15 s, and 8 s gives all 8 s.
        o.maxSeconds = size == top ? left : std::max(std::min(left, 15.0), left / 4);
        const auto attemptBegan = std::chrono::steady_clock::now();
        auto res = SearchFixedSize(v, k, t, size, current, o);
        if (attempt) {
            attempt(size, !res.rows.empty(), res.bestCost,
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - attemptBegan)
                        .count());
        }
        if (res.rows.empty() && !res.nearest.empty()) {
            // Rows that miss a few t-sets: with the rows a greedy completion adds they may
            // still come to fewer than the smallest design so far.
            std::mt19937_64 completion(o.seed);
            // The near miss serves as fixed rows for a plain t-covering completion. It is adopted
            // only when the total stays at most top, and the attempt still counts as a failure
            // below.
            auto added = GreedyDesign({v, k, {{t, t}}}, completion, res.nearest);
            if (size + static_cast<int>(added.size()) <= top) {
                current = res.nearest;
                current.insert(current.end(), added.begin(), added.end());
                out.best = current;
                if (found) found(current);
            }
        }
        if (res.rows.empty()) {
            failedAt = size;
            // lastTried and lastCost keep only failures at the size just below current.
            if (size == top) {
                out.lastTried = size;
                out.lastCost = res.bestCost;
            }
            continue;
        }
        // A success becomes the new design, and the next round searches below it.
        current = res.rows;
        out.best = current;
        if (found) found(current);
    }
    return out;
}

}  // namespace kombora
