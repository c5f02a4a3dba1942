/*
 * Builds survey records from what the editor holds and arranges saved ones for display. A save
 * turns the entry into a metadata journal entry and wraps it in a closed, record-only action item.
 * Reading goes the other way: report title and date are taken from that metadata, with fallbacks,
 * and form a key that decides which items belong to one report. The same key finds the siblings of
 * a deleted item, so grouping and deletion agree on what a report is. Within a report, items are
 * grouped again by the drawing they are marked on.
 */
#include "features/mobile/domain/mobile_site_survey.h"

#include "features/actions/domain/record_text_readers.h"
#include "features/mobile/domain/mobile_record_vocabulary.h"
#include "features/mobile/domain/mobile_pdf_names.h"
#include "features/mobile/domain/mobile_values.h"
#include "features/mobile/domain/site_capture_kinds.h"

#include <QHash>

#include <algorithm>

namespace corvane::mobile {

using actions::ProjectActionItem;

namespace {

// Lower case, each run outside a-z and 0-9 one "-", none at either end; `empty` when nothing is left.
QString surveySlug(const QString& text, const QString& empty) {
    // Letters outside a-z count as separators even when they are letters in another alphabet, so
    // "Café 3" becomes "caf-3".
    const QString lower = text.trimmed().toLower();
    QString out;
    bool dash = false;
    for (const QChar c : lower) {
        const bool keep = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                          (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
        if (keep) {
            // The dash is held back until another kept character arrives, which is why none
            // appears at either end and a run yields just one: "Level 2 / East" becomes
            // "level-2-east".
            if (dash && !out.isEmpty()) {
                out += QLatin1Char('-');
            }
            dash = false;
            out += c;
        } else {
            dash = true;
        }
    }
    return out.isEmpty() ? empty : out;
}

// Stable, so items created at the same moment keep their incoming order.
void surveySortOldestCreatedFirst(QList<ProjectActionItem>& items) {
    std::stable_sort(items.begin(), items.end(), [](const ProjectActionItem& a, const ProjectActionItem& b) {
        return a.createdAt < b.createdAt;
    });
}

// Turns blank input into none, so that an untouched editor field is stored as absent rather than
// as an empty string.
std::optional<QString> surveyText(const QString& text) {
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

// The records the next "SS" number is counted over: survey drawings ("SSD-...") share the letters
// but are not survey items, so they are left out.
QList<ProjectActionItem> surveyNumberingRecords(const QList<ProjectActionItem>& records) {
    QList<ProjectActionItem> out;
    for (const ProjectActionItem& record : records) {
        if (!record.displayReference().startsWith(QStringLiteral("SSD"))) {
            out << record;
        }
    }
    return out;
}

// The site manager is preferred unless missing or blank; otherwise the project manager is returned
// as held, which may be none.
std::optional<QString> surveyManagerName(const projects::Project& project) {
    if (project.siteManagerName && !project.siteManagerName->trimmed().isEmpty()) {
        return project.siteManagerName;
    }
    return project.projectManagerName;
}

} // namespace

// "Site Survey" on 5 March 2024 gives "site-survey-2024-03-05". Titles that differ only in case or
// punctuation share a slug, so on the same date they fall into one report.
QString mobileSiteSurveyReportKey(const QString& title, const QDate& date) {
    return surveySlug(title, QStringLiteral("site-survey")) + QLatin1Char('-') +
           date.toString(QStringLiteral("yyyy-MM-dd"));
}

QString mobileSiteSurveyReportTitleFor(const ProjectActionItem& item) {
    return mobileFallback(siteSurveyMetaFor(item).reportTitle, kDefaultSiteSurveyTitle);
}

QDate mobileSiteSurveyReportDateFor(const ProjectActionItem& item) {
    const std::optional<QDate> date = siteSurveyMetaFor(item).reportDate;
    // The raised time is converted to local time before its date is taken, since a late evening in
    // UTC can already be the next day locally.
    return date ? *date : item.raisedAt.toLocal().date();
}

// Goes through the same title and date fallbacks as mobileSiteSurveyReportGroups; the two must
// stay in step, or a deleted item's siblings would no longer match its displayed report.
QString mobileSiteSurveyReportKeyFor(const ProjectActionItem& item) {
    return mobileSiteSurveyReportKey(mobileSiteSurveyReportTitleFor(item),
                                     mobileSiteSurveyReportDateFor(item));
}

QList<MobileSiteSurveyReportGroup> mobileSiteSurveyReportGroups(const QList<ProjectActionItem>& items) {
    QList<MobileSiteSurveyReportGroup> groups;
    // Maps a key to its position in `groups`. Positions hold because groups are only appended
    // until the loop ends; the sort comes after the last lookup.
    QHash<QString, qsizetype> index;
    for (const ProjectActionItem& item : items) {
        const QString title = mobileSiteSurveyReportTitleFor(item);
        const QDate date = mobileSiteSurveyReportDateFor(item);
        const QString key = mobileSiteSurveyReportKey(title, date);
        auto found = index.constFind(key);
        if (found == index.constEnd()) {
            // The size is read before the append below, so it is the index the new group is about
            // to get.
            found = index.insert(key, groups.size());
            MobileSiteSurveyReportGroup group;
            group.key = key;
            groups << group;
        }
        // Taken after the append, because growing the list can move its elements and leave an
        // earlier reference dangling.
        MobileSiteSurveyReportGroup& group = groups[*found];
        group.items << item;
        // Overwritten on each visit, so when spellings such as "Site survey" and "Site Survey"
        // share a key, the last item in input order sets the heading.
        group.title = title;
        group.date = date;
    }
    for (MobileSiteSurveyReportGroup& group : groups) {
        surveySortOldestCreatedFirst(group.items);
        if (group.title.isEmpty()) {
            group.title = kDefaultSiteSurveyTitle;
        }
        if (!group.date.isValid()) {
            // A fixed early date gives an undated report a valid value to show and sort by, below
            // reports with later dates. The key is left as it was.
            group.date = QDate(2000, 1, 1);
        }
    }
    std::stable_sort(groups.begin(), groups.end(),
                     [](const MobileSiteSurveyReportGroup& a, const MobileSiteSurveyReportGroup& b) {
                         if (a.date != b.date) {
                             return a.date > b.date;
                         }
                         return a.title < b.title;
                     });
    return groups;
}

// Sorts items into plan groups in the order their plans first appear in `items`. An item goes to a
// current drawing if it can, else to an archived plan, else to the group without a plan.
QList<MobileSiteSurveyLocationPlanGroup>
mobileSiteSurveyItemsByLocationPlan(const QList<ProjectActionItem>& items,
                                    const QList<MobileSnagDrawing>& drawings) {
    QHash<QString, MobileSnagDrawing> lookup;
    for (const MobileSnagDrawing& drawing : drawings) {
        lookup.insert(drawing.id(), drawing);
    }
    // A second pass, so that references are entered after all ids: insert replaces an existing
    // key, and a reference equal to some drawing's id therefore wins.
    for (const MobileSnagDrawing& drawing : drawings) {
        lookup.insert(drawing.record.displayReference(), drawing);
    }
    struct Building {
        MobileSiteSurveyLocationPlanGroup group;
        qsizetype order = 0;
    };
    QList<Building> building;
    QHash<QString, qsizetype> index;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const ProjectActionItem& item = items.at(i);
        const MobileSiteSurveyMeta meta = siteSurveyMetaFor(item);
        // The link on the record itself takes precedence; the drawing id in the metadata is used
        // only when that link is blank.
        QString link = item.linkedCommercialReference.value_or(QString()).trimmed();
        if (link.isEmpty()) {
            link = meta.drawingId.value_or(QString()).trimmed();
        }
        // A blank link skips the lookup, so it cannot match a drawing whose reference is empty.
        const auto drawing = link.isEmpty() ? lookup.constEnd() : lookup.constFind(link);
        QString key;
        QString title;
        bool hasPlan = true;
        const QString storedTitle = meta.drawingTitle.value_or(QString());
        // Both a known drawing and a marked location are needed. An item linked to a drawing but
        // never marked on it falls through to the cases below.
        if (drawing != lookup.constEnd() && meta.location) {
            key = drawing->id();
            title = drawing->title();
        } else if (!meta.planImage.value_or(QString()).trimmed().isEmpty() &&
                   !storedTitle.trimmed().isEmpty()) {
            // The stored title is all that identifies such a plan, so "Ground Floor" becomes
            // "archived-ground-floor" and items with the same title slug share a group.
            key = QStringLiteral("archived-") + surveySlug(storedTitle, QStringLiteral("drawing"));
            title = storedTitle;
        } else {
            key = kNoLocationPlanKey;
            title = QStringLiteral("No location plan");
            hasPlan = false;
        }
        auto found = index.constFind(key);
        if (found == index.constEnd()) {
            found = index.insert(key, building.size());
            Building fresh;
            fresh.group.key = key;
            fresh.group.hasPlan = hasPlan;
            // A plan group is ranked by the index of its first item. The group without a plan gets
            // a number above every index: 5 items and 2 drawings give 8.
            fresh.order = hasPlan ? i : items.size() + drawings.size() + 1;
            building << fresh;
        }
        Building& entry = building[*found];
        entry.group.title = title;
        entry.group.items << item;
    }
    std::stable_sort(building.begin(), building.end(), [](const Building& a, const Building& b) {
        // Groups with a plan come before the one without, whatever their order numbers.
        if (a.group.hasPlan != b.group.hasPlan) {
            return a.group.hasPlan;
        }
        if (a.order != b.order) {
            return a.order < b.order;
        }
        return a.group.title < b.group.title;
    });
    QList<MobileSiteSurveyLocationPlanGroup> groups;
    for (Building& entry : building) {
        // Items are sorted only now, since the group order above depends on the incoming order.
        surveySortOldestCreatedFirst(entry.group.items);
        groups << entry.group;
    }
    return groups;
}

std::optional<QPointF> mobileOffsetFromXY(const Json& x, const Json& y) {
    return actions::offsetFromXY(x, y);
}

qsizetype mobileSiteSurveyInlinePhotoCount(const ProjectActionItem& item) {
    return std::count_if(item.photoUrls.cbegin(), item.photoUrls.cend(),
                         [](const QString& entry) { return isMobileInlineImage(entry); });
}

// The word's last letter picks the ending: 2 with "sketch" gives "2 sketches", 0 with "photo"
// gives "0 photos", and 1 leaves the word alone.
QString mobileSiteSurveyCountText(qsizetype count, const QString& word) {
    QString text = QString::number(count) + QLatin1Char(' ') + word;
    if (count != 1) {
        text += word.endsWith(QLatin1Char('h')) ? QStringLiteral("es") : QStringLiteral("s");
    }
    return text;
}

std::optional<MobileSnagDrawing> mobileSiteSurveySelectedDrawing(const QList<MobileSnagDrawing>& drawings,
                                                                 const std::optional<QString>& id) {
    if (!id) {
        return std::nullopt;
    }
    for (const MobileSnagDrawing& drawing : drawings) {
        if (drawing.id() == *id) {
            return drawing;
        }
    }
    return std::nullopt;
}

MobileSiteSurveyMeta mobileSiteSurveyMetaForEntry(const MobileSiteSurveyEntry& entry) {
    MobileSiteSurveyMeta meta;
    meta.reportTitle = surveyText(entry.reportTitle);
    // An invalid date is left out, so mobileSiteSurveyReportDateFor later falls back to the day
    // the item was raised.
    if (entry.reportDate.isValid()) {
        meta.reportDate = entry.reportDate;
    }
    meta.dimensions = surveyText(entry.dimensions);
    // The location is stored only together with its drawing, because a marker means nothing
    // without the plan it lies on.
    if (entry.drawing) {
        meta.drawingId = entry.drawing->id();
        meta.drawingTitle = entry.drawing->title();
        meta.location = entry.location;
    }
    // Stored independently of the drawing link. This image, together with the drawing title, lets
    // the item keep its plan group once the drawing itself can no longer be found.
    if (entry.snapshot) {
        meta.planImage = entry.snapshot->image;
        meta.planMarker = entry.snapshot->marker;
    }
    // The blank test works on a trimmed copy, but the sketch is stored exactly as given.
    if (entry.sketch && !entry.sketch->trimmed().isEmpty()) {
        meta.sketchImage = entry.sketch;
    }
    return meta;
}

ProjectActionItem buildMobileSiteSurveyRecord(const projects::Project& project,
                                              const QList<ProjectActionItem>& records,
                                              const std::optional<ProjectActionItem>& existing,
                                              const MobileSiteSurveyEntry& entry, const DateTime& now) {
    const Json metaEntry = mobileSiteSurveyMetaForEntry(entry).toJson();
    const QString category = kMobileSiteSurveyKind.category;
    // Built afresh: what the survey does not write stays empty, even when the old record had it.
    ProjectActionItem item;
    // Only what must survive an edit is copied over. A new field on the record that the editor
    // does not write has to be added here, or it is lost on the next save.
    if (existing) {
        item.id = existing->id;
        // An old record without a project id or workspace id takes them from the project.
        item.projectId = existing->projectId.isEmpty() ? project.id : existing->projectId;
        item.workspaceId = existing->workspaceId ? existing->workspaceId : project.workspaceId;
        // An existing reference is never renumbered; a new number is drawn only if the old record
        // has none.
        item.reference =
            mobileText(existing->reference)
                ? existing->reference
                : std::optional<QString>(mobileNextReference(surveyNumberingRecords(records), category));
        item.raisedAt = existing->raisedAt;
        item.createdAt = existing->createdAt;
        item.clientStatus =
            existing->clientStatus.trimmed().isEmpty() ? QStringLiteral("Pending") : existing->clientStatus;
        item.clientComment = existing->clientComment;
        item.clientResponder = existing->clientResponder;
        item.clientSignature = existing->clientSignature;
        item.clientRespondedAt = existing->clientRespondedAt;
        item.clientSubmissionReviewedAt = existing->clientSubmissionReviewedAt;
        // The new metadata goes into the existing journal instead of replacing it, which keeps the
        // client's other entries.
        item.clientJournal = journalWithMetaEntry(existing->clientJournal, metaEntry);
        // A baseline already held is kept, so several edits in a row still refer to the first one.
        // Otherwise the old record's update time serves, read from `existing` because the new
        // item's updatedAt becomes `now` further down.
        item.baseUpdatedAt =
            existing->baseUpdatedAt ? existing->baseUpdatedAt : std::optional<DateTime>(existing->updatedAt);
        item.baseFieldHashes = existing->baseFieldHashes;
    } else {
        item.id = kMobileSiteSurveyKind.newRecordId();
        item.projectId = project.id;
        item.workspaceId = project.workspaceId;
        item.reference = mobileNextReference(surveyNumberingRecords(records), category);
        // The raised day comes from the report date chosen in the editor, not from the day of
        // saving; creation time is `now`.
        item.raisedAt = mobileDateWithCurrentTime(DateTime::fromDate(entry.reportDate), now.toLocal());
        item.createdAt = now;
        item.clientStatus = QStringLiteral("Pending");
        item.clientJournal = {metaEntry};
    }
    // A blank title is replaced by one with the local save time, such as "Site survey - 05.03.2024
    // 14:30".
    const std::optional<QString> title = surveyText(entry.title);
    item.title = title ? *title
                       : QStringLiteral("Site survey - ") +
                             now.toLocal().toQDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    item.category = category;
    // From here on, new and edited items are treated alike. A survey item is a record and not an
    // open action, so it is saved as closed, with no delay, cost or client response asked for.
    item.status = QStringLiteral("Closed");
    item.priority = QStringLiteral("Green");
    item.riskAllocation = QStringLiteral("Record only");
    item.ownerType = QStringLiteral("Contractor");
    const std::optional<QString> manager = surveyManagerName(project);
    item.ownerName = manager;
    item.raisedBy = manager;
    item.source = QStringLiteral("Mobile site survey");
    // Set on each save, so editing an item also moves its closing time.
    item.closedAt = now;
    item.updatedAt = now;
    item.details = surveyText(entry.notes);
    item.linkedProgrammeActivity = surveyText(entry.area);
    // Holds the drawing's id, the first link mobileSiteSurveyItemsByLocationPlan looks at. Without
    // a drawing it is cleared, even on an edit.
    item.linkedCommercialReference =
        entry.drawing ? std::optional<QString>(entry.drawing->id()) : std::nullopt;
    item.delayDaysClaimed = 0;
    item.delayDaysAgreed = 0;
    item.costImpact = 0;
    item.requiresClientResponse = false;
    // An item carries at most one photo. The list starts empty, so saving an edit without a photo
    // removes the earlier one.
    if (entry.photo && !entry.photo->isEmpty()) {
        item.photoUrls = {*entry.photo};
    }
    item.tags = kMobileSiteSurveyKind.tags;
    return item;
}

QList<ProjectActionItem> mobileSiteSurveyReportSiblings(const QList<ProjectActionItem>& records,
                                                        const ProjectActionItem& deleted) {
    // Worked out from the deleted item itself, so the item need not still be among `records`; if
    // it is, the id test below leaves it out.
    const QString key = mobileSiteSurveyReportKeyFor(deleted);
    QList<ProjectActionItem> out;
    for (const ProjectActionItem& record : records) {
        if (record.id != deleted.id && isMobileSiteSurveyRecord(record) &&
            mobileSiteSurveyReportKeyFor(record) == key) {
            out << record;
        }
    }
    return out;
}

} // namespace corvane::mobile
