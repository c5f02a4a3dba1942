#pragma once

#include "core/time/clock.h"

#include <QByteArray>
#include <QImage>

// Two workbooks built only through the workbook core, shaped like the system's own: a one-sheet
// statement-style book with a PNG logo and a seven-sheet CVR-style book with a JPEG logo.
namespace corvane::xlsx::samples {

QByteArray pngLogo();  // 600 x 200
QByteArray jpegLogo(); // 1000 x 100

QByteArray statementBook(const Clock& clock);
QByteArray cvrBook(const Clock& clock);

// Texts the samples carry, for the checks.
QString companyName();       // with & < and quotes
QString descriptionWritten(); // with a line feed, a NUL and a vertical tab
QString descriptionRead();    // the same without the control characters
QStringList cvrSheetNames();

} // namespace corvane::xlsx::samples
