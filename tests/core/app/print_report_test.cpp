/*
 * Checks the print reports built from formed rows, own rows and a system test, and the odds
 * section added to a test report. Each report is a plain structure of a title, description lines,
 * labelled facts, an optional row list with marked numbers, and tables with marked and shaded
 * cells, so the tests compare its strings directly. Language 0 gives German texts and 1 English,
 * and the number locale picks the decimal comma or point. AddOddsSection works on a report built
 * before it and appends a second table after the hit table.
 */
#include "app/print_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "evaluation/hit_engine.h"

namespace kombora {
namespace {

// Bank 9 lies in both rows, but so do 7, 25 and 33; the marked numbers follow the bank list, not
// the rows. The description ends in a newline that must not turn into an empty line.
FormedRowsInput FormedInput() {
    FormedRowsInput input;
    input.description = "System 7 of 10 with guarantee 3\nRows: 2\n";
    input.chosen = {3, 7, 12, 25, 33, 41, 44};
    input.bank = {9};
    input.rows = {{3, 7, 9, 12, 25, 33}, {7, 9, 25, 33, 41, 44}};
    input.date = {2024, 3, 5};
    return input;
}

TEST(PrintReport, FormedRowsHeaderInBothLanguages) {
    struct Case {
        int32_t language;
        std::string title, chosen, bank, date, dateText, rowHeading, page;
    };
    // German dates are zero-padded day.month.year, English ones spell out the month with an
    // unpadded day.
    const Case cases[] = {
        {0, "Tippreihen: 2", "Gewählte Zahlen", "Bankzahlen", "Datum", "05.03.2024", "Reihe",
         "Seite 2 von 3"},
        {1, "Tip rows: 2", "Chosen numbers", "Bank numbers", "Date", "5 March 2024", "Row",
         "Page 2 of 3"},
    };
    for (const Case& c : cases) {
        // Each case builds its report from a fresh input, so nothing carries over between
        // languages.
        const PrintReport report = FormedRowsReport(FormedInput(), c.language);
        EXPECT_EQ(report.title, c.title);
        EXPECT_EQ(report.description,
                  (std::vector<std::string>{"System 7 of 10 with guarantee 3", "Rows: 2"}));
        ASSERT_EQ(report.facts.size(), 3u);
        EXPECT_EQ(report.facts[0].label, c.chosen);
        EXPECT_EQ(report.facts[0].value, "3 7 12 25 33 41 44");
        EXPECT_EQ(report.facts[1].label, c.bank);
        EXPECT_EQ(report.facts[1].value, "9");
        EXPECT_EQ(report.facts[2].label, c.date);
        EXPECT_EQ(report.facts[2].value, c.dateText);
        ASSERT_TRUE(report.rows.has_value());
        EXPECT_EQ(report.rows->numberHeading, c.rowHeading);
        EXPECT_EQ(report.rows->rows, FormedInput().rows);
        EXPECT_TRUE(report.rows->marked.Contains(9));
        EXPECT_FALSE(report.rows->marked.Contains(7));
        // PageText takes the page and the page count as given, here 2 of 3.
        EXPECT_EQ(PageText(report, 2, 3), c.page);
        EXPECT_TRUE(report.tables.empty());
    }
}

// Own rows carry no bank list: the chosen numbers are the sorted union of all rows, and a bank
// number is one found in every row, here 4.
TEST(PrintReport, OwnRowsNameTheirNumbersAndThoseInEveryRow) {
    OwnRowsInput input;
    input.rows = {{4, 1, 2}, {5, 4, 6}};
    input.date = {2025, 12, 31};
    PrintReport report = OwnRowsReport(input, 1);
    EXPECT_EQ(report.title, "Own tip rows: 2");
    ASSERT_EQ(report.facts.size(), 3u);
    EXPECT_EQ(report.facts[0].value, "1 2 4 5 6");
    EXPECT_EQ(report.facts[1].label, "Bank numbers");
    EXPECT_EQ(report.facts[1].value, "4");
    EXPECT_EQ(report.facts[2].value, "31 December 2025");
    EXPECT_TRUE(report.rows->marked.Contains(4));
    EXPECT_EQ(report.rows->rows, input.rows);  // as they were typed
    EXPECT_TRUE(report.description.empty());

    // One row alone has no bank numbers; without any, the line is left out.
    input.rows = {{1, 2, 3}};
    // With the bank line left out, the date moves up to facts[1].
    report = OwnRowsReport(input, 0);
    EXPECT_EQ(report.title, "Eigene Tippreihen: 1");
    ASSERT_EQ(report.facts.size(), 2u);
    EXPECT_EQ(report.facts[1].label, "Datum");
    EXPECT_TRUE(report.rows->marked.Empty());
}

TEST(PrintReport, TestTableHoldsTheRunsHitCountsAndMarksWhatEveryDrawReached) {
    // The lines of a Fano plane: any two of 1..7 lie in one row.
    const std::vector<NumberSet> rows = {{1, 2, 3}, {1, 4, 5}, {1, 6, 7}, {2, 4, 6},
                                         {2, 5, 7}, {3, 4, 7}, {3, 5, 6}};
    const EvaluationResult result = EvaluateHits(rows, 7, 2, 3, {.threads = 1});
    // Two description lines and a date are passed; language 0 with the German locale gives German
    // headings and decimal commas.
    const PrintReport report =
        TestResultReport("Fano\nseven rows", result, {2024, 1, 2}, 0, NumberLocale::German());
    EXPECT_EQ(report.title, "Systemtest");
    ASSERT_EQ(report.tables.size(), 1u);
    const ReportTable& table = report.tables[0];
    EXPECT_EQ(table.columns, (std::vector<std::string>{"", "Kombinationen", "1 Richtiger",
                                                       "2 Richtige", "3 Richtige"}));
    ASSERT_EQ(table.cells.size(), 4u);  // two hit counts, counts and percentages
    // For 2 hits all C(7, 2) = 21 draws reach 2 matches, 100,00 percent; for 3 hits, of the C(7,
    // 3) = 35 draws the 7 rows themselves reach 3 and the other 28 only 2, giving 80,00 and 20,00
    // percent.
    EXPECT_EQ(table.cells[0], (std::vector<std::string>{"2 Treffer", "21", "---", "21", ""}));
    EXPECT_EQ(table.cells[1], (std::vector<std::string>{"in %", "", "---", "100,00", ""}));
    EXPECT_EQ(table.cells[2], (std::vector<std::string>{"3 Treffer", "35", "---", "28", "7"}));
    EXPECT_EQ(table.cells[3], (std::vector<std::string>{"in %", "", "---", "80,00", "20,00"}));
    // Only the 2-match cell of the 2-hit rows is marked, where all 21 draws land; the 3-hit rows
    // split and carry no mark.
    EXPECT_EQ(table.marked[0], (std::vector<bool>{false, false, false, true, false}));
    EXPECT_EQ(table.marked[1], table.marked[0]);
    EXPECT_EQ(table.marked[2], (std::vector<bool>(5, false)));
    // The percent rows are shaded, the count rows not.
    EXPECT_EQ(table.shaded, (std::vector<bool>{false, true, false, true}));
    // Every row is padded to the full column count, blank cells included.
    for (const auto& row : table.cells) EXPECT_EQ(row.size(), table.columns.size());
}

TEST(PrintReport, OddsSectionFollowsTheHitTable) {
    const std::vector<NumberSet> rows = {{1, 2, 3}, {1, 4, 5}, {1, 6, 7}, {2, 4, 6},
                                         {2, 5, 7}, {3, 4, 7}, {3, 5, 6}};
    // Hit range and best-match counts for the same seven rows, set against a lottery drawing 3 of
    // 20.
    const HitRange range = OddsHitRange(7, 3, 20);
    const auto counts = CollectBestMatchCounts(rows, 7, 3, range);
    ASSERT_TRUE(counts.has_value());
    const RealOdds odds = ComputeRealOdds(*counts, 7, 0, 20, 3);
    PrintReport report = TestResultReport("", EvaluateHits(rows, 7, 2, 3, {.threads = 1}),
                                          {2024, 1, 2}, 1, NumberLocale::English());
    AddOddsSection(report, odds, 1, NumberLocale::English());
    ASSERT_EQ(report.tables.size(), 2u);
    const ReportTable& table = report.tables[1];
    EXPECT_EQ(table.heading, "Real odds in a lottery 3 out of 20");
    EXPECT_EQ(table.columns.size(), 4u);
    ASSERT_EQ(table.cells.size(), 4u);  // 0..3 matches
    // Three matches first: the 7 rows among the C(20, 3) = 1140 draws.
    EXPECT_EQ(table.cells[0][0], "3");
    // 7 of 1140 draws hit a row fully: 7/1140 = 0.614 percent shown as 0.61, 1140/7 = 162.9
    // rounded to 1 in 163, and 0.00614 rows with three matches per draw.
    EXPECT_EQ(table.cells[0][1], "0.61");
    EXPECT_EQ(table.cells[0][2], "1 in 163");
    EXPECT_EQ(table.cells[0][3], "0.00614");
    // Rows run from three matches down to none, so the last one is 0.
    EXPECT_EQ(table.cells[3][0], "0");
    // Rows without a match in one draw: 7 x C(17, 3) / C(20, 3) = 4.175...
    EXPECT_EQ(table.cells[3][3], "4.18");
    EXPECT_EQ(table.shaded.size(), table.cells.size());
}

}  // namespace
}  // namespace kombora
