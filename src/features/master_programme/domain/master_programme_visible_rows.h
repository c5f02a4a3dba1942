#pragma once
// Which master programme rows the page shows for its search, status filter and team filter, and
// the rows its PDF is built from.
#include "features/master_programme/domain/master_programme_pdf_records.h"
#include "features/master_programme/domain/master_programme_people.h"
#include "features/master_programme/domain/master_programme_row.h"
#include "features/team_sheet/domain/resource_leave_period.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace corvane::master_programme {

// In this order: "All current", "Planned", "Live", "Defects Period".
enum class MasterProgrammeFilter { All, Planned, Live, DefectsPeriod };

QString masterProgrammeFilterLabel(MasterProgrammeFilter filter);

// The rows in their order kept by the status filter, then the team filter, then the query
// (trimmed, lower-cased) found in any of the row's texts: names, job number, PO reference and
// label, team, cover managers, status label, dates as "dd/MM/yyyy" and the progress figures.
QList<MasterProgrammeProjectRow> visibleMasterProgrammeRows(const QList<MasterProgrammeProjectRow>& rows,
                                                            const QString& searchText, MasterProgrammeFilter filter,
                                                            const std::optional<ResourcePersonFilter>& teamFilter);

// The timeline's first week for a day picked in the date picker: its Monday.
QDate timelineStartForChosenDay(const QDate& chosen);
inline const QDate kTimelinePickerFirstDate(2000, 1, 1);
inline const QDate kTimelinePickerLastDate(2100, 1, 1);
inline const QString kTimelinePickerHelpText = QStringLiteral("Choose the first week shown on the Gantt chart");

// The rows sorted by start alone (stable), one PDF row each: team names without placeholders, the
// effective cover without placeholder managers, every column's value ("" when none); columns as (id, name) in order, values
// by column id then project id.
QList<MasterProgrammePdfRow>
masterProgrammePdfRows(const QList<MasterProgrammeProjectRow>& visibleRows,
                       const QList<team_sheet::ResourceLeavePeriod>& leave,
                       const QList<std::pair<QString, QString>>& columnIdsAndNames,
                       const QMap<QString, QMap<QString, QString>>& values);

} // namespace corvane::master_programme
