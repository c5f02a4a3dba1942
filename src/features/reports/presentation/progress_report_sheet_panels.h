#pragma once

// The progress report options sheet's read-only panels: the four figure tiles, the project's
// context, the project records the report pulls in and the weather source note. Each is built
// afresh from the sheet's current pack on every redraw; none keeps state of its own.

#include "features/actions/domain/project_action_item.h"
#include "features/reports/domain/progress_report_gathering.h"
#include "features/reports/domain/progress_report_pack.h"

#include <QList>
#include <QString>

class QWidget;

namespace corvane::reports {

// "Actual", "Planned", "Week" and "Past due" side by side, each over its accent bar. Tiles are
// named "progressReportTile", their values "progressReportTileValue".
QWidget* progressReportSummaryStrip(const ProgressReportPack& pack);

// The project name, its site address when it has one, and the five detail chips
// ("progressReportDetailChip"): start on site, handover, project week, the two managers.
QWidget* progressReportContextPanel(const ProgressReportPack& pack);
// "Start on site: 03/03/25" and the rest, in the panel's order.
QStringList progressReportContextChips(const ProgressReportPack& pack);

// "Automatically populated from Project Records" over the four record cards
// ("progressReportRiskCard"): past due RFIs and actions, carry-forward RFIs and actions.
QWidget* progressReportActionsRiskPanel(const QList<actions::ProjectActionItem>& siteRecords,
                                        const ProgressReportPeriod& period);
// A card's records: the first two as "REF: Title", one per line; "None currently identified."
// for none.
QString progressReportRiskCardText(const QList<actions::ProjectActionItem>& records);

// The drop glyph beside the count of verified weather days of the period.
QWidget* progressReportWeatherSourceNote(const QList<project_weather::ProjectWeatherDay>& weatherDays, const ProgressReportPeriod& period);

} // namespace corvane::reports
