#include "features/actions/presentation/record_glyphs.h"

#include <QFont>
#include <QHash>
#include <QPainter>

namespace corvane::actions {

namespace {

QString recordGlyphFor(const QString& meaning) {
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
    };
    return glyphs.value(meaning, QStringLiteral("\u2022"));
}

} // namespace

QPixmap recordGlyphPixmap(const QString& meaning, const QColor& colour, int side) {
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font = painter.font();
    font.setPixelSize(side * 4 / 5);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, recordGlyphFor(meaning));
    return pixmap;
}

QIcon recordGlyphIcon(const QString& meaning, const QColor& colour) {
    QIcon icon;
    for (const int side : {16, 24, 32}) {
        icon.addPixmap(recordGlyphPixmap(meaning, colour, side));
    }
    return icon;
}

} // namespace corvane::actions
