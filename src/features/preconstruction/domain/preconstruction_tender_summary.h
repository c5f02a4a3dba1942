#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"

#include <QString>

#include <optional>

namespace corvane::preconstruction {

// One tender as the dashboard, the reports and the master programme read it. Missing texts take
// their defaults here and are never written back.
struct PreconstructionTenderSummary {
    QString id;
    QString name = QStringLiteral("Untitled tender");
    QString client = QStringLiteral("Client not recorded");
    double value = 0;
    // The effective deadline (effectiveTenderDeadline).
    std::optional<DateTime> returnDate;
    QString status = QStringLiteral("approved_to_contact");
    double progress = 0;
    std::optional<QString> estimator;
    QString bidGateStatus = QStringLiteral("not_requested");
    QString workstream = QStringLiteral("Unclassified");
    std::optional<DateTime> outcomeAt;
    QString masterProgrammeStatus = QStringLiteral("excluded");
    std::optional<int> masterProgrammeProbability;
    std::optional<QString> planningProjectId;
    QString region = QStringLiteral("Unclassified");
    std::optional<double> tenderMargin;
    std::optional<QString> opportunityId;
    std::optional<QString> followUpStatus;
    std::optional<DateTime> lastFollowUpAt;
    std::optional<DateTime> nextFollowUpAt;
    std::optional<DateTime> submittedAt;
    std::optional<QString> wonProjectId;

    // A tender row with its lead embedded under "intelligence_opportunities". A non-numeric value
    // in a numeric column throws std::runtime_error.
    static PreconstructionTenderSummary fromRow(const Json& row);

    // Not lost or withdrawn, and not won with its live project made.
    bool isLive() const;
    bool isWon() const;
    // A withdrawn tender is not lost.
    bool isLost() const;
    bool isProvisional() const;
    bool isRevisionCycle() const;
};

// The deadline shown for a tender: its return time, except that a submitted or won tender whose
// return time was moved onto its submission day keeps its lead's tender date; the lead's date
// when there is no return time.
std::optional<DateTime> effectiveTenderDeadline(const QString& status, const std::optional<DateTime>& returnAt,
                                                const std::optional<DateTime>& submittedAt,
                                                const std::optional<DateTime>& leadTenderDate);

// Negative when a sorts before b: live first, then by deadline (none last), then by lower-case
// name.
int compareTenderPriority(const PreconstructionTenderSummary& a, const PreconstructionTenderSummary& b);

// Pricing still under way: none of won, lost, withdrawn, submitted.
bool isPreconstructionTenderingStage(const PreconstructionTenderSummary& tender);
// Returned and awaiting the outcome: submitted, or won without its live project.
bool isPreconstructionTenderSubmittedStage(const PreconstructionTenderSummary& tender);
// None of won, lost, withdrawn.
bool isUnresolvedPreconstructionTender(const PreconstructionTenderSummary& tender);

} // namespace corvane::preconstruction
