/*
 * Runs searches for C(v, k, t) designs that are invariant under a permutation group, both as the
 * designgen orbit command and for built-in table entries. CandidateGroups proposes group specs and
 * PlanForEntry looks up fixed group lists per entry. OrbitDescend calls SearchInvariant again and
 * again at shrinking row counts, ranks groups by how close they came, and hands each smaller
 * design to the caller's offer callback. RunOrbitPlan and the entries branch of CommandOrbit both
 * end in OrbitDescend. The V K T branch of CommandOrbit runs one SearchInvariant, checks the rows
 * with IsValid and prints them.
 */
#include "orbit_command.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <limits>
#include <random>
#include <sstream>
#include <stdexcept>

#include "arguments.h"
#include "catalogue/builtin_guarantees.h"
#include "catalogue/builtin_table.h"
#include "combinatorics.h"
#include "io/atomic_file.h"
#include "store.h"

namespace designgen {

namespace {

// Trial division by every d with d*d <= p; values below 2, including 0 and negatives, are not
// prime.
bool IsPrimeNumber(int p) {
    if (p < 2) return false;
    for (int d = 2; d * d <= p; ++d) {
        if (p % d == 0) return false;
    }
    return true;
}

// The method text offered with a found design: group name, its layout and the search kind; any
// method other than kTabu is reported as annealing.
std::string MethodText(const PermGroup& group, const OrbitLayout& layout, OrbitMethod method) {
    return "invariant under " + group.Name() + ": " + DescribeLayout(group, layout) + " (" +
           (method == OrbitMethod::kTabu ? "tabu search" : "annealing") + " over the base rows)";
}

// Both sentinels mean there is no cost to show: a negative value from the search, and the int64
// maximum that OrbitDescend stores for a group it could not parse or whose search gave no cost.
std::string LeastText(int64_t cost) {
    return cost < 0 || cost == std::numeric_limits<int64_t>::max() ? std::string("none reached")
                                                                   : std::to_string(cost);
}

}  // namespace

std::vector<std::string> CandidateGroups(int v, int k, int t, int rows) {
    (void)t;
    std::vector<std::string> out;
    // Appends a spec unless it is already present, so the list keeps the order in which specs
    // first appear.
    auto add = [&](const std::string& groupText) {
        if (std::find(out.begin(), out.end(), groupText) == out.end()) out.push_back(groupText);
    };
    // Up to three points stay fixed; n counts the moved points, and the loop stops once n falls
    // below k.
    for (int fixed = 0; fixed <= 3; ++fixed) {
        const int n = v - fixed;
        if (n < k) break;
        // Splits n into 1 to 6 equal cycles of length 3 to rows. Example v=13, fixed=1: n=12 gives
        // cyc:12, cyc:6,6, cyc:4,4,4 and cyc:3,3,3,3; six cycles of length 2 are skipped.
        for (int cycles = 1; cycles <= 6; ++cycles) {
            if (n % cycles != 0) continue;
            const int len = n / cycles;
            if (len < 3 || len > rows) continue;
            std::string groupText = "cyc:" + std::to_string(len);
            for (int c = 1; c < cycles; ++c) groupText += "," + std::to_string(len);
            add(groupText);
        }
        // For prime n with at most two fixed points, each d dividing n-1 with n*d <= rows gives an
        // aff spec; n=13 tries d = 2, 3, 4 and 6.
        if (IsPrimeNumber(n) && fixed <= 2) {
            for (int d = 2; d < n; ++d) {
                if ((n - 1) % d == 0 && n * d <= rows)
                    add("aff:" + std::to_string(n) + ":" + std::to_string(d));
            }
        }
        // With q = n - 1 prime and at least 5, a psl spec is added only when q(q^2-1)/2 fits in
        // rows; q=11 needs 660.
        const int q = n - 1;
        if (IsPrimeNumber(q) && q >= 5 && static_cast<int64_t>(q) * (q * q - 1) / 2 <= rows) {
            add("psl:" + std::to_string(q));
        }
    }
    return out;
}

int OrbitDescend(int v, int k, int t, int current, int floor,
                 const std::vector<std::string>& groups, const OrbitDescentOptions& options,
                 const OfferRows& offer, const LogLine& log) {
    // The clock covers the whole descent; used() is checked against totalSeconds before each row
    // count and each try.
    const auto began = std::chrono::steady_clock::now();
    auto used = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    };
    // One generator seeded from options.search.seed hands each try its own seed, so a run repeats
    // for the same seed and group list.
    std::mt19937_64 rng(options.search.seed);
    // What each group reached: the smallest design it found, else the least cost of its last
    // try (-1: not tried yet).
    struct Score {
        std::string groupText;
        int found = std::numeric_limits<int>::max();
        int64_t cost = -1;
    };
    std::vector<Score> scores;
    for (const auto& g : groups) scores.push_back({g});
    int best = current;
    // failedAt below floor means no row count has failed yet.
    int failedAt = floor - 1;
    // Each pass searches one row count below best; the loop ends at the floor, on timeout or stop,
    // or when the count just under best fails.
    while (best - 1 >= floor) {
        if (used() >= options.totalSeconds) break;
        if (options.search.stop && options.search.stop->load()) break;
        const int top = best - 1;
        // Far above the floor the first count is halfway down: a design there is likely and
        // the screening of the groups more telling.
        int size = failedAt >= floor   ? (failedAt + 1 + top + 1) / 2
                   : best - floor <= 4 ? floor
                                       : (floor + best) / 2;
        // Example with floor 100 and best 120, nothing failed: size 110. If 110 fails, the next
        // pass tries (111+119+1)/2 = 115. The clamp keeps size above every failed count and below
        // best.
        size = std::min(std::max(size, failedAt + 1), top);
        // Groups that found designs first, then those not tried yet, then the closest; of the
        // tried ones only `keep` go on.
        std::stable_sort(scores.begin(), scores.end(), [](const Score& a, const Score& b) {
            // A lower found ranks first, and int max (never found) ranks last; the sort is stable,
            // so equal scores keep their earlier order, which starts as the order of `groups`.
            if (a.found != b.found) return a.found < b.found;
            if ((a.cost < 0) != (b.cost < 0)) return a.cost < 0;
            return a.cost < b.cost;
        });
        std::vector<std::size_t> order;
        int kept = 0;
        for (std::size_t j = 0; j < scores.size(); ++j) {
            // Untried groups always run. Every other group, including those that found designs,
            // takes one of max(1, keep) slots, so keep 0 still retries the leader.
            if (scores[j].cost < 0 && scores[j].found == std::numeric_limits<int>::max()) {
                order.push_back(j);
            } else if (kept < std::max(1, options.keep)) {
                order.push_back(j);
                ++kept;
            }
        }
        bool found = false;
        for (std::size_t j : order) {
            Score& score = scores[j];
            const double left = options.totalSeconds - used();
            if (left <= 0 || (options.search.stop && options.search.stop->load())) break;
            std::optional<PermGroup> group;
            try {
                // A spec that ParseGroup rejects is logged and gets the int64 maximum cost, which
                // ranks it after every other tried group.
                group.emplace(ParseGroup(v, score.groupText));
            } catch (const std::invalid_argument& e) {
                if (log) log(std::string("skipped: ") + e.what());
                score.cost = std::numeric_limits<int64_t>::max();
                continue;
            }
            // A group whose order exceeds the row count is skipped without touching its score, so
            // it stays untried and comes back in each later pass.
            if (group->Order() > size) continue;
            const OrbitLayout layout = LayoutFor(*group, k, size, -1, options.useInvariant);
            // Many loose rows make the search a plain one with a handicap.
            if (layout.loose > std::max(4, size / 20)) continue;
            OrbitSearchOptions o = options.search;
            // Each try gets the next generator value as its seed and at most secondsPerTry, cut to
            // the time left.
            o.seed = rng();
            o.maxSeconds = std::min(options.secondsPerTry, left);
            const auto res = SearchInvariant(v, k, t, *group, layout, o);
            if (res.rows.empty()) {
                // A negative bestCost is stored as int64 max, so the group still counts as tried
                // (cost >= 0) and ranks last.
                score.cost = res.bestCost < 0 ? std::numeric_limits<int64_t>::max() : res.bestCost;
                if (log) {
                    std::ostringstream line;
                    line << "C(" << v << "," << k << "," << t << ") " << size << " rows, "
                         << score.groupText << " (" << DescribeLayout(*group, layout)
                         << "): least uncovered " << LeastText(res.bestCost) << " after "
                         << static_cast<int>(o.maxSeconds) << " s";
                    log(line.str());
                }
                continue;
            }
            // Cost 0 marks a group that developed rows even when the design is not smaller or the
            // offer refuses it; the loop then goes on to the next group.
            score.cost = 0;
            const std::string method = MethodText(*group, layout, o.method);
            // The design may have fewer rows than size; best jumps to its real count. Only an
            // accepted offer counts as found.
            if (static_cast<int>(res.rows.size()) < best && offer(res.rows, method)) {
                best = static_cast<int>(res.rows.size());
                score.found = best;
                found = true;
                break;
            }
        }
        if (!found) {
            // The failed count becomes the new lower bound; if it was just one below best, nothing
            // lies between and the descent ends.
            failedAt = size;
            if (size == top) break;
        }
    }
    return best;
}

namespace {

// The groups that found the smallest designs or came closest, best first, measured with
// designgen orbit --entries (tabu search, 15 to 40 s a try).
struct PlannedEntry {
    int entry;
    const char* groups;
};
// Each entry index maps to ';'-separated ParseGroup specs, which OrbitDescend starts from in the
// listed order.
constexpr PlannedEntry kPlans[] = {
    // Pair coverings: Z_n on several cycles, mostly with a fixed point or two.
    {90, "cyc:5,5,5,5,5;cyc:9,9,9;cyc:13,13"},
    {91, "cyc:7,7,7,7;cyc:9,9,9;cyc:28"},
    {94, "cyc:5,5,5,5,5,5;cyc:8,8,8,8;cyc:6,6,6,6,6"},
    {95, "cyc:8,8,8,8;cyc:5,5,5,5,5,5;cyc:11,11,11"},
    {98, "cyc:7,7,7,7,7;cyc:11,11,11;cyc:9,9,9,9"},
    {99, "cyc:7,7,7,7,7;cyc:6,6,6,6,6,6;cyc:12,12,12"},
    {105, "cyc:10,10,10,10;cyc:14,14,14;cyc:8,8,8,8,8"},
    {106, "cyc:7,7,7,7,7,7;cyc:14,14,14;cyc:42"},
    {109, "cyc:9,9,9,9,9;cyc:11,11,11,11;cyc:15,15,15"},
    {110, "cyc:24,24;cyc:16,16,16;cyc:12,12,12,12"},
    {237, "cyc:7,7,7;cyc:5,5,5,5;cyc:4,4,4,4,4"},
    {246, "cyc:10,10,10;cyc:5,5,5,5,5,5;cyc:7,7,7,7"},
    {249, "cyc:11,11,11;cyc:17,17;cyc:8,8,8,8"},
    {495, "cyc:9,9,9,9;cyc:13,13,13;cyc:6,6,6,6,6,6"},
    {496, "cyc:10,10,10,10;cyc:8,8,8,8,8;cyc:13,13,13"},
    {499, "cyc:7,7,7,7,7,7;cyc:10,10,10,10;cyc:21,21"},
    {500, "cyc:14,14,14;cyc:21,21;cyc:11,11,11,11"},
    {501, "cyc:9,9,9,9,9;cyc:15,15,15;cyc:8,8,8,8,8"},
    {502, "cyc:9,9,9,9,9;cyc:23,23;cyc:15,15,15"},
    {503, "cyc:9,9,9,9,9;cyc:11,11,11,11;cyc:15,15,15"},
    {504, "cyc:12,12,12,12;cyc:16,16,16;cyc:24,24"},
    {505, "cyc:12,12,12,12;cyc:8,8,8,8,8,8;cyc:16,16,16"},
    {512, "cyc:7,7,7,7,7,7;cyc:14,14,14;cyc:21,21"},
    {515, "cyc:11,11,11,11;cyc:9,9,9,9,9;cyc:23,23"},
};

}  // namespace

OrbitPlan PlanForEntry(int entry) {
    OrbitPlan plan;
    for (const auto& p : kPlans) {
        // Linear scan, so if an entry number appeared twice the later row would win. An unlisted
        // entry gives empty groups, and method and tenure keep the OrbitPlan defaults.
        if (p.entry == entry) plan.groups = SplitList(p.groups, ';');
    }
    return plan;
}

int RunOrbitPlan(const OrbitPlan& plan, int v, int k, int t, int current, int floor, double seconds,
                 uint64_t seed, const std::atomic<bool>* stop, const OfferRows& offer,
                 const LogLine& log) {
    // Without groups no search runs and current comes back unchanged.
    if (plan.groups.empty()) return current;
    OrbitDescentOptions d;
    d.search.seed = seed;
    d.search.stop = stop;
    d.search.method = plan.method;
    d.search.tenure = plan.tenure;
    d.totalSeconds = seconds;
    // Example: 60 s gives 20 s a try because of the 20 s lower limit, and 200 s gives 50 s.
    d.secondsPerTry = std::max(20.0, seconds / 4);
    // keep equals the number of plan groups, so every group of the plan is retried after it fails.
    d.keep = static_cast<int>(plan.groups.size());
    return OrbitDescend(v, k, t, current, floor, plan.groups, d, offer, log);
}

int CommandOrbit(
    const std::vector<std::string>& positional, const std::map<std::string, std::string>& options,
    const std::set<std::string>& flags, const std::function<int(int entry)>& currentRows,
    const std::function<bool(int entry, const std::vector<Mask>& rows, const std::string& method)>&
        offer,
    const std::vector<int>& entries) {
    auto has = [&](const char* name) { return options.count(name) > 0; };
    OrbitSearchOptions o;
    // An unknown method throws; options that are not given keep the OrbitSearchOptions defaults.
    if (has("--method")) {
        const std::string m = options.at("--method");
        if (m == "tabu")
            o.method = OrbitMethod::kTabu;
        else if (m == "anneal")
            o.method = OrbitMethod::kAnneal;
        else
            throw std::runtime_error("--method: tabu or anneal");
    }
    if (has("--seed")) o.seed = static_cast<uint64_t>(ToInt(options.at("--seed"), "--seed"));
    if (has("--tenure")) o.tenure = static_cast<int>(ToInt(options.at("--tenure"), "--tenure"));
    if (has("--restart")) o.restartAfter = ToInt(options.at("--restart"), "--restart");
    if (has("--t0")) o.startTemperature = std::stod(options.at("--t0"));
    if (has("--end")) o.endRatio = std::stod(options.at("--end"));
    if (has("--step")) o.stepMoves = ToInt(options.at("--step"), "--step");
    // --seconds is read as whole seconds and defaults to 60; the entries branch uses it per try,
    // the V K T branch as the search limit.
    const double seconds =
        has("--seconds") ? static_cast<double>(ToInt(options.at("--seconds"), "--seconds")) : 60.0;
    const bool useInvariant = flags.count("--no-invariant") == 0;
    // Several groups may be given, separated by ';'; the V K T branch demands exactly one.
    const std::vector<std::string> givenGroups =
        has("--group") ? SplitList(options.at("--group"), ';') : std::vector<std::string>{};

    if (positional.empty()) {
        // Built-in entries: from the present design down to the table's row count.
        const double total = has("--total")
                                 ? static_cast<double>(ToInt(options.at("--total"), "--total"))
                                 : 10 * seconds;
        // Each value in entries indexes kBuiltinTable directly and is also the entry number passed
        // to currentRows, offer and PlanForEntry.
        for (int i : entries) {
            const auto& e = kombora::kBuiltinTable[static_cast<std::size_t>(i)];
            const auto g = kombora::BuiltinGuarantees(i);
            // Only entries with exactly one guarantee, where drawn equals matches and matches is
            // at least 2, are searched; the others are skipped without a message.
            if (g.size() != 1 || g[0].drawn != g[0].matches || g[0].matches < 2) continue;
            const int ours = currentRows(i);
            // Skips entries whose present design, or -1 when there is none, is already at or below
            // TR, the floor of the descent.
            if (ours <= e.TR) continue;
            const int v = e.WZ, k = e.RG, t = e.GA;
            const OrbitPlan plan = PlanForEntry(i);
            std::vector<std::string> groups = givenGroups;
            OrbitDescentOptions d;
            d.search = o;
            // Group choice: --group first, then the entry's plan, whose method and tenure apply
            // unless given on the command line, then CandidateGroups bounded by TR rows.
            if (groups.empty() && !plan.groups.empty()) {
                groups = plan.groups;
                if (!has("--method")) d.search.method = plan.method;
                if (!has("--tenure")) d.search.tenure = plan.tenure;
            }
            if (groups.empty()) groups = CandidateGroups(v, k, t, e.TR);
            d.secondsPerTry = seconds;
            d.totalSeconds = total;
            d.useInvariant = useInvariant;
            if (has("--keep")) d.keep = static_cast<int>(ToInt(options.at("--keep"), "--keep"));
            // XOR with the entry index times a fixed constant gives each entry its own random
            // stream from one --seed; entry 0 uses the seed unchanged.
            d.search.seed = o.seed ^ (static_cast<uint64_t>(i) * 0x9E3779B97F4A7C15ULL);
            const int reached = OrbitDescend(
                v, k, t, ours, e.TR, groups, d,
                [&](const std::vector<Mask>& rows, const std::string& method) {
                    return offer(i, rows, method);
                },
                [&](const std::string& line) {
                    std::cerr << "entry " << i << ": " << line << std::endl;
                });
            std::cerr << "entry " << i << ": " << ours << " -> " << reached << " rows (table "
                      << e.TR << ")" << std::endl;
        }
        return 0;
    }

    // This branch runs a single search for one group at a fixed row bound, with no descent.
    if (positional.size() != 3) throw std::runtime_error("orbit needs V K T or --entries");
    const int v = static_cast<int>(ToInt(positional[0], "V"));
    const int k = static_cast<int>(ToInt(positional[1], "K"));
    const int t = static_cast<int>(ToInt(positional[2], "T"));
    if (v < 2 || v > 64 || k < 1 || k > v || t < 2 || t > k)
        throw std::runtime_error("need 2 <= T <= K <= V <= 64");
    if (!has("--rows")) throw std::runtime_error("orbit needs --rows B");
    const int rows = static_cast<int>(ToInt(options.at("--rows"), "--rows"));
    if (flags.count("--list")) {
        for (const auto& groupText : CandidateGroups(v, k, t, rows)) {
            // --list prints each candidate with its name, order and the layout it would get at
            // --rows, without searching.
            const PermGroup group = ParseGroup(v, groupText);
            std::cout << groupText << "\t" << group.Name() << ", order " << group.Order() << "\t"
                      << DescribeLayout(group, LayoutFor(group, k, rows, -1, useInvariant)) << "\n";
        }
        return 0;
    }
    if (givenGroups.size() != 1) throw std::runtime_error("orbit needs --group SPEC (or --list)");
    const PermGroup group = ParseGroup(v, givenGroups[0]);
    // --full defaults to -1 and is passed to LayoutFor as given.
    const int full = has("--full") ? static_cast<int>(ToInt(options.at("--full"), "--full")) : -1;
    OrbitLayout layout = LayoutFor(group, k, rows, full, useInvariant);
    if (has("--loose")) {
        layout.loose = static_cast<int>(ToInt(options.at("--loose"), "--loose"));
        // A --loose override changes the layout that LayoutFor sized, so it is checked again
        // against --rows.
        if (LayoutRows(group, layout) > rows)
            throw std::runtime_error("the layout has more than --rows rows");
    }
    o.maxSeconds = seconds;
    const auto began = std::chrono::steady_clock::now();
    const auto res = SearchInvariant(v, k, t, group, layout, o);
    const double secs =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::cerr << (res.rows.empty() ? "not found" : "found") << " C(" << v << "," << k << "," << t
              << ") invariant under " << group.Name() << " (order " << group.Order() << "), "
              << DescribeLayout(group, layout) << ", at most " << LayoutRows(group, layout)
              << " rows: least uncovered " << LeastText(res.bestCost) << ", " << res.moves
              << " moves, " << res.restarts << " restarts, " << secs << " s\n";
    // Exit code 1 means no design was found.
    if (res.rows.empty()) return 1;
    const Problem p{v, k, {{t, t}}};
    // Before anything is written, the result is checked again with IsValid for v, k and the pair
    // {t, t}, and against --rows.
    if (!IsValid(p, res.rows) || static_cast<int>(res.rows.size()) > rows) {
        std::cerr << "internal error: the developed rows do not cover\n";
        return 1;
    }
    std::cerr << res.rows.size() << " distinct rows\n";
    if (has("--out")) {
        std::string text;
        for (Mask r : Canonical(res.rows)) text += FormatRow(r) + "\n";
        // --out writes the canonical rows through WriteFileAtomically; the same rows go to stdout
        // either way.
        kombora::WriteFileAtomically(options.at("--out"), text);
    }
    for (Mask r : Canonical(res.rows)) std::cout << FormatRow(r) << "\n";
    return 0;
}

}  // namespace designgen
