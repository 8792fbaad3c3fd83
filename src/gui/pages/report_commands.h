#pragma once

#include <QString>
#include <QWidget>
#include <functional>

#include "app/print_report.h"
#include "app_state.h"
#include "services.h"

class QPushButton;

namespace kombora::gui {

// "Print..." and "Save as PDF..." for a report that a page builds when one of them is clicked.
// The print dialog and the file dialog go through the services; the PDF is written under a
// temporary name and renamed only when it is complete, so a failed write never leaves a torn
// file or destroys an older one.
class ReportCommands : public QWidget {
    Q_OBJECT
  public:
    // Hands the report to `deliver`, at once or later (after the own rows are read); calls
    // nothing when there is nothing to print (after saying so).
    using Deliver = std::function<void(const PrintReport&)>;
    using Source = std::function<void(const Deliver& deliver)>;

    // The buttons are named `printName` and `pdfName`; `vertical` stacks them.
    ReportCommands(AppState& state, const Services& services, const QString& printName,
                   const QString& pdfName, bool vertical, QWidget* parent);

    void SetSource(Source source) { source_ = std::move(source); }

    QPushButton* PrintButton() const { return print_; }
    QPushButton* PdfButton() const { return pdf_; }

    // Prints `report` after the print dialog; false when cancelled or failed.
    bool Print(const PrintReport& report);
    // Asks for a file name and writes `report` there as PDF; false when cancelled or failed.
    bool SaveAsPdf(const PrintReport& report);

  public slots:
    void PrintClick();
    void PdfClick();

  private:
    AppState& state_;
    const Services& services_;
    QPushButton* print_ = nullptr;
    QPushButton* pdf_ = nullptr;
    Source source_;
};

// Writes `report` as a PDF file (A4) through a temporary file; on failure `error` says why.
bool WriteReportPdf(const PrintReport& report, const QString& file, QString* error);

// Today on the services' clock, for the report headers.
ReportDate ReportToday(const Services& services);

// The formed rows as the grid of the page "Lines of numbers" shows them, with the description,
// chosen numbers and bank numbers they were formed with (taken when they are formed, so that a
// later change on the board does not creep into their header). The source lives as long as
// `owner`.
ReportCommands::Source FormedRowsSource(AppState& state, const Services& services, QWidget* owner);

}  // namespace kombora::gui
