// holes: the sets of numbers own rows leave out for a guarantee.
#include <iostream>
#include <memory>
#include <string>

#include "cli_command.h"
#include "own_rows_input.h"

namespace kombora::cli {
namespace {

void SetupHoles(CLI::App& app, CliEnvironment&) {
    struct Args : OwnRowsGuaranteeArgs {
        std::string limit = "1000";
    };
    auto args = std::make_shared<Args>();
    auto* cmd = app.add_subcommand(
        "holes",
        "Count the sets of T changing numbers that no own row holds; print the count, then "
        "the first sets one a line");
    AddOwnRowsGuaranteeOptions(cmd, *args);
    cmd->add_option("--limit", args->limit, "Print at most N sets (default 1000)")
        ->option_text("N");
    cmd->callback([args] {
        // The limit caps how many sets FindOwnRowsHoles keeps in `first`. Zero is accepted. The
        // count is still the full one.
        const int limit = ParseIntArgument(args->limit, "--limit", 0, 100'000'000);
        // Starts at 0 and is set by ReadOwnRowsGuarantee from the options.
        int guarantee = 0;
        const OwnRowsCover design = ReadOwnRowsGuarantee(*args, guarantee);
        const OwnRowsHoles holes =
            FindOwnRowsHoles(design, guarantee, static_cast<std::size_t>(limit));
        if (holes.problem) throw CommandFailure(OneLineText(*holes.problem));
        // Stdout carries only data: the total count on the first line, then the kept sets.
        std::cout << holes.count << '\n' << RowLines(holes.first);
        // Notes truncation on stderr only when sets were left out; for example, 2500 holes with
        // --limit 1000 prints "the first 1000 of 2500".
        if (holes.count > static_cast<int64_t>(holes.first.size())) {
            std::cerr << "the first " << holes.first.size() << " of " << holes.count
                      << " sets shown (--limit)\n";
        }
    });
}

const CommandRegistration holesCommand(SetupHoles);

}  // namespace
}  // namespace kombora::cli
