/*
 * Changes of programme dates, with the knock-on move of the rows linked behind them, are worked
 * out here twice: on the site app's own rows and on the stored programme document.
 * applyProgrammeDateAdjustment takes one change, refuses it or records it in the state, and
 * re-dates the row and its successors in memory. writeProgrammeUpdateIntoDocument replays a list
 * of such changes on the JSON and logs a movement for each row it shifts by them. Both measure a
 * row's own move in calendar days but carry successors by working days through followOnMoved. Both
 * also start a repeated move from the dates before the earlier one, so shifts do not add up.
 */
#include "features/mobile/domain/mobile_programme_adjustments.h"

#include "features/mobile/domain/mobile_values.h"
#include "features/programme/domain/programme_calendar_date.h"
#include "features/programme/domain/programme_progress_calculation.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace corvane::mobile {

using programme::addProgrammeCalendarDays;
using programme::programmeCalendarDayDifference;

const QString kMobileSplitBarsMessage =
    QStringLiteral("Move split bars together using the same start and finish shift. Edit individual bar "
                   "lengths on desktop.");

namespace {

// Gives the first entry for the task, or the list's end. The list type is a template parameter so
// that a const list yields a read-only iterator and a mutable one an iterator through which the
// entry can be overwritten.
template <typename List> auto findByTask(List& list, const QString& taskId) {
    return std::find_if(list.begin(), list.end(), [&](const auto& each) { return each.taskId == taskId; });
}

// Only the day is kept and a time of day is dropped. Absent, blank or unreadable text gives none,
// and the callers then leave that row's dates alone.
std::optional<QDate> programmeRowStoredDate(const Json& row, const char* key) {
    const std::optional<QString> text = looseText(json::member(row, key));
    if (!text) {
        return std::nullopt;
    }
    const std::optional<DateTime> parsed = DateTime::parse(text->trimmed());
    return parsed && parsed->isValid() ? std::optional<QDate>(parsed->date()) : std::nullopt;
}

QString programmeRowStoredText(const Json& row, const char* key) {
    return looseText(json::member(row, key)).value_or(QString()).trimmed();
}

// The working days a move passes: those after `from` up to and including `to`, negative going back.
int workingDaysMoved(const programme::ProgrammeWorkingCalendar& calendar, const QDate& from, const QDate& to) {
    // The start day itself is not counted, so equal dates give 0. With Saturday and Sunday off,
    // Friday to Monday gives 1, Monday back to Friday gives -1, and Friday to Saturday gives 0.
    const int step = to >= from ? 1 : -1;
    int days = 0;
    for (QDate date = from; date != to;) {
        date = date.addDays(step);
        days += calendar.isNonWorkingDay(date) ? 0 : 1;
    }
    return step * days;
}

// The counterpart of workingDaysMoved: steps day by day and uses up one of `days` only on a
// working day. With weekends off, Friday plus 1 is Monday. Zero days returns the date as it is,
// even when that is a non-working day.
QDate movedByWorkingDays(const programme::ProgrammeWorkingCalendar& calendar, const QDate& date, int days) {
    const int step = days >= 0 ? 1 : -1;
    QDate moved = date;
    for (int left = std::abs(days); left > 0;) {
        moved = moved.addDays(step);
        left -= calendar.isNonWorkingDay(moved) ? 0 : 1;
    }
    return moved;
}

struct FollowOnDates {
    QDate start;
    QDate end;
};

// A follow-on row moved by working days, as the planner's calendar counts them: its start moves
// by them and its finish keeps the working days the row had. A split row moves whole by its
// start's calendar days, so its bars keep their shape.
FollowOnDates followOnMoved(const programme::ProgrammeWorkingCalendar& calendar, const QDate& start, const QDate& end,
                            int days, bool split) {
    const QDate newStart = movedByWorkingDays(calendar, start, days);
    // A finish before the start takes this path too, since the count below would find no days in
    // it. A split row from Thursday to Tuesday moved by 1 working day starts on Friday and ends on
    // Wednesday.
    if (split || end < start) {
        return {newStart, end.addDays(start.daysTo(newStart))};
    }
    int worked = 0;
    for (QDate date = start; date <= end; date = date.addDays(1)) {
        worked += calendar.isNonWorkingDay(date) ? 0 : 1;
    }
    // A row lying wholly on non-working days has no working length to keep, so it keeps its
    // calendar length. Without this the loop below would stop at once and shrink the row to a
    // single day: Saturday to Sunday moved by 1 becomes Monday to Tuesday.
    if (worked == 0) {
        return {newStart, newStart.addDays(start.daysTo(end))};
    }
    QDate newEnd = newStart;
    // The new start counts as the first worked day when it is one. Thursday to Monday is 3 working
    // days with weekends off; moved by 1 it starts on Friday (1), passes the weekend, and ends on
    // Tuesday (3).
    for (int counted = calendar.isNonWorkingDay(newStart) ? 0 : 1; counted < worked;) {
        newEnd = newEnd.addDays(1);
        counted += calendar.isNonWorkingDay(newEnd) ? 0 : 1;
    }
    return {newStart, newEnd};
}

} // namespace

// Calendar days, non-working ones included, for labels, the movement log and the split-bar check.
// Successors are shifted by programmeSuccessorWorkingShift instead, so the two figures can differ
// for one move.
int MobileProgrammeDateAdjustment::startDeltaDays() const {
    return programmeCalendarDayDifference(newStart, oldStart);
}

int MobileProgrammeDateAdjustment::finishDeltaDays() const {
    return programmeCalendarDayDifference(newEnd, oldEnd);
}

// A stable number for an id that is not itself a number: the 32-bit FNV-1a hash of its UTF-8
// bytes, made non-negative. The same id gives the same number on each run, which logged movements
// rely on, but two different ids can share one.
int mobileProgrammeTaskNumber(const QString& taskId) {
    quint32 hash = 2166136261u;
    for (const char byte : taskId.toUtf8()) {
        hash ^= quint8(byte);
        hash *= 16777619u;
    }
    const qint32 signedHash = qint32(hash);
    // The one value whose absolute value an int cannot hold.
    return signedHash == std::numeric_limits<qint32>::min() ? std::numeric_limits<qint32>::max()
                                                            : std::abs(signedHash);
}

programme::ProgrammeMovement MobileProgrammeDateAdjustment::toMovement() const {
    programme::ProgrammeMovement movement;
    // The task id is part of the movement id because follow-on moves carry the same adjustedAt as
    // the move that caused them; the time alone would not tell them apart.
    movement.id =
        QStringLiteral("mobile-programme-move-%1-%2").arg(adjustedAt.microsecondsSinceEpoch()).arg(taskId);
    // An id such as "42" is kept as 42. Text that is not a number, or a number too large for an
    // int such as "3000000000", fails the conversion and is hashed.
    bool numeric = false;
    const int parsed = taskId.toInt(&numeric);
    movement.taskId = numeric ? parsed : mobileProgrammeTaskNumber(taskId);
    movement.taskName = taskName;
    movement.trade = trade;
    movement.oldStartDate = oldStart;
    movement.oldEndDate = oldEnd;
    movement.newStartDate = newStart;
    movement.newEndDate = newEnd;
    movement.startDeltaDays = startDeltaDays();
    movement.finishDeltaDays = finishDeltaDays();
    const QString who = responsibility.trimmed();
    const QString why = reason.trimmed();
    movement.reason = QStringLiteral("Responsibility: ") +
                      (who.isEmpty() ? QStringLiteral("Unallocated") : who) + QStringLiteral(". Reason: ") +
                      (why.isEmpty() ? QStringLiteral("No reason recorded") : why);
    movement.changedAt = adjustedAt;
    return movement;
}

// Walks the links breadth first, one frontier at a time, so indirect successors are found as well
// as direct ones. Each pass reads all the rows for each frontier id.
QList<MobileProgrammeTask> linkedProgrammeSuccessors(const QList<MobileProgrammeTask>& rows,
                                                     const MobileProgrammeTask& row) {
    QList<MobileProgrammeTask> found;
    // The starting row counts as visited, so a loop of links ends and never returns the row as its
    // own successor. A row reached by two paths is listed once.
    QSet<QString> visited{row.id};
    QStringList frontier{row.id};
    while (!frontier.isEmpty()) {
        QStringList next;
        for (const QString& id : frontier) {
            for (const MobileProgrammeTask& candidate : rows) {
                if (!visited.contains(candidate.id) && candidate.predecessorIds.contains(id)) {
                    visited.insert(candidate.id);
                    found.append(candidate);
                    next.append(candidate.id);
                }
            }
        }
        frontier = next;
    }
    // Rows without a start sort as if they began on this date. The sort is stable, so rows with
    // equal starts stay in the order the walk found them.
    static const qint64 kNoStart = DateTime::fromDate(QDate(2099, 1, 1)).microsecondsSinceEpoch();
    std::stable_sort(found.begin(), found.end(),
                     [](const MobileProgrammeTask& a, const MobileProgrammeTask& b) {
                         return (a.startDate ? a.startDate->microsecondsSinceEpoch() : kNoStart) <
                                (b.startDate ? b.startDate->microsecondsSinceEpoch() : kNoStart);
                     });
    return found;
}

// The finish decides, and the start counts only when the finish stays put. A finish 3 days later
// with a start 1 day later gives 3; an unchanged finish with a start 2 days later gives 2.
int programmeSuccessorShiftDays(const QDate& revisedFinish, const QDate& revisedStart,
                                const QDate& currentFinish, const QDate& currentStart) {
    const int finish = programmeCalendarDayDifference(revisedFinish, currentFinish);
    return finish != 0 ? finish : programmeCalendarDayDifference(revisedStart, currentStart);
}

int programmeSuccessorShiftDays(const MobileProgrammeDateAdjustment& adjustment) {
    return programmeSuccessorShiftDays(adjustment.newEnd, adjustment.newStart, adjustment.oldEnd,
                                       adjustment.oldStart);
}

// Which end decides is chosen by calendar days, but the result is in working days. A finish moved
// from Friday to Saturday is therefore the deciding end and yields 0 with weekends off, even if
// the start moved too.
int programmeSuccessorWorkingShift(const programme::ProgrammeWorkingCalendar& calendar,
                                   const MobileProgrammeDateAdjustment& adjustment) {
    return adjustment.finishDeltaDays() != 0 ? workingDaysMoved(calendar, adjustment.oldEnd, adjustment.newEnd)
                                             : workingDaysMoved(calendar, adjustment.oldStart, adjustment.newStart);
}

// The pointer looks into the list itself, so it holds only until `direct` is next changed. Null
// means the row has no move of its own.
const MobileProgrammeDateAdjustment* MobileProgrammeAdjustments::directFor(const QString& taskId) const {
    const auto found = findByTask(direct, taskId);
    return found == direct.cend() ? nullptr : &*found;
}

const MobileProgrammeDateAdjustment* MobileProgrammeAdjustments::followOnFor(const QString& taskId) const {
    const auto found = findByTask(followOn, taskId);
    return found == followOn.cend() ? nullptr : &*found;
}

// A returned text is the message for a refused move. No text means the move was applied, or that
// no row has the id and nothing was done. All results are worked out before the state is touched,
// so a refusal leaves it unchanged.
std::optional<QString> applyProgrammeDateAdjustment(MobileProgrammeAdjustments& state,
                                                    const MobileProgrammeDateAdjustment& given,
                                                    const DateTime& now) {
    const auto rowAt = std::find_if(state.rows.cbegin(), state.rows.cend(),
                                    [&](const MobileProgrammeTask& each) { return each.id == given.taskId; });
    if (rowAt == state.rows.cend()) {
        return std::nullopt;
    }
    // A copy, because the entry in state.rows is overwritten at the end while the name, id and
    // calendar are still in use.
    const MobileProgrammeTask row = *rowAt;
    MobileProgrammeDateAdjustment adjustment = given;
    const MobileProgrammeDateAdjustment* previous = state.directFor(row.id);
    // A second move of the same row keeps the dates from before the first. Moved from the 2nd to
    // the 4th and then to the 5th, it is recorded as one move from the 2nd to the 5th, and the
    // successor shift is worked out for that whole distance.
    if (previous) {
        adjustment.oldStart = previous->oldStart;
        adjustment.oldEnd = previous->oldEnd;
    }
    // The bars of a split row move as one block, so start and finish must shift alike: 2 and 2
    // passes, 2 and 3 is refused. This has to follow the lines above, since the shifts are
    // measured from the restored old dates.
    if (!row.segments.isEmpty() && adjustment.startDeltaDays() != adjustment.finishDeltaDays()) {
        return kMobileSplitBarsMessage;
    }
    // Follow-on rows move by the working days the row's own move passes, on the programme's calendar.
    const int newShift = adjustment.moveSuccessors ? programmeSuccessorWorkingShift(row.calendar, adjustment) : 0;

    struct Move {
        QString id;
        QDate start;
        QDate end;
    };
    QList<Move> moves;
    QList<MobileProgrammeDateAdjustment> followOns;
    for (const MobileProgrammeTask& successor : linkedProgrammeSuccessors(state.rows, row)) {
        // A successor the user moved directly keeps its dates, and one lacking a date cannot be
        // shifted. Rows further down the links are still reached, because the walk does not stop
        // at such a row.
        if (state.directFor(successor.id) || !successor.startDate || !successor.endDate) {
            continue;
        }
        // The dates before this row's earlier move carried it on.
        const MobileProgrammeDateAdjustment* caused = state.followOnFor(successor.id);
        // If this row's earlier move carried the successor, the shift starts again from its old
        // dates. A successor first on Monday the 2nd and carried 2 days to the 4th goes to the 5th
        // when the total becomes 3, not on from the 4th. If another row carried it, its present
        // dates are the base and the shifts add up.
        const bool carried = caused && caused->sourceTaskId == row.id;
        const QDate baseStart = carried ? caused->oldStart : successor.startDate->date();
        const QDate baseEnd = carried ? caused->oldEnd : successor.endDate->date();
        const FollowOnDates moved =
            followOnMoved(successor.calendar, baseStart, baseEnd, newShift, !successor.segments.isEmpty());
        const Move move{successor.id, moved.start, moved.end};
        // Kept even when the shift is zero, so that a successor carried by the earlier move starts
        // on its old day again once the move is taken back or its follow-on is switched off. Only
        // a real shift gets a follow-on record below.
        moves.append(move);
        if (adjustment.moveSuccessors && newShift != 0) {
            MobileProgrammeDateAdjustment followOn;
            followOn.taskId = successor.id;
            followOn.taskName = successor.name;
            const QString trade = successor.trade.trimmed();
            followOn.trade = trade.isEmpty() ? adjustment.responsibility : trade;
            followOn.oldStart = baseStart;
            followOn.oldEnd = baseEnd;
            followOn.newStart = move.start;
            followOn.newEnd = move.end;
            followOn.reason = QStringLiteral("Linked follow-on adjustment from ") + row.name +
                              QStringLiteral(". ") + adjustment.reason;
            followOn.responsibility = adjustment.responsibility;
            followOn.adjustedAt = adjustment.adjustedAt;
            followOn.sourceTaskId = row.id;
            followOns.append(followOn);
        }
    }

    if (const auto found = findByTask(state.direct, row.id); found != state.direct.end()) {
        *found = adjustment;
    } else {
        state.direct.append(adjustment);
    }
    // Clears the whole result of the row's earlier move first, so successors that no longer shift
    // leave no stale record behind. The new ones then go in with at most one entry per task,
    // replacing an entry caused by another row.
    state.followOn.removeIf(
        [&](const MobileProgrammeDateAdjustment& each) { return each.sourceTaskId == row.id; });
    for (const MobileProgrammeDateAdjustment& followOn : followOns) {
        if (const auto found = findByTask(state.followOn, followOn.taskId); found != state.followOn.end()) {
            *found = followOn;
        } else {
            state.followOn.append(followOn);
        }
    }
    QHash<QString, Move> movedTo;
    for (const Move& move : moves) {
        movedTo.insert(move.id, move);
    }
    for (MobileProgrammeTask& each : state.rows) {
        if (each.id == row.id) {
            // copyWith takes the finish before the start.
            each = each.copyWith(DateTime::fromDate(adjustment.newEnd),
                                 DateTime::fromDate(adjustment.newStart), now);
        } else if (const auto move = movedTo.constFind(each.id); move != movedTo.cend()) {
            each = each.copyWith(DateTime::fromDate(move->end), DateTime::fromDate(move->start), now);
        }
    }
    return std::nullopt;
}

// Returns the date adjustments whose rows were still in the document; follow-on moves are logged
// but not returned. `shiftsInDocument` may be null. If given, it is read for the shifts earlier
// writes made and updated with those made now, so the caller must keep it between writes.
QList<MobileProgrammeDateAdjustment>
writeProgrammeUpdateIntoDocument(Json& document, const QHash<QString, int>& actuals,
                                 const QList<MobileProgrammeDateAdjustment>& dateAdjustments,
                                 MobileProgrammeFollowOnShifts* shiftsInDocument) {
    QList<MobileProgrammeDateAdjustment> reached;
    // The document's own calendar is used for every row here, not the one held in the app's rows.
    const programme::ProgrammeWorkingCalendar calendar = programme::ProgrammeWorkingCalendar::fromStateObject(document);
    const auto isSplit = [](const Json& row) {
        const Json& segments = json::member(row, "segments");
        return segments.is_array() && !segments.empty();
    };
    Json& tasks = document["tasks"];
    // Maps an id to its position in the list, which stays valid because no row is added or removed
    // below. Where two rows share an id the later one wins; rows with a null id cannot be reached.
    QHash<QString, size_t> index;
    for (size_t i = 0; i < tasks.size(); ++i) {
        if (tasks[i].is_object() && !json::member(tasks[i], "id").is_null()) {
            index.insert(looseText(tasks[i]["id"]).value_or(QString()), i);
        }
    }
    for (auto actual = actuals.cbegin(); actual != actuals.cend(); ++actual) {
        if (const auto found = index.constFind(actual.key()); found != index.cend()) {
            // Kept within 0 to 100: 120 is stored as 100 and -5 as 0. Progress for an id the
            // document does not have is dropped.
            tasks[*found]["actual"] = std::clamp(actual.value(), 0, 100);
        }
    }
    if (!dateAdjustments.isEmpty()) {
        // Gathered before any row is moved, so a row with its own adjustment is left out of
        // follow-on shifts wherever it stands in the list.
        QSet<QString> ownMoves;
        for (const MobileProgrammeDateAdjustment& adjustment : dateAdjustments) {
            ownMoves.insert(adjustment.taskId);
        }
        // Earlier movements come first and new ones are appended. Entries that are not objects are
        // dropped, and the list replaces the stored one only after the loop.
        Json movements = Json::array();
        for (const Json& entry : json::member(document, "programmeMovements")) {
            if (entry.is_object()) {
                movements.push_back(entry);
            }
        }
        for (const MobileProgrammeDateAdjustment& adjustment : dateAdjustments) {
            const auto found = index.constFind(adjustment.taskId);
            if (found == index.cend()) {
                continue; // deleted on the desktop meanwhile
            }
            programme::moveProgrammeStateRowDates(tasks[*found], adjustment.newStart, adjustment.newEnd);
            movements.push_back(adjustment.toMovement().toJson());
            reached.append(adjustment);
            if (shiftsInDocument) {
                // Takes back what an earlier write of this move did to its successors before
                // shifting them again. With 2 recorded and 3 wanted, a row goes back 2 and then on
                // 3, ending 3 from its old place rather than 5. Taking the record also removes it,
                // and this runs before the checks below, so a move that no longer carries
                // successors still undoes the old shift.
                const QHash<QString, int> earlier = shiftsInDocument->take(adjustment.taskId);
                for (auto given = earlier.cbegin(); given != earlier.cend(); ++given) {
                    const auto successor = index.constFind(given.key());
                    if (successor == index.cend() || ownMoves.contains(given.key())) {
                        continue;
                    }
                    Json& row = tasks[*successor];
                    const std::optional<QDate> start = programmeRowStoredDate(row, "startDate");
                    const std::optional<QDate> end = programmeRowStoredDate(row, "endDate");
                    if (start && end) {
                        const FollowOnDates back = followOnMoved(calendar, *start, *end, -given.value(), isSplit(row));
                        programme::moveProgrammeStateRowDates(row, back.start, back.end);
                    }
                }
            }
            if (!adjustment.moveSuccessors) {
                continue;
            }
            const int shift = programmeSuccessorWorkingShift(calendar, adjustment);
            if (shift == 0) {
                continue;
            }
            // The ids come from the adjustment itself; the links in the document are not followed
            // here.
            for (const QString& successorId : adjustment.successorIds) {
                const auto successor = index.constFind(successorId);
                // A row with a move of its own keeps its own dates.
                if (successor == index.cend() || ownMoves.contains(successorId)) {
                    continue;
                }
                Json& row = tasks[*successor];
                // Read afresh for each adjustment, so a row that follows two moved rows is shifted
                // by the second from where the first left it.
                const std::optional<QDate> start = programmeRowStoredDate(row, "startDate");
                const std::optional<QDate> end = programmeRowStoredDate(row, "endDate");
                if (!start || !end) {
                    continue;
                }
                MobileProgrammeDateAdjustment followOn;
                followOn.taskId = successorId;
                const QString name = programmeRowStoredText(row, "name");
                followOn.taskName = name.isEmpty() ? QStringLiteral("Linked programme row") : name;
                const QString trade = programmeRowStoredText(row, "trade");
                followOn.trade = trade.isEmpty() ? adjustment.trade : trade;
                followOn.oldStart = *start;
                followOn.oldEnd = *end;
                const FollowOnDates moved = followOnMoved(calendar, *start, *end, shift, isSplit(row));
                followOn.newStart = moved.start;
                followOn.newEnd = moved.end;
                followOn.reason = QStringLiteral("Linked follow-on adjustment from ") + adjustment.taskName +
                                  QStringLiteral(". ") + adjustment.reason;
                followOn.responsibility = adjustment.responsibility;
                followOn.adjustedAt = adjustment.adjustedAt;
                followOn.sourceTaskId = adjustment.taskId;
                programme::moveProgrammeStateRowDates(row, followOn.newStart, followOn.newEnd);
                movements.push_back(followOn.toMovement().toJson());
                // Remembered under the moved row and then the successor, in working days, which is
                // the form the undo step above negates.
                if (shiftsInDocument) {
                    (*shiftsInDocument)[adjustment.taskId].insert(successorId, shift);
                }
            }
        }
        document["programmeMovements"] = std::move(movements);
    }
    return reached;
}

// Gives "Moved unchanged" for 0 with the prefix "Moved", and "Start moved 1 day earlier" for -1
// with "Start moved".
QString programmeDateDeltaLabel(int days, const QString& prefix) {
    if (days == 0) {
        return prefix + QStringLiteral(" unchanged");
    }
    const int count = std::abs(days);
    return QStringLiteral("%1 %2 %3 %4")
        .arg(prefix)
        .arg(count)
        .arg(count == 1 ? QStringLiteral("day") : QStringLiteral("days"))
        .arg(days < 0 ? QStringLiteral("earlier") : QStringLiteral("later"));
}

QString programmeDateMovementSummary(const MobileProgrammeDateAdjustment& adjustment) {
    const int start = adjustment.startDeltaDays();
    const int finish = adjustment.finishDeltaDays();
    // Equal shifts make one phrase, such as "Moved 2 days later". A start kept and a finish 3 days
    // later read "Start moved unchanged - finish moved 3 days later".
    if (start == finish) {
        return programmeDateDeltaLabel(start, QStringLiteral("Moved"));
    }
    return programmeDateDeltaLabel(start, QStringLiteral("Start moved")) + QStringLiteral(" - ") +
           programmeDateDeltaLabel(finish, QStringLiteral("finish moved"));
}

} // namespace corvane::mobile
