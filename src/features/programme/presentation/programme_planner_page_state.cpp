/*
 * Holds the programme document in memory and funnels its edits through two wrappers:
 * recordChange() compares the document before and after to build an undo step and a save, while
 * rebuild() only announces the change. A shared depth counter makes nested calls part of the
 * outermost one, so changed() is emitted once, after the outer change is complete. Undo puts a
 * step's document back through rebuild() and then schedules the save itself.
 */
#include "features/programme/presentation/programme_planner_page_state.h"

#include "core/sync/background_sync.h"
#include "core/time/clock.h"
#include "features/programme/domain/planner_column_layout.h"
#include "features/programme/domain/trade_style.h"

namespace corvane::programme {

ProgrammePlannerPageState::ProgrammePlannerPageState(ProgrammePlannerPageArguments arguments,
                                                     ProgrammePlannerServices services,
                                                     QList<PlannerItem> startingRows, QObject* parent)
    : QObject(parent)
    , m_arguments(std::move(arguments))
    , m_services(services)
    , m_document(initialDocument(std::move(startingRows)))
    , m_saveLoop(std::make_shared<ProgrammeSaveLoop>(m_arguments.projectId, services.container)) {
    m_saveLoop->attach(this);
}

// Repeats the removal done in close(), so a State destroyed without being closed does not stay
// registered with the background sync.
ProgrammePlannerPageState::~ProgrammePlannerPageState() {
    BackgroundSync::remove(this);
}

ProgrammeStateDocument ProgrammePlannerPageState::initialDocument(QList<PlannerItem> rows) {
    ProgrammeStateDocument document;
    document.tasks = std::move(rows);
    document.trades = defaultTradeKey();
    document.projectName = QStringLiteral("Corvane");
    document.projectAddress = QStringLiteral("Corvane Workspace");
    document.visibleColumns = columnSet(defaultBuildColumns());
    document.columnOrder = defaultBuildColumns();
    document.nextId = 100;
    return document;
}

void ProgrammePlannerPageState::close() {
    m_open = false;
    BackgroundSync::remove(this);
    m_tradeName.clear();
}

void ProgrammePlannerPageState::recordChange(const std::function<void()>& change) {
    // The outermost call decides: inside recordChange() these writes join its undo step, inside
    // rebuild() they are not recorded at all.
    if (m_changeDepth > 0) {
        change();
        return;
    }
    // A copy shares the document's lists until the change writes to them.
    std::optional<ProgrammeStateDocument> before;
    // Without this copy there is nothing to compare, so no step and no save follow, though
    // changed() is still emitted.
    if (!m_restoringUndo && !m_loadingProgramme) {
        before = m_document;
    }
    ++m_changeDepth;
    change();
    --m_changeDepth;
    std::optional<ProgrammeUndoStep> step;
    if (before) {
        step = ProgrammeUndoStep::between(*before, m_document);
    }
    const bool recorded = step.has_value();
    // The undo step goes in before changed(), so what is rebuilt on it (the ribbon's Undo) sees it.
    if (recorded) {
        m_undoHistory.append(std::move(*step));
        // With 50 steps kept, recording the 51st drops the oldest.
        while (m_undoHistory.size() > kUndoLimit) {
            m_undoHistory.removeFirst();
        }
    }
    emit changed();
    if (recorded) {
        scheduleProgrammeStateSave();
    }
}

void ProgrammePlannerPageState::rebuild(const std::function<void()>& change) {
    if (m_changeDepth > 0) {
        change();
        return;
    }
    ++m_changeDepth;
    change();
    --m_changeDepth;
    emit changed();
}

void ProgrammePlannerPageState::scheduleProgrammeStateSave() {
    // An unread programme also blocks saving, since the stored one could otherwise be overwritten
    // by rows that never came from it.
    if (m_loadingProgramme || m_programmeUnread || saveLoop().restartInProgress) {
        return;
    }
    m_saveLoop->schedule(m_document);
    emit programmeStateSaveScheduled();
}

Json ProgrammePlannerPageState::programmeStateToJson() const {
    return programme::programmeStateToJson(m_document);
}

QString ProgrammePlannerPageState::programmeStateText() const {
    return programme::programmeStateText(m_document);
}

void ProgrammePlannerPageState::applyProgrammeState(const SavedProgrammeState& state) {
    m_document = programme::applyProgrammeState(
        m_document, state, PlannerPageIdentity{m_arguments.projectName, m_arguments.projectAddress});
    m_selectedItemId.reset();
}

void ProgrammePlannerPageState::undoLastProgrammeChange() {
    if (m_undoHistory.isEmpty()) {
        return;
    }
    // The step leaves the history before it is tried, so one that cannot be applied is used up and
    // the next undo reaches the step before it.
    const ProgrammeUndoStep step = m_undoHistory.takeLast();
    std::optional<ProgrammeStateDocument> restored = step.undo(m_document);
    // A programme without rows would be saved as a document no one can read back.
    if (!restored || restored->tasks.isEmpty()) {
        // The Undo command's enabled state follows the shorter history.
        emit changed();
        return;
    }
    // The flag covers the changed() that rebuild() emits once the depth is back at zero: a
    // recordChange() made by a slot at that moment would otherwise add a new undo step.
    m_restoringUndo = true;
    rebuild([&] {
        m_document = std::move(*restored);
        m_selectedItemId.reset();
        m_dependencyLinking = false;
        m_pendingLinkPoint.reset();
    });
    m_restoringUndo = false;
    // rebuild() schedules no save, so the restored document has to be queued here.
    scheduleProgrammeStateSave();
}

QDate ProgrammePlannerPageState::today() const {
    return (m_services.clock ? *m_services.clock : Clock::instance()).today();
}

void ProgrammePlannerPageState::showMessage(const QString& text) {
    if (m_services.messages) {
        m_services.messages->showMessage(text);
    }
}

} // namespace corvane::programme
