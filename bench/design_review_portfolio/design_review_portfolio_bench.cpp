// The cost of building the portfolio review log from given rows, as a multiple of decoding those
// rows with the site record and design record readers alone ("ratio").
#include "features/design_review/data/action_log_context.h"
#include "features/design_review/data/action_log_portfolio.h"
#include "features/design_review/data/global_design_actions.h"

#include "features/design/data/design_providers.h"
#include "features/permissions/data/permissions_providers.h"

#include "core/state/provider_container.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

using namespace corvane;
using namespace corvane::design;

namespace {

// Each project contributes 40 + 20 = 60 rows, the figure by which us_per_row divides.
constexpr int kSiteRecords = 40;
constexpr int kDesignRecords = 20;

// Holds the input as undecoded rows: site rows in one list across all projects, design rows by
// project id. The overriding notifiers keep a pointer to it, so it must outlive any container made
// by containerOver.
struct PortfolioFixture {
    QList<projects::Project> projects;
    QList<Json> siteRows;
    QMap<QString, QList<Json>> designRows;
};

PortfolioFixture fixtureOf(int projectCount) {
    PortfolioFixture fixture;
    for (int p = 0; p < projectCount; ++p) {
        projects::Project project;
        // Padding to four digits, as in project-0007, keeps the sorted keys of designRows in the
        // order the projects were made, up to 10,000 projects.
        project.id = QStringLiteral("project-%1").arg(p, 4, 10, QLatin1Char('0'));
        project.projectName = QStringLiteral("Project %1").arg(p);
        project.workspaceId = QStringLiteral("ws-1");
        project.status = projects::ProjectStatus::Active;
        fixture.projects.append(project);
        for (int r = 0; r < kSiteRecords; ++r) {
            // Items 0, 4, 8 and so on are closed and carry a closing time, 10 of the 40; the
            // others are open with a null closed_at.
            fixture.siteRows.append(Json{
                {"id", QStringLiteral("%1:item-%2").arg(project.id).arg(r).toStdString()},
                {"project_id", project.id.toStdString()},
                {"workspace_id", "ws-1"},
                {"title", QStringLiteral("Snag %1: make good plaster").arg(r).toStdString()},
                {"status", r % 4 == 0 ? "Closed" : "Open"},
                {"closed_at", r % 4 == 0 ? Json("2026-04-02T09:00:00.000Z") : Json()},
                {"tags", Json::array({"snag"})},
                {"client_journal", Json::array()},
                {"created_at", "2026-04-01T09:00:00.000Z"},
                {"updated_at", "2026-04-02T09:00:00.000Z"},
            });
        }
        for (int d = 0; d < kDesignRecords; ++d) {
            DesignRecord record;
            record.id = QStringLiteral("%1:design-%2").arg(project.id).arg(d);
            record.projectId = project.id;
            record.title = QStringLiteral("Drawing pack %1").arg(d);
            // Going through toJson gives the row exactly the shape that DesignRecord::fromJson
            // reads back in both timed parts.
            fixture.designRows[project.id].append(record.toJson());
        }
    }
    return fixture;
}

// Stands in for the batch notifier and answers from the fixture, so no outside source is part of
// the measured time.
class GivenBatch : public PortfolioStateBatchNotifier {
public:
    // The base class is initialised before the members, so it gets its copy of the name before the
    // string is moved into m_table.
    GivenBatch(QString table, const PortfolioFixture* fixture)
        : PortfolioStateBatchNotifier(table), m_table(std::move(table)), m_fixture(fixture) {}
    QCoro::Task<QList<Json>> build(Ref) override {
        // Only the site record table has rows; any other table name gets an empty list and adds
        // nothing to decode.
        co_return m_table == QStringLiteral("project_action_items") ? m_fixture->siteRows : QList<Json>();
    }

private:
    QString m_table;
    const PortfolioFixture* m_fixture;
};

// Serves one project's design records. It decodes the rows inside build, so the log pays for the
// same fromJson calls that the floor makes.
class GivenDesignRecords : public DesignRecordsNotifier {
public:
    GivenDesignRecords(QString projectId, const PortfolioFixture* fixture)
        : DesignRecordsNotifier(projectId), m_projectId(std::move(projectId)), m_fixture(fixture) {}
    QCoro::Task<QList<DesignRecord>> build(Ref) override {
        QList<DesignRecord> records;
        // value() gives an empty list for a project without rows and leaves the shared fixture
        // unchanged.
        for (const Json& row : m_fixture->designRows.value(m_projectId)) {
            records.append(DesignRecord::fromJson(row));
        }
        co_return records;
    }

private:
    QString m_projectId;
    const PortfolioFixture* m_fixture;
};

// Replaces the inputs before anything is read from the container. The member and the projects
// share the workspace id ws-1, and the sources not under test are given empty values, leaving the
// site and design rows as the content.
std::unique_ptr<ProviderContainer> containerOver(const PortfolioFixture& fixture) {
    auto container = std::make_unique<ProviderContainer>();
    permissions::WorkspaceMember member;
    member.id = QStringLiteral("member-1");
    member.workspaceId = QStringLiteral("ws-1");
    member.companyRole = permissions::CompanyRole::CompanyAdmin;
    container->overrideWithValue(permissions::currentWorkspaceMemberProvider,
                                 std::optional<permissions::WorkspaceMember>(member));
    container->overrideWithValue(designPortfolioProjectsProvider, fixture.projects);
    container->overrideWithValue(preconstructionActionProjectIdsProvider, QSet<QString>());
    container->overrideWithValue(tenderActionPhasesProvider, QMap<QString, QString>());
    container->overrideWithValue(leadMeetingActionsProvider, QList<LeadMeetingAction>());
    container->overrideWithValue(workspaceDesignClosuresProvider, QMap<QString, ActionClosure>());
    container->overrideWithValue(actionMemberNamesProvider, ActionMemberNames());
    // The factories run after this function has returned, so they capture the address of the
    // caller's fixture by value and not a reference to anything local.
    const PortfolioFixture* given = &fixture;
    container->overrideWith(portfolioStateBatchProvider, [given](QString table) {
        return std::make_unique<GivenBatch>(std::move(table), given);
    });
    container->overrideWith(designRecordsProvider, [given](QString projectId) {
        return std::make_unique<GivenDesignRecords>(std::move(projectId), given);
    });
    return container;
}

// Each iteration times two parts in turn: the plain decoding of all rows, then a full portfolio
// build from a new container. The counters are worked out from the summed times after the loop.
void portfolio(benchmark::State& state) {
    const PortfolioFixture fixture = fixtureOf(static_cast<int>(state.range(0)));
    using Clock = std::chrono::steady_clock;
    Clock::duration floorTime{};
    Clock::duration logTime{};
    qsizetype groups = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        {
            // The lists live in their own block, so freeing them is counted in the floor, just as
            // taking down the container is counted in the log.
            QList<actions::ProjectActionItem> items;
            for (const Json& row : fixture.siteRows) {
                items.append(actions::ProjectActionItem::fromJson(row));
            }
            QList<DesignRecord> records;
            for (const QList<Json>& rows : fixture.designRows) {
                for (const Json& row : rows) {
                    records.append(DesignRecord::fromJson(row));
                }
            }
            benchmark::DoNotOptimize(items.size() + records.size());
        }
        const auto decoded = Clock::now();
        floorTime += decoded - start;
        {
            // A new container for every iteration means that no result computed earlier can be
            // reused.
            const std::unique_ptr<ProviderContainer> container = containerOver(fixture);
            const auto source = globalDesignActionsProvider(false);
            // Declared after the container, held is destroyed before it, so the listener never
            // outlasts what it listens to.
            const auto held = container->listen(source, nullptr);
            // The build finishes through the event loop, so events must be pumped between reads.
            // The 5 ms is an upper limit for one call, not a wait, and the loop itself has no
            // timeout.
            while (container->read(source).isBusy()) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            }
            // A failed build ends the run with an error and leaves the counters unset, so no ratio
            // is reported for it.
            if (!container->read(source).hasData()) {
                state.SkipWithError("the portfolio failed");
                return;
            }
            groups = container->read(source).value().size();
        }
        logTime += Clock::now() - decoded;
    }
    state.counters["groups"] = static_cast<double>(groups);
    // Both durations come from the same clock, so their tick counts divide directly. A floor of
    // zero ticks reports 0 instead of dividing by it.
    state.counters["ratio"] = floorTime.count() > 0 ? double(logTime.count()) / double(floorTime.count()) : 0.0;
    // With 50 projects and 3 iterations the divisor is 3 * 50 * 60 = 9,000 rows.
    state.counters["us_per_row"] = double(std::chrono::duration_cast<std::chrono::microseconds>(logTime).count()) /
                                   double(state.iterations() * fixture.projects.size() * (kSiteRecords + kDesignRecords));
}

} // namespace

// The project count grows fourfold at each step, from 3,000 rows through 12,000 to 48,000, so a
// steady us_per_row shows linear growth.
BENCHMARK(portfolio)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    // processEvents in the polling loop needs an application object; the core one is enough, as
    // nothing here draws.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
