#pragma once

// The tender's pre-construction team: who works on it through an assignment on its planning
// project (and sees it in the site app), each with a tender role, and the GA plans its Initial
// Site Visit uses, stored as closed site-survey drawing records of that project.

#include "features/preconstruction/domain/tender_record.h"

#include <qcoro/qcorotask.h>

class QWidget;

namespace corvane::preconstruction {

class IntelligencePageController;

QCoro::Task<void> managePreconstructionTeam(QWidget* page, IntelligencePageController* controller,
                                            TenderRecord tender);

// Puts the team dialog and the hand-over of a secured tender on the dashboards' hooks.
void registerTenderTeamOperations();

} // namespace corvane::preconstruction
