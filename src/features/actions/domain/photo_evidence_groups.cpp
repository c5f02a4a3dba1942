/*
 * Buckets the inline photos of non-drawing records by local creation day, sorts each bucket and
 * returns the days newest first; the other functions reduce one such day to its distinct records
 * and word a photo count.
 */
#include "features/actions/domain/photo_evidence_groups.h"

#include "features/actions/domain/record_kinds.h"
#include "features/actions/domain/record_text_readers.h"

#include <QMap>
#include <QSet>

#include <algorithm>

namespace corvane::actions {

QList<PhotoEvidenceGroup> photoEvidenceGroups(const QList<ProjectActionItem>& items) {
    QMap<QDate, QList<PhotoEvidenceItem>> byDay;
    for (const ProjectActionItem& item : items) {
        if (isSnagDrawingItem(item) || isSiteSurveyDrawingItem(item)) {
            continue;
        }
        const QDate day = item.createdAt.toLocal().date();
        for (int position = 0; position < item.photoUrls.size(); ++position) {
            const QString photo = item.photoUrls[position].trimmed();
            // The position is the index in the record's full photo list, so skipped entries leave
            // gaps.
            if (isInlineImage(photo)) {
                byDay[day].append({item, photo, position});
            }
        }
    }
    QList<PhotoEvidenceGroup> groups;
    groups.reserve(byDay.size());
    for (auto it = byDay.begin(); it != byDay.end(); ++it) {
        QList<PhotoEvidenceItem>& photos = it.value();
        // Two records created at the same instant interleave by position, first photo of each and
        // then second of each, and the stable sort keeps their input order within a position.
        std::stable_sort(photos.begin(), photos.end(), [](const PhotoEvidenceItem& a, const PhotoEvidenceItem& b) {
            if (a.item.createdAt != b.item.createdAt) {
                return a.item.createdAt < b.item.createdAt;
            }
            return a.position < b.position;
        });
        // The map runs from oldest to newest day, so prepending turns the order round.
        groups.prepend({it.key(), std::move(photos)});
    }
    return groups;
}

QList<ProjectActionItem> photoEvidenceGroupRecords(const PhotoEvidenceGroup& group) {
    QList<ProjectActionItem> records;
    QSet<QString> seen;
    for (const PhotoEvidenceItem& photo : group.items) {
        if (!seen.contains(photo.item.id)) {
            seen.insert(photo.item.id);
            records.append(photo.item);
        }
    }
    return records;
}

QString photoEvidenceCountText(int count) {
    return count == 1 ? QStringLiteral("1 photo") : QString::number(count) + QStringLiteral(" photos");
}

} // namespace corvane::actions
