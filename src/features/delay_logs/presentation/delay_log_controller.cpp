/*
 * Holds one project's delay document in memory and keeps it in step with storage. loadState()
 * reads the document, the linked commercial items and the signals in turn and applies them
 * together. Edits end in markEdited(), which queues a delayed save of the whole document; saves
 * asked for during the first load wait until it is done. close(), also run by the destructor,
 * hands pending changes to coroutines that hold only copies. Coroutines that go on using the
 * controller after a wait first check that it still exists.
 */
#include "features/delay_logs/presentation/delay_log_controller.h"

#include "core/async/tasks.h"
#include "core/json/json.h"
#include "core/state/provider_container.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/commercial/data/commercial_statement_storage.h"
#include "features/delay_logs/data/delay_eot_state_storage_shared.h"
#include "features/delay_logs/data/delay_log_sources.h"
#include "features/delay_logs/data/project_event_correspondence_repository.h"
#include "features/delay_logs/domain/delay_eot_readers.h"
#include "features/delay_logs/domain/delay_log_edits.h"
#include "features/delay_logs/domain/delay_review_queue.h"
#include "features/projects/data/projects_providers.h"

#include <QPointer>

#include <exception>

namespace corvane::delay_logs {

namespace {

// The stored document, or none when it is blank or cannot be read.
std::optional<DelayEotState> readableDelayDocument(const std::optional<QString>& text) {
    // Missing or blank text counts as a new, empty log. None is left for text that fails to
    // decode, and callers rely on that difference to know that something stored must be kept
    // before it is overwritten.
    if (!text || text->trimmed().isEmpty()) {
        return DelayEotState::empty();
    }
    try {
        return decodeDelayEotState(*text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

QString delayDocumentText(const DelayEotState& state) {
    return json::dump(state.toJson());
}

// A save that outlives the page: it holds copies only. A failed save shows nothing; the held
// document stays pending on the device or in memory. A stored document that could not be read is
// kept on the device first; when the device cannot keep it, nothing is saved over it (that would
// lose its only copy) and false comes back.
QCoro::Task<bool> saveDelayDocument(QString projectId, QString text, std::optional<QString> unreadable) {
    if (unreadable) {
        bool kept = true;
        try {
            co_await keepUnreadableDelayEotState(projectId, *unreadable);
        } catch (...) {
            kept = false;
        }
        if (!kept) {
            co_return false;
        }
    }
    try {
        co_await saveDelayEotStateJson(projectId, text);
    } catch (const std::exception&) {
    }
    // True also after a failed save: the result only tells whether an unreadable document stood in
    // the way.
    co_return true;
}

// The page closed with changes before its first load completed: read the stored document now and
// save the changes with every stored event kept.
QCoro::Task<void> saveKeepingStoredEvents(QString projectId, DelayEotState held) {
    std::optional<QString> text;
    try {
        text = co_await loadDelayEotStateJson(projectId);
    } catch (const std::exception&) {
    }
    const std::optional<DelayEotState> stored = readableDelayDocument(text);
    const DelayEotState merged = withStoredEventsKept(held, stored.value_or(DelayEotState::empty()));
    // The old text is passed on only when it could not be decoded, so that it is put aside before
    // the merged document replaces it.
    co_await saveDelayDocument(projectId, delayDocumentText(merged), stored ? std::nullopt : text);
}

} // namespace

DelayLogController::DelayLogController(ProviderContainer& container, QString projectId, QObject* parent)
    : QObject(parent), m_container(container), m_projectId(std::move(projectId)) {}

DelayLogController::~DelayLogController() {
    // Covers a controller deleted without being closed; after an earlier close() this does
    // nothing.
    close();
}

QList<PotentialDelaySignal> DelayLogController::visibleSignals() const {
    // Filtered from the full list on each call, so a dismissal or the programme switch takes
    // effect without a new load.
    return visibleDelaySignals(m_signals, m_state.dismissedSignalKeys(), m_showProgrammeChanges);
}

int DelayLogController::programmeMovementSignalCount() const {
    return delay_logs::programmeMovementSignalCount(m_signals);
}

std::optional<DelayEotEvent> DelayLogController::selectedEvent() const {
    const QList<DelayEotEvent>& events = m_state.events();
    if (m_selectedEventId) {
        for (const DelayEotEvent& event : events) {
            if (event.id == *m_selectedEventId) {
                return event;
            }
        }
    }
    // An id that no longer matches falls back to the first event, so the result is empty only when
    // the log is.
    if (events.isEmpty()) {
        return std::nullopt;
    }
    return events.front();
}

void DelayLogController::setExportingProjectEventPdf(bool exporting) {
    if (m_exportingProjectEventPdf != exporting) {
        m_exportingProjectEventPdf = exporting;
        emit changed();
    }
}

// The reads run one after another and each failure is caught on its own: if the commercial
// statement cannot be read, the linked items stay empty and the signals are still loaded.
QCoro::Task<void> DelayLogController::loadState() {
    QPointer<DelayLogController> alive(this);
    const QString projectId = m_projectId;
    // Each step re-checks that the page is still open: a closed page starts no further reads.
    auto closed = [&alive] { return !alive || alive->m_closed; };

    std::optional<QString> text;
    bool reached = true;
    try {
        const DelayEotStateLoad stored = co_await loadDelayEotStateJsonChecked(projectId);
        text = stored.text;
        reached = stored.backendReached;
    } catch (const std::exception&) {
    }
    if (closed()) {
        co_return;
    }
    alive->m_fromDeviceCopy = !reached;
    QList<LinkedCommercialEotItem> linked;
    try {
        ProjectRead<std::optional<QString>> statement = [](QString id) { return commercial::loadCommercialStatementJson(std::move(id)); };
        linked = co_await loadLinkedCommercialEotItems(std::move(statement), projectId);
    } catch (const std::exception&) {
    }
    if (closed()) {
        co_return;
    }
    QList<PotentialDelaySignal> loaded;
    try {
        const DelaySignalSourceReads reads = delaySignalSourceReads(alive->m_container);
        loaded = co_await loadPotentialDelaySignals(reads, projectId);
    } catch (const std::exception&) {
    }
    if (closed()) {
        co_return;
    }
    // The results are handed over together, so listeners hear of one change and never see new
    // signals beside an old document.
    alive->applyLoad(text, std::move(linked), std::move(loaded));
}

void DelayLogController::applyLoad(const std::optional<QString>& text, QList<LinkedCommercialEotItem> linked,
                                   QList<PotentialDelaySignal> loaded) {
    // Taken before m_loading is cleared below; it tells edits made during the first load, which
    // need merging, from edits made later.
    const bool firstLoad = m_loading;
    const std::optional<DelayEotState> stored = readableDelayDocument(text);
    if (!stored) {
        // Kept until the next save, which must put this text aside before writing over it.
        m_unreadableText = text;
    }
    bool saveMerged = false;
    // Without edits the stored document replaces the held one and the selection returns to the
    // first event. Once something has been edited, a reload refreshes only the linked items and
    // the signals.
    if (!m_edited) {
        m_state = stored.value_or(DelayEotState::empty());
        m_selectedEventId = m_state.events().isEmpty() ? std::nullopt : std::optional<QString>(m_state.events().front().id);
    } else if (firstLoad) {
        // Changed while the stored log was still loading: keep both. Later loads never touch the
        // held document, so a deleted event cannot return from a copy not yet saved over.
        m_state = withStoredEventsKept(m_state, stored.value_or(DelayEotState::empty()));
        saveMerged = true;
    }
    m_linkedItems = std::move(linked);
    m_signals = std::move(loaded);
    m_loading = false;
    emit changed();
    // This must come after m_loading is cleared, or saveNow() would only put itself off again.
    if (saveMerged || m_saveAfterLoad) {
        m_saveAfterLoad = false;
        fireAndForget(saveNow());
    }
}

void DelayLogController::queueSave() {
    if (m_closed) {
        return;
    }
    // The handle also marks that a save is waiting, which close() reads to decide whether anything
    // must still be written.
    m_saveTimer = Clock::instance().schedule(kSaveDelay, [this] {
        // The handle goes first: the save may queue the next one.
        std::unique_ptr<ScheduledCall> fired = std::move(m_saveTimer);
        // `fired` lives until the end of this lambda, so the reset() in saveNow() cannot destroy
        // the call that is still running.
        fireAndForget(saveNow());
        Q_UNUSED(fired);
    });
}

QCoro::Task<void> DelayLogController::saveNow() {
    m_saveTimer.reset();
    if (m_loading) {
        // Writing now could replace stored events that have not been read yet; applyLoad() picks
        // this flag up and saves then.
        m_saveAfterLoad = true;
        co_return;
    }
    const QString projectId = m_projectId;
    // The text is fixed before the first wait, so an edit made while the save runs belongs to the
    // next save.
    const QString text = delayDocumentText(m_state);
    // Taken out so that one save alone deals with it; it is put back below if the device could not
    // keep it.
    const std::optional<QString> unreadable = std::exchange(m_unreadableText, std::nullopt);
    emit saveStarted();
    QPointer<DelayLogController> alive(this);
    const bool kept = co_await saveDelayDocument(projectId, text, unreadable);
    if (kept || !alive) {
        co_return;
    }
    // Held here until a save can keep it; the next change tries again.
    if (!m_unreadableText) {
        // Reached only if no load has set another unreadable text during the wait; a newer one
        // wins.
        m_unreadableText = unreadable;
    }
    emit messageRaised(QString::fromLatin1(kUnreadableNotKeptText));
}

void DelayLogController::close() {
    if (m_closed) {
        return;
    }
    m_closed = true;
    // Read before the reset below, which would lose the answer.
    const bool waiting = static_cast<bool>(m_saveTimer);
    m_saveTimer.reset();
    // During the first load the stored events are still unknown, so edits go through a fresh read
    // and a merge. After it, a waiting save is written at once instead of after its delay. In
    // other cases there is nothing to start here.
    if (m_loading && m_edited) {
        fireAndForget(saveKeepingStoredEvents(m_projectId, m_state));
    } else if (waiting && !m_loading) {
        const std::optional<QString> unreadable = std::exchange(m_unreadableText, std::nullopt);
        fireAndForget(saveDelayDocument(m_projectId, delayDocumentText(m_state), unreadable));
    }
}

// A failed read gives back the project the caller already had, so the dialogs can open without a
// fresh one. Nothing after the wait reads a member, since the controller may be gone by then.
QCoro::Task<projects::Project> DelayLogController::latestProject(projects::Project given) {
    ProviderContainer& container = m_container;
    const auto source = projects::projectProvider(m_projectId);
    try {
        container.refresh(source);
        const projects::Project latest = co_await container.future(source);
        co_return latest;
    } catch (const std::exception&) {
    }
    co_return given;
}

DelayEotEvent DelayLogController::newEventDraft() const {
    DelayEotEvent draft = newDelayEventDraft(m_state.events().size(), Clock::instance().now());
    // Replaces the draft's own reference. With four events held the search starts at 5 and takes
    // account of the references already used by events and signals.
    draft.reference = freeDelayReference(m_state.events().size() + 1, takenDelayReferences(m_state.events(), m_signals));
    return draft;
}

QCoro::Task<void> DelayLogController::openNewEotApplication(projects::Project project) {
    QPointer<DelayLogController> alive(this);
    const projects::Project latest = co_await latestProject(std::move(project));
    if (!alive || alive->m_closed || !alive->m_submissionDialog) {
        co_return;
    }
    // Copied, because the controller and its member may go while the dialog is open.
    const SubmissionDialog dialog = alive->m_submissionDialog;
    const DelayEotEvent draft = alive->newEventDraft();
    const SubmissionDialogOutcome outcome = co_await dialog(draft, true, latest);
    if (!alive || alive->m_closed || !outcome.saved) {
        co_return;
    }
    // The list is read after the dialog has closed, so changes made in the meantime are kept.
    // Until this point the draft is in no list, and cancelling leaves the log untouched.
    QList<DelayEotEvent> events = alive->m_state.events();
    events.prepend(*outcome.saved);
    alive->replaceState(alive->m_state.copyWith(events), outcome.saved->id);
}

QCoro::Task<void> DelayLogController::openExistingEotApplication(projects::Project project, DelayEotEvent event) {
    QPointer<DelayLogController> alive(this);
    const projects::Project latest = co_await latestProject(std::move(project));
    if (!alive || alive->m_closed || !alive->m_submissionDialog) {
        co_return;
    }
    // Selected before the dialog opens, so the event stays selected even when the dialog is
    // cancelled.
    alive->selectEvent(event.id);
    const SubmissionDialog dialog = alive->m_submissionDialog;
    // The dialog edits a copy with the reader's normalisations; the held event stays as it is.
    const DelayEotEvent copy = DelayEotEvent::fromJson(event.toJson());
    const SubmissionDialogOutcome outcome = co_await dialog(copy, false, latest);
    if (!alive || alive->m_closed) {
        co_return;
    }
    // Files removed while the dialog was open are gone from storage: no saved record may list
    // them, whether the dialog was saved or cancelled.
    auto removed = [&outcome](const ProjectEventAttachment& attachment) { return outcome.removedPaths.contains(attachment.storagePath); };
    QList<DelayEotEvent> events = alive->m_state.events();
    if (outcome.saved) {
        DelayEotEvent saved = *outcome.saved;
        saved.attachments.removeIf(removed);
        // Only a record still in the list is replaced: one deleted while the dialog was open
        // matches no id and does not come back.
        for (DelayEotEvent& held : events) {
            if (held.id == saved.id) {
                held = saved;
            }
        }
        alive->replaceState(alive->m_state.copyWith(events), saved.id);
        co_return;
    }
    bool dropped = false;
    for (DelayEotEvent& held : events) {
        if (held.id == event.id) {
            dropped |= held.attachments.removeIf(removed) > 0;
        }
    }
    // A cancelled dialog queues a save only if a file really left the record. With two attachments
    // and one removed, the record is saved with the other; with none removed, nothing changes.
    if (dropped) {
        alive->replaceState(alive->m_state.copyWith(events));
    }
}

void DelayLogController::markEdited() {
    // From here on, loads no longer replace the held document with the stored one.
    m_edited = true;
    emit changed();
    queueSave();
}

void DelayLogController::replaceState(DelayEotState state, std::optional<QString> selectEventId) {
    m_state = std::move(state);
    // No id means that the current selection stays; this method cannot clear it.
    if (selectEventId) {
        m_selectedEventId = std::move(selectEventId);
    }
    markEdited();
}

void DelayLogController::selectEvent(const QString& eventId) {
    m_selectedEventId = eventId;
    // The selection is not part of the document, so no save is queued.
    emit changed();
}

void DelayLogController::updateFormalSubmissionStatus(const QString& eventId, const QString& status) {
    QList<DelayEotEvent> events = m_state.events();
    // The normaliser takes a Json value, so the label is wrapped first; its result is what the
    // event keeps.
    const QString stored = normaliseSubmissionStatus(Json(status.toStdString()));
    for (DelayEotEvent& event : events) {
        if (event.id == eventId) {
            event.status = stored;
            break;
        }
    }
    replaceState(m_state.copyWith(events));
}

QCoro::Task<void> DelayLogController::confirmDeleteEvent(DelayEotEvent event) {
    QPointer<DelayLogController> alive(this);
    if (!m_confirm) {
        co_return;
    }
    const QString message = QStringLiteral("This removes %1 and its uploaded correspondence from the Project Event Register. "
                                           "Anything already sent to the client will not be recalled.")
                                .arg(event.reference);
    QCoro::Task<bool> asking = m_confirm(QStringLiteral("Delete formal submission?"), message, QStringLiteral("Delete submission"));
    const bool confirmed = co_await std::move(asking);
    if (!confirmed || !alive || alive->m_closed) {
        co_return;
    }
    const QStringList paths = correspondencePathsOfProject(event, m_projectId);
    // A failed file deletion does not stop the removal of the record.
    try {
        const ProjectEventCorrespondenceRepository store;
        co_await store.deleteFiles(paths);
    } catch (...) {
    }
    // Checked a second time, because the page may have closed while the files were being deleted.
    if (!alive || alive->m_closed) {
        co_return;
    }
    deleteEvent(event.id);
}

void DelayLogController::deleteEvent(const QString& eventId) {
    QList<DelayEotEvent> events = m_state.events();
    events.removeIf([&eventId](const DelayEotEvent& event) { return event.id == eventId; });
    m_state = m_state.copyWith(events);
    // Set directly, since replaceState() cannot clear a selection. It moves to the first remaining
    // event whichever one was deleted, and to none when the log is empty.
    m_selectedEventId = events.isEmpty() ? std::nullopt : std::optional<QString>(events.front().id);
    markEdited();
}

QCoro::Task<void> DelayLogController::updatePotentialEventStatus(actions::ProjectActionItem item, QString status) {
    QPointer<DelayLogController> alive(this);
    // The container can go with the page while the write runs; the write stands, nobody is left
    // to show the list again.
    const std::weak_ptr<ProviderContainer*> life = m_container.life();
    // Copied now, because the controller may be gone once the update returns.
    const QString projectId = m_projectId;
    const QString stored = normalisePotentialEventCommunicationStatus(status);
    actions::ProjectActionItemChanges changes;
    changes.status = stored;
    // The status is also written inside the details text, so both are changed together and stay in
    // agreement.
    if (item.details) {
        changes.details = replaceCommunicationStatus(*item.details, stored);
    }
    changes.updatedAt = Clock::instance().now();
    const actions::ProjectActionItem updated = item.copyWith(changes);
    // Null means that the write succeeded. The test below uses isNull(), so an error with an empty
    // text still counts as a failure.
    QString failure;
    try {
        const std::shared_ptr<actions::ProjectActionItemsRepository> repository =
            m_container.read(actions::projectActionItemsRepositoryProvider);
        co_await repository->update(updated);
        if (const std::shared_ptr<ProviderContainer*> held = life.lock()) {
            (**held).invalidate(actions::projectActionItemsProvider(projectId));
        }
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!alive || alive->m_closed) {
        co_return;
    }
    if (!failure.isNull()) {
        emit messageRaised(QStringLiteral("The communication status could not be updated. ") + failure);
        co_return;
    }
    // Everything is read again so that the signals are worked out from the updated item; a
    // document with edits is left as it is by applyLoad().
    fireAndForget(loadState());
}

void DelayLogController::addEventFromSignal(const PotentialDelaySignal& signal) {
    DelayEotEvent event = eventFromDelaySignal(signal, m_state.events().size(), Clock::instance().now());
    // Unique in the project: a reference another record holds would also count that record's
    // signal as added and take it off the review queue.
    event.reference = freeDelayReference(m_state.events().size() + 1, takenDelayReferences(m_state.events(), m_signals));
    QList<DelayEotEvent> events = m_state.events();
    // New events go to the front, the place selectedEvent() falls back to.
    events.prepend(event);
    replaceState(m_state.copyWith(events), event.id);
}

void DelayLogController::dismissSignal(const PotentialDelaySignal& signal) {
    // Dismissed keys are part of the document, so this is saved like any other edit and still
    // holds after a reload.
    replaceState(dismissDelaySignal(m_state, signal));
}

void DelayLogController::toggleProgrammeChanges() {
    // A switch of the view alone: it is not in the document, so nothing is saved.
    m_showProgrammeChanges = !m_showProgrammeChanges;
    emit changed();
}

} // namespace corvane::delay_logs
