/*
 * Turns a tested system into real odds for a lottery that draws d numbers, using a spin box for d,
 * a gauge, a four-column table and a note line. ShowSystem stores the system and its finished
 * test. Calculate then stops any earlier worker, checks that the pool fits the largest number, and
 * starts a jthread that gathers best-match counts and derives the odds. The worker reaches the
 * widgets only through queued calls tagged with runId_, which StopWorker raises so that stale
 * reports are dropped. ShowLanguage refreshes the title, labels, headers, table width and note
 * from the current state.
 */
#include "widgets/odds_panel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <exception>

#include "app/messages.h"
#include "app_state.h"
#include "label_text.h"
#include "qt_locale.h"

namespace kombora::gui {
namespace {

constexpr int kMostDrawn = 10;     // the engine counts up to ten hits in the pool
constexpr int kGaugeSteps = 1000;  // the gauge's resolution

// Rows per draw: two decimals from 1 on, three significant digits below, so that 0.0000134
// does not read as 0.
QString ExpectedText(long double value) {
    // Zero or negative values print as a plain 0, which also keeps log10 away from values that are
    // not positive.
    if (value <= 0) return QStringLiteral("0");
    const auto v = static_cast<double>(value);
    // Below 1 the number of decimals grows with the leading zeros. For 0.0000134, log10 is about
    // -4.87 and its floor is -5, so 2 - (-5) = 7 decimals give 0.0000134. For 0.5 the result is 3
    // decimals, 0.500. The clamp keeps the count between 2 and 15.
    const int digits =
        v >= 1 ? 2 : std::clamp(2 - static_cast<int>(std::floor(std::log10(v))), 2, 15);
    // QLocale() is the default locale, so the decimal separator follows it.
    return QLocale().toString(v, 'f', digits);
}

}  // namespace

OddsPanel::OddsPanel(AppState& state, QWidget* parent) : QGroupBox(parent), state_(state) {
    setObjectName(QStringLiteral("GroupOdds"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(4);

    auto* top = new QHBoxLayout;
    drawnLabel_ = new QLabel(this);
    drawn_ = new QSpinBox(this);
    drawn_->setObjectName(QStringLiteral("seOddsDrawn"));
    drawn_->setRange(1, kMostDrawn);
    drawn_->setValue(6);
    drawnLabel_->setBuddy(drawn_);
    top->addWidget(drawnLabel_);
    top->addWidget(drawn_);
    gauge_ = new QProgressBar(this);
    gauge_->setObjectName(QStringLiteral("GaugeOdds"));
    gauge_->setRange(0, kGaugeSteps);
    gauge_->setTextVisible(false);
    // Half the spin box height keeps the gauge a thin strip beside it.
    gauge_->setMaximumHeight(drawn_->sizeHint().height() / 2);
    QSizePolicy keep = gauge_->sizePolicy();
    // The gauge keeps its space when hidden, so showing it during a calculation does not move the
    // spin box.
    keep.setRetainSizeWhenHidden(true);
    gauge_->setSizePolicy(keep);
    gauge_->hide();
    top->addWidget(gauge_, 1);
    layout->addLayout(top);

    table_ = new QTableWidget(0, 4, this);
    table_->setObjectName(QStringLiteral("gOdds"));
    table_->verticalHeader()->setVisible(false);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->setFocusPolicy(Qt::NoFocus);
    table_->setWordWrap(false);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    layout->addWidget(table_, 1);
    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("LOddsNote"));
    note_->setWordWrap(true);
    layout->addWidget(note_);

    // Every change of d starts a new calculation. ShowSystem and the largest-number handler block
    // this signal, so each of them calls Calculate only once itself.
    connect(drawn_, &QSpinBox::valueChanged, this, [this](int) { Calculate(); });
    connect(&state_, &AppState::languageChanged, this, [this] {
        // Shown odds are rebuilt from odds_ because their texts depend on the language. A stored
        // reason is calculated again so that it is composed in the new language. Otherwise only
        // the labels change.
        if (odds_) {
            ShowOdds(*odds_);
        } else if (!problem_.isEmpty() && system_) {
            Calculate();  // the reason in the other language
        } else {
            ShowLanguage();
        }
    });
    connect(&state_, &AppState::largestNumberChanged, this, [this](int32_t largest) {
        // Blocking stops a lowered maximum that pulls the value down from firing valueChanged, so
        // Calculate runs exactly once, below.
        const QSignalBlocker block(drawn_);
        drawn_->setMaximum(std::clamp(largest, 1, kMostDrawn));
        Calculate();
    });
    drawn_->setMaximum(std::clamp(state_.context().LargestNumber, 1, kMostDrawn));
    ShowLanguage();
}

OddsPanel::~OddsPanel() {
    StopWorker();
}

void OddsPanel::StopWorker() {
    // Raising runId_ before joining makes every queued progress or result call of the old run fail
    // its run check, including calls already waiting in the event queue.
    ++runId_;  // whatever the old worker still reports is dropped
    if (worker_.joinable()) {
        // request_stop reaches the evaluation through its stop_token. join then waits on the GUI
        // thread until the worker returns.
        worker_.request_stop();
        worker_.join();
    }
    calculating_ = false;
    gauge_->hide();
}

void OddsPanel::Clear() {
    StopWorker();
    system_.reset();
    known_.reset();
    odds_.reset();
    problem_.clear();
    table_->setRowCount(0);
    // With nothing stored, the note falls back to the not-available text.
    ShowLanguage();
}

void OddsPanel::ShowSystem(const OddsSystem& system, const EvaluationResult* known) {
    system_ = system;
    if (known != nullptr) {
        known_ = *known;
    } else {
        known_.reset();
    }
    // Blocked so that setting d does not start a second Calculate. The clamp keeps the tip-row
    // size between 1 and the current maximum.
    const QSignalBlocker block(drawn_);
    drawn_->setValue(std::clamp(system.drawn, 1, drawn_->maximum()));
    Calculate();
}

void OddsPanel::Calculate() {
    // Any running worker is stopped first, so at most one worker exists and old odds never mix
    // with the new request.
    StopWorker();
    odds_.reset();
    problem_.clear();
    table_->setRowCount(0);
    if (!system_) {
        ShowLanguage();
        return;
    }
    const OddsSystem system = *system_;
    const int largest = state_.context().LargestNumber;
    const int drawn = drawn_->value();
    // The changing and bank numbers together must fit the lottery. 20 + 3 = 23 fits in 49; 45 + 6
    // = 51 does not, and yields the reason text instead of a run.
    if (system.wz + system.bankCount > largest) {
        problem_ = LabelString(
            LabelId::OddsDoesNotFit, state_.context().Language,
            {std::to_string(system.wz), std::to_string(system.bankCount), std::to_string(largest)});
        ShowLanguage();
        return;
    }
    // Everything the worker needs is copied here, known_ included. The thread itself reads no
    // member; runId_ and the widgets are touched only inside queued calls on the GUI thread.
    const uint64_t run = runId_;
    calculating_ = true;
    gauge_->setValue(0);
    gauge_->show();
    ShowLanguage();
    std::optional<EvaluationResult> known = known_;
    worker_ = std::jthread([this, run, system, known = std::move(known), largest,
                            drawn](std::stop_token stop) {
        // Progress is posted to the GUI thread. 250 done of 1000 sets the gauge to 250 * 1000 /
        // 1000 = 250 of its 1000 steps. A zero total is ignored.
        const auto progress = [this, run](int64_t done, int64_t total) {
            QMetaObject::invokeMethod(
                this,
                [this, run, done, total] {
                    if (run == runId_ && total > 0) {
                        gauge_->setValue(static_cast<int>(done * kGaugeSteps / total));
                    }
                },
                Qt::QueuedConnection);
        };
        std::optional<RealOdds> odds;
        QString error;
        try {
            const HitRange range = OddsHitRange(system.wz, drawn, largest);
            // A full system has its counts derived from wz, rowSize and the hit range alone.
            // Otherwise the rows are evaluated with the stop token, reusing the hit counts of the
            // finished test when one is given.
            const std::optional<BestMatchCounts> counts =
                system.fullSystem
                    ? FullSystemBestMatchCounts(system.wz, system.rowSize, range)
                    : CollectBestMatchCounts(system.rows, system.wz, system.rowSize, range,
                                             known ? &*known : nullptr, {}, stop, progress);
            // Without counts no odds are computed. If no exception occurred either, error stays
            // empty and the note later shows the not-available text.
            if (counts) {
                odds = ComputeRealOdds(*counts, system.rowCount, system.bankCount, largest, drawn);
            }
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
        // A stopped run posts nothing, since its runId_ has already moved on.
        if (stop.stop_requested()) return;
        QMetaObject::invokeMethod(
            this,
            [this, run, odds = std::move(odds), error] {
                // Only the latest run may change the panel.
                if (run != runId_) return;
                calculating_ = false;
                gauge_->hide();
                if (odds) {
                    ShowOdds(*odds);
                    emit oddsShown();
                } else {
                    problem_ = error;
                    ShowLanguage();
                }
            },
            Qt::QueuedConnection);
    });
}

QString OddsPanel::HeadingText() const {
    // While odds are shown, the heading takes d and the largest number from them, so it describes
    // the table even if the state differs.
    const int drawn = odds_ ? odds_->drawn : drawn_->value();
    const int largest = odds_ ? odds_->largestNumber : state_.context().LargestNumber;
    return LabelString(LabelId::OddsHeading, state_.context().Language,
                       {std::to_string(drawn), std::to_string(largest)});
}

QStringList OddsPanel::HeaderTexts() const {
    const int32_t language = state_.context().Language;
    return {LabelString(LabelId::OddsColumnMatches, language),
            LabelString(LabelId::OddsColumnBestRow, language),
            LabelString(LabelId::OddsColumnChance, language),
            LabelString(LabelId::OddsColumnExpected, language)};
}

QList<QStringList> OddsPanel::LineTexts() const {
    QList<QStringList> lines;
    if (!odds_) return lines;
    // Only language 0 is passed through; every other value reaches OneInText as 1.
    const int32_t language = state_.context().Language == 0 ? 0 : 1;
    const NumberLocale locale = SystemNumberLocale();
    // Walks odds_->lines from the back, so the table lists them in reverse of their stored order.
    for (auto line = odds_->lines.rbegin(); line != odds_->lines.rend(); ++line) {
        lines << QStringList{
            QString::number(line->matches),
            QString::fromStdString(OddsPercentText(line->bestRowDraws, odds_->drawCount, locale)),
            QString::fromStdString(
                OneInText(line->bestRowDraws, odds_->drawCount, language, locale)),
            ExpectedText(line->expectedRows)};
    }
    return lines;
}

void OddsPanel::ShowOdds(const RealOdds& odds) {
    odds_ = odds;
    const QList<QStringList> lines = LineTexts();
    table_->setRowCount(static_cast<int>(lines.size()));
    for (int r = 0; r < lines.size(); ++r) {
        for (int c = 0; c < lines[r].size(); ++c) {
            auto* item = new QTableWidgetItem(lines[r][c]);
            // Match counts are centred and the figures right-aligned, so their digits line up.
            item->setTextAlignment(c == 0 ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter);
            table_->setItem(r, c, item);
        }
    }
    ShowLanguage();
}

void OddsPanel::FitTable() {
    QHeaderView* header = table_->horizontalHeader();
    int width = 0;
    const QFontMetrics metrics = table_->fontMetrics();
    // Each column takes the wider of its header hint and its widest text plus 12 px, then 4 px
    // more. The minimum width adds the frame on both sides, since the horizontal scroll bar is
    // off.
    for (int c = 0; c < table_->columnCount(); ++c) {
        int column = header->sectionSizeHint(c);
        for (int r = 0; r < table_->rowCount(); ++r) {
            if (const QTableWidgetItem* item = table_->item(r, c)) {
                column = std::max(column, metrics.horizontalAdvance(item->text()) + 12);
            }
        }
        width += column + 4;
    }
    table_->setMinimumWidth(width + 2 * table_->frameWidth());
}

void OddsPanel::ShowNote(const QString& text) {
    note_->setText(text);
    // An empty note is hidden so it takes no room.
    note_->setVisible(!text.isEmpty());
}

void OddsPanel::ShowLanguage() {
    const int32_t language = state_.context().Language;
    setTitle(HeadingText());
    drawnLabel_->setText(LabelString(LabelId::OddsDrawnLabel, language));
    table_->setHorizontalHeaderLabels(HeaderTexts());
    FitTable();
    // A reason takes precedence over the running state, which takes precedence over missing odds.
    // Shown odds clear the note.
    if (!problem_.isEmpty()) {
        ShowNote(problem_);
    } else if (calculating_) {
        ShowNote(LabelString(LabelId::OddsCalculating, language));
    } else if (!odds_) {
        ShowNote(LabelString(LabelId::OddsNotAvailable, language));
    } else {
        ShowNote(QString());
    }
}

}  // namespace kombora::gui
