/*
 * Runs one piece of work at a time on a jthread. Every Launch takes a new id from runId_. The
 * work's reports are queued onto the owning thread and carried out only if that id is still
 * current when they arrive. Finish clears running_ before the last report runs. RequestStop
 * signals the stop token, and StopAndWait also joins the thread and delivers what was queued. The
 * destructor bumps the id and joins, so no report outlives the object.
 */
#include "pages/background_run.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <exception>
#include <new>
#include <utility>

namespace kombora::gui {

BackgroundRun::BackgroundRun(QObject* parent) : QObject(parent) {}

BackgroundRun::~BackgroundRun() {
    // Reports still queued for this object are discarded with it.
    ++runId_;
    Join();
}

void BackgroundRun::Join() {
    if (thread_.joinable()) {
        thread_.request_stop();
        thread_.join();
    }
}

void BackgroundRun::Deliver(uint64_t run, std::function<void()> report) {
    QMetaObject::invokeMethod(
        this,
        [this, run, report = std::move(report)] {
            // Checked on the owning thread at delivery. Example: run 3 queues a report, then
            // Launch starts run 4; runId_ is 4, so the report of run 3 is dropped.
            if (run == runId_) report();
        },
        Qt::QueuedConnection);
}

void BackgroundRun::Finish(uint64_t run, std::function<void()> report) {
    Deliver(run, [this, report = std::move(report)] {
        // Cleared first, so a handler of the last report can call Launch again; Launch refuses
        // while running_ is set.
        running_ = false;
        report();
    });
}

bool BackgroundRun::Launch(std::function<void(std::stop_token, uint64_t)> work,
                           QString unknownError) {
    // Refuses while a run is going.
    if (running_) return false;
    Join();  // the thread of the last run has already delivered its end
    const uint64_t run = ++runId_;
    running_ = true;
    // Cleared for each run, so StopRequested describes only the current or last run.
    stopRequested_ = false;
    thread_ = std::jthread([this, run, work = std::move(work),
                            unknownError = std::move(unknownError)](std::stop_token stop) {
        // Exceptions are caught on the worker thread. failed is emitted through Finish on the
        // owning thread and ends the run like any last report.
        try {
            work(stop, run);
        } catch (const std::bad_alloc&) {
            Finish(run, [this] { emit failed(QString(), true); });
        } catch (const std::exception& e) {
            Finish(run, [this, what = QString::fromUtf8(e.what())] { emit failed(what, false); });
        } catch (...) {
            Finish(run, [this, unknownError] { emit failed(unknownError, false); });
        }
    });
    return true;
}

void BackgroundRun::RequestStop() {
    if (!running_) return;
    stopRequested_ = true;
    thread_.request_stop();
}

void BackgroundRun::StopAndWait() {
    if (!running_) return;
    RequestStop();
    if (thread_.joinable()) thread_.join();
    // The thread has queued its last reports; hand them over now.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    // Cleared even when the delivered reports held no Finish, so the run is over when this
    // returns.
    running_ = false;
}

}  // namespace kombora::gui
