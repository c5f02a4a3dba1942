#pragma once

// The rows of the portfolio performance report, shared by the report page and its PDF.

#include "features/preconstruction/domain/potential_lead_summary.h"
#include "features/preconstruction/domain/preconstruction_tender_summary.h"
#include "features/projects/domain/project.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace corvane::reports {

// One lead as the report lists it. Money is pounds.
struct PortfolioLeadReportSummary {
    QString name;
    QString client;
    double estimatedValue = 0;
    // The latest recorded action's summary; "No status recorded" without one.
    QString currentStatus;
    // "Unassigned" without an owner name.
    QString owner;
    std::optional<QDate> expectedTenderDate;
    std::optional<QDate> nextFollowUp;

    bool operator==(const PortfolioLeadReportSummary&) const = default;
};

// One live project with its commercial position. Money is pounds.
struct PortfolioProjectReportSummary {
    QString projectName;
    // "Client not recorded" when the project has none; an empty name stays empty.
    QString clientName;
    QString statusLabel;
    std::optional<QDate> startDate;
    // The forecast handover, else the proposed one.
    std::optional<QDate> handoverDate;
    // Contract sum plus approved movement.
    double approvedValue = 0;
    double pendingValue = 0;
    std::optional<double> valuedToDate;
    std::optional<double> forecastCost;
    std::optional<double> forecastProfit;
    // None at an approved value of 0 or without a forecast cost.
    std::optional<double> forecastMarginPercent;
    bool hasFinancialStatement = false;

    bool operator==(const PortfolioProjectReportSummary&) const = default;
};

// What the report is made from: every tender of the workspace, its open leads and its live
// projects, each in the order they were listed. Three empty lists stand for no workspace.
struct PortfolioPerformanceData {
    QList<preconstruction::PreconstructionTenderSummary> tenders;
    QList<PortfolioLeadReportSummary> leads;
    QList<PortfolioProjectReportSummary> projects;
};

PortfolioLeadReportSummary portfolioLeadReportSummary(const preconstruction::PotentialLeadSummary& lead);

// The statement text as a document: none when it is missing, blank, not JSON or not an object.
std::optional<Json> portfolioStatementDocument(const std::optional<QString>& text);

// The project's row from its statement text (see portfolioStatementDocument).
PortfolioProjectReportSummary portfolioProjectReportSummary(const projects::Project& project,
                                                            const std::optional<QString>& statementText);

} // namespace corvane::reports
