#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

// The small icons of the PDF issue log ("pdf", "hourglass", "calendar"), drawn from font glyphs
// in one colour like the app's other record icons, so they follow the theme and need no images.
namespace corvane::reports {

QPixmap pdfIssueLogGlyphPixmap(const QString& meaning, const QColor& colour, int side);
QIcon pdfIssueLogGlyphIcon(const QString& meaning, const QColor& colour);

} // namespace corvane::reports
