#pragma once

// The review queue of potential delay signals: which signals are offered, dismissing one (its key
// kept in the delay document) and turning one into a draft event.

#include "core/time/date_time.h"
#include "features/delay_logs/domain/delay_eot_state.h"
#include "features/delay_logs/domain/potential_delay_signal.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace corvane::delay_logs {

// The loaded signals whose keys were not dismissed, programme changes left out while they are
// hidden; in the loaded order.
QList<PotentialDelaySignal> visibleDelaySignals(const QList<PotentialDelaySignal>& loaded,
                                                const QStringList& dismissedSignalKeys, bool showProgrammeChanges);
// Signals from programme movements, dismissed or not.
int programmeMovementSignalCount(const QList<PotentialDelaySignal>& loaded);
// Whether an event already carries the signal: its reference is the event's or stands in the
// event's evidence summary, or its title is the event's and its source stands in the summary.
bool delaySignalAlreadyAdded(const PotentialDelaySignal& signal, const QList<DelayEotEvent>& events);

// The state with the signal's key among the dismissed keys, sorted by character code, no repeats.
DelayEotState dismissDelaySignal(const DelayEotState& state, const PotentialDelaySignal& signal);

// The draft event made from a signal when the state holds `existingEventCount` events; "PE-" and
// the next number, even when an event already has that reference.
DelayEotEvent eventFromDelaySignal(const PotentialDelaySignal& signal, qsizetype existingEventCount, const DateTime& now);
// A notice's own evidence when it has one; else "Source <source>: <reference>" over the evidence.
QString signalEvidenceSummary(const PotentialDelaySignal& signal);
// "PE-" and the number padded to three digits.
QString delayReferenceFromSignal(qsizetype number);
// The references a new submission must not take: the log's events' and the review queue's own
// (a potential event logged as a notice is "PE-001" too).
QStringList takenDelayReferences(const QList<DelayEotEvent>& events, const QList<PotentialDelaySignal>& loaded);
// The first "PE-" reference from `number` up that none of `taken` holds (any case, blanks around).
QString freeDelayReference(qsizetype number, const QStringList& taken);

} // namespace corvane::delay_logs
