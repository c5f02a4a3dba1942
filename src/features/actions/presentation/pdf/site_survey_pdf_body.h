#pragma once

#include "core/pdf/pdf_node.h"
#include "features/actions/domain/project_action_item.h"

#include <QList>

// The site survey body of a section report: survey tiles, then each survey report by drawing
// with its plans and record cards.
namespace corvane::actions {

// "Survey records", "Dimensions / quantities", "Plan locations" and "Photos & sketches".
pdf::NodePtr actionPdfSiteSurveySummary(const QList<ProjectActionItem>& records);
// Per survey report (newest first, records numbered from 1 by raised time): its header, then per
// drawing the drawing header, the full plan when the drawing has a picture, and the cards.
pdf::Nodes actionPdfSiteSurveyReportSections(const QList<ProjectActionItem>& records,
                                             const QList<ProjectActionItem>& contextRecords);
// The summary, then the report sections or "No site survey records have been captured.".
pdf::Nodes actionPdfSiteSurveyBody(const QList<ProjectActionItem>& records, const QList<ProjectActionItem>& contextRecords);

} // namespace corvane::actions
