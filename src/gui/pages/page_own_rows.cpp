/*
 * Builds the page where the user's own rows are entered as text, read, tested as a system, saved
 * and completed. Reading runs on OwnRowsParseRun, and every command that needs read rows goes
 * through ParseThen. ParseThen answers at once when the rows are ready, or queues the callback
 * until the parse ends. A test is requested through the state; its end returns by
 * ownRowsTestEnded, after which the holes of the tested rows are found and a DesignRun can add
 * rows to close them. Any change of the text resets readiness and test. The text stays read-only
 * during parsing, a test or a completion.
 */
#include "pages/page_own_rows.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "catalogue/binomial.h"
#include "evaluation/distribution.h"
#include "help.h"
#include "io/text_encoding.h"
#include "label_text.h"
#include "message_box.h"
#include "own/own_rows_additions.h"
#include "own/own_store.h"
#include "own/rows_csv.h"
#include "own/workbook_export.h"
#include "own/workbook_import.h"
#include "pages/design_run.h"
#include "pages/own_rows_parse_run.h"
#include "pages/report_commands.h"
#include "pages/workbook_view.h"
#include "qt_locale.h"
#include "widgets/choice_group.h"
#include "widgets/design_progress_view.h"
#include "widgets/draw_check_panel.h"
#include "widgets/number_board.h"

namespace kombora::gui {

namespace {

constexpr int kGaugeSteps = 1000;        // the bar's resolution; the parse's own steps are scaled
constexpr std::size_t kShownHoles = 50;  // the holes listed on the page

// A framed status panel showing a count.
QLabel* StatusPanel(const QString& name, QWidget* parent) {
    auto* panel = new QLabel(QStringLiteral("0"), parent);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setAlignment(Qt::AlignCenter);
    panel->setMinimumWidth(64);
    return panel;
}

QPushButton* Command(const QString& name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

QString FileNameOnly(const QString& path) {
    return QFileInfo(path).fileName();
}

}  // namespace

PageOwnRows::PageOwnRows(AppState& state, const Services& services, QWidget* parent)
    : Page(state, services, parent) {
    setObjectName(QStringLiteral("tab4"));
    parseRun_ = new OwnRowsParseRun(this);

    auto* layout = new QVBoxLayout(body());
    auto* body = new QHBoxLayout;
    layout->addLayout(body, 1);

    // Left: the text, where it came from, and the commands that fill, empty and save it.
    auto* left = new QVBoxLayout;
    body->addLayout(left, 1);
    auto* fill = new QHBoxLayout;
    auto* open =
        Command(QStringLiteral("bsSkinSpeedButton9"), QStringLiteral("Open file..."), this);
    auto* paste =
        Command(QStringLiteral("bsSkinSpeedButton8"), QStringLiteral("Paste clipboard"), this);
    auto* import =
        Command(QStringLiteral("bsSkinSpeedButton15"), QStringLiteral("Excel import"), this);
    // The clear command shows only an icon, so the accessible name gives assistive tools a word
    // for it.
    auto* clear = Command(QStringLiteral("BMemoClear"), QString(), this);
    clear->setIcon(style()->standardIcon(QStyle::SP_DialogDiscardButton));
    clear->setToolTip(QStringLiteral("Clear the text field"));
    clear->setAccessibleName(QStringLiteral("Clear"));
    for (QPushButton* b : {open, paste, import, clear}) fill->addWidget(b);
    fill->addStretch();
    left->addLayout(fill);

    m1_ = new QPlainTextEdit(this);
    m1_->setObjectName(QStringLiteral("M1"));
    m1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m1_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m1_->setTabChangesFocus(false);
    left->addWidget(m1_, 1);
    lDatei_ = new QLabel(this);
    lDatei_->setObjectName(QStringLiteral("LDatei"));
    left->addWidget(lDatei_);

    auto* out = new QHBoxLayout;
    auto* save = Command(QStringLiteral("BSave"), QStringLiteral("Save file..."), this);
    auto* exportButton =
        Command(QStringLiteral("BExcelExport"), QStringLiteral("Excel export"), this);
    out->addWidget(save);
    out->addWidget(exportButton);
    auto* printout = new ReportCommands(state, services, QStringLiteral("BPrintOwn"),
                                        QStringLiteral("BPdfOwn"), false, this);
    // Printing and PDF need read rows. An empty text gives a message and a failed parse gives
    // nothing; only read rows reach deliver, together with today's date.
    printout->SetSource([this](const ReportCommands::Deliver& deliver) {
        if (m1_->toPlainText().isEmpty()) {
            ShowMessage(this->services(), this, context().Language, MessageId::PrintNoRows);
            return;
        }
        ParseThen([this, deliver](bool ready) {
            if (!ready) return;
            OwnRowsInput input;
            for (const auto& row : context().rows.OwnRows)
                input.rows.emplace_back(row.begin(), row.end());
            input.date = ReportToday(this->services());
            deliver(OwnRowsReport(input, context().Language));
        });
    });
    out->addWidget(printout);
    out->addStretch();
    left->addLayout(out);
    // Below the text: the rows against a draw, and the rows as a system.
    drawCheck_ = new DrawCheckPanel(state, services, nullptr, this);
    left->addWidget(drawCheck_, 1);
    left->addWidget(BuildTestGroup());

    // Right: how to read the text, the progress, the counts and the distribution.
    auto* right = new QVBoxLayout;
    body->addLayout(right);
    auto* options = new QHBoxLayout;
    rgTrenner_ = new ChoiceGroup(
        QStringLiteral("Delimiter"),
        {QStringLiteral("Comma"), QStringLiteral("Semicolon"), QStringLiteral("Spaces")},
        Qt::Horizontal, this);
    rgTrenner_->setObjectName(QStringLiteral("RGTrenner"));
    rgTrenner_->setItemIndex(0);
    options->addWidget(rgTrenner_);
    cbDetail_ = new QCheckBox(QStringLiteral("Check rows thoroughly"), this);
    cbDetail_->setObjectName(QStringLiteral("cbDetail"));
    cbDetail_->setChecked(true);
    SetHelpContext(cbDetail_, 1080);
    options->addWidget(cbDetail_);
    options->addStretch();
    right->addLayout(options);

    gauge2_ = new QProgressBar(this);
    gauge2_->setObjectName(QStringLiteral("Gauge2"));
    gauge2_->setRange(0, kGaugeSteps);
    gauge2_->setValue(0);
    gauge2_->setTextVisible(false);
    right->addWidget(gauge2_);

    auto* counts = new QGridLayout;
    pTR2_ = StatusPanel(QStringLiteral("PTR2"), this);
    pPZ2_ = StatusPanel(QStringLiteral("PPZ2"), this);
    pBZ22_ = StatusPanel(QStringLiteral("PBZ22"), this);
    counts->addWidget(new QLabel(QStringLiteral("Tip rows"), this), 0, 0);
    counts->addWidget(pTR2_, 0, 1);
    counts->addWidget(new QLabel(QStringLiteral("Pool numbers"), this), 0, 2);
    counts->addWidget(pPZ2_, 0, 3);
    counts->addWidget(new QLabel(QStringLiteral("Bank numbers"), this), 0, 4);
    counts->addWidget(pBZ22_, 0, 5);
    counts->setColumnStretch(6, 1);
    right->addLayout(counts);

    // How often each number occurs in the own rows.
    p30_ = new StatisticsBoard(
        QStringLiteral("P30"), QStringLiteral("Statistics for the numbers to be played"),
        QStringLiteral("PNummerEin"), QStringLiteral("PNummerWertEin"), 32, 18, 2, 10, this);
    right->addWidget(p30_, 0, Qt::AlignLeft);
    auto* distribution =
        Command(QStringLiteral("bsSkinSpeedButton21"), QStringLiteral("Show distribution"), this);
    right->addWidget(distribution, 0, Qt::AlignLeft);
    right->addWidget(BuildHolesGroup());
    right->addStretch();

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(MakeBackButton(QStringLiteral("BBack4")));
    bottom->addStretch();
    bottom->addWidget(MakeNextButton(QStringLiteral("BNext4")));
    layout->addLayout(bottom);

    connect(open, &QPushButton::clicked, this, &PageOwnRows::bsSkinSpeedButton9Click);
    connect(paste, &QPushButton::clicked, this, &PageOwnRows::bsSkinSpeedButton8Click);
    connect(import, &QPushButton::clicked, this, &PageOwnRows::bsSkinSpeedButton15Click);
    connect(clear, &QPushButton::clicked, this, &PageOwnRows::BMemoClearClick);
    connect(save, &QPushButton::clicked, this, &PageOwnRows::BSaveClick);
    connect(exportButton, &QPushButton::clicked, this, &PageOwnRows::BExcelExportClick);
    connect(distribution, &QPushButton::clicked, this, &PageOwnRows::bsSkinSpeedButton21Click);
    connect(m1_, &QPlainTextEdit::textChanged, this, &PageOwnRows::M1Change);
    connect(parseRun_, &OwnRowsParseRun::progress, this, [this](qint64 position, qint64 maximum) {
        // The bar runs from 0 to kGaugeSteps, and the product is formed in 64 bits: position 3 of
        // 7 gives 3000 / 7 = 428, and a zero maximum shows 0.
        gauge2_->setValue(maximum > 0 ? static_cast<int>(position * kGaugeSteps / maximum) : 0);
    });
    connect(parseRun_, &OwnRowsParseRun::finished, this, &PageOwnRows::OnParseFinished);
    connect(&state, &AppState::largestNumberChanged, this, &PageOwnRows::ShowNumbersUpTo);
    connect(&state, &AppState::ownRowsTestEnded, this, &PageOwnRows::OnOwnRowsTestEnded);
    connect(&state, &AppState::languageChanged, this, &PageOwnRows::ShowLanguage);
    connect(&state, &AppState::testRunningChanged, this, &PageOwnRows::OnTestRunningChanged);
    connect(drawCheck_, &DrawCheckPanel::checkRequested, this, &PageOwnRows::CheckDraw);
    // Any announced change of the own rows clears the draw check and the holes, whichever page
    // caused it.
    connect(&state, &AppState::ownRowsChanged, drawCheck_, &DrawCheckPanel::Clear);
    connect(&state, &AppState::ownRowsChanged, this, &PageOwnRows::ForgetHoles);

    // These lists need the members made by BuildTestGroup and BuildHolesGroup, so both must have
    // run above. parseSensitive_ holds what a parse disables; DisableWhileTestRuns registers what
    // a test locks.
    for (QWidget* w : std::initializer_list<QWidget*>{
             open, paste, import, clear, save, exportButton, printout, distribution, rgTrenner_,
             cbDetail_, bEigReihenTesten_, bSuchen_, eigSysSave_, drawCheck_->BCheck()}) {
        parseSensitive_.append(w);
    }
    // "Test as a system" stays usable during a test: a click then stops it.
    DisableWhileTestRuns({open, paste, import, clear, rgTrenner_, cbDetail_, distribution, bSuchen_,
                          bVSAnzeigen_, eigSysSave_, eTarget_, bHolesExport_, bComplete_});
    ShowLanguage();
    // The holes and their commands stay unusable until a test of these rows has run.
    ForgetHoles();
}

QWidget* PageOwnRows::BuildTestGroup() {
    auto* group = new QGroupBox(QStringLiteral("Own rows as a system"), this);
    group->setObjectName(QStringLiteral("GroupEigReihenTest"));
    auto* grid = new QGridLayout(group);

    bEigReihenTesten_ =
        Command(QStringLiteral("BEigReihenTesten"), QStringLiteral("Test as a system"), group);
    grid->addWidget(bEigReihenTesten_, 0, 0);
    auto* guarantee = new QGroupBox(QStringLiteral("Hit guarantee"), group);
    guarantee->setObjectName(QStringLiteral("GroupGarantie"));
    auto* guaranteeLayout = new QHBoxLayout(guarantee);
    guaranteeLayout->setContentsMargins(6, 2, 6, 4);
    pGarantie_ = StatusPanel(QStringLiteral("PGarantie"), guarantee);
    // The guarantee reads "?" until a test supplies its text, and again after the text field is
    // cleared.
    pGarantie_->setText(QStringLiteral("?"));
    guaranteeLayout->addWidget(pGarantie_);
    grid->addWidget(guarantee, 0, 1, 1, 3);

    bSuchen_ = Command(QStringLiteral("BSuchen"), QStringLiteral("Search"), group);
    grid->addWidget(bSuchen_, 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Found"), group), 1, 1);
    lVS_ = new QLabel(group);
    lVS_->setObjectName(QStringLiteral("LVS"));
    lVS_->setMinimumWidth(32);
    grid->addWidget(lVS_, 1, 2);
    bVSAnzeigen_ =
        Command(QStringLiteral("BVSAnzeigen"), QStringLiteral("Show (see below left)"), group);
    // Showing the comparable finds stays off until ShowComparableCount finds at least one.
    bVSAnzeigen_->setEnabled(false);
    grid->addWidget(bVSAnzeigen_, 1, 3);

    eigSysSave_ = Command(QStringLiteral("EigSysSave"), QStringLiteral("Save as system"), group);
    grid->addWidget(eigSysSave_, 2, 0);
    auto* hint = new QLabel(
        QStringLiteral("Saving as a system requires a system test. Bank numbers are excluded "
                       "from the test and will not be saved."),
        group);
    hint->setObjectName(QStringLiteral("LSaveHinweis"));
    hint->setWordWrap(true);
    grid->addWidget(hint, 2, 1, 1, 3);
    grid->setColumnStretch(3, 1);

    connect(bEigReihenTesten_, &QPushButton::clicked, this, &PageOwnRows::BEigReihenTestenClick);
    connect(bSuchen_, &QPushButton::clicked, this, &PageOwnRows::BSuchenClick);
    connect(bVSAnzeigen_, &QPushButton::clicked, this, &PageOwnRows::BVSAnzeigenClick);
    connect(eigSysSave_, &QPushButton::clicked, this, &PageOwnRows::EigSysSaveClick);
    return group;
}

void PageOwnRows::ShowNumbersUpTo(int largestNumber) {
    p30_->ShowNumbersUpTo(largestNumber);
}

void PageOwnRows::DisableWhileParsing(QWidget* command) {
    // A command added later joins the parse lock and is disabled at once when a parse is already
    // going.
    parseSensitive_.append(command);
    if (ParseRunning()) command->setEnabled(false);
}

bool PageOwnRows::ParseRunning() const {
    return parseRun_->IsRunning();
}

void PageOwnRows::M1Change() {
    RowStore& rows = context().rows;
    // Every edit invalidates the read rows and the finished test, so the next command that needs
    // them reads and tests again.
    rows.OwnRowsReady = false;
    context().OwnTest.OwnRowsTested = false;
    if (!appendingRows_) {
        // The marks of added rows hold only until the text changes otherwise.
        m1_->setExtraSelections({});
        lCompleted_->clear();
    }
    ForgetHoles();
    // While OnParseFinished writes back the normalised text, no change is announced here; that
    // method announces once itself after a successful parse.
    if (!settingText_) state().AnnounceOwnRowsChanged();
}

void PageOwnRows::SetParsing(bool parsing) {
    for (const auto& w : parseSensitive_) {
        if (w) w->setEnabled(!parsing);
    }
    // The text is read-only while any of the three activities runs, so ending one cannot unlock it
    // while another still works.
    m1_->setReadOnly(parsing || context().TestRunning || IsCompleting());
}

bool PageOwnRows::ParseThen(std::function<void(bool ready)> then) {
    // Returns false only when a parse is already going; the callback is then not kept, and
    // TestOwnRows answers its own caller in that case.
    if (ParseRunning()) return false;
    // Read rows answer true at once; an empty text answers false at once and also emits
    // parseFinished(false).
    if (context().rows.OwnRowsReady) {
        if (then) then(true);
        return true;
    }
    const QString text = m1_->toPlainText();
    if (text.isEmpty()) {
        ShowMessage(services(), this, context().Language, MessageId::OwnRowsEmptyText);
        if (then) then(false);
        emit parseFinished(false);
        return true;
    }
    // The callback waits in waiting_ until OnParseFinished, which calls it with the readiness the
    // parse left behind.
    if (then) waiting_.append(std::move(then));
    // Delimiter and detail choice are read now. Both sit in parseSensitive_, so SetParsing keeps
    // them from changing during the parse.
    const ParseOptions options{rgTrenner_->itemIndex(), cbDetail_->isChecked(),
                               context().LargestNumber};
    SetParsing(true);
    gauge2_->setValue(0);
    // The question closure is handed to the parse run, which calls it through Deliver; the answer
    // goes back to the waiting parser.
    parseRun_->Start(text.toStdString(), options, [this] {
        return ShowMessage(services(), this, context().Language, MessageId::OwnRowsBracketQuestion);
    });
    return true;
}

void PageOwnRows::OnParseFinished(const ParseResult& result) {
    // The normalised text stays in the memo, also after a failure.
    if (result.textNormalised) {
        const QString text = QString::fromStdString(result.text);
        if (text != m1_->toPlainText()) {
            settingText_ = true;
            m1_->setPlainText(text);
            settingText_ = false;
        }
    }
    RowStore& rows = context().rows;
    ApplyParseResult(rows, result);
    if (result.rowsCounted) pTR2_->setText(QString::number(result.rowCount));
    if (result.ok()) pPZ2_->setText(QString::number(result.poolSize));
    // With a zero maximum a successful parse fills the bar and a failed one empties it; otherwise
    // the last position is scaled to kGaugeSteps.
    gauge2_->setValue(result.gaugeMaximum > 0 ? static_cast<int>(result.gaugePosition *
                                                                 kGaugeSteps / result.gaugeMaximum)
                                              : (result.ok() ? kGaugeSteps : 0));
    SetParsing(false);
    if (result.message) {
        QStringList args;
        for (const auto& a : result.message->args) args << QString::fromStdString(a);
        ShowMessage(services(), this, context().Language, result.message->id, args);
    }
    if (result.ok()) state().AnnounceOwnRowsChanged();
    const bool ready = rows.OwnRowsReady;
    // Waiters are taken out before they run, so one that starts a new parse queues for that parse
    // instead of running again now.
    const auto waiting = std::exchange(waiting_, {});
    for (const auto& then : waiting) then(ready);
    emit parseFinished(ready);
}

bool PageOwnRows::MayOverwrite(MessageId question) {
    if (m1_->toPlainText().isEmpty()) return true;
    // An empty text needs no question; otherwise only a Yes allows the overwrite.
    return ShowMessage(services(), this, context().Language, question) == MessageAnswer::Yes;
}

void PageOwnRows::BMemoClearClick() {
    m1_->clear();
    context().rows.OwnRowsReady = false;
    context().OwnTest.OwnRowsTested = false;
    lDatei_->clear();
    pGarantie_->setText(QStringLiteral("?"));
    lVS_->clear();
    ResetCountCells(p30_, QStringLiteral("PNummerWertEin"), kBoardSize, QStringLiteral("0"));
    pPZ2_->setText(QStringLiteral("0"));
    pBZ22_->setText(QStringLiteral("0"));
    pTR2_->setText(QStringLiteral("0"));
    state().AnnounceOwnRowsChanged();
}

void PageOwnRows::bsSkinSpeedButton9Click() {
    if (!MayOverwrite(MessageId::OwnRowsOverwriteQuestion)) return;
    // Text and file name are kept before clearing, so a failed read can put them back; a cancelled
    // dialog leaves the field cleared.
    const QString before = m1_->toPlainText();
    const QString source = lDatei_->text();
    BMemoClearClick();
    const QString file = services().fileDialogs->OpenFileName(
        this, QString(), QString::fromStdString(PathToUtf8(context().folders.appDataFolder)),
        QStringLiteral("CSV-Dateien (*.csv);;Textdateien (*.txt)"));
    if (file.isEmpty()) return;
    std::string text;
    std::string error;
    if (!LoadMemoText(PathFromUtf8(file.toStdString()), text, &error)) {
        // Nothing of the text is lost when the file cannot be read.
        m1_->setPlainText(before);
        lDatei_->setText(source);
        ShowMessage(services(), this, context().Language, MessageId::GeneralFileReadFailed,
                    {file, QString::fromStdString(error)});
        return;
    }
    m1_->setPlainText(QString::fromStdString(text));
    lDatei_->setText(FileNameOnly(file));
}

void PageOwnRows::bsSkinSpeedButton15Click() {
    if (!MayOverwrite(MessageId::OwnRowsOverwriteQuestion)) return;
    const QString before = m1_->toPlainText();
    const QString source = lDatei_->text();
    BMemoClearClick();
    const QString file = services().fileDialogs->OpenFileName(
        this, QStringLiteral("Excel-Tabelle importieren"),
        QString::fromStdString(PathToUtf8(context().folders.appDataFolder)),
        QStringLiteral("Excel-Tabelle importieren (*.xl* *.ods)"));
    if (file.isEmpty()) return;
    // A sheet reported as too large gets its own message and any other failure the unreadable one;
    // the old text comes back in both cases.
    const SheetRead sheet = ReadFirstSheet(PathFromUtf8(file.toStdString()));
    if (!sheet.ok()) {
        m1_->setPlainText(before);
        lDatei_->setText(source);
        ShowMessage(services(), this, context().Language,
                    sheet.failure == SheetRead::Failure::TooLarge
                        ? MessageId::OwnRowsImportTooLarge
                        : MessageId::OwnRowsImportUnreadable,
                    {file});
        return;
    }
    m1_->setPlainText(QString::fromStdString(SheetMemoText(sheet)));
    lDatei_->setText(FileNameOnly(file));
}

void PageOwnRows::bsSkinSpeedButton8Click() {
    if (!MayOverwrite(MessageId::OwnRowsClipboardOverwriteQuestion)) return;
    BMemoClearClick();
    m1_->setPlainText(services().clipboard->Text());
    // When the language has no label text, the source label stays empty.
    lDatei_->setText(QString::fromStdString(
        LabelText(LabelId::OwnRowsFromClipboard, context().Language).value_or(std::string())));
}

void PageOwnRows::BSaveClick() {
    if (m1_->toPlainText().isEmpty()) {
        ShowMessage(services(), this, context().Language, MessageId::OwnRowsNothingToSave);
        return;
    }
    const QString file =
        SaveTextAs(QStringLiteral("Save file"), QStringLiteral("CSV-Trennzeichen getrennt (*.csv)"),
                   m1_->toPlainText().toStdString());
    // SaveTextAs returns an empty name on a cancelled dialog or a failed write, so the label
    // changes only after a save.
    if (!file.isEmpty()) lDatei_->setText(FileNameOnly(file));
}

QString PageOwnRows::SaveTextAs(const QString& caption, const QString& filter,
                                const std::string& text) {
    const QString file = services().fileDialogs->SaveFileName(
        this, caption, QString::fromStdString(PathToUtf8(context().folders.appDataFolder)), filter);
    if (file.isEmpty()) return {};
    std::string error;
    if (!SaveMemoText(text, PathFromUtf8(file.toStdString()), &error)) {
        ShowMessage(services(), this, context().Language, MessageId::GeneralFileWriteFailed,
                    {file, QString::fromStdString(error)});
        return {};
    }
    return file;
}

void PageOwnRows::BExcelExportClick() {
    if (m1_->toPlainText().isEmpty()) {
        ShowMessage(services(), this, context().Language, MessageId::OwnRowsNoRowsToExport);
        return;
    }
    // The export works on read rows, so the text is parsed first when needed.
    ParseThen([this](bool ready) {
        if (ready) ExportOwnRowsToExcel();
    });
}

void PageOwnRows::ExportOwnRowsToExcel() {
    const int32_t language = context().Language;
    const WorkbookSheet sheet =
        OwnRowsWorksheet(context().rows.OwnRows,
                         LabelText(LabelId::OwnRowsOwnSheetName, language).value_or("Sheet1"));
    ExportWorkbook(services(), this, language, sheet,
                   LabelText(LabelId::OwnRowsOwnFileName, language).value_or("Own rows"));
}

void PageOwnRows::CheckDraw() {
    ParseThen([this](bool ready) {
        if (!ready) return;
        std::vector<std::vector<int32_t>> rows;
        rows.reserve(context().rows.OwnRows.size());
        // The rows are copied into vectors of int32_t, the form CheckRows takes.
        for (const auto& row : context().rows.OwnRows) rows.emplace_back(row.begin(), row.end());
        drawCheck_->CheckRows(rows);
    });
}

void PageOwnRows::bsSkinSpeedButton21Click() {
    ParseThen([this](bool ready) {
        if (ready) Verteilungermitteln(true);
    });
}

void PageOwnRows::Verteilungermitteln(bool anzeigen) {
    RowStore& rows = context().rows;
    // The store function of the same name fills OwnNumberCounts and OwnBankCount. The page only
    // shows them, and the bank counter is refreshed even when anzeigen is false.
    kombora::Verteilungermitteln(rows);
    if (anzeigen) {
        for (int n = 1; n <= kBoardSize; ++n) {
            CountCell* cell = p30_->Count(n);
            cell->setText(QString::number(rows.OwnNumberCounts[static_cast<std::size_t>(n)]));
            switch (DistributionMarkOf(rows, n)) {
                case DistributionMark::Bank:
                    // Bank numbers are filled green and other numbers present in the rows yellow;
                    // absent numbers get a default QColor.
                    cell->SetFill(QColor(0, 255, 0));
                    break;
                case DistributionMark::Present:
                    cell->SetFill(QColor(255, 255, 0));
                    break;
                case DistributionMark::Absent:
                    cell->SetFill(QColor());
                    break;
            }
        }
    }
    pBZ22_->setText(QString::number(rows.OwnBankCount));
}

void PageOwnRows::ShowLanguage() {
    if (saving_) return;  // the button shows the save's feedback until the save ends
    if (const auto text = LabelText(LabelId::OwnSystemsSaveButton, context().Language)) {
        eigSysSave_->setText(QString::fromStdString(*text));
    }
}

// Runs alongside Page's own handler for the same signal, which locks the registered commands; this
// one only governs whether the text is editable.
void PageOwnRows::OnTestRunningChanged(bool running) {
    // The rows under test stay as they are until the test has ended.
    m1_->setReadOnly(running || ParseRunning() || IsCompleting());
}

void PageOwnRows::BEigReihenTestenClick() {
    TestOwnRows(true);
}

void PageOwnRows::TestOwnRows(bool fromButton, std::function<void(const OwnTestEnd&)> then) {
    // A click during a running test asks for its stop instead of starting another, and then is not
    // called in this case.
    if (context().TestRunning) {
        state().RequestTestStop();
        return;
    }
    // testPending_ holds from the request until OnOwnRowsTestEnded, so a second request in between
    // is ignored without an answer.
    if (testPending_) return;
    const bool asked = ParseThen([this, fromButton, then = std::move(then)](bool ready) {
        if (!ready) {
            if (then) then(OwnTestEnd{});
            return;
        }
        AppContext& ctx = context();
        // The plan is made from the read rows and handed to the state as a shared pointer,
        // together with whether the button asked.
        auto plan = std::make_shared<OwnRowsTestPlan>(
            PrepareOwnRowsTest(ctx.rows, ctx.LargestNumber, ctx.OwnTest));
        // The bank counter is refreshed from the plan's preparation even when the plan reports a
        // problem.
        pBZ22_->setText(QString::number(ctx.rows.OwnBankCount));
        if (plan->problem) {
            QStringList args;
            for (const auto& a : plan->problem->args) args << QString::fromStdString(a);
            ShowMessage(services(), this, ctx.Language, plan->problem->id, args);
            if (then) then(OwnTestEnd{});
            return;
        }
        // The callback is kept for OnOwnRowsTestEnded, which takes it out and calls it once.
        afterTest_ = then;
        testPending_ = true;
        state().RequestOwnRowsTest(plan, fromButton);
    });
    // ParseThen refused because a parse is going, so its callback will never run; the caller gets
    // an empty end here instead.
    if (!asked && then) then(OwnTestEnd{});
}

void PageOwnRows::OnOwnRowsTestEnded(bool started, const OwnRowsTestOutcome& outcome) {
    // Only a test this page requested is answered; ends of tests started elsewhere are ignored.
    if (!testPending_) return;
    testPending_ = false;
    // An empty guarantee text keeps the one already shown.
    if (!outcome.guaranteeText.empty()) {
        pGarantie_->setText(QString::fromStdString(outcome.guaranteeText));
    }
    // Holes are prepared before the callback, so the caller already finds them in place.
    PrepareHoles();
    const auto then = std::exchange(afterTest_, {});
    if (then) then(OwnTestEnd{started, outcome});
}

void PageOwnRows::ShowComparableCount() {
    const OwnTestState& test = context().OwnTest;
    if (!test.OwnRowsTested) {
        // No completed test of these rows: no count of another test's finds.
        lVS_->clear();
        bVSAnzeigen_->setEnabled(false);
        return;
    }
    const auto count = static_cast<int>(test.comparable.texts.size());
    lVS_->setText(QString::number(count));
    bVSAnzeigen_->setEnabled(count > 0);
}

void PageOwnRows::BSuchenClick() {
    if (m1_->toPlainText().isEmpty()) {
        ShowMessage(services(), this, context().Language, MessageId::OwnRowsSearchNoRows);
        return;
    }
    // Rows already read and tested need no new test, so the count from the last test is shown at
    // once.
    if (context().OwnTest.OwnRowsTested && context().rows.OwnRowsReady) {
        ShowComparableCount();
        return;
    }
    TestOwnRows(false, [this](const OwnTestEnd& end) {
        if (end.ran) {
            // The results stay in sight for a moment before the page comes back.
            services().waits->Wait(1500);
            emit showRequested();
        }
        ShowComparableCount();
    });
}

void PageOwnRows::BVSAnzeigenClick() {
    state().RequestComparableShown();
}

void PageOwnRows::EigSysSaveClick() {
    // saving_ holds from here until EndSave, so a second click during the save's waits does
    // nothing.
    if (saving_) return;
    AppContext& ctx = context();
    const OwnSaveCheck check =
        CheckOwnRowsSave(m1_->toPlainText().isEmpty(), ctx.TestRunning, ctx.rows, ctx.OwnTest);
    if (check == OwnSaveCheck::NoRows) {
        ShowMessage(services(), this, ctx.Language, MessageId::OwnRowsNoRowsToSave);
        return;
    }
    if (check == OwnSaveCheck::TestRunning) {
        ShowMessage(services(), this, ctx.Language, MessageId::TestBusy);
        return;
    }
    saving_ = true;
    // Ready and Unfit both go to SaveTestedRows, which checks again and saves only on Ready;
    // otherwise it ends the save unsaved.
    if (check == OwnSaveCheck::Ready || check == OwnSaveCheck::Unfit) {
        SaveTestedRows(false);
        return;
    }
    // Not parsed or not tested: the test comes first (it parses when needed).
    TestOwnRows(false, [this](const OwnTestEnd& end) {
        // A test that did not run ends the save unsaved, which also clears saving_.
        if (!end.ran) {
            EndSave(false);
            return;
        }
        // After a test the page waits, asks to be shown again, and only then saves with
        // testJustRan set.
        services().waits->Wait(2000);
        emit showRequested();
        SaveTestedRows(true);
    });
}

void PageOwnRows::SaveTestedRows(bool testJustRan) {
    AppContext& ctx = context();
    const OwnSaveCheck check = CheckOwnRowsSave(m1_->toPlainText().isEmpty(), ctx.TestRunning,
                                                ctx.rows, ctx.OwnTest, testJustRan);
    if (check != OwnSaveCheck::Ready) {
        // The test refused the rows and has said so, or the rows changed meanwhile.
        EndSave(false);
        return;
    }
    // The full bar marks the save under way; EndSave sets it back to 0.
    gauge2_->setValue(kGaugeSteps);
    const QDateTime now = services().waits->Now();
    // The time stamp is built from the date and time the waits service reports.
    const double savedAt =
        OwnSystemTimeStamp(now.date().year(), now.date().month(), now.date().day(),
                           now.time().hour(), now.time().minute(), now.time().second());
    const OwnStoreFiles files{ctx.folders.ownSystemsFolder, ctx.folders.OwnIndexFile()};
    const OwnStoreResult result =
        SaveTestedOwnRows(ctx.OwnSystemList, files, ctx.rows, ctx.OwnTest, savedAt);
    if (!result.ok) {
        EndSave(false);
        if (result.problem) {
            QStringList args;
            for (const auto& a : result.problem->args) args << QString::fromStdString(a);
            ShowMessage(services(), this, ctx.Language, result.problem->id, args);
        }
        return;
    }
    // The saved file's name replaces the source label.
    lDatei_->setText(QString::fromStdString(result.fileName));
    if (const auto text = LabelText(LabelId::OwnSystemsSavedButton, ctx.Language)) {
        eigSysSave_->setText(QString::fromStdString(*text));
    }
    eigSysSave_->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    // Events are processed so the saved caption and icon are painted before the wait.
    services().waits->ProcessEvents();
    services().waits->Wait(1500);
    RebuildCatalogueKeepingSelection(ctx);
    EndSave(true);
    state().AnnounceOwnSystemsChanged();
}

void PageOwnRows::EndSave(bool saved) {
    // saving_ must be cleared before ShowLanguage, which otherwise returns early and leaves the
    // saved caption on the button.
    saving_ = false;
    eigSysSave_->setIcon(QIcon());
    ShowLanguage();
    gauge2_->setValue(0);
    emit ownSystemSaveFinished(saved);
}

QWidget* PageOwnRows::BuildHolesGroup() {
    auto* group = new QGroupBox(QStringLiteral("Holes and completion"), this);
    group->setObjectName(QStringLiteral("GroupHoles"));
    auto* layout = new QGridLayout(group);
    layout->addWidget(new QLabel(QStringLiteral("Wanted guarantee"), group), 0, 0);
    eTarget_ = new QSpinBox(group);
    eTarget_->setObjectName(QStringLiteral("eTarget"));
    eTarget_->setToolTip(
        QStringLiteral("Every set of this many changing numbers shall lie in a row"));
    layout->addWidget(eTarget_, 0, 1);
    lHoles_ = new QLabel(group);
    lHoles_->setObjectName(QStringLiteral("LHoles"));
    lHoles_->setWordWrap(true);
    layout->addWidget(lHoles_, 0, 2, 1, 3);
    lFirstHoles_ = new QListWidget(group);
    lFirstHoles_->setObjectName(QStringLiteral("lFirstHoles"));
    lFirstHoles_->setToolTip(QStringLiteral("The first sets of numbers that lie in no row"));
    // Three text lines plus both frame edges and a small margin: with a 16-pixel line and a
    // 1-pixel frame, 48 + 2 + 6 = 56 pixels.
    lFirstHoles_->setFixedHeight(lFirstHoles_->fontMetrics().height() * 3 +
                                 2 * lFirstHoles_->frameWidth() + 6);
    layout->addWidget(lFirstHoles_, 1, 0, 1, 4);
    bHolesExport_ =
        Command(QStringLiteral("BHolesExport"), QStringLiteral("Export holes..."), group);
    layout->addWidget(bHolesExport_, 1, 4, Qt::AlignTop);

    bComplete_ = Command(QStringLiteral("BComplete"), QStringLiteral("Complete"), group);
    bComplete_->setToolTip(
        QStringLiteral("Add rows after your rows so that they keep the wanted guarantee"));
    layout->addWidget(bComplete_, 2, 0);
    auto* time = new QHBoxLayout;
    time->addWidget(new QLabel(QStringLiteral("within"), group));
    eCompleteSeconds_ = new QSpinBox(group);
    eCompleteSeconds_->setObjectName(QStringLiteral("eCompleteSeconds"));
    // The completion's time limit runs from 1 to 3600 seconds, 10 by default.
    eCompleteSeconds_->setRange(1, 3600);
    eCompleteSeconds_->setValue(10);
    time->addWidget(eCompleteSeconds_);
    time->addWidget(new QLabel(QStringLiteral("seconds"), group));
    time->addStretch();
    layout->addLayout(time, 2, 1, 1, 3);
    bCompleteStop_ = Command(QStringLiteral("BCompleteStop"), QStringLiteral("Stop"), group);
    bCompleteStop_->setEnabled(false);
    layout->addWidget(bCompleteStop_, 2, 4);
    completeProgress_ = new DesignProgressView(QStringLiteral("GaugeComplete"),
                                               QStringLiteral("LCompleteProgress"), group);
    layout->addWidget(completeProgress_, 3, 0, 1, 5);
    lCompleted_ = new QLabel(group);
    lCompleted_->setObjectName(QStringLiteral("LCompleted"));
    lCompleted_->setProperty("mandatory", true);
    layout->addWidget(lCompleted_, 5, 0, 1, 5);
    layout->setColumnStretch(3, 1);

    completeRun_ = new DesignRun(this);
    connect(completeRun_, &DesignRun::progress, this, [this](const DesignProgress& progress) {
        completeProgress_->Show(progress, context().Language);
    });
    // DesignRun runs the outcome, which shows the completion, before finished(). The rows are
    // therefore added while the commands are still locked, and only then is the lock lifted.
    connect(completeRun_, &DesignRun::finished, this, [this] {
        SetCompleting(false);
        emit completionFinished();
    });
    // A failed search also lifts the lock and emits completionFinished, just as a finished one
    // does.
    connect(completeRun_, &DesignRun::failed, this, [this](const QString& what, bool outOfMemory) {
        SetCompleting(false);
        ShowRunFailure(services(), this, context().Language, what, outOfMemory);
        emit completionFinished();
    });
    // Each new target recomputes the holes against the kept cover.
    connect(eTarget_, &QSpinBox::valueChanged, this, &PageOwnRows::ShowHoles);
    connect(bHolesExport_, &QPushButton::clicked, this, &PageOwnRows::BHolesExportClick);
    connect(bComplete_, &QPushButton::clicked, this, &PageOwnRows::BCompleteClick);
    connect(bCompleteStop_, &QPushButton::clicked, this, &PageOwnRows::BCompleteStopClick);
    return group;
}

bool PageOwnRows::IsCompleting() const {
    // completeRun_ exists only after BuildHolesGroup has run, so calls made before that during
    // construction count as not completing.
    return completeRun_ != nullptr && completeRun_->IsRunning();
}

void PageOwnRows::SetHolesCommands(bool usable) {
    for (QWidget* w : {static_cast<QWidget*>(eTarget_), static_cast<QWidget*>(bHolesExport_),
                       static_cast<QWidget*>(bComplete_)}) {
        // Enabling goes through RestoreCommand, so during a test these commands stay off until its
        // end.
        if (usable) {
            RestoreCommand(w);
        } else {
            w->setEnabled(false);
        }
    }
}

void PageOwnRows::ForgetHoles() {
    // During a completion the cover and listed holes are kept, even when the text changes.
    if (IsCompleting()) return;
    cover_.reset();
    SetHolesCommands(false);
    lHoles_->clear();
    lFirstHoles_->clear();
}

void PageOwnRows::PrepareHoles() {
    AppContext& ctx = context();
    const OwnTestState& test = ctx.OwnTest;
    ForgetHoles();
    // Holes are found only for rows that are read, tested and not judged unfit by the test.
    if (!test.OwnRowsTested || !ctx.rows.OwnRowsReady || test.OwnRowsUnfit) return;
    OwnRowsCover cover = OwnRowsAsCover(ctx.rows, ctx.LargestNumber);
    if (cover.problem) {
        // Only the part of the problem text before its first "\r\r" is shown.
        lHoles_->setText(QString::fromStdString(cover.problem->Text(ctx.Language))
                             .section(QStringLiteral("\r\r"), 0, 0));
        return;
    }
    // The lowest target is one above the guarantee found, but at least 2. A guarantee of 3 gives
    // 4, and one of 0 gives 2. With rows of 6 numbers and a guarantee of 6, the target 7 exceeds
    // the row size and there is nothing to complete.
    const int lowest = std::max(2, test.OwnGuarantee + 1);
    if (lowest > cover.rowSize) {
        // Every set of RG numbers lies in a row: there is nothing to complete.
        lHoles_->setText(
            LabelString(LabelId::HolesNone, ctx.Language, {std::to_string(cover.rowSize)}));
        return;
    }
    cover_ = std::move(cover);
    {
        // Signals are blocked while range and value change, so ShowHoles runs once, after the
        // commands are enabled.
        const QSignalBlocker block(eTarget_);
        eTarget_->setRange(lowest, cover_->rowSize);
        eTarget_->setValue(lowest);
    }
    SetHolesCommands(true);
    ShowHoles();
}

void PageOwnRows::ShowHoles() {
    lFirstHoles_->clear();
    if (!cover_) return;
    const int t = eTarget_->value();
    // kShownHoles is the limit passed for the listed holes, while the count is shown beside them.
    const OwnRowsHoles holes = FindOwnRowsHoles(*cover_, t, kShownHoles);
    const int32_t language = context().Language;
    if (holes.problem) {
        lHoles_->setText(QString::fromStdString(holes.problem->Text(language)));
        return;
    }
    if (holes.count == 0) {
        lHoles_->setText(LabelString(LabelId::HolesNone, language, {std::to_string(t)}));
        return;
    }
    // The label sets the hole count against all t-sets of the pool: with a pool of 10 and t = 3
    // there are C(10, 3) = 120 sets.
    lHoles_->setText(
        LabelString(LabelId::HolesCount, language,
                    {FormatCountText(holes.count).toStdString(),
                     FormatCountText(static_cast<int64_t>(Binomial(cover_->pool, t))).toStdString(),
                     std::to_string(t)}));
    for (const auto& hole : holes.first) {
        QStringList numbers;
        for (const int n : hole) numbers << QString::number(n);
        lFirstHoles_->addItem(numbers.join(QStringLiteral(" ")));
    }
}

void PageOwnRows::BHolesExportClick() {
    if (!cover_) return;
    const int t = eTarget_->value();
    const OwnRowsHoles holes = FindOwnRowsHoles(*cover_, t, kHolesExportLimit);
    if (holes.problem) {
        ShowProblem(services(), this, context().Language, *holes.problem);
        return;
    }
    const char delimiter = DelimiterOfChoice(rgTrenner_->itemIndex());
    // A delimiter choice that maps to '\0' is written with spaces between the numbers.
    std::string text = RowsAsMemoLines(holes.first, delimiter != '\0' ? delimiter : ' ');
    // A final line end follows only when at least one row was written.
    if (!text.empty()) text += '\n';
    if (SaveTextAs(QStringLiteral("Export holes"),
                   QStringLiteral("Textdateien (*.txt);;CSV-Dateien (*.csv)"), text)
            .isEmpty()) {
        return;
    }
    // When the export limit cut the list, a message tells how many of all the holes were written.
    if (holes.count > static_cast<int64_t>(holes.first.size())) {
        ShowMessage(services(), this, context().Language, MessageId::HolesExportPartial,
                    {FormatCountText(static_cast<int64_t>(holes.first.size())),
                     FormatCountText(holes.count)});
    }
}

void PageOwnRows::BCompleteClick() {
    // Without a cover there is nothing to complete, and only one completion runs at a time.
    if (!cover_ || IsCompleting()) return;
    AppContext& ctx = context();
    if (ctx.TestRunning) {
        ShowMessage(services(), this, ctx.Language, MessageId::TestBusy);
        return;
    }
    CompletionRequest request;
    request.guarantee = eTarget_->value();
    request.seconds = eCompleteSeconds_->value();
    request.threads = 2;
    request.seed = services().randomSeed->Seed();
    // The same figures go into a DesignRequest only to be checked before the search starts; a
    // problem ends here without changing the page.
    DesignRequest check;
    check.pool = cover_->pool;
    check.rowSize = cover_->rowSize;
    check.matches = request.guarantee;
    check.seconds = request.seconds;
    check.threads = request.threads;
    if (const auto problem = CheckDesignRequest(check)) {
        ShowProblem(services(), this, ctx.Language, *problem);
        return;
    }
    lCompleted_->clear();
    m1_->setExtraSelections({});
    completeProgress_->Begin(request.seconds, ctx.Language);
    SetCompleting(true);
    // The job gets its own copy of the cover and runs on the run's thread. It returns a closure
    // that keeps the completion alive until ShowCompletion receives it.
    completeRun_->Start([this, cover = *cover_, request](std::stop_token stop,
                                                         const DesignProgressCallback& progress) {
        auto completion =
            std::make_shared<OwnRowsCompletion>(CompleteOwnRows(cover, request, stop, progress));
        return
            [this, completion, seconds = request.seconds] { ShowCompletion(*completion, seconds); };
    });
}

void PageOwnRows::BCompleteStopClick() {
    completeRun_->RequestStop();
}

void PageOwnRows::SetCompleting(bool completing) {
    // The rows stay as they are while the search works on them.
    QList<QPointer<QWidget>> commands = parseSensitive_;
    // eCompleteSeconds_ is locked only during a completion, not during a parse.
    commands << eCompleteSeconds_;
    if (completing) {
        // Only commands enabled at the start are noted, so the end does not enable one that was
        // off. Restoring goes through RestoreCommand, which keeps test-locked commands off during
        // a test.
        disabledForCompletion_.clear();
        for (const auto& w : commands) {
            if (w && w->isEnabled()) {
                w->setEnabled(false);
                disabledForCompletion_.append(w);
            }
        }
    } else {
        for (const auto& w : std::exchange(disabledForCompletion_, {})) RestoreCommand(w);
    }
    // The holes and "Complete" belong to the rows as they were tested: after rows were added
    // they wait for the next test.
    SetHolesCommands(!completing && cover_.has_value());
    bCompleteStop_->setEnabled(completing);
    m1_->setReadOnly(completing || ParseRunning() || context().TestRunning);
}

void PageOwnRows::ShowCompletion(const OwnRowsCompletion& completion, double seconds) {
    const int32_t language = context().Language;
    // The progress view ends with the search's own elapsed seconds, whatever the outcome.
    completeProgress_->End(completion.seconds);
    if (!completion.ok()) {
        ShowProblem(services(), this, language, *completion.problem);
        return;
    }
    if (!completion.found) {
        if (completion.stopped) {
            lCompleted_->setText(LabelString(LabelId::CompletionNoneStopped, language));
        } else {
            // The time limit is shown in the locale's format with one decimal, for example 10 as
            // "10.0" in English.
            ShowMessage(services(), this, language, MessageId::DesignNoResultInTime,
                        {QLocale().toString(seconds, 'f', 1)});
        }
        return;
    }
    // A completion that was found but added no rows is reported by its own label, and the text is
    // left untouched.
    if (completion.added.empty()) {
        lCompleted_->setText(LabelString(LabelId::CompletionNoneNeeded, language));
        return;
    }
    AppendRows(completion.added);
}

void PageOwnRows::AppendRows(const std::vector<std::vector<int>>& rows) {
    // A delimiter choice that maps to '\0' is written with commas here, unlike the spaces of the
    // hole export.
    const char chosen = DelimiterOfChoice(rgTrenner_->itemIndex());
    const QString before = m1_->toPlainText();
    const MemoWithRows memo =
        AppendRowsToMemo(before.toStdString(), rows, chosen != '\0' ? chosen : ',');
    {
        // Added at the end: the user's lines and the undo history stay as they are.
        appendingRows_ = true;
        // AppendRowsToMemo returns the whole text, and only the part past the old length is
        // inserted. For example, 120 old characters and 180 in all insert the last 60. This relies
        // on the returned text starting with the old one. appendingRows_ keeps M1Change from
        // clearing marks during the insertion.
        QTextCursor end(m1_->document());
        end.movePosition(QTextCursor::End);
        end.insertText(QString::fromStdString(memo.text).mid(before.size()));
        appendingRows_ = false;
    }
    QList<QTextEdit::ExtraSelection> marks;
    QTextEdit::ExtraSelection mark;
    mark.format.setBackground(QColor(255, 236, 179));
    mark.format.setProperty(QTextFormat::FullWidthSelection, true);
    // memo.firstLine and lastLine count from 1 and blocks from 0, hence line - 1; each added line
    // gets a full-width mark.
    for (int line = memo.firstLine; line <= memo.lastLine; ++line) {
        mark.cursor = QTextCursor(m1_->document()->findBlockByNumber(line - 1));
        marks.append(mark);
    }
    m1_->setExtraSelections(marks);
    QTextCursor first(m1_->document()->findBlockByNumber(memo.firstLine - 1));
    // The cursor moves to the first added line so that the new rows come into view.
    m1_->setTextCursor(first);
    m1_->ensureCursorVisible();
    const int32_t language = context().Language;
    // One row names its line; several rows name their count and their first and last line.
    if (rows.size() == 1) {
        lCompleted_->setText(
            LabelString(LabelId::CompletionAddedOne, language, {std::to_string(memo.firstLine)}));
    } else {
        lCompleted_->setText(
            LabelString(LabelId::CompletionAdded, language,
                        {std::to_string(rows.size()), std::to_string(memo.firstLine),
                         std::to_string(memo.lastLine)}));
    }
}

}  // namespace kombora::gui
