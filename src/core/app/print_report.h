#pragma once

// What a printout or a PDF of rows and test results says, and in which order: the texts of
// the header, the numbered rows to copy onto lottery slips, and tables. Paper, fonts and
// columns are the printing side's business (src/gui); this only decides the content, in the
// user's language.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/number_format.h"
#include "evaluation/hit_tally.h"
#include "evaluation/real_odds.h"
#include "rows/number_set.h"

namespace kombora {

// One line of the header: a label and its value ("Bank numbers: 7 19").
struct ReportFact {
    std::string label;
    std::string value;
};

// Numbered rows: row i (from 1) is rows[i - 1]; the numbers of `marked` (the bank numbers)
// stand out.
struct ReportRows {
    std::string numberHeading;  // "Reihe" / "Row"
    std::vector<std::vector<int32_t>> rows;
    NumberSet marked;
};

// A table; column 0 holds the row labels.
struct ReportTable {
    std::string heading;
    std::vector<std::string> columns;             // column headings
    std::vector<std::vector<std::string>> cells;  // [row][column]
    std::vector<std::vector<bool>> marked;        // [row][column]: cells that stand out
    std::vector<bool> shaded;                     // [row]: rows printed on a tint
};

struct PrintReport {
    std::string title;
    std::vector<std::string> description;  // the system's description, line by line
    std::vector<ReportFact> facts;
    std::optional<ReportRows> rows;
    std::vector<ReportTable> tables;
    std::string pagePattern;  // "Page %1 of %2"
};

struct ReportDate {
    int year = 0;
    int month = 0;  // 1..12
    int day = 0;
};

// German "15.03.2024", English "15 March 2024".
std::string ReportDateText(ReportDate date, int32_t language);

// Numbers separated by blanks ("3 7 12"); "–" for none.
std::string NumbersText(const std::vector<int32_t>& numbers);

// The formed rows of the selected system: its description (lines separated by "\n"), the
// chosen changing numbers and bank numbers, the rows as the grid shows them.
struct FormedRowsInput {
    std::string description;
    std::vector<int32_t> chosen;
    std::vector<int32_t> bank;
    std::vector<std::vector<int32_t>> rows;
    ReportDate date;
};
PrintReport FormedRowsReport(const FormedRowsInput& input, int32_t language);

// Own rows; the header names the numbers they use and, as bank numbers, those that stand in
// every one of two or more rows.
struct OwnRowsInput {
    std::vector<std::vector<int32_t>> rows;
    ReportDate date;
};
PrintReport OwnRowsReport(const OwnRowsInput& input, int32_t language);

// The hit table of a test as the page shows it: one pair of rows (counts, percentages) per
// hit count of the run, one column per match count up to the run's largest; the cells where
// every draw reached that match count stand out. Hit counts outside the run are left out.
PrintReport TestResultReport(const std::string& description, const EvaluationResult& result,
                             ReportDate date, int32_t language, const NumberLocale& locale);

// Adds the real odds as a table: per match count from the highest down the best row's
// probability in percent and as "1 in N", and the expected number of rows with that many
// matches per draw.
void AddOddsSection(PrintReport& report, const RealOdds& odds, int32_t language,
                    const NumberLocale& locale);

// The footer of page `page` of `pages`.
std::string PageText(const PrintReport& report, int page, int pages);

}  // namespace kombora
