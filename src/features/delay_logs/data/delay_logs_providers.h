#pragma once

#include "features/delay_logs/data/delay_logs_repository.h"

#include "core/state/family.h"
#include "core/state/provider.h"

#include <QList>
#include <QString>

namespace corvane::delay_logs {

// The one reader of the older delay rows, on auth::supabaseProvider's client (rebuilt with it).
extern const Provider<std::shared_ptr<DelayLogsRepository>> delayLogsRepositoryProvider;

// A project's older delay rows, dropped when the last watcher leaves. Every background sync pulse
// fetches them again unless a fetch is already running.
extern const Family<AsyncProvider<QList<DelayLog>>, QString> delayLogsProvider;

} // namespace corvane::delay_logs
