#pragma once

#include "core/pdf/pdf_node.h"
#include "features/actions/domain/project_action_item.h"

#include <QDate>
#include <QList>
#include <QString>

// The body of a client snag list document, under the section report's page header: the summary
// tiles, then the snags by drawing (with the drawing's plan, key and trade log) and by area, one
// client snag card each.
namespace corvane::actions {

// "Open", "Overdue", "Ready for client sign-off" and "Client signed off", each snag in one tile.
pdf::NodePtr actionPdfSnagClientSummary(const QList<ProjectActionItem>& snags, const QDate& today);

// A strip with the drawing's title (or "No drawing selected") and "n snag(s)".
pdf::NodePtr actionPdfSnagFloorHeader(const QString& title, qsizetype count);
// A strip with a #3F51B5 bar, the area and "n item(s)".
pdf::NodePtr actionPdfSnagAreaHeader(const QString& area, qsizetype count);

// The snags by due date, numbered in that order; grouped by the drawing among `contextRecords`
// (plan snapshots added) they sit on, each group by area.
pdf::Nodes actionPdfSnagReportSections(const QList<ProjectActionItem>& snags, const QList<ProjectActionItem>& contextRecords,
                                       const QDate& today);

// The summary, then the sections, or "No snag records are available for this list.".
pdf::Nodes actionPdfSnagListBody(const QList<ProjectActionItem>& snags, const QList<ProjectActionItem>& contextRecords,
                                 const QDate& today);

} // namespace corvane::actions
