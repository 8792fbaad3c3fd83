// make, holes and complete: output formats, exit codes, and rows that keep their guarantee.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/design_check.h"
#include "support/run_cli.h"
#include "support/temp_dir.h"

namespace kombora {
namespace {

using kombora::testing::RunCli;
using kombora::testing::TempDir;

// Splits text into one row per line, reading whitespace-separated integers up to the first token
// that is not one. A blank line yields an empty row, and line order is kept so callers can check
// the printed order.
std::vector<std::vector<int>> ParseRows(const std::string& text) {
    std::vector<std::vector<int>> rows;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream numbers(line);
        std::vector<int> row;
        for (int n; numbers >> n;) row.push_back(n);
        rows.push_back(row);
    }
    return rows;
}

// The rows as bit sets over the pool 1..v of `pool` (ascending), bank numbers left out.
std::vector<RowMask> OnPool(const std::vector<std::vector<int>>& rows,
                            const std::vector<int>& pool) {
    // Bit i of a row's mask is set when the row holds pool[i]; numbers absent from pool, such as a
    // bank number in every row, set nothing. For pool 1..13 the row 1 5 9 13 45 maps to bits 0, 4,
    // 8 and 12.
    std::vector<RowMask> masks;
    for (const auto& row : rows) {
        RowMask m = 0;
        for (int n : row) {
            const auto at = std::find(pool.begin(), pool.end(), n);
            if (at != pool.end()) m |= RowMask{1} << (at - pool.begin());
        }
        masks.push_back(m);
    }
    return masks;
}

// Inclusive on both ends; a from above to gives an empty list.
std::vector<int> Range(int from, int to) {
    std::vector<int> numbers;
    for (int n = from; n <= to; ++n) numbers.push_back(n);
    return numbers;
}

class DesignCli : public ::testing::Test {
  protected:
    // Each call writes a fresh rowsN.txt in the test's directory and returns its path in single
    // quotes, so the path stays one argument once joined into a command string.
    std::string RowsFile(const std::string& text) {
        return "'" + dir_.Write("rows" + std::to_string(files_++) + ".txt", text).string() + "'";
    }

    TempDir dir_;
    // Counts the files written so far, giving each a distinct name within one test.
    int files_ = 0;
};

TEST_F(DesignCli, MakePrintsValidRowsInDesignNumbers) {
    struct Case {
        std::string arguments;
        int v, k, t, p;
    };
    // Each case lists the options and the v, k, t and p to check against; without --drawn, p
    // equals t, so the check asks for t matches among every t drawn numbers.
    for (const Case& c : {Case{"--pool 9 --row 3 --guarantee 2", 9, 3, 2, 2},
                          Case{"--pool 12 --row 5 --guarantee 2 --drawn 3 --seed 7", 12, 5, 2, 3},
                          Case{"--pool 10 --row 4 --guarantee 3 --seconds 1", 10, 4, 3, 3}}) {
        SCOPED_TRACE(c.arguments);
        const auto r = RunCli("make " + c.arguments);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const auto rows = ParseRows(r.out);
        ASSERT_FALSE(rows.empty());
        // Rows must come out in lexicographic order, and each row ascending within 1..v.
        EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end()));
        for (const auto& row : rows) {
            ASSERT_EQ(static_cast<int>(row.size()), c.k);
            EXPECT_TRUE(std::is_sorted(row.begin(), row.end()));
            EXPECT_GE(row.front(), 1);
            EXPECT_LE(row.back(), c.v);
        }
        // No draw of p numbers from 1..v may share fewer than t numbers with every printed row.
        EXPECT_FALSE(FindUnmetDraw(c.v, OnPool(rows, Range(1, c.v)), {c.p, c.t}));
        // The summary goes to stderr: the row count as "N rows" and a time ending in " s".
        EXPECT_NE(r.err.find(std::to_string(rows.size()) + " rows"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(" s\n"), std::string::npos) << r.err;
    }
    // The Fano plane: 7 rows, the bound.
    EXPECT_EQ(testing::CountLines(RunCli("make --pool 7 --row 3 --guarantee 2").out), 7);
}

TEST_F(DesignCli, Refusals) {
    struct Case {
        std::string arguments;
        int exitCode;
        const char* message;
    };
    // The seven lines of the Fano plane meet guarantee 2, so the holes and complete cases using
    // this file fail only on their options.
    const std::string fano = RowsFile("1 2 3\n1 4 5\n1 6 7\n2 4 6\n2 5 7\n3 4 7\n3 5 6\n");
    // Missing or unreadable options and make's out-of-range settings expect exit code 2; the make
    // too large for memory, a holes guarantee that does not fit the rows, a missing file and
    // refused file contents expect 1.
    const std::vector<Case> cases = {
        {"make --pool 9 --row 3", 2, "--guarantee"},
        {"make --pool x --row 3 --guarantee 2", 2, "--pool"},
        {"make --pool 65 --row 3 --guarantee 2", 2, "A system can be made for 1 to 64 numbers"},
        {"make --pool 9 --row 10 --guarantee 2", 2, "Rows of 10 numbers do not fit"},
        {"make --pool 9 --row 3 --guarantee 4", 2, "A guarantee of 4 matches does not fit"},
        {"make --pool 9 --row 3 --guarantee 2 --drawn 10", 2, "10 drawn numbers do not fit"},
        {"make --pool 9 --row 3 --guarantee 2 --seconds 0", 2, "--seconds"},
        {"make --pool 64 --row 10 --guarantee 8", 1, "limit of 256 MiB"},
        {"holes " + fano, 2, "--guarantee"},
        {"holes " + fano + " --guarantee 4", 1, "A guarantee of 4 matches does not fit"},
        {"holes '" + dir_.path().string() + "/missing.txt' --guarantee 2", 1, "missing.txt"},
        {"holes " + RowsFile("1 2 3\n4 5 6\n") + " --guarantee 2", 1,
         "A system test doesn`t make sense"},
        {"holes " + RowsFile("1 2 3\n1 2 50\n1 3 4\n") + " --guarantee 2", 1,
         "outside the range of validity from 1 to 49"},
        {"complete " + fano + " --guarantee 0", 2, "--guarantee"},
        {"complete " + fano + " --guarantee 2 --seconds x", 2, "--seconds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const auto r = RunCli(c.arguments);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // A refusal prints nothing on stdout, only its message on stderr.
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

TEST_F(DesignCli, HolesPrintsTheCountThenTheHolesInTheUsersNumbers) {
    // Bank number 40; the changing numbers 3, 9, 12, 20, 33; no row holds 3 and 33 together.
    const std::string file = RowsFile("3 9 12 40\n9 20 33 40\n3 12 20 40\n12 33 9 40\n");
    const auto r = RunCli("holes " + file + " --guarantee 2");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Standard output holds the hole count on the first line, then each hole in the user's own
    // numbers, ascending.
    EXPECT_EQ(r.out, "1\n3 33\n");
    // --limit caps the listed holes, not the count: all 6 are counted, only the first 2 are
    // printed.
    const auto triples = RunCli("holes " + file + " --guarantee 3 --limit 2");
    ASSERT_EQ(triples.exitCode, 0) << triples.err;
    // Of the C(5, 3) = 10 triples the rows hold 3 9 12, 9 20 33, 3 12 20 and 9 12 33.
    EXPECT_EQ(triples.out, "6\n3 9 20\n3 9 33\n");
    EXPECT_NE(triples.err.find("the first 2 of 6"), std::string::npos) << triples.err;
    // Without the fourth row, 12 and 33 share no row either, so the comma-separated file gives two
    // holes.
    const auto commas = RunCli("holes " + RowsFile("3,9,12,40\n9,20,33,40\n3,12,20,40\n") +
                               " --guarantee 2 --delimiter comma");
    ASSERT_EQ(commas.exitCode, 0) << commas.err;
    EXPECT_EQ(commas.out, "2\n3 33\n12 33\n");
}

TEST_F(DesignCli, CompletePrintsRowsThatWithTheFileReachTheGuarantee) {
    const std::string text = "1 2 3 4 45\n5 6 7 8 45\n9 10 11 12 45\n1 5 9 13 45\n";
    // The numbers other than 45 are 1..13; guarantee 3 asks that every three of them lie together
    // in some row.
    const auto r = RunCli("complete " + RowsFile(text) + " --guarantee 3 --seconds 2");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto added = ParseRows(r.out);
    ASSERT_FALSE(added.empty());
    for (const auto& row : added) {
        ASSERT_EQ(row.size(), 5u);
        EXPECT_TRUE(std::is_sorted(row.begin(), row.end()));
        EXPECT_EQ(row.back(), 45) << "the bank number in every row";
    }
    auto all = ParseRows(text);
    all.insert(all.end(), added.begin(), added.end());
    // The file's rows and the added ones together must cover every triple of 1..13, with OnPool
    // leaving out the bank number 45.
    EXPECT_FALSE(FindUnmetDraw(13, OnPool(all, Range(1, 13)), {3, 3}));
    // The number of added rows is reported on stderr.
    EXPECT_NE(r.err.find(std::to_string(added.size()) + " rows added"), std::string::npos);

    // Rows that keep the guarantee already get nothing added.
    const auto none =
        RunCli("complete " + RowsFile("1 2 3\n1 4 5\n1 6 7\n2 4 6\n2 5 7\n3 4 7\n3 5 6\n") +
               " --guarantee 2");
    ASSERT_EQ(none.exitCode, 0) << none.err;
    EXPECT_EQ(none.out, "");
    EXPECT_NE(none.err.find("0 holes, 0 rows added"), std::string::npos) << none.err;
}

}  // namespace
}  // namespace kombora
