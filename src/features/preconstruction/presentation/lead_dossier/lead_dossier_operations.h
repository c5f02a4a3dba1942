#pragma once

// A lead's way on from the leads register: its tender received (the lead becomes a tender), its
// dossier opened (a discovered lead) and its go decision. Each changes the page only through its
// controller and stops without a change once the page is gone.

#include "features/preconstruction/domain/lead_record.h"

#include <qcoro/qcorotask.h>

class QWidget;

namespace corvane::preconstruction {

class IntelligencePageController;

// The lead's tender opens when it has one; else "Tender received" records the documents and the
// lead moves on to tendering.
QCoro::Task<void> receiveTenderFromOpportunity(QWidget* page, IntelligencePageController* controller,
                                               IntelligenceOpportunity lead);

// A manually recorded lead opens its details; any other its dossier. Ends when what opened closes.
QCoro::Task<void> openLeadWorkspace(QWidget* page, IntelligencePageController* controller,
                                    IntelligenceOpportunity lead);

// Remembers the decision and moves the lead to pursuing; stored on the lead's row when it lives in
// the backend, withdrawn again when that write fails.
QCoro::Task<void> recordDecision(QWidget* page, IntelligencePageController* controller,
                                 IntelligenceOpportunity lead, OpportunityDecision decision);

// Fills the leads register's receive-tender and dossier operations.
void registerLeadDossierOperations();

} // namespace corvane::preconstruction
