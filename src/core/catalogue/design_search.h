#pragma once

// The searches for designs: rows of k numbers out of 1..v (bit sets, see cover_state.h) that
// keep a guarantee with as few rows as can be found.
//
// - GreedyDesign: a valid design at once, row by row.
// - ShrinkingAnneal / AnnealAndShrink: simulated annealing on any guarantees (also lotto
//   guarantees p > t) that drops a row whenever the rows keep every guarantee.
// - FixedSizeSearch / SearchFixedSize: a local search for a plain covering C(v, k, t) with a
//   given number of rows. A move takes a t-set T no row holds and a row holding t - 1 of its
//   numbers and exchanges a number of the row outside T for the missing number of T. Two
//   drivers: simulated annealing, restarted from fresh greedy rows after every cooling (suits
//   t <= 3 and short rows), and tabu search, which takes the best allowed move even when it
//   raises the cost and keeps a number out of a row for a while after it left (suits t >= 4
//   and long rows).
// - Descend: from a valid covering design down to smaller ones by fixed-size searches.
//
// The searches that run a number of moves at a time (ShrinkingAnneal, FixedSizeSearch) count
// their work in sets visited, so that a budget of work gives the same result on every machine.

#include <atomic>
#include <cstdint>
#include <functional>
#include <random>
#include <span>
#include <vector>

#include "catalogue/cover_state.h"

namespace kombora {

// True when the caller wants the running search to end now; checked often.
using SearchOver = std::function<bool()>;

// Called by GreedyDesign after each row with the rows so far and the targets still unmet;
// true ends it.
using GreedyOver = std::function<bool(int rows, int64_t unmet)>;

// `count` random rows of k numbers out of 1..v.
std::vector<RowMask> RandomRows(int v, int k, int count, std::mt19937_64& rng);

// A valid design built row by row: each row starts from a target no row meets yet and takes the
// numbers that meet most further targets. With `fixedRows` only the rows added to them are
// returned (none when they keep every guarantee already). Empty when `over` ended it early.
std::vector<RowMask> GreedyDesign(const CoverProblem& problem, std::mt19937_64& rng,
                                  std::span<const RowMask> fixedRows = {},
                                  const GreedyOver& over = {});

// True when the rows (k numbers out of 1..v each) keep every guarantee of the problem, by the
// independent check FindUnmetDraw.
bool IsValidDesign(const CoverProblem& problem, std::span<const RowMask> rows);

// A lower bound on the rows: the Schönheim bound of the strongest plain covering guarantee
// (1 when there is none).
int DesignLowerBound(const CoverProblem& problem);

// ---- Annealing that shrinks (any guarantees)

// A start temperature that suits the problem: a swap changes the cover of C(k-1, t-1) t-sets,
// so longer rows need a hotter search. `scale` varies it between attempts.
double AnnealStartTemperature(const CoverProblem& problem, double scale = 1.0);

struct AnnealOptions {
    uint64_t seed = 1;
    int64_t maxMoves = 2'000'000;  // budget of the whole AnnealAndShrink call
    double maxSeconds = 1e9;       // a second limit for long runs
    int minRows = 1;               // never try fewer rows
    const std::atomic<bool>* stop = nullptr;
    double t0 = 0.6;               // temperature at the start of a cooling cycle
    double t1 = 0.04;              // temperature at its end
    int64_t cycle = 0;             // moves per cooling cycle; 0: chosen from the problem size
    int64_t* leastCost = nullptr;  // when given: the least cost reached without success
};

// Simulated annealing from a start (valid or not): finds a design with that many rows, then
// drops the row whose loss hurts least and searches again. Run it a budget at a time.
class ShrinkingAnneal {
  public:
    ShrinkingAnneal(const CoverProblem& problem, std::vector<RowMask> start,
                    const AnnealOptions& options);

    // Runs until `work` sets were visited, the rows reach options.minRows or `over` says so.
    // Returns the number of moves made.
    int64_t Run(int64_t work, const SearchOver& over = {});

    // The smallest valid design found (empty when none yet).
    const std::vector<RowMask>& Best() const { return best_; }
    // Called with every valid design of a new smallest size.
    void OnFound(std::function<void(const std::vector<RowMask>&)> found) {
        found_ = std::move(found);
    }
    bool Done() const;  // the rows reached options.minRows
    int Rows() const { return static_cast<int>(state_.Rows().size()); }
    int64_t Cost() const { return state_.Cost(); }
    // The least cost reached at a size below the smallest valid design.
    int64_t LeastCost() const { return leastCost_; }
    // Sets visited and rows looked at so far.
    int64_t Work() const { return state_.Work() + extraWork_; }

  private:
    void Shrink();

    AnnealOptions options_;
    std::mt19937_64 rng_;
    std::uniform_real_distribution<double> unit_{0.0, 1.0};
    CoverState state_;
    RowMask full_;
    int k_;
    std::vector<RowMask> best_;
    std::function<void(const std::vector<RowMask>&)> found_;
    double cool_;
    double temperature_;
    int64_t leastCost_;
    int64_t extraWork_ = 0;  // rows looked at besides the counting
};

// Calls `found` with every valid design of a new smallest size and returns the smallest valid
// design found (empty when none was found within options.maxMoves and options.maxSeconds).
std::vector<RowMask> AnnealAndShrink(const CoverProblem& problem, std::vector<RowMask> start,
                                     const AnnealOptions& options,
                                     const std::function<void(const std::vector<RowMask>&)>& found);

// ---- Fixed-size local search (plain coverings)

enum class LocalMethod { kAnneal, kTabu };

// The method that suits a parameter set: annealing for t <= 3 with rows up to 6, else tabu.
LocalMethod PreferredMethod(int v, int k, int t);

// The tabu tenure that served a parameter set best.
int PreferredTenure(int k, int t);

struct LocalSearchOptions {
    uint64_t seed = 1;
    double maxSeconds = 60;                   // for the whole SearchFixedSize / Descend call
    const std::atomic<bool>* stop = nullptr;  // checked often; stops within milliseconds
    LocalMethod method = LocalMethod::kAnneal;
    // Annealing: moves per temperature step = stepFactor * b * k * (v - k); cooling 0.999 per
    // step, from where about 13 % of the moves are taken down to about 0.5 %.
    double stepFactor = 1.0;
    double startTemperature = 0;  // 0: where about 13 % of the moves are taken
    double endRatio = 0.25;       // an anneal ends at this part of its start temperature
    // Tabu: a number that left a row stays out of it for tenure + a random part moves; a
    // restart after restartAfter moves without a new least cost (0: chosen from the size).
    int tenure = 10;
    int64_t restartAfter = 0;
};

// A search for `rows` rows in the given state (its fixed rows stay). `start` (may be empty or
// of another size: rows are dropped, least useful first, or added greedily) is where the first
// attempt begins; later attempts begin from fresh greedy (annealing) or random (tabu) rows.
class FixedSizeSearch {
  public:
    FixedSizeSearch(CoveringState& state, int rows, std::vector<RowMask> start,
                    const LocalSearchOptions& options);

    // Runs until the rows hold every t-set (true), `work` sets were visited or `over` says so.
    bool Run(int64_t work, const SearchOver& over = {});

    int64_t BestCost() const { return bestCost_; }  // least uncovered t-sets reached
    // The rows when that least cost was first reached (empty before the first Run).
    const std::vector<RowMask>& Nearest() const { return nearest_; }
    int64_t Moves() const { return moves_; }
    int Restarts() const { return restarts_; }
    // Work done besides the state's counting (rows looked at).
    int64_t ExtraWork() const { return extraWork_; }
    // The start temperature of the annealing (0 before the first Run): a search for a size
    // close by can take it as options.startTemperature instead of measuring its own.
    double StartTemperature() const { return t0_; }

  private:
    int64_t Work() const { return state_.Work() + extraWork_; }
    void Begin();
    void Calibrate(const SearchOver& over);
    // True while the rows miss a t-set, work is left and `over` (asked every 256 moves) is not.
    bool GoOn(int64_t n, int64_t end, const SearchOver& over);
    bool AnnealMove(double temperature);
    bool RunAnneal(int64_t end, const SearchOver& over);
    bool RunTabu(int64_t end, const SearchOver& over);
    void RestartTabu();
    // Notes a new least cost and the rows that reached it.
    void Track();

    CoveringState& state_;
    int rows_;
    std::vector<RowMask> start_;
    LocalSearchOptions options_;
    std::mt19937_64 rng_;
    std::uniform_real_distribution<double> unit_{0.0, 1.0};
    bool begun_ = false;
    int64_t bestCost_;
    std::vector<RowMask> nearest_;
    int64_t moves_ = 0;
    int restarts_ = 0;
    int64_t extraWork_ = 0;  // rows looked at besides the counting
    // Annealing
    int64_t step_ = 0;
    double t0_ = 0;
    double temperature_ = 0;
    int64_t inStep_ = 0;
    int64_t taken_ = 0;
    int frozen_ = 0;
    // Tabu
    int tenure_ = 0;
    int64_t restartAfter_ = 0;
    std::vector<int64_t> until_;
    int64_t iteration_ = 0;
    int64_t runBest_ = 0;
    int64_t lastGain_ = 0;
};

struct LocalSearchResult {
    std::vector<RowMask> rows;     // a valid design with the asked number of rows, or empty
    std::vector<RowMask> nearest;  // without one: the rows at the least cost reached
    int64_t bestCost = -1;         // least number of uncovered t-sets reached
    int64_t moves = 0;
    int restarts = 0;
};

// Searches a C(v, k, t) with exactly `rows` rows until options.maxSeconds or options.stop.
LocalSearchResult SearchFixedSize(int v, int k, int t, int rows, const std::vector<RowMask>& start,
                                  const LocalSearchOptions& options);

// Rows whose loss hurts least dropped from `rows` until `count` are left.
std::vector<RowMask> DropLeastUseful(int v, int k, int t, std::vector<RowMask> rows, int count,
                                     std::mt19937_64& rng);

// Progress of a descent: called with each valid design of a new smallest size.
using FoundDesign = std::function<void(const std::vector<RowMask>&)>;

struct DescentResult {
    std::vector<RowMask> best;  // the smallest valid design found (empty: none below the start)
    int lastTried = 0;          // the row count of the last size searched without success
    int64_t lastCost = -1;      // least uncovered t-sets reached at that size
};

// Called after each fixed-size search of a descent: the row count, whether a design was found,
// the least number of uncovered t-sets reached and the seconds it took.
using AttemptReport = std::function<void(int rows, bool found, int64_t cost, double seconds)>;

// From a valid design, searches smaller designs down to `minRows` until the time is used up:
// first straight at `minRows` when it is at most three rows away, else a third of the way down
// (again from each smaller design), after a failure halfway between the last row count searched
// in vain and the smallest design found, at last one row below that design with all the time
// left. Each search starts from the smallest design found minus its least useful rows. A search
// that ends a few t-sets short is completed greedily and kept when that comes to fewer rows.
DescentResult Descend(int v, int k, int t, const std::vector<RowMask>& design, int minRows,
                      const LocalSearchOptions& options, const FoundDesign& found,
                      const AttemptReport& attempt = {});

}  // namespace kombora
