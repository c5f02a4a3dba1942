#pragma once

// The page's operations on a lead: adding one, its details, deleting it, recording a status or a
// client contact, its journal and its owner. Each changes the page only through its controller,
// reports on the page's message line and stops without a change once the page is gone.

#include "features/preconstruction/domain/lead_record.h"
#include "features/preconstruction/presentation/lead_register/lead_register.h"

#include <qcoro/qcorotask.h>

#include <functional>

class QWidget;

namespace corvane::preconstruction {

class IntelligencePageController;

QCoro::Task<void> addManualLead(QWidget* page, IntelligencePageController* controller);
QCoro::Task<void> openManualLeadDetails(QWidget* page, IntelligencePageController* controller, IntelligenceOpportunity lead);
QCoro::Task<void> dismissLead(QWidget* page, IntelligencePageController* controller, IntelligenceOpportunity lead);
QCoro::Task<void> captureLeadUpdate(QWidget* page, IntelligencePageController* controller, IntelligenceOpportunity lead, bool contacted);
QCoro::Task<void> showLeadJournal(QWidget* page, IntelligencePageController* controller, IntelligenceOpportunity lead);
QCoro::Task<void> assignLeadOwner(QWidget* page, IntelligencePageController* controller, IntelligenceOpportunity lead);

// Runs a row action's operation; started, not awaited.
void handleLeadQuickAction(QWidget* page, IntelligencePageController* controller, LeadQuickAction action,
                           const IntelligenceOpportunity& lead);
// A manually recorded lead opens its details; any other its dossier.
void openLead(QWidget* page, IntelligencePageController* controller, const IntelligenceOpportunity& lead);

// Operations of the lead's later views, filled in when they exist; until then the page says what
// is to come.
using LeadOperation = std::function<void(QWidget*, IntelligencePageController*, const IntelligenceOpportunity&)>;
LeadOperation& receiveTenderFromLeadOperation();
LeadOperation& openLeadDossierOperation();

// The leads section of the page, built from the controller's current state.
QWidget* buildLeadsPlace(QWidget* page, IntelligencePageController* controller);

// One journal entry: a client contact or a status update, when, what, with whom and the follow-up.
class LeadJournalEntryCard : public QWidget {
    Q_OBJECT

public:
    explicit LeadJournalEntryCard(const LeadActionJournalEntry& entry, QWidget* parent = nullptr);
};

} // namespace corvane::preconstruction
