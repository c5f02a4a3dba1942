/*
 * Turns the "tasks" array of a programme state document into ProgrammeTask values.
 * dashboardProgrammeTasksFromState parses the text, builds one working calendar from it, and hands
 * each object row to dashboardProgrammeTaskFromState, which reads the fields through the reports
 * readers and fills in defaults. A row that lacks an essential field is skipped on its own, while
 * an exception from a row or from the calendar empties the whole result.
 */
#include "features/dashboard/domain/dashboard_programme_tasks.h"

#include "features/reports/domain/programme_tasks_for_report.h"

#include <stdexcept>

namespace corvane::dashboard {
namespace {

const Json& dashboardStateMember(const Json& object, const char* key) {
    return json::member(object, key);
}

// The value's own calendar date as local midnight (a UTC time keeps its UTC date).
std::optional<DateTime> dashboardStateDate(const Json& value) {
    // A value that yields no date stays empty here, so each caller decides whether that drops the
    // row or takes a fallback.
    const std::optional<QDate> date = reports::programmeStateDate(value);
    if (!date) {
        return std::nullopt;
    }
    return DateTime::fromDate(*date);
}

} // namespace

std::optional<programme::ProgrammeTask> dashboardProgrammeTaskFromState(const projects::Project& project,
                                                                        const Json& row,
                                                                        const programme::ProgrammeWorkingCalendar& calendar) {
    const std::optional<qint64> id = reports::programmeStateInt(dashboardStateMember(row, "id"));
    const std::optional<DateTime> start = dashboardStateDate(dashboardStateMember(row, "startDate"));
    const std::optional<DateTime> end = dashboardStateDate(dashboardStateMember(row, "endDate"));
    // Checked before any field is filled, because the id and both dates are dereferenced below,
    // including as fallbacks.
    if (!id || !start || !end) {
        return std::nullopt;
    }
    const QString type = reports::programmeStateText(dashboardStateMember(row, "type"), QStringLiteral("task")).toLower();

    programme::ProgrammeTask task;
    task.id = QString::number(*id);
    task.projectId = project.id;
    task.workspaceId = project.workspaceId;
    task.taskName = reports::programmeStateText(dashboardStateMember(row, "name"), QStringLiteral("Programme item"));
    // The type was lower-cased above, so "Summary" also becomes "section"; other types pass
    // through in lower case.
    task.taskType = type == QLatin1StringView("summary") ? QStringLiteral("section") : type;
    if (const std::optional<qint64> planned = reports::programmeStateInt(dashboardStateMember(row, "plannedOverride"))) {
        task.plannedProgressPercentage = int(*planned);
    }
    task.calendar = calendar;
    task.summarySection = reports::programmeStateText(dashboardStateMember(row, "sectionName"));
    // Without an "order" the id serves as the position: a row with id 7 and no order gets 7.
    task.sectionOrder = int(reports::programmeStateInt(dashboardStateMember(row, "order")).value_or(*id));
    task.trade = reports::programmeStateText(dashboardStateMember(row, "trade"), QStringLiteral("Not set"));
    task.barColor = reports::programmeStateHexColour(dashboardStateMember(row, "color"));
    task.barPattern = reports::programmeStateText(dashboardStateMember(row, "pattern"), QStringLiteral("solid"));
    task.startDate = start;
    task.endDate = end;
    // A missing baseline date takes the current one, so such a task shows no shift against its
    // baseline.
    task.baselineStartDate = dashboardStateDate(dashboardStateMember(row, "baselineStartDate")).value_or(*start);
    task.baselineEndDate = dashboardStateDate(dashboardStateMember(row, "baselineEndDate")).value_or(*end);
    // A missing or null flag leaves the task's default. Another type throws, which the list reader
    // turns into an empty list for the whole document.
    const Json& critical = dashboardStateMember(row, "critical");
    if (critical.is_boolean()) {
        task.isCritical = critical.get<bool>();
    } else if (!critical.is_null()) {
        throw std::invalid_argument("The programme task's \"critical\" is no truth value.");
    }
    // Progress is not clamped: the status follows the value the document holds.
    task.progressPercentage = int(reports::programmeStateInt(dashboardStateMember(row, "actual")).value_or(0));
    // Progress of 100 or 120 gives "complete", 0 or a negative value "not_started", and 1 to 99
    // "in_progress".
    task.status = task.progressPercentage >= 100 ? QStringLiteral("complete")
                  : task.progressPercentage < 1  ? QStringLiteral("not_started")
                                                 : QStringLiteral("in_progress");
    return task;
}

QList<programme::ProgrammeTask> dashboardProgrammeTasksFromState(const projects::Project& project,
                                                                 const std::optional<QString>& stateJson) {
    if (!stateJson || stateJson->trimmed().isEmpty()) {
        return {};
    }
    try {
        // Built once from the same text and passed to every row. It sits inside the try so that an
        // exception from it also ends in an empty list.
        const programme::ProgrammeWorkingCalendar calendar = programme::ProgrammeWorkingCalendar::fromStateJson(*stateJson);
        const Json document = json::tryParse(stateJson->toUtf8());
        if (document.is_discarded() || !document.is_object()) {
            return {};
        }
        // The rows are used by reference, so the parsed document has to stay alive until the loop
        // ends.
        const Json& rows = dashboardStateMember(document, "tasks");
        if (!rows.is_array()) {
            return {};
        }
        QList<programme::ProgrammeTask> tasks;
        for (const Json& row : rows) {
            if (!row.is_object()) {
                continue;
            }
            if (std::optional<programme::ProgrammeTask> task = dashboardProgrammeTaskFromState(project, row, calendar)) {
                tasks.append(*task);
            }
        }
        return tasks;
    } catch (const std::exception&) {
        // Tasks already collected are dropped too, so the caller gets either a full reading or
        // nothing, never a list cut off at the failing row.
        return {};
    }
}

} // namespace corvane::dashboard
