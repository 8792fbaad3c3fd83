/*
 * Adapts a design search to BackgroundRun: each progress report of the job goes through Deliver as
 * progress(), and the job's outcome goes to Finish, which runs it and then emits finished().
 */
#include "pages/design_run.h"

#include <utility>

namespace kombora::gui {

DesignRun::DesignRun(QObject* parent) : BackgroundRun(parent) {}

bool DesignRun::Start(Job job) {
    return Launch(
        [this, job = std::move(job)](std::stop_token stop, uint64_t run) {
            const DesignProgressCallback report = [this, run](const DesignProgress& p) {
                Deliver(run, [this, p] { emit progress(p); });
            };
            Outcome outcome = job(stop, report);
            Finish(run, [this, outcome = std::move(outcome)] {
                // An empty outcome is skipped, and finished() is emitted either way.
                if (outcome) outcome();
                emit finished();
            });
        },
        QStringLiteral("Unknown error in the search."));
}

}  // namespace kombora::gui
