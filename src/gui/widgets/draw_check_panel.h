#pragma once

#include <QGroupBox>
#include <cstdint>
#include <optional>
#include <vector>

#include "evaluation/draw_check.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace kombora::gui {

class AppState;
class StringGrid;
struct Services;

// "Check a draw": the drawn numbers, how many the lottery draws, an optional extra number,
// "Check" and the summary of the last check, one line per match count from the highest
// down. The rows checked stand in a grid (numbers from column 1 on): the matched numbers are
// marked there and a column at the right gets each row's match count ("+1" when the row
// holds the extra number).
//
// "Check" reads the draw (a fault is named in a message) and then asks the page for the rows
// with checkRequested(); the page answers with CheckRows(), at once or after reading them.
class DrawCheckPanel : public QGroupBox {
    Q_OBJECT
  public:
    // Checks the rows of `grid`, a grid of the page. Without a grid the panel has one of its
    // own, hidden until CheckRows() fills it.
    DrawCheckPanel(AppState& state, const Services& services, StringGrid* grid,
                   QWidget* parent = nullptr);

    QLineEdit* eDrawn() const { return eDrawn_; }
    QLineEdit* eExtra() const { return eExtra_; }
    QSpinBox* seDrawCount() const { return seDrawCount_; }
    QPushButton* BCheck() const { return bCheck_; }
    QLabel* LDrawSummary() const { return summary_; }
    StringGrid* grid() const { return grid_; }

    // The draw read by the last "Check"; nullopt before the first.
    const std::optional<Draw>& CheckedDraw() const { return draw_; }
    // The columns of the grid that hold numbers, without the match column of a check.
    int NumberColumns() const;
    // The rows the grid shows, in its order, without the match column.
    std::vector<std::vector<int32_t>> GridRows() const;

    // Marks the matches of `rows` with the draw just read; with a grid of its own the panel
    // shows the rows first. Rows that are not the grid's must be in its order.
    void CheckRows(const std::vector<std::vector<int32_t>>& rows);
    // Takes the marks, the match column and the summary away (the rows have changed).
    void Clear();

  signals:
    // The draw has been read; the page answers with CheckRows().
    void checkRequested();

  private:
    void ReadAndRequest();
    void ShowLanguage();
    void FillOwnGrid(const std::vector<std::vector<int32_t>>& rows);
    void ShowOwnGrid(bool shown);

    AppState& state_;
    const Services& services_;
    StringGrid* grid_ = nullptr;
    bool ownGrid_ = false;
    QLabel* drawnLabel_ = nullptr;
    QLabel* countLabel_ = nullptr;
    QLabel* extraLabel_ = nullptr;
    QLineEdit* eDrawn_ = nullptr;
    QLineEdit* eExtra_ = nullptr;
    QSpinBox* seDrawCount_ = nullptr;
    QPushButton* bCheck_ = nullptr;
    QLabel* summary_ = nullptr;
    std::optional<Draw> draw_;
    std::vector<MatchSummaryLine> summaryLines_;
    int matchColumn_ = -1;  // the grid's match column while a check is shown
};

}  // namespace kombora::gui
