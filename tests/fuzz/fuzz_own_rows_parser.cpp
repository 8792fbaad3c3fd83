// The own-rows text parser on any text. The first four bytes choose the options (delimiter,
// thoroughness, largest number, the answer to the bracket question); the rest is the memo's
// text. Whatever it is, the parse ends in one of its four ways; a successful parse returns rows
// that keep every rule, and its normalised text parses again to the same rows.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "own/own_rows_parser.h"

using namespace kombora;

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

ParseCallbacks Callbacks(bool answerYes, int64_t& lastPosition) {
    ParseCallbacks callbacks;
    callbacks.askBrackets = [answerYes] {
        return answerYes ? MessageAnswer::Yes : MessageAnswer::No;
    };
    callbacks.progress = [&lastPosition](int64_t position, int64_t maximum) {
        Check(position >= lastPosition && position <= maximum);
        lastPosition = position;
        return true;
    };
    return callbacks;
}

void CheckRows(const ParseResult& r, const ParseOptions& options) {
    Check(!r.message.has_value() && r.rowsCounted && r.textNormalised);
    Check(r.rowCount > 0 && r.rowSize > 1);
    Check(r.rows.size() == static_cast<std::size_t>(r.rowCount));
    NumberSet pool;
    for (const auto& row : r.rows) {
        Check(row.size() == static_cast<std::size_t>(r.rowSize));
        for (std::size_t i = 0; i < row.size(); ++i) {
            Check(row[i] >= 1 && row[i] <= options.largestNumber);
            if (i > 0) Check(row[i - 1] < row[i]);
            pool.Add(row[i]);
        }
    }
    Check(pool == r.pool && r.poolSize == pool.Count());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    ParseOptions options;
    options.delimiterChoice = static_cast<int32_t>(data[0] % 4) - 1;
    options.thorough = (data[1] & 1) != 0;
    options.largestNumber = 1 + data[2];
    const bool answerYes = (data[3] & 1) != 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 4), size - 4);

    int64_t lastPosition = 0;
    const ParseResult r = Verarbeitungsstart(text, options, Callbacks(answerYes, lastPosition));
    Check(r.gaugePosition >= 0 && r.gaugePosition <= r.gaugeMaximum);
    switch (r.end) {
        case ParseEnd::Ok: {
            CheckRows(r, options);
            // The normalised text is what the memo shows: parsed again it gives the same rows.
            int64_t againPosition = 0;
            const ParseResult again =
                Verarbeitungsstart(r.text, options, Callbacks(answerYes, againPosition));
            Check(again.ok() && again.rows == r.rows && again.text == r.text);
            break;
        }
        case ParseEnd::Message:
            Check(r.message.has_value() && r.rows.size() == (r.rowsCounted ? r.rows.size() : 0));
            Check(NoticeText(*r.message, 0).has_value() && NoticeText(*r.message, 1).has_value());
            break;
        case ParseEnd::Declined:
            Check(!answerYes && !r.message.has_value());
            break;
        case ParseEnd::Stopped:
            std::abort();  // the progress callback never asks to stop
    }
    return 0;
}
