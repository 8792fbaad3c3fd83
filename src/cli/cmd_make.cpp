// make: a system for any parameters, made by the design search within a time limit.
#include <chrono>
#include <cstdio>
#include <iostream>
#include <limits>
#include <memory>
#include <string>

#include "catalogue/make_design.h"
#include "cli_command.h"

namespace kombora::cli {
namespace {

// Every option is kept as text. An empty `drawn` means --drawn was not given.
struct MakeArgs {
    std::string pool;
    std::string row;
    std::string guarantee;
    std::string drawn;
    std::string seconds = "10";
    std::string seed = "1";
    std::string threads = "2";
};

// A request the search refuses: parameters out of range are a usage fault, a system too large
// to search a failure.
void Refuse(const MessageProblem& problem) {
    // A system too large ends with exit code 1 through CommandFailure. Every other refusal is a
    // CLI::ValidationError, which main catches as a ParseError and ends with 2.
    if (problem.id == MessageId::DesignTooLarge) throw CommandFailure(OneLineText(problem));
    throw CLI::ValidationError(OneLineText(problem));
}

void SetupMake(CLI::App& app, CliEnvironment&) {
    auto args = std::make_shared<MakeArgs>();
    auto* cmd = app.add_subcommand(
        "make",
        "Make a system: rows of K numbers out of 1..V such that whenever P drawn numbers lie "
        "in the pool, some row holds T of them; print one row a line");
    cmd->add_option("--pool", args->pool, "Numbers of the system, V (1..64)")
        ->required()
        ->option_text("V");
    cmd->add_option("--row", args->row, "Numbers per row, K")->required()->option_text("K");
    cmd->add_option("--guarantee", args->guarantee, "Matches guaranteed, T")
        ->required()
        ->option_text("T");
    cmd->add_option("--drawn", args->drawn,
                    "Drawn numbers in the pool the guarantee is for, P (default T)")
        ->option_text("P");
    cmd->add_option("--seconds", args->seconds, "Time limit of the search (default 10)")
        ->option_text("S");
    cmd->add_option("--seed", args->seed, "Seed of the search (default 1)")->option_text("N");
    cmd->add_option("--threads", args->threads, "Threads of the search (default 2)")
        ->option_text("N");
    cmd->callback([args] {
        DesignRequest request;
        // The wide bounds 0..1000 only catch values that are not numbers or are absurd;
        // CheckDesignRequest below refuses parameters out of range for a design.
        request.pool = ParseIntArgument(args->pool, "--pool", 0, 1000);
        request.rowSize = ParseIntArgument(args->row, "--row", 0, 1000);
        request.matches = ParseIntArgument(args->guarantee, "--guarantee", 0, 1000);
        // Without --drawn, request.drawn keeps the value DesignRequest gives it.
        if (!args->drawn.empty()) request.drawn = ParseIntArgument(args->drawn, "--drawn", 1, 1000);
        request.seconds = ParseIntArgument(args->seconds, "--seconds", 1, 86400);
        request.seed = static_cast<uint64_t>(
            ParseIntArgument(args->seed, "--seed", 0, std::numeric_limits<int>::max()));
        // The upper bound comes from kDesignMaxThreads, so no more threads can be asked for than
        // the search allows.
        request.threads = ParseIntArgument(args->threads, "--threads", 1, kDesignMaxThreads);
        // Checked before the search starts, so a bad request fails at once. MakeDesign can still
        // report a problem, which is handled just after it.
        if (const auto problem = CheckDesignRequest(request)) Refuse(*problem);
        // Called without a stop token or progress callback, so the command simply waits for the
        // result.
        const DesignResult result = MakeDesign(request);
        if (!result.ok()) Refuse(*result.problem);
        std::cout << RowLines(result.rows) << std::flush;
        char seconds[32];
        // The time is printed with one decimal, so 3.14 s shows as "3.1".
        std::snprintf(seconds, sizeof seconds, "%.1f", result.seconds);
        // The lower bound is printed next to the row count so the size of the result can be
        // judged.
        std::cerr << result.rows.size() << " rows (lower bound " << result.lowerBound << ") in "
                  << seconds << " s\n";
    });
}

// A static registration; main calls SetupMake while building the command line.
const CommandRegistration makeCommand(SetupMake);

}  // namespace
}  // namespace kombora::cli
