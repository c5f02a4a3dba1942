#pragma once

#include "features/projects/domain/project.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

namespace corvane {
class ProviderContainer;
}

namespace corvane::reports {

// What the project reports page lends the weather report while it opens. The page counts as shown
// while `page` lives; once it is gone every result is dropped. Hooks left empty are skipped.
struct WeatherReportPageHooks {
    QPointer<QWidget> page;
    // Must outlive the opening.
    ProviderContainer* container = nullptr;
    // The page's busy flag of the weather report ("Preparing weather...").
    std::function<bool()> isPreparing;
    std::function<void(bool)> setPreparing;
    // The project as re-read through its data source, or the given one when that fails.
    std::function<QCoro::Task<projects::Project>(projects::Project)> latestProject;
    // Makes the page read its register of issued documents again.
    std::function<void()> refreshReportExportLog;
};

// The reports page's weather producer: ignored while already preparing; re-reads the project,
// loads the company defaults, the contract settings (thresholds 3 mm, 23 mph and 3 °C where
// unset) and the programme's working calendar, then opens showWeatherReportSheet and reloads the
// register when it issued a PDF. A failure shows "Weather report could not be opened. " and its
// text on the page.
QCoro::Task<void> openWeatherReport(WeatherReportPageHooks hooks, projects::Project project);

} // namespace corvane::reports
