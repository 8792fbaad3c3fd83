#pragma once

#include <QChartView>
#include <QStringList>
#include <cstdint>

#include "evaluation/hit_chart.h"
#include "evaluation/hit_tally.h"

class QBarCategoryAxis;
class QChart;
class QStackedWidget;
class QToolButton;
class QStackedBarSeries;
class QValueAxis;

namespace kombora::gui {

// The hit table of a test as a chart: per hit count a stacked bar of the shares of the draws
// whose best row has 0, 1, 2, ... matches, from grey (no match) to dark green (all). Under each
// bar the smallest match count every draw of that hit count reaches ("min. 3"), so the
// guarantee reads at a glance. It follows the running test hit count by hit count and is
// drawn again in the other language when the language changes.
class HitChartView : public QChartView {
    Q_OBJECT
  public:
    explicit HitChartView(int32_t language, QWidget* parent = nullptr);

    // Shows the test as far as it has come.
    void ShowResult(const EvaluationResult& result);
    // No test yet: empty bars.
    void Clear();
    void SetLanguage(int32_t language);

    const EvaluationResult& Result() const { return result_; }
    // What the bars show: [set m][bar], in percent; the category labels.
    QStackedBarSeries* Series() const { return series_; }
    QStringList Categories() const;

  private:
    void Redraw();

    QChart* chart_ = nullptr;
    QStackedBarSeries* series_ = nullptr;
    QBarCategoryAxis* hitAxis_ = nullptr;
    QValueAxis* shareAxis_ = nullptr;
    EvaluationResult result_;
    int32_t language_ = 1;
};

// A table and its chart in one place, with the two buttons "Table" (BShowTable) and "Chart"
// (BShowChart) that switch between them. The table shows first.
class TableChartSwitch : public QObject {
    Q_OBJECT
  public:
    TableChartSwitch(QWidget* table, HitChartView* chart, int32_t language, QWidget* parent);

    // Where the page puts the table or the chart, and the buttons.
    QStackedWidget* Views() const { return views_; }
    QWidget* Buttons() const { return buttons_; }
    void ShowChart(bool chart);
    bool ChartShown() const;
    void SetLanguage(int32_t language);

  private:
    QStackedWidget* views_ = nullptr;
    QWidget* buttons_ = nullptr;
    QToolButton* table_ = nullptr;
    QToolButton* chart_ = nullptr;
};

}  // namespace kombora::gui
