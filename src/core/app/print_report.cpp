/*
 * Builds the printable reports: formed tip rows, own rows, a system test result and a real-odds
 * table, each as a PrintReport with title, page pattern, description lines, facts and a rows block
 * or tables. Texts come from the label table through Label and Pattern, and every language other
 * than 0 gets the English text. The page pattern is stored unfilled, and PageText fills it for
 * each page. AddOddsSection appends its table to an existing report, after any tables it already
 * holds.
 */
#include "app/print_report.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "app/messages.h"
#include "catalogue/binomial.h"
#include "evaluation/result_texts.h"

namespace kombora {
namespace {

// Maps every language other than 0 to 1, so LabelText always has a text to give; value_or only
// covers a nullopt that still comes back.
std::string Label(LabelId id, int32_t language, const std::vector<std::string>& args = {}) {
    return LabelText(id, language == 0 ? 0 : 1, args).value_or(std::string());
}

// The text with its placeholders, to be filled later.
std::string Pattern(LabelId id, int32_t language) {
    // Reads the raw label instead of calling LabelText, so %1 and %2 stay in place for PageText to
    // fill with the page and the page count.
    const LabelSpec& label = LookupLabel(id);
    return std::string(language == 0 ? label.german : label.english);
}

// Splits on either line-break character and drops empty pieces, so "a\r\n\r\nb" gives just "a" and
// "b".
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (const char c : text) {
        if (c == '\n' || c == '\r') {
            if (!line.empty()) lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// Shared by both rows reports: the rows under the row heading, with the bank numbers marked. The
// caller adds the facts and the description.
PrintReport RowsReport(std::string title, std::vector<std::vector<int32_t>> rows,
                       const std::vector<int32_t>& bank, int32_t language) {
    PrintReport report;
    report.title = std::move(title);
    report.pagePattern = Pattern(LabelId::PrintPage, language);
    ReportRows block;
    block.numberHeading = Label(LabelId::PrintRow, language);
    block.rows = std::move(rows);
    for (const int32_t n : bank) block.marked.Add(n);
    report.rows = std::move(block);
    return report;
}

// The expected number of rows as the odds panel shows it: two decimals from 1 on, three
// significant digits below, so that 0.0000134 does not read as 0.
std::string ExpectedRowsText(long double value, const NumberLocale& locale) {
    // Also catches NaN and negative values, which print as "0".
    if (!(value > 0)) return "0";
    // Example: 0.0000134 has log10 of about -4.87 and floor -5, so digits = 2 + 5 = 7, giving
    // 0.0000134. For 0.5 the floor is -1, giving 3 digits and 0.500. The clamp keeps the digits
    // between 2 and 15.
    const int digits =
        value >= 1 ? 2 : std::clamp(2 - static_cast<int>(std::floor(std::log10(value))), 2, 15);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*Lf", digits, value);
    std::string text(buffer);
    const auto dot = text.find('.');
    // Swaps the decimal point for the locale's separator, so a comma gives 0,0000134.
    if (dot != std::string::npos) text.replace(dot, 1, locale.decimalSeparator);
    return text;
}

// The singular label for one match; any other count uses the plural label with the count as %1.
std::string MatchesLabel(int m, int32_t language) {
    return m == 1 ? Label(LabelId::ChartMatchOne, language)
                  : Label(LabelId::ChartMatches, language, {std::to_string(m)});
}

}  // namespace

std::string ReportDateText(ReportDate date, int32_t language) {
    static constexpr std::array<const char*, 12> kMonths = {
        "January", "February", "March",     "April",   "May",      "June",
        "July",    "August",   "September", "October", "November", "December"};
    char buffer[48];
    // The German form with zero padding also covers a month outside 1..12, so kMonths is never
    // indexed out of range. Day 5, month 3 gives "05.03." in German and "5 March" in English.
    if (language == 0 || date.month < 1 || date.month > 12) {
        std::snprintf(buffer, sizeof buffer, "%02d.%02d.%04d", date.day, date.month, date.year);
    } else {
        std::snprintf(buffer, sizeof buffer, "%d %s %04d", date.day,
                      kMonths[static_cast<std::size_t>(date.month - 1)], date.year);
    }
    return buffer;
}

std::string NumbersText(const std::vector<int32_t>& numbers) {
    // An empty list prints a dash, so the fact line is not left blank.
    if (numbers.empty()) return "\xE2\x80\x93";  // an en dash
    std::string text;
    for (const int32_t n : numbers) {
        if (!text.empty()) text += ' ';
        text += std::to_string(n);
    }
    return text;
}

PrintReport FormedRowsReport(const FormedRowsInput& input, int32_t language) {
    // The title counts the rows. The chosen numbers are always listed, but the bank numbers only
    // when there are any.
    PrintReport report =
        RowsReport(Label(LabelId::PrintRowsTitle, language, {std::to_string(input.rows.size())}),
                   input.rows, input.bank, language);
    report.description = SplitLines(input.description);
    report.facts.push_back(
        {Label(LabelId::PrintChosenNumbers, language), NumbersText(input.chosen)});
    if (!input.bank.empty()) {
        report.facts.push_back(
            {Label(LabelId::PrintBankNumbers, language), NumbersText(input.bank)});
    }
    report.facts.push_back(
        {Label(LabelId::PrintDate, language), ReportDateText(input.date, language)});
    return report;
}

PrintReport OwnRowsReport(const OwnRowsInput& input, int32_t language) {
    std::map<int32_t, std::size_t> counts;
    for (const auto& row : input.rows) {
        // The set counts each number once per row, so a number repeated within one row still
        // counts once.
        std::set<int32_t> numbers(row.begin(), row.end());
        for (const int32_t n : numbers) ++counts[n];
    }
    std::vector<int32_t> pool;
    std::vector<int32_t> bank;
    for (const auto& [n, count] : counts) {
        pool.push_back(n);
        // A bank number appears in every row, and only when there are at least two rows; with a
        // single row nothing is a bank number. The pool holds every number used, in ascending
        // order.
        if (count > 1 && count == input.rows.size()) bank.push_back(n);
    }
    PrintReport report =
        RowsReport(Label(LabelId::PrintOwnRowsTitle, language, {std::to_string(input.rows.size())}),
                   input.rows, bank, language);
    report.facts.push_back({Label(LabelId::PrintOwnPool, language), NumbersText(pool)});
    if (!bank.empty()) {
        report.facts.push_back({Label(LabelId::PrintBankNumbers, language), NumbersText(bank)});
    }
    report.facts.push_back(
        {Label(LabelId::PrintDate, language), ReportDateText(input.date, language)});
    return report;
}

PrintReport TestResultReport(const std::string& description, const EvaluationResult& result,
                             ReportDate date, int32_t language, const NumberLocale& locale) {
    PrintReport report;
    report.title = Label(LabelId::PrintTestTitle, language);
    report.pagePattern = Pattern(LabelId::PrintPage, language);
    report.description = SplitLines(description);
    report.facts.push_back({Label(LabelId::PrintDate, language), ReportDateText(date, language)});

    // Keeps the hit counts inside kMinHitCount..kMaxHitCount, whatever range the result reports.
    const int first = std::max(result.firstHitCount, kMinHitCount);
    const int last = std::min(result.lastHitCount, kMaxHitCount);
    ReportTable table;
    // The empty first column holds the row captions. Column 1 holds the combinations, and column c
    // from 2 on holds match count c - 1.
    table.columns.emplace_back();
    table.columns.push_back(Label(LabelId::TestGridCombinations, language));
    for (int m = 1; m <= last; ++m) table.columns.push_back(MatchesLabel(m, language));
    const std::size_t width = table.columns.size();
    for (int k = first; k <= last; ++k) {
        // Hit counts that were not evaluated get no rows at all.
        if (result.StateOf(k) == HitCountState::NotEvaluated) continue;
        const HitCountRowTexts texts = HitCountTexts(result, k, locale);
        std::vector<std::string> counts{
            Label(LabelId::ChartHitCount, language, {std::to_string(k)})};
        std::vector<std::string> percents{Label(LabelId::PrintPercentRow, language)};
        // One set of marks serves both rows of the pair.
        std::vector<bool> marks(width, false);
        for (std::size_t c = 1; c < width; ++c) {
            counts.push_back(texts.counts[c]);
            percents.push_back(texts.percents[c]);
            // Every draw of this hit count reached the match count.
            marks[c] = c >= 2 && !texts.counts[c].empty() && texts.counts[c] == texts.counts[1];
        }
        // Each hit count adds two rows, counts and then percents, with the second one shaded. This
        // keeps cells, marked and shaded the same length.
        table.cells.push_back(std::move(counts));
        table.cells.push_back(std::move(percents));
        table.marked.push_back(marks);
        table.marked.push_back(marks);
        table.shaded.push_back(false);
        table.shaded.push_back(true);
    }
    report.tables.push_back(std::move(table));
    return report;
}

void AddOddsSection(PrintReport& report, const RealOdds& odds, int32_t language,
                    const NumberLocale& locale) {
    ReportTable table;
    table.heading = Label(LabelId::OddsHeading, language,
                          {std::to_string(odds.drawn), std::to_string(odds.largestNumber)});
    table.columns = {
        Label(LabelId::OddsColumnMatches, language), Label(LabelId::OddsColumnBestRow, language),
        Label(LabelId::OddsColumnChance, language), Label(LabelId::OddsColumnExpected, language)};
    // From the highest match count down, as the page shows them.
    for (auto it = odds.lines.rbegin(); it != odds.lines.rend(); ++it) {
        const OddsLine& line = *it;
        table.cells.push_back({std::to_string(line.matches),
                               OddsPercentText(line.bestRowDraws, odds.drawCount, locale),
                               OneInText(line.bestRowDraws, odds.drawCount, language, locale),
                               ExpectedRowsText(line.expectedRows, locale)});
        // Four unmarked cells, one for each column.
        table.marked.emplace_back(4, false);
        // The size is read before the push, so the first line is unshaded and every second line
        // after it is shaded.
        table.shaded.push_back(table.shaded.size() % 2 == 1);
    }
    report.tables.push_back(std::move(table));
}

std::string PageText(const PrintReport& report, int page, int pages) {
    // The page fills %1 and the page count fills %2 of the stored pattern.
    return FillMessagePlaceholders(report.pagePattern,
                                   {std::to_string(page), std::to_string(pages)});
}

}  // namespace kombora
