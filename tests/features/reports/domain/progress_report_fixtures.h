/*
 * Builds the tasks, records and dates that the progress report tests start from. Each builder
 * fills a few fields and leaves the others at their type's defaults, so a test sets what it cares
 * about afterwards. Days become midnight moments, while instants are parsed from text when the
 * hour matters.
 */
#pragma once

// Small records for the progress report tests: local dates at midnight unless a test says
// otherwise, so every case reads in calendar dates.

#include "features/actions/domain/project_action_item.h"
#include "features/programme/domain/programme_task.h"

#include <QDate>
#include <QString>

#include <optional>

namespace corvane::reports::testing {

inline QDate reportDay(int year, int month, int day) {
    return QDate(year, month, day);
}

inline DateTime reportMoment(int year, int month, int day) {
    return DateTime::fromDate(QDate(year, month, day));
}

// There is no fallback for text that does not parse, so pass a complete ISO timestamp with its
// offset.
inline DateTime reportInstant(const char* isoText) {
    return DateTime::parse(QString::fromLatin1(isoText)).value();
}

// The name doubles as the id, so tasks that must be told apart need different names. A missing
// start or end leaves that field untouched.
inline programme::ProgrammeTask reportTask(const char* name, std::optional<QDate> start,
                                           std::optional<QDate> end, int progress,
                                           const char* type = "task") {
    programme::ProgrammeTask task;
    task.id = QString::fromLatin1(name);
    task.taskName = QString::fromLatin1(name);
    task.taskType = QString::fromLatin1(type);
    if (start) {
        task.startDate = DateTime::fromDate(*start);
    }
    if (end) {
        task.endDate = DateTime::fromDate(*end);
    }
    task.progressPercentage = progress;
    return task;
}

// An open record raised (and last updated) on `raised`.
inline actions::ProjectActionItem reportRecord(const char* reference, const char* category,
                                               const DateTime& raised,
                                               std::optional<DateTime> due = std::nullopt) {
    // The reference doubles as the id, and the status keeps its default.
    actions::ProjectActionItem record;
    record.id = QString::fromLatin1(reference);
    record.projectId = QStringLiteral("p1");
    record.reference = QString::fromLatin1(reference);
    record.category = QString::fromLatin1(category);
    record.title = QStringLiteral("Title of ") + QString::fromLatin1(reference);
    record.raisedAt = raised;
    record.createdAt = raised;
    record.updatedAt = raised;
    record.dueAt = due;
    return record;
}

} // namespace corvane::reports::testing
