/*
 * Shows the formed tip rows in grid g1 with a draw-check panel beneath it, and offers forming, CSV
 * saving, spreadsheet export, printing and a step to the test page. Rows reach the grid only
 * through the rowsFormed signal, handled by ShowRows; "Form tips" starts the forming and then asks
 * for the test page to be updated. Saving and export read the grid's texts back through GridTexts,
 * limited to the draw-check panel's number columns. Both refuse when the first number cell is
 * empty, which means no rows have been formed.
 */
#include "pages/page_rows.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/messages.h"
#include "io/text_encoding.h"
#include "message_box.h"
#include "own/rows_csv.h"
#include "own/workbook_export.h"
#include "pages/forming_view.h"
#include "pages/report_commands.h"
#include "pages/workbook_view.h"
#include "rows/apply_system.h"
#include "widgets/draw_check_panel.h"
#include "widgets/grid_setup.h"
#include "widgets/string_grid.h"

namespace kombora::gui {

PageRows::PageRows(AppState& state, const Services& services, QWidget* parent)
    : Page(state, services, parent) {
    setObjectName(QStringLiteral("Tab3"));
    auto* layout = new QVBoxLayout(body());
    auto* body = new QHBoxLayout;

    groupG1_ = new QGroupBox(QString::fromLatin1(kGroupG1InitialCaption), this);
    groupG1_->setObjectName(QStringLiteral("GroupG1"));
    auto* gridLayout = new QVBoxLayout(groupG1_);
    g1_ = new StringGrid(groupG1_);
    G1Fuellen(g1_);
    UseRowGridDrawing(g1_, context().rows);
    // Room for the row-number column and ten number columns of 40 pixels each, plus 24.
    g1_->setMinimumWidth(11 * 40 + 24);
    gridLayout->addWidget(g1_, 1);
    drawCheck_ = new DrawCheckPanel(state, services, g1_, groupG1_);
    connect(drawCheck_, &DrawCheckPanel::checkRequested, this,
            [this] { drawCheck_->CheckRows(drawCheck_->GridRows()); });
    gridLayout->addWidget(drawCheck_);
    body->addWidget(groupG1_, 1);

    auto* side = new QVBoxLayout;
    auto* selected = new QGroupBox(QStringLiteral("If system was selected"), this);
    selected->setObjectName(QStringLiteral("GroupSystem"));
    auto* selectedLayout = new QVBoxLayout(selected);
    auto* form = new QPushButton(QStringLiteral("Form tips"), selected);
    form->setObjectName(QStringLiteral("bsSkinSpeedButton7"));
    connect(form, &QPushButton::clicked, this, &PageRows::bsSkinSpeedButton7Click);
    selectedLayout->addWidget(form);
    side->addWidget(selected);
    auto* saveCsv = new QPushButton(QStringLiteral("Save..."), this);
    saveCsv->setObjectName(QStringLiteral("BCSV"));
    connect(saveCsv, &QPushButton::clicked, this, &PageRows::BCSVClick);
    side->addWidget(saveCsv);
    auto* excel = new QPushButton(QStringLiteral("Excel export"), this);
    excel->setObjectName(QStringLiteral("BExcel"));
    connect(excel, &QPushButton::clicked, this, &PageRows::BExcelClick);
    side->addWidget(excel);
    cbMit_ = new QCheckBox(QStringLiteral("with row number and column headings"), this);
    cbMit_->setObjectName(QStringLiteral("cbMit"));
    side->addWidget(cbMit_);
    auto* printout = new ReportCommands(state, services, QStringLiteral("BPrintRows"),
                                        QStringLiteral("BPdfRows"), true, this);
    printout->SetSource(FormedRowsSource(state, services, this));
    side->addWidget(printout);
    // "To the test": the system-test page answers the request.
    auto* toTest = new QPushButton(QStringLiteral("To the test"), this);
    toTest->setObjectName(QStringLiteral("BZumSystest"));
    // The button calls AppState::RequestTest directly; no slot of this page is involved.
    connect(toTest, &QPushButton::clicked, &state, &AppState::RequestTest);
    side->addWidget(toTest);
    side->addStretch();
    body->addLayout(side);
    layout->addLayout(body, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(MakeBackButton(QStringLiteral("BBack3")));
    bottom->addStretch();
    bottom->addWidget(MakeNextButton(QStringLiteral("bsSkinSpeedButton13")));
    layout->addLayout(bottom);

    // Only "Form tips" is turned off during a test; saving, export and printing stay available.
    DisableWhileTestRuns({form});
    connect(&state, &AppState::rowsFormed, this, &PageRows::ShowRows);
}

void PageRows::bsSkinSpeedButton7Click() {
    // A negative SelectedSystem means no system has been chosen yet.
    if (context().SelectedSystem < 0) {
        ShowMessage(services(), this, context().Language, MessageId::FormingNoSystemLinesPage);
        return;
    }
    FormRows(state(), services(), this, true);
    // The test page is updated after forming, because it depends on the new rows.
    state().RequestTestPageUpdate();
}

void PageRows::ShowRows(const FormingResult& result, bool withGrid) {
    if (!withGrid) return;
    // The marks of a check belong to the rows that were there.
    drawCheck_->Clear();
    // The grid is not repainted while it fills.
    g1_->setUpdatesEnabled(false);
    // One header row plus one row per formed row: 24 rows give 25 grid rows.
    g1_->SetRowCount(result.rowCount + 1);
    g1_->ClearCells();
    // Ten number columns hold every tip row of a lottery ticket; an own system with longer
    // rows gets the columns it needs rather than losing numbers.
    const int columns = std::max(11, context().rows.TipSize + 1);
    if (g1_->ColCount() != columns) {
        // Columns are reset only when their count changes. With TipSize 12 the grid gets 13
        // columns, headed "  Z. 1" to "  Z. 12".
        g1_->SetColCount(columns);
        for (int i = 1; i < columns; ++i) {
            g1_->SetCell(i, 0, QStringLiteral("  Z. ") + QString::number(i));
        }
    }
    for (int p = 1; p <= result.rowCount; ++p) {
        // result.gridRows must hold at least rowCount rows.
        const auto& row = result.gridRows[static_cast<std::size_t>(p - 1)];
        g1_->SetCell(0, p, QString::number(p));
        for (std::size_t k = 0; k < row.size(); ++k) {
            g1_->SetCell(static_cast<int>(k) + 1, p, QString::number(row[k]));
        }
    }
    // Repainting is turned back on once every cell is filled.
    g1_->setUpdatesEnabled(true);
    groupG1_->setTitle(QString::fromStdString(GroupG1Caption(result.rowCount, context().Language)));
}

namespace {

// The cells of the grid as texts, [row][column]: the row number and `numberColumns` numbers.
TextGrid GridTexts(const StringGrid& grid, int numberColumns) {
    // One entry for each grid row, header row 0 included, with columns 0..numberColumns, so each
    // entry holds numberColumns + 1 texts.
    TextGrid texts(static_cast<std::size_t>(grid.RowCount()));
    for (int r = 0; r < grid.RowCount(); ++r) {
        for (int c = 0; c <= numberColumns; ++c) {
            texts[static_cast<std::size_t>(r)].push_back(grid.Cell(c, r).toStdString());
        }
    }
    return texts;
}

}  // namespace

void PageRows::BCSVClick() {
    // An empty first number cell means no rows have been formed.
    if (g1_->Cell(1, 1).isEmpty()) {
        ShowMessage(services(), this, context().Language, MessageId::OwnRowsNoRowsToSave);
        return;
    }
    const QString file = services().fileDialogs->SaveFileName(
        this, QStringLiteral("Save file"),
        QString::fromStdString(PathToUtf8(context().folders.appDataFolder)),
        QStringLiteral("CSV-Trennzeichen getrennt (*.csv)"));
    // An empty name means the dialog was cancelled.
    if (file.isEmpty()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::string error;
    const bool saved = SaveGridAsCsv(GridTexts(*g1_, drawCheck_->NumberColumns()),
                                     PathFromUtf8(file.toStdString()), &error);
    // The wait cursor is restored before any message is shown.
    QApplication::restoreOverrideCursor();
    if (!saved) {
        ShowMessage(services(), this, context().Language, MessageId::GeneralFileWriteFailed,
                    {file, QString::fromStdString(error)});
    }
}

void PageRows::BExcelClick() {
    if (g1_->Cell(1, 1).isEmpty()) {
        ShowMessage(services(), this, context().Language, MessageId::OwnRowsNoRowsToExport);
        return;
    }
    const int32_t language = context().Language;
    const std::string name =
        LabelText(LabelId::OwnRowsSheetName, language).value_or("Series of bets");
    const WorkbookSheet sheet = GridWorksheet(GridTexts(*g1_, drawCheck_->NumberColumns()), name,
                                              context().rows.TipSize, cbMit_->isChecked());
    ExportWorkbook(services(), this, language, sheet, name);
}

void PageRows::showEvent(QShowEvent* event) {
    Page::showEvent(event);
    // The bank numbers may have changed on the board since the grid was last drawn.
    g1_->viewport()->update();
}

}  // namespace kombora::gui
