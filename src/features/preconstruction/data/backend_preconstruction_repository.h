/*
 * Declares the backend implementation of PreconstructionRepository: tasks that read and change
 * tenders, leads, planning projects and bid approvals, plus two plain getters for the signed-in
 * user. A caller has a result only once it has awaited the returned QCoro task. Behind the
 * overrides, private builders return a TableQuery directly, while the other private helpers are
 * tasks themselves and have to be awaited. The state of an instance is two handles, one sharing
 * ownership of the connection and one merely observing the client.
 */
#pragma once

#include "features/preconstruction/data/preconstruction_repository.h"

#include <QPointer>

#include <memory>

namespace corvane::backend {
// Forward declarations are enough here because the types appear only as references, pointers and
// return types. Code that defines or calls table() or procedure() needs the full TableQuery.
class ClientCore;
class SupabaseClient;
class TableQuery;
} // namespace corvane::backend

namespace corvane::preconstruction {

// The records in the backend's intelligence_* tables and its planning-workspace procedures.
// Holds only the client's connection (and the client itself for the signed-in user), so a call
// under way finishes on the connection it started with.
class BackendPreconstructionRepository final : public PreconstructionRepository {
public:
    explicit BackendPreconstructionRepository(backend::SupabaseClient& client);

    std::optional<QString> currentUserId() const override;
    std::optional<QString> currentUserEmail() const override;

    // Arguments are taken by value so that the coroutine frame holds its own copies. With
    // references, a temporary passed by the caller could be gone when the task resumes after a
    // suspension.
    QCoro::Task<Json> listTenders(QString workspaceId) override;
    QCoro::Task<QList<PreconstructionTenderSummary>> listTenderSummaries(QString workspaceId) override;
    // Default arguments follow the static type at the call, so a call through
    // PreconstructionRepository uses the defaults declared there. Keep both sets alike.
    QCoro::Task<void> updateTender(QString tenderId, Json values, std::optional<QString> eventType = {},
                                   std::optional<QString> summary = {}) override;
    QCoro::Task<QList<PreconstructionTenderEvent>> listTenderEvents(QString tenderId) override;
    QCoro::Task<void> archiveTender(QString status, QString reason, QString tenderId) override;
    QCoro::Task<Json> createExternalTender(ExternalTenderRequest request) override;
    QCoro::Task<std::optional<QString>> findTenderIdForProject(QString projectId) override;
    QCoro::Task<QString> ensurePlanningWorkspace(QString tenderId) override;
    QCoro::Task<Json> readWorkflowExceptions(QString tenderId) override;

    QCoro::Task<Json> createManualLead(ManualLeadRequest request) override;
    QCoro::Task<void> deleteManualLead(QString leadId, QString workspaceId) override;
    QCoro::Task<Json> listManualLeads(QString workspaceId) override;
    QCoro::Task<QList<PotentialLeadSummary>> listPotentialLeadSummaries(QString workspaceId) override;
    QCoro::Task<void> updatePotentialLeadOwner(QString leadId, QString memberId) override;
    QCoro::Task<void> updatePotentialLeadStage(QString leadId, QString stage) override;
    QCoro::Task<LeadActionJournalEntry> addLeadActionJournalEntry(LeadActionJournalRequest request) override;
    QCoro::Task<QList<LeadActionJournalEntry>> listLeadActionJournal(QString leadId) override;
    QCoro::Task<Json> receiveTenderFromLead(TenderFromLeadRequest request) override;
    QCoro::Task<DiscoveredLeadImportResult> importDiscoveredLeads(DiscoveredLeadImportRequest request) override;
    QCoro::Task<Json> listDiscoveredLeadDetails(QString workspaceId) override;

    QCoro::Task<QString> promoteToPlanned(TenderAwardRequest request) override;
    QCoro::Task<PlanningProjectDates> planningProjectDates(QString projectId) override;
    QCoro::Task<bool> hasProgramme(QString projectId) override;
    QCoro::Task<bool> hasLabourModel(QString projectId) override;
    QCoro::Task<bool> hasInitialSiteVisit(QString projectId) override;
    QCoro::Task<std::optional<RetainedPreconstructionRecord>> loadRetainedRecordForProject(QString projectId) override;

    QCoro::Task<void> issueBidApproval(BidApprovalIssueRequest request) override;
    QCoro::Task<void> respondToBidApproval(QString decision, QString notes, BidApprovalNotification notification) override;
    QCoro::Task<QList<BidApprovalNotification>> listMyBidApprovalNotifications(QString workspaceId) override;
    QCoro::Task<void> markBidApprovalNotificationRead(QString notificationId) override;
    QCoro::Task<void> markAllBidApprovalNotificationsRead(QString workspaceId) override;

private:
    backend::TableQuery table(const QString& name) const;
    backend::TableQuery procedure(const QString& name, const QString& tenderId) const;
    QCoro::Task<void> syncPlanningWorkspace(QString tenderId);
    QCoro::Task<void> captureAwardBaseline(QString tenderId);
    QCoro::Task<bool> hasRow(QString table, QString projectId, std::optional<QString> category);

    std::shared_ptr<backend::ClientCore> m_core;
    // A QPointer turns null when the client is destroyed, so test it before each use. It does not
    // keep the client alive, whereas m_core does share ownership of its object.
    QPointer<backend::SupabaseClient> m_client;
};

} // namespace corvane::preconstruction
