#pragma once

// The page's side of the potential events tab: the tab itself for the page's handlers, its status
// changes, the record's correspondence library and the deletion of a record.

#include "features/delay_logs/presentation/project_delay_log_page.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace corvane {
class ProviderContainer;
}

namespace corvane::delay_logs {

class DelayLogController;

// Fills the potential events body when it is still empty. Logging, editing and reprinting are
// offered once the event record service has registered its dialog and its record builder.
void addPotentialEventsTab(DelayLogPageHandlers& handlers, QWidget* page, ProviderContainer& container,
                           DelayLogController* controller, std::function<std::optional<projects::Project>()> project);

} // namespace corvane::delay_logs
