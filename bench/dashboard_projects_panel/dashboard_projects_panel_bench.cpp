// The dashboard's Projects panel built and laid out offscreen for 20 and for 200 projects (three
// in five active, two named statements on every fourth, a few tenders and leads). Closed groups
// make no rows, so with every group closed the build barely grows ("closed_growth_200_over_20",
// near 1); with the active group open it makes a row per active project
// ("open_growth_200_over_20", about 10 while linear).
#include "features/dashboard/presentation/portfolio_panel/project_portfolio_panel.h"

#include "core/state/provider_container.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

using namespace corvane;
using namespace corvane::dashboard;
using projects::Project;
using projects::ProjectStatus;

namespace {

// Statuses repeat every five projects, which gives 12 active ones out of 20 and 120 out of 200,
// the rows that the open group has to make.
ProjectPortfolioPanelInputs panelBenchInputs(int count) {
    ProjectPortfolioPanelInputs inputs;
    const ProjectStatus statuses[] = {ProjectStatus::Active, ProjectStatus::Active, ProjectStatus::Planned,
                                      ProjectStatus::Active, ProjectStatus::DefectsPeriod};
    for (int i = 0; i < count; ++i) {
        Project project;
        project.id = QStringLiteral("p-%1").arg(i);
        // Padding to three digits makes text order match number order for both sizes.
        project.projectName = QStringLiteral("Project %1, Mill Lane").arg(i, 3, 10, QLatin1Char('0'));
        project.jobNumber = QStringLiteral("J-%1").arg(i);
        project.clientName = QStringLiteral("Client %1 Homes").arg(i % 17);
        project.siteAddress = QStringLiteral("Plot %1, Harbour Road").arg(i);
        project.status = statuses[i % 5];
        project.contractValue = qint64(250000 + i * 1000);
        inputs.projects.append(project);
        commercial::CommercialStatementSummary summary;
        summary.projectId = project.id;
        summary.projectName = project.projectName;
        summary.projectStatus = project.status;
        summary.hasStatement = true;
        if (i % 4 == 0) {
            summary.namedStatements = {{QStringLiteral("a"), QStringLiteral("Phase 1"), {}, {}, {}, {}},
                                       {QStringLiteral("b"), QStringLiteral("Phase 2"), {}, {}, {}, {}}};
        }
        inputs.commercialSummaries.insert(project.id, summary);
    }
    // The same list serves as the period's projects, so the period leaves none of them out.
    inputs.periodProjects = inputs.projects;
    inputs.mayManagePreconstruction = true;
    // Six tenders and six leads whatever the project count, so this part of the panel costs about
    // the same at both sizes.
    for (int i = 0; i < 6; ++i) {
        preconstruction::PreconstructionTenderSummary tender;
        tender.id = QStringLiteral("t-%1").arg(i);
        tender.name = QStringLiteral("Tender %1").arg(i);
        tender.status = i % 2 ? QStringLiteral("submitted") : QStringLiteral("pricing");
        inputs.tenders.append(tender);
        preconstruction::PotentialLeadSummary lead;
        lead.id = QStringLiteral("l-%1").arg(i);
        lead.name = QStringLiteral("Lead %1").arg(i);
        inputs.leads.append(lead);
    }
    inputs.setStatusFilter = [](std::optional<ProjectStatus>) {};
    return inputs;
}

using PanelBenchClock = std::chrono::steady_clock;

// One panel built, laid out at 1,600 pixels and drawn once.
PanelBenchClock::duration panelBenchBuild(ProviderContainer& container, const ProjectPortfolioPanelInputs& inputs,
                                          bool activeOpen) {
    // Fresh for each build, so an open group never carries over from the build before. Only the
    // active group gets an entry.
    auto states = std::make_shared<PortfolioGroupOpenStates>();
    if (activeOpen) {
        (*states)[statusGroupStorageKey(ProjectStatus::Active, false)] = true;
    }
    const auto start = PanelBenchClock::now();
    {
        // The inner block destroys the panel before the clock is read, so tearing its widgets down
        // is part of the measured time.
        ProjectPortfolioPanel panel(inputs, container, [](const QString&, std::any) {}, states);
        panel.resize(1600, 900);
        // The first resize sets the width; this one grows the panel to its full content height, so
        // the drawing covers rows beyond 900 pixels. Qt reports a negative heightForWidth when the
        // height does not depend on the width, and the size hint is used then.
        panel.resize(1600, panel.heightForWidth(1600) > 0 ? panel.heightForWidth(1600) : panel.sizeHint().height());
        const QPixmap drawn = panel.grab();
        benchmark::DoNotOptimize(drawn.width());
    }
    // No event loop runs between builds, so objects handed to deleteLater would pile up. Sending
    // their delete events here frees them and charges the cost to the build that made them.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return PanelBenchClock::now() - start;
}

void projectsPanel(benchmark::State& state) {
    // Shared by all the builds, including the unmeasured first one, so what that one sets up in
    // the container is there for the rest.
    ProviderContainer container;
    const auto small = panelBenchInputs(20);
    const auto large = panelBenchInputs(200);
    // The first panel loads fonts and styles; it is not measured.
    panelBenchBuild(container, small, true);
    PanelBenchClock::duration closed20{}, closed200{}, open20{}, open200{};
    for (auto _ : state) {
        closed20 += panelBenchBuild(container, small, false);
        closed200 += panelBenchBuild(container, large, false);
        open20 += panelBenchBuild(container, small, true);
        open200 += panelBenchBuild(container, large, true);
    }
    const auto millis = [&](PanelBenchClock::duration total) {
        return std::chrono::duration<double, std::milli>(total).count() / double(state.iterations());
    };
    state.counters["closed_ms_20"] = millis(closed20);
    state.counters["closed_ms_200"] = millis(closed200);
    state.counters["open_ms_20"] = millis(open20);
    state.counters["open_ms_200"] = millis(open200);
    state.counters["closed_growth_200_over_20"] = double(closed200.count()) / double(closed20.count());
    state.counters["open_growth_200_over_20"] = double(open200.count()) / double(open20.count());
}
// The count is fixed instead of left to the library, as one pass already makes four whole panels.
BENCHMARK(projectsPanel)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    // Must come before the QApplication, which picks its platform plugin as it is constructed. A
    // value already set is kept, so the bench can also be run on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Widgets need a QApplication; a QCoreApplication is not enough.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
