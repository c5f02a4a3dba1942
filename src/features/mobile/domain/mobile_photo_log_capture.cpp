/*
 * Names a batch of site photos, words its closing message and builds one closed evidence record
 * per photo. A batch takes its name from the week numbers already used in titles, and each record
 * then carries that name as its title. References are counted over a merged list, so the summaries
 * and the page's extra records have to be joined before records are built. Nothing here stores a
 * record or keeps state between calls: the caller passes the growing list in again for each photo.
 */
#include "features/mobile/domain/mobile_photo_log_capture.h"

#include "features/actions/domain/record_helpers.h"
#include "features/mobile/domain/mobile_record_vocabulary.h"
#include "features/mobile/domain/mobile_site_reports.h"
#include "features/mobile/domain/mobile_values.h"

#include <QSet>

#include <algorithm>

namespace corvane::mobile {

QString suggestMobilePhotoLogName(const QList<actions::ProjectActionItem>& records) {
    qint64 highest = 0;
    for (const actions::ProjectActionItem& record : records) {
        // Tags are matched exactly, while the category is matched in any letter case. One match is
        // enough, so a record with only the photo-log tag still counts.
        const bool counts = record.tags.contains(QStringLiteral("site-report")) ||
                            record.category.toLower() == u"site meeting report" ||
                            record.tags.contains(QStringLiteral("photo-log"));
        if (counts) {
            // The start value 0 makes an empty list suggest "Week 1". Titles read as weeks 3 and 7
            // suggest "Week 8"; gaps are not filled.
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
    // A full batch names no failures. One of one gives "1 photo saved to Week 8."; three of five
    // falls through to the longer text, with 2 as the number to try again.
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

QList<actions::ProjectActionItem> mobilePhotoLogNumberingRecords(const QList<actions::ProjectActionItem>& summaries,
                                                                 const QList<actions::ProjectActionItem>& page) {
    QList<actions::ProjectActionItem> merged = summaries;
    QSet<QString> ids;
    for (const actions::ProjectActionItem& record : summaries) {
        ids.insert(record.id);
    }
    for (const actions::ProjectActionItem& record : page) {
        if (!ids.contains(record.id)) {
            // Adding the id here as well keeps a record that occurs twice on the page from being
            // merged twice. Summaries come first and win over a page record with the same id.
            ids.insert(record.id);
            merged << record;
        }
    }
    return merged;
}

actions::ProjectActionItem buildMobilePhotoLogRecord(const projects::Project& project,
                                                     const QList<actions::ProjectActionItem>& numbered,
                                                     const QString& batchName, const QString& photo, const QString& note,
                                                     int index, int count, const DateTime& captureTime,
                                                     const QString& visitId) {
    // The offset gives the photos of a batch distinct, ordered times: the third photo (index 2)
    // lies 2 microseconds after the capture. The UTC or local form of the capture time is kept.
    const DateTime time = DateTime::fromMicroseconds(captureTime.microsecondsSinceEpoch() + index, captureTime.isUtc());
    const QString manager = project.siteManagerName ? *project.siteManagerName : project.projectManagerName.value_or(QString());
    actions::ProjectActionItem record;
    record.id = actions::newRecordId(QStringLiteral("mobile-photo-log-"));
    record.projectId = project.id;
    record.workspaceId = project.workspaceId;
    // The reference depends on `numbered` alone, so each saved record must be added to that list
    // before the next is built, or the count cannot see it.
    record.reference = mobileNextReference(numbered, QStringLiteral("Photo evidence"));
    record.source = QStringLiteral("Mobile photo log");
    record.category = QStringLiteral("Photo evidence");
    record.title = batchName;
    // `index` starts at 0 and the text at 1: index 2 of 5 reads "Site photo 3 of 5 logged."
    record.details = count == 1 ? QStringLiteral("Site photo logged.")
                                : QStringLiteral("Site photo %1 of %2 logged.").arg(index + 1).arg(count);
    record.ownerType = QStringLiteral("Contractor");
    record.ownerName = manager;
    record.ownerCompany = manager;
    record.raisedBy = manager;
    record.raisedAt = time;
    record.createdAt = time;
    record.updatedAt = time;
    record.status = QStringLiteral("Closed");
    record.priority = QStringLiteral("Green");
    record.riskAllocation = QStringLiteral("No immediate risk");
    record.delayDaysClaimed = 0;
    record.delayDaysAgreed = 0;
    record.costImpact = 0;
    record.requiresClientResponse = false;
    const QString trimmed = note.trimmed();
    if (!trimmed.isEmpty()) {
        // Each record holds a single photo, so the note belongs to photo 1 whatever `index` is. A
        // blank note leaves the field untouched.
        record.evidenceNote = actions::setPhotoNoteForIndex(std::nullopt, 1, trimmed);
    }
    record.photoUrls = {photo};
    record.clientStatus = QStringLiteral("Pending");
    // The session tag uses the capture time without the offset, so it is the same on each photo of
    // the batch although their creation times differ.
    record.tags = {QStringLiteral("mobile"), QStringLiteral("photo-log"),
                   QStringLiteral("photo-session:") + QString::number(captureTime.microsecondsSinceEpoch()),
                   QStringLiteral("site-report:") + visitId};
    return record;
}

} // namespace corvane::mobile
