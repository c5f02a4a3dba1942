#pragma once

#include "core/json/json.h"
#include "core/money/money.h"
#include "core/time/date_time.h"
#include "features/projects/domain/project.h"
#include "features/projects/domain/project_status.h"

#include <QString>

#include <optional>
#include <vector>

namespace corvane::commercial {

struct CommercialValuationEntrySummary {
    std::optional<DateTime> date;
    Money value;
};

struct CommercialNamedStatementSummary {
    QString id;
    QString name;
    Money authorisedValue;
    Money approvedMovement;
    Money pendingMovement;
    Money valuedToDate;

    Money approvedFinalAccount() const { return authorisedValue + approvedMovement; }
};

struct CommercialClientSubmissionSummary {
    QString title;
    QString status;
    QString responder;
    DateTime respondedAt;
};

struct CommercialCvrSectionSummary {
    QString sectionKey;
    QString sectionName;
    Money costsToDate;
    Money costToComplete;
    Money forecastFinalCost;
};

// The read-only commercial position of one project, computed from the project and its stored
// statement document without the page's typed statement. Every field is set by the aggregate's
// initialiser, so other features can build scaled copies.
struct CommercialStatementSummary {
    QString projectId;
    QString projectName;
    projects::ProjectStatus projectStatus = projects::ProjectStatus::Planned;
    Money contractSum;
    Money provisionalOmit;
    Money provisionalAdd;
    Money variationOmit;
    Money variationAdd;
    Money approvedMovement;
    Money pendingMovement;
    std::optional<Money> valuedToDate;
    std::vector<CommercialValuationEntrySummary> valuationEntries;
    bool hasStatement = false;
    // Newest first.
    std::vector<CommercialClientSubmissionSummary> clientSubmissions;
    // One per named financial statement, in the statements' order.
    std::vector<CommercialNamedStatementSummary> namedStatements;
    std::vector<CommercialCvrSectionSummary> cvrSections;
    // None without an authoritative cost reconciliation record.
    std::optional<Money> cvrForecastCost;
    std::optional<DateTime> cvrUpdatedAt;

    // Never fails on malformed parts of the document: a part of the wrong kind reads as empty,
    // list members that are no maps are skipped.
    static CommercialStatementSummary fromProjectAndJson(const projects::Project& project,
                                                         const std::optional<Json>& document);

    Money potentialFinalAccount() const { return contractSum + approvedMovement + pendingMovement; }
    // Contract sum plus approved movement less the forecast cost; none without a forecast.
    std::optional<Money> forecastProfit() const;
    // The forecast profit as a percentage of contract sum plus approved movement; none without a
    // forecast or when that base is 0.
    std::optional<double> forecastMarginPercent() const;
};

// The cost reconciliation records whose costs count: the latest open whole-project record
// ("combined-project") alone; else, per named statement (each blank id its own "legacy-N"
// group), the latest open record or the latest record; else the latest whole-project record.
// The latest is the one with the latest of "updated_at", "closed_at", "period_ending"; on a tie
// the earlier record stays.
std::vector<Json> selectedAuthoritativeCvrRecords(const std::optional<Json>& document);

} // namespace corvane::commercial
