// The commercial page's split of a variation's client value across its statement's CVR rows.
#include "features/commercial/presentation/commercial_page.h"

#include "core/async/resume_guard.h"
#include "core/theme/corvane_snack_bar.h"
#include "features/commercial/data/statement_cvr_hooks.h"
#include "features/commercial/domain/cvr_allocation_rules.h"
#include "features/commercial/domain/statement_line_operations.h"
#include "features/commercial/presentation/commercial_error_text.h"
#include "features/commercial/presentation/commercial_page_controller.h"
#include "features/commercial/presentation/cvr_allocation/cvr_allocation_dialog.h"

namespace corvane::commercial {

// Reads the CVR, lets the user split the value in a dialog, then edits and saves. The read and the
// dialog are both waits during which the page can close, so each is followed by a check of the
// guard and the controller before either is used.
QCoro::Task<void> CommercialPage::openCvrAllocations(qint64 lineId) {
    const std::shared_ptr<CommercialLine> found = findLine(m_controller->statement(), CommercialSectionType::Variations, lineId);
    if (!m_project || !found) {
        co_return;
    }
    ResumeGuard<CommercialPage> self(this);
    // Copies, because a refresh may replace the statement during the waits. The line is found
    // again by `lineId` when the result is applied.
    const CommercialLine line = *found;
    const projects::Project project = *m_project;
    const QString statementId = !line.financialStatementId.isEmpty()
                                    ? line.financialStatementId
                                    : m_controller->selectedFinancialStatementId().value_or(QString());

    // The CVR as its own pages last stored it, not this page's copy of the document.
    const StatementCvrHooks::RecordsLoad loadCvrRecords = statementCvrHooks().loadCvrRecords;
    std::optional<Json> record;
    std::optional<QString> failure;
    // A read error is kept as text and shown further down, once the page is known to be still
    // there.
    try {
        Json records;
        if (loadCvrRecords) {
            QCoro::Task<Json> loading = loadCvrRecords(project.id);
            records = co_await std::move(loading);
        }
        record = cvrRecordOfStatement(records, statementId);
    } catch (...) {
        failure = commercialErrorText(std::current_exception());
    }
    if (!self || !m_controller->isOpen()) {
        co_return;
    }
    if (failure) {
        showCorvaneSnackBar(this, QStringLiteral("The CVR could not be read: ") + *failure);
        co_return;
    }
    if (!record) {
        showCorvaneSnackBar(this, QStringLiteral("Create and save this Financial Statement\u2019s CVR before allocating variation value."));
        co_return;
    }
    std::vector<CvrAllocationDestination> destinations = cvrAllocationDestinations(*record);
    if (destinations.empty()) {
        showCorvaneSnackBar(this, QStringLiteral("This CVR has no available cost rows."));
        co_return;
    }
    const std::optional<std::vector<CommercialCvrAllocation>> saved =
        co_await showCvrAllocationDialog(this, line, std::move(destinations));
    // The order matters: `applyCvrAllocations` comes last because it makes the edit, and it may
    // run only with a result in hand and the page open. It returns false when the line was deleted
    // while the dialog was up.
    if (!saved || !self || !m_controller->isOpen() || !m_controller->applyCvrAllocations(lineId, *saved)) {
        co_return;
    }
    QPointer<CommercialPageController> controller(m_controller);
    // Saves at once instead of leaving the edit to its 650 ms timer.
    co_await controller->saveNow(project.id, project.workspaceId);
}

} // namespace corvane::commercial
