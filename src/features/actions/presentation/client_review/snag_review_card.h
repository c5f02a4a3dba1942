#pragma once

#include "features/actions/domain/action_pdf_numbering.h"
#include "features/actions/domain/project_action_item.h"

class QWidget;

namespace corvane::actions {

class ProjectActionsClientReviewController;

// The card of one snag on a snag sign-off or trade completion review: the snag's number in its
// status colour, title, owner and due chips, the evidence grid and, for a client, comment and
// decision, for a trade contractor, the completion photos and comment. Edits go straight to the
// controller. Named "clientReviewCard-<id>".
QWidget* createClientSnagReviewCard(ProjectActionsClientReviewController& controller, const ProjectActionItem& snag,
                                    const ActionPdfReportNumberMap& numbers, QWidget* page);

} // namespace corvane::actions
