// Taking the shared copy of the programme into the planner page State while keeping the page's
// own view of it.
#include "features/programme/presentation/programme_planner_page_state.h"

#include "features/programme/data/programme_state_storage_shared.h"
#include "features/programme/domain/planner_filters.h"
#include "features/programme/domain/programme_json_comparison.h"

#include <QPointer>

namespace corvane::programme {

void ProgrammePlannerPageState::applySharedProgrammeData(const SavedProgrammeState& state) {
    const ProgrammeStateDocument view = m_document;
    applyProgrammeState(state);

    m_document.selectedTrade = tradeOptions().contains(view.selectedTrade) ? view.selectedTrade : kAllTrades;
    const QList<PlannerItem> summaries = sections();
    const auto isSummaryId = [&summaries](int id) {
        return std::any_of(summaries.cbegin(), summaries.cend(), [id](const PlannerItem& row) { return row.id() == id; });
    };
    m_document.selectedSummaryFilterId = view.selectedSummaryFilterId && isSummaryId(*view.selectedSummaryFilterId)
                                             ? view.selectedSummaryFilterId
                                             : std::nullopt;
    m_document.plannerMode = view.plannerMode;
    m_document.compactTimeline = view.compactTimeline;
    m_document.showCritical = view.showCritical;
    m_document.showBaseline = view.showBaseline;
    m_document.visibleColumns = view.visibleColumns;
    m_document.columnOrder = view.columnOrder;
    m_document.columnWidths = view.columnWidths;
    InsertionOrderedSet<int> collapsed;
    for (const int id : view.collapsedSummaryIds) {
        if (isSummaryId(id)) {
            collapsed.insert(id);
        }
    }
    m_document.collapsedSummaryIds = collapsed;
}

QCoro::Task<void> ProgrammePlannerPageState::refreshSharedProgramme() {
    const auto busy = [this] {
        return m_saveLoop.saveInFlight || m_saveLoop.pendingStateJson.has_value();
    };
    if (!m_open || m_saveLoop.refreshingShared || m_loadingProgramme || m_saveLoop.restartInProgress || busy()) {
        co_return;
    }
    m_saveLoop.refreshingShared = true;
    const QString before = programmeStateText();
    const QString projectId = m_arguments.projectId;
    const QPointer<ProgrammePlannerPageState> self(this);
    std::optional<QString> loaded;
    try {
        QCoro::Task<std::optional<QString>> load = loadProgrammeStateJson(projectId);
        loaded = co_await std::move(load);
    } catch (...) {
        if (self) {
            m_saveLoop.refreshingShared = false;
        }
        throw;
    }
    if (!self) {
        co_return;
    }
    m_saveLoop.refreshingShared = false;
    // A change made on the page while the copy was loading wins; the next pulse looks again.
    if (!m_open || busy() || programmeStateText() != before) {
        co_return;
    }
    if (sameProgrammeJson(loaded, m_saveLoop.lastSharedJson)) {
        co_return;
    }
    if (!loaded) {
        // The shared programme was removed elsewhere. Leaving for the programme setup page and
        // blocking further saves belong to the restart handling, which this page does not have
        // yet; until then the page keeps what it shows.
        co_return;
    }
    const std::optional<SavedProgrammeState> decoded = decodeProgrammeState(*loaded);
    if (!decoded) {
        co_return;
    }
    rebuild([&] {
        applySharedProgrammeData(*decoded);
        // Earlier states cannot be restored over a change made elsewhere.
        m_undoHistory.clear();
        m_saveLoop.lastSharedJson = loaded;
        m_saveLoop.lastSavedBaseJson = programmeStateText();
    });
}

} // namespace corvane::programme
