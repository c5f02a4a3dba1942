/*
 * Condenses leads and projects into flat report rows, giving some missing texts a fixed wording
 * and leaving missing dates and sums as none. A project row takes its money from a commercial
 * summary built from the project and its parsed statement text. An unusable statement doesn't stop
 * the row: the summary is then built without a document, and hasFinancialStatement tells the two
 * cases apart.
 */
#include "features/reports/domain/portfolio/portfolio_report_summaries.h"

#include "features/commercial/domain/commercial_statement_summary.h"
#include "features/projects/domain/project_status.h"

namespace corvane::reports {
namespace {

// An invalid moment counts as missing, so callers need to test for presence alone.
std::optional<QDate> portfolioDateOf(const std::optional<DateTime>& value) {
    if (!value || !value->isValid()) {
        return std::nullopt;
    }
    return value->date();
}

std::optional<double> poundsOf(const std::optional<Money>& value) {
    return value ? std::optional<double>(value->toDouble()) : std::nullopt;
}

} // namespace

PortfolioLeadReportSummary portfolioLeadReportSummary(const preconstruction::PotentialLeadSummary& lead) {
    PortfolioLeadReportSummary row;
    row.name = lead.name;
    row.client = lead.client;
    row.estimatedValue = lead.estimatedValue;
    row.currentStatus = lead.latestActionSummary.value_or(QStringLiteral("No status recorded"));
    // Trimming comes before the empty test, so a name made of blanks also ends up as "Unassigned".
    const QString owner = lead.ownerName.value_or(QString()).trimmed();
    row.owner = owner.isEmpty() ? QStringLiteral("Unassigned") : owner;
    row.expectedTenderDate = portfolioDateOf(lead.expectedTenderAt);
    row.nextFollowUp = portfolioDateOf(lead.nextFollowUpAt);
    return row;
}

std::optional<Json> portfolioStatementDocument(const std::optional<QString>& text) {
    if (!text || text->trimmed().isEmpty()) {
        return std::nullopt;
    }
    const QByteArray bytes = text->toUtf8();
    // With exceptions switched off, a syntax error gives a discarded value, which the next test
    // turns into none.
    Json document = Json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        return std::nullopt;
    }
    return document;
}

PortfolioProjectReportSummary portfolioProjectReportSummary(const projects::Project& project,
                                                            const std::optional<QString>& statementText) {
    const std::optional<Json> document = portfolioStatementDocument(statementText);
    const commercial::CommercialStatementSummary summary =
        commercial::CommercialStatementSummary::fromProjectAndJson(project, document);
    PortfolioProjectReportSummary row;
    row.projectName = project.projectName;
    row.clientName = project.clientName.value_or(QStringLiteral("Client not recorded"));
    row.statusLabel = projects::projectStatusLabel(project.status);
    row.startDate = portfolioDateOf(project.projectStartDate);
    row.handoverDate = portfolioDateOf(project.forecastHandoverDate);
    // The proposed date also steps in when a forecast is present but invalid, as both cases arrive
    // here as none.
    if (!row.handoverDate) {
        row.handoverDate = portfolioDateOf(project.proposedHandoverDate);
    }
    row.approvedValue = (summary.contractSum + summary.approvedMovement).toDouble();
    row.pendingValue = summary.pendingMovement.toDouble();
    row.valuedToDate = poundsOf(summary.valuedToDate);
    row.forecastCost = poundsOf(summary.cvrForecastCost);
    row.forecastProfit = poundsOf(summary.forecastProfit());
    // Keeps the division away from 0; a profit of 50,000 on 400,000 approved gives 12.5.
    if (row.forecastProfit && row.approvedValue != 0) {
        row.forecastMarginPercent = *row.forecastProfit / row.approvedValue * 100;
    }
    row.hasFinancialStatement = document.has_value();
    return row;
}

} // namespace corvane::reports
