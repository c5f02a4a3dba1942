#pragma once

#include "core/pdf/pdf_node.h"
#include "features/actions/domain/action_pdf_numbering.h"
#include "features/actions/domain/project_action_item.h"
#include "features/actions/domain/site_survey_meta.h"

#include <QColor>
#include <QList>

// Where survey records sit on their drawing: the drawing whole with a numbered marker for every
// located record and its key, and the zoomed plan crop kept with each record.
namespace corvane::actions {

inline const QColor kSiteSurveyPdfTeal(0x00, 0x89, 0x7B); // #00897B

// The drawing picture prepared at 1800 × 1200 (quality 78) and fitted in 510 × 255, a teal marker
// on every located record, and the key of the first ten records beside it. Null when the drawing
// has no inline picture or it does not prepare.
pdf::NodePtr actionPdfFullSiteSurveyPlan(const ProjectActionItem& drawing, const QList<ProjectActionItem>& records,
                                         const ActionPdfReportNumberMap& numbers);
// A record in the plan key: its marker (a grey circle when it has no location), title, where it
// is and its dimensions.
pdf::NodePtr actionPdfSiteSurveyPlanKeyRow(const ProjectActionItem& record, int number);
// The record's stored plan crop (prepared at 950 × 950, quality 80) in a 176 × 178 panel with
// its marker; null when there is none or it does not prepare.
pdf::NodePtr actionPdfSiteSurveyPlanPanel(const SiteSurveyMeta& meta, int number);

} // namespace corvane::actions
