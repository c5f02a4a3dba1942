/*
 * Turns stored programme state into task lists for the site screens and for a PDF, and writes and
 * looks up programme snapshots kept with records. Both state readers walk the rows twice, first
 * for section names and then for tasks, and share the small cell readers at the top. Snapshot
 * writing is done here, while most snapshot lookups pass through a shared set of registered
 * functions. That set must be registered first: without it the lookups answer with empty results.
 * Input that cannot be used mostly becomes an absent value or an empty list, not an error.
 */
#include "features/mobile/domain/mobile_programme.h"

#include "features/mobile/domain/mobile_site_reports.h"
#include "features/mobile/domain/mobile_values.h"
#include "features/programme/domain/programme_calendar_date.h"
#include "features/programme/domain/programme_display_text.h"
#include "features/programme/domain/programme_progress_calculation.h"

#include <QHash>
#include <QRegularExpression>
#include <QTime>

#include <algorithm>
#include <limits>

namespace corvane::mobile {

using actions::ProjectActionItem;
using programme::ProgrammeTask;
using programme::ProgrammeTaskDependency;
using programme::ProgrammeTaskSegment;

namespace {

const QString kUnnamedProgrammeRow = QStringLiteral("Unnamed programme row");

// A cell without usable text becomes an empty string, so callers need only one test for both
// cases.
QString programmeRowText(const Json& row, const char* key) {
    return looseText(json::member(row, key)).value_or(QString());
}

// "name", else "task_name", else "taskName", as the programme shows a cell.
QString programmeRowName(const Json& row) {
    for (const char* key : {"name", "task_name", "taskName"}) {
        const QString name = programme::programmeDisplayText(json::member(row, key));
        if (!name.isEmpty()) {
            return name;
        }
    }
    return QString();
}

// Missing, blank and unreadable dates all become no date, so one bad cell does not cost the whole
// row.
std::optional<DateTime> programmeRowDate(const Json& value) {
    const std::optional<QString> text = looseText(value);
    if (!text || text->trimmed().isEmpty()) {
        return std::nullopt;
    }
    std::optional<DateTime> parsed = DateTime::parse(text->trimmed());
    return parsed && parsed->isValid() ? parsed : std::nullopt;
}

// A key that is present but null also falls back to the second spelling. The result is a
// reference, so the row has to outlive it.
const Json& firstPresent(const Json& row, const char* key, const char* fallbackKey) {
    const Json& value = json::member(row, key);
    return value.is_null() ? json::member(row, fallbackKey) : value;
}

// Values beyond int stop at its limits instead of wrapping round to an unrelated number; an absent
// value stays absent.
std::optional<int> clampedInt(std::optional<qint64> value) {
    if (!value) {
        return std::nullopt;
    }
    return int(std::clamp<qint64>(*value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Keeps progress within 0 to 100: 140 becomes 100 and -5 becomes 0. The exact value 100 is what
// later tests take as complete.
int percentOf(const Json& value) {
    return int(std::clamp<qint64>(mobileInt(value), 0, 100));
}

QList<ProgrammeTaskSegment> programmeRowSegments(const Json& row) {
    QList<ProgrammeTaskSegment> segments;
    const Json& list = json::member(row, "segments");
    if (!list.is_array()) {
        return segments;
    }
    for (const Json& entry : list) {
        // Entries without two usable dates are skipped, and the others keep their order.
        if (std::optional<ProgrammeTaskSegment> segment = mobileProgrammeSegments(entry)) {
            segments.append(*segment);
        }
    }
    return segments;
}

// Finished work is complete whatever was planned. Otherwise 40 against a planned 60 is behind, 60
// against 40 is ahead, and equal values are on track.
QString statusFor(int progress, int planned) {
    if (progress == 100) {
        return QStringLiteral("complete");
    }
    return progress < planned   ? QStringLiteral("behind")
           : progress > planned ? QStringLiteral("ahead")
                                : QStringLiteral("on_track");
}

// Local values as local text without a zone; UTC ones as UTC text.
Json dateTimeJson(const std::optional<DateTime>& value) {
    if (!value || !value->isValid()) {
        return nullptr;
    }
    return (value->isUtc() ? value->toUtcIsoString() : mobileLocalIsoText(*value)).toStdString();
}

Json optionalTextJson(const std::optional<QString>& value) {
    return value ? Json(value->toStdString()) : Json(nullptr);
}

// One set of readers serves the whole process. It is created empty on first use, so registration
// does not depend on the order in which static objects are built.
MobileProgrammeSnapshotReaders& snapshotReaders() {
    static MobileProgrammeSnapshotReaders readers;
    return readers;
}

// No week and an impossible week stay different: the first gives nothing, the second a value for
// the search to miss. A plain cast could turn 4294967301 into week 5 and find the wrong snapshot.
std::optional<int> weekForSearch(std::optional<qint64> week) {
    if (!week) {
        return std::nullopt;
    }
    // A week no int holds is no week any snapshot carries.
    if (*week < std::numeric_limits<int>::min() || *week > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::min();
    }
    return int(*week);
}

} // namespace

bool MobileProgrammeTask::isMilestone() const {
    return type.trimmed().toLower() == QStringLiteral("milestone");
}

// The section id decides, then the section name, then one common group. The prefixes keep an id
// and a name with the same text from falling into one section.
QString MobileProgrammeTask::sectionKey() const {
    const QString id = sectionId.value_or(QString()).trimmed();
    if (!id.isEmpty()) {
        return QStringLiteral("section:") + id;
    }
    const QString name = sectionName.value_or(QString()).trimmed();
    if (!name.isEmpty()) {
        return QStringLiteral("summary:") + name;
    }
    return QStringLiteral("programme-works");
}

// An absent date means "keep the present one", so this method cannot clear a date. The original
// row is not changed.
MobileProgrammeTask MobileProgrammeTask::copyWith(const std::optional<DateTime>& newFinish,
                                                  const std::optional<DateTime>& newStart,
                                                  const DateTime& now) const {
    MobileProgrammeTask moved = *this;
    moved.startDate = newStart ? newStart : startDate;
    moved.endDate = newFinish ? newFinish : endDate;
    // Segments follow the start date only. Moving just the finish, or setting a start where none
    // was held, gives a shift of 0.
    const int shift =
        startDate && newStart ? programme::programmeCalendarDayDifference(*newStart, *startDate) : 0;
    QList<programme::ProgrammeDateRange> ranges;
    for (ProgrammeTaskSegment& segment : moved.segments) {
        // Both ends move by the same number of calendar days and are rebuilt from a date, so times
        // of day are not carried over.
        segment.startDate = DateTime::fromDate(programme::addProgrammeCalendarDays(segment.startDate, shift));
        segment.endDate = DateTime::fromDate(programme::addProgrammeCalendarDays(segment.endDate, shift));
        ranges.append({segment.startDate.date(), segment.endDate.date()});
    }
    // The calendar is copied so that the callback below holds its own and does not depend on this
    // row.
    const programme::ProgrammeWorkingCalendar rowCalendar = calendar;
    // The planned value belongs to the old dates and has to be worked out again, from the segments
    // just moved and the local day of `now`. A planned override is handed on to the calculation.
    moved.planned = programme::calculateProgrammePlannedProgress(
        now.toLocal().date(), moved.startDate ? std::optional<QDate>(moved.startDate->date()) : std::nullopt,
        moved.endDate ? std::optional<QDate>(moved.endDate->date()) : std::nullopt, ranges, isMilestone(),
        [rowCalendar](const QDate& day) { return !rowCalendar.isNonWorkingDay(day); },
        plannedOverride ? std::optional<qint64>(*plannedOverride) : std::nullopt);
    return moved;
}

QList<MobileProgrammeTask> mobileProgrammeTasksFromStateJson(const std::optional<QString>& stateJson,
                                                             const DateTime& now) {
    if (!stateJson || stateJson->trimmed().isEmpty()) {
        return {};
    }
    // An exception from parsing or from reading a cell discards the whole list, so callers get
    // either all usable rows or none.
    try {
        const Json document = json::parse(*stateJson);
        if (!document.is_object() || !json::member(document, "tasks").is_array()) {
            return {};
        }
        const Json& rows = json::member(document, "tasks");
        const programme::ProgrammeWorkingCalendar calendar =
            programme::ProgrammeWorkingCalendar::fromStateObject(document);

        // Names are collected in a pass of their own because a task may stand before its section
        // in the document. Sections without an id or a name are left out, and a repeated id takes
        // the last name.
        QHash<QString, QString> sectionNames;
        for (const Json& row : rows) {
            if (!row.is_object() || programmeRowText(row, "type").toLower() != QStringLiteral("section")) {
                continue;
            }
            const QString id = programmeRowText(row, "id");
            const QString name = programmeRowName(row);
            if (!id.isEmpty() && !name.isEmpty()) {
                sectionNames.insert(id, name);
            }
        }

        QList<MobileProgrammeTask> tasks;
        int order = -1;
        for (const Json& row : rows) {
            if (!row.is_object()) {
                continue;
            }
            // Sections are counted too, though they yield no task: a section followed by two tasks
            // gives those tasks the orders 1 and 2. Entries that are not objects are not counted.
            ++order;
            const QString type = programmeRowText(row, "type").toLower();
            if (type == QStringLiteral("section")) {
                continue;
            }
            MobileProgrammeTask task;
            task.id = programmeRowText(row, "id");
            const QString name = programmeRowName(row);
            task.name = name.isEmpty() ? kUnnamedProgrammeRow : name;
            task.type = type.isEmpty() ? QStringLiteral("task") : type;
            task.actual = percentOf(json::member(row, "actual"));
            task.planned = programme::programmePlannedProgressFromStateRow(row, now, calendar);
            task.startDate = programmeRowDate(json::member(row, "startDate"));
            task.endDate = programmeRowDate(json::member(row, "endDate"));
            task.trade = programme::programmeDisplayText(json::member(row, "trade"));
            task.calendar = calendar;
            task.segments = programmeRowSegments(row);
            task.plannedOverride = clampedInt(mobileIntOrNull(json::member(row, "plannedOverride")));
            task.sectionId = looseText(json::member(row, "sectionId"));
            // The id is kept even when no section has it. The name then stays unset, but
            // `sectionKey` can still group the rows by id.
            if (task.sectionId) {
                if (const auto found = sectionNames.constFind(*task.sectionId);
                    found != sectionNames.cend()) {
                    task.sectionName = *found;
                }
            }
            task.order = order;
            // Only the predecessor ids are kept in this form of a task; link type and lag are
            // dropped.
            for (const ProgrammeTaskDependency& dependency :
                 mobileProgrammeDependencies(json::member(row, "dependencies"))) {
                task.predecessorIds.append(dependency.predecessorId);
            }
            const Json& critical = json::member(row, "critical");
            // Only a JSON true marks a row as critical; a number or a text such as "true" does
            // not.
            task.critical = critical.is_boolean() && critical.get<bool>();
            tasks.append(task);
        }
        // Built in document order already; kept stable should a caller reorder.
        std::stable_sort(tasks.begin(), tasks.end(),
                         [](const auto& a, const auto& b) { return a.order < b.order; });
        return tasks;
    } catch (const std::exception&) {
        return {};
    }
}

// Sections appear in the order of their first row. Later rows join their section even when rows of
// another stand between.
QList<MobileProgrammeSection> mobileProgrammeSections(const QList<MobileProgrammeTask>& rows) {
    QList<MobileProgrammeSection> sections;
    // Holds positions in the list, not pointers, because appending a section may move the ones
    // already there.
    QHash<QString, qsizetype> index;
    for (const MobileProgrammeTask& row : rows) {
        const QString key = row.sectionKey();
        auto found = index.constFind(key);
        if (found == index.cend()) {
            // The first row decides the title. A section with an id but no known name is titled
            // "Programme works" and still keeps its own key.
            const QString title = row.sectionName.value_or(QString()).trimmed();
            sections.append({key, title.isEmpty() ? QStringLiteral("Programme works") : title, {}});
            found = index.insert(key, sections.size() - 1);
        }
        sections[*found].tasks.append(row);
    }
    return sections;
}

// Sections not yet begun and sections fully done start closed. Rows at 0 and 0 or at 100 and 100
// collapse, while 100 and 0 stay open because work has begun and is not finished.
QSet<QString> mobileProgrammeSectionStartsCollapsed(const QList<MobileProgrammeTask>& rows) {
    QSet<QString> collapsed;
    for (const MobileProgrammeSection& section : mobileProgrammeSections(rows)) {
        const bool started = std::any_of(section.tasks.cbegin(), section.tasks.cend(),
                                         [](const auto& t) { return t.actual > 0; });
        // `all_of` would be true for an empty section, but a section is only created together with
        // its first row.
        const bool complete = std::all_of(section.tasks.cbegin(), section.tasks.cend(),
                                          [](const auto& t) { return t.actual == 100; });
        if (!started || complete) {
            collapsed.insert(section.key);
        }
    }
    return collapsed;
}

QString mobileLocalIsoText(const DateTime& value) {
    const DateTime local = value.toLocal();
    QString text = local.toQDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    // The text above ends in milliseconds, so only the last three digits of the microseconds are
    // still needed. Adding 1000 before the second remainder keeps them positive for times before
    // 1970: -1 becomes 999.
    const qint64 micros = ((local.microsecondsSinceEpoch() % 1000) + 1000) % 1000;
    if (micros != 0) {
        // Padding to three digits keeps the fraction right: 123 milliseconds and 45 microseconds
        // end in ".123045". Without extra microseconds the fraction stays at three digits.
        text += QStringLiteral("%1").arg(micros, 3, 10, QLatin1Char('0'));
    }
    return text;
}

QString mobileBarColourText(qint64 colour) {
    // The mask drops the bits above the lower 24, and padding keeps six digits: 0xFF1E88E5 gives
    // "#1E88E5" and 0xFF gives "#0000FF".
    return QStringLiteral("#") +
           QStringLiteral("%1").arg(quint32(colour) & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper();
}

// The report id, week and visit date are left out when absent, not written as null, so a reader
// has to expect missing keys. Tasks keep the order of `rows`, and an empty list still writes an
// empty array.
Json programmeSnapshotJournalEntry(const DateTime& savedAt, const std::optional<QString>& siteReportId,
                                   const QList<ProgrammeTask>& rows, const std::optional<DateTime>& visitDate,
                                   std::optional<qint64> weekNumber) {
    Json entry = Json::object();
    entry["type"] = "programme_snapshot";
    entry["created_at"] = mobileLocalIsoText(savedAt).toStdString();
    // Blankness is tested on the trimmed id, but the id is stored exactly as given.
    if (siteReportId && !siteReportId->trimmed().isEmpty()) {
        entry["site_report_id"] = siteReportId->toStdString();
    }
    if (weekNumber) {
        entry["week_number"] = *weekNumber;
    }
    if (visitDate && visitDate->isValid()) {
        entry["visit_date"] = mobileLocalIsoText(*visitDate).toStdString();
    }
    Json tasks = Json::array();
    for (const ProgrammeTask& row : rows) {
        tasks.push_back(programmeTaskSnapshotJson(row));
    }
    entry["tasks"] = std::move(tasks);
    return entry;
}

// Each key is written for each task, with null for most absent values, so the rows of a snapshot
// have one shape. The keys use underscores, unlike those of the state document; dependency and
// segment readers below accept both spellings.
Json programmeTaskSnapshotJson(const ProgrammeTask& task) {
    Json row = Json::object();
    row["id"] = task.id.toStdString();
    row["project_id"] = task.projectId.toStdString();
    row["workspace_id"] = optionalTextJson(task.workspaceId);
    row["task_name"] =
        (task.taskName.trimmed().isEmpty() ? kUnnamedProgrammeRow : task.taskName).toStdString();
    row["task_type"] = task.taskType.toStdString();
    // Null keeps "no planned value" apart from a planned value of 0.
    row["planned_progress_percentage"] =
        task.plannedProgressPercentage ? Json(*task.plannedProgressPercentage) : Json(nullptr);
    row["summary_section"] = optionalTextJson(task.summarySection);
    row["section_order"] = task.sectionOrder ? Json(*task.sectionOrder) : Json(nullptr);
    // An absent trade is written as an empty text, unlike the other optional texts, which become
    // null.
    row["trade"] = task.trade.value_or(QString()).toStdString();
    row["bar_color"] = optionalTextJson(task.barColor);
    row["bar_pattern"] = optionalTextJson(task.barPattern);
    row["start_date"] = dateTimeJson(task.startDate);
    row["end_date"] = dateTimeJson(task.endDate);
    row["baseline_start_date"] = dateTimeJson(task.baselineStartDate);
    row["baseline_end_date"] = dateTimeJson(task.baselineEndDate);
    Json segments = Json::array();
    for (const ProgrammeTaskSegment& segment : task.segments) {
        Json bar = Json::object();
        bar["start_date"] = dateTimeJson(segment.startDate);
        bar["end_date"] = dateTimeJson(segment.endDate);
        bar["label"] = optionalTextJson(segment.label);
        segments.push_back(std::move(bar));
    }
    row["segments"] = std::move(segments);
    Json predecessors = Json::array();
    for (const QString& id : task.predecessorIds) {
        predecessors.push_back(id.toStdString());
    }
    row["predecessor_ids"] = std::move(predecessors);
    Json dependencies = Json::array();
    for (const ProgrammeTaskDependency& dependency : task.dependencies) {
        Json link = Json::object();
        link["predecessor_id"] = dependency.predecessorId.toStdString();
        // A link without a type is written as finish to start, the same default that reading
        // applies.
        link["type"] =
            (dependency.type.isEmpty() ? QStringLiteral("finish_start") : dependency.type).toStdString();
        link["lag_days"] = dependency.lagDays;
        dependencies.push_back(std::move(link));
    }
    row["dependencies"] = std::move(dependencies);
    row["is_critical"] = task.isCritical;
    // Actual progress is limited to 0 to 100 on writing, so a snapshot cannot carry a value
    // outside the range.
    row["progress_percentage"] = std::clamp(task.progressPercentage, 0, 100);
    row["status"] = task.status.toStdString();
    row["notes"] = optionalTextJson(task.notes);
    row["created_at"] = dateTimeJson(task.createdAt);
    row["updated_at"] = dateTimeJson(task.updatedAt);
    return row;
}

// Replaces the whole set at once. A function left empty in the new set switches its lookup off,
// even if an earlier registration had supplied it.
void registerMobileProgrammeSnapshotReaders(MobileProgrammeSnapshotReaders readers) {
    snapshotReaders() = std::move(readers);
}

bool hasProgrammeSnapshot(const ProjectActionItem& record) {
    // The function is tested before it is called; with none registered, the record counts as
    // having no snapshot.
    return snapshotReaders().hasSnapshot && snapshotReaders().hasSnapshot(record);
}

std::optional<Json> latestProgrammeSnapshotEntry(const ProjectActionItem& record) {
    if (!snapshotReaders().latestEntry) {
        return std::nullopt;
    }
    return snapshotReaders().latestEntry(record);
}

// Accepts the week as a number or as text. The text "12" is read as 12, and text that is not a
// whole number, such as "Week 12", goes to the week search. Null, blank text and other kinds give
// no week.
std::optional<qint64> snapshotWeekNumber(const std::optional<Json>& entry) {
    if (!entry) {
        return std::nullopt;
    }
    const Json& value = json::member(*entry, "week_number");
    if (value.is_number_integer() || value.is_number_unsigned()) {
        return mobileIntOrNull(value);
    }
    if (value.is_number_float()) {
        return mobileIntOrNull(value);
    }
    if (!value.is_string()) {
        return std::nullopt;
    }
    const QString text = QString::fromStdString(value.get<std::string>()).trimmed();
    if (text.isEmpty()) {
        return std::nullopt;
    }
    bool whole = false;
    const qint64 number = text.toLongLong(&whole);
    return whole ? std::optional<qint64>(number) : weekNumberFromText(text);
}

std::optional<DateTime> snapshotVisitDate(const std::optional<Json>& entry) {
    if (!entry) {
        return std::nullopt;
    }
    // Only text is accepted as a visit date. Blank or unreadable text gives the same result as a
    // missing key.
    const Json& value = json::member(*entry, "visit_date");
    if (!value.is_string()) {
        return std::nullopt;
    }
    const QString text = QString::fromStdString(value.get<std::string>()).trimmed();
    if (text.isEmpty()) {
        return std::nullopt;
    }
    std::optional<DateTime> parsed = DateTime::parse(text);
    return parsed && parsed->isValid() ? parsed : std::nullopt;
}

std::optional<ProjectActionItem> programmeSnapshotSourceForMeta(const QList<ProjectActionItem>& records,
                                                                const DateTime& visitDate,
                                                                const QString& siteReportId,
                                                                std::optional<qint64> weekNumber,
                                                                bool allowDateFallbackWithWeek) {
    if (!snapshotReaders().sourceForMeta) {
        return std::nullopt;
    }
    // The week passes through `weekForSearch`, so a week too large for int still reaches the
    // search as a given week and does not widen it to "no week".
    return snapshotReaders().sourceForMeta(records, visitDate, siteReportId, weekForSearch(weekNumber),
                                           allowDateFallbackWithWeek);
}

std::optional<ProjectActionItem>
programmeSnapshotSourceForDraftReport(const QList<ProjectActionItem>& records, const DateTime& visitDate,
                                      const QString& siteReportId, std::optional<qint64> weekNumber) {
    // Allows the date fallback even when a week is given, where the lookup for an existing report
    // does not.
    return programmeSnapshotSourceForMeta(records, visitDate, siteReportId, weekNumber, true);
}

std::optional<ProjectActionItem> programmeSnapshotSourceForReport(const ProjectActionItem& report,
                                                                  const QList<ProjectActionItem>& records) {
    // A snapshot held by the report itself wins. The other records are searched only without one,
    // by the report's date, id and week.
    if (hasProgrammeSnapshot(report)) {
        return report;
    }
    return programmeSnapshotSourceForMeta(records, report.raisedAt, report.id,
                                          mobileSiteReportWeekNumber(report), false);
}

std::optional<Json> linkedProgrammeSnapshotEntry(const std::optional<ProjectActionItem>& source,
                                                 const std::optional<QString>& siteReportId,
                                                 std::optional<qint64> weekNumber,
                                                 const std::optional<DateTime>& visitDate) {
    if (!snapshotReaders().linkedEntry) {
        return std::nullopt;
    }
    // A week outside int is passed on as no week here, unlike the source search, which gets a
    // value that is meant to match nothing.
    const std::optional<int> week = weekNumber && *weekNumber >= std::numeric_limits<int>::min() &&
                                            *weekNumber <= std::numeric_limits<int>::max()
                                        ? std::optional<int>(int(*weekNumber))
                                        : std::nullopt;
    return snapshotReaders().linkedEntry(source, siteReportId, week, visitDate);
}

// Picks the report that a programme update belongs to, in three steps: one raised on the same
// local day, else the latest raised at or before the update, else the first in report order. Only
// a list without site reports gives nothing.
std::optional<ProjectActionItem> programmeReportForProgrammeUpdate(const DateTime& date,
                                                                   const QList<ProjectActionItem>& records) {
    QList<ProjectActionItem> reports;
    for (const ProjectActionItem& record : records) {
        if (isMobileSiteReport(record)) {
            reports.append(record);
        }
    }
    if (reports.isEmpty()) {
        return std::nullopt;
    }
    // Report order settles the final fallback and also ties: the loops below replace a candidate
    // only when another is strictly later.
    std::stable_sort(reports.begin(), reports.end(),
                     [](const ProjectActionItem& a, const ProjectActionItem& b) {
                         return compareMobileSiteReports(a, b) < 0;
                     });

    const QDate day = date.toLocal().date();
    // Points into `reports`, which is not changed after the sort, so the pointer stays valid until
    // the record is copied on return.
    const ProjectActionItem* sameDay = nullptr;
    for (const ProjectActionItem& report : reports) {
        // Both sides are compared as local days, so a report held in UTC is matched by its day on
        // this device. Among several on that day, the one created last wins.
        if (report.raisedAt.isValid() && report.raisedAt.toLocal().date() == day &&
            (!sameDay || sameDay->createdAt < report.createdAt)) {
            sameDay = &report;
        }
    }
    if (sameDay) {
        return *sameDay;
    }
    const ProjectActionItem* before = nullptr;
    for (const ProjectActionItem& report : reports) {
        // A report raised at exactly the update time qualifies too. For an update on 10 May,
        // reports of 3 and 8 May give the one of 8 May.
        if (report.raisedAt.isValid() && !(date < report.raisedAt) &&
            (!before || before->raisedAt < report.raisedAt)) {
            before = &report;
        }
    }
    // The first report is taken when each one is later than the update or has no valid date. The
    // list cannot be empty here because of the return above.
    return before ? *before : reports.first();
}

QList<ProgrammeTask> programmeTasksFromSnapshot(const projects::Project& project,
                                                const std::optional<ProjectActionItem>& record) {
    if (!snapshotReaders().tasksFromSnapshot) {
        return {};
    }
    return snapshotReaders().tasksFromSnapshot(project, record);
}

void sortProgrammeSnapshotTasks(QList<ProgrammeTask>& tasks) {
    // Without a registered sorter the list keeps the order it came in.
    if (snapshotReaders().sortTasks) {
        snapshotReaders().sortTasks(tasks);
    }
}

QList<ProgrammeTaskDependency> mobileProgrammeDependencies(const Json& value) {
    QList<ProgrammeTaskDependency> dependencies;
    if (!value.is_array()) {
        return dependencies;
    }
    for (const Json& entry : value) {
        if (!entry.is_object()) {
            continue;
        }
        // Both spellings are read, so links from the state document and links from a snapshot give
        // the same result. A link without a predecessor has nothing to point to and is skipped.
        const QString predecessor =
            looseText(firstPresent(entry, "predecessorId", "predecessor_id")).value_or(QString());
        if (predecessor.isEmpty()) {
            continue;
        }
        ProgrammeTaskDependency dependency;
        dependency.predecessorId = predecessor;
        const QString type = looseText(json::member(entry, "type")).value_or(QString());
        dependency.type = type.isEmpty() ? QStringLiteral("finish_start") : type;
        // A missing or unusable lag counts as 0 days. Negative lags are kept.
        dependency.lagDays =
            clampedInt(mobileIntOrNull(firstPresent(entry, "lagDays", "lag_days"))).value_or(0);
        dependencies.append(dependency);
    }
    return dependencies;
}

std::optional<ProgrammeTaskSegment> mobileProgrammeSegments(const Json& value) {
    if (!value.is_object()) {
        return std::nullopt;
    }
    // A segment needs both ends; with one missing or unreadable there is no bar to draw and
    // nothing is returned.
    const std::optional<DateTime> start = programmeRowDate(firstPresent(value, "startDate", "start_date"));
    const std::optional<DateTime> end = programmeRowDate(firstPresent(value, "endDate", "end_date"));
    if (!start || !end) {
        return std::nullopt;
    }
    return ProgrammeTaskSegment{*start, *end, looseText(json::member(value, "label"))};
}

// Differs from the reader for the site screens in three ways: sections stay in the list as rows of
// their own, rows without an id are dropped, and links keep their type and lag. Progress is judged
// as of `asOf`, and a failed parse gives an empty list.
QList<ProgrammeTask> mobileProgrammePdfTasksFromStateJson(const projects::Project& project,
                                                          const std::optional<QString>& stateJson,
                                                          const DateTime& asOf) {
    if (!stateJson || stateJson->trimmed().isEmpty()) {
        return {};
    }
    try {
        const Json document = json::parse(*stateJson);
        if (!document.is_object() || !json::member(document, "tasks").is_array()) {
            return {};
        }
        const Json& rows = json::member(document, "tasks");
        const programme::ProgrammeWorkingCalendar calendar =
            programme::ProgrammeWorkingCalendar::fromStateObject(document);

        // Collected before the tasks are read, so a task finds its section name wherever the
        // section row stands.
        QHash<QString, QString> sectionNames;
        for (const Json& row : rows) {
            if (!row.is_object() ||
                programmeRowText(row, "type").trimmed().toLower() != QStringLiteral("section")) {
                continue;
            }
            const QString id = programmeRowText(row, "id");
            const QString name = programmeRowName(row);
            if (!id.isEmpty() && !name.isEmpty()) {
                sectionNames.insert(id, name);
            }
        }

        QList<ProgrammeTask> tasks;
        for (const Json& row : rows) {
            if (!row.is_object()) {
                continue;
            }
            ProgrammeTask task;
            task.id = programmeRowText(row, "id");
            if (task.id.isEmpty()) {
                continue;
            }
            task.projectId = project.id;
            task.workspaceId = project.workspaceId;
            const QString name = programmeRowText(row, "name").trimmed();
            task.taskName = name.isEmpty() ? kUnnamedProgrammeRow : name;
            const QString type = programmeRowText(row, "type").trimmed().toLower();
            // Types other than section and milestone, and a missing type, are treated as plain
            // tasks.
            task.taskType = type == QStringLiteral("section") || type == QStringLiteral("milestone")
                                ? type
                                : QStringLiteral("task");
            // The planned value is taken once and used for both the task and its status, so the
            // two cannot disagree.
            const int planned = programme::programmePlannedProgressFromStateRow(row, asOf, calendar);
            task.plannedProgressPercentage = planned;
            task.calendar = calendar;
            task.progressPercentage = percentOf(json::member(row, "actual"));
            task.status = statusFor(task.progressPercentage, planned);
            if (task.taskType == QStringLiteral("section")) {
                // A section carries its own name as its heading, while other rows look theirs up
                // by section id. An unknown id leaves the heading unset.
                task.summarySection = programme::programmeDisplayText(json::member(row, "name"));
            } else if (const std::optional<QString> sectionId = looseText(json::member(row, "sectionId"))) {
                if (const auto found = sectionNames.constFind(*sectionId); found != sectionNames.cend()) {
                    task.summarySection = *found;
                }
            }
            // Comes from the row's "order" cell, not from its position in the document, and is the
            // first key of the sort below.
            task.sectionOrder = clampedInt(mobileIntOrNull(json::member(row, "order")));
            task.trade = programme::programmeDisplayText(json::member(row, "trade"));
            if (const std::optional<qint64> colour = mobileIntOrNull(json::member(row, "color"))) {
                task.barColor = mobileBarColourText(*colour);
            }
            task.barPattern = looseText(json::member(row, "pattern"));
            task.startDate = programmeRowDate(json::member(row, "startDate"));
            task.endDate = programmeRowDate(json::member(row, "endDate"));
            task.baselineStartDate = programmeRowDate(json::member(row, "baselineStartDate"));
            task.baselineEndDate = programmeRowDate(json::member(row, "baselineEndDate"));
            task.segments = programmeRowSegments(row);
            task.dependencies = mobileProgrammeDependencies(json::member(row, "dependencies"));
            for (const ProgrammeTaskDependency& dependency : task.dependencies) {
                task.predecessorIds.append(dependency.predecessorId);
            }
            const Json& critical = json::member(row, "critical");
            task.isCritical = critical.is_boolean() && critical.get<bool>();
            task.notes = looseText(json::member(row, "notes"));
            tasks.append(task);
        }
        // Stands in for a missing start, so undated rows come after the rows of the same order
        // that start before 2099. It is static, which lets the comparison use it without a
        // capture.
        static const qint64 kNoStart = DateTime::fromDate(QDate(2099, 1, 1)).microsecondsSinceEpoch();
        // Rows are sorted by order, with a missing one counted as 0, then by start. Rows equal in
        // both keep their document order, which needs the stable sort.
        std::stable_sort(tasks.begin(), tasks.end(), [](const ProgrammeTask& a, const ProgrammeTask& b) {
            const int sectionA = a.sectionOrder.value_or(0);
            const int sectionB = b.sectionOrder.value_or(0);
            if (sectionA != sectionB) {
                return sectionA < sectionB;
            }
            const qint64 startA = a.startDate ? a.startDate->microsecondsSinceEpoch() : kNoStart;
            const qint64 startB = b.startDate ? b.startDate->microsecondsSinceEpoch() : kNoStart;
            return startA < startB;
        });
        return tasks;
    } catch (const std::exception&) {
        return {};
    }
}

// Returns the digits as text without leading zeros, so the length of the number does not matter
// and nothing can overflow.
std::optional<QString> programmePdfWeekNumber(const std::optional<ProjectActionItem>& report) {
    if (!report) {
        return std::nullopt;
    }
    // The leading zeros are matched outside the captured group: "Week 007" gives "7". "Week 0"
    // still gives "0", because the group needs at least one digit.
    static const QRegularExpression week(QStringLiteral("\\bweek\\s+0*(\\d+)\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression siteNote(QStringLiteral("\\bSN-0*(\\d+)\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
    // Title, reference and details are tried in this order, and within one field a week goes
    // before a site note. A title with "SN-0012" therefore gives "12" even when the reference says
    // "Week 3".
    for (const std::optional<QString>& field :
         {std::optional<QString>(report->title), report->reference, report->details}) {
        const QString text = field.value_or(QString()).trimmed();
        if (text.isEmpty()) {
            continue;
        }
        for (const QRegularExpression* pattern : {&week, &siteNote}) {
            const QRegularExpressionMatch match = pattern->match(text);
            if (match.hasMatch()) {
                return match.captured(1);
            }
        }
    }
    return std::nullopt;
}

} // namespace corvane::mobile
