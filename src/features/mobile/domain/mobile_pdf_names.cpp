/*
 * Turns report titles into file name slugs and display titles, and recognises photos stored inline
 * as image data.
 */
#include "features/mobile/domain/mobile_pdf_names.h"

#include <QRegularExpression>

namespace corvane::mobile {

QString mobilePdfSlug(const QString& text) {
    static const QRegularExpression others(QStringLiteral("[^a-z0-9]+"));
    // "Site Café (2)" becomes "site-caf-2-" here, and the loops below strip the edge hyphen.
    QString slug = text.toLower().replace(others, QStringLiteral("-"));
    while (slug.startsWith(u'-')) {
        slug.remove(0, 1);
    }
    while (slug.endsWith(u'-')) {
        slug.chop(1);
    }
    return slug.isEmpty() ? QStringLiteral("corvane-report") : slug;
}

QString mobilePdfDisplayTitle(const QString& title) {
    static const QRegularExpression datedTail(QStringLiteral("\\s+-\\s+(\\d{1,2}[./]\\d{1,2}[./]\\d{2,4})$"));
    QString trimmed = title.trimmed();
    const auto match = datedTail.match(trimmed);
    if (!match.hasMatch()) {
        return trimmed;
    }
    // "Diary - 3.4.25" matches from the space before the hyphen, giving "Diary" plus " 3.4.25".
    return trimmed.left(match.capturedStart(0)) + u' ' + match.captured(1);
}

bool isMobileInlineImage(const QString& entry) { return entry.trimmed().startsWith(u"data:image/"); }

} // namespace corvane::mobile
