/*
 * Gives pages the print and PDF commands for their reports. Each button asks the page's source for
 * a report, and the source passes it through a callback to Print or SaveAsPdf, at once or later.
 * Print paints A4 portrait after the printing service's dialog. SaveAsPdf proposes a name in the
 * documents folder and calls WriteReportPdf, which stages the output in a QSaveFile and commits
 * only after painting succeeds. FormedRowsSource keeps a copy of the last rows formed with the
 * grid, refreshed on each rowsFormed signal, and failures are shown as messages in the current
 * language.
 */
#include "pages/report_commands.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDir>
#include <QFileInfo>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <memory>

#include "app/messages.h"
#include "message_box.h"
#include "rows/apply_system.h"
#include "widgets/report_painter.h"

namespace kombora::gui {
namespace {

// Left, top, right and bottom margins in millimetres, shared by the printer and the PDF writer so
// both outputs get the same layout.
const QMarginsF kMarginsMm(15, 15, 15, 12);

// Uses the UTF-8 fallback when LabelText has no text for this id in this language.
QString Label(LabelId id, int32_t language, const char* fallback) {
    const auto text = LabelText(id, language);
    return text ? QString::fromStdString(*text) : QString::fromUtf8(fallback);
}

// A file name that says what the printout holds and when: its title without the characters a
// file system refuses, then the date ("Tip rows - 4 series 2026-12-13.pdf").
QString PdfFileName(const QString& title, const QDate& today) {
    // Each control character or refused character becomes a space, and a run of them gives only
    // one because no space is added after a space: "A//B" gives "A B".
    QString stem;
    for (const QChar c : title) {
        if (c.unicode() < 32 || QStringLiteral("\\/:*?\"<>|").contains(c)) {
            if (!stem.endsWith(QLatin1Char(' '))) stem += QLatin1Char(' ');
        } else {
            stem += c;
        }
    }
    // simplified trims the ends and collapses inner whitespace, so a title made only of refused
    // characters ends up empty and gets the fixed default stem.
    stem = stem.simplified();
    if (stem.isEmpty()) stem = QStringLiteral("Kombora");
    return stem + QLatin1Char(' ') + today.toString(QStringLiteral("yyyy-MM-dd")) +
           QStringLiteral(".pdf");
}

}  // namespace

ReportDate ReportToday(const Services& services) {
    const QDate today = services.waits->Today();
    return {today.year(), today.month(), today.day()};
}

bool WriteReportPdf(const PrintReport& report, const QString& file, QString* error) {
    // QSaveFile writes into a temporary file and replaces `file` only on commit.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) {
        if (error) *error = out.errorString();
        return false;
    }
    bool painted = false;
    {
        QPdfWriter writer(&out);
        // 300 dpi sets the device units that PaintReport draws in.
        writer.setResolution(300);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         kMarginsMm, QPageLayout::Millimeter));
        writer.setTitle(QString::fromStdString(report.title));
        writer.setCreator(QStringLiteral("Kombora"));
        painted = PaintReport(writer, report);
    }
    if (!painted) {
        // Drops the temporary file, so an existing file of that name stays as it was.
        out.cancelWriting();
        if (error) *error = QStringLiteral("the PDF could not be drawn");
        return false;
    }
    // Commit can still fail when the temporary file cannot replace the target; errorString then
    // says why.
    if (!out.commit()) {
        if (error) *error = out.errorString();
        return false;
    }
    return true;
}

ReportCommands::ReportCommands(AppState& state, const Services& services, const QString& printName,
                               const QString& pdfName, bool vertical, QWidget* parent)
    : QWidget(parent), state_(state), services_(services) {
    auto* layout =
        new QBoxLayout(vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, this);
    layout->setContentsMargins(0, 0, 0, 0);
    print_ = new QPushButton(QStringLiteral("Print..."), this);
    print_->setObjectName(printName);
    pdf_ = new QPushButton(QStringLiteral("Save as PDF..."), this);
    pdf_->setObjectName(pdfName);
    layout->addWidget(print_);
    layout->addWidget(pdf_);
    connect(print_, &QPushButton::clicked, this, &ReportCommands::PrintClick);
    connect(pdf_, &QPushButton::clicked, this, &ReportCommands::PdfClick);
}

void ReportCommands::PrintClick() {
    // Does nothing while no source is set; the source decides whether and when Print is called.
    if (source_) source_([this](const PrintReport& report) { Print(report); });
}

void ReportCommands::PdfClick() {
    if (source_) source_([this](const PrintReport& report) { SaveAsPdf(report); });
}

bool ReportCommands::Print(const PrintReport& report) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QString::fromStdString(report.title));
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, kMarginsMm,
                                      QPageLayout::Millimeter));
    // A cancelled dialog returns false without a message.
    if (!services_.printing->ChoosePrinter(this, printer)) return false;
    // The wait cursor is restored before any message box, since PaintReport only returns a bool.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool printed = PaintReport(printer, report);
    QApplication::restoreOverrideCursor();
    if (!printed) {
        // Names what failed: the output file when the dialog chose printing to a file, otherwise
        // the printer.
        const QString name =
            printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
        ShowMessage(services_, this, state_.context().Language, MessageId::PrintFailed, {name});
    }
    return printed;
}

bool ReportCommands::SaveAsPdf(const PrintReport& report) {
    const int32_t language = state_.context().Language;
    // The dialog opens in the documents folder (made when it is missing) with a proposed name.
    const QString folder = services_.desktop->DocumentsFolder();
    // mkpath also creates missing parent folders and succeeds on a folder that already exists.
    QDir().mkpath(folder);
    const QString proposal = QDir(folder).filePath(
        PdfFileName(QString::fromStdString(report.title), services_.waits->Today()));
    QString file = services_.fileDialogs->SaveFileName(
        this, Label(LabelId::PrintPdfCaption, language, "Save as PDF"), proposal,
        Label(LabelId::PrintPdfFilter, language, "PDF documents (*.pdf)"));
    // An empty name means the dialog was cancelled.
    if (file.isEmpty()) return false;
    // A name typed without an ending gets ".pdf", unless that would replace a file the dialog
    // did not ask about.
    if (QFileInfo(file).suffix().isEmpty() && !QFileInfo::exists(file + QStringLiteral(".pdf"))) {
        file += QStringLiteral(".pdf");
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    const bool written = WriteReportPdf(report, file, &error);
    QApplication::restoreOverrideCursor();
    if (!written) {
        // The message gets both the file name and the error text from WriteReportPdf.
        ShowMessage(services_, this, language, MessageId::GeneralFileWriteFailed, {file, error});
    }
    return written;
}

ReportCommands::Source FormedRowsSource(AppState& state, const Services& services, QWidget* owner) {
    // The shared copy is held by both the connected lambda and the returned source, so it lives as
    // long as either one.
    auto formed = std::make_shared<FormedRowsInput>();
    // With `owner` as context, the connection ends when `owner` is destroyed.
    QObject::connect(&state, &AppState::rowsFormed, owner,
                     [formed, &state](const FormingResult& result, bool withGrid) {
                         // A failed forming or one without the grid keeps the previous copy.
                         if (!withGrid || !result.ok) return;
                         const RowStore& rows = state.context().rows;
                         formed->description = state.SelectedDescription().toStdString();
                         formed->chosen = rows.ChangingSet.Members();
                         formed->bank = rows.BankSet.Members();
                         formed->rows = result.gridRows;
                     });
    // The source holds a pointer to the services, so the services must outlive it.
    const Services* out = &services;
    return [formed, &state, out, owner](const ReportCommands::Deliver& deliver) {
        const int32_t language = state.context().Language;
        // Before any rows are formed, and after a forming with no rows, it shows PrintNoRows and
        // never calls `deliver`.
        if (formed->rows.empty()) {
            ShowMessage(*out, owner, language, MessageId::PrintNoRows);
            return;
        }
        // Works on a copy so that the date, taken at delivery time, does not change the stored
        // rows.
        FormedRowsInput input = *formed;
        input.date = ReportToday(*out);
        deliver(FormedRowsReport(input, language));
    };
}

}  // namespace kombora::gui
