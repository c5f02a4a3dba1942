#pragma once

// A second service over the shared database writes its settings (the operator, the auth limits)
// into that database at start. Given the system's own environment it would write the hosted
// defaults, tightening the limits the whole suite runs with, so it starts with the running
// service's settings, which scripts/backend keeps in its data folder.

#include <QProcessEnvironment>
#include <QString>

namespace corvane::testing {

void useRunningServiceSettings(QProcessEnvironment& environment, const QString& dataFolder);

} // namespace corvane::testing
