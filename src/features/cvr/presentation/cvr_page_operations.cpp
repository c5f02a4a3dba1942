/*
 * Holds the controller's smaller edits to the open record, together with the retry of a failed
 * load. An edit fetches the record through openRecord(), does nothing when there is none, alters
 * it in place and then calls changed(). The risk editor is the one edit that suspends, so it
 * fetches the record a second time after its dialog.
 */
#include "features/cvr/domain/cvr_ledger.h"
#include "features/cvr/presentation/cvr_page_controller.h"
#include "features/cvr/presentation/cvr_page_dialogs.h"

#include <algorithm>

namespace corvane::cvr {

// Runs only after a failed load and not during a running one. The error and the started flag are
// cleared first, so that ensureLoaded begins from a fresh state.
QCoro::Task<void> CvrPageController::retryLoad(projects::Project project) {
    if (!m_loadError || m_loading) {
        co_return;
    }
    m_loadError.reset();
    m_loadStarted = false;
    co_await ensureLoaded(std::move(project));
}

void CvrPageController::setProposedMargin(double percent) {
    CvrRecord* record = openRecord();
    if (!record || record->proposedMarginPercent == percent) {
        return;
    }
    record->proposedMarginPercent = percent;
    changed();
}

QCoro::Task<void> CvrPageController::editRiskOpportunity(std::optional<CvrRiskOpportunity> entry,
                                                         CvrRiskOpportunityType initialType) {
    if (!openRecord()) {
        co_return;
    }
    QPointer<CvrPageController> alive(this);
    const std::optional<CvrRiskOpportunity> accepted = co_await editCvrRiskOpportunity(dialogParent(), entry, initialType);
    // Anything may have happened while the dialog was open, so the controller, the page and the
    // answer are checked before a member is touched.
    if (!alive || !isShown() || !accepted) {
        co_return;
    }
    CvrRecord* record = openRecord();
    if (!record) {
        co_return;
    }
    QList<CvrRiskOpportunity>& items = record->risksAndOpportunities;
    // The accepted entry carries the id of the edited item, so a match is replaced where it stands
    // and keeps its place in the list; a new id matches nothing and is appended.
    const auto same = std::find_if(items.begin(), items.end(),
                                   [&](const CvrRiskOpportunity& item) { return item.id == accepted->id; });
    if (same != items.end()) {
        *same = *accepted;
    } else if (!entry) {
        items.append(*accepted);
    } else {
        // The item was removed while its editor was open.
        co_return;
    }
    changed();
}

void CvrPageController::removeRiskOpportunity(const QString& id) {
    CvrRecord* record = openRecord();
    if (!record) {
        return;
    }
    // An id that matches nothing leaves the record unchanged, so changed() is not called.
    if (record->risksAndOpportunities.removeIf([&](const CvrRiskOpportunity& item) { return item.id == id; }) > 0) {
        changed();
    }
}

void CvrPageController::renameLine(const QString& lineId, const QString& description) {
    if (CvrRecord* record = openRecord()) {
        renameCvrLine(*record, lineId, description);
        changed();
    }
}

void CvrPageController::agreeContraCharge(const QString& chargeId) {
    CvrRecord* record = openRecord();
    if (record && agreeCvrContraCharge(*record, chargeId)) {
        changed();
    }
}

} // namespace corvane::cvr
