/*
 * Maps a short meaning word to one symbol character and has the shared glyph helpers draw it as a
 * pixmap or an icon in the given colour, so both forms of a meaning show the same symbol.
 */
#include "features/reports/presentation/pdf_issue_log_glyphs.h"

#include "shared/widgets/glyph_pixmap.h"

#include <QHash>

namespace corvane::reports {

namespace {

QString pdfIssueLogGlyphFor(const QString& meaning) {
    static const QHash<QString, QString> glyphs = {
        {QStringLiteral("pdf"), QStringLiteral("\u2630")},
        {QStringLiteral("hourglass"), QStringLiteral("\u231B")},
        {QStringLiteral("calendar"), QStringLiteral("\u25A6")},
    };
    // An unknown meaning gives a bullet, so callers need no check of their own.
    return glyphs.value(meaning, QStringLiteral("\u2022"));
}

} // namespace

QPixmap pdfIssueLogGlyphPixmap(const QString& meaning, const QColor& colour, int side) {
    return glyphPixmap(pdfIssueLogGlyphFor(meaning), colour, side);
}

QIcon pdfIssueLogGlyphIcon(const QString& meaning, const QColor& colour) {
    return glyphIcon(pdfIssueLogGlyphFor(meaning), colour);
}

} // namespace corvane::reports
