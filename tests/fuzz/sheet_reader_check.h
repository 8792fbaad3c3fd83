#pragma once
// What every spreadsheet reader keeps, whatever bytes it is given: it either refuses them with
// no cells, or returns the first sheet as a rectangle of at most kMaxSheetCells cells whose
// texts hold no line break, in the format the bytes' content says.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "own/workbook_import.h"

namespace kombora::fuzz {

inline void Check(bool condition) {
    if (!condition) std::abort();
}

inline void CheckSheetRead(const uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const SheetRead read = ReadFirstSheetFromBytes(bytes);
    if (!read.ok()) {
        Check(read.cells.empty());
        return;
    }
    Check(read.format != SheetFormat::Unknown && read.format == DetectSheetFormat(bytes));
    if (read.cells.empty()) {
        Check(SheetMemoText(read).empty());
        return;
    }
    const std::size_t columns = read.cells.front().size();
    Check(columns > 0);
    Check(static_cast<int64_t>(read.cells.size()) * static_cast<int64_t>(columns) <=
          kMaxSheetCells);
    std::size_t breaks = 0;
    for (const auto& row : read.cells) {
        Check(row.size() == columns);
        for (const auto& text : row) {
            Check(text.find_first_of("\r\n") == std::string::npos);
        }
    }
    for (const char c : SheetMemoText(read)) breaks += c == '\n';
    Check(breaks + 1 == read.cells.size());
}

}  // namespace kombora::fuzz
