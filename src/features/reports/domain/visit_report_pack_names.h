#pragma once

#include "features/actions/domain/project_action_item.h"
#include "features/projects/domain/project.h"
#include "features/reports/domain/site_visit_report_kind.h"

#include <QString>

// The names a visit report pack's PDFs, its ZIP and its register entries carry.
namespace corvane::reports {

// A text made safe as part of a file name: runs of \ / : * ? " < > | become "-", blanks one
// space, doubled dashes " - ", trailing dots and spaces go; "Corvane" when nothing is left.
QString visitReportPackFileNamePart(const QString& text);
// "Week <n>" for a visit with a week number, else "Site Visit".
QString visitReportPackWeekLabel(const actions::ProjectActionItem& visit);
// "<project> - <pack label> - <week label> - <dd-MM-yyyy>.pdf".
QString visitReportPackFileName(const projects::Project& project, const actions::ProjectActionItem& visit, SiteVisitReportKind kind);
// "<project> - <week label> - Progress Report.zip".
QString visitReportPackZipName(const projects::Project& project, const actions::ProjectActionItem& visit);
// The client pack's week label: "Week <n>", else the visit's title.
QString visitClientPackWeekLabel(const actions::ProjectActionItem& visit);
// "Week <n> - <dd/MM/yyyy>", else the date alone.
QString visitReportPackReference(const actions::ProjectActionItem& visit);

} // namespace corvane::reports
