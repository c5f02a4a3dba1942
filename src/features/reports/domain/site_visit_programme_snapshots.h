#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "features/actions/domain/project_action_item.h"

#include <QList>
#include <QString>

#include <optional>

// Which record holds a site visit's frozen programme: the visit itself when its own journal has a
// programme snapshot, else a programme-update record matched by visit id, week or day.
namespace corvane::reports {

bool desktopHasProgrammeSnapshot(const actions::ProjectActionItem& record);
// A copy of the last programme snapshot entry of the record's journal.
std::optional<Json> desktopLatestProgrammeSnapshotEntry(const actions::ProjectActionItem& record);
// "week_number" as an integer, a rounded real, integral text or a text naming a week.
std::optional<int> desktopSnapshotWeekNumber(const std::optional<Json>& entry);

std::optional<actions::ProjectActionItem>
desktopProgrammeSnapshotSourceForMeta(const QList<actions::ProjectActionItem>& items, const DateTime& visitDate,
                                      const QString& siteReportId, std::optional<int> weekNumber);
std::optional<actions::ProjectActionItem>
desktopProgrammeSnapshotSourceForReport(const actions::ProjectActionItem& visit,
                                        const QList<actions::ProjectActionItem>& items);

} // namespace corvane::reports
