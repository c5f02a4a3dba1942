/*
 * Loads the two lists behind the master programme, the programme rows and the members, for the
 * workspace id that keys each family. Both loaders take their repositories through `ref.watch`
 * before the first wait, then await the reads. The row loader joins three reads into one result,
 * while the member loader filters and sorts a single read. Neither handles a failure for good, so
 * a failed read ends up as the failure of the source.
 */
#include "features/preconstruction/data/preconstruction_programme_providers.h"

#include "features/preconstruction/data/preconstruction_repository.h"

#include "features/permissions/data/permissions_providers.h"

#include <algorithm>
#include <exception>
#include <memory>

namespace corvane::preconstruction {
namespace {

QCoro::Task<QList<PreconstructionProgrammeRow>> loadProgrammeRows(Ref ref, QString workspaceId) {
    // Taken before the waits: a replaced client rebuilds this source and the load under way keeps
    // the repositories it started with.
    const std::shared_ptr<PreconstructionRepository> tenders = ref.watch(preconstructionRepositoryProvider);
    const std::shared_ptr<permissions::PermissionsRepository> permissions =
        ref.watch(permissions::permissionsRepositoryProvider);
    // The tasks start when they are called, so the three reads overlap and the awaits below merely
    // collect them.
    auto tenderListing = tenders->listTenders(workspaceId);
    auto memberListing = permissions->listWorkspaceMembers(workspaceId);
    auto assignmentListing = permissions->listWorkspaceProjectAssignments(workspaceId);

    // Every read is awaited before any failure is passed on, so none is left running unowned.
    std::exception_ptr failure;
    Json tenderRows;
    QList<permissions::WorkspaceMember> members;
    QList<permissions::ProjectAssignment> assignments;
    try {
        tenderRows = co_await std::move(tenderListing);
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        members = co_await std::move(memberListing);
    } catch (...) {
        // An earlier failure is kept, so await order decides which one is reported: if members and
        // assignments both fail, the members' exception is rethrown, even when the other came
        // first in time.
        failure = failure ? failure : std::current_exception();
    }
    try {
        assignments = co_await std::move(assignmentListing);
    } catch (...) {
        failure = failure ? failure : std::current_exception();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    // Reached with all three results complete. Members go in unfiltered here, unlike in
    // `loadProgrammeMembers`, which drops the inactive ones.
    const QList<PreconstructionProgrammeRow> rows = buildPreconstructionProgrammeRows(tenderRows, members, assignments);
    co_return rows;
}

QCoro::Task<QList<permissions::WorkspaceMember>> loadProgrammeMembers(Ref ref, QString workspaceId) {
    const std::shared_ptr<permissions::PermissionsRepository> permissions =
        ref.watch(permissions::permissionsRepositoryProvider);
    auto listing = permissions->listWorkspaceMembers(workspaceId);
    QList<permissions::WorkspaceMember> members = co_await std::move(listing);
    members.removeIf([](const permissions::WorkspaceMember& member) { return !member.isActive(); });
    // Stable, so members with equal names keep the order of the listing. The comparison is
    // case-sensitive: "Zoe" sorts before "adam".
    std::stable_sort(members.begin(), members.end(),
                     [](const permissions::WorkspaceMember& a, const permissions::WorkspaceMember& b) {
                         return a.displayName() < b.displayName();
                     });
    const QList<permissions::WorkspaceMember> sorted = members;
    co_return sorted;
}

} // namespace

const Family<AsyncProvider<QList<PreconstructionProgrammeRow>>, QString> preconstructionMasterProgrammeProvider(
    loadProgrammeRows, {.name = QStringLiteral("preconstructionMasterProgrammeProvider")});

const Family<AsyncProvider<QList<permissions::WorkspaceMember>>, QString> preconstructionProgrammeMembersProvider(
    loadProgrammeMembers, {.name = QStringLiteral("preconstructionProgrammeMembersProvider")});

} // namespace corvane::preconstruction
