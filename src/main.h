#pragma once

#include "app/app_export.h"

class QWidget;

namespace corvane {

// Starts the work of the start-up that needs no QApplication, for the host to call before it
// creates one: meanwhile a worker thread reads the system's font configuration.
CORVANE_APP_EXPORT void prepareStartup();

// Opens the preferences store and builds the start-up element that runs the application; the
// host program owns the window it sits in.
CORVANE_APP_EXPORT QWidget* createRootWidget(QWidget* parent);

} // namespace corvane
