/*
 * Builds a small design for a request by running searches on several threads in rounds. A single
 * greedy pass first gives a valid design; then in each round every thread runs its Searcher for a
 * fixed amount of work, either going on with its own search or adopting the smallest design found
 * so far. After each completed round the smallest design any thread holds becomes the new best.
 * Plain coverings use fixed-size searches one row below the best, and other guarantees use
 * shrinking annealing. A control thread wakes every 50 ms to check the stop token and the time
 * limit and to report progress.
 */
#include "catalogue/make_design.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "catalogue/design_search.h"

namespace kombora {

namespace {

using Clock = std::chrono::steady_clock;

// The work of one thread in one round, in sets visited: about a quarter of a second.
constexpr int64_t kRoundWork = 20'000'000;
// How often the caller hears of the search.
constexpr auto kProgressEvery = std::chrono::milliseconds(50);

// Mixes a 64-bit value so that seeds differing in one bit give unrelated outputs.
uint64_t SplitMix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

uint64_t SeedOf(uint64_t seed, uint64_t thread, uint64_t round) {
    return SplitMix(SplitMix(SplitMix(seed) ^ thread) ^ round);
}

// One thread's search, carried from round to round.
class Searcher {
  public:
    // Searchers are owned through std::unique_ptr<Searcher>, so the destructor has to be virtual.
    virtual ~Searcher() = default;
    // Goes on from `design` (valid, without the fixed rows), looking for one row fewer.
    virtual void Adopt(const std::vector<RowMask>& design, uint64_t seed) = 0;
    // Searches for `work` sets visited, or until `over` says so.
    virtual void Run(int64_t work, const SearchOver& over) = 0;
    // The smallest valid design found since the last Adopt (empty: none).
    virtual const std::vector<RowMask>& Best() const = 0;
    // Rows and Cost are copied into the thread's Slot during a run and shown to the caller as
    // progress.
    virtual int Rows() const = 0;
    virtual int64_t Cost() const = 0;
};

// Plain coverings: fixed-size searches one row below the smallest design found.
class CoveringSearcher : public Searcher {
  public:
    // The covering state takes t from the first guarantee's matches; the fixed rows are set once
    // here and stay for every search made on this state.
    CoveringSearcher(const CoverProblem& problem, std::span<const RowMask> fixedRows, int floor,
                     int index)
        : state_(problem.v, problem.k, problem.guarantees.front().matches),
          floor_(floor),
          index_(index) {
        state_.SetFixedRows(fixedRows);
    }

    // A new seed and a cleared best make an adopted design start a fresh line of search one row
    // below it.
    void Adopt(const std::vector<RowMask>& design, uint64_t seed) override {
        rng_.seed(seed);
        best_.clear();
        Start(design);
    }

    // Each success stores the design and starts a search one row smaller within the same budget;
    // when that size would fall below the floor search_ stays null and the loop ends.
    void Run(int64_t work, const SearchOver& over) override {
        const int64_t end = Spent() + work;
        while (search_ && Spent() < end && !over()) {
            // A false return means the budget or `over` ended the search; the loop condition then
            // decides.
            if (!search_->Run(end - Spent(), over)) continue;
            best_ = state_.Rows();
            Start(best_);
        }
    }

    const std::vector<RowMask>& Best() const override { return best_; }
    int Rows() const override { return static_cast<int>(state_.Rows().size()); }
    int64_t Cost() const override { return state_.Cost(); }

  private:
    // ExtraWork belongs to one FixedSizeSearch, so retired_ keeps that of replaced searches and
    // the total never drops when a search is swapped, which keeps `end` in Run meaningful.
    int64_t Spent() const {
        return state_.Work() + retired_ + (search_ ? search_->ExtraWork() : 0);
    }

    // The start temperature measured by the previous search is carried over so the next size need
    // not calibrate again.
    void Start(const std::vector<RowMask>& design) {
        if (search_) {
            retired_ += search_->ExtraWork();
            if (search_->StartTemperature() > 0) startTemperature_ = search_->StartTemperature();
        }
        search_.reset();
        // For example a design of 12 rows starts a search for 11; with floor 12 no search is made.
        const int rows = static_cast<int>(design.size()) - 1;
        if (rows < floor_) return;
        const int v = state_.V(), k = state_.K(), t = state_.T();
        LocalSearchOptions o;
        o.seed = rng_();
        // The threads take turns with the methods: each suits other parameters best.
        o.method = PreferredMethod(v, k, t);
        // Odd-indexed threads take the other method, so with four threads 0 and 2 use the
        // preferred method and 1 and 3 the other.
        if (index_ % 2 == 1) {
            o.method = o.method == LocalMethod::kAnneal ? LocalMethod::kTabu : LocalMethod::kAnneal;
        }
        o.tenure = PreferredTenure(k, t);
        // Measured once: the sizes that follow are close.
        o.startTemperature = startTemperature_;
        search_ = std::make_unique<FixedSizeSearch>(state_, rows, design, o);
    }

    CoveringState state_;
    int floor_;
    int index_;
    std::mt19937_64 rng_;
    std::unique_ptr<FixedSizeSearch> search_;
    int64_t retired_ = 0;
    double startTemperature_ = 0;
    std::vector<RowMask> best_;
};

// Any guarantee: annealing that drops a row whenever the rows keep it.
class AnnealSearcher : public Searcher {
  public:
    AnnealSearcher(const CoverProblem& problem, int floor, int index)
        : problem_(problem), floor_(floor), index_(index) {}

    // Threads cycle through three temperature scales by index, and each end temperature is a
    // fifteenth of its start.
    void Adopt(const std::vector<RowMask>& design, uint64_t seed) override {
        AnnealOptions o;
        o.seed = seed;
        o.minRows = floor_;
        static const double kScales[] = {1.0, 2.0, 0.5};
        o.t0 = AnnealStartTemperature(problem_, kScales[index_ % 3]);
        o.t1 = o.t0 / 15.0;
        anneal_ = std::make_unique<ShrinkingAnneal>(problem_, design, o);
        // The design it starts from is not news.
        anneal_->Run(0);
        // Best only reports designs strictly smaller than the one seen right after Run(0), so the
        // adopted start is never returned as a find.
        adopted_ = anneal_->Best().size();
    }

    void Run(int64_t work, const SearchOver& over) override {
        // Once the rows reach the floor there is nothing more to search.
        if (!anneal_->Done()) anneal_->Run(work, over);
    }

    const std::vector<RowMask>& Best() const override {
        // none_ is never filled, so it always stands for "no find".
        return anneal_->Best().size() < adopted_ ? anneal_->Best() : none_;
    }
    int Rows() const override { return anneal_->Rows(); }
    int64_t Cost() const override { return anneal_->Cost(); }

  private:
    CoverProblem problem_;
    int floor_;
    int index_;
    std::unique_ptr<ShrinkingAnneal> anneal_;
    std::size_t adopted_ = 0;
    std::vector<RowMask> none_;
};

// What a worker thread shows the caller while it runs.
struct Slot {
    // Written by the worker thread inside its `over` callback and read by the control thread's
    // report, hence atomic.
    std::atomic<int> rows{0};
    std::atomic<int64_t> uncovered{0};
};

// Runs `work(i)` on `count` threads and reports progress until all have ended or `abort` is
// set (by a stop or the time limit, which `check` looks at).
template <class Work, class Check>
void RunThreads(int count, Work&& work, Check&& check, const std::function<void()>& report) {
    // `running` is guarded by `mutex`; the last worker to finish wakes the control thread.
    std::mutex mutex;
    std::condition_variable done;
    int running = count;
    {
        // The threads are joined when this vector goes out of scope, after the lock below is
        // released and before the mutex and condition variable are destroyed.
        std::vector<std::jthread> threads;
        threads.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            threads.emplace_back([&, i] {
                work(i);
                std::lock_guard lock(mutex);
                if (--running == 0) done.notify_all();
            });
        }
        // RunThreads does not end the workers itself: they end when `check` sets the flag their
        // own callbacks look at.
        std::unique_lock lock(mutex);
        while (running > 0) {
            done.wait_for(lock, kProgressEvery);
            // The lock is released while checking and reporting so workers can finish and
            // decrement `running` meanwhile; waking on timeout or spuriously just loops again.
            lock.unlock();
            check();
            if (report) report();
            lock.lock();
        }
    }
}

}  // namespace

// For example v = 49, a plain guarantee with t = 3 and 4 threads: C(49, 3) = 18424 t-sets, 20
// bytes each gives 368480 bytes per state and 1842400 for five states. The p-set count is capped
// at two billion regardless of memory.
std::optional<MessageProblem> CheckDesignSize(int v, int k, DrawGuarantee g, int threads) {
    (void)k;
    // Per search state: 20 bytes for each t-set, 18 more for each p-set of a lotto guarantee;
    // one state per thread and one for the greedy start.
    const double tSets = static_cast<double>(TableBinomial(v, g.matches));
    const double pSets = static_cast<double>(TableBinomial(v, g.drawn));
    const double perState = 20.0 * tSets + (g.drawn > g.matches ? 18.0 * pSets : 0.0);
    const double bytes = perState * (threads + 1);
    if (bytes <= static_cast<double>(kDesignMemoryLimitMiB) * 1024 * 1024 &&
        pSets < 2'000'000'000.0) {
        return std::nullopt;
    }
    return MessageProblem{
        MessageId::DesignTooLarge,
        {std::to_string(TableBinomial(v, g.drawn)), std::to_string(kDesignMemoryLimitMiB)}};
}

std::optional<MessageProblem> CheckDesignRequest(const DesignRequest& r) {
    // A zero `drawn` means a plain covering, where p equals the matches.
    const int p = r.drawn == 0 ? r.matches : r.drawn;
    if (r.pool < 1 || r.pool > kDesignMaxPool) {
        return MessageProblem{MessageId::DesignPoolOutOfRange,
                              {std::to_string(r.pool), std::to_string(kDesignMaxPool)}};
    }
    if (r.rowSize < 1 || r.rowSize > r.pool || r.rowSize > kDesignMaxRowSize) {
        return MessageProblem{
            MessageId::DesignRowSizeOutOfRange,
            {std::to_string(r.rowSize), std::to_string(r.pool), std::to_string(kDesignMaxRowSize)}};
    }
    if (r.matches < 1 || r.matches > r.rowSize) {
        return MessageProblem{MessageId::DesignGuaranteeOutOfRange,
                              {std::to_string(r.matches), std::to_string(r.rowSize)}};
    }
    if (p < r.matches || p > r.pool) {
        return MessageProblem{
            MessageId::DesignDrawnOutOfRange,
            {std::to_string(p), std::to_string(r.matches), std::to_string(r.pool)}};
    }
    // The negated comparison also rejects NaN seconds, since any comparison with NaN is false.
    if (!(r.seconds > 0) || !std::isfinite(r.seconds) || r.threads < 1 ||
        r.threads > kDesignMaxThreads) {
        std::string seconds = std::to_string(r.seconds);
        return MessageProblem{MessageId::DesignSettingsOutOfRange,
                              {seconds, std::to_string(r.threads)}};
    }
    // Only a request that passes every range check is checked for memory.
    return CheckDesignSize(r.pool, r.rowSize, {p, r.matches}, r.threads);
}

std::vector<std::vector<int>> DesignRowsOf(std::span<const RowMask> rows) {
    std::vector<std::vector<int>> out;
    out.reserve(rows.size());
    for (RowMask m : rows) {
        std::vector<int> row;
        // Clearing the lowest set bit each step lists the numbers in ascending order: bit 0 is
        // number 1, so mask 0b1011 gives {1, 2, 4}.
        for (; m != 0; m &= m - 1) row.push_back(std::countr_zero(m) + 1);
        out.push_back(std::move(row));
    }
    // Rows are sorted lexicographically so the same design always comes out in the same order.
    std::sort(out.begin(), out.end());
    return out;
}

DesignSearchOutcome SearchDesign(const CoverProblem& problem, std::span<const RowMask> fixedRows,
                                 const DesignSearchSettings& settings, std::stop_token stop,
                                 const DesignProgressCallback& progress) {
    DesignSearchOutcome outcome;
    const Clock::time_point began = Clock::now();
    const auto elapsed = [&] {
        return std::chrono::duration<double>(Clock::now() - began).count();
    };
    std::atomic<bool> abort{false};
    // A stop or the end of the time cuts the running step short.
    const auto check = [&] {
        // Runs on the control thread; only a stop sets `stopped`, the time limit just ends the
        // search.
        if (stop.stop_requested()) {
            outcome.stopped = true;
            abort = true;
        }
        if (elapsed() >= settings.seconds) abort = true;
    };
    // What the threads look at: a stop is seen at once, the time limit by `check`.
    const auto cut = [&] { return abort.load(std::memory_order_relaxed) || stop.stop_requested(); };
    const int threads = std::max(1, settings.threads);
    std::vector<Slot> slots(static_cast<std::size_t>(threads));
    std::vector<RowMask> best;
    const auto report = [&] {
        if (!progress) return;
        DesignProgress p;
        p.rows = slots[0].rows;
        p.uncovered = slots[0].uncovered;
        for (const Slot& s : slots) {
            // The slot with the fewest uncovered targets is shown; ties keep the lower thread.
            if (s.uncovered < p.uncovered) {
                p.rows = s.rows;
                p.uncovered = s.uncovered;
            }
        }
        p.bestRows = outcome.found ? static_cast<int>(best.size()) : 0;
        p.seconds = elapsed();
        progress(p);
    };

    // A valid design first.
    {
        // A round number of all ones keeps the greedy seed apart from the seeds of the rounds
        // counted from zero.
        std::mt19937_64 rng(SeedOf(settings.seed, 0, ~uint64_t{0}));
        std::vector<RowMask> greedy;
        bool greedyCut = false;
        // Run on one thread through RunThreads so that progress and the time limit are handled
        // during the greedy pass too.
        RunThreads(
            1,
            [&](int) {
                greedy = GreedyDesign(problem, rng, fixedRows, [&](int rows, int64_t unmet) {
                    slots[0].rows = rows;
                    slots[0].uncovered = unmet;
                    greedyCut = cut();
                    return greedyCut;
                });
            },
            check, report);
        // Without a valid design the outcome stays not found with no rows; check runs again so a
        // stop arriving now is still marked.
        if (greedyCut) {
            check();
            outcome.seconds = elapsed();
            return outcome;
        }
        best = std::move(greedy);
        outcome.found = true;
    }

    std::vector<std::unique_ptr<Searcher>> searchers(static_cast<std::size_t>(threads));
    std::vector<bool> adopt(static_cast<std::size_t>(threads), true);
    // The size of the design each thread searches below.
    std::vector<std::size_t> from(static_cast<std::size_t>(threads), best.size());
    // Only the first guarantee decides whether the problem is a plain covering.
    const bool plain = problem.guarantees.front().drawn == problem.guarantees.front().matches;
    // Ends at the floor, on abort, or after settings.rounds completed rounds, where 0 means no
    // round limit.
    while (static_cast<int>(best.size()) > settings.floor && !abort &&
           (settings.rounds == 0 || outcome.rounds < settings.rounds)) {
        check();
        if (abort) break;
        const uint64_t round = static_cast<uint64_t>(outcome.rounds);
        std::atomic<bool> roundCut{false};
        RunThreads(
            threads,
            [&](int i) {
                const auto at = static_cast<std::size_t>(i);
                auto& searcher = searchers[at];
                // Searchers are made on their own thread in the first round and kept across
                // rounds.
                if (!searcher) {
                    if (plain) {
                        searcher = std::make_unique<CoveringSearcher>(problem, fixedRows,
                                                                      settings.floor, i);
                    } else {
                        searcher = std::make_unique<AnnealSearcher>(problem, settings.floor, i);
                    }
                }
                // `best` is only read while the threads run; it changes between rounds.
                if (adopt[at]) searcher->Adopt(best, SeedOf(settings.seed, at, round));
                // Each call publishes the searcher's progress and ends the run once the search is
                // cut.
                searcher->Run(kRoundWork, [&] {
                    slots[at].rows = searcher->Rows();
                    slots[at].uncovered = searcher->Cost();
                    if (!cut()) return false;
                    roundCut = true;
                    return true;
                });
            },
            check, report);
        if (roundCut) break;  // the round was cut short: it counts nothing
        ++outcome.rounds;
        for (int i = 0; i < threads; ++i) {
            const auto& found = searchers[static_cast<std::size_t>(i)]->Best();
            // Only strictly smaller designs replace the best, so a tie keeps the earlier thread's
            // design.
            if (!found.empty() && found.size() < best.size()) best = found;
        }
        // A thread goes on with its own search while it is below a design as small as the
        // smallest; the others go on from the smallest.
        for (int i = 0; i < threads; ++i) {
            const auto at = static_cast<std::size_t>(i);
            const auto& found = searchers[at]->Best();
            if (!found.empty()) from[at] = found.size();
            // For example with best at 20, a thread that found 19 while 19 is the new best keeps
            // its own search; a thread that found nothing, or found 19 while another found 18,
            // adopts the best.
            adopt[at] = from[at] > best.size();
            if (adopt[at]) from[at] = best.size();
        }
    }
    check();
    report();
    outcome.rows = std::move(best);
    // Reaching the floor means no smaller design was wanted, not only that time ran out.
    outcome.reachedFloor = static_cast<int>(outcome.rows.size()) <= settings.floor;
    outcome.seconds = elapsed();
    return outcome;
}

DesignResult MakeDesign(const DesignRequest& request, std::stop_token stop,
                        const DesignProgressCallback& progress) {
    DesignResult result;
    result.problem = CheckDesignRequest(request);
    if (result.problem) return result;
    const int p = request.drawn == 0 ? request.matches : request.drawn;
    const CoverProblem problem{request.pool, request.rowSize, {{p, request.matches}}};
    result.lowerBound = DesignLowerBound(problem);
    DesignSearchSettings settings;
    settings.seconds = request.seconds;
    settings.threads = request.threads;
    settings.seed = request.seed;
    settings.rounds = request.rounds;
    // The floor is the larger of the lower bound and a known row count, so the search stops once
    // it matches either.
    settings.floor = std::max(result.lowerBound, request.knownRows);
    const DesignSearchOutcome outcome = SearchDesign(problem, {}, settings, stop, progress);
    result.rows = DesignRowsOf(outcome.rows);
    result.stopped = outcome.stopped;
    // A design only counts as reaching the floor when the greedy pass produced one.
    result.reachedFloor = outcome.found && outcome.reachedFloor;
    result.rounds = outcome.rounds;
    result.seconds = outcome.seconds;
    return result;
}

}  // namespace kombora
