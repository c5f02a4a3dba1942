/*
 * Links the design repository to the application's reactive state. The per-project and
 * per-workspace loads fetch the repository through repositoryOf, which watches its provider, so a
 * new client leads to a new repository and a fresh load; with no client they end in an error. The
 * company mode builds its own repository instead, because it must first wait for the active
 * workspace. The project's record list also reloads on background sync pulses.
 */
#include "features/design/data/design_providers.h"

#include "features/design/data/design_repository.h"

#include "features/auth/data/auth_providers.h"
#include "features/workspaces/data/workspace_providers.h"

#include "core/state/provider_container.h"
#include "core/sync/sync_pulses.h"

#include <optional>
#include <stdexcept>

namespace corvane::design {

namespace {

QCoro::Task<CompanyProcurementMode> loadCompanyMode(Ref ref) {
    // Made before the wait: the client can be replaced (a sign-out) while the workspace loads, and
    // the repository holds only its connection.
    std::optional<DesignRepository> repository;
    if (backend::SupabaseClient* client = ref.watch(auth::supabaseProvider)) {
        repository.emplace(*client);
    }
    const std::optional<workspaces::Workspace> workspace = co_await ref.future(workspaces::activeWorkspaceProvider);
    // Tested before the repository, so having no workspace gives Both even when no client is set
    // up; the error below is kept for a workspace whose mode cannot be asked for.
    if (!workspace) {
        co_return CompanyProcurementMode::Both;
    }
    if (!repository) {
        throw std::runtime_error("The backend is not initialised.");
    }
    co_return co_await repository->companyMode(workspace->id);
}

// Turns the provider's null into an exception, so the callers can use the result untested. Called
// inside their coroutines, it surfaces as a failed task and not as a throw to whoever started the
// load.
std::shared_ptr<DesignRepository> repositoryOf(Ref& ref) {
    std::shared_ptr<DesignRepository> repository = ref.watch(designRepositoryProvider);
    if (!repository) {
        throw std::runtime_error("The backend is not initialised.");
    }
    return repository;
}

QCoro::Task<QList<DesignRecord>> loadIssuedRecords(Ref ref, QString projectId) {
    // The shared pointer lives in the coroutine until the reply arrives, so the repository
    // survives even if the provider replaces it meanwhile.
    const std::shared_ptr<DesignRepository> repository = repositoryOf(ref);
    co_return co_await repository->issuedRecords(projectId);
}

// A missing client is an error here, not an answer of false; designRightGranted refuses both
// alike.
QCoro::Task<bool> askEditDesign(Ref ref, QString projectId) {
    const std::shared_ptr<DesignRepository> repository = repositoryOf(ref);
    co_return co_await repository->canEditDesign(projectId);
}

QCoro::Task<bool> askApproveDesign(Ref ref, QString projectId) {
    const std::shared_ptr<DesignRepository> repository = repositoryOf(ref);
    co_return co_await repository->canApproveDesign(projectId);
}

QCoro::Task<bool> askEditLeadFollowUps(Ref ref, QString workspaceId) {
    const std::shared_ptr<DesignRepository> repository = repositoryOf(ref);
    co_return co_await repository->canEditLeadFollowUps(workspaceId);
}

} // namespace

QCoro::Task<QList<DesignRecord>> DesignRecordsNotifier::build(Ref ref) {
    const std::weak_ptr<void> alive = lifetime();
    ref.listen(backgroundSyncPulseProvider, [this, alive, ref](const int&) {
        // The order matters: the callback holds a bare this, so the lifetime is tested before
        // state() touches the notifier. A pulse that comes during a fetch is dropped, not queued,
        // and the next one reloads.
        if (!alive.expired() && ref.isAlive() && !state().isBusy()) {
            ref.invalidateSelf();
        }
    });
    const std::shared_ptr<DesignRepository> repository = repositoryOf(ref);
    // From this copy on the coroutine reads no member of the notifier, which may be gone before
    // the reply comes.
    const QString projectId = m_projectId;
    co_return co_await repository->records(projectId);
}

// The client reference is used only during construction; the repository keeps the client's core.
const Provider<std::shared_ptr<DesignRepository>> designRepositoryProvider(
    [](Ref ref) -> std::shared_ptr<DesignRepository> {
        backend::SupabaseClient* client = ref.watch(auth::supabaseProvider);
        return client ? std::make_shared<DesignRepository>(*client) : nullptr;
    },
    {.name = QStringLiteral("designRepositoryProvider")});

// No load function is passed: the key, a project id, goes to the notifier's constructor and its
// build does the fetching.
const Family<AsyncNotifierProvider<DesignRecordsNotifier>, QString>
    designRecordsProvider(ProviderOptions{.name = QStringLiteral("designRecordsProvider")});

const Family<AsyncProvider<QList<DesignRecord>>, QString> designIssuedProvider(
    loadIssuedRecords, {.name = QStringLiteral("designIssuedProvider")});

const Family<AsyncProvider<bool>, QString> designEditProvider(askEditDesign,
                                                              {.name = QStringLiteral("designEditProvider")});
const Family<AsyncProvider<bool>, QString> designApproveProvider(askApproveDesign,
                                                                 {.name = QStringLiteral("designApproveProvider")});
const Family<AsyncProvider<bool>, QString> leadMeetingEditProvider(askEditLeadFollowUps,
                                                                   {.name = QStringLiteral("leadMeetingEditProvider")});

const AsyncProvider<CompanyProcurementMode> companyProcurementProvider(loadCompanyMode,
                                                                       {.name = QStringLiteral("companyProcurementProvider")});

} // namespace corvane::design
