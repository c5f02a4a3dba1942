#pragma once

#include "features/site_visits/data/site_visit.h"

#include "core/state/family.h"
#include "core/state/provider.h"

#include <QList>
#include <QString>

namespace corvane::site_visits {

// A project's site visits over auth::supabaseProvider's client, dropped when the last watcher
// leaves. Every background sync pulse fetches them again unless a fetch is already running.
extern const Family<AsyncProvider<QList<SiteVisit>>, QString> siteVisitsProvider;

} // namespace corvane::site_visits
