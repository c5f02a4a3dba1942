/*
 * Turns a meaning such as "flag" into a text character and has the shared glyph painter draw it in
 * the asked colour. Both public functions go through one lookup table, so a pixmap and an icon of
 * the same meaning show the same character. A name the table lacks still yields a picture, a
 * bullet, so a misspelt meaning shows up on screen rather than as an error.
 */
#include "features/actions/presentation/record_glyphs.h"

#include "shared/widgets/glyph_pixmap.h"

#include <QHash>

namespace corvane::actions {

namespace {

// The lookup is exact and case-sensitive: "flag" finds its character, while "Flag" gets the
// bullet.
QString recordGlyphFor(const QString& meaning) {
    // Built on the first call and kept for the rest of the run. Several meanings share a character
    // on purpose of the table's layout: "flag", "snag" and "late-assignment" all give U+2691, and
    // "calendar" and "dashboard" both give U+25A6. Changing one entry leaves its look-alikes as
    // they were, so change them together where they should stay alike.
    static const QHash<QString, QString> glyphs = {
        {QStringLiteral("person"), QStringLiteral("\u263A")},
        {QStringLiteral("shield"), QStringLiteral("\u26A0")},
        {QStringLiteral("flag"), QStringLiteral("\u2691")},
        {QStringLiteral("conversation"), QStringLiteral("\u2709")},
        {QStringLiteral("edit"), QStringLiteral("\u270E")},
        {QStringLiteral("delete"), QStringLiteral("\u2715")},
        {QStringLiteral("history"), QStringLiteral("\u21BA")},
        {QStringLiteral("compare"), QStringLiteral("\u21C4")},
        {QStringLiteral("enlarge"), QStringLiteral("\u2922")},
        {QStringLiteral("camera"), QStringLiteral("\u25C9")},
        {QStringLiteral("calendar"), QStringLiteral("\u25A6")},
        {QStringLiteral("photo-library"), QStringLiteral("\u25A3")},
        {QStringLiteral("broken-image"), QStringLiteral("\u2298")},
        {QStringLiteral("pdf"), QStringLiteral("\u2630")},
        {QStringLiteral("arrow-up"), QStringLiteral("\u25B4")},
        {QStringLiteral("arrow-down"), QStringLiteral("\u25BE")},
        {QStringLiteral("expand"), QStringLiteral("\u2304")},
        {QStringLiteral("checklist"), QStringLiteral("\u2611")},
        {QStringLiteral("map"), QStringLiteral("\u229E")},
        {QStringLiteral("ruler"), QStringLiteral("\u2194")},
        {QStringLiteral("upload"), QStringLiteral("\u21E7")},
        {QStringLiteral("link"), QStringLiteral("\u221E")},
        {QStringLiteral("hard-hat"), QStringLiteral("\u2302")},
        {QStringLiteral("arrow-forward"), QStringLiteral("\u2192")},
        {QStringLiteral("arrow-back"), QStringLiteral("\u2190")},
        {QStringLiteral("task-done"), QStringLiteral("\u2714")},
        {QStringLiteral("verified"), QStringLiteral("\u2605")},
        {QStringLiteral("phone"), QStringLiteral("\u260E")},
        {QStringLiteral("assignment"), QStringLiteral("\u2637")},
        {QStringLiteral("snag"), QStringLiteral("\u2691")},
        // The register's sections and empty sections, drawn as their record categories are.
        {QStringLiteral("dashboard"), QStringLiteral("\u25A6")},
        {QStringLiteral("book"), QStringLiteral("\u2630")},
        {QStringLiteral("notes"), QStringLiteral("\u270E")},
        {QStringLiteral("question-mark"), QStringLiteral("?")},
        {QStringLiteral("help"), QStringLiteral("?")},
        {QStringLiteral("task-tick"), QStringLiteral("\u2713")},
        {QStringLiteral("task"), QStringLiteral("\u2713")},
        {QStringLiteral("quote-request"), QStringLiteral("\u00A3")},
        {QStringLiteral("important-notification"), QStringLiteral("!")},
        {QStringLiteral("late-assignment"), QStringLiteral("\u2691")},
        {QStringLiteral("health-and-safety"), QStringLiteral("\u271A")},
        {QStringLiteral("fact-check"), QStringLiteral("\u2611")},
    };
    // The bullet U+2022 is the answer for any meaning not listed, the empty string included.
    return glyphs.value(meaning, QStringLiteral("\u2022"));
}

} // namespace

// The colour is part of the finished pixmap, so a caller whose colour changes has to ask for a new
// one.
QPixmap recordGlyphPixmap(const QString& meaning, const QColor& colour, int side) {
    return glyphPixmap(recordGlyphFor(meaning), colour, side);
}

// Takes no side, unlike the pixmap: the size is left to glyphIcon and to whoever shows the icon.
QIcon recordGlyphIcon(const QString& meaning, const QColor& colour) { return glyphIcon(recordGlyphFor(meaning), colour); }

} // namespace corvane::actions
