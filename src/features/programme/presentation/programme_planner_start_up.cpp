// The planner page State's start-up: what the programme starts from, a copied former programme,
// the placement on the project start and the alignment to the start-on-site row.
#include "features/programme/presentation/programme_planner_page_state.h"

#include "core/async/tasks.h"
#include "core/sync/background_sync.h"
#include "features/programme/domain/blank_programme.h"
#include "features/programme/domain/planner_filters.h"
#include "features/programme/domain/planner_items_from_tasks.h"
#include "features/programme/domain/start_on_site_anchor.h"
#include "features/programme/domain/starter_programme.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace corvane::programme {

namespace {

// Held by the background sync; the State removes it when it closes, so the guard only covers a
// refresher already running when that happens.
QCoro::Task<void> refreshOpenPlanner(QPointer<ProgrammePlannerPageState> state) {
    if (state && state->isOpen()) {
        co_await state->refreshSharedProgramme();
    }
}

// Missing and blank text both come back empty, so callers keep the value they already have.
std::optional<QString> trimmedUnlessBlank(const std::optional<QString>& text) {
    if (!text || text->trimmed().isEmpty()) {
        return std::nullopt;
    }
    return text->trimmed();
}

} // namespace

// The order matters: starting rows come first, a copied programme replaces them, and the id
// counter, anchor and date shift then work on whichever rows are left. Loading or saving starts
// last.
void ProgrammePlannerPageState::startUp() {
    const QPointer<ProgrammePlannerPageState> self(this);
    BackgroundSync::registerRefresher(this, [self] { return refreshOpenPlanner(self); });
    // Set before the rows are built: while it is true, refreshSharedProgramme returns without
    // loading.
    m_loadingProgramme = m_arguments.loadSavedProgramme;
    m_document.tasks = startingRows();
    if (const std::optional<QString> name = trimmedUnlessBlank(m_arguments.projectName)) {
        m_document.projectName = *name;
    }
    if (const std::optional<QString> address = trimmedUnlessBlank(m_arguments.projectAddress)) {
        m_document.projectAddress = *address;
    }

    // Stays false when the source text cannot be decoded; the page then carries on with its
    // starting rows like one without a source.
    bool copied = false;
    if (m_arguments.sourceStateJson) {
        if (const std::optional<SavedProgrammeState> source = decodeProgrammeState(*m_arguments.sourceStateJson)) {
            applyDuplicatedProgrammeState(*source);
            copied = true;
        }
    }
    int highestId = 0;
    for (const PlannerItem& row : m_document.tasks) {
        highestId = std::max(highestId, row.id());
    }
    // New rows take nextId, so it has to lie above the ids in use. With a highest id of 12, a
    // nextId of 5 becomes 13, while 40 stays as it is.
    if (highestId >= m_document.nextId) {
        m_document.nextId = highestId + 1;
    }
    // An anchor that is already set is kept. The suggestion needs the final rows, so it comes
    // after the copy.
    if (!m_document.startOnSiteAnchorItemId) {
        m_document.startOnSiteAnchorItemId = suggestStartOnSiteAnchorId(m_document.tasks);
    }
    // The starter programme's fixed dates are an example: a new programme starts on the project.
    if (!m_arguments.blankProgramme && m_arguments.programmeTasks.isEmpty() && !copied &&
        !m_arguments.alignToStartOnSite && m_arguments.projectStartDate) {
        shiftProgrammeStartInPlace(*m_arguments.projectStartDate);
    }
    m_document.revision = QStringLiteral("Draft 1");
    syncTasksToTradeStyles();

    // No save is scheduled on this branch, as the starting rows are a stopgap until the saved
    // programme arrives. Otherwise they are the programme and get stored.
    if (m_loadingProgramme) {
        fireAndForget(loadExistingProgramme());
    } else {
        if (!copied) {
            fireAndForget(loadTradeTemplate());
        }
        scheduleProgrammeStateSave();
    }
    if (m_arguments.alignToStartOnSite && !m_document.tasks.isEmpty()) {
        alignToStartOnSiteAfterStartUp();
    }
}

// Rows passed in win over the blank programme, and that wins over the starter one. A blank
// programme without a project start date begins today.
QList<PlannerItem> ProgrammePlannerPageState::startingRows() const {
    if (!m_arguments.programmeTasks.isEmpty()) {
        // Such rows keep their own dates; the start-on-site alignment moves them afterwards.
        return plannerItemsFromProgrammeTasks(m_arguments.programmeTasks, std::nullopt, today());
    }
    if (m_arguments.blankProgramme) {
        return blankProgrammeItems(m_arguments.projectStartDate.value_or(today()));
    }
    return starterProgrammeItems();
}

// With both an anchor and a project start date the shift happens at once and just the message
// waits for a frame. If either is missing, the user is asked to choose an anchor.
void ProgrammePlannerPageState::alignToStartOnSiteAfterStartUp() {
    const std::optional<int> anchorId = m_document.startOnSiteAnchorItemId;
    if (anchorId && m_arguments.projectStartDate) {
        shiftProgrammeStartInPlace(*m_arguments.projectStartDate);
        // Replaces the text scheduled before, so the aligned programme is what is stored.
        scheduleProgrammeStateSave();
        afterNextFrame([this, id = *anchorId] {
            // Looked up again by id, since the rows may have changed before the frame arrives; if
            // the anchor is gone, no message appears.
            const auto anchor = std::find_if(m_document.tasks.cbegin(), m_document.tasks.cend(),
                                             [id](const PlannerItem& row) { return row.id() == id; });
            if (anchor != m_document.tasks.cend()) {
                showMessage(QStringLiteral("Programme aligned to the Master Programme Start on Site date using \u201C") +
                            anchor->name() + QStringLiteral("\u201D."));
            }
        });
        return;
    }
    afterNextFrame([this] {
        // Tested when the callback runs, not when it is queued, so two queued callbacks still open
        // one prompt.
        if (m_anchorPromptShown) {
            return;
        }
        m_anchorPromptShown = true;
        fireAndForget(chooseStartOnSiteAnchor());
    });
}

// Wraps the callback so that it is skipped once the page is closed or destroyed, which is what
// lets callers capture this. Without a frame service, a zero timer runs it on a later pass of the
// event loop.
void ProgrammePlannerPageState::afterNextFrame(std::function<void()> callback) {
    const QPointer<ProgrammePlannerPageState> self(this);
    auto guarded = [self, callback = std::move(callback)] {
        if (self && self->m_open) {
            callback();
        }
    };
    if (m_services.frames) {
        m_services.frames->afterNextFrame(std::move(guarded));
    } else {
        QTimer::singleShot(0, this, std::move(guarded));
    }
}

// Takes over the source programme, then resets what belongs to its own past: progress, revision,
// filters, selection and logged movements. Row dates are not changed here. The name and address
// from the arguments are set after the copy so that they win over the source's.
void ProgrammePlannerPageState::applyDuplicatedProgrammeState(const SavedProgrammeState& state) {
    applyProgrammeState(state);
    for (PlannerItem& row : m_document.tasks) {
        row = row.copyWith({.actual = 0});
    }
    if (const std::optional<QString> name = trimmedUnlessBlank(m_arguments.projectName)) {
        m_document.projectName = *name;
    }
    if (const std::optional<QString> address = trimmedUnlessBlank(m_arguments.projectAddress)) {
        m_document.projectAddress = *address;
    }
    m_document.revision = QStringLiteral("Draft 1");
    m_document.selectedTrade = kAllTrades;
    m_document.selectedSummaryFilterId.reset();
    m_selectedItemId.reset();
    m_document.programmeMovements.clear();
}

} // namespace corvane::programme
