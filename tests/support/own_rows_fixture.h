#pragma once

#include <cstdint>
#include <vector>

#include "catalogue/design_check.h"
#include "rows/row_store.h"

namespace kombora::testing {

// What the parser leaves for a list of rows.
inline RowStore ParsedRows(const std::vector<std::vector<uint8_t>>& rows) {
    RowStore store;
    store.OwnRows = rows;
    store.OwnRowCount = static_cast<int32_t>(rows.size());
    store.OwnRowSize = rows.empty() ? 0 : static_cast<int32_t>(rows[0].size());
    for (const auto& row : rows) {
        for (uint8_t n : row) store.OwnPool.Add(n);
    }
    store.OwnPoolSize = store.OwnPool.Count();
    store.OwnRowsReady = true;
    return store;
}

// Rows of numbers 1..64 as bit sets (bit n - 1 for number n).
inline std::vector<RowMask> MasksOf(const std::vector<std::vector<int>>& rows) {
    std::vector<RowMask> masks;
    for (const auto& row : rows) {
        RowMask m = 0;
        for (int n : row) m |= RowMask{1} << (n - 1);
        masks.push_back(m);
    }
    return masks;
}

}  // namespace kombora::testing
