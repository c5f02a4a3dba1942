#pragma once

// The texts and figures of the dashboard's project rows: one project's stage figures, and the
// same per named financial statement. Worked out from the values given, nothing read elsewhere.

#include "core/money/money.h"
#include "features/commercial/domain/commercial_statement_summary.h"
#include "features/dashboard/domain/dashboard_feature_summary.h"
#include "features/projects/domain/project.h"

#include <QString>

#include <optional>

namespace corvane::dashboard {

// A whole value without decimals ("5"), any other with exactly two ("2.50").
QString number(const projects::ProjectNumber& value);
QString number(double value);
// The retention percentage as number() and "%", or "Not set".
QString retentionLabel(const projects::Project& project);
// The trimmed job number, or "TBC" when absent or blank.
QString displayJobNumber(const projects::Project& project);
// The trimmed name, or "Unallocated" when absent or blank.
QString teamMemberName(const std::optional<QString>& name);
// The revised contract sum of the row's variation totals when above 0; otherwise the first
// recorded of the project's purchase order value, original tender sum and contract value; else 0.
Money defectsFinalAgreedValue(const DashboardFeatureProjectRow& featureRow);

// The project's stage as the rows split it: on hold sets none of the flags.
struct ProjectRowStage {
    bool active = false;
    bool planned = false;
    bool defectsPeriod = false;
    bool completed = false;

    static ProjectRowStage of(projects::ProjectStatus status);
};

// One project row's figures, in the order they build on each other.
struct ProjectRowFigures {
    ProjectRowStage stage;
    // 0 without a summary.
    Money approved;
    // Absent without a summary.
    std::optional<Money> pending;
    // The summary's; without one, the first recorded of contract value, purchase order value and
    // original tender sum, else 0.
    Money contractSum;
    // Approved ÷ contract sum as a percentage with one decimal ("2.5%"), "Not set" for a zero sum.
    QString variationRatio;
    // Contract sum plus approved movement; in the defects period with feature data, the larger of
    // that (0 without a summary) and defectsFinalAgreedValue.
    Money finalAgreed;
    // The summary's valued net invoiced, else the project's current valuation.
    std::optional<Money> valuation;
    // Final agreed less valuation, at least 0; absent without a valuation.
    std::optional<Money> outstanding;
    // Absent for a retention percentage absent or not above 0, or a final agreed not above 0.
    std::optional<Money> retentionOwed;
    // The feature row's outstanding snags; absent without one.
    std::optional<int> openSnags;

    static ProjectRowFigures of(const projects::Project& project,
                                const commercial::CommercialStatementSummary* summary,
                                const DashboardFeatureProjectRow* featureRow);
};

// One statement line's figures: every amount from the statement, retention from the project.
struct StatementRowFigures {
    ProjectRowStage stage;
    // Authorised value plus approved movement.
    Money agreed;
    // Agreed less the valued amount, at least 0.
    Money outstanding;
    // Approved ÷ authorised value, as for the project row.
    QString variationRatio;
    std::optional<Money> retentionOwed;

    static StatementRowFigures of(const projects::Project& project,
                                  const commercial::CommercialNamedStatementSummary& statement);
};

} // namespace corvane::dashboard
