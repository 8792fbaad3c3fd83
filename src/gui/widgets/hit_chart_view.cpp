/*
 * Draws an evaluation's hit distribution as a stacked bar chart, with one bar per hit count
 * stacked by match count and a share axis fixed at 0..100 percent. It also provides a switch that
 * shows either a table or the chart in a stacked widget, chosen with two exclusive tool buttons.
 * HitChartView keeps the last result and language and rebuilds every set, label and title in
 * Redraw on each change.
 */
#include "widgets/hit_chart_view.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QButtonGroup>
#include <QChart>
#include <QHBoxLayout>
#include <QLegend>
#include <QStackedBarSeries>
#include <QStackedWidget>
#include <QToolButton>
#include <QValueAxis>
#include <algorithm>
#include <array>
#include <string>

#include "app/messages.h"
#include "label_text.h"

namespace kombora::gui {
namespace {

// No match in grey, then from pale yellow-green to dark green as the matches grow; the
// steps stay apart in light and high-contrast styles, and every bar has a dark outline.
QColor MatchColour(int m, int maxMatches) {
    static constexpr std::array<QRgb, 9> kGreens = {
        0xf7fcb9, 0xd9f0a3, 0xaddd8e, 0x78c679, 0x41ab5d, 0x238443, 0x006837, 0x004529, 0x002a18};
    if (m <= 0) return QColor(200, 200, 200);
    const int steps = std::max(maxMatches, 1);
    const int last = static_cast<int>(kGreens.size()) - 1;
    // Maps matches 1..maxMatches with rounding onto indices 0..8: for maxMatches 5, m 1 gives 0, m
    // 3 gives (32 + 4) / 8 = 4 and m 5 gives 8. A maxMatches of 1 uses the darkest green.
    const int step = steps > 1 ? ((m - 1) * last * 2 + (steps - 1)) / (2 * (steps - 1)) : last;
    // The clamp holds counts above maxMatches at the darkest green.
    return QColor::fromRgb(kGreens[static_cast<std::size_t>(std::clamp(step, 0, last))]);
}

}  // namespace

HitChartView::HitChartView(int32_t language, QWidget* parent)
    : QChartView(parent), language_(language) {
    setObjectName(QStringLiteral("ChartG2"));
    chart_ = new QChart;
    chart_->setAnimationOptions(QChart::NoAnimation);
    chart_->setMargins(QMargins(4, 4, 4, 4));
    chart_->setBackgroundRoundness(0);
    chart_->legend()->setAlignment(Qt::AlignRight);
    series_ = new QStackedBarSeries(chart_);
    series_->setBarWidth(0.6);
    chart_->addSeries(series_);
    hitAxis_ = new QBarCategoryAxis(chart_);
    shareAxis_ = new QValueAxis(chart_);
    // Six ticks on 0..100 put a label at every 20.
    shareAxis_->setRange(0, 100);
    shareAxis_->setTickCount(6);
    shareAxis_->setLabelFormat(QStringLiteral("%d"));
    chart_->addAxis(hitAxis_, Qt::AlignBottom);
    chart_->addAxis(shareAxis_, Qt::AlignLeft);
    series_->attachAxis(hitAxis_);
    series_->attachAxis(shareAxis_);
    setChart(chart_);
    setRenderHint(QPainter::Antialiasing);
    // With the empty result this sets the titles and hides the legend.
    Redraw();
}

void HitChartView::ShowResult(const EvaluationResult& result) {
    result_ = result;
    Redraw();
}

void HitChartView::Clear() {
    result_ = EvaluationResult{};
    Redraw();
}

void HitChartView::SetLanguage(int32_t language) {
    if (language == language_) return;
    language_ = language;
    Redraw();
}

QStringList HitChartView::Categories() const {
    return hitAxis_->categories();
}

void HitChartView::Redraw() {
    const HitChartData data = HitChartShares(result_);
    chart_->setTitle(LabelString(LabelId::ChartTitle, language_));
    shareAxis_->setTitleText(LabelString(LabelId::ChartShareAxis, language_));

    // QBarSeries::clear deletes the old sets, so each redraw builds them anew.
    series_->clear();
    QStringList categories;
    for (const HitChartBar& bar : data.bars) {
        QString category =
            LabelString(LabelId::ChartHitCount, language_, {std::to_string(bar.hitCount)});
        // A negative guaranteed value means no minimum; otherwise the minimum goes on a second
        // line of the category label.
        if (bar.guaranteed >= 0) {
            category += QStringLiteral("<br>") + LabelString(LabelId::ChartMinimum, language_,
                                                             {std::to_string(bar.guaranteed)});
        }
        categories << category;
    }
    // One set per match count from 0 to maxMatches, and none without bars. Each bar's percent must
    // hold maxMatches + 1 entries.
    for (int m = 0; m <= data.maxMatches && !data.bars.empty(); ++m) {
        const QString name =
            m == 1 ? LabelString(LabelId::ChartMatchOne, language_)
                   : LabelString(LabelId::ChartMatches, language_, {std::to_string(m)});
        auto* set = new QBarSet(name);
        set->setColor(MatchColour(m, data.maxMatches));
        set->setBorderColor(QColor(60, 60, 60));
        for (const HitChartBar& bar : data.bars) {
            set->append(bar.percent[static_cast<std::size_t>(m)]);
        }
        series_->append(set);
    }
    hitAxis_->clear();
    hitAxis_->append(categories);
    // Without bars the legend would list nothing useful, so it is hidden.
    chart_->legend()->setVisible(!data.bars.empty());
}

TableChartSwitch::TableChartSwitch(QWidget* table, HitChartView* chart, int32_t language,
                                   QWidget* parent)
    : QObject(parent) {
    // The views and buttons belong to the parent widget for the caller to lay out; the table is
    // index 0 and the chart is index 1.
    views_ = new QStackedWidget(parent);
    views_->addWidget(table);
    views_->addWidget(chart);
    buttons_ = new QWidget(parent);
    auto* layout = new QHBoxLayout(buttons_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    table_ = new QToolButton(buttons_);
    table_->setObjectName(QStringLiteral("BShowTable"));
    chart_ = new QToolButton(buttons_);
    chart_->setObjectName(QStringLiteral("BShowChart"));
    for (QToolButton* b : {table_, chart_}) {
        b->setCheckable(true);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        group->addButton(b);
        layout->addWidget(b);
    }
    table_->setChecked(true);
    // Only the table button is connected: in the exclusive group, checking the chart unchecks the
    // table, and its toggled(false) shows the chart.
    connect(table_, &QToolButton::toggled, this, [this](bool on) { ShowChart(!on); });
    SetLanguage(language);
}

void TableChartSwitch::ShowChart(bool chart) {
    // Checking the matching button keeps the buttons in step when the view is switched in code.
    // Its toggled signal calls ShowChart again with the same choice, which stops because that
    // button is then already checked.
    views_->setCurrentIndex(chart ? 1 : 0);
    (chart ? chart_ : table_)->setChecked(true);
}

bool TableChartSwitch::ChartShown() const {
    return views_->currentIndex() == 1;
}

void TableChartSwitch::SetLanguage(int32_t language) {
    table_->setText(LabelString(LabelId::ChartShowTable, language));
    chart_->setText(LabelString(LabelId::ChartShowChart, language));
}

}  // namespace kombora::gui
