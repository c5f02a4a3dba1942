/*
 * Condenses a stored tender row, with the lead embedded in it, into a summary, then sorts and
 * classifies such summaries. fromRow reads the status first, because the progress, bid gate and
 * deadline rules depend on it. The stage tests work on the summary alone and compare status texts
 * exactly. A won tender is treated differently until it has a project id, which is why several
 * tests look at wonProjectId.
 */
#include "features/preconstruction/domain/preconstruction_tender_summary.h"

#include "features/preconstruction/domain/record_text.h"

#include <cmath>

namespace corvane::preconstruction {
namespace {

const QString kRevisionNote = QStringLiteral("Reopened for revision");

bool blankText(const std::optional<QString>& text) {
    return !text || text->trimmed().isEmpty();
}

} // namespace

PreconstructionTenderSummary PreconstructionTenderSummary::fromRow(const Json& row) {
    const Json& embedded = json::member(row, "intelligence_opportunities");
    // Without an embedded object an empty one stands in, so the lead lookups below find nothing
    // and fall through to their defaults.
    const Json lead = embedded.is_object() ? embedded : Json::object();
    PreconstructionTenderSummary summary;
    summary.status = recordTextOr(row, "status", summary.status);
    summary.followUpStatus = recordText(row, "follow_up_status");
    summary.progress = recordNumber(row, "progress").value_or(0);
    // A tender reopened for revision shows at least 0.9: a stored 0.4 is raised, while 0.95 stays.
    // The status and follow-up must be read before this, and the first three conditions match
    // isRevisionCycle, so change them together.
    if (summary.status != QLatin1String("submitted") && summary.followUpStatus &&
        summary.followUpStatus->startsWith(kRevisionNote) && summary.progress < 0.9) {
        summary.progress = 0.9;
    }
    summary.bidGateStatus = recordTextOr(row, "bid_gate_status", summary.bidGateStatus);
    // An independent tender cannot have passed a gate nobody was asked to open.
    if (recordText(row, "origin") == QStringLiteral("external") && summary.bidGateStatus == QLatin1String("bid") &&
        !recordText(row, "approver_name")) {
        summary.bidGateStatus = QStringLiteral("not_requested");
    }
    summary.id = json::text(json::member(row, "id")).value_or(QString());
    // The tender's own name comes first, then the lead's, then the default; workstream and region
    // follow the same order.
    summary.name = recordText(row, "tender_name").value_or(recordTextOr(lead, "canonical_name", summary.name));
    summary.client = recordTextOr(row, "client_name", summary.client);
    summary.value = recordNumber(row, "tender_value").value_or(0);
    summary.submittedAt = recordTime(row, "submitted_at");
    // Needs the status and submittedAt set above, so it can't move ahead of them.
    summary.returnDate = effectiveTenderDeadline(summary.status, recordTime(row, "tender_return_at"), summary.submittedAt,
                                                 recordTime(lead, "tender_date"));
    summary.estimator = recordText(row, "lead_estimator_name");
    summary.workstream = recordText(row, "workstream").value_or(recordTextOr(lead, "sector", summary.workstream));
    summary.region = recordText(row, "region").value_or(recordTextOr(lead, "region", summary.region));
    summary.outcomeAt = recordTime(row, "outcome_at");
    summary.lastFollowUpAt = recordTime(row, "last_follow_up_at");
    summary.nextFollowUpAt = recordTime(row, "next_follow_up_at");
    summary.masterProgrammeStatus = recordTextOr(row, "master_programme_status", summary.masterProgrammeStatus);
    if (const std::optional<double> probability = recordNumber(row, "master_programme_probability")) {
        // lround rounds halves away from zero, so 62.5 becomes 63; without a stored number the
        // member's default stays.
        summary.masterProgrammeProbability = int(std::lround(*probability));
    }
    summary.tenderMargin = recordNumber(row, "tender_margin");
    summary.planningProjectId = recordText(row, "planning_project_id");
    summary.opportunityId = recordText(row, "opportunity_id");
    summary.wonProjectId = recordText(row, "won_project_id");
    return summary;
}

bool PreconstructionTenderSummary::isLive() const {
    if (status == QLatin1String("lost") || status == QLatin1String("withdrawn")) {
        return false;
    }
    // A won tender stays live until a non-blank project id is recorded for it.
    return !(status == QLatin1String("won") && !blankText(wonProjectId));
}

bool PreconstructionTenderSummary::isWon() const { return status == QLatin1String("won"); }

bool PreconstructionTenderSummary::isLost() const { return status == QLatin1String("lost"); }

bool PreconstructionTenderSummary::isProvisional() const {
    return masterProgrammeStatus == QLatin1String("provisional");
}

bool PreconstructionTenderSummary::isRevisionCycle() const {
    return status != QLatin1String("submitted") && followUpStatus && followUpStatus->startsWith(kRevisionNote);
}

std::optional<DateTime> effectiveTenderDeadline(const QString& status, const std::optional<DateTime>& returnAt,
                                                const std::optional<DateTime>& submittedAt,
                                                const std::optional<DateTime>& leadTenderDate) {
    const bool returned = status == QLatin1String("submitted") || status == QLatin1String("won");
    // Submitting often stamps the return time with the submission day; the lead keeps the date
    // the client set.
    if (returned && returnAt && submittedAt && leadTenderDate && returnAt->date() == submittedAt->date() &&
        leadTenderDate->date() != submittedAt->date()) {
        return leadTenderDate;
    }
    // The lead's date is the fallback for a missing return; with neither the tender has no
    // deadline.
    return returnAt ? returnAt : leadTenderDate;
}

// Negative when a goes first. Live tenders come before the rest, then earlier returns, then dated
// before undated ones, and last the name.
int compareTenderPriority(const PreconstructionTenderSummary& a, const PreconstructionTenderSummary& b) {
    if (a.isLive() != b.isLive()) {
        return a.isLive() ? -1 : 1;
    }
    // Equal dates fall through to the name, as do two missing ones, because neither branch returns
    // then.
    if (a.returnDate && b.returnDate) {
        if (*a.returnDate != *b.returnDate) {
            return *a.returnDate < *b.returnDate ? -1 : 1;
        }
    } else if (a.returnDate || b.returnDate) {
        return a.returnDate ? -1 : 1;
    }
    return QString::compare(a.name.toLower(), b.name.toLower(), Qt::CaseSensitive);
}

bool isPreconstructionTenderingStage(const PreconstructionTenderSummary& tender) {
    return tender.status != QLatin1String("won") && tender.status != QLatin1String("lost") &&
           tender.status != QLatin1String("withdrawn") && tender.status != QLatin1String("submitted");
}

bool isPreconstructionTenderSubmittedStage(const PreconstructionTenderSummary& tender) {
    // A won tender without a project id still counts as submitted, in line with isLive; once the
    // id is there it leaves this stage.
    return tender.status == QLatin1String("submitted") ||
           (tender.status == QLatin1String("won") && blankText(tender.wonProjectId));
}

bool isUnresolvedPreconstructionTender(const PreconstructionTenderSummary& tender) {
    // Submitted tenders are included, unlike in isPreconstructionTenderingStage. Won ones are left
    // out even without a project id, so this is narrower than isLive.
    return tender.status != QLatin1String("won") && tender.status != QLatin1String("lost") &&
           tender.status != QLatin1String("withdrawn");
}

} // namespace corvane::preconstruction
