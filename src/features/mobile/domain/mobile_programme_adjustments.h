#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "features/mobile/domain/mobile_programme.h"
#include "features/programme/domain/programme_movement.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Moving programme rows from site: the adjustment a user makes on a row, the follow-on rows that
// move with it, the labels that tell the move, and the movement the programme logs for it. Pure.
namespace corvane::mobile {

struct MobileProgrammeDateAdjustment {
    QString taskId;
    QString taskName;
    // The row's trimmed trade, else the responsibility.
    QString trade;
    QDate oldStart;
    QDate oldEnd;
    QDate newStart;
    QDate newEnd;
    QString reason;
    QString responsibility;
    DateTime adjustedAt;
    bool moveSuccessors = false;
    // Every follow-on row found when the sheet opened (none for a follow-on adjustment).
    QStringList successorIds;
    // The row whose move caused a follow-on adjustment.
    std::optional<QString> sourceTaskId;

    // Calendar days, positive when later; a clock change never alters them.
    int startDeltaDays() const;
    int finishDeltaDays() const;

    // The programme's log entry of the move.
    programme::ProgrammeMovement toMovement() const;

    friend bool operator==(const MobileProgrammeDateAdjustment&,
                           const MobileProgrammeDateAdjustment&) = default;
};

// The rows that follow `row` through the predecessor links, breadth first, each once (loops
// included), sorted by start with rows without one last.
QList<MobileProgrammeTask> linkedProgrammeSuccessors(const QList<MobileProgrammeTask>& rows,
                                                     const MobileProgrammeTask& row);
// The finish shift when not 0, else the start shift, in calendar days.
int programmeSuccessorShiftDays(const QDate& revisedFinish, const QDate& revisedStart,
                                const QDate& currentFinish, const QDate& currentStart);
int programmeSuccessorShiftDays(const MobileProgrammeDateAdjustment& adjustment);
// How far follow-on rows move for a row's move, in working days of the programme's calendar (as
// the planner counts them): the working days its finish passes when the finish moves, else those
// its start passes; negative going earlier.
int programmeSuccessorWorkingShift(const programme::ProgrammeWorkingCalendar& calendar,
                                   const MobileProgrammeDateAdjustment& adjustment);

// What the programme screen holds of the moves made on it: its rows as shown, the direct
// adjustments in the order first made, and the follow-on adjustments (one of each per row).
struct MobileProgrammeAdjustments {
    QList<MobileProgrammeTask> rows;
    QList<MobileProgrammeDateAdjustment> direct;
    QList<MobileProgrammeDateAdjustment> followOn;

    const MobileProgrammeDateAdjustment* directFor(const QString& taskId) const;
    const MobileProgrammeDateAdjustment* followOnFor(const QString& taskId) const;
};

extern const QString kMobileSplitBarsMessage;

// Applies a direct adjustment of one row to the screen's rows and adjustments: refused (the
// split-bar message, nothing changed) when a split row's start and finish would move unevenly;
// otherwise the row moves, the earlier shift this row gave its follow-on rows is taken back and,
// with moving on, the new shift is given to each follow-on row that has dates and no direct
// adjustment of its own. A re-adjusted row keeps the old dates of its first adjustment. `now`
// is the time the moved rows' planned progress is worked out for.
std::optional<QString> applyProgrammeDateAdjustment(MobileProgrammeAdjustments& state,
                                                    const MobileProgrammeDateAdjustment& adjustment,
                                                    const DateTime& now);

// Per row moved from site, the working days each of its follow-on rows was shifted in the stored
// document by that move.
using MobileProgrammeFollowOnShifts = QHash<QString, QHash<QString, int>>;

// Writes a visit's progress and moves into a programme document (an object whose "tasks" is a
// list), changing its rows in place: "actual" (clamped to 0..100) of the rows named; for each
// adjustment whose row is there, its dates, its follow-on rows from their stored dates (not those
// with a direct adjustment of their own) and one movement each, after the object entries of
// "programmeMovements". Every other key keeps its value and place. Returns the adjustments that
// found their row. Throws ProgrammeStateError, leaving the document part-changed, when a split
// row would move unevenly: callers store nothing then.
//
// `shiftsInDocument`, when given, holds the follow-on shifts earlier writes of these rows already
// put in the document (a save that stored the document but not its record): a row moved again
// first takes its earlier shift back from those rows (not from one with a move of its own here),
// so each follow-on row ends shifted once, by the latest move. It is updated to what the document
// holds after this write.
QList<MobileProgrammeDateAdjustment>
writeProgrammeUpdateIntoDocument(Json& document, const QHash<QString, int>& actuals,
                                 const QList<MobileProgrammeDateAdjustment>& dateAdjustments,
                                 MobileProgrammeFollowOnShifts* shiftsInDocument = nullptr);

// "<prefix> unchanged", or "<prefix> <n> day(s) earlier/later".
QString programmeDateDeltaLabel(int days, const QString& prefix);
// "Moved ..." when start and finish moved alike, else "Start moved ... - finish moved ...".
QString programmeDateMovementSummary(const MobileProgrammeDateAdjustment& adjustment);
// A stable non-negative number for a row id that is no number (FNV-1a over its UTF-8 bytes).
int mobileProgrammeTaskNumber(const QString& taskId);

} // namespace corvane::mobile
