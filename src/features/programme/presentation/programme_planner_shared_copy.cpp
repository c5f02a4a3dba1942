// Taking the shared copy of the programme into the planner page State while keeping the page's
// own view of it, and leaving a programme that was removed elsewhere.
#include "features/programme/presentation/programme_planner_page_state.h"

#include "core/state/provider_container.h"
#include "features/programme/data/programme_state_provider.h"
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
    PlannerSaveLoopState& loop = saveLoop();
    const auto held = [this, &loop] {
        return !m_open || loop.saveInFlight || loop.pendingStateJson.has_value() || loop.restartInProgress;
    };
    // Whatever the user is typing or looking at is never replaced under them.
    const auto userBusyElsewhere = [this] {
        return m_services.place && (m_services.place->textFieldHasFocus() || !m_services.place->isCurrent());
    };
    if (held() || loop.refreshingShared || m_loadingProgramme || userBusyElsewhere()) {
        co_return;
    }
    loop.refreshingShared = true;
    const QString before = programmeStateText();
    const QString projectId = m_arguments.projectId;
    const QPointer<ProgrammePlannerPageState> self(this);
    std::optional<QString> loaded;
    bool backendReached = false;
    try {
        QCoro::Task<ProgrammeStateLoad> load = loadProgrammeStateJsonChecked(projectId);
        const ProgrammeStateLoad result = co_await std::move(load);
        loaded = result.text;
        backendReached = result.backendReached;
    } catch (...) {
        if (self) {
            loop.refreshingShared = false;
        }
        throw;
    }
    if (!self) {
        co_return;
    }
    loop.refreshingShared = false;
    const bool fromDeviceCopy = !backendReached && loop.lastSharedJson.has_value();
    if (fromDeviceCopy != m_shownFromDeviceCopy) {
        rebuild([&] { m_shownFromDeviceCopy = fromDeviceCopy; });
    }
    if (m_programmeUnread) {
        if (!backendReached) {
            co_return;
        }
        // The stored programme is known now: it replaces what was shown, and saves go on.
        m_programmeUnread = false;
        if (!loaded) {
            co_return;
        }
    }
    // A change made on the page while the copy was loading wins; the next pulse looks again.
    if (held() || userBusyElsewhere() || programmeStateText() != before) {
        co_return;
    }
    if (sameProgrammeJson(loaded, loop.lastSharedJson)) {
        co_return;
    }
    if (!loaded) {
        leaveRemovedProgramme();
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
        loop.lastSharedJson = loaded;
        loop.lastSavedBaseJson = programmeStateText();
    });
}

void ProgrammePlannerPageState::leaveRemovedProgramme() {
    // Saving from here would bring back a programme someone removed (restarted) elsewhere.
    saveLoop().restartInProgress = true;
    m_saveLoop->dropUnsaved();
    invalidateProgrammeSources();
    if (m_services.place) {
        m_services.place->go(programmeSetupRoute(m_arguments.projectId));
    }
}

void ProgrammePlannerPageState::invalidateProgrammeSources() {
    if (m_services.container) {
        m_services.container->invalidate(programmeStateJsonProvider(m_arguments.projectId));
        m_services.container->invalidate(programmeStateExistsProvider(m_arguments.projectId));
    }
}

} // namespace corvane::programme
