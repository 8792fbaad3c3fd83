#pragma once

#include "app/print_report.h"

class QPagedPaintDevice;

namespace kombora::gui {

// Paints a report onto the pages of a printer or a PDF writer: the header on the first page,
// the numbered rows in as many columns as the page width holds (filled top to bottom, then
// left to right, a thin rule after every fifth row, bank numbers in bold on a light tint), the
// tables with their heading row repeated on each page, and a footer with the page number.
// False when painting could not begin (no printer, a device that refuses the painter).
bool PaintReport(QPagedPaintDevice& device, const PrintReport& report);

// The number of pages the report takes on the device.
int ReportPageCount(QPagedPaintDevice& device, const PrintReport& report);

}  // namespace kombora::gui
