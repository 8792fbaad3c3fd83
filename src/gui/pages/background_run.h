#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <stop_token>
#include <thread>

namespace kombora::gui {

// One piece of work at a time on a thread of its own, reporting back on the thread that owns
// this object (the user-interface thread). Reports of a run that has been superseded, or that
// arrive after this object is gone, are dropped, so a late report never lands in a newer run.
// The kinds of work (an evaluation, a parse, a design search) derive from it and add their
// own reports.
class BackgroundRun : public QObject {
    Q_OBJECT
  public:
    explicit BackgroundRun(QObject* parent = nullptr);
    // Stops a running piece of work and waits for its thread; its reports are dropped.
    ~BackgroundRun() override;

    bool IsRunning() const { return running_; }
    // Whether a stop was asked for since the current (or last) run started.
    bool StopRequested() const { return stopRequested_; }

    // Asks the running work to stop; it ends soon and then reports its end as usual. Does
    // nothing when nothing runs.
    void RequestStop();
    // Stops the running work, waits for its thread and delivers its last reports before
    // returning, so the display shows the stopped state at once.
    void StopAndWait();

  signals:
    // The work ended with an error; `outOfMemory` tells a lack of memory from other errors.
    void failed(const QString& what, bool outOfMemory);

  protected:
    // Starts `work(stop, run)` on a new thread; false (and nothing starts) while a run is
    // going. The work reports through Deliver and ends with Finish; an exception it lets out
    // ends the run with failed(). `unknownError` is the text of an exception of no known type.
    bool Launch(std::function<void(std::stop_token, uint64_t run)> work,
                QString unknownError = QStringLiteral("Unknown error."));
    // Runs `report` on the owning thread, unless run `run` has been superseded meanwhile.
    void Deliver(uint64_t run, std::function<void()> report);
    // The last report of run `run`: the run counts as ended before `report` runs.
    void Finish(uint64_t run, std::function<void()> report);

  private:
    void Join();

    std::jthread thread_;
    uint64_t runId_ = 0;
    bool running_ = false;
    bool stopRequested_ = false;
};

}  // namespace kombora::gui
