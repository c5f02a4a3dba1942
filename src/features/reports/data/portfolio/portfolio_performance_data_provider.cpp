/*
 * Loads the data of one workspace's portfolio report as a coroutine behind a provider keyed by
 * workspace id. Tenders, leads and projects are read side by side, each wrapped so that a failure
 * is held back until all three have finished. The commercial statements come afterwards, because
 * they are looked up by the ids of the projects just read.
 */
#include "features/reports/data/portfolio/portfolio_performance_data_provider.h"

#include "features/commercial/data/commercial_statement_storage.h"
#include "features/preconstruction/data/preconstruction_repository.h"
#include "features/projects/data/projects_providers.h"
#include "features/projects/data/projects_repository.h"

#include <exception>
#include <memory>

namespace corvane::reports {
namespace {

// After a read that threw, failure is set and value stays default-constructed, so failure has to
// be checked before value is used.
template<typename T>
struct SettledRead {
    T value{};
    std::exception_ptr failure;
};

// The read's value or its failure, so that every read is waited for before one fails the load.
template<typename T>
QCoro::Task<SettledRead<T>> settledRead(QCoro::Task<T> read) {
    SettledRead<T> settled;
    try {
        settled.value = co_await std::move(read);
    } catch (...) {
        settled.failure = std::current_exception();
    }
    co_return settled;
}

QCoro::Task<PortfolioPerformanceData> loadPortfolioPerformanceData(Ref ref, QString workspaceId) {
    // Taken before the waits: the reads under way keep the repositories they started with.
    const std::shared_ptr<preconstruction::PreconstructionRepository> preconstruction =
        ref.watch(preconstruction::preconstructionRepositoryProvider);
    const std::shared_ptr<projects::ProjectsRepository> projectRegister = ref.watch(projects::projectsRepositoryProvider);

    // A QCoro task starts running when it is created, so the three reads are already under way
    // before the first co_await below.
    auto tendersRead = settledRead(preconstruction->listTenderSummaries(workspaceId));
    auto leadsRead = settledRead(preconstruction->listPotentialLeadSummaries(workspaceId));
    auto projectsRead = settledRead(projectRegister->listProjects(workspaceId));
    const SettledRead<QList<preconstruction::PreconstructionTenderSummary>> tenders = co_await std::move(tendersRead);
    const SettledRead<QList<preconstruction::PotentialLeadSummary>> leads = co_await std::move(leadsRead);
    const SettledRead<QList<projects::Project>> projectList = co_await std::move(projectsRead);
    // When several reads failed, the order of this list decides which exception the caller sees:
    // tenders, then leads, then projects.
    for (const std::exception_ptr& failure : {tenders.failure, leads.failure, projectList.failure}) {
        if (failure) {
            std::rethrow_exception(failure);
        }
    }
    PortfolioPerformanceData data;
    data.tenders = tenders.value;

    QStringList ids;
    ids.reserve(projectList.value.size());
    for (const projects::Project& project : projectList.value) {
        ids.append(project.id);
    }
    auto statementsRead = commercial::loadCommercialStatementsJson(ids);
    const QMap<QString, QString> statements = co_await std::move(statementsRead);
    for (const projects::Project& project : projectList.value) {
        const auto found = statements.constFind(project.id);
        // A project without an entry in the map is still summarised, with nullopt in place of its
        // statement text.
        const std::optional<QString> text = found == statements.constEnd() ? std::nullopt : std::optional<QString>(*found);
        data.projects.append(portfolioProjectReportSummary(project, text));
    }
    for (const preconstruction::PotentialLeadSummary& lead : leads.value) {
        data.leads.append(portfolioLeadReportSummary(lead));
    }
    co_return data;
}

} // namespace

const Family<AsyncProvider<PortfolioPerformanceData>, QString> portfolioPerformanceDataProvider(
    loadPortfolioPerformanceData, {.name = QStringLiteral("portfolioPerformanceDataProvider")});

} // namespace corvane::reports
