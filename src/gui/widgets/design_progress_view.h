#pragma once

#include <QWidget>
#include <cstdint>

#include "catalogue/make_design.h"

class QLabel;
class QProgressBar;

namespace kombora::gui {

// The progress of a design search: a gauge of the time limit and a line with the rows the
// search tries now, the sets they leave uncovered and the smallest result so far.
class DesignProgressView : public QWidget {
    Q_OBJECT
  public:
    // `gaugeName` and `labelName` name the gauge and the line.
    DesignProgressView(const QString& gaugeName, const QString& labelName,
                       QWidget* parent = nullptr);

    QProgressBar* Gauge() const { return gauge_; }
    QLabel* Line() const { return line_; }

    // A search with this time limit starts.
    void Begin(double seconds, int32_t language);
    void Show(const kombora::DesignProgress& progress, int32_t language);
    // The search has ended after `seconds`: the gauge is full and says so.
    void End(double seconds);

  private:
    QProgressBar* gauge_ = nullptr;
    QLabel* line_ = nullptr;
};

}  // namespace kombora::gui
