#include "features/mobile/domain/mobile_photo_log_capture.h"

#include "features/mobile/domain/mobile_site_reports.h"
#include "features/mobile/domain/mobile_values.h"

#include <algorithm>

namespace corvane::mobile {

QString suggestMobilePhotoLogName(const QList<actions::ProjectActionItem>& records) {
    qint64 highest = 0;
    for (const actions::ProjectActionItem& record : records) {
        const bool counts = record.tags.contains(QStringLiteral("site-report")) ||
                            record.category.toLower() == u"site meeting report" ||
                            record.tags.contains(QStringLiteral("photo-log"));
        if (counts) {
            highest = std::max(highest, weekNumberFromText(record.title).value_or(0));
        }
    }
    return QStringLiteral("Week ") + QString::number(highest + 1);
}

QString mobilePhotoLogVisitLabel(const actions::ProjectActionItem& visit) {
    if (const std::optional<qint64> week = mobileSiteReportWeekNumber(visit)) {
        return QStringLiteral("Week ") + QString::number(*week);
    }
    return visit.title;
}

QString mobilePhotoLogResultText(int saved, int total, const QString& visitLabel) {
    if (saved >= total) {
        return QString::number(saved) + (saved == 1 ? QStringLiteral(" photo saved to ") : QStringLiteral(" photos saved to ")) +
               visitLabel + QStringLiteral(".");
    }
    return QStringLiteral("%1 of %2 photos saved to %3. %4 could not be uploaded; please try those again.")
        .arg(saved)
        .arg(total)
        .arg(visitLabel)
        .arg(total - saved);
}

} // namespace corvane::mobile
