// Work run in a child process: its answer comes back whole, and whatever goes wrong in the
// child ends in "no answer", never in the caller.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "io/isolated_call.h"

namespace kombora {
namespace {

using namespace std::chrono_literals;

// Tests an empty answer, one with embedded NUL bytes and a 3 MiB one, so the result must keep
// length and bytes exactly; this test does not skip when isolation is unavailable, so RunIsolated
// must return the answer then too.
TEST(IsolatedCall, AnswersComeBackWhole) {
    std::string big(3 * 1024 * 1024, '\0');
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
    for (const std::string& answer : {std::string(), std::string("\0\1x", 3), big}) {
        const auto got = RunIsolated([&answer] { return answer; }, 60s);
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(*got, answer);
    }
}

// Without child processes these failures would hit the caller, so the test is skipped.
TEST(IsolatedCall, FailuresInTheChildGiveNoAnswer) {
    if (!IsolationAvailable()) GTEST_SKIP() << "no child processes on this system";
    struct Case {
        const char* name;
        std::function<std::string()> work;
    };
    const std::vector<Case> cases = {
        {"throws", []() -> std::string { throw std::runtime_error("damaged"); }},
        {"aborts", []() -> std::string { std::abort(); }},
        {"exits", []() -> std::string { std::_Exit(0); }},
        {"never ends",
         []() -> std::string {
             std::this_thread::sleep_for(30s);
             return "late";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto start = std::chrono::steady_clock::now();
        // Throwing, aborting, exiting without an answer and overrunning the 1 s timeout must all
        // give nullopt; the 20 s bound shows the 30 s sleeper is not waited for.
        EXPECT_FALSE(RunIsolated(c.work, 1s).has_value());
        EXPECT_LT(std::chrono::steady_clock::now() - start, 20s);
    }
}

}  // namespace
}  // namespace kombora
