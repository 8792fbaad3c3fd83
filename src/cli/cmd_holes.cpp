// holes: the sets of numbers own rows leave out for a guarantee.
#include <iostream>
#include <memory>
#include <string>

#include "cli_command.h"
#include "own_rows_input.h"

namespace kombora::cli {
namespace {

void SetupHoles(CLI::App& app, CliEnvironment&) {
    struct Args {
        std::string file;
        std::string guarantee;
        std::string delimiter = "spaces";
        std::string largest = "49";
        std::string limit = "1000";
    };
    auto args = std::make_shared<Args>();
    auto* cmd = app.add_subcommand(
        "holes",
        "Count the sets of T changing numbers that no own row holds; print the count, then "
        "the first sets one a line");
    cmd->add_option("ROWSFILE", args->file, "Text file of own rows, one row per line")->required();
    cmd->add_option("--guarantee", args->guarantee, "The guarantee wanted, T")
        ->required()
        ->option_text("T");
    cmd->add_option("--delimiter", args->delimiter,
                    "What separates the numbers of a row: spaces (default), comma or semicolon")
        ->option_text("D");
    cmd->add_option("--largest", args->largest, "The lottery's highest number (default 49)")
        ->option_text("L");
    cmd->add_option("--limit", args->limit, "Print at most N sets (default 1000)")
        ->option_text("N");
    cmd->callback([args] {
        const int guarantee = ParseIntArgument(args->guarantee, "--guarantee", 1, 100);
        const int largest = ParseIntArgument(args->largest, "--largest", 32, 100);
        const int limit = ParseIntArgument(args->limit, "--limit", 0, 100'000'000);
        const OwnRowsCover design = ReadOwnRowsCover(args->file, args->delimiter, largest);
        const OwnRowsHoles holes =
            FindOwnRowsHoles(design, guarantee, static_cast<std::size_t>(limit));
        if (holes.problem) throw CommandFailure(OneLineText(*holes.problem));
        std::cout << holes.count << '\n' << RowLines(holes.first);
        if (holes.count > static_cast<int64_t>(holes.first.size())) {
            std::cerr << "the first " << holes.first.size() << " of " << holes.count
                      << " sets shown (--limit)\n";
        }
    });
}

const CommandRegistration holesCommand(SetupHoles);

}  // namespace
}  // namespace kombora::cli
