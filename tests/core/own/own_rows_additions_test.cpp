// Rows added after the own rows: the user's lines stay as they are, the added lines are
// numbered as the parser counts lines, and the parser reads the whole text back.
#include "own/own_rows_additions.h"

#include <gtest/gtest.h>

#include "own/own_rows_parser.h"

namespace kombora {
namespace {

const std::vector<std::vector<int>> kAdded = {{1, 2, 9}, {3, 4, 9}};

struct AppendCase {
    const char* name;
    std::string memo;
    std::string text;
    int first, last;
};

class AppendRows : public ::testing::TestWithParam<AppendCase> {};

TEST_P(AppendRows, KeepsTheUserLinesAndNumbersTheNewOnes) {
    const AppendCase& c = GetParam();
    const MemoWithRows result = AppendRowsToMemo(c.memo, kAdded, ',');
    EXPECT_EQ(result.text, c.text) << c.name;
    EXPECT_EQ(result.firstLine, c.first) << c.name;
    EXPECT_EQ(result.lastLine, c.last) << c.name;
    EXPECT_EQ(result.text.substr(0, c.memo.size()), c.memo) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Memos, AppendRows,
    ::testing::Values(
        AppendCase{"empty", "", "1,2,9\n3,4,9", 1, 2},
        AppendCase{"last line open", "5,6,9\n7,8,9", "5,6,9\n7,8,9\n1,2,9\n3,4,9", 3, 4},
        AppendCase{"last line ended", "5,6,9\n", "5,6,9\n1,2,9\n3,4,9", 2, 3},
        // An empty line the user left stays, and counts as a line.
        AppendCase{"empty line at the end", "5,6,9\n\n", "5,6,9\n\n1,2,9\n3,4,9", 3, 4},
        AppendCase{"carriage returns", "5, 6, 9\r\n7, 8, 9\r\n",
                   "5, 6, 9\r\n7, 8, 9\r\n1,2,9\n3,4,9", 3, 4}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& ch : name) {
            if (ch == ' ') ch = '_';
        }
        return name;
    });

TEST(AppendRows, NoRowsLeaveTheTextAsItIs) {
    const MemoWithRows result = AppendRowsToMemo("5,6,9", {}, ',');
    EXPECT_EQ(result.text, "5,6,9");
    EXPECT_EQ(result.firstLine, 0);
    EXPECT_EQ(result.lastLine, 0);
}

// With each delimiter the parser reads the user's rows and the added rows.
TEST(AppendRows, TheParserReadsEveryRowBack) {
    const struct {
        int choice;
        std::string memo;
    } cases[] = {{0, "5, 6, 9\n7, 8, 9"}, {1, "5;6;9\n7;8;9"}, {2, "5 6 9\n7 8 9"}};
    for (const auto& c : cases) {
        const MemoWithRows memo = AppendRowsToMemo(c.memo, kAdded, DelimiterOfChoice(c.choice));
        const ParseResult parsed = Verarbeitungsstart(memo.text, ParseOptions{c.choice, true, 49});
        ASSERT_TRUE(parsed.ok()) << c.choice;
        EXPECT_EQ(parsed.rows,
                  (std::vector<std::vector<uint8_t>>{{5, 6, 9}, {7, 8, 9}, {1, 2, 9}, {3, 4, 9}}))
            << c.choice;
    }
}

}  // namespace
}  // namespace kombora
