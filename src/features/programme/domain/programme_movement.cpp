/*
 * Reads, writes and words the logged date changes of programme rows. A state text is parsed, its
 * list is walked, and each entry either becomes a complete movement or is left out without
 * stopping the rest. The wording and the date filter work from the stored deltas and the change
 * time, not from the four dates.
 */
#include "features/programme/domain/programme_movement.h"

#include "features/programme/domain/programme_calendar_date.h"
#include "features/programme/domain/state_json_values.h"

#include <cstdlib>

namespace corvane::programme {

namespace {

// A null member gives none, while a blank one gives an empty text, so callers that need a value
// check for both.
std::optional<QString> trimmedText(const Json& map, std::string_view key) {
    const Json& value = json::member(map, key);
    if (value.is_null()) {
        return std::nullopt;
    }
    return detail::textForm(value).trimmed();
}

} // namespace

std::optional<ProgrammeMovement> ProgrammeMovement::fromJson(const Json& map) {
    if (!map.is_object()) {
        return std::nullopt;
    }
    const auto id = trimmedText(map, "id");
    const auto taskId = detail::stateInteger(json::member(map, "taskId"));
    const auto taskName = trimmedText(map, "taskName");
    const auto oldStart = detail::stateDate(json::member(map, "oldStartDate"));
    const auto oldEnd = detail::stateDate(json::member(map, "oldEndDate"));
    const auto newStart = detail::stateDate(json::member(map, "newStartDate"));
    const auto newEnd = detail::stateDate(json::member(map, "newEndDate"));
    const Json& changedAtValue = json::member(map, "changedAt");
    const auto changedAt =
        changedAtValue.is_null() ? std::nullopt : DateTime::parse(detail::textForm(changedAtValue));
    // One missing or unreadable required field rejects the whole entry; trade, reason and the
    // deltas may be absent.
    if (!id || id->isEmpty() || !taskId || !taskName || taskName->isEmpty() || !oldStart || !oldEnd ||
        !newStart || !newEnd || !changedAt) {
        return std::nullopt;
    }
    ProgrammeMovement movement;
    movement.id = *id;
    movement.taskId = *taskId;
    movement.taskName = *taskName;
    movement.trade = trimmedText(map, "trade").value_or(QString());
    movement.oldStartDate = *oldStart;
    movement.oldEndDate = *oldEnd;
    movement.newStartDate = *newStart;
    movement.newEndDate = *newEnd;
    // A stored delta wins even if the dates say otherwise. Without one, a start moved from 2 to 5
    // March gives 3.
    movement.startDeltaDays = detail::stateInteger(json::member(map, "startDeltaDays"))
                                  .value_or(programmeCalendarDayDifference(*newStart, *oldStart));
    movement.finishDeltaDays = detail::stateInteger(json::member(map, "finishDeltaDays"))
                                   .value_or(programmeCalendarDayDifference(*newEnd, *oldEnd));
    movement.reason = trimmedText(map, "reason").value_or(QString());
    movement.changedAt = *changedAt;
    return movement;
}

Json ProgrammeMovement::toJson() const {
    // The deltas are written out even when they were worked out on reading, so after a save they
    // count as stored values.
    return Json{{"id", id.toStdString()},
                {"taskId", taskId},
                {"taskName", taskName.toStdString()},
                {"trade", trade.toStdString()},
                {"oldStartDate", detail::stateDateText(oldStartDate)},
                {"oldEndDate", detail::stateDateText(oldEndDate)},
                {"newStartDate", detail::stateDateText(newStartDate)},
                {"newEndDate", detail::stateDateText(newEndDate)},
                {"startDeltaDays", startDeltaDays},
                {"finishDeltaDays", finishDeltaDays},
                {"reason", reason.toStdString()},
                {"changedAt", changedAt.toUtcIsoString().toStdString()}};
}

QString ProgrammeMovement::movementType() const {
    const int s = startDeltaDays;
    const int f = finishDeltaDays;
    // One end may stay put: start 0 and finish 3 is "Delayed". Ends moving in opposite directions,
    // such as -2 and 3, match neither test and end as "Date adjusted", as does no movement at all.
    if (s >= 0 && f >= 0 && (s > 0 || f > 0)) {
        return QStringLiteral("Delayed");
    }
    if (s <= 0 && f <= 0 && (s < 0 || f < 0)) {
        return QStringLiteral("Brought forward");
    }
    return QStringLiteral("Date adjusted");
}

QString ProgrammeMovement::movementLabel() const {
    // The finish delta is the one reported, and the start delta stands in when the finish did not
    // move: -2 and 3 reads "Date adjusted by 3 days". Widening before taking the absolute value
    // keeps the lowest int from overflowing.
    const qint64 days = std::llabs(qint64(finishDeltaDays != 0 ? finishDeltaDays : startDeltaDays));
    if (days == 0) {
        return movementType();
    }
    return movementType() + QStringLiteral(" by %1 day").arg(days) +
           (days == 1 ? QString() : QStringLiteral("s"));
}

bool ProgrammeMovement::changedWithin(const QDate& from, const QDate& to) const {
    const QDate changed = changedAt.date();
    return !(changed < from) && !(changed > to);
}

QList<ProgrammeMovement> programmeMovementsFromState(const Json& value) {
    QList<ProgrammeMovement> movements;
    if (!value.is_array()) {
        return movements;
    }
    for (const Json& entry : value) {
        if (auto movement = ProgrammeMovement::fromJson(entry)) {
            movements.append(*movement);
        }
    }
    return movements;
}

QList<ProgrammeMovement> programmeMovementsFromStateJson(const QString& stateJson) {
    if (stateJson.trimmed().isEmpty()) {
        return {};
    }
    // An exception while reading any entry empties the whole result, including entries already
    // read. programmeMovementsFromState called directly lets such an exception through.
    try {
        const Json document = json::tryParse(stateJson.toUtf8());
        if (document.is_discarded() || !document.is_object()) {
            return {};
        }
        return programmeMovementsFromState(json::member(document, "programmeMovements"));
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace corvane::programme
