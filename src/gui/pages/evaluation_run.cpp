/*
 * Adapts a hit evaluation to BackgroundRun. On the run's thread it builds the job's callbacks so
 * that every progress and hit-count report is passed to Deliver, tagged with the run number, and
 * re-emitted as a signal. The job's final result then goes to Finish for finished().
 */
#include "pages/evaluation_run.h"

#include <utility>

namespace kombora::gui {

EvaluationRun::EvaluationRun(QObject* parent) : BackgroundRun(parent) {}

bool EvaluationRun::Start(Job job) {
    return Launch(
        [this, job = std::move(job)](std::stop_token stop, uint64_t run) {
            EvaluationCallbacks callbacks;
            callbacks.progress = [this, run](int64_t done, int64_t total) {
                Deliver(run, [this, done, total] { emit progress(done, total); });
            };
            callbacks.hitCountStarted = [this, run](int k, int64_t draws) {
                Deliver(run, [this, k, draws] { emit hitCountStarted(k, draws); });
            };
            callbacks.hitCountFinished = [this, run](const EvaluationResult& result, int k) {
                // Capturing the result by value gives the signal a copy as it stood at this
                // report, apart from the job's own object.
                Deliver(run, [this, result, k] { emit hitCountFinished(result, k); });
            };
            EvaluationResult result = job(stop, callbacks);
            Finish(run, [this, result = std::move(result)] { emit finished(result); });
        },
        QStringLiteral("Unknown error in the system test."));
}

}  // namespace kombora::gui
