#pragma once

// A system made by the design search ("Make a system"): what it is called, how the page
// "System test" evaluates its rows, and how it joins the own systems.

#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/design_check.h"
#include "catalogue/make_design.h"
#include "evaluation/system_check.h"
#include "own/own_store.h"

namespace kombora {

struct MadeSystem {
    int pool = 0;     // WZ: design numbers 1..pool
    int rowSize = 0;  // RG
    // t matches whenever p drawn numbers lie in the pool (p = t: every t numbers in a row).
    DrawGuarantee guarantee;
    std::vector<std::vector<int>> rows;  // design numbers, each row ascending
};

// The system a finished search made for `request` (p = 0 read as p = t).
MadeSystem MadeSystemOf(const DesignRequest& request, const DesignResult& result);

// One line in the manner of the catalogue's descriptions:
// "Made system" for 27 numbers in 140 rows à 6 numbers with 4er guarantee.
// and for p > t: ... with 3er guarantee when 5 drawn numbers lie in the pool.
std::string MadeSystemDescription(const MadeSystem& system);

// The evaluation of the rows on the page "System test", as for a catalogue system of the same
// shape without bank numbers: hit counts from FirstHitCount(WZ, RG, largest) to RG. Rows of
// more than 10 numbers have no place in the table: `problem` says so.
SystemTestPlan PlanMadeSystemTest(const MadeSystem& system, int32_t largestNumber);

// The guarantee a catalogue line states for the system (GA): t for a plain covering, and, as
// for the catalogue's lotto designs, also when a draw of a row's size is meant (6 drawn: 3
// matches); 0 ("w/o guarantee") for any other p > t, which the record cannot hold.
int32_t CatalogueGuarantee(const MadeSystem& system);

// Stores the system as a new own system: RG, WZ, the rows and CatalogueGuarantee as GA. See
// SaveOwnSystem.
OwnStoreResult SaveMadeSystem(std::vector<TEigSysteme>& list, const OwnStoreFiles& files,
                              const MadeSystem& system, double savedAt);

}  // namespace kombora
