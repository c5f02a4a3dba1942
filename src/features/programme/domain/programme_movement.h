#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace corvane::programme {

// One logged change of a programme row's dates, kept in the "programmeMovements" list of the
// programme state document.
struct ProgrammeMovement {
    QString id;
    int taskId = 0;
    QString taskName;
    QString trade;
    QDate oldStartDate;
    QDate oldEndDate;
    QDate newStartDate;
    QDate newEndDate;
    // Calendar days moved, positive when later.
    int startDeltaDays = 0;
    int finishDeltaDays = 0;
    QString reason;
    DateTime changedAt;

    // None unless the entry has an id, a task id, a task name, the four dates and "changedAt".
    // Texts are trimmed, dates reduced to calendar dates, and missing deltas worked out from the
    // dates; "changedAt" keeps its time and zone.
    static std::optional<ProgrammeMovement> fromJson(const Json& map);
    // Dates as local midnight ("2026-03-02T00:00:00.000"), "changedAt" in UTC ending "Z".
    Json toJson() const;

    // "Delayed", "Brought forward" or "Date adjusted".
    QString movementType() const;
    // The type and, when anything moved, " by " and the days moved ("Delayed by 3 days").
    QString movementLabel() const;
    // Whether the calendar date of "changedAt" (its UTC date for a UTC value) lies from `from`
    // to `to`, both included.
    bool changedWithin(const QDate& from, const QDate& to) const;

    friend bool operator==(const ProgrammeMovement&, const ProgrammeMovement&) = default;
};

// The movements of a programme state text, in order; empty for missing or unreadable text.
QList<ProgrammeMovement> programmeMovementsFromStateJson(const QString& stateJson);
// The readable movements of a "programmeMovements" value; non-lists and bad entries read as none.
QList<ProgrammeMovement> programmeMovementsFromState(const Json& value);

} // namespace corvane::programme
