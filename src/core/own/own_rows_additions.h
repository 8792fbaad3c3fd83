#pragma once

// Rows that a completion adds to the own rows, and the holes of the own rows, as text in the
// manner of the "Own rows" text field: one row a line, the numbers joined by the delimiter the
// page reads them with.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kombora {

// The most holes an export writes.
inline constexpr std::size_t kHolesExportLimit = 100'000;

// The rows one a line, numbers joined by `delimiter`, lines joined by "\n" (none after the
// last). The parser reads the lines back as they are written.
std::string RowsAsMemoLines(const std::vector<std::vector<int>>& rows, char delimiter);

// The text field with rows added after its last line; the lines already there stay as they
// are. `firstLine` and `lastLine` number the added lines from 1 as the parser counts lines
// ("\n", "\r\n" or "\r" ends a line); both 0 when no row was added.
struct MemoWithRows {
    std::string text;
    int firstLine = 0;
    int lastLine = 0;
};
MemoWithRows AppendRowsToMemo(std::string_view memo, const std::vector<std::vector<int>>& rows,
                              char delimiter);

}  // namespace kombora
