/*
 * Carries potential delay signals into the project's document: it filters the loaded list, records
 * dismissals, recognises signals already logged and builds draft events from the rest. Dismissals
 * are matched through delaySignalKey, so hiding and dismissing must go on using the same key.
 * Logged signals are recognised by text instead: the "Source" line written by
 * signalEvidenceSummary holds the reference and source that delaySignalAlreadyAdded searches for,
 * so rewording it affects that check.
 */
#include "features/delay_logs/domain/delay_review_queue.h"

#include "features/actions/domain/record_helpers.h"
#include "features/delay_logs/domain/early_warning_notice.h"

#include <QSet>

#include <algorithm>

namespace corvane::delay_logs {
namespace {

QString signalTextOr(const QString& text, const QString& fallback) {
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? fallback : trimmed;
}

bool isNoticeSignal(const PotentialDelaySignal& signal) { return signal.source == kSignalSourceEarlyWarning; }

} // namespace

QList<PotentialDelaySignal> visibleDelaySignals(const QList<PotentialDelaySignal>& loaded,
                                                const QStringList& dismissedSignalKeys, bool showProgrammeChanges) {
    QList<PotentialDelaySignal> visible;
    for (const PotentialDelaySignal& signal : loaded) {
        // The switch governs programme changes only, and turning it on does not bring back a
        // dismissed one.
        if (!showProgrammeChanges && signal.source == kSignalSourceProgrammeChanges) {
            continue;
        }
        if (!dismissedSignalKeys.contains(delaySignalKey(signal))) {
            visible.append(signal);
        }
    }
    return visible;
}

// Counts over the loaded list, dismissed signals included, so the number can be higher than what
// visibleDelaySignals shows.
int programmeMovementSignalCount(const QList<PotentialDelaySignal>& loaded) {
    return int(std::count_if(loaded.begin(), loaded.end(), [](const PotentialDelaySignal& signal) {
        return signal.source == kSignalSourceProgrammeChanges;
    }));
}

// A matching reference is enough by itself. A matching title also needs the signal's source in the
// event's evidence, because signals from different sources may share a title.
bool delaySignalAlreadyAdded(const PotentialDelaySignal& signal, const QList<DelayEotEvent>& events) {
    const QString reference = signal.reference.trimmed().toLower();
    const QString head = signal.title.trimmed().toLower();
    const QString source = signal.source.toLower();
    return std::any_of(events.begin(), events.end(), [&](const DelayEotEvent& event) {
        // The emptiness check on the reference matters because every text contains the empty text:
        // without it, a signal lacking a reference would match the first event looked at.
        const QString summary = event.evidenceSummary.toLower();
        // A short reference such as "ACT" also matches inside words ("impact"); kept, so a signal
        // is never offered twice.
        if (!reference.isEmpty() && (reference == event.reference.trimmed().toLower() || summary.contains(reference))) {
            return true;
        }
        return !head.isEmpty() && head == event.title.trimmed().toLower() && summary.contains(source);
    });
}

// Dismissing the same signal twice gives the same keys. Sorting puts repeats side by side for
// std::unique, which also clears duplicates the document already held.
DelayEotState dismissDelaySignal(const DelayEotState& state, const PotentialDelaySignal& signal) {
    QStringList keys = state.dismissedSignalKeys();
    const QString key = delaySignalKey(signal);
    if (!keys.contains(key)) {
        keys.append(key);
    }
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return state.copyWith(std::nullopt, keys);
}

// Blank texts in the signal take a default and others are trimmed, but the title is copied as it
// stands. An early warning leaves the programme impact, required action and commercial note empty
// and gets its own submission type.
DelayEotEvent eventFromDelaySignal(const PotentialDelaySignal& signal, qsizetype existingEventCount, const DateTime& now) {
    const bool notice = isNoticeSignal(signal);
    DelayEotEvent event;
    event.id = actions::newRecordId(QStringLiteral("delay-"));
    event.reference = delayReferenceFromSignal(existingEventCount + 1);
    event.title = signal.title;
    event.cause = signalTextOr(signal.cause, QStringLiteral("Review potential event cause"));
    event.responsibleParty = signalTextOr(signal.responsibleParty, QStringLiteral("TBC / under review"));
    event.riskAllocation = signalTextOr(signal.riskAllocation, QStringLiteral("TBC / under review"));
    event.status = QStringLiteral("Draft");
    event.eotStatus = signalTextOr(signal.eotStatus, QStringLiteral("Review"));
    event.affectedActivity = signalTextOr(signal.affectedActivity, QStringLiteral("Programme activity"));
    event.programmeImpact = notice ? QString() : signal.programmeImpact.trimmed();
    event.claimUpdate.clear();
    event.evidenceSummary = signalEvidenceSummary(signal);
    event.actionRequired =
        notice ? QString()
               : signalTextOr(signal.actionRequired,
                           QStringLiteral("Review and decide whether a contract-specific notification or formal submission is required."));
    event.contractClauseReference.clear();
    event.commercialNote = notice ? QString() : signal.commercialNote.trimmed();
    event.letterRecipient = signal.responsibleParty.trimmed();
    event.signatoryName.clear();
    event.signatoryRole.clear();
    event.meetingAssignee.reset();
    event.baselineHandoverDate.reset();
    event.programmeHandoverDate.reset();
    event.revisedHandoverDate.reset();
    // The event keeps the signal's own date, and today serves only when it has none. The next
    // review still counts from `now`: a signal dated 1 September and added on the 10th is reviewed
    // on the 17th.
    const QDate eventDate = signal.date ? signal.date->date() : now.date();
    event.eventDate = eventDate;
    event.noticeDate = eventDate;
    // Without a due date the response date stays unset, unlike in newDelayEventDraft, which gives
    // a week.
    if (signal.dueDate) {
        event.responseDueDate = signal.dueDate->date();
    }
    event.nextReviewDate = now.addSeconds(7 * 24 * 3600).date();
    // Claimed and agreed days come from the signal, while its cost counts as potential only;
    // assessed figures and the agreed cost start at zero.
    event.daysClaimed = signal.daysClaimed;
    event.daysAgreed = signal.daysAgreed;
    event.daysAssessed = 0;
    event.potentialCost = signal.costImpact;
    event.assessedCost = 0;
    event.agreedCost = 0;
    event.contractType = QStringLiteral("Not set");
    event.submissionType =
        notice ? QStringLiteral("Early warning notification") : QStringLiteral("Other contractual notice or submission");
    event.timeUnit = QStringLiteral("Working days");
    event.attachments.clear();
    return event;
}

QString signalEvidenceSummary(const PotentialDelaySignal& signal) {
    // An early warning with evidence of its own keeps that text unchanged, without the "Source"
    // line.
    if (isNoticeSignal(signal) && !signal.evidence.trimmed().isEmpty()) {
        return signal.evidence;
    }
    // Both values go in through one arg call, so a "%2" inside the source text is not taken for a
    // placeholder.
    return joinNonEmpty({QStringLiteral("Source %1: %2").arg(signal.source, signal.reference), signal.evidence});
}

QString delayReferenceFromSignal(qsizetype number) {
    // Three is a minimum width: 7 gives "PE-007" and 1234 gives "PE-1234".
    return QStringLiteral("PE-%1").arg(number, 3, 10, QLatin1Char('0'));
}

// Takes in references of loaded signals too, whether or not they are visible, and leaves them as
// written; freeDelayReference does the trimming and upper-casing.
QStringList takenDelayReferences(const QList<DelayEotEvent>& events, const QList<PotentialDelaySignal>& loaded) {
    QStringList taken;
    for (const DelayEotEvent& event : events) {
        taken.append(event.reference);
    }
    for (const PotentialDelaySignal& signal : loaded) {
        taken.append(signal.reference);
    }
    return taken;
}

QString freeDelayReference(qsizetype number, const QStringList& taken) {
    QSet<QString> used;
    for (const QString& reference : taken) {
        // Upper case matches the "PE-" that delayReferenceFromSignal writes, so " pe-002 " also
        // blocks "PE-002".
        used.insert(reference.trimmed().toUpper());
    }
    // Numbers below one start at one. From 2, with "PE-002" and "pe-003" taken, the result is
    // "PE-004"; gaps below the starting number are not filled.
    qsizetype candidate = std::max<qsizetype>(number, 1);
    while (used.contains(delayReferenceFromSignal(candidate))) {
        ++candidate;
    }
    return delayReferenceFromSignal(candidate);
}

} // namespace corvane::delay_logs
