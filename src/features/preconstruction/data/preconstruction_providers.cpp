/*
 * Connects the pre-construction repository and the device's settings to watched state. The loaders
 * watch the repository first and then await one listing: two of them find the workspace themselves
 * through the active workspace, the others get a workspace or project id as their family key. Lead
 * journal and lead owners take another path: they are parsed from settings text on first use, and
 * the persist functions write them back under the same keys. Those functions leave the state
 * alone, so a writer has to both set the provider and persist.
 */
#include "features/preconstruction/data/preconstruction_providers.h"

#include "features/preconstruction/data/preconstruction_repository.h"
#include "features/preconstruction/domain/lead_journal_store_format.h"

#include "core/state/provider_container.h"
#include "features/auth/data/auth_providers.h"
#include "core/storage/app_preferences.h"
#include "core/time/clock.h"
#include "features/workspaces/data/workspace_providers.h"

#include <memory>
#include <optional>

namespace corvane::preconstruction {
namespace {

QCoro::Task<QList<PreconstructionTenderSummary>> loadWorkspaceTenders(Ref ref) {
    // Taken before the wait: a replaced client rebuilds this source, and the load under way keeps
    // the repository it started with.
    const std::shared_ptr<PreconstructionRepository> repository = ref.watch(preconstructionRepositoryProvider);
    const std::optional<workspaces::Workspace> workspace = co_await ref.future(workspaces::activeWorkspaceProvider);
    // No active workspace is a normal result and gives an empty list without calling the
    // repository. A failure while loading the workspace is thrown by the await above and fails
    // this source instead.
    if (!workspace) {
        co_return QList<PreconstructionTenderSummary>();
    }
    auto listing = repository->listTenderSummaries(workspace->id);
    co_return co_await std::move(listing);
}

// Keeps the order of `loadWorkspaceTenders`: the repository is watched before the wait for the
// workspace, and a missing workspace yields an empty list.
QCoro::Task<QList<PotentialLeadSummary>> loadWorkspaceLeads(Ref ref) {
    const std::shared_ptr<PreconstructionRepository> repository = ref.watch(preconstructionRepositoryProvider);
    const std::optional<workspaces::Workspace> workspace = co_await ref.future(workspaces::activeWorkspaceProvider);
    if (!workspace) {
        co_return QList<PotentialLeadSummary>();
    }
    auto listing = repository->listPotentialLeadSummaries(workspace->id);
    co_return co_await std::move(listing);
}

// The rows are passed on as the repository returns them, as `Json`, without a conversion to
// summaries here.
QCoro::Task<Json> loadRegisterTenders(Ref ref, QString workspaceId) {
    const std::shared_ptr<PreconstructionRepository> repository = ref.watch(preconstructionRepositoryProvider);
    auto listing = repository->listTenders(workspaceId);
    co_return co_await std::move(listing);
}

QCoro::Task<Json> loadRegisterLeads(Ref ref, QString workspaceId) {
    const std::shared_ptr<PreconstructionRepository> repository = ref.watch(preconstructionRepositoryProvider);
    auto listing = repository->listManualLeads(workspaceId);
    co_return co_await std::move(listing);
}

// The listing call takes just the workspace id, so the watch on the user id is what ties the
// cached list to the user. Without it, the previous user's list could stay after a change of
// sign-in.
QCoro::Task<QList<BidApprovalNotification>> loadMyBidApprovals(Ref ref, QString workspaceId) {
    // The list is the signed-in user's: another user's sign-in reads it again.
    ref.watch(auth::currentUserIdProvider);
    const std::shared_ptr<PreconstructionRepository> repository = ref.watch(preconstructionRepositoryProvider);
    auto listing = repository->listMyBidApprovalNotifications(workspaceId);
    co_return co_await std::move(listing);
}

// An empty optional is a successful result and differs from a failed load, which throws through
// the await.
QCoro::Task<std::optional<RetainedPreconstructionRecord>> loadRetainedRecord(Ref ref, QString projectId) {
    const std::shared_ptr<PreconstructionRepository> repository = ref.watch(preconstructionRepositoryProvider);
    auto loading = repository->loadRetainedRecordForProject(projectId);
    co_return co_await std::move(loading);
}

} // namespace

const Family<AsyncProvider<std::optional<RetainedPreconstructionRecord>>, QString> retainedPreconstructionRecordProvider(
    loadRetainedRecord, {.name = QStringLiteral("retainedPreconstructionRecordProvider")});

const Family<AsyncProvider<QList<BidApprovalNotification>>, QString> myBidApprovalNotificationsProvider(
    loadMyBidApprovals, {.name = QStringLiteral("myBidApprovalNotificationsProvider")});

const AsyncProvider<QList<PreconstructionTenderSummary>> workspacePreconstructionTendersProvider(
    loadWorkspaceTenders, {.name = QStringLiteral("workspacePreconstructionTendersProvider")});

const AsyncProvider<QList<PotentialLeadSummary>> workspacePotentialLeadsProvider(
    loadWorkspaceLeads, {.name = QStringLiteral("workspacePotentialLeadsProvider")});

const Family<AsyncProvider<Json>, QString> preconstructionRegisterTendersProvider(
    loadRegisterTenders, {.name = QStringLiteral("preconstructionRegisterTendersProvider")});

const Family<AsyncProvider<Json>, QString> preconstructionRegisterLeadsProvider(
    loadRegisterLeads, {.name = QStringLiteral("preconstructionRegisterLeadsProvider")});

// A counter rather than a flag, so two decisions in a row give two changes, 0 to 1 and 1 to 2.
// Being kept alive, it does not fall back to 0 while no page watches it.
const StateProvider<int> bidDecisionRecordedPulseProvider(0, {.keepAlive = true, .name = QStringLiteral("bidDecisionRecordedPulse")});

const StateProvider<LeadJournal> leadActionJournalProvider(
    [](Ref) {
        // The clock is read once, when the state is first built, so anything the parser derives
        // from the time is not refreshed later in the run. The builder watches nothing, so no
        // other source's change replaces edits held in the state.
        return leadJournalFromText(readAppSetting(QString::fromLatin1(kLeadJournalKey)), Clock::instance().now());
    },
    {.keepAlive = true, .name = QStringLiteral("leadActionJournalProvider")});

const StateProvider<LeadOwnerAssignments> leadOwnerAssignmentsProvider(
    [](Ref) { return leadOwnersFromText(readAppSetting(QString::fromLatin1(kLeadOwnerAssignmentsKey))); },
    {.keepAlive = true, .name = QStringLiteral("leadOwnerAssignmentsProvider")});

// The journal is taken by value and turned into text before the wait, so the caller may change its
// own copy while the write runs. The text replaces the whole setting: entries absent from
// `journal` are gone from the stored value.
QCoro::Task<void> persistLeadActionJournal(LeadJournal journal) {
    auto writing = writeAppSetting(QString::fromLatin1(kLeadJournalKey), leadJournalToText(journal));
    co_await std::move(writing);
}

// Must write the form that `leadOwnersFromText` reads, since `leadOwnerAssignmentsProvider` parses
// this same key on the next run. A failed write throws to whoever awaits this task.
QCoro::Task<void> persistLeadOwnerAssignments(LeadOwnerAssignments owners) {
    auto writing = writeAppSetting(QString::fromLatin1(kLeadOwnerAssignmentsKey), leadOwnersToText(owners));
    co_await std::move(writing);
}

// Starts empty and has no settings key, unlike the lead journal, so its content lasts no longer
// than the run.
const StateProvider<QList<ConsultantRelationshipActivity>> consultantRelationshipJournalProvider(
    QList<ConsultantRelationshipActivity>(),
    {.keepAlive = true, .name = QStringLiteral("consultantRelationshipJournalProvider")});

QList<ConsultantRelationshipActivity> dueConsultantFollowUps(const QList<ConsultantRelationshipActivity>&,
                                                             const DateTime&) {
    return {};
}

} // namespace corvane::preconstruction
