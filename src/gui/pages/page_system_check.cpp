/*
 * Runs and shows the system evaluation: the hit table g2_ and its chart, an odds panel, a
 * start/stop button with counter and gauge, the description of the tested rows, and report
 * commands. A test starts from one of three app-state requests — the selected catalogue system, a
 * designed system's plan, or an own-rows plan — and each goes through BeginRun and run_->Start.
 * The run's progress and per-hit-count signals fill the gauge and table; finished or failed ends
 * it through EndRun. BeginRun and EndRun keep the button, abort label and running flag in step,
 * and ownPlan_ holds an own-rows plan until FinishOwnRun settles it.
 */
#include "pages/page_system_check.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/messages.h"
#include "app/navigation.h"
#include "evaluation/draws.h"
#include "evaluation/result_texts.h"
#include "evaluation/system_check.h"
#include "message_box.h"
#include "pages/report_commands.h"
#include "qt_locale.h"
#include "widgets/grid_setup.h"
#include "widgets/hit_chart_view.h"
#include "widgets/odds_panel.h"
#include "widgets/string_grid.h"

namespace kombora::gui {
namespace {

const char* const kBankHeading = "For the treatment of banknotes in the system evaluation";
const char* const kBankText =
    "Bank numbers are not considered in the system evaluation. For example, a system for "
    "lottery, 6 out of 59, with a bank number is only examined for its effects of 2, 3, 4 and 5 "
    "hits. If you want to know what the effect of one correct bank number is, you only have to "
    "think the result one cell down and one to the right for each taken bank number.";

// Falls back to the given text when the label table has no text for this id and language.
QString Label(LabelId id, int32_t language, const QString& fallback) {
    const auto text = LabelText(id, language);
    return text ? QString::fromStdString(*text) : fallback;
}

void Show(const Services& services, QWidget* parent, int32_t language, MessageId id,
          const std::vector<std::string>& args = {}) {
    QStringList list;
    for (const std::string& arg : args) list << QString::fromStdString(arg);
    // Copied into a std::string so that c_str yields a null-terminated key for ShowMessage.
    const std::string key(LookupMessage(id).key);
    ShowMessage(services, parent, language, key.c_str(), list);
}

}  // namespace

PageSystemTest::PageSystemTest(AppState& state, const Services& services, QWidget* parent)
    : Page(state, services, parent) {
    setObjectName(QStringLiteral("tab5"));
    run_ = new EvaluationRun(this);
    // The total is ignored here because BeginRun already set the gauge maximum from the plan's
    // draw total.
    connect(run_, &EvaluationRun::progress, this,
            [this](qint64 done, qint64) { SetGaugePosition(done); });
    connect(run_, &EvaluationRun::hitCountStarted, this, &PageSystemTest::ShowDrawCount);
    connect(run_, &EvaluationRun::hitCountFinished, this, &PageSystemTest::ShowHitCount);
    connect(run_, &EvaluationRun::finished, this, &PageSystemTest::OnFinished);
    connect(run_, &EvaluationRun::failed, this, &PageSystemTest::OnFailed);
    // BuildLayout creates bTesten_, so it must run before ShowIdleButton sets the button's text
    // and icon.
    BuildLayout();
    ShowIdleButton();
    // Tests are started, stopped and prepared from the app state's signals, so other pages can
    // drive this one without holding it.
    connect(&state, &AppState::testRequested, this, &PageSystemTest::BZumSystestClick);
    connect(&state, &AppState::testPageUpdateRequested, this,
            &PageSystemTest::PrepareForSelectedSystem);
    connect(&state, &AppState::languageChanged, this, &PageSystemTest::ShowLanguage);
    connect(&state, &AppState::ownRowsTestRequested, this, &PageSystemTest::StartOwnRowsTest);
    connect(&state, &AppState::testStopRequested, this, &PageSystemTest::RequestStop);
    connect(&state, &AppState::designTestRequested, this, &PageSystemTest::StartDesignTest);
}

bool PageSystemTest::event(QEvent* event) {
    // A resize or style change alters the available width and the font metrics, so the column
    // widths and the layout direction are recomputed.
    if (event->type() == QEvent::Resize || event->type() == QEvent::StyleChange) {
        FitColumns();
        // The odds beside the table where both fit, under it on a narrow window.
        const int needed = g2_->maximumWidth() + odds_->minimumSizeHint().width() + 60;
        resultsRow_->setDirection(width() >= needed ? QBoxLayout::LeftToRight
                                                    : QBoxLayout::TopToBottom);
    }
    return Page::event(event);
}

PageSystemTest::~PageSystemTest() {
    if (run_ != nullptr && run_->IsRunning()) {
        // The window goes away with a test running: end it quietly. The state may be gone
        // already; the context outlives the windows.
        disconnect(run_, nullptr, this, nullptr);
        delete run_;
        run_ = nullptr;
        context().TestRunning = false;
    }
}

void PageSystemTest::BuildLayout() {
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setSpacing(4);

    auto* table = new QGroupBox(QStringLiteral("System evaluation"), this);
    table->setObjectName(QStringLiteral("GroupG2"));
    auto* tableLayout = new QHBoxLayout(table);
    tableLayout->setContentsMargins(4, 2, 4, 4);
    g2_ = new StringGrid(table);
    // Fills the grid's fixed labels in the current language before the corner header is cleared.
    G2Fuellen(g2_, context().Language);
    // The corner above the hit-count labels stays empty.
    g2_->setHorizontalHeaderItem(0, new QTableWidgetItem(QString()));
    UseHitGridDrawing(g2_);
    g2_->setStyleSheet(QStringLiteral("QTableWidget { font-size: 9pt; }"));
    g2_->setSelectionMode(QAbstractItemView::NoSelection);
    g2_->setFocusPolicy(Qt::NoFocus);
    g2_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g2_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    g2_->setToolTip(
        QStringLiteral("For each number of hits in the pool: how many of all possible draws "
                       "leave the best row with how many matches, and their share in percent."));
    // The height is fixed because FitColumns sets it exactly from the row count and row height.
    g2_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    chart_ = new HitChartView(context().Language, table);
    // tableOrChart_ is only assigned here, after g2_ and chart_; FitColumns tests it for null
    // because it can run before this point.
    tableOrChart_ = new TableChartSwitch(g2_, chart_, context().Language, table);
    tableLayout->addStretch();
    tableLayout->addWidget(tableOrChart_->Views(), 100);
    tableLayout->addStretch();
    resultsRow_ = new QBoxLayout(QBoxLayout::LeftToRight);
    resultsRow_->addWidget(table, 1);
    odds_ = new OddsPanel(state(), this);
    odds_->setMaximumWidth(520);
    resultsRow_->addWidget(odds_);
    layout->addLayout(resultsRow_);

    auto* controls = new QHBoxLayout;
    controls->setSpacing(8);
    bTesten_ = new QPushButton(this);
    bTesten_->setObjectName(QStringLiteral("BTesten"));
    bTesten_->setMinimumWidth(140);
    connect(bTesten_, &QPushButton::clicked, this, &PageSystemTest::BTestenClick);
    controls->addWidget(bTesten_);
    controls->addSpacing(6);
    controls->addWidget(new QLabel(QStringLiteral("Calculations:"), this));
    lKombiAnz_ = new QLabel(QStringLiteral("0"), this);
    lKombiAnz_->setObjectName(QStringLiteral("LKombiAnz"));
    lKombiAnz_->setProperty("valueLabel", true);
    lKombiAnz_->setMinimumWidth(120);
    lKombiAnz_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    controls->addWidget(lKombiAnz_);
    controls->addSpacing(6);
    gauge1_ = new QProgressBar(this);
    gauge1_->setObjectName(QStringLiteral("Gauge1"));
    gauge1_->setMinimum(0);
    // A maximum of 1 rather than 0 keeps the bar from showing Qt's busy indicator, which appears
    // when minimum and maximum are both 0.
    gauge1_->setMaximum(1);
    gauge1_->setValue(0);
    gauge1_->setFormat(QStringLiteral("%p %"));
    controls->addWidget(gauge1_, 1);
    lAbbruch_ = new QLabel(QStringLiteral("Evaluation was aborted"), this);
    lAbbruch_->setObjectName(QStringLiteral("LAbbruch"));
    lAbbruch_->setProperty("mandatory", true);
    // Keep the place of the label so that the row does not jump when it appears.
    QSizePolicy keep = lAbbruch_->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    lAbbruch_->setSizePolicy(keep);
    lAbbruch_->hide();
    controls->addWidget(lAbbruch_);
    controls->addWidget(tableOrChart_->Buttons());
    printout_ = new ReportCommands(state(), services(), QStringLiteral("BPrintTest"),
                                   QStringLiteral("BPdfTest"), false, this);
    // The report commands pull their content from DeliverReport each time they print or export.
    printout_->SetSource(
        [this](const ReportCommands::Deliver& deliver) { DeliverReport(deliver); });
    controls->addWidget(printout_);
    DisableWhileTestRuns({printout_});
    layout->addLayout(controls);

    auto* texts = new QHBoxLayout;
    texts->setSpacing(8);
    auto* description = new QGroupBox(QStringLiteral("System under test"), this);
    auto* descriptionLayout = new QVBoxLayout(description);
    descriptionLayout->setContentsMargins(8, 2, 8, 4);
    // Starts with the caption, which ShowsDesignedDescriptionCaption later recognises as "no
    // system description yet".
    lBeschreibung2_ = new QLabel(DesignedDescriptionCaption(), description);
    lBeschreibung2_->setObjectName(QStringLiteral("LBeschreibung2"));
    lBeschreibung2_->setWordWrap(true);
    lBeschreibung2_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lBeschreibung2_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lBeschreibung2_->setStyleSheet(QStringLiteral("QLabel { font-size: 9pt; }"));
    descriptionLayout->addWidget(lBeschreibung2_, 1);
    texts->addWidget(description, 2);

    auto* bank = new QGroupBox(QString::fromUtf8(kBankHeading), this);
    bank->setObjectName(QStringLiteral("GroupBank"));
    auto* bankLayout = new QVBoxLayout(bank);
    bankLayout->setContentsMargins(8, 2, 8, 4);
    auto* bankText = new QLabel(QString::fromUtf8(kBankText), bank);
    bankText->setObjectName(QStringLiteral("LBankHinweis"));
    bankText->setStyleSheet(QStringLiteral("QLabel { font-size: 9pt; }"));
    bankText->setWordWrap(true);
    bankText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    bankLayout->addWidget(bankText, 1);
    texts->addWidget(bank, 3);
    layout->addLayout(texts);
    layout->addStretch(1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(MakeBackButton(QStringLiteral("BBack5")));
    bottom->addStretch();
    bottom->addWidget(MakeNextButton(QStringLiteral("bsSkinSpeedButton19")));
    layout->addLayout(bottom);
    // Run once the whole layout exists, so the first paint already has fitted column widths and
    // table height.
    FitColumns();
}

void PageSystemTest::FitColumns() {
    // At least the designed widths; wider where a text would not fit.
    static constexpr int kDesigned[kResultGridColumns] = {62, 90, 61, 61, 61, 61,
                                                          44, 44, 44, 44, 44, 44};
    g2_->ensurePolished();
    QFont bold = g2_->font();
    bold.setBold(true);
    // Widths are measured with the bold form of the grid's font, so a cell still fits when it is
    // drawn bold.
    const QFontMetrics metrics(bold);
    int total = 0;
    for (int column = 0; column < kResultGridColumns; ++column) {
        int width = kDesigned[column];
        for (int row = 0; row < kResultGridRows; ++row) {
            // Each column takes the widest of its designed width and its cells plus 10 pixels. A
            // 44-pixel column holding a 50-pixel text becomes 60.
            width = std::max(width, metrics.horizontalAdvance(g2_->Cell(column, row)) + 10);
        }
        // Only a width that differs is set, so repeated calls from resize events do not relayout
        // unchanged columns.
        if (g2_->columnWidth(column) != width) g2_->SetColWidth(column, width);
        total += width;
    }
    // Rows are at least 17 pixels. A font height of 13 gives 17, and a height of 20 gives 22.
    const int rowHeight = std::max(17, metrics.height() + 2);
    for (int row = 0; row < g2_->rowCount(); ++row) g2_->setRowHeight(row, rowHeight);
    g2_->SetDefaultRowHeight(rowHeight);
    const int frame = 2 * g2_->frameWidth();
    const int header = g2_->horizontalHeader()->sizeHint().height();
    const int scrollBar = g2_->horizontalScrollBar()->sizeHint().height();
    // The table never grows wider than its columns plus frame, and its minimum is capped at 400 so
    // a narrow window scrolls instead.
    g2_->setMaximumWidth(total + frame);
    if (tableOrChart_) tableOrChart_->Views()->setMaximumWidth(total + frame);
    g2_->setMinimumWidth(std::min(total + frame, 400));
    // Room for the scroll bar that appears when the page is narrower than the table.
    g2_->setFixedHeight(header + rowHeight * g2_->rowCount() + frame +
                        (width() > 0 && width() < total + frame + 40 ? scrollBar : 0));
}

QString PageSystemTest::DesignedDescriptionCaption() const {
    return Label(LabelId::TestDescriptionCaption, context().Language,
                 QStringLiteral("System description"));
}

bool PageSystemTest::ShowsDesignedDescriptionCaption() const {
    const QString text = lBeschreibung2_->text();
    // Compares against the caption in languages 0 and 1, so the caption is recognised even after a
    // language switch.
    return text.isEmpty() || text == Label(LabelId::TestDescriptionCaption, 0, QString()) ||
           text == Label(LabelId::TestDescriptionCaption, 1, QString());
}

void PageSystemTest::ShowLanguage() {
    if (IsTestRunning()) {
        ShowRunningButton();
    } else {
        ShowIdleButton();
    }
    // An empty label is left empty, for example after StartOwnRowsTest cleared it, so a language
    // switch does not put the caption back.
    if (ShowsDesignedDescriptionCaption() && !lBeschreibung2_->text().isEmpty()) {
        lBeschreibung2_->setText(DesignedDescriptionCaption());
    }
    chart_->SetLanguage(context().Language);
    tableOrChart_->SetLanguage(context().Language);
}

void PageSystemTest::DeliverReport(const std::function<void(const PrintReport&)>& deliver) {
    const EvaluationResult& result = chart_->Result();
    // A first hit count above the last means the chart holds no result, so there is nothing to
    // report.
    if (result.firstHitCount > result.lastHitCount) {
        Show(services(), this, context().Language, MessageId::PrintNoTestResult);
        return;
    }
    PrintReport report =
        TestResultReport(lBeschreibung2_->text().toStdString(), result, ReportToday(services()),
                         context().Language, SystemNumberLocale());
    // The real odds when the panel shows them.
    if (odds_->Odds()) {
        AddOddsSection(report, *odds_->Odds(), context().Language, SystemNumberLocale());
    }
    deliver(report);
}

void PageSystemTest::ShowIdleButton() {
    // Passing the current text as fallback keeps the label unchanged when the table has no text
    // for this language.
    bTesten_->setText(Label(LabelId::TestButtonStart, context().Language, bTesten_->text()));
    bTesten_->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
}

void PageSystemTest::ShowRunningButton() {
    bTesten_->setText(Label(LabelId::TestButtonStop, context().Language, bTesten_->text()));
    bTesten_->setIcon(style()->standardIcon(QStyle::SP_MediaStop));
}

void PageSystemTest::SetGaugeMaximum(int64_t maximum) {
    // A negative maximum counts as 0.
    gaugeMaximum_ = std::max<int64_t>(maximum, 0);
    // QProgressBar takes int, so large totals are divided down. For 5,000,000,000 the scale is
    // 5,000,000,000 / 2,147,483,647 + 1 = 3, giving a bar maximum of 1,666,666,666; any total up
    // to INT_MAX has scale 1.
    gaugeScale_ = gaugeMaximum_ / INT_MAX + 1;
    // The bar maximum is at least 1, which also avoids the busy indicator for an empty run.
    gauge1_->setMaximum(std::max(1, static_cast<int>(gaugeMaximum_ / gaugeScale_)));
    SetGaugePosition(0);
}

void PageSystemTest::SetGaugePosition(int64_t position) {
    // The position is clamped into 0 to the maximum and kept unscaled, so OnFinished can fill the
    // gauge with gaugeMaximum_.
    gaugePosition_ = std::clamp<int64_t>(position, 0, gaugeMaximum_);
    gauge1_->setValue(static_cast<int>(gaugePosition_ / gaugeScale_));
}

void PageSystemTest::ShowDrawCount(int k, qint64 draws) {
    // Hit counts outside the table's range are ignored. Column 1 of the count row shows the number
    // of draws before the tallies arrive.
    if (k < kMinHitCount || k > kMaxHitCount) return;
    g2_->SetCell(1, CountRowOf(k), FormatCountText(draws));
    FitColumns();
}

void PageSystemTest::ShowHitCount(const EvaluationResult& result, int k) {
    if (k < kMinHitCount || k > kMaxHitCount) return;
    const HitCountRowTexts texts = HitCountTexts(result, k, SystemNumberLocale());
    // Column 0 holds the row labels, so the texts start at column 1. Each hit count fills both its
    // count row and its percent row.
    for (int column = 1; column < kResultGridColumns; ++column) {
        const auto c = static_cast<std::size_t>(column);
        g2_->SetCell(column, CountRowOf(k), QString::fromStdString(texts.counts[c]));
        g2_->SetCell(column, PercentRowOf(k), QString::fromStdString(texts.percents[c]));
    }
    FitColumns();
    chart_->ShowResult(result);
    emit hitCountShown(k);
}

void PageSystemTest::BeginRun(int64_t calculationCount, int64_t drawTotal) {
    lKombiAnz_->setText(FormatCountText(calculationCount));
    ShowRunningButton();
    // The stop flag is cleared before the run starts, so a stop request from an earlier run does
    // not end this one.
    context().TestStopRequested = false;
    lAbbruch_->hide();
    SetGaugeMaximum(drawTotal);
    g2_->ClearCells();
    chart_->Clear();
    odds_->Clear();
    // The odds system is dropped here, so callers set a new one with SetOddsSystem after BeginRun;
    // RunPlan and StartOwnRowsTest both do so.
    oddsSystem_.reset();
    state().SetTestRunning(true);
}

void PageSystemTest::EndRun(bool stopped) {
    // Leaves the flag recording whether the run was stopped, for code that reads the context after
    // the test.
    context().TestStopRequested = stopped;
    ShowIdleButton();
    lAbbruch_->setVisible(stopped);
    state().SetTestRunning(false);
}

void PageSystemTest::OnFinished(const EvaluationResult& result) {
    // The final tallies, in case a report of a hit count was passed over.
    const ResultGridTexts cells = ResultGridCells(result, SystemNumberLocale());
    for (int row = 1; row < kResultGridRows; ++row) {
        for (int column = 1; column < kResultGridColumns; ++column) {
            g2_->SetCell(
                column, row,
                QString::fromStdString(
                    cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]));
        }
    }
    FitColumns();
    chart_->ShowResult(result);
    const bool stopped = result.stopped;
    if (!stopped) SetGaugePosition(gaugeMaximum_);
    // The own-rows plan is settled before EndRun clears the running state, so its outcome is ready
    // for the announcement below.
    const auto own = FinishOwnRun(result, false);
    // Odds are shown only for a completed run whose odds system has the same pool size as the
    // result.
    if (!stopped && oddsSystem_ && oddsSystem_->wz == result.wz)
        odds_->ShowSystem(*oddsSystem_, &result);
    EndRun(stopped);
    if (own) state().AnnounceOwnRowsTestEnded(true, *own);
    emit testFinished(stopped, result);
}

std::optional<OwnRowsTestOutcome> PageSystemTest::FinishOwnRun(const EvaluationResult& result,
                                                               bool failed) {
    // std::exchange takes the plan and clears ownPlan_ in one step, so a second call for the same
    // run returns nullopt.
    const auto plan = std::exchange(ownPlan_, nullptr);
    if (!plan) return std::nullopt;
    AppContext& ctx = context();
    if (failed) {
        // An error ended the run: the rows count as untested and the guarantee as unknown.
        ctx.OwnTest.OwnRowsTested = false;
        ctx.OwnTest.OwnGuarantee = 0;
        OwnRowsTestOutcome outcome;
        outcome.stopped = true;
        outcome.guaranteeText = "?";
        return outcome;
    }
    OwnRowsTestOutcome outcome = FinishOwnRowsTest(*plan, result, ctx.catalogue, ctx.OwnTest);
    // A stopped own-rows run keeps OwnTestFromButton and the current description.
    if (!outcome.stopped) {
        ctx.OwnTestFromButton = false;
        lBeschreibung2_->setText(QString::fromStdString(outcome.description));
    }
    return outcome;
}

void PageSystemTest::StartOwnRowsTest(std::shared_ptr<const OwnRowsTestPlan> plan,
                                      bool fromButton) {
    // A refused start is still announced as ended (not completed), so whoever asked for it gets an
    // answer.
    if (!plan || IsTestRunning()) {
        state().AnnounceOwnRowsTestEnded(false, OwnRowsTestOutcome{});
        return;
    }
    AppContext& ctx = context();
    lBeschreibung2_->clear();
    // Only sets the flag. A test not started from the button keeps whatever value the flag already
    // has.
    if (fromButton) ctx.OwnTestFromButton = true;
    emit showRequested();
    // Stored before the run starts, so OnFinished and OnFailed can find the plan when the run
    // ends.
    ownPlan_ = plan;
    StartEvaluation(plan->calculationCount, plan->drawTotal,
                    [plan](std::stop_token stop, const EvaluationCallbacks& callbacks) {
                        return RunOwnRowsTest(*plan, EvaluationOptions{}, stop, callbacks);
                    });
    // The real odds of the own rows: their design rows with the bank numbers they all hold.
    OddsSystem odds;
    odds.rows = plan->rowSets;
    odds.wz = plan->poolSize;
    odds.rowSize = plan->rowSize;
    odds.bankCount = plan->bankCount;
    odds.rowCount = plan->rowCount;
    // Drawn numbers are the row size plus the bank numbers every row holds; with rows of 6 and one
    // bank number, 7.
    odds.drawn = plan->rowSize + plan->bankCount;
    SetOddsSystem(odds);
}

void PageSystemTest::RequestStop() {
    if (!IsTestRunning()) return;
    // Unlike StopTest, this returns at once and shows the abort label while the run winds down.
    context().TestStopRequested = true;
    lAbbruch_->show();
    run_->RequestStop();
}

void PageSystemTest::OnFailed(const QString& what, bool outOfMemory) {
    // An empty result with failed set gives an own-rows plan the "untested, guarantee ?" outcome.
    const auto own = FinishOwnRun(EvaluationResult{}, true);
    // Ended as not stopped, so the abort label stays hidden after an error.
    EndRun(false);
    ShowRunFailure(services(), this, context().Language, what, outOfMemory);
    // The test did not run to an end that can be used: nothing is saved or compared.
    if (own) state().AnnounceOwnRowsTestEnded(false, *own);
    emit testFinished(false, EvaluationResult{});
}

bool PageSystemTest::StartEvaluation(int64_t calculationCount, int64_t drawTotal,
                                     EvaluationRun::Job job) {
    // Returns false without touching the page when a run is already going.
    if (IsTestRunning()) return false;
    BeginRun(calculationCount, drawTotal);
    run_->Start(std::move(job));
    return true;
}

void PageSystemTest::SetOddsSystem(const OddsSystem& system) {
    // The odds system is held as a shared const copy; OnFinished compares its pool size with the
    // result's.
    oddsSystem_ = std::make_shared<const OddsSystem>(system);
}

void PageSystemTest::PrepareForSelectedSystem() {
    const AppContext& ctx = context();
    if (!ctx.catalogue.Contains(ctx.SelectedSystem)) return;
    const auto steps = EvaluationStepCount(ctx.catalogue[ctx.SelectedSystem]);
    // Shows a dash when the step count of the entry cannot be given.
    lKombiAnz_->setText(steps ? FormatCountText(*steps) : QStringLiteral("—"));
    lBeschreibung2_->setText(state().SelectedDescription());
    // The label now shows the selected system, so BTestenClick need not replace it.
    describesOtherRows_ = false;
}

void PageSystemTest::BZumSystestClick() {
    AppContext& ctx = context();
    if (ctx.SelectedSystem < 0 || !ctx.catalogue.Contains(ctx.SelectedSystem)) {
        Show(services(), this, ctx.Language, MessageId::TestNoSystemToTheTest);
        return;
    }
    emit showRequested();
    // A test is already running: the page shows it, and nothing else changes.
    if (IsTestRunning()) return;
    PrepareForSelectedSystem();
    BTestenClick();
}

void PageSystemTest::BTestenClick() {
    AppContext& ctx = context();
    // While a test runs, the same button stops it.
    if (IsTestRunning()) {
        ctx.TestStopRequested = true;
        // A stop of an own-rows test started by its button resets the gauge instead of showing the
        // abort label.
        if (ctx.OwnTestFromButton) {
            // The own-rows test started by its own button: the gauge goes back at once.
            ctx.OwnTestFromButton = false;
            SetGaugePosition(0);
        } else {
            lAbbruch_->show();
        }
        run_->RequestStop();
        return;
    }
    // Left over from an own-rows test that ended without its button: no run to stop.
    ctx.OwnTestFromButton = false;

    if (ctx.SelectedSystem < 0 || !ctx.catalogue.Contains(ctx.SelectedSystem)) {
        Show(services(), this, ctx.Language, MessageId::TestNoSystem);
        return;
    }
    // The description of rows tested before gives way to the selected system's.
    if (ShowsDesignedDescriptionCaption() || describesOtherRows_) {
        lBeschreibung2_->setText(state().SelectedDescription());
        describesOtherRows_ = false;
    }

    const TSysteme& entry = ctx.catalogue[ctx.SelectedSystem];
    // A tip size from the rows is used when it is positive; otherwise the entry's row size is
    // used.
    const int32_t tipSize = ctx.rows.TipSize > 0 ? ctx.rows.TipSize : entry.RG;
    RunPlan(std::make_shared<SystemTestPlan>(PlanSystemTest(ctx, ctx.SelectedSystem, tipSize)),
            tipSize);
}

void PageSystemTest::StartDesignTest(std::shared_ptr<const SystemTestPlan> plan,
                                     const QString& description) {
    if (!plan || IsTestRunning()) return;
    emit showRequested();
    lBeschreibung2_->setText(description);
    // Marks the label as describing rows other than the selected system, so the next start from
    // the button replaces it.
    describesOtherRows_ = true;
    const int32_t tipSize = plan->entry.RG;
    RunPlan(std::move(plan), tipSize);
}

void PageSystemTest::RunPlan(std::shared_ptr<const SystemTestPlan> plan, int32_t tipSize) {
    const AppContext& ctx = context();
    const TSysteme& entry = plan->entry;
    // BeginRun runs even for a plan with a problem, so the table, chart and odds are cleared
    // before the message appears.
    BeginRun(plan->calculationCount, plan->drawTotal);
    if (plan->problem) {
        // The rows could not be read: the run ends before it evaluates anything.
        EndRun(false);
        Show(services(), this, ctx.Language, plan->problem->id, plan->problem->args);
        emit testFinished(false, EvaluationResult{});
        return;
    }
    OddsSystem odds;
    odds.rows = plan->rowSets;
    odds.fullSystem = plan->fullSystem;
    odds.wz = entry.WZ;
    odds.rowSize = entry.RG;
    // A full system takes the entry's row count; otherwise the rows in the plan are counted.
    odds.rowCount = plan->fullSystem ? entry.TR : static_cast<int64_t>(plan->rowSets.size());
    // Bank numbers stand in every row: the odds count them, the table does not.
    odds.bankCount = std::max(0, tipSize - entry.RG);
    odds.drawn = tipSize;
    SetOddsSystem(odds);
    run_->Start([plan](std::stop_token stop, const EvaluationCallbacks& callbacks) {
        return RunSystemTest(*plan, EvaluationOptions{}, stop, callbacks);
    });
}

void PageSystemTest::StopTest() {
    // Does nothing when no test runs. Unlike RequestStop, it does not show the abort label.
    if (!IsTestRunning()) return;
    context().TestStopRequested = true;
    run_->StopAndWait();
}

}  // namespace kombora::gui
