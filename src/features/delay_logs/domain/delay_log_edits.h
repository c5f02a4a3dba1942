#pragma once

// The edits the delay log page makes to its document and to potential event records, as plain
// functions over values so they are the same wherever a page or dialog applies them.

#include "core/time/date_time.h"
#include "features/delay_logs/domain/delay_eot_state.h"

#include <QString>
#include <QStringList>

namespace corvane::delay_logs {

// A new, unsaved submission on a log holding `heldEventCount` events: "PE-" and the count plus one
// (at least three digits, never compared with the references held), dated today, its response and
// next review due a week (7 × 24 h) from `now`.
DelayEotEvent newDelayEventDraft(qsizetype heldEventCount, const DateTime& now);

// The held document with the stored events whose ids it lacks appended behind its own, and both
// documents' dismissed keys united (sorted by character code, no repeats). For a log the user
// changed before the stored one had loaded: nothing stored is dropped.
DelayEotState withStoredEventsKept(const DelayEotState& held, const DelayEotState& stored);

// The attachment paths of `event` that lie under the project's own folder ("<projectId>/..."):
// the only objects deleting the event may remove.
QStringList correspondencePathsOfProject(const DelayEotEvent& event, const QString& projectId);

// A site record's communication status as the potential events tab stores it: "Sent to client",
// "Acknowledged", "Closed" or "Logged only".
QString normalisePotentialEventCommunicationStatus(const QString& chosen);

// `details` with its first "Communication status:" line (any letter case, to the end of that line)
// replaced by "Communication status: <status>". Blank details, and details without the label, stay
// as they are.
QString replaceCommunicationStatus(const QString& details, const QString& status);

// "GBP " and the amount with thousands separators and two decimals ("GBP 12,500.00").
QString delayMoneyText(double pounds);

} // namespace corvane::delay_logs
