#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "features/actions/domain/project_action_item.h"
#include "features/projects/domain/project.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

// What a site visit report holds and carries: its notes, the open matters carried into it, their
// owners, the notes grouped by category, and the record a new visit starts as.
namespace corvane::mobile {

using MobileRecordGroups = QList<std::pair<QString, QList<actions::ProjectActionItem>>>;

// Records tagged "site-report:<id>" that are not programme history, oldest created first.
QList<actions::ProjectActionItem> siteReportItems(const QList<actions::ProjectActionItem>& records,
                                                  const actions::ProjectActionItem& report);

// Closed, or a status (trimmed, lower-cased) that settles a matter: approved, accepted, signed
// off, complete(d), closed, no action required.
bool isResolvedForCarryForward(const actions::ProjectActionItem& record);
// The open matters from before the visit: not the visit, not its own notes, no report or photo,
// resolved ones only when changed at or after the visit was created, one of the six matter
// categories (lower-cased, untrimmed), raised on or before the visit's day; by due date (else
// created time), earliest first.
QList<actions::ProjectActionItem> carriedForwardItems(const QList<actions::ProjectActionItem>& records,
                                                      const actions::ProjectActionItem& report);

// The report list's figures: per report (in the given order) its notes and carried matters, and
// the sums. The same counts as siteReportItems and carriedForwardItems, with each record's kind
// read once rather than once per report.
struct MobileSiteReportsOverview {
    QList<int> notes;
    QList<int> carried;
    int notesSum = 0;
    int carriedSum = 0;
};
MobileSiteReportsOverview mobileSiteReportsOverview(const QList<actions::ProjectActionItem>& reports,
                                                    const QList<actions::ProjectActionItem>& records);

bool isOwnerActionItem(const actions::ProjectActionItem& record);
// The first non-blank of owner name, company and type, trimmed; "Unassigned" otherwise.
QString ownerActionName(const actions::ProjectActionItem& record);
// Owner actions by owner: sorted by due date (none = 1 January 2099, local) then created time;
// owners by lower-cased name, "Unassigned" last.
MobileRecordGroups groupOwnerActions(const QList<actions::ProjectActionItem>& items);

// The six note categories in order (case ignored, untrimmed), newest created first; no programme
// history; other categories belong to no group.
MobileRecordGroups groupSiteRecords(const QList<actions::ProjectActionItem>& items);
QString categoryReportHeading(const QString& category);
// The distinct "trade:" tag names of a row, trimmed, in tag order.
QStringList mobileTradeNames(const actions::ProjectActionItem& item);
// Owner name and company trimmed, without blanks, "tbc" or repeats, joined by " · ".
QString mobileCompactOwnerText(const actions::ProjectActionItem& item);
// The newest "health-safety-meta" entry's score: integers as they are, other numbers rounded
// half away from zero, text read as a whole integer; none otherwise.
std::optional<int> mobileHealthSafetyScore(const actions::ProjectActionItem& record);

// A journal entry's time as "dd/MM/yy HH:mm" (local), read from its text; none otherwise.
std::optional<QString> journalDateLabel(const Json& value);
// The response history as lines: each shown journal entry (heading, status, comment, by, logged),
// then the client's comment when no "client" entry carries it; "No response history recorded."
// when there is none.
QString mobileJournalText(const actions::ProjectActionItem& record);

// What the new-visit sheet holds.
struct MobileSiteReportInput {
    QString week;
    QString client;
    QString reportBy;
    QString summary;
    DateTime reportDate;
};

// The programme snapshot entry a new visit copies in: the visit's programme update (matched by
// id, week, else the day) linked to the visit. The programme reports feature supplies the search;
// without it there is none.
using MobileDraftProgrammeSnapshot = std::function<std::optional<Json>(
    const QList<actions::ProjectActionItem>& records, const DateTime& visitDate, const QString& siteReportId,
    std::optional<int> weekNumber)>;
void registerMobileDraftProgrammeSnapshot(MobileDraftProgrammeSnapshot search);
std::optional<Json> mobileDraftProgrammeSnapshotEntry(const QList<actions::ProjectActionItem>& records,
                                                      const DateTime& visitDate, const QString& siteReportId,
                                                      std::optional<int> weekNumber);

// Ids, in list order, of the day's untagged photo-log records created by `saveMoment` and after
// that day's previous report.
QStringList mobileSiteReportPhotoIds(const QList<actions::ProjectActionItem>& records, const DateTime& reportDate,
                                     const DateTime& saveMoment);
// The new visit report as it is created at `saveMoment` (local): fallbacks, title, reference,
// photo snapshot (after the programme entry when there is one).
actions::ProjectActionItem buildMobileSiteReport(const projects::Project& project,
                                                 const QList<actions::ProjectActionItem>& records,
                                                 const MobileSiteReportInput& input, const DateTime& saveMoment,
                                                 const std::optional<Json>& programmeEntry = std::nullopt);
// The week of "Week <text>": digits give their value, anything else none.
std::optional<qint64> mobileSetupWeekNumber(const QString& weekText);

} // namespace corvane::mobile
