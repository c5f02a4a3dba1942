#include "features/reports/presentation/pdf_issue_log_glyphs.h"

#include <QFont>
#include <QHash>
#include <QPainter>

namespace corvane::reports {

namespace {

QString pdfIssueLogGlyphFor(const QString& meaning) {
    static const QHash<QString, QString> glyphs = {
        {QStringLiteral("pdf"), QStringLiteral("\u2630")},
        {QStringLiteral("hourglass"), QStringLiteral("\u231B")},
        {QStringLiteral("calendar"), QStringLiteral("\u25A6")},
    };
    return glyphs.value(meaning, QStringLiteral("\u2022"));
}

} // namespace

QPixmap pdfIssueLogGlyphPixmap(const QString& meaning, const QColor& colour, int side) {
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
    painter.drawText(pixmap.rect(), Qt::AlignCenter, pdfIssueLogGlyphFor(meaning));
    return pixmap;
}

QIcon pdfIssueLogGlyphIcon(const QString& meaning, const QColor& colour) {
    QIcon icon;
    for (const int side : {16, 24, 32}) {
        icon.addPixmap(pdfIssueLogGlyphPixmap(meaning, colour, side));
    }
    return icon;
}

} // namespace corvane::reports
