#pragma once

#include <QByteArray>
#include <QImage>

class QPrinter;

namespace corvane {

// Prints every page of `pdf` to `printer` as page images at the printer's resolution (capped at
// 300 dpi), each fitted to the paper. Returns false when the document cannot be read or the
// printer refuses a page.
bool printPdfPages(const QByteArray& pdf, QPrinter& printer);

// One page (0-based) of `pdf` at `dotsPerInch`. Throws std::runtime_error on failure, and before
// rendering when `maxImageBytes` is above 0 and the page's image would need more than that.
QImage renderPdfPage(const QByteArray& pdf, int pageIndex, double dotsPerInch, qint64 maxImageBytes = 0);

} // namespace corvane
