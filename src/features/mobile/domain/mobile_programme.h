#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "features/actions/domain/project_action_item.h"
#include "features/programme/domain/programme_task.h"
#include "features/programme/domain/programme_working_calendar.h"
#include "features/projects/domain/project.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The site app's programme: its own light rows read from the project's programme document, the
// frozen copy of the programme a visit keeps in its journal, and the readers that find a visit's
// copy again. Pure: no reader throws, whatever the stored text or entry holds.
namespace corvane::mobile {

// One task or milestone row of the programme document as the site app holds it.
struct MobileProgrammeTask {
    QString id;
    QString name;
    QString type = QStringLiteral("task");
    // As stored when loaded, 0..100.
    int actual = 0;
    // As of the load time, 0..100.
    int planned = 0;
    std::optional<DateTime> startDate;
    std::optional<DateTime> endDate;
    QString trade;
    programme::ProgrammeWorkingCalendar calendar;
    QList<programme::ProgrammeTaskSegment> segments;
    std::optional<int> plannedOverride;
    std::optional<QString> sectionId;
    std::optional<QString> sectionName;
    // Position among every object row of the document, sections counted.
    int order = 0;
    // Rows it depends on, whatever the link's type or lag.
    QStringList predecessorIds;
    bool critical = false;

    bool isMilestone() const;
    // "section:<id>", else "summary:<name>", else "programme-works".
    QString sectionKey() const;

    // The row on new dates: its bars move by the calendar days between the old and the new start
    // (not at all without an old start) and its planned progress is worked out again as of `now`
    // under its calendar; everything else is kept.
    MobileProgrammeTask copyWith(const std::optional<DateTime>& newFinish,
                                 const std::optional<DateTime>& newStart, const DateTime& now) const;

    friend bool operator==(const MobileProgrammeTask&, const MobileProgrammeTask&) = default;
};

// One group of rows on screen.
struct MobileProgrammeSection {
    QString key;
    // The first row's section name, else "Programme works".
    QString title;
    QList<MobileProgrammeTask> tasks;
};

// The rows of a programme document's text as of `now`, in document order; empty for no, blank or
// unusable text (not an object, "tasks" not a list, a row that cannot be read).
QList<MobileProgrammeTask> mobileProgrammeTasksFromStateJson(const std::optional<QString>& stateJson,
                                                             const DateTime& now);
// The rows grouped by section key in order of first appearance.
QList<MobileProgrammeSection> mobileProgrammeSections(const QList<MobileProgrammeTask>& rows);
// Section keys that start folded: every section but those with a row started (actual above 0)
// while not every row is complete.
QSet<QString> mobileProgrammeSectionStartsCollapsed(const QList<MobileProgrammeTask>& rows);

// A visit's frozen programme as one journal entry ("type" "programme_snapshot"); the report id,
// week number and visit date only when given (a blank id counts as none).
Json programmeSnapshotJournalEntry(const DateTime& savedAt, const std::optional<QString>& siteReportId,
                                   const QList<programme::ProgrammeTask>& rows,
                                   const std::optional<DateTime>& visitDate,
                                   std::optional<qint64> weekNumber);
// One row of the frozen programme, in the shape of a "programme_tasks" row, every key present.
Json programmeTaskSnapshotJson(const programme::ProgrammeTask& task);
// "2026-03-04T09:05:12.345678": local time, milliseconds, microseconds when not zero, no zone.
QString mobileLocalIsoText(const DateTime& value);
// "#" and six upper-case hexadecimal digits of the colour's low 24 bits.
QString mobileBarColourText(qint64 colour);

// The readers of frozen programmes the desktop's visit pages keep, lent to the site app so both
// find and read a visit's programme alike. Filled at start-up; without them no snapshot is found.
struct MobileProgrammeSnapshotReaders {
    std::function<bool(const actions::ProjectActionItem&)> hasSnapshot;
    std::function<std::optional<Json>(const actions::ProjectActionItem&)> latestEntry;
    std::function<std::optional<actions::ProjectActionItem>(
        const QList<actions::ProjectActionItem>&, const DateTime&, const QString&, std::optional<int>, bool)>
        sourceForMeta;
    std::function<std::optional<Json>(const std::optional<actions::ProjectActionItem>&,
                                      const std::optional<QString>&, std::optional<int>,
                                      const std::optional<DateTime>&)>
        linkedEntry;
    std::function<QList<programme::ProgrammeTask>(const projects::Project&,
                                                  const std::optional<actions::ProjectActionItem>&)>
        tasksFromSnapshot;
    std::function<void(QList<programme::ProgrammeTask>&)> sortTasks;
};
void registerMobileProgrammeSnapshotReaders(MobileProgrammeSnapshotReaders readers);

bool hasProgrammeSnapshot(const actions::ProjectActionItem& record);
// A copy of the record's newest snapshot entry.
std::optional<Json> latestProgrammeSnapshotEntry(const actions::ProjectActionItem& record);
// "week_number": an integer, a rounded number, a whole text, else the week a text names.
std::optional<qint64> snapshotWeekNumber(const std::optional<Json>& entry);
// "visit_date" read as an ISO-8601 date-time; none when blank or unreadable.
std::optional<DateTime> snapshotVisitDate(const std::optional<Json>& entry);

// The programme update a visit's frozen programme comes from: by the report id, else the week,
// else (only with the fallback, or without a week) the visit's day and the days before it.
std::optional<actions::ProjectActionItem>
programmeSnapshotSourceForMeta(const QList<actions::ProjectActionItem>& records, const DateTime& visitDate,
                               const QString& siteReportId, std::optional<qint64> weekNumber,
                               bool allowDateFallbackWithWeek = false);
// A visit being created: its week is only what was typed, so the day may stand in for it.
std::optional<actions::ProjectActionItem>
programmeSnapshotSourceForDraftReport(const QList<actions::ProjectActionItem>& records,
                                      const DateTime& visitDate, const QString& siteReportId,
                                      std::optional<qint64> weekNumber);
// A report that carries its own frozen programme, else the search by its day, id and week.
std::optional<actions::ProjectActionItem>
programmeSnapshotSourceForReport(const actions::ProjectActionItem& report,
                                 const QList<actions::ProjectActionItem>& records);
// The source's newest snapshot entry with the visit's link keys set.
std::optional<Json> linkedProgrammeSnapshotEntry(const std::optional<actions::ProjectActionItem>& source,
                                                 const std::optional<QString>& siteReportId = std::nullopt,
                                                 std::optional<qint64> weekNumber = std::nullopt,
                                                 const std::optional<DateTime>& visitDate = std::nullopt);
// The site report a programme update made at `date` belongs to: one raised that day (newest
// created), else the latest raised before it, else the first in report order.
std::optional<actions::ProjectActionItem>
programmeReportForProgrammeUpdate(const DateTime& date, const QList<actions::ProjectActionItem>& records);

// The frozen rows of the record's newest snapshot, sorted; empty when there are none.
QList<programme::ProgrammeTask>
programmeTasksFromSnapshot(const projects::Project& project,
                           const std::optional<actions::ProjectActionItem>& record);
// Section order (absent as 0), start, end (absent last), then name.
void sortProgrammeSnapshotTasks(QList<programme::ProgrammeTask>& tasks);

// Dependencies of a row's "dependencies" value ("predecessorId" else "predecessor_id"; "type" or
// "finish_start"; "lagDays" else "lag_days" or 0); entries without a predecessor dropped.
QList<programme::ProgrammeTaskDependency> mobileProgrammeDependencies(const Json& value);
// One bar from "startDate"/"start_date", "endDate"/"end_date" and "label"; none without both dates.
std::optional<programme::ProgrammeTaskSegment> mobileProgrammeSegments(const Json& value);
// Every row of the live document with an id, as programme tasks as of `asOf`, sorted by section
// order (absent as 0) then start (absent as 1 January 2099). Empty for unusable text.
QList<programme::ProgrammeTask> mobileProgrammePdfTasksFromStateJson(const projects::Project& project,
                                                                     const std::optional<QString>& stateJson,
                                                                     const DateTime& asOf);
// The week digits the programme document shows for a report: "week <n>" then "SN-<n>" in the
// title, the reference, then the details.
std::optional<QString> programmePdfWeekNumber(const std::optional<actions::ProjectActionItem>& report);

} // namespace corvane::mobile
