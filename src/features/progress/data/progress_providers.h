#pragma once

#include "features/progress/data/progress_update.h"

#include "core/state/family.h"
#include "core/state/provider.h"

#include <QList>
#include <QString>

namespace corvane::progress {

// A project's progress updates over auth::supabaseProvider's client, dropped when the last watcher
// leaves. Every background sync pulse fetches them again unless a fetch is already running.
extern const Family<AsyncProvider<QList<ProgressUpdate>>, QString> progressUpdatesProvider;

} // namespace corvane::progress
