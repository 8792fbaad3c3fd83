#pragma once

// The orbit search as a designgen command and as a step of `designgen improve`.

#include <atomic>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "combinatorics.h"
#include "orbit_search.h"

namespace designgen {

// Groups worth a try for a C(v, k, t) of at most `rows` rows, as ParseGroup text: Z_n on one,
// two or three cycles with up to three fixed points, x -> ax + b on Z_p with up to two fixed
// points, PSL(2, q) on q + 1 points; each small enough for at least one base row.
std::vector<std::string> CandidateGroups(int v, int k, int t, int rows);

// A design of a new smallest size for the running entry, with the text that says how it was
// made; returns true when it was kept.
using OfferRows = std::function<bool(const std::vector<Mask>& rows, const std::string& method)>;
// A line of progress.
using LogLine = std::function<void(const std::string& text)>;

struct OrbitDescentOptions {
    OrbitSearchOptions search;
    double secondsPerTry = 60;  // per group and row count
    double totalSeconds = 600;
    bool useInvariant = true;
    int keep = 3;  // groups tried again after they failed: the closest
};

// From a design of `current` rows, searches invariant designs of fewer rows, down to `floor`:
// at `floor` (halfway to it while the smallest design is more than 4 rows above), then halfway
// between the last row count searched in vain and the smallest design found. Each row count
// tries the groups that found designs, those not tried yet and, of the others, the `keep` that
// came closest. Offers every design of a new smallest size. Returns the smallest row count
// reached (current when none was found).
int OrbitDescend(int v, int k, int t, int current, int floor,
                 const std::vector<std::string>& groups, const OrbitDescentOptions& options,
                 const OfferRows& offer, const LogLine& log);

// The groups and method that measured best for a built-in entry, when the orbit search serves
// it better than the plain local search; empty groups otherwise.
struct OrbitPlan {
    std::vector<std::string> groups;
    OrbitMethod method = OrbitMethod::kTabu;
    int tenure = 6;
};
OrbitPlan PlanForEntry(int entry);

// One turn of `designgen improve` for an entry with a plan: an orbit descent of `seconds`
// from `current` rows down to `floor`, each group of the plan up to a quarter of the time
// per row count. Returns the smallest row count reached.
int RunOrbitPlan(const OrbitPlan& plan, int v, int k, int t, int current, int floor, double seconds,
                 uint64_t seed, const std::atomic<bool>* stop, const OfferRows& offer,
                 const LogLine& log);

// designgen orbit ...: see the usage text. `currentRows` gives the rows of an entry's present
// design (-1 when it has none), `offer` offers rows to an entry.
int CommandOrbit(
    const std::vector<std::string>& positional, const std::map<std::string, std::string>& options,
    const std::set<std::string>& flags, const std::function<int(int entry)>& currentRows,
    const std::function<bool(int entry, const std::vector<Mask>& rows, const std::string& method)>&
        offer,
    const std::vector<int>& entries);

}  // namespace designgen
