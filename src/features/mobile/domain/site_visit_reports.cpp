/*
 * Works out what a site meeting report shows and builds the record that stores one. Records belong
 * to a report through a "site-report:" tag holding its id; matters still live from earlier are not
 * tagged but are found by category, dates and status. The grouping functions arrange such records
 * by owner or category, and the text functions turn their fields and journals into display lines.
 * The list of reports takes its counts from one shared pass that must follow the same rules as the
 * per-report lists. When a report is saved, the photos taken since the previous report of that day
 * are fixed in its journal by id.
 */
#include "features/mobile/domain/site_visit_reports.h"

#include "features/actions/domain/health_safety_meta.h"
#include "features/actions/domain/journal_display.h"
#include "features/actions/domain/record_helpers.h"
#include "features/mobile/domain/mobile_record_vocabulary.h"
#include "features/mobile/domain/mobile_site_reports.h"
#include "features/mobile/domain/mobile_values.h"

#include <QDateTime>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace corvane::mobile {

namespace {

using actions::ProjectActionItem;

// The link between a record and its report. mobileSiteReportsOverview takes the id back out of the
// same prefix, so the format must change in both places.
QString reportTag(const ProjectActionItem& report) { return QStringLiteral("site-report:") + report.id; }

bool blankText(const std::optional<QString>& text) { return !text || text->trimmed().isEmpty(); }

DateTime dueOrCreated(const ProjectActionItem& item) { return item.dueAt ? *item.dueAt : item.createdAt; }

// A sort key for items without a due date, late enough to put them after items due before 2099. It
// is used for ordering and is not stored on the item.
DateTime noDueDate() { return DateTime::fromQDateTime(QDateTime(QDate(2099, 1, 1), QTime(0, 0), Qt::LocalTime)); }

} // namespace

QList<ProjectActionItem> siteReportItems(const QList<ProjectActionItem>& records, const ProjectActionItem& report) {
    const QString tag = reportTag(report);
    QList<ProjectActionItem> items;
    for (const ProjectActionItem& record : records) {
        if (record.tags.contains(tag) && !actions::isAutomaticProgrammeHistory(record)) {
            items.append(record);
        }
    }
    // Oldest first; records created at the same moment keep the order they came in.
    std::stable_sort(items.begin(), items.end(),
                     [](const ProjectActionItem& a, const ProjectActionItem& b) { return a.createdAt < b.createdAt; });
    return items;
}

bool isResolvedForCarryForward(const ProjectActionItem& record) {
    if (record.isClosed()) {
        return true;
    }
    // Compared with the trimmed, lower-cased status, so entries must be in lower case. Sign-off is
    // listed with a space and with a hyphen because both spellings count.
    static const QSet<QString> settled{QStringLiteral("approved"),  QStringLiteral("accepted"),
                                       QStringLiteral("signed off"), QStringLiteral("signed-off"),
                                       QStringLiteral("complete"),   QStringLiteral("completed"),
                                       QStringLiteral("closed"),     QStringLiteral("no action required")};
    return settled.contains(record.status.trimmed().toLower());
}

// Lists the matters that were live at the time of the report but not recorded at it. The same
// tests are made in mobileSiteReportsOverview for the count, so a change to a category or
// condition here must be made there as well.
QList<ProjectActionItem> carriedForwardItems(const QList<ProjectActionItem>& records, const ProjectActionItem& report) {
    static const QSet<QString> matters{QStringLiteral("action"),          QStringLiteral("rfi"),
                                       QStringLiteral("variation"),       QStringLiteral("potential event"),
                                       QStringLiteral("early warning"),   QStringLiteral("h&s")};
    const QString tag = reportTag(report);
    const QDate reportDay = report.raisedAt.date();
    QList<ProjectActionItem> kept;
    for (const ProjectActionItem& record : records) {
        // Leaves out the report itself, whatever is already tagged to it, other reports and photo
        // logs, so nothing appears both as a note and as carried forward.
        if (record.id == report.id || record.tags.contains(tag) || isMobileSiteReport(record) ||
            isMobilePhotoLogRecord(record)) {
            continue;
        }
        // The last update is taken as the time of settling. With a report created at 10:00, an
        // action closed and last updated at 09:00 is dropped, while one closed at 11:00 stays,
        // because it was still open when the report was made. Equal times also stay.
        if (isResolvedForCarryForward(record) && record.updatedAt < report.createdAt) {
            continue;
        }
        // Compares calendar days, not times, so a matter raised later on the day of the report
        // still counts. The category is lower-cased but not trimmed.
        if (!matters.contains(record.category.toLower()) || record.raisedAt.date() > reportDay) {
            continue;
        }
        kept.append(record);
    }
    // Orders by due date, using the creation time for items without one, so undated items mix in
    // by age instead of going to the end as they do in groupOwnerActions.
    std::stable_sort(kept.begin(), kept.end(), [](const ProjectActionItem& a, const ProjectActionItem& b) {
        return dueOrCreated(a) < dueOrCreated(b);
    });
    return kept;
}

// Counts notes and carried items for many reports without building the lists. Tags, category and
// status are read once per record; then each report is compared with the candidates that are left.
// The notes and carried lists have one number per report, in the order of the reports passed in,
// so callers can match them by index.
MobileSiteReportsOverview mobileSiteReportsOverview(const QList<ProjectActionItem>& reports,
                                                    const QList<ProjectActionItem>& records) {
    static const QSet<QString> matters{QStringLiteral("action"),        QStringLiteral("rfi"),
                                       QStringLiteral("variation"),     QStringLiteral("potential event"),
                                       QStringLiteral("early warning"), QStringLiteral("h&s")};
    // What a record is, read once: the reports it was recorded at, and whether it can be carried.
    struct Candidate {
        QString id;
        QSet<QString> reportIds;
        // Settled or not is the same for every report; whether it was settled in time depends on
        // the report's creation and is tested in the loop below.
        bool resolved = false;
        DateTime updatedAt;
        QDate raisedDay;
    };
    QList<Candidate> candidates;
    QHash<QString, int> notesByReport;
    for (const ProjectActionItem& record : records) {
        // A set, so a record that carries the same report tag twice is counted once, as in
        // siteReportItems.
        QSet<QString> reportIds;
        for (const QString& tag : record.tags) {
            if (tag.startsWith(u"site-report:")) {
                // 12 is the length of "site-report:", so "site-report:ab1" gives "ab1".
                reportIds.insert(tag.mid(12));
            }
        }
        // Must come before the category filter, because a report's notes may have any category
        // while carried matters may not.
        if (!reportIds.isEmpty() && !actions::isAutomaticProgrammeHistory(record)) {
            for (const QString& id : reportIds) {
                ++notesByReport[id];
            }
        }
        if (!matters.contains(record.category.toLower()) || isMobileSiteReport(record) || isMobilePhotoLogRecord(record)) {
            continue;
        }
        candidates.append({record.id, reportIds, isResolvedForCarryForward(record), record.updatedAt, record.raisedAt.date()});
    }
    MobileSiteReportsOverview overview;
    for (const ProjectActionItem& report : reports) {
        const QDate reportDay = report.raisedAt.date();
        int carried = 0;
        for (const Candidate& candidate : candidates) {
            // The conditions of carriedForwardItems turned round: another record, not tagged to
            // this report, raised by its day, and not already settled before it was created.
            if (candidate.id != report.id && !candidate.reportIds.contains(report.id) && candidate.raisedDay <= reportDay &&
                !(candidate.resolved && candidate.updatedAt < report.createdAt)) {
                ++carried;
            }
        }
        // Gives 0 for a report that no record is tagged to.
        const int notes = notesByReport.value(report.id);
        overview.notes.append(notes);
        overview.carried.append(carried);
        overview.notesSum += notes;
        overview.carriedSum += carried;
    }
    return overview;
}

// The order of the tests decides. Pictures and drawings are out even with a due date; a due date
// then brings in anything else, site notes included. Without a due date the item needs an owner
// and must not be a site note. For example, a site note with an owner is left out until it gets a
// due date.
bool isOwnerActionItem(const ProjectActionItem& record) {
    if (actions::isAutomaticProgrammeHistory(record)) {
        return false;
    }
    const QString category = record.category.trimmed().toLower();
    if (category == u"photo evidence" || category == u"project drawing" || category == u"site survey drawing" ||
        category == u"snag drawing") {
        return false;
    }
    if (record.dueAt) {
        return true;
    }
    const bool owned = !blankText(record.ownerName) || !blankText(record.ownerCompany) || !record.ownerType.trimmed().isEmpty();
    return owned && category != u"site note";
}

QString ownerActionName(const ProjectActionItem& record) {
    // The type is wrapped in an optional so that all three can sit in one list; the first that is
    // not blank wins.
    for (const std::optional<QString>& candidate : {record.ownerName, record.ownerCompany, std::optional(record.ownerType)}) {
        if (!blankText(candidate)) {
            return candidate->trimmed();
        }
    }
    return QStringLiteral("Unassigned");
}

// Sorts before grouping, so each group receives its items in due order, with creation time
// deciding between equal due dates. Undated items are compared through the date from noDueDate.
MobileRecordGroups groupOwnerActions(const QList<ProjectActionItem>& items) {
    QList<ProjectActionItem> owned;
    for (const ProjectActionItem& item : items) {
        if (isOwnerActionItem(item)) {
            owned.append(item);
        }
    }
    const DateTime fallback = noDueDate();
    std::stable_sort(owned.begin(), owned.end(), [&](const ProjectActionItem& a, const ProjectActionItem& b) {
        const DateTime dueA = a.dueAt.value_or(fallback);
        const DateTime dueB = b.dueAt.value_or(fallback);
        if (dueA != dueB) {
            return dueA < dueB;
        }
        return a.createdAt < b.createdAt;
    });
    MobileRecordGroups groups;
    for (const ProjectActionItem& item : owned) {
        const QString name = ownerActionName(item);
        // Names are matched exactly, including case, while the sort of the groups below ignores
        // case.
        auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& entry) { return entry.first == name; });
        if (group == groups.end()) {
            groups.append({name, {item}});
        } else {
            group->second.append(item);
        }
    }
    std::stable_sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) {
        const bool aLast = a.first == u"Unassigned";
        const bool bLast = b.first == u"Unassigned";
        // When just one of the two is "Unassigned", the other goes first, so that group ends up
        // last whatever the other names are.
        if (aLast != bLast) {
            return bLast;
        }
        return a.first.toLower() < b.first.toLower();
    });
    return groups;
}

// The list sets both the order of the groups and the spelling of their names: an item stored as
// "rfi" goes under "RFI". Categories outside the list are not grouped, and a category without
// items gets no group.
MobileRecordGroups groupSiteRecords(const QList<ProjectActionItem>& items) {
    static const QStringList order{QStringLiteral("Site note"), QStringLiteral("Action"),
                                   QStringLiteral("RFI"),       QStringLiteral("Variation"),
                                   QStringLiteral("Potential event"), QStringLiteral("H&S")};
    MobileRecordGroups groups;
    for (const QString& category : order) {
        QList<ProjectActionItem> members;
        for (const ProjectActionItem& item : items) {
            if (!actions::isAutomaticProgrammeHistory(item) && item.category.compare(category, Qt::CaseInsensitive) == 0) {
                members.append(item);
            }
        }
        if (members.isEmpty()) {
            continue;
        }
        // Newest first, the opposite of siteReportItems.
        std::stable_sort(members.begin(), members.end(),
                         [](const ProjectActionItem& a, const ProjectActionItem& b) { return a.createdAt > b.createdAt; });
        groups.append({category, members});
    }
    return groups;
}

// Expects the category spelled exactly as groupSiteRecords spells its group names. Whatever has no
// heading of its own gets a plain "s": "Action" gives "Actions".
QString categoryReportHeading(const QString& category) {
    if (category == u"Site note") {
        return QStringLiteral("Site Notes");
    }
    if (category == u"RFI") {
        return QStringLiteral("RFIs");
    }
    if (category == u"Potential event" || category == u"Early warning") {
        return QStringLiteral("Potential Events");
    }
    if (category == u"H&S" || category == u"Weather") {
        return category;
    }
    return category + QStringLiteral("s");
}

// The prefix is matched in any case, but the name keeps its own: "Trade: Plastering" gives
// "Plastering". Repeats are dropped only when they are spelled the same.
QStringList mobileTradeNames(const ProjectActionItem& item) {
    QStringList names;
    for (const QString& tag : item.tags) {
        if (!tag.toLower().startsWith(u"trade:")) {
            continue;
        }
        // 6 is the length of "trade:"; a tag with nothing after it gives no name.
        const QString name = tag.mid(6).trimmed();
        if (!name.isEmpty() && !names.contains(name)) {
            names.append(name);
        }
    }
    return names;
}

QString mobileCompactOwnerText(const ProjectActionItem& item) {
    QStringList parts;
    for (const std::optional<QString>& value : {item.ownerName, item.ownerCompany}) {
        const QString text = value.value_or(QString()).trimmed();
        // "tbc" in any case counts as no owner. A company equal to the name is shown once.
        if (text.isEmpty() || text.compare(u"tbc", Qt::CaseInsensitive) == 0 || parts.contains(text)) {
            continue;
        }
        parts.append(text);
    }
    return parts.join(QStringLiteral(" · "));
}

// Accepts the score as a number or as text, because stored values may come in either form. The
// number 7.5 rounds to 8, but the text "7.5" gives no score, since text must be a whole number.
std::optional<int> mobileHealthSafetyScore(const ProjectActionItem& record) {
    const std::optional<Json> meta = actions::healthSafetyMetaForAction(record);
    if (!meta) {
        return std::nullopt;
    }
    const Json& score = json::member(*meta, "score");
    if (score.is_number_integer()) {
        return int(score.get<qint64>());
    }
    if (score.is_number_float()) {
        const double value = score.get<double>();
        // The limit of 2e9 lies within the range of a 32-bit int; converting a larger or
        // non-finite double to int is undefined behaviour.
        if (!std::isfinite(value) || std::abs(value) > 2e9) {
            return std::nullopt;
        }
        return int(std::round(value));
    }
    if (score.is_null()) {
        return std::nullopt;
    }
    // Other kinds of value go through their JSON text, so true becomes "true", fails to parse and
    // gives no score.
    const QString text = score.is_string() ? json::toQString(score.get<std::string>()) : json::toQString(score.dump());
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<QString> journalDateLabel(const Json& value) { return actions::journalDate(value); }

// Builds one line per shown journal entry, in journal order, with parts joined by " | ", for
// example "Contractor update | Status: Open | Comment: Done". The comment held on the record
// itself is added as a last line only when the journal does not already have it.
QString mobileJournalText(const ProjectActionItem& record) {
    const auto textOf = [](const Json& entry, const char* key) {
        const Json& value = json::member(entry, key);
        // Null, missing or non-text values all end as an empty string, which the loop below leaves
        // out of the line.
        return value.is_null() ? QString() : json::text(value).value_or(QString()).trimmed();
    };
    QStringList lines;
    bool commentInJournal = false;
    const QString clientComment = record.clientComment.value_or(QString()).trimmed();
    for (const Json& entry : record.clientJournal) {
        if (!entry.is_object()) {
            continue;
        }
        const Json& typeValue = json::member(entry, "type");
        const QString rawType = typeValue.is_string() ? json::toQString(typeValue.get<std::string>()) : QString();
        // Remembers that the record's own comment is already among the journal lines, so it is not
        // printed twice. Both sides are trimmed before comparing.
        if (rawType == u"client" && !clientComment.isEmpty() && textOf(entry, "comment") == clientComment) {
            commentInJournal = true;
        }
        const QString type = rawType.trimmed().toLower();
        // These two types are left out of the history shown to the reader.
        if (type == u"programme_snapshot" || type == u"mobile-client-submission-reviewed") {
            continue;
        }
        QString heading = type == u"contractor" ? QStringLiteral("Contractor update")
                          : type == u"client"   ? QStringLiteral("Client response")
                                                : QStringLiteral("Review update");
        // Replaces the heading whatever the type of the entry is.
        if (textOf(entry, "response_method") == u"verbal") {
            heading = QStringLiteral("Verbal client sign-off");
        }
        QStringList parts{heading};
        for (const auto& [label, key] : {std::pair{"Status: ", "status"}, {"Comment: ", "comment"}, {"By: ", "responder"}}) {
            const QString value = textOf(entry, key);
            if (!value.isEmpty()) {
                parts.append(QString::fromLatin1(label) + value);
            }
        }
        if (const std::optional<QString> logged = journalDateLabel(json::member(entry, "created_at"))) {
            parts.append(QStringLiteral("Logged: ") + *logged);
        }
        lines.append(parts.join(QStringLiteral(" | ")));
    }
    // Covers a response that is stored on the record but has no matching client entry in the
    // journal.
    if (!clientComment.isEmpty() && !commentInJournal) {
        QStringList parts{QStringLiteral("Client response"), QStringLiteral("Status: ") + record.clientStatus,
                          QStringLiteral("Comment: ") + clientComment};
        const QString responder = record.clientResponder.value_or(QString()).trimmed();
        if (!responder.isEmpty()) {
            parts.append(QStringLiteral("By: ") + responder);
        }
        if (record.clientRespondedAt) {
            // Converted to local time before formatting, so the reader sees the time on site and
            // not UTC.
            parts.append(QStringLiteral("Logged: ") +
                         record.clientRespondedAt->toLocal().toQDateTime().toString(QStringLiteral("dd/MM/yy HH:mm")));
        }
        lines.append(parts.join(QStringLiteral(" | ")));
    }
    return lines.isEmpty() ? QStringLiteral("No response history recorded.") : lines.join(u'\n');
}

// Puts the word in front so that a bare "12" is read as "Week 12" by the same parser that reads
// longer texts.
std::optional<qint64> mobileSetupWeekNumber(const QString& weekText) {
    return weekNumberFromText(QStringLiteral("Week ") + weekText.trimmed());
}

namespace {
// Holds the one registered function. Being a static inside a function, it is built on first use,
// so a registration made during program start finds it ready.
MobileDraftProgrammeSnapshot& draftProgrammeSnapshot() {
    static MobileDraftProgrammeSnapshot search;
    return search;
}
} // namespace

// A second registration replaces the first.
void registerMobileDraftProgrammeSnapshot(MobileDraftProgrammeSnapshot search) { draftProgrammeSnapshot() = std::move(search); }

// Until a function is registered there is simply no entry, which callers must accept as a normal
// result.
std::optional<Json> mobileDraftProgrammeSnapshotEntry(const QList<ProjectActionItem>& records, const DateTime& visitDate,
                                                      const QString& siteReportId, std::optional<int> weekNumber) {
    if (!draftProgrammeSnapshot()) {
        return std::nullopt;
    }
    return draftProgrammeSnapshot()(records, visitDate, siteReportId, weekNumber);
}

// Picks the untagged photo logs of the report's day made after the previous report and up to the
// save. With an earlier report at 09:00 and a save at 14:00, photos from 10:15 and 13:00 are taken
// and one from 08:30 is not. Without an earlier report that day, the window has no start.
QStringList mobileSiteReportPhotoIds(const QList<ProjectActionItem>& records, const DateTime& reportDate,
                                     const DateTime& saveMoment) {
    std::optional<DateTime> previous;
    for (const ProjectActionItem& record : records) {
        // Finds the latest report of the same day created before this save; it marks where the new
        // window starts.
        if (isMobileSiteReport(record) && sameDay(record.raisedAt, reportDate) && record.createdAt < saveMoment &&
            (!previous || record.createdAt > *previous)) {
            previous = record.createdAt;
        }
    }
    QStringList ids;
    for (const ProjectActionItem& record : records) {
        if (!isMobilePhotoLogRecord(record)) {
            continue;
        }
        // A photo tagged to any report already has its place and is not picked up again by time.
        const bool tagged = std::any_of(record.tags.begin(), record.tags.end(),
                                        [](const QString& tag) { return tag.startsWith(u"site-report:"); });
        // Either date will do, so a photo raised for that day but created on another can still
        // qualify, provided it falls within the window.
        const bool thatDay = sameDay(record.raisedAt, reportDate) || sameDay(record.createdAt, reportDate);
        // The window excludes its start and includes its end. A photo created at the very moment
        // of the previous save was in that report's window and is not counted again in this one.
        if (tagged || !thatDay || record.createdAt > saveMoment || (previous && record.createdAt <= *previous)) {
            continue;
        }
        ids.append(record.id);
    }
    return ids;
}

// Builds the complete record but does not store it or change the list passed in. The records must
// be the project's current ones, because both the next reference and the photo window are worked
// out from them.
ProjectActionItem buildMobileSiteReport(const projects::Project& project, const QList<ProjectActionItem>& records,
                                        const MobileSiteReportInput& input, const DateTime& saveMoment,
                                        const std::optional<Json>& programmeEntry) {
    const QString week = input.week.trimmed();
    const QString summary = mobileFallback(input.summary, QStringLiteral("Progress meeting"));
    QString reportBy = input.reportBy.trimmed();
    if (reportBy.isEmpty()) {
        // The first name that is not blank is used: site manager, then project manager, then a
        // fixed title, so the report always names someone.
        reportBy = !blankText(project.siteManagerName)    ? project.siteManagerName->trimmed()
                   : !blankText(project.projectManagerName) ? project.projectManagerName->trimmed()
                                                            : QStringLiteral("Site Manager");
    }
    QString client = input.client.trimmed();
    if (client.isEmpty()) {
        client = !blankText(project.clientName) ? project.clientName->trimmed() : QStringLiteral("Client");
    }

    // Week "12", summary "Roof check" and 5 March 2024 give "Week 12 - Roof check - 05/03/2024". A
    // blank week is left out along with its separator.
    QStringList titleParts;
    if (!week.isEmpty()) {
        titleParts.append(QStringLiteral("Week ") + week);
    }
    titleParts.append(summary);
    titleParts.append(input.reportDate.toQDateTime().date().toString(QStringLiteral("dd/MM/yyyy")));

    // Fixes the photo ids at the time of saving, so photos added later do not alter what this
    // report lists. With no photos the array is still written, as [].
    Json photoEntry = Json::object();
    photoEntry["type"] = "site-report-photo-snapshot";
    photoEntry["captured_at"] = saveMoment.toUtcIsoString().toStdString();
    Json ids = Json::array();
    for (const QString& id : mobileSiteReportPhotoIds(records, input.reportDate, saveMoment)) {
        ids.push_back(id.toStdString());
    }
    photoEntry["photo_record_ids"] = ids;

    ProjectActionItem report;
    report.id = actions::newRecordId(QStringLiteral("mobile-site-report-"));
    report.projectId = project.id;
    report.workspaceId = project.workspaceId;
    // The reference is asked for under "Site note", although the record's own category is "Site
    // meeting report".
    report.reference = mobileNextReference(records, QStringLiteral("Site note"));
    report.source = QStringLiteral("Mobile site meeting report");
    report.category = QStringLiteral("Site meeting report");
    report.title = titleParts.join(QStringLiteral(" - "));
    report.details = summary;
    report.ownerType = QStringLiteral("Contractor");
    report.ownerName = reportBy;
    report.raisedBy = reportBy;
    // On a report this field carries the client, not the company of the person in ownerName.
    report.ownerCompany = client;
    // The day the report is about, which may differ from the day it is saved; same-day and
    // carry-forward tests use it.
    report.raisedAt = input.reportDate;
    report.status = QStringLiteral("Open");
    report.priority = QStringLiteral("Green");
    report.riskAllocation = QStringLiteral("No immediate risk");
    report.costImpact = 0;
    report.requiresClientResponse = false;
    report.clientStatus = QStringLiteral("Pending");
    // The programme entry is optional and goes before the photo entry when there is one.
    if (programmeEntry) {
        report.clientJournal.append(*programmeEntry);
    }
    report.clientJournal.append(photoEntry);
    report.tags = {QStringLiteral("mobile"), QStringLiteral("site-report")};
    // Must be the same moment that was given to mobileSiteReportPhotoIds, because the next report
    // of the day starts its photo window at this creation time. A later value would leave a gap in
    // which photos belong to neither report.
    report.createdAt = saveMoment;
    report.updatedAt = saveMoment;
    return report;
}

} // namespace corvane::mobile
