/*
 * Turns a record category into an icon in two lookups: category to icon name, then icon name to a
 * font glyph, which is drawn in the category's colour.
 */
#include "features/actions/presentation/category_icon.h"

#include "features/actions/domain/record_day_groups.h"
#include "shared/widgets/glyph_pixmap.h"

#include <QColor>
#include <QHash>

namespace corvane::actions {

namespace {

// Glyphs of the shipped fonts stand for the icons, so the workspace needs no image assets.
QString glyphFor(const QString& iconName) {
    // The table is built on the first call and shared by later ones.
    static const QHash<QString, QString> glyphs = {
        {QStringLiteral("question-mark"), QStringLiteral("?")},
        {QStringLiteral("speaking-person"), QStringLiteral("\u263A")},
        {QStringLiteral("warning"), QStringLiteral("\u26A0")},
        {QStringLiteral("important-notification"), QStringLiteral("!")},
        {QStringLiteral("quote-request"), QStringLiteral("\u00A3")},
        {QStringLiteral("book"), QStringLiteral("\u2630")},
        {QStringLiteral("water-drop"), QStringLiteral("\u2602")},
        {QStringLiteral("camera"), QStringLiteral("\u25C9")},
        {QStringLiteral("ruler"), QStringLiteral("\u2194")},
        {QStringLiteral("map"), QStringLiteral("\u229E")},
        {QStringLiteral("late-assignment"), QStringLiteral("\u2691")},
        {QStringLiteral("health-and-safety"), QStringLiteral("\u271A")},
        {QStringLiteral("notes"), QStringLiteral("\u270E")},
        {QStringLiteral("task-tick"), QStringLiteral("\u2713")},
    };
    // A name missing from the table gets the same tick as "task-tick", so the glyph is never
    // empty.
    return glyphs.value(iconName, QStringLiteral("\u2713"));
}

} // namespace

QIcon categoryIcon(const QString& category) {
    const QString glyph = glyphFor(categoryIconName(category));
    // fromRgba keeps the alpha of the value, which the plain QColor constructor would ignore.
    const QColor colour = QColor::fromRgba(categoryColour(category));
    // Several sizes are supplied so that the icon need not be scaled up from a single small one.
    return glyphIcon(glyph, colour, {16, 24, 32, 48});
}

} // namespace corvane::actions
