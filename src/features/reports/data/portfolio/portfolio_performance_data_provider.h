#pragma once

#include "features/reports/domain/portfolio/portfolio_report_summaries.h"

#include "core/state/family.h"
#include "core/state/provider.h"

#include <QString>

#include <qcoro/qcorotask.h>

namespace corvane::reports {

// A workspace's tenders, leads and live projects with their statements, read once per watch and
// dropped with the last watcher. The three lists are read together and the first of them that
// failed fails the load; statements that cannot be read only leave their projects without one.
// It does not follow the background sync pulse: invalidating it reads again.
extern const Family<AsyncProvider<PortfolioPerformanceData>, QString> portfolioPerformanceDataProvider;

} // namespace corvane::reports
