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

// With a week number that no snapshot carries there is no source, unless
// `allowDateFallbackWithWeek` lets the search go on by the visit's day (a draft visit's week is
// only what was typed).
std::optional<actions::ProjectActionItem>
desktopProgrammeSnapshotSourceForMeta(const QList<actions::ProjectActionItem>& items, const DateTime& visitDate,
                                      const QString& siteReportId, std::optional<int> weekNumber,
                                      bool allowDateFallbackWithWeek = false);
// The source's newest snapshot entry, copied with the visit's link keys set: "site_report_id"
// (when given and not blank), "week_number" and "visit_date" (local ISO-8601, no zone) when given.
// None without a source or a snapshot.
std::optional<Json> linkedProgrammeSnapshotEntry(const std::optional<actions::ProjectActionItem>& source,
                                                 const std::optional<QString>& siteReportId = std::nullopt,
                                                 std::optional<int> weekNumber = std::nullopt,
                                                 const std::optional<DateTime>& visitDate = std::nullopt);
std::optional<actions::ProjectActionItem>
desktopProgrammeSnapshotSourceForReport(const actions::ProjectActionItem& visit,
                                        const QList<actions::ProjectActionItem>& items);

} // namespace corvane::reports
