/*
 * Lays out a PrintReport on a paged device and paints it. Layout runs twice over the same steps.
 * ReportPageCount passes no painter, so every drawing helper returns early while y_ and page_
 * still advance. PaintReport then repeats the run with a painter and the counted total for the
 * footers. Run prints the first-page header, the numbered rows, each table and the last footer. y_
 * is the vertical cursor in device pixels, and NextPage closes a page with its footer and opens
 * the next with the title alone.
 */
#include "widgets/report_painter.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

namespace kombora::gui {
namespace {

const QColor kRule(160, 160, 160);
const QColor kLightRule(205, 205, 205);
const QColor kHeadingFill(232, 232, 232);
const QColor kShadedFill(236, 248, 196);  // a lighter print of the table's percentage rows
const QColor kMarkedFill(150, 230, 150);  // every draw reached this match count
const QColor kBankFill(179, 255, 179);    // the bank-number tint of the row grid

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// Lays the report out page by page. The first pass (no painter) only counts the pages, so that
// the second can print "Page n of N" in every footer.
class Layout {
  public:
    Layout(QPagedPaintDevice& device, const PrintReport& report, QPainter* painter, int pages)
        : device_(device), report_(report), painter_(painter), pages_(pages) {
        // A device reporting 0 DPI would turn every Pt() size into 0.
        dpi_ = std::max(device.logicalDpiY(), 1);
        width_ = device.width();
        height_ = device.height();
    }

    int Run() {
        BeginPage(true);
        if (report_.rows) Rows(*report_.rows);
        for (const ReportTable& table : report_.tables) Table(table);
        Footer();
        return page_;
    }

  private:
    // Converts points to device pixels: at 300 DPI, 8 points are 8 * 300 / 72 ≈ 33.3 px.
    double Pt(double points) const { return points * dpi_ / 72.0; }

    static QFont Font(double points, bool bold = false) {
        QFont font(QStringLiteral("Sans Serif"));
        font.setStyleHint(QFont::SansSerif);
        font.setPointSizeF(points);
        font.setBold(bold);
        return font;
    }

    QFontMetricsF Metrics(const QFont& font) const { return QFontMetricsF(font, &device_); }

    // Content stops above the footer: the footer text height plus 8 points, of which the footer
    // rule sits 3 points above the text.
    double ContentBottom() const { return height_ - Metrics(Font(8)).height() - Pt(8); }

    // Height of `text` wrapped to the page width.
    double WrappedHeight(const QFont& font, const QString& text) const {
        // The huge height leaves only the width to wrap the text.
        return Metrics(font)
            .boundingRect(QRectF(0, 0, width_, 1e6), Qt::TextWordWrap, text)
            .height();
    }

    void DrawText(const QRectF& rect, const QFont& font, int flags, const QString& text,
                  const QColor& fill = QColor()) {
        // With no painter this is the measuring pass, which only advances the layout.
        if (!painter_) return;
        if (fill.isValid()) painter_->fillRect(rect, fill);
        painter_->setFont(font);
        painter_->setPen(Qt::black);
        painter_->drawText(rect, flags, text);
    }

    void Line(double x1, double y1, double x2, double y2, const QColor& colour, double width) {
        if (!painter_) return;
        painter_->setPen(QPen(colour, width));
        painter_->drawLine(QPointF(x1, y1), QPointF(x2, y2));
    }

    void Paragraph(const QFont& font, const QString& text) {
        const double height = WrappedHeight(font, text);
        DrawText(QRectF(0, y_, width_, height), font, Qt::TextWordWrap | Qt::AlignLeft, text);
        y_ += height;
    }

    // The header: in full on the first page, the title alone on the others.
    void BeginPage(bool first) {
        ++page_;
        y_ = 0;
        if (first) {
            Paragraph(Font(16, true), Text(report_.title));
            y_ += Pt(4);
            for (const std::string& line : report_.description) Paragraph(Font(10), Text(line));
            if (!report_.description.empty()) y_ += Pt(4);
            for (const ReportFact& fact : report_.facts) {
                Paragraph(Font(10), Text(fact.label) + QStringLiteral(": ") + Text(fact.value));
            }
        } else {
            Paragraph(Font(10, true), Text(report_.title));
        }
        y_ += Pt(3);
        Line(0, y_, width_, y_, kRule, Pt(0.8));
        y_ += Pt(8);
    }

    void Footer() {
        const QFont font = Font(8);
        const double height = Metrics(font).height();
        const double top = height_ - height;
        Line(0, top - Pt(3), width_, top - Pt(3), kRule, Pt(0.5));
        DrawText(QRectF(0, top, width_, height), font, Qt::AlignLeft | Qt::AlignVCenter,
                 Text(report_.title));
        // In the counting pass pages_ is 0, so page_ is passed. When painting, the larger value
        // keeps N from falling below n.
        DrawText(QRectF(0, top, width_, height), font, Qt::AlignRight | Qt::AlignVCenter,
                 Text(PageText(report_, page_, std::max(pages_, page_))));
    }

    void NextPage() {
        Footer();
        // Only the painting pass asks the device for a new page; the counting pass just advances
        // page_.
        if (painter_) device_.newPage();
        BeginPage(false);
    }

    // Numbered rows in columns; a rule after every fifth row of a column.
    void Rows(const ReportRows& block) {
        if (block.rows.empty()) return;
        // The widest row sets the cell count of every column block. The last row number sets the
        // width of the number column; for 120 rows it measures "120.".
        std::size_t rowSize = 1;
        for (const auto& row : block.rows) rowSize = std::max(rowSize, row.size());
        const QString lastNumber = QString::number(block.rows.size()) + QLatin1Char('.');

        // The largest font from 10 points down that gives as many columns as 8.5 points
        // would; longer rows shrink further until one row fits the width.
        struct Measure {
            double points, cellWidth, numberWidth, blockWidth, gap;
            int columns;
        };
        auto measure = [&](double points) {
            const QFontMetricsF bold = Metrics(Font(points, true));
            Measure m{};
            m.points = points;
            // A cell holds two bold digits plus 0.45 of the font size. The number column holds the
            // wider of the last number and the heading, plus half the font size.
            m.cellWidth = bold.horizontalAdvance(QStringLiteral("88")) + Pt(points * 0.45);
            m.numberWidth = std::max(bold.horizontalAdvance(lastNumber),
                                     bold.horizontalAdvance(Text(block.numberHeading))) +
                            Pt(points * 0.5);
            m.blockWidth = m.numberWidth + static_cast<double>(rowSize) * m.cellWidth;
            m.gap = m.cellWidth * 0.7;
            // n blocks need n block widths and n - 1 gaps, so n = floor((width + gap) / (block +
            // gap)). It stays at least 1 even when one block is wider than the page.
            m.columns = std::max(
                1, static_cast<int>(std::floor((width_ + m.gap) / (m.blockWidth + m.gap))));
            return m;
        };
        // Example: 3 columns at 10 points but 4 at 8.5 shrinks the font to 9.5, then 9, and so on
        // until 4 columns appear or 8.5 is reached. A block still wider than the page then shrinks
        // down to 5 points.
        const int most = measure(8.5).columns;
        Measure fit = measure(10);
        while (fit.points > 8.5 && fit.columns < most) fit = measure(fit.points - 0.5);
        while (fit.blockWidth > width_ && fit.points > 5) fit = measure(fit.points - 0.5);
        const double points = fit.points;
        const double cellWidth = fit.cellWidth;
        const double numberWidth = fit.numberWidth;
        const double blockWidth = fit.blockWidth;
        const double gap = fit.gap;
        const int columns = fit.columns;
        const QFont plain = Font(points);
        const QFont bold = Font(points, true);
        const double lineHeight = Metrics(plain).height() * 1.4;

        std::size_t next = 0;
        bool turned = false;  // a new page was begun for want of room
        while (next < block.rows.size()) {
            // One line height is held back for the column headings above the rows.
            int perColumn =
                static_cast<int>(std::floor((ContentBottom() - y_ - lineHeight) / lineHeight));
            // turned lets only one page be begun for each lack of room, so a header taller than a
            // fresh page cannot turn pages forever.
            if (perColumn < 1 && !turned) {
                NextPage();
                turned = true;
                continue;
            }
            // A header that leaves no room even on a new page: one row per column all the same.
            perColumn = std::max(perColumn, 1);
            turned = false;
            const std::size_t remaining = block.rows.size() - next;
            const std::size_t capacity = static_cast<std::size_t>(perColumn) * columns;
            if (remaining < capacity) {
                // The last page: columns of even length, whole groups of five where they fit.
                int even = static_cast<int>((remaining + columns - 1) / columns);
                const int grouped = (even + 4) / 5 * 5;
                perColumn = std::min(perColumn, std::max(even, grouped));
            }
            const double top = y_;
            const std::size_t onPage = std::min(remaining, capacity);
            // Column headings go only over columns that receive rows: 23 rows at 10 per column
            // fill 3 columns.
            const int filled = static_cast<int>((onPage + perColumn - 1) / perColumn);
            for (int c = 0; c < filled; ++c) {
                const double x = c * (blockWidth + gap);
                DrawText(QRectF(x, top, numberWidth - Pt(points * 0.4), lineHeight), bold,
                         Qt::AlignRight | Qt::AlignVCenter, Text(block.numberHeading));
                Line(x, top + lineHeight - Pt(1), x + blockWidth, top + lineHeight - Pt(1), kRule,
                     Pt(0.6));
            }
            int used = 0;
            for (int c = 0; c < columns && next < block.rows.size(); ++c) {
                const double x = c * (blockWidth + gap);
                for (int r = 0; r < perColumn && next < block.rows.size(); ++r, ++next) {
                    const double rowTop = top + lineHeight * (r + 1);
                    DrawText(QRectF(x, rowTop, numberWidth - Pt(points * 0.4), lineHeight), plain,
                             Qt::AlignRight | Qt::AlignVCenter,
                             QString::number(next + 1) + QLatin1Char('.'));
                    const auto& row = block.rows[next];
                    for (std::size_t i = 0; i < row.size(); ++i) {
                        // Numbers in block.marked print bold on the bank tint.
                        const bool bank = block.marked.Contains(row[i]);
                        const QRectF cell(x + numberWidth + static_cast<double>(i) * cellWidth,
                                          rowTop + Pt(1), cellWidth - Pt(2), lineHeight - Pt(2));
                        DrawText(cell, bank ? bold : plain, Qt::AlignRight | Qt::AlignVCenter,
                                 QString::number(row[i]) + QStringLiteral(" "),
                                 bank ? kBankFill : QColor());
                    }
                    if ((r + 1) % 5 == 0) {
                        const double rule = rowTop + lineHeight;
                        Line(x, rule, x + blockWidth, rule, kLightRule, Pt(0.5));
                    }
                    // used is the tallest column, which sets where the cursor continues below the
                    // block.
                    used = std::max(used, r + 1);
                }
            }
            y_ = top + lineHeight * (used + 1) + Pt(10);
            // Rows left over continue on a new page, where perColumn is computed again.
            if (next < block.rows.size()) NextPage();
        }
    }

    void Table(const ReportTable& table) {
        if (table.columns.empty()) return;
        const std::size_t columnCount = table.columns.size();
        double points = 9;
        std::vector<double> widths(columnCount, 0);
        // Tries fonts from 9 points down in 0.5 steps until all columns fit. Each column is its
        // widest heading or cell plus one font size of padding, measured in bold because marked
        // cells print bold.
        for (;; points -= 0.5) {
            const QFontMetricsF metrics = Metrics(Font(points, true));
            double total = 0;
            for (std::size_t c = 0; c < columnCount; ++c) {
                double width = metrics.horizontalAdvance(Text(table.columns[c]));
                for (const auto& row : table.cells) {
                    if (c < row.size()) {
                        width = std::max(width, metrics.horizontalAdvance(Text(row[c])));
                    }
                }
                widths[c] = width + Pt(points);
                total += widths[c];
            }
            // At 5 points a table still too wide is scaled to the page: a total of 1.2 times the
            // width scales every column by 1/1.2.
            if (total <= width_ || points <= 5) {
                if (total > width_) {
                    for (double& w : widths) w *= width_ / total;
                }
                break;
            }
        }
        const QFont plain = Font(points);
        const QFont bold = Font(points, true);
        const double rowHeight = Metrics(plain).height() * 1.45;
        const QFont headingFont = Font(11, true);
        const double headingHeight =
            table.heading.empty() ? 0 : WrappedHeight(headingFont, Text(table.heading)) + Pt(4);

        // The heading stays with the column headings and the first row.
        if (y_ + headingHeight + 2 * rowHeight > ContentBottom()) NextPage();
        if (!table.heading.empty()) {
            Paragraph(headingFont, Text(table.heading));
            y_ += Pt(4);
        }
        auto headingRow = [&] {
            double x = 0;
            for (std::size_t c = 0; c < columnCount; ++c) {
                DrawText(QRectF(x, y_, widths[c], rowHeight), bold, Qt::AlignCenter,
                         Text(table.columns[c]), kHeadingFill);
                x += widths[c];
            }
            GridLines(widths, rowHeight);
            y_ += rowHeight;
        };
        headingRow();
        for (std::size_t r = 0; r < table.cells.size(); ++r) {
            // A new page repeats the column headings, but not the table heading.
            if (y_ + rowHeight > ContentBottom()) {
                NextPage();
                headingRow();
            }
            const auto& row = table.cells[r];
            // Shaded or marked lists that are too short count as false for the missing rows and
            // cells. A marked cell's fill takes precedence over the row shading.
            const bool shaded = r < table.shaded.size() && table.shaded[r];
            double x = 0;
            for (std::size_t c = 0; c < columnCount; ++c) {
                const bool marked =
                    r < table.marked.size() && c < table.marked[r].size() && table.marked[r][c];
                const QColor fill = marked ? kMarkedFill : (shaded ? kShadedFill : QColor());
                const int align = c == 0 ? (Qt::AlignLeft | Qt::AlignVCenter) : Qt::AlignCenter;
                const QRectF cell(x, y_, widths[c], rowHeight);
                // Rows with fewer cells than columns leave the rest empty, but still gridded.
                const QString text = c < row.size() ? Text(row[c]) : QString();
                // The first column is left-aligned with a 3-point inset from its grid line.
                DrawText(c == 0 ? cell.adjusted(Pt(3), 0, 0, 0) : cell, marked ? bold : plain,
                         align, text, fill);
                x += widths[c];
            }
            GridLines(widths, rowHeight);
            y_ += rowHeight;
        }
        y_ += Pt(12);
    }

    // Draws a vertical rule left of each column and one at the right edge, then the row's top and
    // bottom lines. Where two rows meet, their shared line is drawn twice.
    void GridLines(const std::vector<double>& widths, double rowHeight) {
        double x = 0;
        for (const double w : widths) {
            Line(x, y_, x, y_ + rowHeight, kLightRule, Pt(0.4));
            x += w;
        }
        Line(x, y_, x, y_ + rowHeight, kLightRule, Pt(0.4));
        Line(0, y_, x, y_, kLightRule, Pt(0.4));
        Line(0, y_ + rowHeight, x, y_ + rowHeight, kLightRule, Pt(0.4));
    }

    QPagedPaintDevice& device_;
    const PrintReport& report_;
    QPainter* painter_;
    int pages_;
    int dpi_ = 72;
    double width_ = 0;
    double height_ = 0;
    double y_ = 0;
    int page_ = 0;
};

}  // namespace

int ReportPageCount(QPagedPaintDevice& device, const PrintReport& report) {
    // No painter and no known total make a measuring run, whose result is the last page number.
    return Layout(device, report, nullptr, 0).Run();
}

bool PaintReport(QPagedPaintDevice& device, const PrintReport& report) {
    // Counted first so that each footer can print the total. The count uses the same layout steps
    // as the painting.
    const int pages = ReportPageCount(device, report);
    QPainter painter;
    if (!painter.begin(&device)) return false;
    painter.setRenderHint(QPainter::Antialiasing);
    Layout(device, report, &painter, pages).Run();
    // A failed begin returns false before anything is painted; otherwise the result is that of
    // painter.end().
    return painter.end();
}

}  // namespace kombora::gui
