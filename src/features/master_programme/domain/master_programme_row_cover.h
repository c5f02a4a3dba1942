#pragma once

// Who manages a master programme row's site on which days: its base cover (the stored periods, or
// the project's site manager over the row), the effective cover once leave cover stands in, the
// leave cover itself, and the cover lists a new period gives. The table, bar chart and PDF rows,
// the cover dialogs, the resource plan and the team plan's site-manager moves all use these.

#include "features/team_sheet/domain/resource_leave_period.h"
#include "features/master_programme/domain/site_manager_cover_period.h"

#include <QDate>
#include <QList>

namespace corvane::master_programme {

class MasterProgrammeProjectRow;

// How a new cover period joins a row's cover: it takes over the dates it spans, or it is added
// beside the periods already there.
enum class SiteManagerAllocationMode { Replace, Additional };

// The stored periods; without any, the project's trimmed site manager over the row's dates; else none.
QList<SiteManagerCoverPeriod> baseSiteManagerCoverPeriods(const MasterProgrammeProjectRow& row);

// The base cover with every site-manager leave that names a cover person (earliest first) handed
// to that person for the leave's days.
QList<SiteManagerCoverPeriod>
effectiveSiteManagerCoverPeriods(const MasterProgrammeProjectRow& row,
                                 const QList<team_sheet::ResourceLeavePeriod>& leave);

// The days cover persons stand in for the row's managers on site-manager leave, earliest first.
QList<SiteManagerCoverPeriod>
annualLeaveSiteManagerCoverPeriods(const MasterProgrammeProjectRow& row,
                                   const QList<team_sheet::ResourceLeavePeriod>& leave);

// The base cover with the period taking over its dates.
QList<SiteManagerCoverPeriod> insertSiteManagerCoverPeriod(const MasterProgrammeProjectRow& row,
                                                           const SiteManagerCoverPeriod& period);
// The base cover with the period added as one more manager; sorted by start, ties in order.
QList<SiteManagerCoverPeriod> appendSiteManagerCoverPeriod(const MasterProgrammeProjectRow& row,
                                                           const SiteManagerCoverPeriod& period);

// Whether start … end shares a day with the row's period.
bool projectPeriodsOverlap(const QDate& start, const QDate& end, const MasterProgrammeProjectRow& row);
bool projectPeriodsOverlap(const MasterProgrammeProjectRow& item, const MasterProgrammeProjectRow& row);

} // namespace corvane::master_programme
