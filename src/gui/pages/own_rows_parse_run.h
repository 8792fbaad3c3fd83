#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <string>

#include "own/own_rows_parser.h"
#include "pages/background_run.h"

namespace kombora::gui {

// Runs the own-rows parser on a thread of its own and reports back on the thread that owns this
// object (the user-interface thread): progress at most every 50 ms, the bracket question, and
// the end. One parse at a time; see BackgroundRun.
class OwnRowsParseRun : public BackgroundRun {
    Q_OBJECT
  public:
    // Asks the bracket question on the user-interface thread.
    using AskBrackets = std::function<MessageAnswer()>;

    // Destroying the object stops a running parse and waits for its thread (a question still
    // open is answered with Cancel).
    explicit OwnRowsParseRun(QObject* parent = nullptr);

    // Starts parsing `text`; false (and nothing starts) while another parse is going.
    bool Start(std::string text, const ParseOptions& options, AskBrackets askBrackets);

  signals:
    void progress(qint64 position, qint64 maximum);
    void finished(const kombora::ParseResult& result);
};

}  // namespace kombora::gui
