/*
 * Reads a project's saved programme text into tasks, skipping what it cannot use instead of
 * failing. programmeTasksFromSavedState parses the text, checks its shape and builds one calendar
 * from the whole document; programmeTaskFromState then turns each list element into a task or
 * nothing. Tasks keep the order of the saved list.
 */
#include "features/master_programme/domain/master_programme_tasks.h"

#include "features/programme/domain/state_json_values.h"

namespace corvane::master_programme {

std::optional<programme::ProgrammeTask> programmeTaskFromState(const projects::Project& project, const Json& task,
                                                    const programme::ProgrammeWorkingCalendar& calendar) {
    const std::optional<int> id = programme::detail::stateInteger(json::member(task, "id"));
    const std::optional<DateTime> start = programme::detail::stateDateTime(json::member(task, "startDate"));
    const std::optional<DateTime> end = programme::detail::stateDateTime(json::member(task, "endDate"));
    const QString name = programme::detail::stateText(json::member(task, "name"));
    // These four are required, and lacking one drops the whole task. The fields read below fall
    // back to a default or stay empty.
    if (!id || !start || !end || name.isEmpty()) {
        return std::nullopt;
    }
    programme::ProgrammeTask read;
    read.id = QString::number(*id);
    read.projectId = project.id;
    read.workspaceId = project.workspaceId;
    read.taskName = name;
    // Lower case gives later code one spelling to compare. A task that falls back to the plain
    // type counts towards the row's dates, unlike a section or summary.
    read.taskType = programme::detail::stateText(json::member(task, "type"), QStringLiteral("task")).toLower();
    // Stays empty when absent, so no override remains different from an override of 0; the actual
    // progress below does become 0.
    read.plannedProgressPercentage = programme::detail::stateInteger(json::member(task, "plannedOverride"));
    read.calendar = calendar;
    read.startDate = start;
    read.endDate = end;
    // Without a saved baseline the task's own dates serve, so it shows no shift against its
    // baseline.
    read.baselineStartDate = programme::detail::stateDateTime(json::member(task, "baselineStartDate")).value_or(*start);
    read.baselineEndDate = programme::detail::stateDateTime(json::member(task, "baselineEndDate")).value_or(*end);
    read.progressPercentage = programme::detail::stateInteger(json::member(task, "actual")).value_or(0);
    // The status is derived from the progress and not read from the state: 100 or more is
    // complete, 1 to 99 in progress, 0 or less not started. The percentage itself is not clamped,
    // so 120 stays 120.
    read.status = read.progressPercentage >= 100 ? QStringLiteral("complete")
                  : read.progressPercentage >= 1 ? QStringLiteral("in_progress")
                                                 : QStringLiteral("not_started");
    return read;
}

QList<programme::ProgrammeTask> programmeTasksFromSavedState(const projects::Project& project,
                                                  const std::optional<QString>& stateJson) {
    QList<programme::ProgrammeTask> tasks;
    if (!stateJson || stateJson->trimmed().isEmpty()) {
        return tasks;
    }
    // Covers the field reading as well as the parsing. An exception at any element gives an empty
    // list, dropping the tasks already read, so a caller never gets part of a programme that
    // failed midway.
    try {
        const Json document = json::tryParse(stateJson->toUtf8());
        if (document.is_discarded() || !document.is_object()) {
            return tasks;
        }
        const Json& list = json::member(document, "tasks");
        if (!list.is_array()) {
            return tasks;
        }
        // Decoded once for the calendar and the tasks alike.
        const programme::ProgrammeWorkingCalendar calendar = programme::ProgrammeWorkingCalendar::fromStateObject(document);
        tasks.reserve(qsizetype(list.size()));
        for (const Json& element : list) {
            // An element of the wrong shape is passed over alone; the rest of the list is still
            // read.
            if (!element.is_object()) {
                continue;
            }
            if (std::optional<programme::ProgrammeTask> task = programmeTaskFromState(project, element, calendar)) {
                tasks.append(std::move(*task));
            }
        }
    } catch (const std::exception&) {
        return {};
    }
    return tasks;
}

} // namespace corvane::master_programme
