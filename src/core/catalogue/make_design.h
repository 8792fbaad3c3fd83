#pragma once

// Making a system for any parameters within seconds: rows of k numbers out of the design
// numbers 1..v such that whenever p drawn numbers lie in the pool, some row holds at least t
// of them (p = t: a plain covering design C(v, k, t), every t numbers in a row).
//
// The search starts from a greedy design (valid at once) and lowers its row count with the
// searches of design_search.h on several threads. It runs in rounds of a fixed amount of work
// per thread: each thread goes on with its own search (seeded from the seed, its index and the
// round); after a round the smallest design found (the lowest thread index among equals) is
// where every thread that found nothing as small goes on from. The time limit and a stop only
// decide how many rounds run, and a round a stop or the time limit cuts short counts nothing:
// the same seed, thread count and number of rounds give the same rows.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <stop_token>
#include <vector>

#include "app/messages.h"
#include "catalogue/cover_state.h"

namespace kombora {

inline constexpr int kDesignMaxPool = 64;
inline constexpr int kDesignMaxRowSize = 15;
inline constexpr int kDesignMaxThreads = 64;
// The memory the sets to cover may take, for all threads together.
inline constexpr int64_t kDesignMemoryLimitMiB = 256;

struct DesignRequest {
    int pool = 0;     // v: design numbers 1..v, at most kDesignMaxPool
    int rowSize = 0;  // k
    int matches = 0;  // t: the guarantee
    int drawn = 0;    // p: drawn numbers in the pool (>= t); 0 means p = t
    double seconds = 10;
    int threads = 2;
    uint64_t seed = 1;
    int64_t rounds = 0;  // at most this many rounds; 0: as many as the time allows
    int knownRows = 0;   // a row count known to exist (0: none): reaching it ends the search
};

// What a search reports at least every 100 ms.
struct DesignProgress {
    int rows = 0;           // rows the search is trying now
    int64_t uncovered = 0;  // sets no row meets yet at that count
    int bestRows = 0;       // the smallest valid design so far (0: none yet)
    double seconds = 0;
};

using DesignProgressCallback = std::function<void(const DesignProgress&)>;

struct DesignResult {
    std::optional<MessageProblem> problem;  // why no search ran
    // Design numbers 1..v, each row ascending, the rows in ascending order; empty when a stop
    // came before the first design.
    std::vector<std::vector<int>> rows;
    int lowerBound = 0;         // no design has fewer rows (the Schönheim bound for p = t)
    bool stopped = false;       // a stop ended the search
    bool reachedFloor = false;  // the lower bound or the known row count was reached
    int64_t rounds = 0;         // rounds completed
    double seconds = 0;

    bool ok() const { return !problem; }
};

// Why a request cannot run (parameters out of range, too large), or nullopt.
std::optional<MessageProblem> CheckDesignRequest(const DesignRequest& request);

// Makes a system; see the top of this file. Never throws for a request: a request that cannot
// run gets `problem`. A stop ends the search within 100 ms with the best design so far.
DesignResult MakeDesign(const DesignRequest& request, std::stop_token stop = {},
                        const DesignProgressCallback& progress = {});

// ---- The search under MakeDesign, also for completing given rows

struct DesignSearchSettings {
    double seconds = 10;
    int threads = 2;
    uint64_t seed = 1;
    int64_t rounds = 0;  // 0: as many as the time allows
    int floor = 1;       // reaching this many rows (besides the fixed ones) ends the search
};

struct DesignSearchOutcome {
    std::vector<RowMask> rows;  // the rows added to the fixed ones
    bool found = false;         // rows holds a valid design (false only after an early stop)
    bool stopped = false;
    bool reachedFloor = false;
    int64_t rounds = 0;
    double seconds = 0;
};

// Why the problem (one guarantee) is too large to search with `threads` threads, or nullopt.
std::optional<MessageProblem> CheckDesignSize(int v, int k, DrawGuarantee g, int threads);

// Searches as few rows as it can find that, together with `fixedRows` (which never change),
// keep the problem's one guarantee. Fixed rows need a plain covering (p = t). The problem must
// have passed CheckDesignRequest / CheckDesignSize.
DesignSearchOutcome SearchDesign(const CoverProblem& problem, std::span<const RowMask> fixedRows,
                                 const DesignSearchSettings& settings, std::stop_token stop,
                                 const DesignProgressCallback& progress);

// Rows as bit sets to design numbers 1..v: each row ascending, the rows sorted.
std::vector<std::vector<int>> DesignRowsOf(std::span<const RowMask> rows);

}  // namespace kombora
