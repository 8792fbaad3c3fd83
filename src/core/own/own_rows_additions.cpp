/*
 * Writes rows as lines of the text field and appends them to existing text. It reports the line
 * numbers the added rows take, counted as the parser counts them.
 */
#include "own/own_rows_additions.h"

#include "own/own_rows_parser.h"

namespace kombora {

std::string RowsAsMemoLines(const std::vector<std::vector<int>>& rows, char delimiter) {
    std::string text;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (r > 0) text += '\n';
        for (std::size_t i = 0; i < rows[r].size(); ++i) {
            if (i > 0) text += delimiter;
            text += std::to_string(rows[r][i]);
        }
    }
    return text;
}

MemoWithRows AppendRowsToMemo(std::string_view memo, const std::vector<std::vector<int>>& rows,
                              char delimiter) {
    MemoWithRows result;
    result.text = std::string(memo);
    // With no rows the text is returned unchanged and both line numbers stay 0.
    if (rows.empty()) return result;
    // A last line without its line break gets one, so the first added row starts a line.
    if (!memo.empty() && memo.back() != '\n' && memo.back() != '\r') result.text += '\n';
    // The lines are counted with the parser's SplitLines after the break is added, so firstLine
    // matches the line number the parser gives the first added row.
    result.firstLine = static_cast<int>(SplitLines(result.text).size()) + 1;
    result.lastLine = result.firstLine + static_cast<int>(rows.size()) - 1;
    result.text += RowsAsMemoLines(rows, delimiter);
    return result;
}

}  // namespace kombora
