// Signals from the programme: rows behind plan, late or critical and due, and every logged
// movement of a row's dates.
#include "features/delay_logs/domain/delay_log_date_text.h"
#include "features/delay_logs/domain/early_warning_notice.h"
#include "features/delay_logs/domain/potential_delay_signal.h"

#include <QStringList>

#include <algorithm>

namespace corvane::delay_logs {
namespace {

using programme::ProgrammeMovement;
using programme::ProgrammeTask;

// Gives the responsible party for both rows and movements, so a blank trade never leaves that
// field empty.
QString tradeOrProgramme(const QString& trade) {
    const QString trimmed = trade.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("Programme") : trimmed;
}

// Counted in calendar days, so a clock change between the finish and today cannot drop a day.
qint64 programmeRowLateDays(const ProgrammeTask& row, const QDate& today) {
    // A row without a finish date is never late, and neither is one finishing today. A finish on 1
    // June seen on 4 June gives 3.
    if (!row.endDate) {
        return 0;
    }
    const QDate end = row.endDate->date();
    return end >= today ? 0 : end.daysTo(today);
}

// Raises a signal when at least one of three tests holds: finish passed, progress more than five
// points behind plan, or a critical row due. Each test that holds adds its own reason to the
// programme impact.
std::optional<PotentialDelaySignal> programmeRowSignal(const ProgrammeTask& row, qsizetype position,
                                                       const QDate& today) {
    // A row at 100 percent is dropped however late its finish was, and section rows are dropped
    // whatever their dates.
    if (row.taskType.toLower() == QLatin1StringView("section") || row.progressPercentage >= 100) {
        return std::nullopt;
    }
    const int planned = row.plannedProgressAsOf(DateTime::fromDate(today));
    // Negative when the row is behind: actual 40 against planned 46 gives -6 and raises a signal,
    // while 41 gives -5 and does not.
    const int gap = row.progressPercentage - planned;
    const qint64 lateDays = programmeRowLateDays(row, today);
    const bool criticalDue = row.isCritical && row.isDueSoon(today);
    // These are the opposites of the three tests below. Keep both sets in step, or a signal could
    // be raised with no reason in its programme impact.
    if (lateDays == 0 && gap >= -5 && !criticalDue) {
        return std::nullopt;
    }
    QStringList reasons;
    if (lateDays >= 1) {
        reasons.append(QString::number(lateDays) + QStringLiteral(" days past planned finish"));
    }
    if (gap < -5) {
        reasons.append(QStringLiteral("Actual %1% vs planned %2%").arg(row.progressPercentage).arg(planned));
    }
    if (criticalDue) {
        reasons.append(QStringLiteral("Critical activity due or live"));
    }
    const QString notes = row.notes.value_or(QString()).trimmed();

    PotentialDelaySignal signal;
    signal.source = kSignalSourceProgramme;
    signal.reference = delaySignalPositionReference(QStringLiteral("PROG-"), position);
    signal.title = row.taskName;
    signal.status = row.status;
    signal.eotStatus = QStringLiteral("Review");
    signal.responsibleParty = tradeOrProgramme(row.trade.value_or(QString()));
    signal.riskAllocation = row.isCritical ? QStringLiteral("Critical path") : QStringLiteral("Programme risk");
    signal.date = row.startDate;
    signal.dueDate = row.endDate;
    signal.affectedActivity = row.taskName;
    // Stays 0 when only the progress gap or the critical test raised the signal.
    signal.daysClaimed = lateDays;
    // The row's notes serve as both cause and evidence; only the cause has a fallback text, so
    // evidence may be empty.
    signal.cause = notes.isEmpty() ? QStringLiteral("Programme row behind planned position") : notes;
    signal.programmeImpact = reasons.join(QStringLiteral("; "));
    signal.evidence = notes;
    signal.actionRequired = QStringLiteral("Review programme activity and decide whether a formal delay event is needed.");
    return signal;
}

// Both ends must move the same way, or one stay put, for a clear status. Start 0 and finish +3 is
// "Delayed", start -2 and finish 0 is "Brought forward"; start -2 with finish +3, or no change at
// all, is "Date adjusted".
QString movementSignalStatus(int start, int finish) {
    if (start >= 0 && finish >= 0 && (start > 0 || finish > 0)) {
        return QStringLiteral("Delayed");
    }
    if (start <= 0 && finish <= 0 && (start < 0 || finish < 0)) {
        return QStringLiteral("Brought forward");
    }
    return QStringLiteral("Date adjusted");
}

QString programmeMovementImpact(const ProgrammeMovement& movement) {
    return QStringList{movement.movementLabel(),
                       QStringLiteral("Start %1 to %2").arg(shortDateText(movement.oldStartDate), shortDateText(movement.newStartDate)),
                       QStringLiteral("Finish %1 to %2").arg(shortDateText(movement.oldEndDate), shortDateText(movement.newEndDate))}
        .join(QStringLiteral("; "));
}

PotentialDelaySignal movementSignal(const ProgrammeMovement& movement, qsizetype number) {
    const int start = movement.startDeltaDays;
    const int finish = movement.finishDeltaDays;
    const QString reason = movement.reason.trimmed();
    // The finish decides and the start counts only when the finish did not move. Start +2 and
    // finish +5 claims 5 days, start +4 and finish 0 claims 4, and start +4 with finish -1 claims
    // none, since a negative move becomes 0 below.
    const int moved = finish != 0 ? finish : start;

    PotentialDelaySignal signal;
    signal.source = kSignalSourceProgrammeChanges;
    signal.reference = delaySignalPositionReference(QStringLiteral("PM-"), number);
    signal.title = movement.taskName + QStringLiteral(" - ") + movement.movementLabel();
    signal.status = movementSignalStatus(start, finish);
    signal.eotStatus = QStringLiteral("Review");
    signal.responsibleParty = tradeOrProgramme(movement.trade);
    // One end moving later is enough for "moved later", so start -2 with finish +3 reads that way
    // here although its status is "Date adjusted". Two zero moves fall under "moved earlier".
    signal.riskAllocation = start <= 0 && finish <= 0 ? QStringLiteral("Programme moved earlier")
                                                      : QStringLiteral("Programme moved later");
    signal.date = movement.changedAt;
    // Movements therefore sort by the new finish and not by when the change was made.
    signal.dueDate = DateTime::fromDate(movement.newEndDate);
    signal.affectedActivity = movement.taskName;
    signal.daysClaimed = moved > 0 ? moved : 0;
    signal.cause = reason.isEmpty() ? QStringLiteral("Programme date movement recorded.") : reason;
    signal.programmeImpact = programmeMovementImpact(movement);
    // A missing reason passes an empty string, so the label "Reason: " is never written with
    // nothing after it.
    signal.evidence = joinNonEmpty(
        {QStringLiteral("Programme movement recorded %1.").arg(shortDateText(movement.changedAt.date())),
         reason.isEmpty() ? QString() : QStringLiteral("Reason: ") + reason});
    signal.actionRequired = QStringLiteral(
        "Review whether this programme movement requires notice, mitigation, variation or formal delay / EOT action.");
    return signal;
}

} // namespace

QList<PotentialDelaySignal> signalsFromProgramme(const QList<ProgrammeTask>& rows, const QDate& today) {
    QList<PotentialDelaySignal> result;
    for (qsizetype index = 0; index < rows.size(); ++index) {
        // The position counts skipped rows as well, so PROG-004 is the fourth row of the list even
        // when it is the first to raise a signal.
        if (std::optional<PotentialDelaySignal> signal = programmeRowSignal(rows[index], index + 1, today)) {
            result.append(std::move(*signal));
        }
    }
    return result;
}

QList<PotentialDelaySignal> signalsFromProgrammeMovements(const QList<ProgrammeMovement>& movements) {
    // Sorted in a copy, as the caller's list is const. Numbering from the oldest change means a
    // newer movement takes the next number and leaves earlier references as they were; equal
    // change times keep the given order.
    QList<ProgrammeMovement> ordered = movements;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const ProgrammeMovement& a, const ProgrammeMovement& b) { return a.changedAt < b.changedAt; });
    QList<PotentialDelaySignal> result;
    result.reserve(ordered.size());
    for (qsizetype index = 0; index < ordered.size(); ++index) {
        result.append(movementSignal(ordered[index], index + 1));
    }
    return result;
}

} // namespace corvane::delay_logs
