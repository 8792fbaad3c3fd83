// kombora-cli: the core of Kombora from a terminal, for scripting and checks.
#include <iostream>

#include "cli_command.h"
#include "io/checked_read.h"
#include "io/text_encoding.h"

namespace kombora::cli {

// A function-local static is built on first call, so the static CommandRegistration objects of
// other files can use it whatever order they are initialized in.
std::vector<CommandSetup>& RegisteredCommands() {
    static std::vector<CommandSetup> commands;
    return commands;
}

CommandRegistration::CommandRegistration(CommandSetup setup) {
    RegisteredCommands().push_back(std::move(setup));
}

AppContext& CliEnvironment::Context() {
    // The program state is built on the first Context() call only; commands that never ask for it
    // load nothing.
    if (!context_) {
        context_ = std::make_unique<AppContext>();
        std::optional<std::filesystem::path> dir;
        // Without --data-dir, `dir` stays empty and MakeAppFolders gets nullopt.
        if (!dataDir.empty()) dir = PathFromUtf8(dataDir);
        InitializeContext(*context_, MakeAppFolders(RunningProgramFolder(argv0_.c_str()), dir));
        // An index that is not read leaves no own systems; say so, as the start window does.
        const OwnIndexLoad& load = context_->ownIndexLoad;
        const std::string index = QuoteForMessage(PathToUtf8(context_->folders.OwnIndexFile()));
        if (load.readFailed) {
            // The size limit for RefusalReason is the largest allowed record count times the
            // record size.
            constexpr std::uintmax_t kLimit = std::uintmax_t{kOwnIndexMaxRecords} * kOwnRecordSize;
            // A CheckedRead built only to carry the refusal to RefusalReason.
            CheckedRead why;
            why.refusal = load.refusal;
            std::cerr << "kombora-cli: the own-systems index " << index
                      << " is not read: " << RefusalReason(why, kLimit) << "\n";
        } else if (load.trailingBytes > 0) {
            std::cerr << "kombora-cli: the own-systems index " << index << " ends in "
                      << load.trailingBytes << " bytes of an incomplete record; they are skipped\n";
        }
    }
    return *context_;
}

std::string TerminalText(const Notice& notice) {
    // The notice is rendered in language 1; if there is no text, its message key is shown instead.
    std::string text = NoticeText(notice, 1).value_or(std::string(LookupMessage(notice.id).key));
    for (char& c : text) {
        if (c == '\r') c = '\n';
    }
    return text;
}

std::string OneLine(std::string text) {
    // Each \r\r pair collapses to one blank first, then every remaining \r becomes a blank;
    // "a\r\rb\rc" becomes "a b c".
    for (auto at = text.find("\r\r"); at != std::string::npos; at = text.find("\r\r")) {
        text.replace(at, 2, " ");
    }
    for (char& c : text) {
        if (c == '\r') c = ' ';
    }
    return text;
}

std::string OneLineText(const MessageProblem& problem) {
    return OneLine(problem.Text(1));
}

// Numbers are separated by single blanks and each row ends in '\n'; no rows give an empty string.
std::string RowLines(const std::vector<std::vector<int>>& rows) {
    std::string out;
    for (const auto& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i > 0) out += ' ';
            out += std::to_string(row[i]);
        }
        out += '\n';
    }
    return out;
}

}  // namespace kombora::cli

int main(int argc, char** argv) {
    using namespace kombora::cli;
    // argv0 is empty when the system passes no arguments at all.
    CliEnvironment env(argc > 0 ? argv[0] : "");
    CLI::App app{"Kombora from the command line: the catalogue, designs and tests of systems."};
    app.name("kombora-cli");
    app.require_subcommand(1);
    // Options the subcommand does not know, such as --data-dir, are passed up to the main command.
    app.fallthrough();
    app.add_option("--data-dir", env.dataDir,
                   "Use DIR as the application-data folder (own systems in DIR/OwnSystems/)")
        ->option_text("DIR");
    // Each registered setup adds its subcommand and binds its options, some of them to env.
    for (const auto& setup : RegisteredCommands()) setup(app, env);
    // Runs once every command and option exists on app.
    RefuseEmptyValues(app);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        // Every usage fault ends with 2.
        app.exit(e, std::cout, std::cerr);
        return 2;
    } catch (const CommandFailure& e) {
        std::cerr << "kombora-cli: " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "kombora-cli: " << e.what() << "\n";
        return 1;
    }
    // Reached only when parsing and the chosen command's callback both succeed.
    return 0;
}
