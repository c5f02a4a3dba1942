#pragma once

#include "app/app_export.h"

class QWidget;

namespace corvane {

// Builds the application's root widget; the host program owns the window it sits in.
CORVANE_APP_EXPORT QWidget* createRootWidget(QWidget* parent);

} // namespace corvane
