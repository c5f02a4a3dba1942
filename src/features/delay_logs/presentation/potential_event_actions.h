#pragma once

// The page's side of the potential events tab: the tab itself for the page's handlers, its status
// changes, the record's correspondence library and the deletion of a record.

#include "features/delay_logs/presentation/project_delay_log_page.h"

#include <QWidget>

namespace corvane {
class ProviderContainer;
}

namespace corvane::delay_logs {

class DelayLogController;

// Fills the potential events body when it is still empty.
void addPotentialEventsTab(DelayLogPageHandlers& handlers, QWidget* page, ProviderContainer& container,
                           DelayLogController* controller);

} // namespace corvane::delay_logs
