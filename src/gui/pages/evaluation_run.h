#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <stop_token>

#include "evaluation/hit_engine.h"
#include "pages/background_run.h"

namespace kombora::gui {

// Runs one hit evaluation at a time on a thread of its own and reports back on the thread that
// owns this object (the user-interface thread); see BackgroundRun. RequestStop ends a run within
// a few milliseconds, which then reports finished() as usual; an error reports failed().
class EvaluationRun : public BackgroundRun {
    Q_OBJECT
  public:
    // The work of a run: evaluates, honours the stop token and calls the callbacks on its own
    // thread. What it returns is delivered by finished().
    using Job = std::function<EvaluationResult(std::stop_token, const EvaluationCallbacks&)>;

    explicit EvaluationRun(QObject* parent = nullptr);

    // Starts `job`; false (and nothing starts) while another run is going.
    bool Start(Job job);

  signals:
    // Draws counted so far out of all draws of the run.
    void progress(qint64 drawsDone, qint64 drawTotal);
    // Hit count k is being counted; it has `draws` draws in all.
    void hitCountStarted(int k, qint64 draws);
    // Hit count k has reached its final state; `result` holds every hit count finished so far.
    void hitCountFinished(const kombora::EvaluationResult& result, int k);
    // The run has ended, completely or after a stop.
    void finished(const kombora::EvaluationResult& result);
};

}  // namespace kombora::gui
