/*
 * Maps a meaning to one character and paints that character as an icon in the caller's colour, so
 * the delay log's icons need no image files.
 */
#include "features/delay_logs/presentation/delay_log_glyphs.h"

#include "shared/widgets/glyph_pixmap.h"

#include <QHash>

namespace corvane::delay_logs {

QString delayGlyph(const QString& meaning) {
    // Built on the first call and shared by all later ones. Meanings are matched exactly, case
    // included, and two may share a character, as "delete" and "close" do.
    static const QHash<QString, QString> glyphs{
        {QStringLiteral("add"), QStringLiteral("+")},
        {QStringLiteral("edit"), QStringLiteral("\u270E")},
        {QStringLiteral("pdf"), QStringLiteral("\u2630")},
        {QStringLiteral("folder"), QStringLiteral("\u25A3")},
        {QStringLiteral("delete"), QStringLiteral("\u2715")},
        {QStringLiteral("table"), QStringLiteral("\u25A6")},
        {QStringLiteral("event-note"), QStringLiteral("\u2637")},
        {QStringLiteral("analytics"), QStringLiteral("\u2261")},
        {QStringLiteral("insights"), QStringLiteral("\u2197")},
        {QStringLiteral("notification"), QStringLiteral("\u26A0")},
        {QStringLiteral("scheduled-send"), QStringLiteral("\u27A4")},
        {QStringLiteral("eye"), QStringLiteral("\u25C9")},
        {QStringLiteral("back"), QStringLiteral("\u2190")},
        {QStringLiteral("close"), QStringLiteral("\u2715")},
        {QStringLiteral("calendar"), QStringLiteral("\u25A4")},
        {QStringLiteral("upload"), QStringLiteral("\u2191")},
        {QStringLiteral("download"), QStringLiteral("\u2193")},
        {QStringLiteral("print"), QStringLiteral("\u25A5")},
        {QStringLiteral("save"), QStringLiteral("\u2713")},
        {QStringLiteral("expand"), QStringLiteral("\u25BE")},
        {QStringLiteral("collapse"), QStringLiteral("\u25B4")},
    };
    // An unknown or misspelt meaning shows as the bullet instead of failing, so "Add" gives the
    // bullet where "add" gives "+".
    return glyphs.value(meaning, QStringLiteral("\u2022"));
}

// Inherits that fallback, so the glyph handed on is never empty.
QIcon delayIcon(const QString& meaning, const QColor& colour) {
    return glyphIcon(delayGlyph(meaning), colour);
}

} // namespace corvane::delay_logs
