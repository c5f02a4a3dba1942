/*
 * Adds up commercial figures over a list of per-project summaries, and turns a project's stored
 * statement text into a JSON document or into variation totals. The three sums walk `summaries` on
 * each call, so nothing is cached. Stored text is decoded in commercialStatementDocument, and
 * dashboardCommercialVariationSummary goes on only when that yields an object.
 */
#include "features/dashboard/domain/commercial_portfolio_summary.h"

#include "features/commercial/domain/commercial_variation_figures.h"

namespace corvane::dashboard {

Money CommercialPortfolioSummary::contractSum() const {
    Money total;
    for (const auto& summary : summaries) {
        total += summary.contractSum;
    }
    return total;
}

Money CommercialPortfolioSummary::approvedMovement() const {
    Money total;
    for (const auto& summary : summaries) {
        total += summary.approvedMovement;
    }
    return total;
}

Money CommercialPortfolioSummary::pendingMovement() const {
    Money total;
    for (const auto& summary : summaries) {
        total += summary.pendingMovement;
    }
    return total;
}

bool CommercialPortfolioSummary::hasStatements() const {
    for (const auto& summary : summaries) {
        if (summary.hasStatement) {
            return true;
        }
    }
    return false;
}

std::optional<Json> commercialStatementDocument(const std::optional<QString>& text) {
    if (!text || text->trimmed().isEmpty()) {
        return std::nullopt;
    }
    Json decoded = json::tryParse(text->toUtf8());
    // A failed parse comes back as a discarded value rather than an exception, so it has to be
    // tested here; valid JSON such as `[]` or `5` is turned away by the second test.
    if (decoded.is_discarded() || !decoded.is_object()) {
        return std::nullopt;
    }
    return decoded;
}

CommercialPortfolioSummary blankCommercialSummary(const QList<projects::Project>& projects) {
    CommercialPortfolioSummary blank;
    blank.summaries.reserve(size_t(projects.size()));
    for (const projects::Project& project : projects) {
        blank.summaries.push_back(commercial::CommercialStatementSummary::fromProjectAndJson(project, std::nullopt));
    }
    return blank;
}

std::optional<variations::VariationFinancialSummary>
dashboardCommercialVariationSummary(const projects::Project& project, const std::optional<QString>& statementText) {
    try {
        const std::optional<Json> document = commercialStatementDocument(statementText);
        // An empty log list gives none instead of a summary of zeros, so the caller can tell "no
        // variation lines" from lines whose totals come to 0.
        if (!document || commercial::commercialVariationLogs(project, document).empty()) {
            return std::nullopt;
        }
        return commercial::commercialVariationFinancialSummary(project, document);
    } catch (...) {
        // A document the figures cannot read is one without variation totals: the row shows the
        // backend's instead.
        return std::nullopt;
    }
}

} // namespace corvane::dashboard
