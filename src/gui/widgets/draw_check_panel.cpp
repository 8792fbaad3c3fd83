/*
 * Reads a lottery draw from text fields, has ReadDraw check it, and marks the matches in a grid
 * that is either the page's or one of its own. "Check" or Return in either field runs
 * ReadAndRequest, which keeps the draw and emits checkRequested. The page answers with CheckRows,
 * which appends a match column, writes each row's count, marks the drawn numbers and keeps the
 * summary lines. matchColumn_ is the shared state: it is -1 while no check is shown and otherwise
 * the index of the appended column, and NumberColumns, GridRows and Clear all depend on it.
 * ShowLanguage rebuilds every text, the summary included, from the stored lines.
 */
#include "widgets/draw_check_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "app/messages.h"
#include "app_state.h"
#include "label_text.h"
#include "message_box.h"
#include "qt_locale.h"
#include "widgets/string_grid.h"

namespace kombora::gui {
namespace {

// The top of the draw count box, further lowered to the lottery's largest number.
constexpr int kMostDrawn = 20;  // keno-like lotteries draw 20

}  // namespace

DrawCheckPanel::DrawCheckPanel(AppState& state, const Services& services, StringGrid* grid,
                               QWidget* parent)
    : QGroupBox(parent), state_(state), services_(services), grid_(grid) {
    setObjectName(QStringLiteral("GroupDrawCheck"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(4);

    auto* fields = new QHBoxLayout;
    drawnLabel_ = new QLabel(this);
    eDrawn_ = new QLineEdit(this);
    eDrawn_->setObjectName(QStringLiteral("eDrawn"));
    eDrawn_->setPlaceholderText(QStringLiteral("3 7 12 25 33 41"));
    eDrawn_->setMinimumWidth(150);
    drawnLabel_->setBuddy(eDrawn_);
    countLabel_ = new QLabel(this);
    seDrawCount_ = new QSpinBox(this);
    seDrawCount_->setObjectName(QStringLiteral("seDrawCount"));
    seDrawCount_->setRange(1, kMostDrawn);
    seDrawCount_->setValue(6);
    countLabel_->setBuddy(seDrawCount_);
    extraLabel_ = new QLabel(this);
    eExtra_ = new QLineEdit(this);
    eExtra_->setObjectName(QStringLiteral("eExtra"));
    eExtra_->setMaximumWidth(56);
    extraLabel_->setBuddy(eExtra_);
    bCheck_ = new QPushButton(QStringLiteral("Check"), this);
    bCheck_->setObjectName(QStringLiteral("BCheck"));
    // Two lines, so that the panel fits beside a full page on a small screen.
    fields->addWidget(drawnLabel_);
    fields->addWidget(eDrawn_, 1);
    fields->addWidget(bCheck_);
    layout->addLayout(fields);
    auto* options = new QHBoxLayout;
    options->addWidget(countLabel_);
    options->addWidget(seDrawCount_);
    options->addSpacing(12);
    options->addWidget(extraLabel_);
    options->addWidget(eExtra_);
    options->addStretch();
    layout->addLayout(options);

    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("LDrawSummary"));
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    summary_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    summary_->hide();

    // Column 0 holds the row number and row 0 the headers, so one row and two columns is an empty
    // grid.
    if (grid_ == nullptr) {
        // A grid of its own, laid out like g1: the row number, then the numbers.
        ownGrid_ = true;
        grid_ = new StringGrid(this);
        grid_->setObjectName(QStringLiteral("gDrawCheck"));
        grid_->SetColCount(2);
        grid_->SetRowCount(1);
        grid_->SetDefaultColWidth(40);
        grid_->SetDefaultRowHeight(16);
        grid_->SetCell(0, 0, QStringLiteral("Reihe"));
        grid_->setMinimumHeight(90);
        layout->addWidget(grid_, 1);
        layout->addWidget(summary_);
        ShowOwnGrid(false);
    } else {
        layout->addWidget(summary_);
    }

    connect(bCheck_, &QPushButton::clicked, this, &DrawCheckPanel::ReadAndRequest);
    connect(eDrawn_, &QLineEdit::returnPressed, this, &DrawCheckPanel::ReadAndRequest);
    connect(eExtra_, &QLineEdit::returnPressed, this, &DrawCheckPanel::ReadAndRequest);
    connect(&state_, &AppState::languageChanged, this, &DrawCheckPanel::ShowLanguage);
    // Keeps the maximum within 1..20: a largest number of 10 gives 10, one of 49 gives 20.
    connect(&state_, &AppState::largestNumberChanged, this, [this](int32_t largest) {
        seDrawCount_->setMaximum(std::clamp(largest, 1, kMostDrawn));
    });
    // A largest number below 6 also lowers the default count of 6 to that maximum.
    seDrawCount_->setMaximum(std::clamp(state_.context().LargestNumber, 1, kMostDrawn));
    ShowLanguage();
}

int DrawCheckPanel::NumberColumns() const {
    // Column 0 is the row number, so the number columns run from 1 on, and a shown match column is
    // left out. With 8 columns and matchColumn_ 7 this gives 6, the same as before the check added
    // the column.
    return matchColumn_ >= 0 ? matchColumn_ - 1 : grid_->ColCount() - 1;
}

std::vector<std::vector<int32_t>> DrawCheckPanel::GridRows() const {
    std::vector<std::vector<int32_t>> rows;
    const int last = NumberColumns();
    // Row 0 is the header. Cells that do not read as integers are skipped, so a row keeps only its
    // numeric cells.
    for (int r = 1; r < grid_->RowCount(); ++r) {
        std::vector<int32_t> row;
        for (int c = 1; c <= last; ++c) {
            bool ok = false;
            const int n = grid_->Cell(c, r).toInt(&ok);
            if (ok) row.push_back(n);
        }
        rows.push_back(std::move(row));
    }
    // The grid keeps empty lines below the rows before the first forming.
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    return rows;
}

void DrawCheckPanel::ReadAndRequest() {
    const int32_t language = state_.context().Language;
    const DrawReading reading =
        ReadDraw(eDrawn_->text().toStdString(), eExtra_->text().toStdString(),
                 seDrawCount_->value(), state_.context().LargestNumber);
    // On a fault the message is shown, draw_ keeps the earlier draw and no signal goes out.
    if (reading.problem) {
        QStringList args;
        for (const std::string& arg : reading.problem->args) args << QString::fromStdString(arg);
        ShowMessage(services_, this, language, reading.problem->id, args);
        return;
    }
    // The draw is stored before the signal because CheckRows reads draw_.
    draw_ = reading.draw;
    emit checkRequested();
}

void DrawCheckPanel::FillOwnGrid(const std::vector<std::vector<int32_t>>& rows) {
    // Width starts at 1 so the grid keeps one number column even when all rows are empty; rows of
    // 6 and 7 numbers give 8 columns.
    std::size_t width = 1;
    for (const auto& row : rows) width = std::max(width, row.size());
    // Updates stay off while the grid is resized and refilled, and it repaints when they are
    // turned back on.
    grid_->setUpdatesEnabled(false);
    grid_->ClearDrawMarks();
    // The rebuilt columns drop any earlier match column.
    matchColumn_ = -1;
    grid_->SetColCount(static_cast<int>(width) + 1);
    grid_->SetRowCount(static_cast<int>(rows.size()) + 1);
    grid_->ClearCells();
    for (std::size_t i = 1; i <= width; ++i) {
        grid_->SetCell(static_cast<int>(i), 0, QStringLiteral("  Z. ") + QString::number(i));
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const int row = static_cast<int>(r) + 1;
        grid_->SetCell(0, row, QString::number(row));
        for (std::size_t k = 0; k < rows[r].size(); ++k) {
            grid_->SetCell(static_cast<int>(k) + 1, row, QString::number(rows[r][k]));
        }
    }
    grid_->setUpdatesEnabled(true);
    ShowOwnGrid(true);
}

void DrawCheckPanel::ShowOwnGrid(bool shown) {
    grid_->setVisible(shown);
    // Without its grid the panel keeps to its height; with it, it shares the page's room.
    setSizePolicy(QSizePolicy::Preferred, shown ? QSizePolicy::Expanding : QSizePolicy::Maximum);
}

void DrawCheckPanel::CheckRows(const std::vector<std::vector<int32_t>>& rows) {
    // Without a draw read by "Check" there is nothing to match against.
    if (!draw_) return;
    const int32_t language = state_.context().Language;
    if (rows.empty()) {
        ShowMessage(services_, this, language, MessageId::DrawNoRows);
        return;
    }
    if (ownGrid_) FillOwnGrid(rows);
    const int numberColumns = NumberColumns();
    // The match column comes right after the numbers. Because NumberColumns leaves out an earlier
    // match column, a second check reuses its place: with 6 number columns it is column 7 of 8.
    matchColumn_ = numberColumns + 1;
    grid_->setUpdatesEnabled(false);
    grid_->SetColCount(matchColumn_ + 1);
    grid_->SetColWidth(matchColumn_, 64);
    const std::vector<RowMatch> matches = MatchRows(rows, *draw_);
    // Grid row r gets the result of rows[r - 1], so the rows must be in the grid's order. Grid
    // rows beyond the results get an empty cell.
    for (int r = 1; r < grid_->RowCount(); ++r) {
        const auto i = static_cast<std::size_t>(r - 1);
        // A row with 3 matches that holds the extra number shows "3+1".
        grid_->SetCell(matchColumn_, r,
                       i < matches.size()
                           ? QString::number(matches[i].matches) +
                                 (matches[i].extra ? QStringLiteral("+1") : QString())
                           : QString());
    }
    grid_->SetDrawMarks(draw_->Set(), draw_->extra, numberColumns);
    grid_->setUpdatesEnabled(true);
    summaryLines_ = SummarizeMatches(matches);
    // ShowLanguage writes the match column's header and the summary text.
    ShowLanguage();
}

void DrawCheckPanel::Clear() {
    // The column is removed only while it is still the last one; a grid resized since the check
    // keeps its columns.
    if (matchColumn_ >= 0 && grid_->ColCount() == matchColumn_ + 1) {
        grid_->SetColCount(matchColumn_);
    }
    matchColumn_ = -1;
    grid_->ClearDrawMarks();
    if (ownGrid_) ShowOwnGrid(false);
    summaryLines_.clear();
    summary_->clear();
    summary_->hide();
}

void DrawCheckPanel::ShowLanguage() {
    const int32_t language = state_.context().Language;
    setTitle(LabelString(LabelId::DrawCheckHeading, language));
    drawnLabel_->setText(LabelString(LabelId::DrawNumbersLabel, language));
    countLabel_->setText(LabelString(LabelId::DrawCountLabel, language));
    extraLabel_->setText(LabelString(LabelId::DrawExtraLabel, language));
    if (matchColumn_ >= 0)
        grid_->SetCell(matchColumn_, 0, LabelString(LabelId::DrawMatchesHeader, language));
    QStringList lines;
    const NumberLocale locale = SystemNumberLocale();
    for (const MatchSummaryLine& line : summaryLines_) {
        // Language 0 is passed as 0, and every other language as 1.
        lines << QString::fromStdString(MatchSummaryText(line, language == 0 ? 0 : 1, locale));
    }
    summary_->setText(lines.join(QLatin1Char('\n')));
    // With no summary lines, as after Clear, the label stays hidden.
    summary_->setVisible(!lines.isEmpty());
}

}  // namespace kombora::gui
