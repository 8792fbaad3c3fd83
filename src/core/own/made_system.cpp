/*
 * Turns a finished design search into a MadeSystem, then builds three things from it: a
 * catalogue-style description, a plan for the "System test" page and a new own system.
 * CatalogueGuarantee is the one rule for the GA value, and both the test plan's entry and the
 * saved design take it. So a guarantee the record cannot hold shows and stores as 0 in both
 * places. RowSets turns rows of design numbers into NumberSets for the test plan and for the save.
 */
#include "own/made_system.h"

#include <algorithm>

#include "evaluation/draws.h"
#include "evaluation/hit_tally.h"

namespace kombora {
namespace {

// Each row becomes a NumberSet of its design numbers, in the same order as `rows`.
std::vector<NumberSet> RowSets(const std::vector<std::vector<int>>& rows) {
    std::vector<NumberSet> sets;
    sets.reserve(rows.size());
    for (const auto& row : rows) {
        NumberSet set;
        for (const int n : row) set.Add(n);
        sets.push_back(set);
    }
    return sets;
}

}  // namespace

int32_t CatalogueGuarantee(const MadeSystem& system) {
    const DrawGuarantee& g = system.guarantee;
    // Example: t = 3 with p = 6 and RG = 6 gives 3; t = 3 with p = 5 and RG = 6 gives 0, since p
    // is neither t nor the row size.
    return g.drawn == g.matches || g.drawn == system.rowSize ? g.matches : 0;
}

MadeSystem MadeSystemOf(const DesignRequest& request, const DesignResult& result) {
    MadeSystem system;
    system.pool = request.pool;
    system.rowSize = request.rowSize;
    system.guarantee.matches = request.matches;
    // A request with drawn 0 is a plain covering, so p is set to t; the description then adds no
    // "when ... drawn" clause.
    system.guarantee.drawn = request.drawn == 0 ? request.matches : request.drawn;
    system.rows = result.rows;
    return system;
}

std::string MadeSystemDescription(const MadeSystem& system) {
    const DrawGuarantee& g = system.guarantee;
    std::string text = "\"Made system\" for " + std::to_string(system.pool) + " numbers in " +
                       std::to_string(system.rows.size()) + " rows \u00e0 " +
                       std::to_string(system.rowSize) + " numbers with " +
                       std::to_string(g.matches) + "er guarantee";
    // Only p > t needs the clause; with p = t the guarantee is the plain covering of every t-set.
    if (g.drawn > g.matches) {
        text += " when " + std::to_string(g.drawn) + " drawn numbers lie in the pool";
    }
    return text + ".";
}

SystemTestPlan PlanMadeSystemTest(const MadeSystem& system, int32_t largestNumber) {
    SystemTestPlan plan;
    // The fields are narrowed to the record's widths; TR is clamped to 65535 so a longer row list
    // does not wrap.
    plan.entry.RG = static_cast<uint8_t>(system.rowSize);
    plan.entry.WZ = static_cast<uint8_t>(system.pool);
    plan.entry.GA = static_cast<uint8_t>(CatalogueGuarantee(system));
    plan.entry.TR = static_cast<uint16_t>(std::min<std::size_t>(system.rows.size(), 65535));
    // When this returns, the entry is already filled but no hit counts, calculation count or row
    // sets are set.
    if (system.rowSize > kMaxHitCount) {
        plan.problem =
            MessageProblem{MessageId::TestOwnRowsTooLong, {std::to_string(system.rowSize)}};
        return plan;
    }
    plan.lastHitCount = system.rowSize;
    plan.firstHitCount = FirstHitCount(system.pool, system.rowSize, largestNumber);
    const auto rowCount = static_cast<int64_t>(system.rows.size());
    // The calculation count and the draw total both depend on firstHitCount, so it must be
    // computed first.
    plan.calculationCount =
        CalculationCount(rowCount, system.pool, system.rowSize, plan.firstHitCount);
    plan.drawTotal = DrawTotal(system.pool, system.rowSize, plan.firstHitCount);
    plan.rowSets = RowSets(system.rows);
    return plan;
}

OwnStoreResult SaveMadeSystem(std::vector<TEigSysteme>& list, const OwnStoreFiles& files,
                              const MadeSystem& system, double savedAt) {
    OwnSystemDesign design;
    design.rowSize = system.rowSize;
    design.poolSize = system.pool;
    // GA comes from CatalogueGuarantee, so a p > t design that is not a row-size draw is saved
    // with GA 0.
    design.guarantee = CatalogueGuarantee(system);
    design.rows = RowSets(system.rows);
    return SaveOwnSystem(list, files, design, savedAt);
}

}  // namespace kombora
