/*
 * Builds one commercial summary per project by loading the project list, fetching the statement
 * texts in a single call and pairing them by project id. The summaries keep the order of the
 * project list.
 */
#include "features/dashboard/data/commercial_portfolio_summary_provider.h"

#include "features/commercial/data/commercial_statement_storage.h"
#include "features/projects/data/projects_providers.h"

namespace corvane::dashboard {
namespace {

QCoro::Task<CommercialPortfolioSummary> loadCommercialPortfolio(Ref ref) {
    const QList<projects::Project> projects = co_await ref.future(projects::projectsProvider);
    CommercialPortfolioSummary portfolio;
    // Without projects the result is an empty portfolio and no statements are asked for.
    if (projects.isEmpty()) {
        co_return portfolio;
    }
    QStringList ids;
    ids.reserve(projects.size());
    for (const projects::Project& project : projects) {
        ids.append(project.id);
    }
    const QMap<QString, QString> texts = co_await commercial::loadCommercialStatementsJson(ids);
    portfolio.summaries.reserve(size_t(projects.size()));
    for (const projects::Project& project : projects) {
        // A project without a stored text is passed on as nullopt rather than skipped, so it still
        // gets a summary and the counts match.
        const auto found = texts.constFind(project.id);
        const std::optional<QString> text =
            found == texts.constEnd() ? std::nullopt : std::optional<QString>(*found);
        portfolio.summaries.push_back(
            commercial::CommercialStatementSummary::fromProjectAndJson(project, commercialStatementDocument(text)));
    }
    co_return portfolio;
}

} // namespace

const AsyncProvider<CommercialPortfolioSummary> commercialPortfolioSummaryProvider(
    loadCommercialPortfolio, {.keepAlive = true, .name = QStringLiteral("commercialPortfolioSummaryProvider")});

} // namespace corvane::dashboard
