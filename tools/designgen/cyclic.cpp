/*
 * Searches by simulated annealing for a covering made of some free rows plus the n shifts of each
 * base row, where shifting rotates points 0..n-1 and fixes points from n up. CoverState holds the
 * free rows first and then each base row's n shifts in turn. Every orbit move applies the same
 * swap to all n shifts, so each orbit stays whole. The result is the sorted distinct rows once the
 * cost reaches 0, or an empty vector when moves or time run out or a stop is requested.
 */
#include "cyclic.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>

namespace designgen {

std::vector<Mask> AnnealCyclic(const CoverProblem& problem, int n, int baseBlocks, int freeRows,
                               const AnnealOptions& options) {
    std::mt19937_64 rng(options.seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const Mask full = PoolMask(problem.v);
    // With n = 7, shifting by 3 sends point 5 to 1 and leaves point 7 as 7.
    auto shift = [&](int p, int g) { return p < n ? (p + g) % n : p; };
    auto shifted = [&](Mask m, int g) {
        Mask out = 0;
        while (m) {
            out |= Mask{1} << shift(std::countr_zero(m), g);
            m &= m - 1;
        }
        return out;
    };
    std::vector<Mask> base = RandomRows(problem.v, problem.k, baseBlocks, rng);
    std::vector<Mask> rows = RandomRows(problem.v, problem.k, freeRows, rng);
    // Row first + j * n + g is base row j shifted by g, a layout that swapBase and the index
    // arithmetic below rely on.
    for (Mask b : base)
        for (int g = 0; g < n; ++g) rows.push_back(shifted(b, g));
    CoverState state(problem, rows);
    const int first = freeRows;
    const auto began = std::chrono::steady_clock::now();
    // An orbit move can change the cost up to n times as much as a single swap, so both ends scale
    // with n. The temperature falls geometrically from t0 to t1 over cycle moves and then jumps
    // back to t0: for n = 10 it runs from 6 down to 0.4.
    const double t0 = 0.6 * n, t1 = 0.04 * n;  // costs change by whole orbits
    const int64_t cycle = 200'000;
    const double cool = std::pow(t1 / t0, 1.0 / static_cast<double>(cycle));
    double temperature = t0;
    auto swapBase = [&](int j, int out, int in) {
        for (int g = 0; g < n; ++g) state.Swap(first + j * n + g, shift(out, g), shift(in, g));
        base[static_cast<std::size_t>(j)] =
            (base[static_cast<std::size_t>(j)] & ~(Mask{1} << out)) | (Mask{1} << in);
    };
    for (int64_t moves = 0; state.Cost() > 0; ++moves) {
        if (moves >= options.maxMoves) return {};
        if (options.stop && options.stop->load()) return {};
        // The clock is read only once every 256 moves.
        if ((moves & 0xff) == 0 &&
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count() >
                options.maxSeconds) {
            return {};
        }
        temperature *= cool;
        if (temperature < t1) temperature = t0;
        int t = 0;
        const Mask target = state.RandomUncovered(rng, t);
        const auto& blocks = state.Rows();
        // Picks the row meeting a random uncovered target the most, with uniform tie-breaking: the
        // i-th tied row takes over the choice with probability 1 / i.
        int chosen = -1, most = -1, ties = 0;
        for (int i = 0; i < static_cast<int>(blocks.size()); ++i) {
            const int meet = Popcount(blocks[static_cast<std::size_t>(i)] & target);
            if (meet > most) {
                most = meet;
                chosen = i;
                ties = 1;
            } else if (meet == most && rng() % static_cast<uint64_t>(++ties) == 0) {
                chosen = i;
            }
        }
        if (chosen < 0) return {};
        const Mask b = blocks[static_cast<std::size_t>(chosen)];
        if (chosen < first) {
            // A free row: one swap, judged at the temperature of single rows.
            Mask inFree = target & ~b;
            Mask outFree = b & ~target;
            // Target points missing from the row are swapped in for row points outside the target.
            // When either set is empty, and on 5% of moves regardless, any row point may leave and
            // any other point may enter.
            if (inFree == 0 || outFree == 0 || unit(rng) < 0.05) {
                inFree = full & ~b;
                outFree = b;
            }
            const int in = RandomMember(inFree, rng);
            const int out = RandomMember(outFree, rng);
            const int64_t before = state.Cost();
            state.Swap(chosen, out, in);
            const int64_t delta = state.Cost() - before;
            // A worse swap survives with probability exp(-delta * n / T), the factor n putting
            // single-row changes on the scale of orbit changes; otherwise it is swapped back.
            if (delta > 0 && unit(rng) >= std::exp(-static_cast<double>(delta) * n / temperature)) {
                state.Swap(chosen, in, out);
            }
            continue;
        }
        const int j = (chosen - first) / n;
        const int g = (chosen - first) % n;
        Mask inCand = target & ~b;
        Mask outCand = b & ~target;
        if (inCand == 0 || outCand == 0 || unit(rng) < 0.05) {
            inCand = full & ~b;
            outCand = b;
        }
        // Back to the base row: undo the shift by g.
        auto unshift = [&](int p) { return p < n ? (p - g + n) % n : p; };
        // The chosen points belong to the shifted row, so unshift maps them back to base row j for
        // swapBase to apply across all n shifts; for n = 7 and g = 3, point 1 maps back to 5.
        const int in = unshift(RandomMember(inCand, rng));
        const int out = unshift(RandomMember(outCand, rng));
        const int64_t before = state.Cost();
        swapBase(j, out, in);
        const int64_t delta = state.Cost() - before;
        if (delta > 0 && unit(rng) >= std::exp(-static_cast<double>(delta) / temperature)) {
            swapBase(j, in, out);
        }
    }
    // Sorting and unique drop repeated rows, such as the n identical shifts of a base row made
    // only of fixed points.
    std::vector<Mask> result = state.Rows();
    std::sort(result.begin(), result.end());
    result.erase(std::unique(result.begin(), result.end()), result.end());
    return result;
}

}  // namespace designgen
