#pragma once

#include <QColor>
#include <QTableWidget>
#include <functional>

#include "rows/number_set.h"

namespace kombora::gui {

// A grid of texts with one fixed header row and one fixed column, addressed as the program's
// grids are: Cell(column, row), row 0 the header row, column 0 the fixed column. The header
// row is the table's horizontal header; rows 1.. are the table's rows.
//
// Cells outside the header row and column 0 are drawn by the grid itself: filled with the
// colour of its fill rule, the text bold, centred, 2 pixels below the cell's top.
class StringGrid : public QTableWidget {
    Q_OBJECT
  public:
    explicit StringGrid(QWidget* parent = nullptr);

    // Rows and columns, the header row and the fixed column included.
    int RowCount() const { return rowCount() + 1; }
    void SetRowCount(int rows);
    int ColCount() const { return columnCount(); }
    void SetColCount(int columns);

    QString Cell(int column, int row) const;
    void SetCell(int column, int row, const QString& text);

    void SetDefaultColWidth(int width);
    void SetColWidth(int column, int width);
    void SetDefaultRowHeight(int height);

    // Empties every cell outside the header row and the fixed column.
    void ClearCells();

    // The fill colour of a drawn cell; an invalid colour fills white.
    using FillRule =
        std::function<QColor(const StringGrid& grid, int column, int row, const QString& text)>;
    void SetFillRule(FillRule rule);
    QColor CellFill(int column, int row) const;

    // Marks of a checked draw: in columns 1..lastNumberColumn a cell holding a drawn number is
    // amber with a solid frame, one holding the extra number light blue with a dashed frame,
    // both with underlined text, so the mark does not rest on colour alone. Columns right of
    // lastNumberColumn are drawn white (the match counts). An empty draw removes the marks.
    void SetDrawMarks(const NumberSet& drawn, int extra, int lastNumberColumn);
    void ClearDrawMarks() { SetDrawMarks(NumberSet(), 0, 0); }
    enum class Mark { None, Drawn, Extra };
    Mark CellMark(int column, int row) const;
    bool HasDrawMarks() const { return !drawn_.Empty(); }

  private:
    QTableWidgetItem* ItemAt(int column, int row, bool create);

    FillRule fillRule_;
    NumberSet drawn_;
    int extra_ = 0;
    int lastNumberColumn_ = 0;
};

}  // namespace kombora::gui
