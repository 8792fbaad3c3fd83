/*
 * A tool window that searches for a system of rows from five inputs: pool size, row size,
 * guaranteed matches t, drawn numbers p and a time limit. Start checks the request with
 * CheckDesignRequest and hands a MakeDesign job to DesignRun. Its progress signal feeds the
 * progress view, and the closure the job returns calls ShowOutcome, which fills the labels and the
 * row table and keeps the system in made_. The made system can then go to the "System test" page
 * or be saved once as an own system. UpdateCommands enables those two buttons from made_, saved_,
 * the run state and AppContext::TestRunning.
 */
#include "tools/make_system_window.h"

#include <QAbstractTableModel>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "evaluation/hit_tally.h"
#include "label_text.h"
#include "message_box.h"
#include "pages/design_run.h"
#include "qt_locale.h"
#include "widgets/design_progress_view.h"

namespace kombora::gui {

namespace {

constexpr int kLargestPool = 100;  // the lottery's numbers at most

// Uses the default QLocale with one decimal, so 2.5 seconds shows as "2,5" under a German default
// locale.
QString Seconds(double seconds) {
    return QLocale().toString(seconds, 'f', 1);
}

// Keeps the given order and converts each QString with toStdString, in the form LabelString takes
// its arguments.
std::vector<std::string> Strings(std::initializer_list<QString> args) {
    std::vector<std::string> list;
    for (const QString& a : args) list.push_back(a.toStdString());
    return list;
}

}  // namespace

// The made rows for the table: one line per row, the design numbers in columns "Z. 1" …;
// any number of rows without a cell object each.
class MadeRowsModel : public QAbstractTableModel {
  public:
    using QAbstractTableModel::QAbstractTableModel;

    // A full reset, because both the row count and the column count can change at once; rowSize
    // fixes the number of columns whatever each row's length.
    void SetRows(std::vector<std::vector<int>> rows, int rowSize) {
        beginResetModel();
        rows_ = std::move(rows);
        rowSize_ = rowSize;
        endResetModel();
    }
    void Clear() { SetRows({}, 0); }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : rowSize_;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
        if (role != Qt::DisplayRole) return {};
        // Safe to index: the view asks only for rows below rowCount.
        const auto& row = rows_[static_cast<std::size_t>(index.row())];
        const auto column = static_cast<std::size_t>(index.column());
        // Cells past a row's end stay empty; e.g. rowSize 6 with a row of 5 numbers leaves "Z. 6"
        // blank on that line.
        return column < row.size() ? QVariant(row[column]) : QVariant();
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole) return {};
        // Headers count from 1: column 0 is "Z. 1" and row 0 is numbered 1.
        if (orientation == Qt::Horizontal) return QStringLiteral("Z. %1").arg(section + 1);
        return section + 1;
    }

  private:
    std::vector<std::vector<int>> rows_;
    int rowSize_ = 0;
};

TFMakeSystem::TFMakeSystem(AppState& state, const Services& services, QWidget* parent)
    : QWidget(parent, Qt::Window), state_(state), services_(services) {
    setObjectName(QStringLiteral("FMakeSystem"));
    setWindowTitle(QStringLiteral("Make a system"));
    run_ = new DesignRun(this);
    connect(run_, &DesignRun::progress, this,
            [this](const DesignProgress& progress) { progress_->Show(progress, Language()); });
    connect(run_, &DesignRun::finished, this, [this] {
        SetSearching(false);
        emit searchFinished();
    });
    // A failed run also leaves the searching state and still emits searchFinished, so listeners
    // see both ways a search ends.
    connect(run_, &DesignRun::failed, this, [this](const QString& what, bool outOfMemory) {
        SetSearching(false);
        ShowRunFailure(services_, this, Language(), what, outOfMemory);
        emit searchFinished();
    });
    // A system test started or ended elsewhere turns Test and Save on or off.
    connect(&state_, &AppState::testRunningChanged, this, &TFMakeSystem::UpdateCommands);
    BuildLayout();
    SetSearching(false);
}

int32_t TFMakeSystem::Language() const {
    return state_.context().Language;
}

void TFMakeSystem::BuildLayout() {
    auto* layout = new QVBoxLayout(this);

    auto* fields = new QGroupBox(QStringLiteral("The system"), this);
    fields->setObjectName(QStringLiteral("GroupMakeFields"));
    auto* grid = new QGridLayout(fields);
    // Each box gets its object name, range and start value before any of the connections below
    // exist, so these setValue calls trigger no handlers.
    const auto spin = [this, fields](const char* name, int minimum, int maximum, int value) {
        auto* box = new QSpinBox(fields);
        box->setObjectName(QString::fromUtf8(name));
        box->setRange(minimum, maximum);
        box->setValue(value);
        box->setAlignment(Qt::AlignRight);
        box->setMinimumWidth(64);
        return box;
    };
    // Ranges a little wider than the search takes, so that its own check names what is
    // wrong; rows of more than 10 numbers have no place in the test.
    ePool_ = spin("ePool", 1, kLargestPool, 13);
    eRowSize_ = spin("eRowSize", 1, kMaxHitCount, 6);
    eMatches_ = spin("eMatches", 1, kMaxHitCount, 3);
    eDrawn_ = spin("eDrawn", 1, kLargestPool, 3);
    eSeconds_ = spin("eSeconds", 1, 3600, 10);
    const auto text = [fields](const char* caption) {
        return new QLabel(QString::fromUtf8(caption), fields);
    };
    grid->addWidget(text("Numbers in the pool"), 0, 0);
    grid->addWidget(ePool_, 0, 1);
    grid->addWidget(text("Numbers per row"), 1, 0);
    grid->addWidget(eRowSize_, 1, 1);
    grid->addWidget(text("Guarantee"), 2, 0);
    grid->addWidget(eMatches_, 2, 1);
    grid->addWidget(text("matches whenever"), 2, 2);
    grid->addWidget(eDrawn_, 2, 3);
    grid->addWidget(text("drawn numbers lie in the pool"), 2, 4);
    grid->addWidget(text("Time limit"), 3, 0);
    grid->addWidget(eSeconds_, 3, 1);
    grid->addWidget(text("seconds"), 3, 2);
    grid->setColumnStretch(5, 1);
    layout->addWidget(fields);
    // p follows t while the two are equal, and never stays below it.
    connect(eMatches_, &QSpinBox::valueChanged, this, [this](int t) {
        if (eDrawn_->value() < t || eDrawn_->property("followsMatches").toBool()) {
            eDrawn_->setValue(t);
        }
        // Set again after setValue, because setValue with an unchanged value emits no valueChanged
        // and the handler below would not run.
        eDrawn_->setProperty("followsMatches", eDrawn_->value() == t);
    });
    // Set by hand because the defaults 3 and 3 are equal and no signal ran when they were set.
    eDrawn_->setProperty("followsMatches", true);
    connect(eDrawn_, &QSpinBox::valueChanged, this,
            [this](int p) { eDrawn_->setProperty("followsMatches", p == eMatches_->value()); });

    auto* search = new QHBoxLayout;
    bStart_ = new QPushButton(QStringLiteral("Start"), this);
    bStart_->setObjectName(QStringLiteral("BStart"));
    bStart_->setDefault(true);
    bStop_ = new QPushButton(QStringLiteral("Stop"), this);
    bStop_->setObjectName(QStringLiteral("BStop"));
    progress_ =
        new DesignProgressView(QStringLiteral("GaugeTime"), QStringLiteral("LProgress"), this);
    search->addWidget(bStart_, 0, Qt::AlignTop);
    search->addWidget(bStop_, 0, Qt::AlignTop);
    search->addWidget(progress_, 1);
    layout->addLayout(search);

    auto* result = new QGroupBox(QStringLiteral("The system made"), this);
    result->setObjectName(QStringLiteral("GroupMadeSystem"));
    auto* resultLayout = new QVBoxLayout(result);
    lResult_ = new QLabel(result);
    lResult_->setObjectName(QStringLiteral("LResult"));
    lResult_->setWordWrap(true);
    resultLayout->addWidget(lResult_);
    lDescription_ = new QLabel(result);
    lDescription_->setObjectName(QStringLiteral("LDescription"));
    lDescription_->setWordWrap(true);
    lDescription_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    resultLayout->addWidget(lDescription_);
    gRows_ = new QTableView(result);
    gRows_->setObjectName(QStringLiteral("gRows"));
    rowsModel_ = new MadeRowsModel(gRows_);
    gRows_->setModel(rowsModel_);
    gRows_->setSelectionMode(QAbstractItemView::NoSelection);
    gRows_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Row height is the font's line height plus 6 pixels.
    gRows_->verticalHeader()->setDefaultSectionSize(gRows_->fontMetrics().height() + 6);
    gRows_->verticalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    gRows_->setMinimumHeight(160);
    resultLayout->addWidget(gRows_, 1);

    auto* commands = new QHBoxLayout;
    bTestSystem_ = new QPushButton(QStringLiteral("Test"), result);
    bTestSystem_->setObjectName(QStringLiteral("BTestSystem"));
    bTestSystem_->setToolTip(QStringLiteral("Evaluate the rows on the page \"System test\""));
    bSaveSystem_ = new QPushButton(QStringLiteral("Save as own system"), result);
    bSaveSystem_->setObjectName(QStringLiteral("BSaveSystem"));
    lSaved_ = new QLabel(result);
    lSaved_->setObjectName(QStringLiteral("LSaved"));
    commands->addWidget(bTestSystem_);
    commands->addWidget(bSaveSystem_);
    commands->addWidget(lSaved_, 1);
    resultLayout->addLayout(commands);
    layout->addWidget(result, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("BClose"));
    bottom->addWidget(close);
    layout->addLayout(bottom);

    connect(bStart_, &QPushButton::clicked, this, &TFMakeSystem::BStartClick);
    connect(bStop_, &QPushButton::clicked, this, &TFMakeSystem::BStopClick);
    connect(bTestSystem_, &QPushButton::clicked, this, &TFMakeSystem::BTestSystemClick);
    connect(bSaveSystem_, &QPushButton::clicked, this, &TFMakeSystem::BSaveSystemClick);
    // Closing through this button also goes through closeEvent, which ends a running search.
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    resize(560, 560);
}

void TFMakeSystem::SetValues(const DesignRequest& values) {
    // Ignored during a search, so the fields keep showing the request being worked on.
    if (IsSearching()) return;
    ePool_->setValue(values.pool);
    eRowSize_->setValue(values.rowSize);
    // Matches is set before drawn, so the follow handler runs first and the explicit drawn value
    // below has the last word.
    eMatches_->setValue(values.matches);
    // A drawn value of 0 or less falls back to matches; a time limit of 0 or less keeps the
    // current box value, and others are rounded, e.g. 2.5 gives 3.
    eDrawn_->setValue(values.drawn > 0 ? values.drawn : values.matches);
    if (values.seconds > 0) eSeconds_->setValue(static_cast<int>(std::lround(values.seconds)));
}

DesignRequest TFMakeSystem::Request() const {
    DesignRequest request;
    request.pool = ePool_->value();
    request.rowSize = eRowSize_->value();
    request.matches = eMatches_->value();
    request.drawn = eDrawn_->value();
    request.seconds = eSeconds_->value();
    // Two threads always; the seed is taken fresh from the seed service on each call, so tests fix
    // it there.
    request.threads = 2;
    request.seed = services_.randomSeed->Seed();
    return request;
}

bool TFMakeSystem::IsSearching() const {
    return run_->IsRunning();
}

void TFMakeSystem::BStartClick() {
    if (IsSearching()) return;
    const DesignRequest request = Request();
    // The check comes before anything is cleared, so invalid input keeps the previous result and
    // its Save state.
    if (const auto problem = CheckDesignRequest(request)) {
        ShowProblem(services_, this, Language(), *problem);
        return;
    }
    made_.reset();
    saved_ = false;
    rowsModel_->Clear();
    lResult_->clear();
    lDescription_->clear();
    lSaved_->clear();
    // Keeps the requested limit for the "no result in time" message, which quotes it rather than
    // the measured time.
    searchSeconds_ = request.seconds;
    progress_->Begin(request.seconds, Language());
    SetSearching(true);
    run_->Start([this, request](std::stop_token stop, const DesignProgressCallback& progress) {
        // The result is held by a shared_ptr, so copying the returned closure copies only the
        // pointer, not the rows; the request is captured by value for ShowOutcome.
        auto result = std::make_shared<DesignResult>(MakeDesign(request, stop, progress));
        return [this, request, result] { ShowOutcome(request, *result); };
    });
}

void TFMakeSystem::BStopClick() {
    // Only asks for a stop; the window leaves the searching state through the finished or failed
    // signal, never here.
    run_->RequestStop();
}

void TFMakeSystem::SetSearching(bool searching) {
    // While searching, the five fields and Start are off and Stop is on; the command buttons are
    // then rechecked.
    for (QWidget* field : {static_cast<QWidget*>(ePool_), static_cast<QWidget*>(eRowSize_),
                           static_cast<QWidget*>(eMatches_), static_cast<QWidget*>(eDrawn_),
                           static_cast<QWidget*>(eSeconds_), static_cast<QWidget*>(bStart_)}) {
        field->setEnabled(!searching);
    }
    bStop_->setEnabled(searching);
    UpdateCommands();
}

void TFMakeSystem::UpdateCommands() {
    // Test needs a made system, no search and no system test running; Save additionally stays off
    // once this system was saved.
    const bool ready = made_.has_value() && !IsSearching() && !state_.context().TestRunning;
    bTestSystem_->setEnabled(ready);
    bSaveSystem_->setEnabled(ready && !saved_);
}

void TFMakeSystem::ShowOutcome(const DesignRequest& request, const DesignResult& result) {
    // The progress view is ended first, whatever the outcome.
    progress_->End(result.seconds);
    if (!result.ok()) {
        ShowProblem(services_, this, Language(), *result.problem);
        return;
    }
    if (result.rows.empty()) {
        // An empty stopped search only sets a label; an empty search that ran out of time shows a
        // message with the requested limit.
        if (result.stopped) {
            lResult_->setText(LabelString(LabelId::DesignNoneStopped, Language()));
        } else {
            ShowMessage(services_, this, Language(), MessageId::DesignNoResultInTime,
                        {Seconds(searchSeconds_)});
        }
        return;
    }
    // made_ is replaced only when rows exist, so problems and empty results leave the buttons off
    // for this run.
    made_ = MadeSystemOf(request, result);
    const auto rows = FormatCountText(static_cast<int64_t>(result.rows.size()));
    const auto seconds = Seconds(result.seconds);
    const auto bound = FormatCountText(result.lowerBound);
    // A bound of 1 (as for most guarantees with p > t) tells nothing and is left out.
    const bool bounded = result.lowerBound > 1;
    if (result.stopped) {
        lResult_->setText(bounded ? LabelString(LabelId::DesignResultStopped, Language(),
                                                Strings({rows, seconds, bound}))
                                  : LabelString(LabelId::DesignResultStoppedNoBound, Language(),
                                                Strings({rows, seconds})));
    } else if (static_cast<int64_t>(result.rows.size()) <= result.lowerBound) {
        lResult_->setText(
            LabelString(LabelId::DesignResultOptimal, Language(), Strings({rows, seconds})));
    } else {
        lResult_->setText(
            bounded
                ? LabelString(LabelId::DesignResult, Language(), Strings({rows, seconds, bound}))
                : LabelString(LabelId::DesignResultNoBound, Language(), Strings({rows, seconds})));
    }
    // This text also becomes the title handed to the system test.
    lDescription_->setText(QString::fromStdString(MadeSystemDescription(*made_)));
    rowsModel_->SetRows(made_->rows, made_->rowSize);
}

void TFMakeSystem::BTestSystemClick() {
    if (!made_) return;
    // TestRunning is checked again at click time, not only through the button's enabled state.
    if (state_.context().TestRunning) {
        ShowMessage(services_, this, Language(), MessageId::TestBusy);
        return;
    }
    // The plan is shared and const, so the page showing the test can hold it after this window
    // closes.
    auto plan = std::make_shared<const SystemTestPlan>(
        PlanMadeSystemTest(*made_, state_.context().LargestNumber));
    state_.RequestDesignTest(plan, lDescription_->text());
    // The page "System test" shows the result; the window keeps its system and comes back
    // from the menu (or the filter page's offer), where saving waits.
    close();
    // Brings the main window forward so the "System test" page is in view.
    if (QWidget* main = parentWidget()) {
        main->window()->raise();
        main->window()->activateWindow();
    }
}

void TFMakeSystem::BSaveSystemClick() {
    if (!made_ || saved_) return;
    AppContext& ctx = state_.context();
    if (ctx.TestRunning) {
        ShowMessage(services_, this, Language(), MessageId::TestBusy);
        return;
    }
    // The time comes from the wait service so tests control the stamp; its date and time parts go
    // in separately.
    const QDateTime now = services_.waits->Now();
    const double savedAt =
        OwnSystemTimeStamp(now.date().year(), now.date().month(), now.date().day(),
                           now.time().hour(), now.time().minute(), now.time().second());
    const OwnStoreFiles files{ctx.folders.ownSystemsFolder, ctx.folders.OwnIndexFile()};
    const OwnStoreResult saved = SaveMadeSystem(ctx.OwnSystemList, files, *made_, savedAt);
    if (!saved.ok) {
        // A failure without a problem is passed over silently.
        if (saved.problem) ShowProblem(services_, this, Language(), *saved.problem);
        return;
    }
    // Marking it saved first blocks a second save of the same system; the catalogue is rebuilt and
    // the change announced only after a successful save.
    saved_ = true;
    lSaved_->setText(LabelString(LabelId::DesignSaved, Language(), {saved.fileName}));
    UpdateCommands();
    RebuildCatalogueKeepingSelection(ctx);
    state_.AnnounceOwnSystemsChanged();
}

void TFMakeSystem::closeEvent(QCloseEvent* event) {
    // A search does not go on unseen; the window keeps what it made for the next opening.
    run_->StopAndWait();
    QWidget::closeEvent(event);
}

}  // namespace kombora::gui
