/*
 * Rebuilds programme tasks from a saved JSON state text. The rows are passed over twice: first to
 * collect section names by id, then to build the tasks, because a task may refer to a section
 * listed further down. Small readers take loosely typed values, such as dates or numbers held as
 * text, and answer none or a fallback when they can't use one. A row lacking a usable id, start or
 * end is skipped alone, whereas an exception while reading any row empties the whole result.
 */
#include "features/reports/domain/programme_tasks_for_report.h"

#include "core/text/number_text.h"
#include "core/time/date_time.h"

#include <cmath>
#include <stdexcept>

namespace corvane::reports {

namespace {

const QString kDefaultBarColour = QStringLiteral("#6C63FF");

// A member of an object; null for anything else or a missing key.
const Json& stateMember(const Json& object, const char* key) {
    // Static because a reference to it is returned. A found member is referenced inside the object
    // instead, so the result must not outlive that object.
    static const Json none;
    if (!object.is_object()) {
        return none;
    }
    const auto found = object.find(key);
    return found == object.end() ? none : *found;
}

QString stateTextForm(const Json& value) {
    if (value.is_null()) {
        return {};
    }
    if (value.is_string()) {
        return QString::fromStdString(value.get_ref<const std::string&>());
    }
    // Numbers, booleans and containers come back as their JSON text, so a numeric name of 12 reads
    // as "12".
    return QString::fromStdString(value.dump());
}

std::optional<DateTime> stateDateTimeOf(const Json& value) {
    // Passing through the date alone drops any time of day held in the state.
    const std::optional<QDate> date = programmeStateDate(value);
    return date ? std::optional<DateTime>(DateTime::fromDate(*date)) : std::nullopt;
}

bool isSectionRowType(const QString& type) { return type == u"section" || type == u"summary"; }

// Lower case lets "Section" match in isSectionRowType, which compares exactly.
QString stateRowType(const Json& row) { return programmeStateText(stateMember(row, "type")).toLower(); }

} // namespace

QString programmeStateText(const Json& value, const QString& fallback) {
    // The fallback covers missing, null and blank values alike, since all of them are empty after
    // the trim.
    const QString text = stateTextForm(value).trimmed();
    return text.isEmpty() ? fallback : text;
}

std::optional<qint64> programmeStateInt(const Json& value) {
    if (value.is_number_integer()) {
        return value.get<qint64>();
    }
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        return number <= std::uint64_t(std::numeric_limits<qint64>::max()) ? std::optional<qint64>(qint64(number)) : std::nullopt;
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // This test must precede the conversion, as casting a double beyond the 64-bit range is
        // undefined; 9.0e18 lies just under the limit of about 9.22e18.
        if (!std::isfinite(number) || std::abs(number) > 9.0e18) {
            return std::nullopt;
        }
        // Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
        return qint64(std::round(number));
    }
    if (value.is_null()) {
        return std::nullopt;
    }
    const QString text = stateTextForm(value).trimmed();
    if (text.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive)) {
        bool ok = false;
        // The prefix is cut off before parsing in base 16, so "0x1F" gives 31.
        const qint64 number = text.mid(2).toLongLong(&ok, 16);
        return ok ? std::optional<qint64>(number) : std::nullopt;
    }
    return text::parseWholeNumber(text);
}

std::optional<QDate> programmeStateDate(const Json& value) {
    if (value.is_null()) {
        return std::nullopt;
    }
    // A text with a zone reads as UTC, one without as local time: either way its own date.
    const std::optional<DateTime> parsed = DateTime::parse(stateTextForm(value).trimmed());
    return parsed ? std::optional<QDate>(parsed->date()) : std::nullopt;
}

QString programmeStateHexColour(const Json& value) {
    const std::optional<qint64> number = programmeStateInt(value);
    if (!number) {
        return kDefaultBarColour;
    }
    // The mask keeps the low 24 bits, so 0xFF336699 gives "#336699"; padding to six digits turns
    // 255 into "#0000FF".
    return u'#' + QStringLiteral("%1").arg(quint64(*number) & 0xFFFFFFu, 6, 16, QChar(u'0')).toUpper();
}

QList<programme::ProgrammeTaskSegment> programmeStateSegments(const Json& value) {
    QList<programme::ProgrammeTaskSegment> segments;
    if (!value.is_array()) {
        return segments;
    }
    for (const Json& element : value) {
        if (!element.is_object()) {
            continue;
        }
        const std::optional<DateTime> start = stateDateTimeOf(stateMember(element, "startDate"));
        const std::optional<DateTime> end = stateDateTimeOf(stateMember(element, "endDate"));
        // A segment needs both ends; one with a single readable date is dropped and the rest are
        // kept.
        if (start && end) {
            segments << programme::ProgrammeTaskSegment{*start, *end, programmeStateText(stateMember(element, "label"))};
        }
    }
    return segments;
}

QList<programme::ProgrammeTaskDependency> programmeStateDependencies(const Json& value) {
    QList<programme::ProgrammeTaskDependency> dependencies;
    if (!value.is_array()) {
        return dependencies;
    }
    for (const Json& element : value) {
        if (!element.is_object()) {
            continue;
        }
        const std::optional<qint64> predecessor = programmeStateInt(stateMember(element, "predecessorId"));
        if (!predecessor) {
            continue;
        }
        programme::ProgrammeTaskDependency dependency;
        // Built from the parsed integer just as a task's own id is, so 7 and 7.0 both give "7" and
        // the two can be matched as text.
        dependency.predecessorId = QString::number(*predecessor);
        dependency.type = programmeStateText(stateMember(element, "type"), QStringLiteral("finish_start"));
        dependency.lagDays = int(programmeStateInt(stateMember(element, "lagDays")).value_or(0));
        dependencies << dependency;
    }
    return dependencies;
}

std::optional<programme::ProgrammeTask> programmeTaskFromStateRow(const projects::Project& project, const Json& row,
                                                                  const QHash<qint64, QString>& sectionNames,
                                                                  const programme::ProgrammeWorkingCalendar& calendar) {
    const std::optional<qint64> id = programmeStateInt(stateMember(row, "id"));
    const std::optional<DateTime> start = stateDateTimeOf(stateMember(row, "startDate"));
    const std::optional<DateTime> end = stateDateTimeOf(stateMember(row, "endDate"));
    // These three have no sensible default, so the row yields no task; every other field below has
    // a fallback or may stay unset.
    if (!id || !start || !end) {
        return std::nullopt;
    }
    const QString type = programmeStateText(stateMember(row, "type"), QStringLiteral("task")).toLower();
    const int progress = int(programmeStateInt(stateMember(row, "actual")).value_or(0));

    programme::ProgrammeTask task;
    task.id = QString::number(*id);
    task.projectId = project.id;
    task.workspaceId = project.workspaceId;
    task.taskName = programmeStateText(stateMember(row, "name"), QStringLiteral("Programme item"));
    // Both section spellings are stored as "section", so users of the task need to test for one
    // only.
    task.taskType = type == u"summary" ? QStringLiteral("section") : type;
    if (const std::optional<qint64> planned = programmeStateInt(stateMember(row, "plannedOverride"))) {
        task.plannedProgressPercentage = int(*planned);
    }
    task.calendar = calendar;
    // A section row heads its own section by name. Another row finds its section by id, and an id
    // absent from sectionNames leaves summarySection as it was.
    if (isSectionRowType(type)) {
        task.summarySection = programmeStateText(stateMember(row, "name"));
    } else if (const std::optional<qint64> sectionId = programmeStateInt(stateMember(row, "sectionId")); sectionId && sectionNames.contains(*sectionId)) {
        task.summarySection = sectionNames.value(*sectionId);
    }
    // Without a readable order the row's id takes its place.
    task.sectionOrder = int(programmeStateInt(stateMember(row, "order")).value_or(*id));
    task.trade = programmeStateText(stateMember(row, "trade"), QStringLiteral("Not set"));
    task.barColor = programmeStateHexColour(stateMember(row, "color"));
    task.barPattern = programmeStateText(stateMember(row, "pattern"), QStringLiteral("solid"));
    task.startDate = start;
    task.endDate = end;
    // Each baseline date falls back on its own to the current one, so a row without a baseline
    // shows no shift against it.
    task.baselineStartDate = stateDateTimeOf(stateMember(row, "baselineStartDate")).value_or(*start);
    task.baselineEndDate = stateDateTimeOf(stateMember(row, "baselineEndDate")).value_or(*end);
    task.segments = programmeStateSegments(stateMember(row, "segments"));
    task.dependencies = programmeStateDependencies(stateMember(row, "dependencies"));
    for (const programme::ProgrammeTaskDependency& dependency : task.dependencies) {
        // Repeats the dependencies' predecessors in the same order, duplicates included.
        task.predecessorIds << dependency.predecessorId;
    }
    const Json& critical = stateMember(row, "critical");
    // Missing or null leaves the default. Any other non-boolean, even 1 or "true", throws, and
    // programmeTasksFromStateJson then returns no tasks at all.
    if (critical.is_boolean()) {
        task.isCritical = critical.get<bool>();
    } else if (!critical.is_null()) {
        throw std::invalid_argument("critical is no truth value");
    }
    task.progressPercentage = progress;
    // Below 1, negatives included, is not started, 1 to 99 is in progress and 100 or more is
    // complete. Progress was rounded beforehand, so 99.6 counts as complete.
    task.status = progress >= 100 ? QStringLiteral("complete") : progress < 1 ? QStringLiteral("not_started") : QStringLiteral("in_progress");
    return task;
}

QList<programme::ProgrammeTask> programmeTasksFromStateJson(const projects::Project& project, const std::optional<QString>& stateJson) {
    if (!stateJson || stateJson->trimmed().isEmpty()) {
        return {};
    }
    try {
        const Json document = json::tryParse(stateJson->toUtf8());
        if (document.is_discarded() || !document.is_object()) {
            return {};
        }
        const Json& rows = stateMember(document, "tasks");
        if (!rows.is_array()) {
            return {};
        }
        // Read once from the whole text and handed to every task, as the calendar belongs to the
        // programme and not to a row.
        const programme::ProgrammeWorkingCalendar calendar = programme::ProgrammeWorkingCalendar::fromStateJson(*stateJson);
        QHash<qint64, QString> sectionNames;
        for (const Json& row : rows) {
            const std::optional<qint64> id = programmeStateInt(stateMember(row, "id"));
            // Dates aren't asked for here, so a section that yields no task for want of them still
            // lends its name to its tasks. If an id repeats, the later name replaces the earlier
            // one.
            if (row.is_object() && id && isSectionRowType(stateRowType(row))) {
                sectionNames.insert(*id, programmeStateText(stateMember(row, "name")));
            }
        }
        QList<programme::ProgrammeTask> tasks;
        for (const Json& row : rows) {
            if (!row.is_object()) {
                continue;
            }
            if (std::optional<programme::ProgrammeTask> task = programmeTaskFromStateRow(project, row, sectionNames, calendar)) {
                tasks << *task;
            }
        }
        return tasks;
    } catch (const std::exception&) {
        // Tasks already built are given up too, and the caller can't tell this empty list from a
        // programme without rows.
        return {};
    }
}

} // namespace corvane::reports
