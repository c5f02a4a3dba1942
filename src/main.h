#pragma once

#include "app/app_export.h"

class QWidget;

namespace corvane {

// Opens the preferences store and builds the start-up element that runs the application; the
// host program owns the window it sits in.
CORVANE_APP_EXPORT QWidget* createRootWidget(QWidget* parent);

} // namespace corvane
