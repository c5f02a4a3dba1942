/*
 * Supplies the fallback behaviour of the pre-construction records interface and chooses the
 * implementation callers receive. An operation defined here throws PreconstructionOperationMissing
 * unless a subclass overrides it, so a partial implementation fails at the first unsupported call
 * instead of passing off an empty result as data; listDiscoveredLeadDetails is the exception. The
 * provider takes the backend client and builds the backend repository on it, or, without a client,
 * a repository whose remaining operations throw in the same way.
 */
#include "features/preconstruction/data/preconstruction_repository.h"

#include "features/preconstruction/data/backend_preconstruction_repository.h"

#include "core/backend/supabase_client.h"
#include "features/auth/data/auth_providers.h"

#include <string>

namespace corvane::preconstruction {
namespace {

// The co_return after a call to this is never reached, but it makes the enclosing function a
// coroutine. Without it the body would be an ordinary function and the exception would leave at
// the call itself; as a coroutine, the task holds the exception and rethrows it when the caller
// awaits.
[[noreturn]] void missing(const char* operation) { throw PreconstructionOperationMissing(operation); }

// Stands in until the backend client exists: every call fails before anything is sent.
class NoBackendPreconstructionRepository final : public PreconstructionRepository {
public:
    // Only the interface's pure virtual operations need a body in this class. The others inherit
    // the defaults below, and the current user reads as signed out.
    QCoro::Task<void> updateTender(QString, Json, std::optional<QString>, std::optional<QString>) override {
        missing("updateTender");
        co_return;
    }
    // Throws rather than gives none, because none is a real answer here: no tender is planned on
    // the project.
    QCoro::Task<std::optional<QString>> findTenderIdForProject(QString) override {
        missing("findTenderIdForProject");
        co_return std::nullopt;
    }
    QCoro::Task<Json> createManualLead(ManualLeadRequest) override {
        missing("createManualLead");
        co_return Json();
    }
    QCoro::Task<LeadActionJournalEntry> addLeadActionJournalEntry(LeadActionJournalRequest) override {
        missing("addLeadActionJournalEntry");
        co_return LeadActionJournalEntry();
    }
    QCoro::Task<Json> receiveTenderFromLead(TenderFromLeadRequest) override {
        missing("receiveTenderFromLead");
        co_return Json();
    }
};

} // namespace

// `operation` must not be null, since it is appended as a C string. For "updateTender" the message
// reads "The pre-construction records cannot updateTender here."; the exception keeps its own copy
// of the text.
PreconstructionOperationMissing::PreconstructionOperationMissing(const char* operation)
    : std::logic_error(std::string("The pre-construction records cannot ") + operation + " here.") {}

QCoro::Task<Json> PreconstructionRepository::listTenders(QString) {
    missing("listTenders");
    co_return Json();
}
QCoro::Task<QList<PreconstructionTenderSummary>> PreconstructionRepository::listTenderSummaries(QString) {
    missing("listTenderSummaries");
    co_return {};
}
QCoro::Task<QList<PreconstructionTenderEvent>> PreconstructionRepository::listTenderEvents(QString) {
    missing("listTenderEvents");
    co_return {};
}
QCoro::Task<void> PreconstructionRepository::archiveTender(QString, QString, QString) {
    missing("archiveTender");
    co_return;
}
QCoro::Task<Json> PreconstructionRepository::createExternalTender(ExternalTenderRequest) {
    missing("createExternalTender");
    co_return Json();
}
QCoro::Task<QString> PreconstructionRepository::ensurePlanningWorkspace(QString) {
    missing("ensurePlanningWorkspace");
    co_return QString();
}
QCoro::Task<Json> PreconstructionRepository::readWorkflowExceptions(QString) {
    missing("readWorkflowExceptions");
    co_return Json();
}
QCoro::Task<void> PreconstructionRepository::deleteManualLead(QString, QString) {
    missing("deleteManualLead");
    co_return;
}
// A default result would hold no ids and a skipped count of 0, the same as for an empty batch, so
// the throw keeps the two apart.
QCoro::Task<DiscoveredLeadImportResult> PreconstructionRepository::importDiscoveredLeads(DiscoveredLeadImportRequest) {
    missing("importDiscoveredLeads");
    co_return {};
}
// Gives an empty array instead of throwing, so a caller that walks the rows also works with an
// implementation that has no dossiers.
QCoro::Task<Json> PreconstructionRepository::listDiscoveredLeadDetails(QString) {
    co_return Json::array();
}
QCoro::Task<Json> PreconstructionRepository::listManualLeads(QString) {
    missing("listManualLeads");
    co_return Json();
}
QCoro::Task<QList<PotentialLeadSummary>> PreconstructionRepository::listPotentialLeadSummaries(QString) {
    missing("listPotentialLeadSummaries");
    co_return {};
}
QCoro::Task<void> PreconstructionRepository::updatePotentialLeadOwner(QString, QString) {
    missing("updatePotentialLeadOwner");
    co_return;
}
QCoro::Task<void> PreconstructionRepository::updatePotentialLeadStage(QString, QString) {
    missing("updatePotentialLeadStage");
    co_return;
}
QCoro::Task<QList<LeadActionJournalEntry>> PreconstructionRepository::listLeadActionJournal(QString) {
    missing("listLeadActionJournal");
    co_return {};
}

QCoro::Task<void> PreconstructionRepository::issueBidApproval(BidApprovalIssueRequest) {
    missing("issueBidApproval");
    co_return;
}
QCoro::Task<void> PreconstructionRepository::respondToBidApproval(QString, QString, BidApprovalNotification) {
    missing("respondToBidApproval");
    co_return;
}
QCoro::Task<QList<BidApprovalNotification>> PreconstructionRepository::listMyBidApprovalNotifications(QString) {
    missing("listMyBidApprovalNotifications");
    co_return {};
}
QCoro::Task<void> PreconstructionRepository::markBidApprovalNotificationRead(QString) {
    missing("markBidApprovalNotificationRead");
    co_return;
}
QCoro::Task<void> PreconstructionRepository::markAllBidApprovalNotificationsRead(QString) {
    missing("markAllBidApprovalNotificationsRead");
    co_return;
}

// The lambda's return type is spelled out because its two branches make pointers to different
// classes, from which no single type could be deduced.
const Provider<std::shared_ptr<PreconstructionRepository>> preconstructionRepositoryProvider(
    [](Ref ref) -> std::shared_ptr<PreconstructionRepository> {
        backend::SupabaseClient* client = ref.watch(auth::supabaseProvider);
        if (!client) {
            // Obtaining the repository succeeds even without a client; the failure comes only with
            // the first operation called on it.
            return std::make_shared<NoBackendPreconstructionRepository>();
        }
        return std::make_shared<BackendPreconstructionRepository>(*client);
    },
    {.keepAlive = true, .name = QStringLiteral("preconstructionRepositoryProvider")});

// Throwing keeps a caller from going on with an empty id as if a live project had been made.
QCoro::Task<QString> PreconstructionRepository::promoteToPlanned(TenderAwardRequest) {
    missing("promoteToPlanned");
    co_return QString();
}
QCoro::Task<PlanningProjectDates> PreconstructionRepository::planningProjectDates(QString) {
    missing("planningProjectDates");
    co_return PlanningProjectDates();
}
// False would claim that the project was looked up and has no programme, so the default throws;
// the labour model and site visit checks follow the same rule.
QCoro::Task<bool> PreconstructionRepository::hasProgramme(QString) {
    missing("hasProgramme");
    co_return false;
}
QCoro::Task<bool> PreconstructionRepository::hasLabourModel(QString) {
    missing("hasLabourModel");
    co_return false;
}
QCoro::Task<bool> PreconstructionRepository::hasInitialSiteVisit(QString) {
    missing("hasInitialSiteVisit");
    co_return false;
}
QCoro::Task<std::optional<RetainedPreconstructionRecord>> PreconstructionRepository::loadRetainedRecordForProject(QString) {
    missing("loadRetainedRecordForProject");
    co_return std::nullopt;
}

} // namespace corvane::preconstruction
