#pragma once

#include "app/app_export.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace corvane {

// Starts the work of the start-up that needs no QApplication, for the host to call before it
// creates one: meanwhile a worker thread reads the system's font configuration.
CORVANE_APP_EXPORT void prepareStartup();

// Takes the host's arguments (program name first): a review address or corvane: link as the first
// one is this start's launch address. When a Corvane window of this user runs already, the address
// goes to that window instead and this returns false: the host then ends without a window. Later
// launches hand their addresses to the window createRootWidget builds. `channel` names the local
// socket later launches use (the user's own when empty).
CORVANE_APP_EXPORT bool acceptLaunch(const QStringList& arguments, const QString& channel = {});

// Opens the preferences store and builds the start-up element that runs the application; the
// host program owns the window it sits in.
CORVANE_APP_EXPORT QWidget* createRootWidget(QWidget* parent);

} // namespace corvane
