#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "features/programme/domain/programme_working_calendar.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvane::programme {

// One bar of a split programme row.
struct ProgrammeTaskSegment {
    DateTime startDate;
    DateTime endDate;
    std::optional<QString> label;

    // Reads {"start_date", "end_date", "label"}: none unless both dates parse. Throws
    // std::invalid_argument when "label" is neither text nor null.
    static std::optional<ProgrammeTaskSegment> fromJson(const Json& map);

    friend bool operator==(const ProgrammeTaskSegment&, const ProgrammeTaskSegment&) = default;
};

// One link from a predecessor row; the lag is in working days.
struct ProgrammeTaskDependency {
    QString predecessorId;
    QString type = QStringLiteral("finish_start");
    int lagDays = 0;
    std::optional<int> predecessorSegmentIndex;
    std::optional<int> successorSegmentIndex;

    // Reads {"predecessor_id", "type", "lag_days", "predecessor_segment_index",
    // "successor_segment_index"}: none without a predecessor id. Throws std::invalid_argument when
    // "lag_days" is not an integer or a segment index not a number.
    static std::optional<ProgrammeTaskDependency> fromJson(const Json& map);

    friend bool operator==(const ProgrammeTaskDependency&, const ProgrammeTaskDependency&) = default;
};

// A programme activity as the features outside the planner read it: a row of "programme_tasks",
// or a row rebuilt from the programme state document with that document's calendar attached.
struct ProgrammeTask {
    QString id;
    QString projectId;
    std::optional<QString> workspaceId;
    QString taskName;
    QString taskType = QStringLiteral("task");
    // A stored planned percentage that replaces the calculated one.
    std::optional<int> plannedProgressPercentage;
    // Set by the features that rebuild tasks from the state document; never read from a row.
    std::optional<ProgrammeWorkingCalendar> calendar;
    std::optional<QString> summarySection;
    std::optional<int> sectionOrder;
    std::optional<QString> trade;
    std::optional<QString> barColor;
    std::optional<QString> barPattern;
    std::optional<DateTime> startDate;
    std::optional<DateTime> endDate;
    std::optional<DateTime> baselineStartDate;
    std::optional<DateTime> baselineEndDate;
    QList<ProgrammeTaskSegment> segments;
    QStringList predecessorIds;
    QList<ProgrammeTaskDependency> dependencies;
    bool isCritical = false;
    int progressPercentage = 0;
    QString status = QStringLiteral("not_started");
    std::optional<QString> notes;
    std::optional<DateTime> createdAt;
    std::optional<DateTime> updatedAt;

    // Reads a "programme_tasks" row. Texts, integers and booleans must be of their kind (or null
    // where optional): anything else throws std::invalid_argument naming the column. Dates are
    // lenient: null or unparsable text reads as none, and a plain "yyyy-MM-dd" is local midnight.
    // Segments and dependencies that read as none are dropped.
    static ProgrammeTask fromJson(const Json& row);

    // Planned progress in whole percent as of the date: the stored percentage when there is one
    // (as it is), else worked out over the bars or the start and end, counting the worked days of
    // the calendar when there is one and every calendar day otherwise.
    int plannedProgressAsOf(const DateTime& asOf) const;

    // Unfinished and overlapping the eight days from the week's first day to the next week's
    // first day.
    bool isActiveThisWeek(const QDate& weekStart) const;

    // Unfinished and ending no later than seven days after today, overdue tasks included.
    bool isDueSoon(const QDate& today) const;

    // A copy with the progress clamped to 0..100 and the status following it: "complete" at 100,
    // else "behind", "on_track" or "ahead" of a stored planned percentage; unchanged without one.
    ProgrammeTask withProgressPercentage(int percent) const;

    friend bool operator==(const ProgrammeTask&, const ProgrammeTask&) = default;
};

} // namespace corvane::programme
