/*
 * Reads a plain text file of lottery rows for the command line and returns them in file order, one
 * vector of numbers per non-blank line. On each line, commas, tabs, carriage returns and
 * semicolons become spaces. Each remaining field must be a whole number from 1 to `largest` and
 * must occur only once in its row. Every row must have as many numbers as the first one. The first
 * line that breaks a rule throws CommandFailure with the quoted file name and the line number.
 */
#include "rows_file.h"

#include <algorithm>
#include <sstream>

#include "cli_command.h"
#include "evaluation/hit_tally.h"
#include "io/checked_read.h"
#include "io/text_encoding.h"

namespace kombora::cli {

std::vector<std::vector<int32_t>> ReadRowsFile(const std::string& name, int largest,
                                               const std::string& what) {
    // Only a regular file is read, and only up to a size no sensible rows file reaches.
    constexpr std::uintmax_t kLimit = 64u << 20;
    const CheckedRead file = ReadCheckedFile(PathFromUtf8(name), kLimit);
    if (!file) {
        throw CommandFailure("cannot read the rows file " + QuoteForMessage(name) + ": " +
                             RefusalReason(file, kLimit));
    }
    std::istringstream in(file.data);
    std::vector<std::vector<int32_t>> rows;
    std::size_t rowSize = 0;
    int firstRowLine = 0;
    std::string line;
    // lineNumber also counts blank lines and lines skipped below, so every message names the
    // physical line a text editor shows.
    for (int lineNumber = 1; std::getline(in, line); ++lineNumber) {
        const std::string where =
            QuoteForMessage(name) + ", line " + std::to_string(lineNumber) + ": ";
        // Example: "3,7;12\t40\r" becomes "3 7 12 40 ", giving the fields 3, 7, 12 and 40. A
        // trailing carriage return from a Windows line end becomes a space and adds no field.
        for (char& c : line) {
            if (c == ',' || c == '\t' || c == '\r' || c == ';') c = ' ';
        }
        std::vector<int32_t> row;
        std::size_t at = 0;
        while (at < line.size()) {
            if (line[at] == ' ') {
                ++at;
                continue;
            }
            // For the last field find returns npos, and min clips it to the line length, so substr
            // takes the rest of the line.
            const std::size_t end = std::min(line.find(' ', at), line.size());
            const std::string field = line.substr(at, end - at);
            at = end;
            int number = 0;
            // Any field ParseIntArgument rejects, whether it is no number or lies outside
            // 1..largest, gets the same message naming `what` and the range.
            try {
                number = ParseIntArgument(field, what, 1, largest);
            } catch (const CLI::ValidationError&) {
                throw CommandFailure(where + "'" + QuoteForMessage(field) + "' is no " + what +
                                     " from 1 to " + std::to_string(largest));
            }
            if (std::find(row.begin(), row.end(), number) != row.end()) {
                throw CommandFailure(where + "the number " + field + " occurs twice");
            }
            row.push_back(number);
        }
        // A blank line, or one holding only separators, gets through the field loop with no
        // numbers and is skipped here, before the size checks.
        if (row.empty()) continue;  // blank lines carry no row
        if (row.size() > static_cast<std::size_t>(kMaxHitCount)) {
            throw CommandFailure(where + std::to_string(row.size()) +
                                 " numbers; a row holds at most 10");
        }
        if (rows.empty()) {
            rowSize = row.size();
            firstRowLine = lineNumber;
        } else if (row.size() != rowSize) {
            throw CommandFailure(where + std::to_string(row.size()) + " numbers, but line " +
                                 std::to_string(firstRowLine) + " has " + std::to_string(rowSize));
        }
        rows.push_back(std::move(row));
    }
    // A file that is empty or holds only blank lines is refused, so a returned vector always holds
    // at least one row.
    if (rows.empty()) {
        throw CommandFailure("the rows file " + QuoteForMessage(name) + " holds no rows");
    }
    return rows;
}

}  // namespace kombora::cli
