#pragma once

#include <CLI/CLI.hpp>

#include <string>

#include "own/own_rows_completion.h"
#include "rows/row_store.h"

namespace kombora::cli {

// Reads own rows from a text file as the page "Own rows" parses its text field, and hands
// them to the row store (OwnRows, OwnRowCount, OwnRowSize, OwnPool, OwnPoolSize,
// OwnRowsReady). `delimiter` is "comma", "semicolon" or "spaces"; numbers run from 1 to
// `largestNumber`. Throws CommandFailure with the parser's message.
void ReadOwnRowsFile(const std::string& fileName, const std::string& delimiter, int largestNumber,
                     RowStore& rows);

// The own rows of a rows file as a design, as the own-rows test sees them: bank numbers left
// out, the changing numbers renumbered 1..WZ. Throws CommandFailure naming the file when it
// cannot be read or its rows are unfit.
OwnRowsCover ReadOwnRowsCover(const std::string& fileName, const std::string& delimiter,
                              int largestNumber);

// What the commands on own rows and a wanted guarantee (holes, complete) take.
struct OwnRowsGuaranteeArgs {
    std::string file;
    std::string guarantee;
    std::string delimiter = "spaces";
    std::string largest = "49";
};
void AddOwnRowsGuaranteeOptions(CLI::App* cmd, OwnRowsGuaranteeArgs& args);

// The rows file as a design and the checked guarantee (a usage fault when it is no number).
OwnRowsCover ReadOwnRowsGuarantee(const OwnRowsGuaranteeArgs& args, int& guarantee);

}  // namespace kombora::cli
