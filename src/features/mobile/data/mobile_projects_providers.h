#pragma once

#include "core/state/async_value.h"
#include "core/state/provider.h"
#include "features/projects/domain/project.h"

#include <QList>
#include <QString>

// The site app's one project list: the delivery register and the tender planning projects the
// user may see, with a copy on the device per user for when the network is down. Both live as
// long as the application once first read.
namespace corvane::mobile {

// "corvane.mobile.projects.v1." + the user id.
QString mobileProjectsCacheKey(const QString& userId);

// Delivery projects then tender projects, one entry per id at its first place holding the later
// project's values; only the delivery list without a signed-in user. Fails when either list does.
extern const AsyncProvider<QList<projects::Project>> mobileCombinedProjectsProvider;

// The combined list's state; a loaded list is also written to the user's copy when its text
// differs (not awaited). While the first load runs or after it failed, the user's copy (archived
// projects dropped) stands in; a copy that is blank, no JSON array or holds an unreadable project
// is ignored. Without a signed-in user the combined state as it is, nothing read or written.
extern const Provider<AsyncValue<QList<projects::Project>>> mobileProjectsProvider;

} // namespace corvane::mobile
