#pragma once

// The rules of a tender's road through its stages that need no window: where moving on leads, when
// a submission time is accepted, the resubmission deadline a revision proposes, how a follow-up's
// likelihood reads, and the director's bid gate (who a pack is copied to, what a response does).

#include "features/preconstruction/domain/bid_decision_pack.h"
#include "features/preconstruction/domain/tender_record.h"

#include "core/json/json.h"
#include "core/time/date_time.h"

#include <QList>
#include <QString>

#include <optional>

namespace corvane::preconstruction {

// "Director not yet notified", "Director notified · no objection", "Bid approved", "No bid".
QString bidGateDecisionLabel(BidGateDecision decision);

// The stage and progress that moving a tender on gives; `stampsReceivedAt` when it arrives at
// received. Internal review, submitted, won and lost stay as they are.
struct TenderAdvance {
    TenderWorkStatus status = TenderWorkStatus::approvedToContact;
    double progress = 0;
    bool stampsReceivedAt = false;
};
TenderAdvance tenderAdvance(TenderWorkStatus status, double progress);

// A submission may lie at most 60 seconds after `now` (clock drift between devices).
bool submissionTimeAccepted(const DateTime& submittedAt, const DateTime& now);

// The tender's deadline when it is not before today (local midnight of `now`), else today plus
// 7 × 24 hours.
DateTime proposedResubmissionDeadline(const DateTime& returnDate, const DateTime& now);

// "Reopened for revision · <reason> · Tender resubmission date <d MMM yyyy> · Original return
// <d MMM yyyy>", both dates local.
QString tenderRevisionText(const QString& reason, const DateTime& newDeadline, const DateTime& oldDeadline);

// A follow-up's likelihood: a whole number after trimming, none when empty or no whole number;
// `outOfRange` for one below 0 or above 100.
struct FollowUpLikelihood {
    std::optional<int> value;
    bool outOfRange = false;
};
FollowUpLikelihood parseFollowUpLikelihood(const QString& text);

// The pack's copies in order without the approver; a user id met twice keeps its first place and
// takes the later name.
QList<BidPackRecipient> bidCopyRecipients(const BidDecisionPack& pack);

// "Formal Bid/No-Bid decision pack issued to <approver>." with " and copied to <names>" when copied.
QString bidNoticeSummary(const QString& approver, const QList<BidPackRecipient>& copies);

// The pack as stored and sent: its JSON form with `cc_recipients` the copies given.
Json bidDecisionSnapshot(const BidDecisionPack& pack, const TenderRecord& tender, const QList<BidPackRecipient>& copies);

// What a director's response leaves: support keeps the stage (decision required becomes approved
// to contact) and raises progress to at least 0.05; an objection holds the tender at decision
// required with no progress.
struct DirectorResponseOutcome {
    TenderWorkStatus status = TenderWorkStatus::decisionRequired;
    double progress = 0;
};
DirectorResponseOutcome directorResponseOutcome(BidGateDecision decision, TenderWorkStatus status, double progress);

// {"decision", "notes", "recorded_at" (UTC)} of the response stored under "bid_director_response".
Json bidDirectorResponse(BidGateDecision decision, const QString& notes, const DateTime& now);

// "<label> recorded." and, when there are notes, a space and the notes.
QString bidDecisionEventSummary(BidGateDecision decision, const QString& notes);

} // namespace corvane::preconstruction
