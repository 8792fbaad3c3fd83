#pragma once

#include <QObject>
#include <functional>
#include <stop_token>

#include "catalogue/make_design.h"
#include "pages/background_run.h"

namespace kombora::gui {

// Runs one design search at a time (making a system, completing own rows) on a thread of its
// own; see BackgroundRun. The search's progress reports (at least every 100 ms) arrive as
// progress(); RequestStop ends the search within 100 ms with the best rows found so far.
class DesignRun : public BackgroundRun {
    Q_OBJECT
  public:
    // What the search hands over on the user-interface thread when it has ended.
    using Outcome = std::function<void()>;
    // The search: runs with the stop token and the progress callback on the run's thread and
    // returns the outcome to hand over, which runs only when the run has not been superseded.
    using Job = std::function<Outcome(std::stop_token, const DesignProgressCallback&)>;

    explicit DesignRun(QObject* parent = nullptr);

    // Starts `job`; false (and nothing starts) while another search is going.
    bool Start(Job job);

  signals:
    void progress(const kombora::DesignProgress& progress);
    // The search has ended and its outcome has been handed over.
    void finished();
};

}  // namespace kombora::gui
