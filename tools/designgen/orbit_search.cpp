/*
 * Searches for k-point rows on v points so that every t-set of points lies in a row after the base
 * rows are developed under a permutation group; each base row stands for its whole orbit and each
 * loose row stands only for itself. ParseGroup builds a PermGroup from text, and LayoutFor splits
 * a row budget into full base rows, rows invariant under one group element, and loose rows.
 * OrbitCoverState keeps, for the current rows, hold counts per t-set orbit and per t-set, plus the
 * number of t-sets still uncovered, which is the cost. Tabu and Anneal change that state by
 * exchanging points or cycles until the cost is zero, time runs out or the stop flag is set;
 * SearchInvariant picks which one runs.
 */
#include "orbit_search.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <numeric>
#include <sstream>
#include <stdexcept>
#include <unordered_set>

namespace designgen {

namespace {

// Calls f(mask) for every r-subset of the points of m.
template <class F>
void ForEachPart(Mask m, int r, F&& f) {
    // The points of m in ascending order; there is at most one entry per bit of m.
    int pts[64];
    int n = 0;
    for (; m; m &= m - 1) pts[n++] = std::countr_zero(m);
    if (r > n || r < 0) return;
    // With r == 0 the empty set is passed once, so the (t-1)-subset loops in Exchange and CacheRow
    // still run once when t is 1.
    if (r == 0) {
        f(Mask{0});
        return;
    }
    // idx holds strictly increasing positions into pts. partial[i] is the union of the first i
    // chosen points, so changing position i only rebuilds partial[i+1..r]. For points {0,2,5} and
    // r = 2 the calls are {0,2}, {0,5}, {2,5}.
    int idx[64];
    Mask partial[65];
    partial[0] = 0;
    for (int i = 0; i < r; ++i) {
        idx[i] = i;
        partial[i + 1] = partial[i] | (Mask{1} << pts[i]);
    }
    while (true) {
        f(partial[r]);
        // Steps back to the rightmost position that can still advance; position i can reach at
        // most n - r + i.
        int i = r - 1;
        while (i >= 0 && idx[i] == n - r + i) --i;
        if (i < 0) return;
        // Advances that position and resets the later positions to consecutive values, extending
        // the partial unions as it goes.
        ++idx[i];
        partial[i + 1] = partial[i] | (Mask{1} << pts[idx[i]]);
        for (int j = i + 1; j < r; ++j) {
            idx[j] = idx[j - 1] + 1;
            partial[j + 1] = partial[j] | (Mask{1} << pts[idx[j]]);
        }
    }
}

bool IsPrime(int p) {
    if (p < 2) return false;
    for (int d = 2; d * d <= p; ++d) {
        if (p % d == 0) return false;
    }
    return true;
}

// Finds the multiplicative order of each g by repeated multiplication and returns the first g
// whose order is p - 1. Both callers pass it a p that IsPrime has accepted.
int PrimitiveRoot(int p) {
    for (int g = 2; g < p; ++g) {
        int x = 1;
        int order = 0;
        do {
            x = x * g % p;
            ++order;
        } while (x != 1);
        if (order == p - 1) return g;
    }
    return 1;  // p = 2
}

int PowMod(int a, int e, int p) {
    // Using 1 % p makes the result 0 when p is 1. The loop is linear in e, and the callers keep e
    // below p.
    int r = 1 % p;
    for (int i = 0; i < e; ++i) r = r * a % p;
    return r;
}

int InverseMod(int a, int p) {
    for (int x = 1; x < p; ++x) {
        if (a * x % p == 1) return x;
    }
    throw std::invalid_argument("no inverse");
}

Perm Identity(int v) {
    Perm p(static_cast<std::size_t>(v));
    for (int i = 0; i < v; ++i) p[static_cast<std::size_t>(i)] = static_cast<uint8_t>(i);
    return p;
}

// Rejects empty text, signs and spaces before std::stoi, so that the error message names the whole
// group text.
int ToNumber(const std::string& s, const std::string& groupText) {
    if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos)
        throw std::invalid_argument("group \"" + groupText + "\": \"" + s + "\" is not a number");
    return std::stoi(s);
}

// A trailing separator yields no final empty piece, so "3,2," gives {"3","2"}. An empty piece
// between two separators is kept, and ToNumber then rejects it.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::stringstream ss(s);
    std::string part;
    while (std::getline(ss, part, sep)) out.push_back(part);
    return out;
}

// Sums of unit sizes reachable from units i.. : reach[i] bit s set when some of them make s.
std::vector<uint64_t> Reachable(const std::vector<Mask>& units) {
    // reach[i] is built from reach[i+1] by either skipping unit i or shifting in its size. For
    // unit sizes {2,3}: reach[2] = {0}, reach[1] = {0,3} and reach[0] = {0,2,3,5}.
    std::vector<uint64_t> reach(units.size() + 1, 0);
    reach[units.size()] = 1;
    for (std::size_t i = units.size(); i-- > 0;) {
        reach[i] = reach[i + 1] | (reach[i + 1] << Popcount(units[i]));
    }
    return reach;
}

// A random union of units with exactly k points; 0 when none exists.
Mask RandomUnion(std::vector<Mask> units, int k, std::mt19937_64& rng) {
    std::shuffle(units.begin(), units.end(), rng);
    const auto reach = Reachable(units);
    // Returns 0 before building anything when no subset of the units sums to k.
    if (!((reach[0] >> k) & 1)) return 0;
    Mask row = 0;
    int left = k;
    // Keeps the invariant that bit `left` of reach[i] is set. Because reach[i] is the union of the
    // skip and take cases, at least one of canTake and canSkip always holds, so the loop ends with
    // left at 0.
    for (std::size_t i = 0; i < units.size() && left > 0; ++i) {
        const int size = Popcount(units[i]);
        const bool canTake = size <= left && ((reach[i + 1] >> (left - size)) & 1);
        const bool canSkip = (reach[i + 1] >> left) & 1;
        // A coin flip decides only when both choices stay feasible; the shuffle above randomizes
        // the order in which units are offered.
        if (canTake && (!canSkip || rng() % 2 == 0)) {
            row |= units[i];
            left -= size;
        }
    }
    return row;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Groups

PermGroup::PermGroup(int v, const std::vector<Perm>& generators, std::string name, int maxOrder)
    : v_(v), name_(std::move(name)) {
    // Each generator must have exactly v entries that form a permutation of 0..v-1, because Image
    // and Cycles index them without checks.
    if (v < 1 || v > 64) throw std::invalid_argument("a group acts on 1..64 points");
    for (const Perm& g : generators) {
        if (static_cast<int>(g.size()) != v)
            throw std::invalid_argument("a generator has the wrong number of points");
        std::vector<bool> seen(static_cast<std::size_t>(v), false);
        for (uint8_t x : g) {
            if (x >= v || seen[x]) throw std::invalid_argument("a generator is no permutation");
            seen[x] = true;
        }
    }
    // Keys each permutation by its bytes, one char per point, so the hash set can detect repeats.
    auto key = [](const Perm& p) { return std::string(p.begin(), p.end()); };
    std::unordered_set<std::string> known;
    // Element 0 is always the identity; Develop relies on this to put the row itself first.
    elements_.push_back(Identity(v));
    known.insert(key(elements_[0]));
    // Closure: every product of a known element with a generator.
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        for (const Perm& g : generators) {
            Perm p(static_cast<std::size_t>(v));
            for (int x = 0; x < v; ++x) {
                p[static_cast<std::size_t>(x)] = g[elements_[i][static_cast<std::size_t>(x)]];
            }
            if (known.insert(key(p)).second) {
                elements_.push_back(std::move(p));
                if (static_cast<int>(elements_.size()) > maxOrder) {
                    throw std::invalid_argument("the group " + name_ + " has more than " +
                                                std::to_string(maxOrder) + " elements");
                }
            }
        }
    }
}

Mask PermGroup::Image(int g, Mask m) const {
    const Perm& p = elements_[static_cast<std::size_t>(g)];
    Mask out = 0;
    // Moves each point x of m to p[x].
    for (; m; m &= m - 1) out |= Mask{1} << p[static_cast<std::size_t>(std::countr_zero(m))];
    return out;
}

// Because element 0 is the identity, out[0] is m itself. The remaining images are sorted and
// deduplicated, and copies of m are removed, so the result is the orbit with m first and each
// member listed once. Rotating {0,1,2} with m = 0b001 gives [001, 010, 100].
std::vector<Mask> PermGroup::Develop(Mask m) const {
    std::vector<Mask> out;
    for (int g = 0; g < Order(); ++g) out.push_back(Image(g, m));
    std::sort(out.begin() + 1, out.end());
    out.erase(std::unique(out.begin() + 1, out.end()), out.end());
    out.erase(std::remove(out.begin() + 1, out.end(), m), out.end());
    return out;
}

int PermGroup::ElementOrder(int g) const {
    int order = 1;
    // The lcm of the cycle lengths, with fixed points counting as cycles of length 1. For (0 1
    // 2)(3 4) the result is 6.
    for (Mask c : Cycles(g)) order = std::lcm(order, Popcount(c));
    return order;
}

// Every point falls in exactly one returned mask, fixed points included as single bits. Cycles are
// listed in order of their smallest point.
std::vector<Mask> PermGroup::Cycles(int g) const {
    const Perm& p = elements_[static_cast<std::size_t>(g)];
    std::vector<Mask> out;
    Mask seen = 0;
    for (int x = 0; x < v_; ++x) {
        if (seen & (Mask{1} << x)) continue;
        Mask c = 0;
        for (int y = x; !(c & (Mask{1} << y)); y = p[static_cast<std::size_t>(y)]) {
            c |= Mask{1} << y;
        }
        seen |= c;
        out.push_back(c);
    }
    return out;
}

// Accepts cyc:L1,L2,..., aff:P:D, psl:Q or perm:(a b ...)/(...). Points are 0-based internally and
// 1-based in perm text. Points the group does not use stay fixed, and malformed text throws
// std::invalid_argument.
PermGroup ParseGroup(int v, const std::string& groupText) {
    const auto colon = groupText.find(':');
    if (colon == std::string::npos)
        throw std::invalid_argument("group \"" + groupText + "\": cyc:, aff:, psl: or perm:");
    const std::string kind = groupText.substr(0, colon);
    const std::string rest = groupText.substr(colon + 1);
    auto tooMany = [&](int used) {
        if (used > v) {
            throw std::invalid_argument("group \"" + groupText + "\" needs " +
                                        std::to_string(used) + " points, the design has " +
                                        std::to_string(v));
        }
    };
    // Lays out cycles of the given lengths on consecutive points from 0. For "cyc:3,2" with v = 6
    // the generator is (0 1 2)(3 4) with point 5 fixed, and the name is "Z_6 on cycles 3,2 + 1
    // fixed".
    if (kind == "cyc") {
        Perm g = Identity(v);
        int at = 0;
        std::string name = "Z";
        int order = 1;
        for (const auto& part : Split(rest, ',')) {
            const int len = ToNumber(part, groupText);
            if (len < 1) throw std::invalid_argument("group \"" + groupText + "\": empty cycle");
            tooMany(at + len);
            for (int i = 0; i < len; ++i) {
                g[static_cast<std::size_t>(at + i)] = static_cast<uint8_t>(at + (i + 1) % len);
            }
            at += len;
            order = std::lcm(order, len);
        }
        name += "_" + std::to_string(order) + " on cycles " + rest;
        if (at < v) name += " + " + std::to_string(v - at) + " fixed";
        return PermGroup(v, {g}, name);
    }
    if (kind == "aff") {
        const auto parts = Split(rest, ':');
        if (parts.size() != 2) throw std::invalid_argument("group \"" + groupText + "\": aff:P:D");
        const int p = ToNumber(parts[0], groupText);
        const int d = ToNumber(parts[1], groupText);
        if (!IsPrime(p) || d < 1 || (p - 1) % d != 0)
            throw std::invalid_argument("group \"" + groupText +
                                        "\": P prime and D dividing P - 1");
        tooMany(p);
        Perm shift = Identity(v), mul = Identity(v);
        // Since the primitive root has order p - 1, raising it to (p - 1) / d gives an element a
        // of order d. For p = 7 and d = 3, PrimitiveRoot gives 3 and a = 3^2 mod 7 = 2, whose
        // powers are 2, 4, 1.
        const int a = PowMod(PrimitiveRoot(p), (p - 1) / d, p);
        for (int x = 0; x < p; ++x) {
            shift[static_cast<std::size_t>(x)] = static_cast<uint8_t>((x + 1) % p);
            mul[static_cast<std::size_t>(x)] = static_cast<uint8_t>(x * a % p);
        }
        std::string name =
            "x -> ax + b on Z_" + std::to_string(p) + ", a of order " + std::to_string(d);
        if (p < v) name += ", " + std::to_string(v - p) + " fixed";
        return PermGroup(v, {shift, mul}, name);
    }
    // Acts on points 0..q-1 plus inf = q through three generators: x -> x + 1, multiplication by w
    // (the square of a primitive root), and x -> -1/x with 0 and inf swapped.
    if (kind == "psl") {
        const int q = ToNumber(rest, groupText);
        if (!IsPrime(q) || q < 3)
            throw std::invalid_argument("group \"" + groupText + "\": Q odd prime");
        tooMany(q + 1);
        const int inf = q;
        Perm shift = Identity(v), square = Identity(v), invert = Identity(v);
        const int w = PowMod(PrimitiveRoot(q), 2, q);
        for (int x = 0; x < q; ++x) {
            shift[static_cast<std::size_t>(x)] = static_cast<uint8_t>((x + 1) % q);
            square[static_cast<std::size_t>(x)] = static_cast<uint8_t>(x * w % q);
            // InverseMod is never given 0 here because that case maps to inf; q - x^-1 is reduced
            // mod q. For q = 5 and x = 1 this gives 4.
            invert[static_cast<std::size_t>(x)] =
                static_cast<uint8_t>(x == 0 ? inf : (q - InverseMod(x, q)) % q);
        }
        invert[static_cast<std::size_t>(inf)] = 0;
        std::string name = "PSL(2," + std::to_string(q) + ")";
        if (q + 1 < v) name += ", " + std::to_string(v - q - 1) + " fixed";
        return PermGroup(v, {shift, square, invert}, name);
    }
    // Generators are separated by '/' and written in 1-based cycle notation, with spaces or commas
    // between numbers. Points outside every cycle stay fixed.
    if (kind == "perm") {
        std::vector<Perm> gens;
        for (const auto& text : Split(rest, '/')) {
            Perm g = Identity(v);
            std::vector<int> cycle;
            bool open = false;
            std::string number;
            auto flushNumber = [&] {
                if (number.empty()) return;
                const int x = ToNumber(number, groupText);
                if (x < 1 || x > v)
                    throw std::invalid_argument("group \"" + groupText + "\": point " + number +
                                                " outside 1.." + std::to_string(v));
                cycle.push_back(x - 1);
                number.clear();
            };
            for (char c : text) {
                if (c == '(') {
                    if (open) throw std::invalid_argument("group \"" + groupText + "\": nested (");
                    open = true;
                    cycle.clear();
                } else if (c == ')') {
                    // A number written just before ')' has to join the cycle before the cycle is
                    // closed.
                    flushNumber();
                    if (!open)
                        throw std::invalid_argument("group \"" + groupText + "\": ) without (");
                    open = false;
                    // Maps each cycle point to the next one and the last point back to the first.
                    // A one-point cycle or "()" leaves g unchanged.
                    for (std::size_t i = 0; i < cycle.size(); ++i) {
                        g[static_cast<std::size_t>(cycle[i])] =
                            static_cast<uint8_t>(cycle[(i + 1) % cycle.size()]);
                    }
                } else if (c == ' ' || c == ',') {
                    flushNumber();
                } else if (c >= '0' && c <= '9') {
                    number += c;
                } else {
                    throw std::invalid_argument("group \"" + groupText + "\": unexpected '" +
                                                std::string(1, c) + "'");
                }
            }
            if (open) throw std::invalid_argument("group \"" + groupText + "\": ( without )");
            gens.push_back(g);
        }
        return PermGroup(v, gens, "generated by " + rest);
    }
    throw std::invalid_argument("group \"" + groupText + "\": cyc:, aff:, psl: or perm:");
}

// Counts the rows after development: |G| for each full row, |G| / order(g) for each invariant row
// and 1 for each loose row. With |G| = 12, two full rows and one row invariant under an element of
// order 2, the count is 24 + 6 = 30.
int LayoutRows(const PermGroup& group, const OrbitLayout& layout) {
    int rows = layout.full * group.Order() + layout.loose;
    for (int g : layout.invariant) rows += group.Order() / group.ElementOrder(g);
    return rows;
}

OrbitLayout LayoutFor(const PermGroup& group, int k, int rows, int full, bool useInvariant) {
    OrbitLayout layout;
    // A negative full means as many full rows as fit; otherwise the request is capped at rows /
    // |G|.
    layout.full = full >= 0 ? std::min(full, rows / group.Order()) : rows / group.Order();
    int left = rows - layout.full * group.Order();
    if (useInvariant) {
        // One element per orbit length an invariant row can have.
        std::vector<std::pair<int, int>> options;  // orbit length, element
        for (int g = 1; g < group.Order(); ++g) {
            // The orbit length counted for a row fixed by g, matching LayoutRows.
            const int len = group.Order() / group.ElementOrder(g);
            if (len < 2) continue;  // a row fixed by all of G: a loose row does the same
            bool known = false;
            for (const auto& o : options) known = known || o.first == len;
            if (known) continue;
            // Keeps g only if some union of its cycles has exactly k points, so that RandomStart
            // can fill its slot. Only the first element found for each orbit length is kept.
            if ((Reachable(group.Cycles(g))[0] >> k) & 1) options.push_back({len, g});
        }
        // Fills the remainder greedily, longest orbits first. With |G| = 12 and 30 rows: full = 2,
        // left = 6, and with options of lengths 6 and 4, one row of length 6 is taken and no rows
        // are left loose.
        std::sort(options.rbegin(), options.rend());
        for (const auto& [len, g] : options) {
            while (len <= left) {
                layout.invariant.push_back(g);
                left -= len;
            }
        }
    }
    layout.loose = left;
    return layout;
}

std::string DescribeLayout(const PermGroup& group, const OrbitLayout& layout) {
    std::string s = std::to_string(layout.full) + " base rows";
    for (int g : layout.invariant) {
        s += " + 1 invariant under an element of order " + std::to_string(group.ElementOrder(g));
    }
    if (layout.loose) s += " + " + std::to_string(layout.loose) + " loose rows";
    return s;
}

// ---------------------------------------------------------------------------------------------
// State

OrbitCoverState::OrbitCoverState(int k, int t, const PermGroup& group, const OrbitLayout& layout)
    : v_(group.V()), k_(k), t_(t), group_(group) {
    if (t < 1 || k < t || v_ < k || t > 15)
        throw std::invalid_argument("need 1 <= t <= k <= v and t <= 15");
    // A table of C(n, i) stored at n * 16 + i and capped at the uint32 maximum. Columns up to 15
    // cover every index CacheRow and ExchangeDeltas read while t stays at most 15.
    binom_.assign(65 * 16, 0);
    for (int n = 0; n <= 64; ++n) {
        for (int i = 0; i < 16; ++i) {
            binom_[static_cast<std::size_t>(n * 16 + i)] = static_cast<uint32_t>(
                std::min<uint64_t>(Binom()(n, i), std::numeric_limits<uint32_t>::max()));
        }
    }
    const uint64_t n = Binom()(v_, t);
    if (n > 20'000'000) throw std::invalid_argument("too many t-sets to search");
    // sets[r] is the t-set of rank r. The loop labels each unlabeled t-set with a new orbit and
    // stores that orbit's members contiguously, representative first.
    const std::vector<Mask> sets = AllSubsets(v_, t);
    orbit_.assign(n, std::numeric_limits<uint32_t>::max());
    for (uint32_t r = 0; r < n; ++r) {
        if (orbit_[r] != std::numeric_limits<uint32_t>::max()) continue;
        const uint32_t o = static_cast<uint32_t>(memberStart_.size());
        memberStart_.push_back(static_cast<uint32_t>(members_.size()));
        for (Mask m : group.Develop(sets[r])) {
            orbit_[RankOf(m)] = o;
            members_.push_back(m);
        }
    }
    const std::size_t orbits = memberStart_.size();
    // A sentinel entry so that memberStart_[o + 1] also works for the last orbit.
    memberStart_.push_back(static_cast<uint32_t>(members_.size()));
    baseCount_.assign(orbits, 0);
    looseHeld_.assign(orbits, 0);
    looseCount_.assign(n, 0);
    open_.resize(orbits);
    openAt_.resize(orbits);
    // Every orbit starts open and every t-set starts uncovered, because all rows start empty.
    for (uint32_t o = 0; o < orbits; ++o) {
        open_[o] = o;
        openAt_[o] = static_cast<int32_t>(o);
    }
    cost_ = static_cast<int64_t>(n);

    // Units: single points for rows free in G, the cycles of an element for invariant rows.
    std::vector<Mask> points;
    // Unit set 0 holds single points. Unit set j + 1 holds the cycles of the j-th invariant
    // element, so a row stays a union of whole cycles.
    for (int p = 0; p < v_; ++p) points.push_back(Mask{1} << p);
    unitSets_.push_back(points);
    for (int g : layout.invariant) unitSets_.push_back(group.Cycles(g));
    // unitOf_[j * 64 + p] is the unit of set j that contains point p.
    unitOf_.assign(unitSets_.size() * 64, 0);
    for (std::size_t j = 0; j < unitSets_.size(); ++j) {
        for (Mask u : unitSets_[j]) {
            for (Mask m = u; m; m &= m - 1)
                unitOf_[j * 64 + static_cast<std::size_t>(std::countr_zero(m))] = u;
        }
    }
    // Slot order is the full base slots, then the invariant slots (also base, since they lie below
    // baseSlots_), then the loose slots. unitSet_ maps each slot to its unit set.
    baseSlots_ = layout.full + static_cast<int>(layout.invariant.size());
    for (int s = 0; s < layout.full; ++s) unitSet_.push_back(0);
    for (std::size_t j = 0; j < layout.invariant.size(); ++j)
        unitSet_.push_back(static_cast<int>(j + 1));
    for (int s = 0; s < layout.loose; ++s) unitSet_.push_back(0);
    rows_.assign(unitSet_.size(), 0);
    rowParts_.resize(rows_.size());
    rowSubsets_.resize(rows_.size());
    rowCacheValid_.assign(rows_.size(), false);
}

const Mask* OrbitCoverState::MembersBegin(int orbit) const {
    return members_.data() + memberStart_[static_cast<std::size_t>(orbit)];
}

const Mask* OrbitCoverState::MembersEnd(int orbit) const {
    return members_.data() + memberStart_[static_cast<std::size_t>(orbit) + 1];
}

// openAt_ is -1 for a closed orbit and otherwise the orbit's index in open_, so both opening and
// closing take constant time.
void OrbitCoverState::Open(int o) {
    if (openAt_[static_cast<std::size_t>(o)] >= 0) return;
    openAt_[static_cast<std::size_t>(o)] = static_cast<int32_t>(open_.size());
    open_.push_back(static_cast<uint32_t>(o));
}

void OrbitCoverState::Close(int o) {
    const int32_t at = openAt_[static_cast<std::size_t>(o)];
    if (at < 0) return;
    const uint32_t last = open_.back();
    // Swap-removes the orbit: the last open orbit takes its place.
    open_[static_cast<std::size_t>(at)] = last;
    openAt_[last] = at;
    open_.pop_back();
    openAt_[static_cast<std::size_t>(o)] = -1;
}

// An orbit is open exactly when no base row holds a member and some member is not held by a loose
// row. When the first base holder arrives, the members no loose row holds become covered; when the
// last one leaves, they become uncovered again. For an orbit of 6 with 2 loose-held members the
// cost moves by 4.
void OrbitCoverState::AddBase(Mask s, int delta) {
    const uint32_t o = orbit_[FastRank(s)];
    const int64_t size = memberStart_[o + 1] - memberStart_[o];
    if (delta > 0) {
        if (baseCount_[o]++ == 0) {
            cost_ -= size - looseHeld_[o];
            Close(static_cast<int>(o));
        }
    } else if (--baseCount_[o] == 0) {
        cost_ += size - looseHeld_[o];
        if (size > looseHeld_[o]) Open(static_cast<int>(o));
    }
}

// looseCount_ counts the loose rows holding each t-set, and looseHeld_ counts the distinct t-sets
// of an orbit held that way. The cost changes only while no base row holds the orbit.
void OrbitCoverState::AddLoose(Mask s, int delta) {
    const uint32_t r = FastRank(s);
    const uint32_t o = orbit_[r];
    const int32_t size = static_cast<int32_t>(memberStart_[o + 1] - memberStart_[o]);
    if (delta > 0) {
        if (looseCount_[r]++ != 0) return;
        ++looseHeld_[o];
        if (baseCount_[o] != 0) return;
        --cost_;
        if (looseHeld_[o] == size) Close(static_cast<int>(o));
    } else {
        if (--looseCount_[r] != 0) return;
        --looseHeld_[o];
        if (baseCount_[o] != 0) return;
        ++cost_;
        Open(static_cast<int>(o));
    }
}

void OrbitCoverState::SetRow(int s, Mask row) {
    const bool base = s < baseSlots_;
    rowCacheValid_[static_cast<std::size_t>(s)] = false;
    Mask& r = rows_[static_cast<std::size_t>(s)];
    // A row of 0 contributes no t-sets. The old t-sets are removed before the new ones are added.
    if (r) ForEachPart(r, t_, [&](Mask m) { base ? AddBase(m, -1) : AddLoose(m, -1); });
    r = row;
    if (r) ForEachPart(r, t_, [&](Mask m) { base ? AddBase(m, +1) : AddLoose(m, +1); });
}

// Requires out to lie inside the row and in to be disjoint from it. Only t-sets meeting in or out
// change. Returns the cost change, and Exchange(s, in, out) undoes the call.
int64_t OrbitCoverState::Exchange(int s, Mask out, Mask in) {
    const int64_t before = cost_;
    const bool base = s < baseSlots_;
    rowCacheValid_[static_cast<std::size_t>(s)] = false;
    Mask& row = rows_[static_cast<std::size_t>(s)];
    const Mask rest = row & ~out;
    const Mask next = rest | in;
    auto apply = [&](Mask m, int delta) { base ? AddBase(m, delta) : AddLoose(m, delta); };
    // For single points, the gained t-sets are in plus t - 1 points of rest, and the lost ones are
    // out plus the same subsets. For a row {0,1,2} with t = 2, out {2} and in {5}: {0,5} and {1,5}
    // are added, then {0,2} and {1,2} are removed. Adding first keeps counts of keys that are held
    // on both sides from passing through zero.
    if (Popcount(in) == 1 && Popcount(out) == 1) {
        ForEachPart(rest, t_ - 1, [&](Mask m) { apply(m | in, +1); });
        ForEachPart(rest, t_ - 1, [&](Mask m) { apply(m | out, -1); });
    } else {
        // The general case walks the new row for t-sets meeting in and the old row for t-sets
        // meeting out.
        ForEachPart(next, t_, [&](Mask m) {
            if (m & in) apply(m, +1);
        });
        ForEachPart(row, t_, [&](Mask m) {
            if (m & out) apply(m, -1);
        });
    }
    row = next;
    return cost_ - before;
}

// For each t-set of the row, records its key and the number of the row's t-sets sharing that key.
// For loose rows the keys are distinct ranks, so the count is 1; for base rows several t-sets can
// fall in one orbit. The cache holds until SetRow or Exchange clears it.
void OrbitCoverState::CacheRow(int s) {
    const std::size_t j = static_cast<std::size_t>(s);
    if (rowCacheValid_[j]) return;
    const bool base = s < baseSlots_;
    auto& parts = rowParts_[j];
    parts.clear();
    ForEachPart(rows_[j], t_, [&](Mask m) {
        const uint32_t r = FastRank(m);
        parts.push_back({base ? orbit_[r] : r, 0, m});
    });
    // How often the row holds each key.
    const std::size_t keys = base ? baseCount_.size() : looseCount_.size();
    // stamp_ and change_ grow to the larger key space on demand and are shared with
    // ExchangeDeltas.
    if (stamp_.size() < keys) {
        stamp_.assign(keys, 0);
        change_.assign(keys, 0);
    }
    // A stamp equal to epoch_ marks an entry as written during this pass, so change_ never needs
    // clearing. When epoch_ wraps to 0, all stamps are reset.
    if (++epoch_ == 0) {
        std::fill(stamp_.begin(), stamp_.end(), 0);
        epoch_ = 1;
    }
    for (const Part& p : parts) {
        if (stamp_[p.key] != epoch_) {
            stamp_[p.key] = epoch_;
            change_[p.key] = 0;
        }
        ++change_[p.key];
    }
    for (Part& p : parts) p.mult = static_cast<uint32_t>(change_[p.key]);
    // For each (t-1)-set S of the row, the rank of S + x with j points of S below x is
    // below[j] + C(x, j + 1): the points below x keep their places, those above move up.
    auto& subs = rowSubsets_[j];
    subs.clear();
    ForEachPart(rows_[j], t_ - 1, [&](Mask m) {
        Subset sub{m, {}};
        int pts[16];
        int n = 0;
        for (Mask x = m; x; x &= x - 1) pts[n++] = std::countr_zero(x);
        // Worked example: S = {1,4} and x = 2 give below = 1, so below[1] = C(1,1) + C(4,3) = 5;
        // adding C(2,2) = 1 gives rank 6 for {1,2,4}.
        for (int below = 0; below <= n; ++below) {
            uint32_t r = 0;
            for (int i = 0; i < n; ++i) {
                r += binom_[static_cast<std::size_t>(pts[i] * 16 + (i < below ? i + 1 : i + 2))];
            }
            sub.below[static_cast<std::size_t>(below)] = r;
        }
        subs.push_back(sub);
    });
    rowCacheValid_[j] = true;
}

// Requires in to be a single point outside the row and outs to lie inside it. For each out bit,
// writes into delta[out] the cost change of swapping that point for in, using only the counts and
// leaving the rows unchanged. Other entries of delta are left untouched.
void OrbitCoverState::ExchangeDeltas(int s, Mask in, Mask outs, int64_t* delta) {
    const bool base = s < baseSlots_;
    const std::size_t keys = base ? baseCount_.size() : looseCount_.size();
    if (stamp_.size() < keys) {
        stamp_.assign(keys, 0);
        change_.assign(keys, 0);
    }
    // A key is an orbit for base rows, a t-set for loose rows.
    auto count = [&](uint32_t q) {
        return base ? baseCount_[q] : static_cast<int32_t>(looseCount_[q]);
    };
    // The t-sets that stop or start being held when the key does.
    auto weight = [&](uint32_t q) -> int64_t {
        // For an orbit, its members that no loose row holds. For a t-set, 1 unless a base row
        // holds its orbit.
        if (base)
            return static_cast<int64_t>(memberStart_[q + 1] - memberStart_[q]) - looseHeld_[q];
        return baseCount_[orbit_[q]] == 0 ? 1 : 0;
    };
    auto nextEpoch = [&] {
        if (++epoch_ == 0) {
            std::fill(stamp_.begin(), stamp_.end(), 0);
            epoch_ = 1;
        }
    };
    CacheRow(s);
    // Critical: keys of the row's t-sets held no more often than the row holds them; only
    // these can be lost.
    critical_.clear();
    for (const Part& p : rowParts_[static_cast<std::size_t>(s)]) {
        // If count is at most mult, every holder of the key is a t-set in this row.
        if ((p.set & outs) && count(p.key) <= static_cast<int32_t>(p.mult)) critical_.push_back(p);
    }
    nextEpoch();
    const uint32_t criticalMark = epoch_;
    for (const Part& p : critical_) stamp_[p.key] = criticalMark;
    // The t-sets `in` makes with t - 1 points of the row, where they can gain (a key no row
    // holds) or save a critical key.
    added_.clear();
    // below is the number of S's points under x, and cx[below] = C(x, below + 1) completes the
    // rank formula from CacheRow.
    const int x = std::countr_zero(in);
    const Mask lower = in - 1;
    const uint32_t* cx = &binom_[static_cast<std::size_t>(x * 16 + 1)];
    for (const Subset& sub : rowSubsets_[static_cast<std::size_t>(s)]) {
        const int below = Popcount(sub.set & lower);
        const uint32_t r = sub.below[static_cast<std::size_t>(below)] + cx[below];
        const uint32_t q = base ? orbit_[r] : r;
        // Only keys that are held nowhere (a possible gain) or are critical (a possible save) can
        // change the cost.
        if (count(q) == 0 || stamp_[q] == criticalMark) added_.push_back({q, 0, sub.set});
    }
    for (Mask rest = outs; rest; rest &= rest - 1) {
        const int out = std::countr_zero(rest);
        const Mask outBit = Mask{1} << out;
        nextEpoch();
        const uint32_t e = epoch_;
        int64_t d = 0;
        auto touch = [&](uint32_t q) {
            if (stamp_[q] != e) {
                stamp_[q] = e;
                change_[q] = 0;
            }
        };
        for (const Part& p : added_) {
            // A t-set built from a subset that contains the out point does not exist after the
            // swap.
            if (p.set & outBit) continue;
            touch(p.key);
            // A key held nowhere counts as a gain once, on its first addition.
            if (change_[p.key]++ == 0 && count(p.key) == 0) d -= weight(p.key);
        }
        for (const Part& p : critical_) {
            if (!(p.set & outBit)) continue;
            touch(p.key);
            // Additions were counted first, so a critical key that is also re-added nets out and
            // is not lost.
            --change_[p.key];
        }
        for (const Part& p : critical_) {
            if (!(p.set & outBit)) continue;
            // Each lost key once: its change is set past zero after counting.
            if (count(p.key) + change_[p.key] == 0) {
                d += weight(p.key);
                change_[p.key] = 1 << 20;
            }
        }
        delta[out] = d;
    }
}

Mask OrbitCoverState::RandomUncovered(std::mt19937_64& rng) const {
    // Requires a nonzero cost so that open_ is not empty. No base row holds an open orbit, so any
    // member that no loose row holds is uncovered.
    const uint32_t o = open_[rng() % open_.size()];
    const Mask* b = MembersBegin(static_cast<int>(o));
    const std::size_t n = static_cast<std::size_t>(MembersEnd(static_cast<int>(o)) - b);
    if (looseHeld_[o] == 0) return b[rng() % n];
    for (int tries = 0; tries < 64; ++tries) {
        const Mask m = b[rng() % n];
        if (!HeldByLoose(m)) return m;
    }
    // An open orbit always has a member that no loose row holds, so the scan finds one when the
    // random tries miss.
    for (std::size_t i = 0; i < n; ++i) {
        if (!HeldByLoose(b[i])) return b[i];
    }
    return b[0];
}

std::vector<Mask> OrbitCoverState::Developed() const {
    std::vector<Mask> out;
    // Base rows are developed under the group and loose rows are taken as they are. Duplicate rows
    // across slots are then merged.
    for (int s = 0; s < Slots(); ++s) {
        if (s < baseSlots_) {
            for (Mask m : group_.Develop(Row(s))) out.push_back(m);
        } else {
            out.push_back(Row(s));
        }
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// ---------------------------------------------------------------------------------------------
// Search

namespace {

class Clock {
  public:
    explicit Clock(const OrbitSearchOptions& o) : o_(o), began_(std::chrono::steady_clock::now()) {}
    bool Over() const {
        // A null stop pointer means only maxSeconds ends the search.
        if (o_.stop && o_.stop->load(std::memory_order_relaxed)) return true;
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - began_).count() >
               o_.maxSeconds;
    }

  private:
    const OrbitSearchOptions& o_;
    std::chrono::steady_clock::time_point began_;
};

// Fills each slot with a random union of its units with k points. Single-point slots always
// succeed while k <= v; only a slot whose cycles cannot sum to k throws.
void RandomStart(OrbitCoverState& s, int k, std::mt19937_64& rng) {
    for (int j = 0; j < s.Slots(); ++j) {
        const Mask row = RandomUnion(s.Units(j), k, rng);
        if (row == 0) throw std::invalid_argument("no row of k points is a union of the cycles");
        s.SetRow(j, row);
    }
}

// A random exchange in a random slot: a unit of the row for a unit of the same size outside.
bool RandomMove(OrbitCoverState& s, std::mt19937_64& rng, int& slot, Mask& out, Mask& in) {
    for (int tries = 0; tries < 32; ++tries) {
        slot = static_cast<int>(rng() % static_cast<uint64_t>(s.Slots()));
        const Mask row = s.Row(slot);
        const auto& units = s.Units(slot);
        const Mask u = units[rng() % units.size()];
        if (u & row) continue;
        std::vector<Mask> outs;
        // An out unit of the same size keeps the row at k points and a union of its units.
        for (Mask w : units) {
            if ((w & row) == w && Popcount(w) == Popcount(u)) outs.push_back(w);
        }
        if (outs.empty()) continue;
        in = u;
        out = outs[rng() % outs.size()];
        return true;
    }
    return false;
}

// The moves that would hold a t-set of the orbit of `target`: for each slot and each t-set T
// of the orbit (of loose rows: T no row holds) with t - 1 points in the row, the unit of the
// missing point in and a unit of the row outside T of the same size out.
template <class F>
void ForEachCoveringMove(const OrbitCoverState& s, Mask target, F&& f) {
    // Uses every member of the target's orbit, because for a base slot holding any member covers
    // the whole orbit.
    const int orbit = s.OrbitOf(target);
    for (int slot = 0; slot < s.Slots(); ++slot) {
        const bool base = slot < s.BaseSlots();
        const Mask row = s.Row(slot);
        for (const Mask* m = s.MembersBegin(orbit); m != s.MembersEnd(orbit); ++m) {
            const Mask tset = *m;
            const Mask miss = tset & ~row;
            // Only t-sets with exactly one point outside the row can be completed by a single
            // exchange.
            if (Popcount(miss) != 1) continue;
            if (!base && s.HeldByLoose(tset)) continue;
            // The whole unit of the missing point goes in; it lies outside the row because rows
            // are unions of units.
            const Mask in = s.UnitOf(slot, std::countr_zero(miss));
            for (Mask rest = row & ~tset; rest;) {
                const Mask out = s.UnitOf(slot, std::countr_zero(rest));
                // Removing the whole unit visits each unit of the row once.
                rest &= ~out;
                // The out unit must leave T inside the row and match in's size so the row keeps k
                // points.
                if ((out & tset) || Popcount(out) != Popcount(in)) continue;
                f(slot, out, in);
            }
        }
    }
}

int64_t DefaultStep(const OrbitCoverState& s, int v, int k, int64_t given) {
    if (given > 0) return given;
    // slots * k * (v - k) is the number of single-point swaps. For v = 13, k = 4 and 3 slots that
    // is 108, so the floor of 2000 applies.
    return std::max<int64_t>(2000, static_cast<int64_t>(s.Slots()) * k * (v - k));
}

OrbitSearchResult Tabu(int v, int k, int t, const PermGroup& group, const OrbitLayout& layout,
                       const OrbitSearchOptions& o) {
    OrbitSearchResult result;
    std::mt19937_64 rng(o.seed);
    Clock clock(o);
    OrbitCoverState s(k, t, group, layout);
    const int64_t restartAfter = o.restartAfter > 0
                                     ? o.restartAfter
                                     : std::max<int64_t>(100'000, 20 * DefaultStep(s, v, k, 0));
    // until[slot * v + point] is the iteration up to which moving that point into that slot is
    // tabu.
    std::vector<int64_t> until(static_cast<std::size_t>(s.Slots()) * static_cast<std::size_t>(v),
                               0);
    result.bestCost = std::numeric_limits<int64_t>::max();
    const int tenure = std::max(1, o.tenure);
    // Moves already weighed for the present target: done[in point] holds the out points.
    std::vector<Mask> done(static_cast<std::size_t>(s.Slots()) * 64, 0);
    std::vector<std::size_t> touched;
    int64_t delta[64];
    for (bool first = true;; first = false) {
        if (!first) ++result.restarts;
        RandomStart(s, k, rng);
        std::fill(until.begin(), until.end(), 0);
        int64_t runBest = s.Cost();
        int64_t lastGain = 0;
        for (int64_t iter = 1;; ++iter) {
            result.bestCost = std::min(result.bestCost, s.Cost());
            if (s.Cost() == 0) {
                result.moves += iter;
                result.rows = s.Developed();
                // Every slot's row in slot order, loose rows included.
                for (int j = 0; j < s.Slots(); ++j) result.base.push_back(s.Row(j));
                return result;
            }
            // The clock is read only every 64 iterations.
            if ((iter & 63) == 0 && clock.Over()) {
                result.moves += iter;
                return result;
            }
            // Restarts from a new random start when runBest has not improved for restartAfter
            // iterations.
            if (iter - lastGain > restartAfter) {
                result.moves += iter;
                break;
            }
            const Mask target = s.RandomUncovered(rng);
            int bestSlot = -1;
            Mask bestOut = 0, bestIn = 0;
            int64_t bestDelta = std::numeric_limits<int64_t>::max();
            uint64_t ties = 0;
            // Clears only the entries set during the previous target.
            for (std::size_t j : touched) done[j] = 0;
            touched.clear();
            auto consider = [&](int slot, Mask out, Mask in, int64_t d) {
                const bool tabu =
                    until[static_cast<std::size_t>(slot * v + std::countr_zero(in))] > iter;
                // A tabu move is still allowed when it would bring the cost below this run's best.
                if (tabu && s.Cost() + d >= runBest) return;
                if (d < bestDelta) {
                    bestDelta = d;
                    bestSlot = slot;
                    bestOut = out;
                    bestIn = in;
                    ties = 1;
                } else if (d == bestDelta && rng() % ++ties == 0) {
                    bestSlot = slot;
                    bestOut = out;
                    bestIn = in;
                }
            };
            // Single points: the out points gathered per slot and in point, weighed at once;
            // cycles of invariant rows: each exchange made and undone.
            ForEachCoveringMove(s, target, [&](int slot, Mask out, Mask in) {
                // Deduplicates moves by slot, the lowest point of in and the lowest point of out;
                // one move can appear for several members of the orbit.
                const std::size_t key = static_cast<std::size_t>(slot) * 64 +
                                        static_cast<std::size_t>(std::countr_zero(in));
                const Mask outBit = Mask{1} << std::countr_zero(out);
                if (done[key] & outBit) return;
                if (!done[key]) touched.push_back(key);
                done[key] |= outBit;
                // Single-point moves are only gathered here; they are weighed in one batch below.
                if (Popcount(in) == 1) return;
                const int64_t d = s.Exchange(slot, out, in);
                s.Exchange(slot, in, out);
                consider(slot, out, in, d);
            });
            for (std::size_t key : touched) {
                const int slot = static_cast<int>(key / 64);
                const Mask in = Mask{1} << (key % 64);
                // Skips keys whose in unit is a cycle of several points; those were weighed above
                // by exchanging and undoing.
                if (s.UnitOf(slot, static_cast<int>(key % 64)) != in) continue;
                s.ExchangeDeltas(slot, in, done[key], delta);
                for (Mask m = done[key]; m; m &= m - 1) {
                    const int out = std::countr_zero(m);
                    consider(slot, Mask{1} << out, in, delta[out]);
                }
            }
            // With no move at all, the iteration passes without a change.
            if (bestSlot < 0 && !RandomMove(s, rng, bestSlot, bestOut, bestIn)) continue;
            s.Exchange(bestSlot, bestOut, bestIn);
            // Forbids moving the removed point back into this slot for tenure to 1.5 × tenure
            // iterations; with tenure 8 that is 8 to 12 iterations.
            until[static_cast<std::size_t>(bestSlot * v + std::countr_zero(bestOut))] =
                iter + tenure + static_cast<int64_t>(rng() % static_cast<uint64_t>(tenure / 2 + 1));
            if (s.Cost() < runBest) {
                runBest = s.Cost();
                lastGain = iter;
            }
        }
    }
}

OrbitSearchResult Anneal(int v, int k, int t, const PermGroup& group, const OrbitLayout& layout,
                         const OrbitSearchOptions& o) {
    OrbitSearchResult result;
    std::mt19937_64 rng(o.seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    Clock clock(o);
    OrbitCoverState s(k, t, group, layout);
    const int64_t step = DefaultStep(s, v, k, o.stepMoves);
    result.bestCost = std::numeric_limits<int64_t>::max();

    // One move: a random covering move for a random uncovered t-set, taken by the Metropolis
    // rule. True when taken.
    auto move = [&](double temp) {
        const Mask target = s.RandomUncovered(rng);
        int slot = -1;
        Mask out = 0, in = 0;
        uint64_t seen = 0;
        ForEachCoveringMove(s, target, [&](int j, Mask w, Mask u) {
            // Reservoir sampling makes each covering move equally likely.
            if (rng() % ++seen == 0) {
                slot = j;
                out = w;
                in = u;
            }
        });
        if (slot < 0 && !RandomMove(s, rng, slot, out, in)) return false;
        const int64_t d = s.Exchange(slot, out, in);
        // Improving or neutral moves are always taken. A worse move is taken with probability
        // exp(-d / temp); otherwise it is undone.
        if (d <= 0 || unit(rng) < std::exp(-static_cast<double>(d) / temp)) return true;
        s.Exchange(slot, in, out);
        return false;
    };

    double t0 = o.startTemperature;
    if (t0 <= 0) {
        // Swapping one point changes C(k-1, t-1) of the row's t-sets, which scales the first
        // guess. For k = 5 and t = 3 that is 6, so the guess is 0.6. Up to 16 sample rounds then
        // adjust t0 until 10–16% of moves are taken.
        t0 = std::max(0.5, static_cast<double>(Binom()(k - 1, t - 1)) / 10.0);
        RandomStart(s, k, rng);
        const int64_t sample = std::min<int64_t>(step, 20'000);
        for (int round = 0; round < 16 && s.Cost() > 0; ++round) {
            int64_t taken = 0, n = 0;
            for (; n < sample && s.Cost() > 0; ++n) taken += move(t0) ? 1 : 0;
            result.moves += n;
            const double rate =
                static_cast<double>(taken) / static_cast<double>(std::max<int64_t>(n, 1));
            if (rate < 0.10)
                t0 *= 1.4;
            else if (rate > 0.16)
                t0 /= 1.4;
            else
                break;
        }
    }
    for (bool first = true;; first = false) {
        if (!first) ++result.restarts;
        // Each run, the first one included, starts from a new random state, so the calibration
        // state is discarded.
        RandomStart(s, k, rng);
        double temp = t0;
        int frozen = 0;
        while (true) {
            int64_t taken = 0;
            for (int64_t n = 0; n < step; ++n) {
                result.bestCost = std::min(result.bestCost, s.Cost());
                if (s.Cost() == 0) {
                    result.moves += n;
                    result.rows = s.Developed();
                    for (int j = 0; j < s.Slots(); ++j) result.base.push_back(s.Row(j));
                    return result;
                }
                if ((n & 255) == 0 && clock.Over()) {
                    result.moves += n;
                    return result;
                }
                taken += move(temp) ? 1 : 0;
            }
            result.moves += step;
            // Cools by 0.999 after each block of step moves.
            temp *= 0.999;
            const double rate = static_cast<double>(taken) / static_cast<double>(step);
            // frozen counts consecutive blocks in which fewer than 0.5% of moves were taken. Fifty
            // such blocks, or a temperature below t0 × endRatio, start a restart.
            frozen = rate < 0.005 ? frozen + 1 : 0;
            if (frozen >= 50 || temp < t0 * o.endRatio) break;
        }
    }
}

}  // namespace

OrbitSearchResult SearchInvariant(int v, int k, int t, const PermGroup& group,
                                  const OrbitLayout& layout, const OrbitSearchOptions& options) {
    if (group.V() != v) throw std::invalid_argument("the group acts on another number of points");
    // An empty layout returns a default result without searching.
    if (layout.full + static_cast<int>(layout.invariant.size()) + layout.loose == 0) return {};
    return options.method == OrbitMethod::kTabu ? Tabu(v, k, t, group, layout, options)
                                                : Anneal(v, k, t, group, layout, options);
}

}  // namespace designgen
