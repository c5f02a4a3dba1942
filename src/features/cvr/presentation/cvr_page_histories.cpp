// The CVR page's dated line histories: costs to date, budget adjustments and client variations.
#include "features/cvr/presentation/cvr_page_controller.h"

#include "features/cvr/domain/cvr_statement_sources.h"
#include "features/cvr/domain/cvr_work_completed.h"
#include "features/cvr/presentation/cvr_history_dialogs.h"

#include <algorithm>

namespace corvane::cvr {

// The line is taken by value, yet only its id goes on: the history looks the line up again in the
// record, so later edits never land on this copy.
QCoro::Task<void> CvrPageController::showCostHistory(CvrCostLine line) {
    co_await showLineHistory(CvrHistoryKind::cost, line.id);
}

QCoro::Task<void> CvrPageController::showApprovedChangeHistory(CvrCostLine line) {
    co_await showLineHistory(CvrHistoryKind::approvedChange, line.id);
}

QCoro::Task<void> CvrPageController::showClientVariationHistory(CvrCostLine line) {
    co_await showLineHistory(CvrHistoryKind::clientVariation, line.id);
}

// Changes the given line in place, working from the programme progress the page holds for the
// line's trade. It does not call changed(); that is left to the caller.
void CvrPageController::refreshSuggestedAccrual(CvrCostLine& line) const {
    applyCvrWorkCompletedForecast(line, programmeProgressForLine(line, m_tradeProgress));
}

QCoro::Task<void> CvrPageController::showLineHistory(CvrHistoryKind kind, QString lineId) {
    if (!openRecord()) {
        co_return;
    }
    // The dialog finds the line afresh for every change: a change taken over from elsewhere may
    // have replaced the record meanwhile, and the page may have gone.
    QPointer<CvrPageController> self(this);
    CvrHistoryPage page;
    // Gives null once the controller is gone, the page is not shown or no record is open, so the
    // dialog must check the result at each use.
    page.record = [self]() -> const CvrRecord* {
        return self && self->isShown() ? self->openRecord() : nullptr;
    };
    // The pointer leads into the record's own list, so edits through it reach the record. It holds
    // only until that list changes or the record is replaced, and must not be kept between calls.
    page.line = [self, lineId]() -> CvrCostLine* {
        CvrRecord* record = self && self->isShown() ? self->openRecord() : nullptr;
        if (!record) {
            return nullptr;
        }
        const auto found = std::find_if(record->lines.begin(), record->lines.end(),
                                        [&](const CvrCostLine& line) { return line.id == lineId; });
        return found == record->lines.end() ? nullptr : &*found;
    };
    page.refreshSuggestedAccrual = [self](CvrCostLine& line) {
        if (self) {
            self->refreshSuggestedAccrual(line);
        }
    };
    page.changed = [self] {
        if (self) {
            self->changed();
        }
    };
    page.pickDate = m_options.pickDate;
    // Reads m_record directly rather than through openRecord(), and gives an empty list when the
    // payload or the record is absent. The sources are limited to the record's own financial
    // statement.
    page.sources = [self]() -> QList<CvrApprovedVariationSource> {
        if (!self || !self->m_payload || !self->m_record) {
            return {};
        }
        return approvedVariationSourcesFromCommercial(self->m_payload->document,
                                                      self->m_record->financialStatementId);
    };
    co_await showCvrLineHistory(dialogParent(), kind, std::move(page));
}

} // namespace corvane::cvr
