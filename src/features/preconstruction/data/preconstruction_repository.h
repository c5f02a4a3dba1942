#pragma once

// The pre-construction records of a company: tenders with their audit events and planning
// projects, manual leads with their pursuit journal. One interface so that callers' tests can
// stand in for it; the provider serves the backend's (BackendPreconstructionRepository). Every
// operation is one or more backend requests without a transaction, with no time-out and no cache;
// backend errors reach the caller as thrown, and steps already done stay done.

#include "core/json/json.h"
#include "core/state/provider.h"
#include "core/time/date_time.h"
#include "features/design/domain/procurement_route.h"
#include "features/preconstruction/domain/bid_approval_notification.h"
#include "features/preconstruction/domain/lead_action_journal_entry.h"
#include "features/preconstruction/domain/lead_import.h"
#include "features/preconstruction/domain/potential_lead_summary.h"
#include "features/preconstruction/domain/preconstruction_tender_event.h"
#include "features/preconstruction/domain/preconstruction_tender_summary.h"
#include "features/preconstruction/domain/retained_preconstruction_record.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <stdexcept>

namespace corvane::preconstruction {

struct ManualLeadRequest {
    QString clientName;
    QString clientEmail;
    QString contactName;
    QString contactPhone;
    QString nextAction;
    double estimatedValue = 0;
    std::optional<DateTime> expectedStartDate;
    std::optional<DateTime> expectedTenderDate;
    QString address;
    QString name;
    QString notes;
    QString ownerMemberId;
    QString projectType;
    QString region;
    QString sector;
    QString workspaceId;
    bool contractorDesign = false;
    QString origin = QStringLiteral("manual_client");
    design::ProcurementRoute procurementRoute = design::ProcurementRoute::Unconfirmed;
};

struct TenderFromLeadRequest {
    QString clientName;
    QString clientEmail;
    QString contactName;
    QString contactPhone;
    QString tenderName;
    QString notes;
    QString leadId;
    QString projectType;
    std::optional<DateTime> proposedHandoverDate;
    std::optional<DateTime> proposedStartDate;
    QString region;
    std::optional<DateTime> tenderReturnDate;
    QString siteAddress;
    double tenderValue = 0;
    QString workspaceId;
    QString sector;
    // Updates the lead's existing tender (resetting it to "received") instead of adding one.
    bool reuseExisting = false;
};

struct ExternalTenderRequest {
    QString clientName;
    QString tenderName;
    std::optional<DateTime> proposedHandoverDate;
    std::optional<DateTime> proposedStartDate;
    DateTime returnAt;
    double progress = 0;
    double value = 0;
    QString status;
    QString workspaceId;
};

struct LeadActionJournalRequest {
    bool contacted = false;
    std::optional<DateTime> followUpDueAt;
    QString leadId;
    QString summary;
    QString workspaceId;
    std::optional<QString> contactName;
    std::optional<DateTime> recordedAt;
};

// One issue of a bid decision pack: the approver's request and a copy for each recipient.
struct BidApprovalIssueRequest {
    struct Copy {
        QString userId;
        QString name;
    };
    QString approverName;
    QString approverUserId;
    // In the order they are notified; one naming the approver is left out.
    QList<Copy> copyRecipients;
    Json decisionSnapshot = Json::object();
    std::optional<QString> leadId;
    QString recommendation;
    QString tenderId;
    QString workspaceId;
};

// The award of a tender (promoteToPlanned).
struct TenderAwardRequest {
    std::optional<DateTime> proposedHandoverDate;
    QString followUpNote;
    // "blank", "duplicate", "import" or "use_tender".
    QString awardProgrammeSource;
    QString proposedProjectManager;
    std::optional<DateTime> proposedStartDate;
    QString tenderId;
};

// One batch of discovered leads from a file, saved all or nothing.
struct DiscoveredLeadImportRequest {
    QString workspaceId;
    QString sourceLabel; // "Imported from <file name>"
    QList<DiscoveredLeadDraft> leads;
};

struct DiscoveredLeadImportResult {
    QStringList importedIds; // in the batch's order
    int skipped = 0;         // leads whose name and site the company already held
};

// What a stand-in fails with for an operation it does not provide.
class PreconstructionOperationMissing : public std::logic_error {
public:
    explicit PreconstructionOperationMissing(const char* operation);
};

class PreconstructionRepository {
public:
    virtual ~PreconstructionRepository() = default;

    // The signed-in user, without a request; none when signed out.
    virtual std::optional<QString> currentUserId() const { return std::nullopt; }
    virtual std::optional<QString> currentUserEmail() const { return std::nullopt; }

    // Tenders.
    // The open (not lost or withdrawn) tender rows with their lead under
    // "intelligence_opportunities", undated last; "initial_site_visit_status" reads "completed"
    // where the planning project holds a site survey.
    virtual QCoro::Task<Json> listTenders(QString workspaceId);
    // Every tender of the company, in priority order.
    virtual QCoro::Task<QList<PreconstructionTenderSummary>> listTenderSummaries(QString workspaceId);
    // Writes the values (plus updated_at), copies a changed return or start date to the lead,
    // brings the planning project in line, and records an event when both `eventType` and
    // `summary` are given.
    virtual QCoro::Task<void> updateTender(QString tenderId, Json values, std::optional<QString> eventType = {},
                                           std::optional<QString> summary = {}) = 0;
    // Newest first.
    virtual QCoro::Task<QList<PreconstructionTenderEvent>> listTenderEvents(QString tenderId);
    // `status` is "lost" or "withdrawn"; the tender's lead is marked lost either way.
    virtual QCoro::Task<void> archiveTender(QString status, QString reason, QString tenderId);
    // The stored row with "planning_project_id" filled in.
    virtual QCoro::Task<Json> createExternalTender(ExternalTenderRequest request);
    // The id of the most recently updated tender planned on the project; none when there is none.
    virtual QCoro::Task<std::optional<QString>> findTenderIdForProject(QString projectId) = 0;
    // The tender's planning project, made by the backend on the first call.
    virtual QCoro::Task<QString> ensurePlanningWorkspace(QString tenderId);
    // The tender's workflow_exceptions as stored now (an object); for writers that mend one key.
    virtual QCoro::Task<Json> readWorkflowExceptions(QString tenderId);

    // Leads.
    // The inserted lead row; the caller uses its "id".
    virtual QCoro::Task<Json> createManualLead(ManualLeadRequest request) = 0;
    // Deletes only while the lead is an open manual lead; otherwise leaves it without error.
    virtual QCoro::Task<void> deleteManualLead(QString leadId, QString workspaceId);
    virtual QCoro::Task<Json> listManualLeads(QString workspaceId);
    // Three requests whatever the number of leads; owner names and latest actions that cannot
    // be read are left out.
    virtual QCoro::Task<QList<PotentialLeadSummary>> listPotentialLeadSummaries(QString workspaceId);
    virtual QCoro::Task<void> updatePotentialLeadOwner(QString leadId, QString memberId);
    // Only "discovered", "qualified" or "pursuing"; anything else throws std::invalid_argument
    // before any request.
    virtual QCoro::Task<void> updatePotentialLeadStage(QString leadId, QString stage);
    virtual QCoro::Task<LeadActionJournalEntry> addLeadActionJournalEntry(LeadActionJournalRequest request) = 0;
    // Oldest first.
    virtual QCoro::Task<QList<LeadActionJournalEntry>> listLeadActionJournal(QString leadId);
    // Saves the batch's leads (origin "imported", stage "discovered") with their dossier rows in
    // one transaction, skipping each whose name and site the company holds; at most
    // maxDiscoveredLeadBatch leads.
    virtual QCoro::Task<DiscoveredLeadImportResult> importDiscoveredLeads(DiscoveredLeadImportRequest request);
    static constexpr int maxDiscoveredLeadBatch = 500;
    // The dossier rows (intelligence_lead_dossiers) of the company's discovered leads; a stand-in
    // without them gives none.
    virtual QCoro::Task<Json> listDiscoveredLeadDetails(QString workspaceId);
    // The tender row with the lead under "intelligence_opportunities" and "planning_project_id".
    virtual QCoro::Task<Json> receiveTenderFromLead(TenderFromLeadRequest request) = 0;

    // Award and the retained record.
    // Freezes the planning project's programme and labour model as the tender's award baseline,
    // records the award on the tender ("tender_won"), then has the backend make the planning
    // project the live project and mark the tender won; the live project's id. Stops at the first
    // failing step, the earlier ones staying done.
    virtual QCoro::Task<QString> promoteToPlanned(TenderAwardRequest request);
    virtual QCoro::Task<PlanningProjectDates> planningProjectDates(QString projectId);
    virtual QCoro::Task<bool> hasProgramme(QString projectId);
    virtual QCoro::Task<bool> hasLabourModel(QString projectId);
    virtual QCoro::Task<bool> hasInitialSiteVisit(QString projectId);
    // The record of the latest-updated tender planned on or won into the project; none when no
    // tender points to it.
    virtual QCoro::Task<std::optional<RetainedPreconstructionRecord>> loadRetainedRecordForProject(QString projectId);

    // Bid approvals.
    // All rows of the issue in one insert, the approver's first; earlier issues stay.
    virtual QCoro::Task<void> issueBidApproval(BidApprovalIssueRequest request);
    // `decision` is "bid", "conditional_bid" or "no_bid". Writes the answered row, the tender's
    // bid gate, the "bid_decision_recorded" event and every copy of the tender (unread again),
    // in that order, all with one timestamp.
    virtual QCoro::Task<void> respondToBidApproval(QString decision, QString notes, BidApprovalNotification notification);
    // The signed-in user's unread or undecided notifications of the workspace, newest sent first;
    // empty (and nothing sent) when signed out.
    virtual QCoro::Task<QList<BidApprovalNotification>> listMyBidApprovalNotifications(QString workspaceId);
    virtual QCoro::Task<void> markBidApprovalNotificationRead(QString notificationId);
    // Every unread row of the signed-in user in the workspace; nothing when signed out.
    virtual QCoro::Task<void> markAllBidApprovalNotificationsRead(QString workspaceId);
};

extern const Provider<std::shared_ptr<PreconstructionRepository>> preconstructionRepositoryProvider;

} // namespace corvane::preconstruction
