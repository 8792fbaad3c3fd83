/*
 * Turns the filter into a design request by taking exact bank numbers off both tip-row size and
 * pool. Example: tip size 7, exact 2, pool 35, guarantee 6 gives row 5, pool 33, matches 5.
 */
#include "selection/design_offer.h"

#include <algorithm>

namespace kombora {

DesignRequest DesignRequestFromFilter(const FilterParameters& filter) {
    const int32_t tipSize = filter.Value(FilterParam::TipSize);
    int32_t bank = 0;
    if (!filter.NoMatter(FilterParam::BankNumbers) &&
        filter.Choice(FilterParam::BankNumbers) == kChoiceExact) {
        bank = std::clamp(filter.Value(FilterParam::BankNumbers), 0, std::max(0, tipSize - 1));
    }
    DesignRequest request;
    request.rowSize = tipSize - bank;
    request.pool = std::max(0, filter.Value(FilterParam::Pool) - bank);
    request.matches = std::clamp(filter.Value(FilterParam::Guarantee), 1, request.rowSize);
    request.drawn = request.matches;
    return request;
}

}  // namespace kombora
