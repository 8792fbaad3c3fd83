/*
 * Shows a design search's progress as a progress bar counted in tenths of a second against the
 * time limit, with a label line under it for the current rows, the uncovered sets and the best row
 * count. Begin sets the bar's range and blanks the line. Show is called with each progress report.
 * End fills the bar and replaces its percent text with the elapsed time, so Begin has to run
 * before Show for the bar to scale to the new limit.
 */
#include "widgets/design_progress_view.h"

#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QVBoxLayout>
#include <algorithm>

#include "label_text.h"
#include "qt_locale.h"

namespace kombora::gui {

namespace {

// A limit of 12.5 s gives a range of 0..125.
constexpr int kStepsPerSecond = 10;  // the gauge moves in tenths of a second

}  // namespace

DesignProgressView::DesignProgressView(const QString& gaugeName, const QString& labelName,
                                       QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    gauge_ = new QProgressBar(this);
    gauge_->setObjectName(gaugeName);
    // Range 0..1 with value 0 shows 0 % before the first Begin.
    gauge_->setRange(0, 1);
    gauge_->setValue(0);
    gauge_->setFormat(QStringLiteral("%p % of the time"));
    layout->addWidget(gauge_);
    line_ = new QLabel(this);
    line_->setObjectName(labelName);
    layout->addWidget(line_);
}

void DesignProgressView::Begin(double seconds, int32_t language) {
    // The max with 1 keeps the maximum above 0: a limit under 0.1 s would give 0, and a 0..0 range
    // turns a QProgressBar into a busy indicator.
    gauge_->setRange(0, std::max(1, static_cast<int>(seconds * kStepsPerSecond)));
    gauge_->setValue(0);
    // End replaced the format with the finished text, so a new search restores the percent form.
    gauge_->setFormat(QStringLiteral("%p % of the time"));
    Show(DesignProgress{}, language);
}

void DesignProgressView::Show(const DesignProgress& progress, int32_t language) {
    // A bestRows of 0 means no result yet, shown as a dash.
    const QString best =
        progress.bestRows > 0 ? FormatCountText(progress.bestRows) : QStringLiteral("–");
    line_->setText(
        LabelString(LabelId::DesignProgressLine, language,
                    {FormatCountText(progress.rows).toStdString(),
                     FormatCountText(progress.uncovered).toStdString(), best.toStdString()}));
    // A report past the limit, e.g. 30.4 s against 30 s, gives 304 and is held at the maximum 300.
    gauge_->setValue(
        std::min(gauge_->maximum(), static_cast<int>(progress.seconds * kStepsPerSecond)));
}

void DesignProgressView::End(double seconds) {
    gauge_->setValue(gauge_->maximum());
    gauge_->setFormat(
        QStringLiteral("Finished after %1 s").arg(QLocale().toString(seconds, 'f', 1)));
}

}  // namespace kombora::gui
