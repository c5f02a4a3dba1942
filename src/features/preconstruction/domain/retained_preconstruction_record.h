#pragma once

// What a won project keeps of its tender: the tender's details read live from its row and, when
// one was captured at award, the frozen programme and labour model of the planning project.

#include "core/json/json.h"
#include "core/time/date_time.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace corvane::permissions {
struct WorkspaceMember;
}

namespace corvane::preconstruction {

struct RetainedPreconstructionRecord {
    QString tenderName;
    QString clientName;
    std::optional<double> tenderValue;
    std::optional<DateTime> tenderReturnAt;
    std::optional<double> tenderMargin;
    std::optional<QString> leadEstimator;
    // Maps in the programme_tasks row layout.
    QList<Json> programmeTasks;
    // The labour model document.
    std::optional<Json> labourModel;
    // None when no baseline was captured.
    std::optional<DateTime> capturedAt;

    bool hasBaseline() const { return capturedAt.has_value(); }

    // From the tender row and its baseline row (an empty object when it has none). The baseline's
    // task rows win; without any, the tasks are rebuilt from its programme state. Values of the
    // wrong shape are left out.
    static RetainedPreconstructionRecord fromRows(const Json& tender, const Json& baseline);

    bool operator==(const RetainedPreconstructionRecord&) const = default;
};

// A planning project's dates, in local time.
struct PlanningProjectDates {
    std::optional<DateTime> start;
    std::optional<DateTime> handover;

    // From a projects row (or none): the forecast handover before the proposed one.
    static PlanningProjectDates fromRow(const Json& row);

    bool operator==(const PlanningProjectDates&) const = default;
};

// The programme state document's tasks as programme_tasks rows of the project (an array; empty
// when the state holds no task list). Progress is "actual" rounded, and the status follows it.
Json programmeTasksFromCapturedState(const Json& state, const QString& projectId);

// Managers, administrators, members who see the commercial figures and quantity surveyors (the
// job title lower-cased, not trimmed) may read a won project's tender record.
bool canViewRetainedRecord(const permissions::WorkspaceMember& member);

// The record page's formats: "GBP 1,250,000" (whole pounds), "3 Mar 2026", "12.5%", the capture
// time in local time as "3 Mar 2026 · 14:05"; "Not recorded" for what is missing.
QString retainedMoneyText(const std::optional<double>& pounds);
QString retainedDateText(const std::optional<QDate>& date);
QString retainedDateText(const std::optional<DateTime>& moment);
QString retainedMarginText(const std::optional<double>& percent);
QString retainedCapturedAtText(const DateTime& moment);

// One line of the retained tender programme.
struct RetainedProgrammeLine {
    QString name;
    // The trade, else the task type.
    QString tradeOrType;
    std::optional<QDate> start;
    std::optional<QDate> end;

    bool operator==(const RetainedProgrammeLine&) const = default;
};

// One role of the retained labour model.
struct RetainedLabourLine {
    QString name;
    int workingWeeks = 0;
    int operativeDays = 0;
    int weekendDays = 0;

    bool operator==(const RetainedLabourLine&) const = default;
};

// Earliest start first; a line without a start counts as starting in 2100. Stable otherwise.
QList<RetainedProgrammeLine> orderedProgrammeLines(QList<RetainedProgrammeLine> lines);

// The programme and labour model types belong to features above this one, which fill these at
// start-up: a task row as a line (none when the row cannot be read), and a labour model
// document's roles as lines in the model's order (none when the document cannot be read).
struct RetainedRecordReaders {
    std::function<std::optional<RetainedProgrammeLine>(const Json& taskRow)> programmeLine;
    std::function<std::optional<QList<RetainedLabourLine>>(const Json& labourModel)> labourLines;
};
void setRetainedRecordReaders(RetainedRecordReaders readers);
const RetainedRecordReaders& retainedRecordReaders();

} // namespace corvane::preconstruction
