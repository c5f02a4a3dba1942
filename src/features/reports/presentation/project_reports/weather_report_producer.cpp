#include "features/reports/presentation/project_reports/weather_report_producer.h"

#include "features/reports/presentation/project_reports/project_reports_controller.h"
#include "features/reports/presentation/project_reports/project_reports_hooks.h"
#include "features/reports/presentation/weather_report_opener.h"

namespace corvane::reports {

namespace {

QCoro::Task<void> openWeatherReportFromPage(ProjectReportsController& page, projects::Project project) {
    // The page already holds the busy flag and reloads its register once this returns, so the
    // opener's own flag and reload stay empty.
    WeatherReportPageHooks hooks;
    hooks.page = page.owner();
    hooks.container = &page.container();
    hooks.latestProject = [&page](projects::Project shown) { return page.latestProject(std::move(shown)); };
    QCoro::Task<void> opening = openWeatherReport(std::move(hooks), std::move(project));
    co_await std::move(opening);
}

} // namespace

void registerWeatherReportProducer() {
    ProjectReportsHooks hooks = projectReportsHooks();
    hooks.openWeatherReport = [](ProjectReportsController& page, projects::Project project) {
        return openWeatherReportFromPage(page, std::move(project));
    };
    setProjectReportsHooks(std::move(hooks));
}

} // namespace corvane::reports
