/*
 * Runs Verarbeitungsstart on BackgroundRun's thread with three kinds of callback work. Progress is
 * throttled to one report per 50 ms. A stop request turns into a false return. The bracket
 * question is relayed through Deliver while this thread waits for its answer. At the end, the
 * final gauge position and the result are handed to Finish together.
 */
#include "pages/own_rows_parse_run.h"

#include <chrono>
#include <exception>
#include <future>
#include <memory>
#include <new>
#include <utility>

namespace kombora::gui {

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kProgressInterval = std::chrono::milliseconds(50);

}  // namespace

OwnRowsParseRun::OwnRowsParseRun(QObject* parent) : BackgroundRun(parent) {}

bool OwnRowsParseRun::Start(std::string text, const ParseOptions& options,
                            AskBrackets askBrackets) {
    return Launch([this, text = std::move(text), options, askBrackets = std::move(askBrackets)](
                      std::stop_token stop, uint64_t run) {
        ParseCallbacks callbacks;
        // Starting one interval in the past makes the very first progress call report at once
        // instead of 50 ms later.
        auto lastReport = Clock::now() - kProgressInterval;
        callbacks.progress = [&](int64_t position, int64_t maximum) {
            // The stop check runs on every call, not only when a report is due, so the throttle
            // never delays a stop.
            if (stop.stop_requested()) return false;
            const auto now = Clock::now();
            if (now - lastReport >= kProgressInterval) {
                lastReport = now;
                Deliver(run, [this, position, maximum] { emit progress(position, maximum); });
            }
            return true;
        };
        // The question is asked on the user-interface thread; this thread waits for the
        // answer, or gives up with Cancel when the run is stopped meanwhile.
        callbacks.askBrackets = [&]() -> MessageAnswer {
            // Shared ownership keeps the promise alive for the delivered closure even after a stop
            // has already returned Cancel here and left this frame.
            auto answer = std::make_shared<std::promise<MessageAnswer>>();
            std::future<MessageAnswer> future = answer->get_future();
            Deliver(run, [answer, ask = askBrackets] { answer->set_value(ask()); });
            // Polling every 20 ms instead of blocking in future.get() lets a stop request end the
            // wait.
            while (future.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) {
                if (stop.stop_requested()) return MessageAnswer::Cancel;
            }
            return future.get();
        };
        ParseResult result;
        try {
            result = Verarbeitungsstart(text, options, callbacks);
        } catch (const std::exception&) {
            // Only a lack of memory can end up here; the parse counts as stopped.
            result = ParseResult{};
            result.end = ParseEnd::Stopped;
        }
        // The last position is emitted first because the throttle may have skipped the final
        // report.
        Finish(run, [this, result = std::move(result)] {
            emit progress(result.gaugePosition, result.gaugeMaximum);
            emit finished(result);
        });
    });
}

}  // namespace kombora::gui
