/*
 * Answers questions about a tender's stage, dates and bid gate with plain return values. No tender
 * or clock is held here: the caller passes `now` and the current status in and has to keep what
 * comes back. For a bid pack, bidCopyRecipients settles the list of copies first. The notice text
 * and the stored snapshot then both take such a list as a parameter, so passing the same one to
 * both keeps them naming the same people.
 */
#include "features/preconstruction/domain/tender_stage_rules.h"

#include "core/text/uk_format.h"

#include <QRegularExpression>

#include <algorithm>

namespace corvane::preconstruction {
namespace {

// In microseconds, the unit of the epoch difference it is compared with.
constexpr qint64 kSubmissionToleranceMicros = 60LL * 1000000;
constexpr qint64 kResubmissionSpanSeconds = 7LL * 24 * 3600;

// The conversion to local time comes before the date is taken, so a moment shortly before midnight
// UTC can show the next day: 23:30 UTC on 30 June is 1 July in British summer time.
QString stageDateText(const DateTime& value) {
    return text::formatDate(value.toLocal().toQDateTime().date(), QStringLiteral("d MMM yyyy"));
}

} // namespace

QString bidGateDecisionLabel(BidGateDecision decision) {
    switch (decision) {
    case BidGateDecision::notRequested:
        return QStringLiteral("Director not yet notified");
    case BidGateDecision::awaitingApproval:
        return QStringLiteral("Director notified \u00b7 no objection");
    case BidGateDecision::bid:
        return QStringLiteral("Bid approved");
    case BidGateDecision::noBid:
        return QStringLiteral("No bid");
    }
    // Reached only by a value outside the enumerators. With no default case, a compiler can warn
    // when a new decision has no label.
    return {};
}

// A stage that moves takes the fixed progress of its target, even when that is lower:
// tenderRequested at 0.5 becomes received at 0.12. The argument is used only when the stage stays.
TenderAdvance tenderAdvance(TenderWorkStatus status, double progress) {
    switch (status) {
    case TenderWorkStatus::decisionRequired:
    case TenderWorkStatus::approvedToContact:
        return {TenderWorkStatus::tenderRequested, 0.08, false};
    case TenderWorkStatus::tenderRequested:
        return {TenderWorkStatus::received, 0.12, true};
    case TenderWorkStatus::received:
        return {TenderWorkStatus::estimating, 0.25, false};
    case TenderWorkStatus::estimating:
        return {TenderWorkStatus::internalReview, 0.85, false};
    case TenderWorkStatus::internalReview:
    case TenderWorkStatus::submitted:
    case TenderWorkStatus::won:
    case TenderWorkStatus::lost:
        break;
    }
    return {status, progress, false};
}

bool submissionTimeAccepted(const DateTime& submittedAt, const DateTime& now) {
    // The difference is signed, so any past time is negative and passes. Exactly 60,000,000
    // microseconds ahead is accepted, one more is refused.
    return submittedAt.microsecondsSinceEpoch() - now.microsecondsSinceEpoch() <= kSubmissionToleranceMicros;
}

DateTime proposedResubmissionDeadline(const DateTime& returnDate, const DateTime& now) {
    // Comparing with midnight rather than `now` keeps a deadline from earlier today: at 15:00, a
    // return time of 09:00 the same day is still proposed.
    const DateTime today = DateTime::fromDate(now.toLocal().toQDateTime().date());
    if (returnDate >= today) {
        return returnDate;
    }
    return today.addSeconds(kResubmissionSpanSeconds);
}

QString tenderRevisionText(const QString& reason, const DateTime& newDeadline, const DateTime& oldDeadline) {
    return QStringLiteral("Reopened for revision \u00b7 ") + reason + QStringLiteral(" \u00b7 Tender resubmission date ") +
           stageDateText(newDeadline) + QStringLiteral(" \u00b7 Original return ") + stageDateText(oldDeadline);
}

FollowUpLikelihood parseFollowUpLikelihood(const QString& text) {
    // Anchored at both ends, so "12.5" and "40%" do not match, while a sign does: "+5" reads as 5
    // and "-5" goes on to the range check.
    static const QRegularExpression whole(QStringLiteral("^[+-]?\\d+$"));
    const QString trimmed = text.trimmed();
    FollowUpLikelihood result;
    if (!whole.match(trimmed).hasMatch()) {
        return result;
    }
    bool ok = false;
    const qlonglong value = trimmed.toLongLong(&ok);
    if (!ok) {
        // Too many digits for a number: far outside the range either way.
        result.outOfRange = true;
        return result;
    }
    if (value < 0 || value > 100) {
        result.outOfRange = true;
        return result;
    }
    // The range check above makes this narrowing lossless.
    result.value = int(value);
    return result;
}

QList<BidPackRecipient> bidCopyRecipients(const BidDecisionPack& pack) {
    QList<BidPackRecipient> copies;
    for (const BidPackRecipient& recipient : pack.ccRecipients) {
        if (recipient.userId == pack.approverUserId) {
            continue;
        }
        // Searches only the copies kept so far. Entries (u1, "X"), (u2, "Y"), (u1, "Z") give (u1,
        // "Z"), (u2, "Y").
        const auto held = std::find_if(copies.begin(), copies.end(),
                                       [&](const BidPackRecipient& copy) { return copy.userId == recipient.userId; });
        if (held != copies.end()) {
            held->name = recipient.name;
        } else {
            copies.append(recipient);
        }
    }
    return copies;
}

QString bidNoticeSummary(const QString& approver, const QList<BidPackRecipient>& copies) {
    if (copies.isEmpty()) {
        return QStringLiteral("Formal Bid/No-Bid decision pack issued to ") + approver + QStringLiteral(".");
    }
    QStringList names;
    for (const BidPackRecipient& copy : copies) {
        names << copy.name;
    }
    return QStringLiteral("Formal Bid/No-Bid decision pack issued to ") + approver + QStringLiteral(" and copied to ") +
           names.join(QStringLiteral(", ")) + QStringLiteral(".");
}

Json bidDecisionSnapshot(const BidDecisionPack& pack, const TenderRecord& tender, const QList<BidPackRecipient>& copies) {
    // Changes a copy, so the caller's pack keeps its full recipient list.
    BidDecisionPack stored = pack;
    stored.ccRecipients = copies;
    return stored.toJson(tender);
}

DirectorResponseOutcome directorResponseOutcome(BidGateDecision decision, TenderWorkStatus status, double progress) {
    if (decision == BidGateDecision::bid) {
        // From decisionRequired at 0 this gives approvedToContact at 0.05; estimating at 0.25
        // comes back unchanged.
        return {status == TenderWorkStatus::decisionRequired ? TenderWorkStatus::approvedToContact : status, std::max(progress, 0.05)};
    }
    // Every decision other than bid ends here, notRequested and awaitingApproval included.
    return {TenderWorkStatus::decisionRequired, 0};
}

Json bidDirectorResponse(BidGateDecision decision, const QString& notes, const DateTime& now) {
    Json response = Json::object();
    response["decision"] = bidDecisionDatabaseValue(decision).toStdString();
    response["notes"] = notes.toStdString();
    response["recorded_at"] = now.toUtcIsoString().toStdString();
    return response;
}

QString bidDecisionEventSummary(BidGateDecision decision, const QString& notes) {
    const QString recorded = bidGateDecisionLabel(decision) + QStringLiteral(" recorded.");
    return notes.isEmpty() ? recorded : recorded + QStringLiteral(" ") + notes;
}

} // namespace corvane::preconstruction
