/*
 * Wraps a QTableWidget addressed by (column, row), where row 0 is the horizontal header, row n is
 * table row n - 1, and column 0 is a fixed column. CellDelegate paints every other cell through
 * CellFill and CellMark. Numbers found in the drawn set are boxed and tinted, and the extra number
 * gets a dashed box. Otherwise a caller's FillRule chooses the fill. SetDrawMarks and SetFillRule
 * store their input and repaint the viewport.
 */
#include "widgets/string_grid.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

namespace kombora::gui {
namespace {

// Draws the cells outside the fixed column: the fill of the grid's rule, bold centred text.
class CellDelegate final : public QStyledItemDelegate {
  public:
    explicit CellDelegate(StringGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The fixed column keeps the default drawing on a button-coloured fill and never shows as
        // selected.
        if (index.column() == 0) {
            QStyleOptionViewItem fixed(option);
            fixed.state &= ~QStyle::State_Selected;
            painter->fillRect(option.rect, option.palette.button());
            QStyledItemDelegate::paint(painter, fixed, index);
            return;
        }
        const int column = index.column();
        // Table rows are shifted by one to the grid's numbering, where row 0 is the header.
        const int row = index.row() + 1;
        const QString text = index.data(Qt::DisplayRole).toString();
        painter->save();
        const StringGrid::Mark mark = grid_->CellMark(column, row);
        painter->fillRect(option.rect, grid_->CellFill(column, row));
        QFont font = option.font;
        font.setBold(true);
        font.setUnderline(mark != StringGrid::Mark::None);
        painter->setFont(font);
        painter->setPen(Qt::black);
        // Text sits 2 px below the cell top and is clipped to the cell, so long text cannot spill
        // into a neighbour.
        const QRect textRect = option.rect.adjusted(0, 2, 0, 0);
        painter->setClipRect(option.rect);
        painter->drawText(textRect, Qt::AlignHCenter | Qt::AlignTop, text);
        if (mark != StringGrid::Mark::None) {
            // Drawn numbers get a solid box and the extra number a dashed one; both are also
            // underlined.
            painter->setPen(
                QPen(Qt::black, 2, mark == StringGrid::Mark::Drawn ? Qt::SolidLine : Qt::DashLine));
            painter->drawRect(option.rect.adjusted(1, 1, -1, -1));
        }
        if (option.state & QStyle::State_HasFocus) {
            painter->setPen(QPen(option.palette.highlight(), 1, Qt::DotLine));
            painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        }
        painter->restore();
    }

  private:
    StringGrid* grid_;
};

}  // namespace

StringGrid::StringGrid(QWidget* parent) : QTableWidget(parent) {
    setItemDelegate(new CellDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    verticalHeader()->setVisible(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(8);
    horizontalHeader()->setMinimumSectionSize(8);
    setWordWrap(false);
}

void StringGrid::SetRowCount(int rows) {
    // The count includes the header row: SetRowCount(11) gives 10 table rows, and 0 or 1 gives
    // none.
    setRowCount(std::max(rows, 1) - 1);
}

void StringGrid::SetColCount(int columns) {
    setColumnCount(std::max(columns, 1));
}

QTableWidgetItem* StringGrid::ItemAt(int column, int row, bool create) {
    // row may equal rowCount() because grid rows are numbered one above table rows.
    if (column < 0 || column >= columnCount() || row < 0 || row > rowCount()) return nullptr;
    if (row == 0) {
        QTableWidgetItem* header = horizontalHeaderItem(column);
        // Items are created only on request, so reading a cell never creates one.
        if (header == nullptr && create) {
            header = new QTableWidgetItem;
            setHorizontalHeaderItem(column, header);
        }
        return header;
    }
    QTableWidgetItem* cell = item(row - 1, column);
    if (cell == nullptr && create) {
        cell = new QTableWidgetItem;
        if (column == 0) cell->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        setItem(row - 1, column, cell);
    }
    return cell;
}

QString StringGrid::Cell(int column, int row) const {
    if (column < 0 || column >= columnCount() || row < 0 || row > rowCount()) return {};
    const QTableWidgetItem* cell = row == 0 ? horizontalHeaderItem(column) : item(row - 1, column);
    return cell != nullptr ? cell->text() : QString();
}

void StringGrid::SetCell(int column, int row, const QString& text) {
    // Empty text creates no item, but it does clear an existing one.
    if (QTableWidgetItem* cell = ItemAt(column, row, !text.isEmpty())) cell->setText(text);
}

void StringGrid::SetDefaultColWidth(int width) {
    horizontalHeader()->setDefaultSectionSize(width);
    for (int c = 0; c < columnCount(); ++c) setColumnWidth(c, width);
}

void StringGrid::SetColWidth(int column, int width) {
    setColumnWidth(column, width);
}

void StringGrid::SetDefaultRowHeight(int height) {
    verticalHeader()->setDefaultSectionSize(height);
}

void StringGrid::ClearCells() {
    for (int r = 0; r < rowCount(); ++r) {
        // Column 0 and the header row keep their text.
        for (int c = 1; c < columnCount(); ++c) {
            if (QTableWidgetItem* cell = item(r, c)) cell->setText(QString());
        }
    }
}

void StringGrid::SetFillRule(FillRule rule) {
    fillRule_ = std::move(rule);
    viewport()->update();
}

QColor StringGrid::CellFill(int column, int row) const {
    // While marks are set, columns past the last number column stay white whatever the rule says.
    if (HasDrawMarks() && column > lastNumberColumn_) return QColor(Qt::white);
    switch (CellMark(column, row)) {
        case Mark::Drawn:
            return QColor(255, 193, 7);
        case Mark::Extra:
            return QColor(160, 210, 255);
        case Mark::None:
            break;
    }
    QColor fill;
    // The rule is given the cell's text. An invalid colour from it means white.
    if (fillRule_) fill = fillRule_(*this, column, row, Cell(column, row));
    return fill.isValid() ? fill : QColor(Qt::white);
}

void StringGrid::SetDrawMarks(const NumberSet& drawn, int extra, int lastNumberColumn) {
    drawn_ = drawn;
    // With no drawn numbers the extra number is dropped too; 0 means no extra.
    extra_ = drawn.Empty() ? 0 : extra;
    lastNumberColumn_ = lastNumberColumn;
    viewport()->update();
}

StringGrid::Mark StringGrid::CellMark(int column, int row) const {
    // Marks apply only to number columns 1 to lastNumberColumn_ below the header, and only while a
    // draw is set.
    if (drawn_.Empty() || column < 1 || column > lastNumberColumn_ || row < 1) return Mark::None;
    bool ok = false;
    const int n = Cell(column, row).toInt(&ok);
    // Text that is not an integer is never marked.
    if (!ok) return Mark::None;
    if (drawn_.Contains(n)) return Mark::Drawn;
    if (extra_ != 0 && n == extra_) return Mark::Extra;
    return Mark::None;
}

}  // namespace kombora::gui
