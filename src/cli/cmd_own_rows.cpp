// The own-rows commands: parse a text of rows, export rows as a workbook, import a sheet.
#include <iostream>
#include <memory>
#include <string>

#include "cli_command.h"
#include "io/atomic_file.h"
#include "io/text_encoding.h"
#include "own/own_rows_parser.h"
#include "own/rows_csv.h"
#include "own/workbook_export.h"
#include "own/workbook_import.h"

namespace kombora::cli {
namespace {

// The command line speaks English.
constexpr int32_t kLanguage = 1;

// Used by export and import when SpreadsheetFilesAvailable() reports false.
constexpr const char* kNoSpreadsheets =
    "this build of kombora-cli reads and writes no spreadsheet files (it was built without "
    "the spreadsheet libraries)";

// Turns each \r into \n, so a \r\r paragraph break becomes an empty line on the terminal.
std::string TerminalText(std::string text) {
    for (char& c : text) {
        if (c == '\r') c = '\n';
    }
    return text;
}

std::string MessageFor(MessageId id, const std::vector<std::string>& args = {}) {
    // The text is taken in the CLI's language with `args` filled in. A missing text gives an empty
    // message.
    return TerminalText(MessageText(id, kLanguage, args).value_or(""));
}

std::string ReadTextFile(const std::string& name) {
    std::string text;
    std::string error;
    // A failed read becomes a command failure whose message names the file and the loader's error
    // text.
    if (!LoadMemoText(PathFromUtf8(name), text, &error)) {
        throw CommandFailure(MessageFor(MessageId::GeneralFileReadFailed, {name, error}));
    }
    return text;
}

// Maps a delimiter name to the parser's code. Any name other than comma or semicolon gives 2
// (blanks); in parse, CLI::IsMember only lets the three names through.
int DelimiterChoice(const std::string& name) {
    if (name == "comma") return 0;
    if (name == "semicolon") return 1;
    return 2;
}

// Parses as the "Own rows" page does; a failure becomes the parser's message.
ParseResult ParseOrFail(const std::string& text, const ParseOptions& options, bool brackets) {
    // The parser's bracket question is answered without asking anyone: Yes with --brackets,
    // otherwise Cancel. `asked` records whether it came up.
    ParseCallbacks callbacks;
    bool asked = false;
    callbacks.askBrackets = [&] {
        asked = true;
        return brackets ? MessageAnswer::Yes : MessageAnswer::Cancel;
    };
    ParseResult result = Verarbeitungsstart(text, options, callbacks);
    if (result.ok()) return result;
    // A Declined end after the bracket question is reported as that question, with a hint on
    // --brackets.
    if (result.end == ParseEnd::Declined && asked) {
        throw CommandFailure(MessageFor(MessageId::OwnRowsBracketQuestion) +
                             "\n(--brackets reads the rows in brackets)");
    }
    // Otherwise the parser's own message is used, with \r turned into line breaks.
    if (result.message) throw CommandFailure(TerminalText(*NoticeText(*result.message, kLanguage)));
    // Reached only when the parse failed without a message.
    throw CommandFailure("the rows could not be read");
}

void AddParseOptions(CLI::App* cmd, std::string& delimiter, bool& thorough) {
    cmd->add_option("--delimiter", delimiter, "Delimiter of the numbers in a line (default comma)")
        ->check(CLI::IsMember({"comma", "semicolon", "spaces"}))
        ->option_text("comma|semicolon|spaces");
    // A flag pair: --thorough sets true, --no-thorough sets false, and the default stays true.
    cmd->add_flag("--thorough,!--no-thorough", thorough,
                  "Check rows thoroughly: strip blanks and trailing delimiters (default on)");
}

void SetupParse(CLI::App& app, CliEnvironment&) {
    auto* cmd = app.add_subcommand(
        "parse", "Read a text of own rows as the page \"Own rows\" does; print one row a line");
    struct Options {
        std::string file;
        std::string delimiter = "comma";
        bool thorough = true;
        int largest = 59;
        bool brackets = false;
    };
    auto o = std::make_shared<Options>();
    cmd->add_option("FILE", o->file, "Text file of rows (UTF-8, UTF-16 or Windows-1252)")
        ->required();
    AddParseOptions(cmd, o->delimiter, o->thorough);
    cmd->add_option("--largest", o->largest, "The lottery's highest number (default 59)")
        ->check(CLI::Range(1, 100))
        ->option_text("L");
    cmd->add_flag("--brackets", o->brackets,
                  "Answer Yes when asked whether the rows are written in brackets");
    cmd->callback([o] {
        // Aggregate order: delimiter code, then the thorough check, then the highest number.
        const ParseOptions options{DelimiterChoice(o->delimiter), o->thorough, o->largest};
        const ParseResult result = ParseOrFail(ReadTextFile(o->file), options, o->brackets);
        std::string out;
        // Reserves about three characters per number; for example, 100 rows of 6 reserve 1800
        // bytes.
        out.reserve(result.rows.size() * 3 * static_cast<std::size_t>(result.rowSize));
        for (const auto& row : result.rows) {
            for (std::size_t i = 0; i < row.size(); ++i) {
                if (i > 0) out += ' ';
                out += std::to_string(row[i]);
            }
            out += '\n';
        }
        std::cout << out;
    });
}

// The delimiter of a rows file: a comma when its text holds one, else a semicolon when it
// holds one, else blanks.
int GuessDelimiter(const std::string& text) {
    // A comma wins over a semicolon, so a text holding both is read as comma-separated.
    if (text.find(',') != std::string::npos) return 0;
    if (text.find(';') != std::string::npos) return 1;
    return 2;
}

void SetupExport(CLI::App& app, CliEnvironment&) {
    auto* cmd = app.add_subcommand(
        "export", "Write rows as an Excel workbook (.xlsx) laid out as the row grid's export");
    struct Options {
        std::string file;
        std::string from;
        bool headings = false;
    };
    auto o = std::make_shared<Options>();
    cmd->add_option("FILE", o->file, "The workbook to write (replaced when it exists)")->required();
    cmd->add_option("--from", o->from,
                    "Text file of rows, one row a line, numbers separated by commas, "
                    "semicolons or blanks")
        ->required()
        ->option_text("ROWSFILE");
    cmd->add_flag("--with-headings", o->headings, "With row numbers and column headings");
    cmd->callback([o] {
        if (!SpreadsheetFilesAvailable()) throw CommandFailure(kNoSpreadsheets);
        const std::string text = ReadTextFile(o->from);
        // Export guesses the delimiter, reads thoroughly with the highest number at 100, and
        // answers the bracket question with Yes.
        const ParseOptions options{GuessDelimiter(text), true, 100};
        const ParseResult parsed = ParseOrFail(text, options, true);
        std::vector<std::vector<int>> rows;
        // Copies each row into a vector of int for RowsGrid.
        for (const auto& row : parsed.rows) rows.emplace_back(row.begin(), row.end());
        // The sheet name comes from the label in the CLI's language, or "Sheet1" when there is
        // none.
        const std::string sheetName =
            LabelText(LabelId::OwnRowsSheetName, kLanguage).value_or("Sheet1");
        const WorkbookSheet sheet =
            GridWorksheet(RowsGrid(rows), sheetName, parsed.rowSize, o->headings);
        const WorkbookWrite written = WriteWorkbook(PathFromUtf8(o->file), sheet, true);
        if (!written.ok) {
            throw CommandFailure(
                MessageFor(MessageId::GeneralFileWriteFailed, {o->file, written.error}));
        }
    });
}

void SetupImport(CLI::App& app, CliEnvironment&) {
    auto* cmd = app.add_subcommand(
        "import", "Print the first sheet of a spreadsheet as the text field receives it");
    auto file = std::make_shared<std::string>();
    cmd->add_option("FILE", *file, "Spreadsheet file (.xlsx, .ods or .xls)")->required();
    cmd->callback([file] {
        if (!SpreadsheetFilesAvailable()) throw CommandFailure(kNoSpreadsheets);
        const SheetRead sheet = ReadFirstSheet(PathFromUtf8(*file));
        // Tested before the general ok() check so that a sheet too large gets its own message.
        if (sheet.failure == SheetRead::Failure::TooLarge) {
            throw CommandFailure(MessageFor(MessageId::OwnRowsImportTooLarge, {*file}));
        }
        if (!sheet.ok()) {
            throw CommandFailure(MessageFor(MessageId::OwnRowsImportUnreadable, {*file}));
        }
        std::string text = SheetMemoText(sheet);
        // The newline is added only after non-empty text, so an empty sheet prints nothing.
        if (!text.empty()) text += '\n';
        std::cout << text;
    });
}

// Three static registrations, one per command of this file.
const CommandRegistration parseCommand(SetupParse);
const CommandRegistration exportCommand(SetupExport);
const CommandRegistration importCommand(SetupImport);

}  // namespace
}  // namespace kombora::cli
