#pragma once

class QWidget;

namespace corvane::actions {

class ProjectActionsClientReviewController;

// The cards of a snag sign-off or trade completion review: on a trade review the trade filter
// first; then the drawing groups (heading with counts, the full plan where a snag is placed, the
// cards by area), or the empty text. Built for `page`'s present width. Named "clientSnagRegion".
QWidget* createClientSnagReviewRegion(ProjectActionsClientReviewController& controller, QWidget* page);

} // namespace corvane::actions
