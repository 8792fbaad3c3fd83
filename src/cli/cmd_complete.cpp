// complete: rows added to own rows so that they reach a guarantee.
#include <cstdio>
#include <iostream>
#include <limits>
#include <memory>
#include <string>

#include "cli_command.h"
#include "own_rows_input.h"

namespace kombora::cli {
namespace {

// Args adds the time limit and the seed to the shared own-rows options, held as text so that the
// callback can range-check them with ParseIntArgument.
void SetupComplete(CLI::App& app, CliEnvironment&) {
    struct Args : OwnRowsGuaranteeArgs {
        std::string seconds = "10";
        std::string seed = "1";
    };
    // Shared so that the callback, which CLI11 keeps after SetupComplete returns, reads the same
    // Args the options write into.
    auto args = std::make_shared<Args>();
    auto* cmd = app.add_subcommand(
        "complete",
        "Add as few rows as the search finds to the own rows so that every T changing numbers "
        "lie in a row; print the added rows (with the bank numbers) one a line");
    AddOwnRowsGuaranteeOptions(cmd, *args);
    cmd->add_option("--seconds", args->seconds, "Time limit of the search (default 10)")
        ->option_text("S");
    cmd->add_option("--seed", args->seed, "Seed of the search (default 1)")->option_text("N");
    cmd->callback([args] {
        CompletionRequest request;
        request.seconds = ParseIntArgument(args->seconds, "--seconds", 1, 86400);
        // The seed is read as 0..INT_MAX and then widened, so "--seed 7" becomes 7.
        request.seed = static_cast<uint64_t>(
            ParseIntArgument(args->seed, "--seed", 0, std::numeric_limits<int>::max()));
        // Also fills request.guarantee, so this has to run before CompleteOwnRows reads the
        // request.
        const OwnRowsCover design = ReadOwnRowsGuarantee(*args, request.guarantee);
        const OwnRowsCompletion completion = CompleteOwnRows(design, request);
        if (!completion.ok()) throw CommandFailure(OneLineText(*completion.problem));
        // Flushed so the added rows come out before the summary line on stderr when both share a
        // terminal.
        std::cout << RowLines(completion.added) << std::flush;
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.1f", completion.seconds);
        std::cerr << completion.holes << " holes, " << completion.added.size() << " rows added in "
                  << seconds << " s\n";
    });
}

// Its constructor adds SetupComplete to RegisteredCommands before main runs.
const CommandRegistration completeCommand(SetupComplete);

}  // namespace
}  // namespace kombora::cli
