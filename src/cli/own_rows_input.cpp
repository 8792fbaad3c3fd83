// Own rows from a text file, read by the parser of the page "Own rows".
#include "own_rows_input.h"

#include "cli_command.h"
#include "io/text_encoding.h"
#include "own/own_rows_parser.h"
#include "own/rows_csv.h"

namespace kombora::cli {

// Nothing is handed to `rows` before ApplyParseResult at the end, so each throw below leaves
// `rows` as the caller passed it.
void ReadOwnRowsFile(const std::string& fileName, const std::string& delimiter, int largestNumber,
                     RowStore& rows) {
    ParseOptions options;
    options.largestNumber = largestNumber;
    // The comparison is case-sensitive. Comma maps to delimiterChoice 0, semicolon to 1 and spaces
    // to 2; any other word, "Comma" included, is a usage error naming --delimiter.
    if (delimiter == "comma") {
        options.delimiterChoice = 0;
    } else if (delimiter == "semicolon") {
        options.delimiterChoice = 1;
    } else if (delimiter == "spaces") {
        options.delimiterChoice = 2;
    } else {
        throw CLI::ValidationError("--delimiter",
                                   "must be comma, semicolon or spaces, not '" + delimiter + "'");
    }
    std::string text;
    std::string error;
    if (!LoadMemoText(PathFromUtf8(fileName), text, &error)) {
        throw CommandFailure(fileName + ": " + error);
    }
    const ParseResult result = Verarbeitungsstart(text, options);
    if (!result.ok()) {
        // A failed result with a message is reported with that notice's English text (language 1),
        // flattened by OneLine. A failure without a message is reported with the English text of
        // the bracket question.
        if (result.message) {
            throw CommandFailure(fileName + ": " +
                                 OneLine(NoticeText(*result.message, 1).value_or("")));
        }
        throw CommandFailure(
            fileName + ": " +
            OneLine(MessageText(MessageId::OwnRowsBracketQuestion, 1).value_or("")));
    }
    ApplyParseResult(rows, result);
}

// The RowStore lives only inside this call; only the design leaves it. Read errors come from
// ReadOwnRowsFile, and a problem found by OwnRowsAsCover is thrown here, both naming the file.
OwnRowsCover ReadOwnRowsCover(const std::string& fileName, const std::string& delimiter,
                              int largestNumber) {
    RowStore rows;
    ReadOwnRowsFile(fileName, delimiter, largestNumber, rows);
    OwnRowsCover design = OwnRowsAsCover(rows, largestNumber);
    if (design.problem) throw CommandFailure(fileName + ": " + OneLineText(*design.problem));
    return design;
}

// Only ROWSFILE and --guarantee are required. The defaults of --delimiter and --largest are the
// initial values of OwnRowsGuaranteeArgs, which CLI11 leaves in place when those options are not
// given.
void AddOwnRowsGuaranteeOptions(CLI::App* cmd, OwnRowsGuaranteeArgs& args) {
    cmd->add_option("ROWSFILE", args.file, "Text file of own rows, one row per line")->required();
    cmd->add_option("--guarantee", args.guarantee, "The guarantee wanted, T")
        ->required()
        ->option_text("T");
    cmd->add_option("--delimiter", args.delimiter,
                    "What separates the numbers of a row: spaces (default), comma or semicolon")
        ->option_text("D");
    cmd->add_option("--largest", args.largest, "The lottery's highest number (default 49)")
        ->option_text("L");
}

// Both numbers are checked before the file is opened, so a bad --guarantee (1..100) or --largest
// (32..100) fails without reading anything. `guarantee` is written before --largest is checked.
OwnRowsCover ReadOwnRowsGuarantee(const OwnRowsGuaranteeArgs& args, int& guarantee) {
    guarantee = ParseIntArgument(args.guarantee, "--guarantee", 1, 100);
    const int largest = ParseIntArgument(args.largest, "--largest", 32, 100);
    return ReadOwnRowsCover(args.file, args.delimiter, largest);
}

}  // namespace kombora::cli
