/*
 * Chooses one body by a fixed order of tests: project first, then access, then the CVR record.
 */
#include "features/cvr/presentation/cvr_page_body.h"

namespace corvane::cvr {

bool cvrCommercialAccess(const std::optional<permissions::WorkspaceMember>& member) {
    return member && member->isActive() && (member->isCompanyAdmin() || member->canViewCommercial);
}

CvrPageBody cvrPageBodyFor(const CvrPageBodyInputs& inputs) {
    if (inputs.projectFailed) {
        return CvrPageBody::projectFailed;
    }
    if (inputs.projectLoading) {
        return CvrPageBody::openingProject;
    }
    if (inputs.member.isBusy()) {
        return CvrPageBody::checkingAccess;
    }
    const std::optional<permissions::WorkspaceMember>* member = inputs.member.valueIfAny();
    // A failed lookup ends here too, so a record that would not load is reported only to members
    // with access.
    if (!member || !cvrCommercialAccess(*member)) {
        return CvrPageBody::accessDenied;
    }
    if (inputs.loadFailed) {
        return CvrPageBody::loadFailed;
    }
    // A load that has not begun also counts as reconciling, which is what makes redraw() start it.
    if (inputs.recordLoading || !inputs.hasPayloadAndRecord) {
        return CvrPageBody::reconciling;
    }
    return CvrPageBody::loaded;
}

} // namespace corvane::cvr
