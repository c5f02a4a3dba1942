#pragma once

#include "core/state/async_value.h"
#include "features/permissions/domain/workspace_member.h"

#include <optional>

// Which body the CVR page shows, chosen again on every redraw from what has arrived.
namespace corvane::cvr {

enum class CvrPageBody {
    openingProject,
    projectFailed,
    checkingAccess,
    accessDenied,
    reconciling,
    loadFailed,
    loaded,
};

// Commercial figures are for active members who are company administrators or may view them.
bool cvrCommercialAccess(const std::optional<permissions::WorkspaceMember>& member);

struct CvrPageBodyInputs {
    bool projectLoading = true;
    bool projectFailed = false;
    // The member record of the signed-in user in the active workspace; a failed lookup counts as
    // no member.
    AsyncValue<std::optional<permissions::WorkspaceMember>> member;
    bool recordLoading = false;
    bool loadFailed = false;
    bool hasPayloadAndRecord = false;
};

CvrPageBody cvrPageBodyFor(const CvrPageBodyInputs& inputs);

} // namespace corvane::cvr
