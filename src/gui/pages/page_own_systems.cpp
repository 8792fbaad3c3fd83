/*
 * Shows the user's saved own systems one at a time, picked by a horizontal scroll bar whose
 * position is the list index, with -1 meaning none is shown. ESYCheck resets the bar from
 * context().OwnSystemList and calls ScrollEsysChange, which fills the record panels, the rows grid
 * g3 from the rows file (when it is there) and the comparable list l2. shownComparable_ keeps the
 * ComparableList behind l2, so a double click can map its line back to a catalogue index. Applying
 * looks up the catalogue entry built from the shown own system, rebuilding the catalogue first if
 * the rows file has come back. Deleting asks first, rebuilds the catalogue and announces the
 * change, so that ESYCheck runs again.
 */
#include "pages/page_own_systems.h"

#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTime>
#include <QVBoxLayout>
#include <utility>

#include "app/messages.h"
#include "message_box.h"
#include "own/own_store.h"
#include "pages/system_choice_view.h"
#include "widgets/grid_setup.h"
#include "widgets/string_grid.h"

namespace kombora::gui {

namespace {

// A framed status panel beside its caption.
QLabel* StatusPanel(const QString& name, QWidget* parent, int minimumWidth = 64) {
    auto* panel = new QLabel(parent);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setAlignment(Qt::AlignCenter);
    panel->setMinimumWidth(minimumWidth);
    return panel;
}

void SetTextColour(QLabel* label, const QColor& colour) {
    // setStyleSheet replaces the label's whole style sheet, so only the colour of the latest call
    // is kept.
    label->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(colour.name()));
}

OwnStoreFiles StoreFiles(const AppContext& context) {
    // Built from the context on every call, so the current own-systems folder and its index file
    // are always used.
    return {context.folders.ownSystemsFolder, context.folders.OwnIndexFile()};
}

}  // namespace

// The time of saving as the user's locale writes a date (four-digit year) and a time with
// seconds, joined by " um " in both languages.
QString OwnSystemSavedText(double gesp, const QLocale& locale) {
    const OwnSystemTime t = SplitOwnSystemTimeStamp(gesp);
    QString dateFormat = locale.dateFormat(QLocale::ShortFormat);
    // Only a two-digit year is widened: "dd.MM.yy" becomes "dd.MM.yyyy", while a format that
    // already has "yyyy" is left alone instead of turning into "yyyyyyyy".
    if (!dateFormat.contains(QStringLiteral("yyyy"))) {
        dateFormat.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    }
    QString timeFormat = locale.timeFormat(QLocale::LongFormat);
    // The long format is taken for its seconds, and its time-zone tokens go away together with the
    // blanks before them, so "HH:mm:ss t" becomes "HH:mm:ss".
    timeFormat.remove(QRegularExpression(QStringLiteral("\\s*t+")));
    return locale.toString(QDate(t.year, t.month, t.day), dateFormat) + QStringLiteral(" um ") +
           locale.toString(QTime(t.hour, t.minute, t.second), timeFormat.trimmed());
}

PageOwnSystems::PageOwnSystems(AppState& state, const Services& services, QWidget* parent)
    : Page(state, services, parent) {
    setObjectName(QStringLiteral("Tab6"));
    auto* layout = new QVBoxLayout(body());

    // Which system is shown, how many there are, and whether their rows files are there.
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("System selection"), this));
    pEsysWahl_ = StatusPanel(QStringLiteral("PEsysWahl"), this, 40);
    top->addWidget(pEsysWahl_);
    scrollEsys_ = new QScrollBar(Qt::Horizontal, this);
    scrollEsys_->setObjectName(QStringLiteral("ScrollEsys"));
    // The range -1..-1 means nothing is shown until ESYCheck sets the real range.
    scrollEsys_->setRange(-1, -1);
    // A click in the trough moves by one system, just as the arrows do.
    scrollEsys_->setPageStep(1);
    scrollEsys_->setMinimumWidth(180);
    top->addWidget(scrollEsys_);
    top->addSpacing(16);
    top->addWidget(new QLabel(QStringLiteral("Number of systems you entered:"), this));
    pAnzESys_ = StatusPanel(QStringLiteral("PAnzESys"), this, 40);
    pAnzESys_->setText(QStringLiteral("0"));
    top->addWidget(pAnzESys_);
    top->addSpacing(16);
    pESYZustand_ = new QLabel(this);
    pESYZustand_->setObjectName(QStringLiteral("PESYZustand"));
    top->addWidget(pESYZustand_);
    top->addStretch();
    layout->addLayout(top);

    auto* body = new QHBoxLayout;
    layout->addLayout(body, 1);

    // Left: the record, the commands and the comparable systems.
    auto* left = new QVBoxLayout;
    body->addLayout(left, 1);
    auto* record = new QGroupBox(QStringLiteral("Selected system"), this);
    auto* form = new QFormLayout(record);
    pZeit_ = StatusPanel(QStringLiteral("PZeit"), record, 180);
    pfn_ = StatusPanel(QStringLiteral("Pfn"), record, 180);
    pRG_ = StatusPanel(QStringLiteral("PRG"), record);
    pWZ_ = StatusPanel(QStringLiteral("PWZ"), record);
    pTR_ = StatusPanel(QStringLiteral("PTR"), record);
    pGA_ = StatusPanel(QStringLiteral("PGA"), record);
    form->addRow(QStringLiteral("Filed on ..."), pZeit_);
    form->addRow(QStringLiteral("Rows file"), pfn_);
    form->addRow(QStringLiteral("Series size:"), pRG_);
    form->addRow(QStringLiteral("Count of numbers"), pWZ_);
    form->addRow(QStringLiteral("Count of system rows:"), pTR_);
    form->addRow(QStringLiteral("Hit guarantee:"), pGA_);
    left->addWidget(record);

    lWarnung_ = new QLabel(
        QStringLiteral(
            "Attention! The file with the system rows is missing. The system can not be applied."),
        this);
    lWarnung_->setObjectName(QStringLiteral("LWarnung"));
    lWarnung_->setWordWrap(true);
    SetTextColour(lWarnung_, QColor(255, 0, 0));
    // Shown only while the shown system has no rows file.
    lWarnung_->hide();
    left->addWidget(lWarnung_);

    auto* commands = new QHBoxLayout;
    bESYAnwenden_ = new QPushButton(QStringLiteral("Apply system"), this);
    bESYAnwenden_->setObjectName(QStringLiteral("BESYAnwenden"));
    commands->addWidget(bESYAnwenden_);
    commands->addStretch();
    left->addLayout(commands);
    auto* deletion = new QHBoxLayout;
    bSysLoeschen_ = new QPushButton(QStringLiteral("System löschen"), this);
    bSysLoeschen_->setObjectName(QStringLiteral("BSysLoeschen"));
    deletion->addWidget(bSysLoeschen_);
    auto* deletionHint =
        new QLabel(QStringLiteral("Attention! Deleting a system can not be undone."), this);
    deletionHint->setWordWrap(true);
    deletion->addWidget(deletionHint, 1);
    left->addLayout(deletion);

    auto* comparable = new QGroupBox(QStringLiteral("Comparable systems in the program"), this);
    auto* comparableLayout = new QVBoxLayout(comparable);
    l2_ = new QListWidget(comparable);
    l2_->setObjectName(QStringLiteral("l2"));
    // With single selection, the first selected item is the line that was double-clicked.
    l2_->setSelectionMode(QAbstractItemView::SingleSelection);
    l2_->setToolTip(QStringLiteral("Double-click a line to choose that system."));
    comparableLayout->addWidget(l2_);
    left->addWidget(comparable, 1);

    // Right: the rows of the shown system.
    auto* rows = new QGroupBox(QStringLiteral("System rows of the selected system"), this);
    auto* rowsLayout = new QVBoxLayout(rows);
    g3_ = new StringGrid(rows);
    G3Fuellen(g3_);
    // The rows are shown but cannot be selected.
    g3_->setSelectionMode(QAbstractItemView::NoSelection);
    rowsLayout->addWidget(g3_);
    body->addWidget(rows, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(MakeBackButton(QStringLiteral("BBack6")));
    bottom->addStretch();
    layout->addLayout(bottom);

    // Only user moves of the bar reach ScrollEsysChange this way; changes made in code block the
    // signal and call it once directly.
    connect(scrollEsys_, &QScrollBar::valueChanged, this, &PageOwnSystems::ScrollEsysChange);
    connect(bESYAnwenden_, &QPushButton::clicked, this, &PageOwnSystems::BESYAnwendenClick);
    connect(bSysLoeschen_, &QPushButton::clicked, this, &PageOwnSystems::BSysLoeschenClick);
    connect(l2_, &QListWidget::itemDoubleClicked, this, &PageOwnSystems::l2ListBoxDblClick);
    // Any change to the own-systems list refreshes the whole page and goes back to the first
    // system.
    connect(&state, &AppState::ownSystemsChanged, this, &PageOwnSystems::ESYCheck);
    connect(&state, &AppState::comparableShowRequested, this,
            &PageOwnSystems::ShowOwnRowsComparable);
    connect(&state, &AppState::languageChanged, this, &PageOwnSystems::ShowCompleteness);
    // Choosing or deleting a system changes what a running test reads.
    DisableWhileTestRuns({bESYAnwenden_, bSysLoeschen_, l2_});
    // Fills the page from the list as it is at start-up.
    ESYCheck();
}

void PageOwnSystems::ESYCheck() {
    const auto count = static_cast<int>(context().OwnSystemList.size());
    {
        // Both setRange and setValue can change the value, so signals are blocked to keep
        // ScrollEsysChange from running in between; it runs once afterwards.
        const QSignalBlocker quiet(scrollEsys_);
        // Position -1 always stays in the range as "none shown". With no systems the range is
        // -1..-1; with 3 systems it is -1..2.
        scrollEsys_->setRange(-1, count - 1);
        scrollEsys_->setValue(count > 0 ? 0 : -1);
    }
    ScrollEsysChange();
    pAnzESys_->setText(QString::number(count));
    const bool any = count > 0;
    scrollEsys_->setEnabled(any);
    // The buttons also stay off while a test runs, as DisableWhileTestRuns requires.
    bSysLoeschen_->setEnabled(any && !context().TestRunning);
    bESYAnwenden_->setEnabled(any && !context().TestRunning);
    ShowCompleteness();
}

void PageOwnSystems::ShowCompleteness() {
    const AppContext& ctx = context();
    const auto count = static_cast<int32_t>(ctx.OwnSystemList.size());
    // The number of own systems whose rows file is missing, as the catalogue counts it.
    const int32_t missing = ctx.catalogue.MissingRowsFiles();
    // With no own systems there is nothing to report, so the label is hidden.
    pESYZustand_->setVisible(count > 0);
    // The text depends on the missing and total counts, with the missing count filled in. If no
    // text exists for the language, the previous text is kept.
    if (const auto text = LabelText(OwnSystemsStateLabel(missing, count), ctx.Language,
                                    {std::to_string(missing)})) {
        pESYZustand_->setText(QString::fromStdString(*text));
    }
    // Red when any rows file is missing, green otherwise.
    SetTextColour(pESYZustand_, missing > 0 ? QColor(255, 0, 0) : QColor(0, 128, 0));
}

void PageOwnSystems::ScrollEsysChange() {
    const AppContext& ctx = context();
    const int p = scrollEsys_->value();
    // Covers -1 and any position left over after the list shrank. l2 is not touched here, so
    // ShowOwnRowsComparable can fill it afterwards.
    if (p < 0 || p >= static_cast<int>(ctx.OwnSystemList.size())) {
        for (QLabel* panel : {pEsysWahl_, pRG_, pWZ_, pTR_, pGA_, pZeit_, pfn_}) panel->clear();
        g3_->ClearCells();
        bESYAnwenden_->hide();
        lWarnung_->hide();
        return;
    }
    // Shown counting from 1: position 0 reads "1".
    pEsysWahl_->setText(QString::number(p + 1));
    const TEigSysteme& rec = ctx.OwnSystemList[static_cast<std::size_t>(p)];
    // Checked once; the result decides the name colour, the grid, the apply button and the
    // warning.
    const bool present = OwnRowsFilePresent(StoreFiles(ctx), rec);
    pZeit_->setText(OwnSystemSavedText(rec.gesp, QLocale()));
    pfn_->setText(QString::fromStdString(rec.fn));
    SetTextColour(pfn_, present ? QColor(0, 0, 0) : QColor(255, 0, 0));
    if (present) {
        ShowRowsFile(p);
    } else {
        g3_->ClearCells();
    }
    pRG_->setText(QString::number(rec.RG));
    pWZ_->setText(QString::number(rec.WZ));
    pTR_->setText(QString::number(rec.TR));
    pGA_->setText(QString::number(rec.GA));
    // Rows of fewer than 2 numbers have no comparable systems; the list of the system shown
    // before goes away all the same.
    ShowComparable(FindComparableSystems(ctx.catalogue, rec.RG, rec.WZ, rec.GA, rec.TR)
                       .value_or(ComparableList{}));
    bESYAnwenden_->setVisible(present);
    lWarnung_->setVisible(!present);
}

void PageOwnSystems::ShowRowsFile(int32_t ownIndex) {
    const AppContext& ctx = context();
    // The grid is reset to its header and one empty row before reading, so a failed read leaves an
    // empty grid.
    g3_->ClearCells();
    g3_->SetRowCount(2);
    g3_->SetCell(1, 1, QString());
    std::vector<std::vector<int32_t>> rows;
    try {
        rows = ReadOwnSystemRowsOf(StoreFiles(ctx),
                                   ctx.OwnSystemList[static_cast<std::size_t>(ownIndex)]);
    } catch (const RowsFileError& e) {
        // The problem is reported and the empty grid stays.
        ShowProblem(services(), this, ctx.Language, e.problem());
        return;
    }
    // One header row plus one row per system row, but at least 2, so a file without rows still
    // shows one blank row; 12 rows give 13 grid rows.
    g3_->SetRowCount(std::max<int>(2, static_cast<int>(rows.size()) + 1));
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const int row = static_cast<int>(k) + 1;
        // Column 0 holds the row number, counting from 1.
        g3_->SetCell(0, row, QString::number(row));
        // Numbers beyond the grid's columns are dropped: with 11 columns only the first 10 numbers
        // of a row show.
        for (std::size_t i = 0;
             i < rows[k].size() && i + 1 < static_cast<std::size_t>(g3_->ColCount()); ++i) {
            g3_->SetCell(static_cast<int>(i) + 1, row, QString::number(rows[k][i]));
        }
    }
}

void PageOwnSystems::ShowComparable(ComparableList list) {
    // Kept so IndexOfLine can map lines of l2 back to catalogue systems.
    shownComparable_ = std::move(list);
    // Cleared before refilling, so l2 holds exactly the texts of shownComparable_ in the same
    // order.
    l2_->clear();
    for (const std::string& text : shownComparable_.texts) {
        l2_->addItem(QString::fromStdString(text));
    }
}

void PageOwnSystems::ShowOwnRowsComparable() {
    {
        const QSignalBlocker quiet(scrollEsys_);
        // With -1 no own system is shown, and ScrollEsysChange clears the record panels and the
        // grid.
        scrollEsys_->setValue(-1);
    }
    ScrollEsysChange();
    ShowComparable(context().OwnTest.comparable);
    // After l2 has been filled, asks for this page to be shown.
    emit showRequested();
}

void PageOwnSystems::l2ListBoxDblClick() {
    const QList<QListWidgetItem*> selected = l2_->selectedItems();
    if (selected.isEmpty()) return;
    // IndexOfLine gives no index for a line that has no system behind it.
    const auto index = shownComparable_.IndexOfLine(l2_->row(selected.first()));
    // The index must also still exist in the current catalogue before it is chosen.
    if (!index || !context().catalogue.Contains(*index)) return;
    context().SelectedSystem = *index;
    ChooseSystem(state(), services(), this, *index);
    state().RequestNumbersPage();
}

void PageOwnSystems::BESYAnwendenClick() {
    AppContext& ctx = context();
    const int p = scrollEsys_->value();
    // Does nothing when no system is shown.
    if (p < 0 || p >= static_cast<int>(ctx.OwnSystemList.size())) return;
    // The entry built from this own system; the entries of earlier systems without rows file
    // are left out of the catalogue, so it need not stand at BaseSystemCount + p.
    auto entry = ctx.catalogue.CatalogueIndexOfOwn(p);
    if (!entry && OwnRowsFilePresent(StoreFiles(ctx), ctx.OwnSystemList[std::size_t(p)])) {
        // The rows file has come back since the catalogue was built.
        RebuildCatalogueKeepingSelection(ctx);
        entry = ctx.catalogue.CatalogueIndexOfOwn(p);
        // The rebuild can change how many rows files count as missing.
        ShowCompleteness();
    }
    if (!entry) {
        // Still no entry after the check and rebuild: the rows file is missing.
        ShowMessage(services(), this, ctx.Language, MessageId::FormingRowsFileMissing);
        return;
    }
    ctx.SelectedSystem = *entry;
    // The numbers page is requested only when ChooseSystem reports success.
    if (ChooseSystem(state(), services(), this, *entry)) state().RequestNumbersPage();
}

void PageOwnSystems::BSysLoeschenClick() {
    AppContext& ctx = context();
    const int p = scrollEsys_->value();
    if (p < 0 || p >= static_cast<int>(ctx.OwnSystemList.size())) return;
    // rec refers into OwnSystemList and is used only for the question, before DeleteOwnSystem
    // changes the list.
    const TEigSysteme& rec = ctx.OwnSystemList[static_cast<std::size_t>(p)];
    // A deletion cannot be undone: it is asked for first.
    if (ShowMessage(services(), this, ctx.Language, MessageId::OwnSystemsDeleteQuestion,
                    {QString::number(p + 1), QString::fromStdString(rec.fn)}) !=
        MessageAnswer::Yes) {
        return;
    }
    // Removes system p from the list and from the store.
    const OwnStoreResult result = DeleteOwnSystem(ctx.OwnSystemList, StoreFiles(ctx), p);
    if (!result.ok) {
        // A failure without a problem is not reported.
        if (result.problem) ShowProblem(services(), this, ctx.Language, *result.problem);
        return;
    }
    g3_->ClearCells();
    // The catalogue is rebuilt without the deleted system, with p passed along for keeping the
    // selection.
    RebuildCatalogueKeepingSelection(ctx, p);
    // Triggers ownSystemsChanged, so ESYCheck resets the bar and shows the first remaining system.
    state().AnnounceOwnSystemsChanged();
}

}  // namespace kombora::gui
