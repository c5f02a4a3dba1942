/*
 * Loads one project's commercial statement, applies the page's edits to it and saves them to the
 * backend, with a draft on the device as the fallback. A load takes its text from a draft, the
 * cached copy or the backend and hands it to applySource. An edit passes canEdit, changes
 * m_statement and goes through edited and scheduleSave to a delayed saveNow. The flags m_inSync,
 * m_untouchedBlank and m_keptOnComputer record how the statement stands to the stored one and
 * decide whether a refresh may replace it. Coroutines may resume after the page has closed or
 * gone, so they check for that after their waits.
 */
#include "features/commercial/presentation/commercial_page_controller.h"

#include "features/commercial/data/waiting_statement_saves.h"

#include "core/async/tasks.h"
#include "core/backend/backend_error.h"
#include "core/backend/offline_state.h"
#include "core/backend/client_core.h"
#include "core/backend/supabase_client.h"
#include "core/backend/supabase_provider.h"
#include "core/json/json.h"
#include "core/state/provider_container.h"
#include "core/sync/background_sync.h"
#include "core/sync/background_sync_scope.h"
#include "core/time/clock.h"
#include "features/commercial/data/commercial_document_defaults.h"
#include "features/commercial/data/commercial_statement_storage.h"
#include "features/commercial/data/commercial_statement_watch.h"
#include "features/commercial/domain/financial_statement_edits.h"
#include "features/commercial/domain/site_variation_handover.h"
#include "features/commercial/domain/statement_json_fields.h"
#include "features/commercial/domain/statement_source.h"
#include "features/commercial/presentation/commercial_error_text.h"
#include "features/projects/data/projects_providers.h"

#include <QApplication>
#include <QPointer>

#include <algorithm>

namespace corvane::commercial {

namespace {

// The revision a document text was read at; none when it has none or is no object.
std::optional<QString> revisionOfText(const QString& text) {
    try {
        const Json document = json::parse(text);
        if (document.is_object() && document.contains(kCommercialReadRevisionKey)) {
            return statement_json::textForm(document[kCommercialReadRevisionKey]);
        }
    } catch (...) {
    }
    return std::nullopt;
}

QString nowUtcText() {
    return Clock::instance().nowUtc().toUtcIsoString();
}

// The draft written before and during a save carries the revision that save replaced: given
// the new one, the draft can still be saved after the page has gone.
QCoro::Task<void> restampDraft(QString projectId, std::optional<QString> revision) {
    // Read afresh instead of reusing the text that was saved: edits made during the save have
    // already replaced the draft, and only the revision in it may change here.
    const std::optional<QString> draft = readCommercialStatementDraft(projectId);
    if (!draft) {
        co_return;
    }
    Json document;
    try {
        document = json::parse(*draft);
    } catch (...) {
        co_return;
    }
    if (!document.is_object()) {
        co_return;
    }
    // Without a revision the key is written as JSON null, so the replaced revision does not stay
    // behind in the draft.
    document[kCommercialReadRevisionKey] = revision ? Json(revision->toStdString()) : Json();
    const QString restamped = json::dump(document);
    try {
        co_await saveCommercialStatementDraft(projectId, restamped);
    } catch (...) {
        // The draft keeps its edits either way; a later save reports a stale revision.
    }
}

// After the page closed during a save, the draft goes when it holds nothing but what was saved.
QCoro::Task<void> dropDraftIfSaved(QString projectId, QString savedText) {
    const std::optional<QString> draft = readCommercialStatementDraft(projectId);
    // An edit made after the save took its text makes the two differ; the draft is then the only
    // place holding it and must stay.
    if (!draft || normalisedStatementText(*draft) != normalisedStatementText(savedText)) {
        co_return;
    }
    try {
        co_await clearCommercialStatementDraft(projectId);
    } catch (...) {
        // Left in place it is restamped with the saved revision, so it opens and saves again.
    }
}

} // namespace

CommercialPageController::CommercialPageController(ProviderContainer& container, QString projectId, Options options,
                                                   QObject* parent)
    : QObject(parent), m_container(container), m_projectId(std::move(projectId)), m_options(std::move(options)) {
    // A draft saved while the backend was away, sent by the background pass: this page now
    // stands on the revision it made.
    connect(&WaitingStatementEvents::instance(), &WaitingStatementEvents::sent, this,
            [this](const QString& projectId, const QString& document, const QString& revision) {
                // A save of this page's own sets the revision and the applied text itself, so the
                // event is ignored while one runs.
                if (projectId != m_projectId || !m_open || m_saving) {
                    return;
                }
                m_keptOnComputer = false;
                m_showsDeviceCopy = false;
                m_statement.readRevision = revision.isEmpty() ? std::nullopt : std::optional<QString>(revision);
                m_lastAppliedText = normalisedStatementText(document);
                // The user may have edited on since the sent document was written. If nothing
                // differs the page is in sync; otherwise the remaining edits are scheduled as a
                // new save, based on the revision just taken over.
                if (normalisedStatementText(json::dump(m_statement.toJson())) == m_lastAppliedText) {
                    m_inSync = true;
                    emit changed();
                } else if (m_project) {
                    scheduleSave(m_project->id, m_project->workspaceId);
                }
            });
}

CommercialPageController::~CommercialPageController() {
    close();
}

// The flag alone is not enough, because the waiting mark lives outside this object and can be
// cleared without it; both must hold.
bool CommercialPageController::isKeptOnComputer() const {
    return m_keptOnComputer && isStatementSaveWaiting(m_projectId);
}

// After a read error nothing can be edited, so there is nothing to lose. Work kept on the computer
// does not count as unsaved here, yet canRefreshStatement still refuses to replace it: with only
// m_keptOnComputer set, and the save still waiting, both functions return false.
bool CommercialPageController::hasUnsavedWork() const {
    if (m_readError) {
        return false;
    }
    return m_saving || !(m_inSync || m_untouchedBlank || isKeptOnComputer());
}

// Says whether the statement may be replaced without the user losing anything. Unsaved edits, a
// running save or a focused text field forbid it; a statement that could not be read may be
// replaced, which is how the page recovers from a read error.
bool CommercialPageController::canRefreshStatement() const {
    if (!m_open || m_saving || !(m_inSync || m_untouchedBlank || m_readError) || editableTextHasFocus()) {
        return false;
    }
    // The page's own test decides when it was given. The fallback only knows whether a modal
    // dialog is open.
    if (m_options.isOnTop) {
        return m_options.isOnTop();
    }
    return QApplication::activeModalWidget() == nullptr;
}

QCoro::Task<void> CommercialPageController::ensureLoaded(projects::Project project, bool background,
                                                         std::optional<QString> remoteSource) {
    co_await load(std::move(project), background, std::move(remoteSource), false);
}

// A foreground load runs once per project: called again for the same id it only takes over the new
// project record. A background load is for a project already loaded and gives up at once if the
// statement may not be replaced. `skipDeviceCopies` makes a foreground load pass over draft and
// cache, which reloadLatest needs.
QCoro::Task<void> CommercialPageController::load(projects::Project project, bool background,
                                                 std::optional<QString> remoteSource, bool skipDeviceCopies) {
    if (m_loading || m_refreshing) {
        co_return;
    }
    if (!background) {
        if (m_loadedProjectId == project.id) {
            m_project = project;
            co_return;
        }
        m_loadedProjectId = project.id;
        m_project = project;
        m_loading = true;
    } else {
        if (m_loadedProjectId != project.id || !canRefreshStatement()) {
            co_return;
        }
        m_refreshing = true;
    }
    if (!background) {
        emit changed();
    }

    QPointer<CommercialPageController> alive(this);
    std::optional<QString> source = remoteSource;
    bool fromDraft = false;
    bool openedFromCache = false;
    bool reached = true;
    if (!background && !skipDeviceCopies) {
        const std::optional<QString> draft = readCommercialStatementDraft(project.id);
        const std::optional<QString> cached = readCachedCommercialStatementJson(project.id);
        // A text handed in by the caller wins, then the draft, then the cached copy. The draft
        // comes before the cache because it can hold edits that never reached the backend.
        if (!source && draft) {
            source = draft;
            fromDraft = true;
        } else if (!source && cached) {
            source = cached;
            openedFromCache = true;
        }
    }
    if (!source) {
        const CommercialStatementRead read = co_await loadCommercialStatementJsonChecked(project.id);
        if (!alive) {
            co_return;
        }
        source = read.text;
        reached = read.backendReached;
    } else if (fromDraft || openedFromCache) {
        // Opened from the device where an earlier read found no backend: it is the copy until the
        // backend answers.
        reached = !backend::hasSupabase() || !backend::supabase().core()->offlineState()->isOffline();
    }
    // m_showsDeviceCopy should be the opposite of `reached`, so equal values mean that the note
    // has to change. Shown (true) and now reached (true): it must go. Hidden (false) and not
    // reached (false): it must appear.
    const bool markChanged = m_showsDeviceCopy == reached;
    m_showsDeviceCopy = !reached;

    // A background load that applies nothing leaves the page as it was drawn.
    auto finish = [this, background, markChanged](bool applied) {
        m_loading = false;
        m_refreshing = false;
        if (applied || !background || markChanged) {
            emit changed();
        }
    };
    // The page may have closed or moved to another project during the read. The text is dropped,
    // but finish still has to clear the loading flags, or no later load would start.
    if (!m_open || m_loadedProjectId != project.id) {
        finish(false);
        co_return;
    }
    if (background) {
        // Asked a second time because editing stays possible during a background read: canEdit
        // does not look at m_refreshing, so the user may have started typing since the first
        // check.
        if (!canRefreshStatement()) {
            finish(false);
            co_return;
        }
        // The same content can come with a newer revision. Only the revision is taken over then,
        // so that the next save builds on it while rows and fields stay untouched.
        if (!source || normalisedStatementText(*source) == m_lastAppliedText) {
            if (source) {
                m_statement.readRevision = revisionOfText(*source);
            }
            finish(false);
            co_return;
        }
    }

    applySource(source, fromDraft);
    registerWithBackgroundSync();
    watchRemoteStatement();
    finish(true);
    // This has to follow finish, which cleared m_loading; before that, load would return at once.
    // A page opened from a draft gets no such second read, because its edits are not in sync and
    // must not be replaced.
    if (openedFromCache && m_open) {
        // The device's copy shows at once; the backend's document replaces it when it differs.
        fireAndForget(load(project, true, std::nullopt, false));
    }
}

// Needs m_project to be set. A backend or cached text leaves the page in sync, a draft leaves it
// with unsaved edits, and no text at all gives an untouched blank that a refresh may still
// replace.
void CommercialPageController::applySource(const std::optional<QString>& source, bool fromDraft) {
    // Remembered before the text is interpreted, so a document that cannot be read is not tried
    // again until its content changes.
    m_lastAppliedText = source ? std::optional<QString>(normalisedStatementText(*source)) : std::nullopt;
    try {
        AppliedStatementSource applied = statementFromSource(*m_project, source, m_selectedStatementId);
        // Assigned only once statementFromSource has returned; if it throws, the previous
        // statement and selection are still whole.
        m_statement = std::move(applied.statement);
        m_selectedStatementId = std::move(applied.selectedStatementId);
        m_readError.reset();
        m_inSync = source.has_value() && !fromDraft;
        m_untouchedBlank = !source.has_value();
        m_keptOnComputer = fromDraft && isStatementSaveWaiting(m_projectId);
    } catch (...) {
        // Shown instead of the statement; nothing is edited or saved, so the stored document is
        // never overwritten by what this version could not read.
        m_readError = commercialErrorText(std::current_exception());
    }
}

void CommercialPageController::registerWithBackgroundSync() {
    // Both callbacks can be called at any later time, so they hold a guarded pointer instead of
    // `this`. close takes the registration back.
    QPointer<CommercialPageController> guarded(this);
    BackgroundSync::protect(this, [guarded] { return guarded && guarded->hasUnsavedWork(); });
    BackgroundSync::registerRefresher(this, [guarded] { return refreshInBackground(guarded); });
    m_registered = true;
}

// Static, with a guarded pointer, so that it can be started for a controller that has already
// gone. The project is copied because m_project may be replaced during the load.
QCoro::Task<void> CommercialPageController::refreshInBackground(QPointer<CommercialPageController> controller) {
    if (!controller || !controller->m_project) {
        co_return;
    }
    const projects::Project project = *controller->m_project;
    const std::optional<QString> noRemoteSource;
    co_await controller->ensureLoaded(project, true, noRemoteSource);
}

// Runs after every applied load but opens one stream only, which then stays until close.
void CommercialPageController::watchRemoteStatement() {
    if (m_watch || !backend::hasSupabase()) {
        return;
    }
    QPointer<CommercialPageController> guarded(this);
    // A failure of the stream asks the backend once, so the page (and the window, through the
    // client's reachability) shows within seconds that it went; the refresher and the stream
    // joined again pick up what was missed.
    m_watch = watchCommercialStatementJson(
        m_projectId,
        [guarded](const QString& text) {
            if (guarded) {
                // An arriving text proves that the backend answers. This is noted before the text
                // is judged, so the device copy note goes even when the text itself is refused.
                guarded->noteBackendReached(true);
                guarded->onRemoteStatement(text);
            }
        },
        [guarded](std::exception_ptr) {
            // The flag limits a burst of stream failures to one read at a time.
            if (guarded && guarded->m_open && !guarded->m_checkingBackend) {
                fireAndForget(checkBackend(guarded));
            }
        });
}

// The caller must pass a live controller, as it is used before the first wait. The text that is
// read is not applied; only whether the backend answered counts here.
QCoro::Task<void> CommercialPageController::checkBackend(QPointer<CommercialPageController> controller) {
    controller->m_checkingBackend = true;
    const QString projectId = controller->m_projectId;
    const CommercialStatementRead read = co_await loadCommercialStatementJsonChecked(projectId);
    if (controller) {
        controller->m_checkingBackend = false;
        controller->noteBackendReached(read.backendReached);
    }
}

void CommercialPageController::noteBackendReached(bool reached) {
    if (m_open && m_showsDeviceCopy == reached) {
        m_showsDeviceCopy = !reached;
        emit changed();
    }
}

// The echo of this page's own save ends here too: saveNow has set m_lastAppliedText to the same
// content, so nothing is reloaded.
void CommercialPageController::onRemoteStatement(const QString& text) {
    // Changes that arrive while the page cannot take them are not queued: a later tick of the
    // background sync reads the backend's document then.
    if (!m_open || !m_project || text.trimmed().isEmpty() || normalisedStatementText(text) == m_lastAppliedText ||
        !canRefreshStatement()) {
        return;
    }
    fireAndForget(ensureLoaded(*m_project, true, text));
}

// Writes the draft at once and the backend after a pause. Each further edit restarts the pause, so
// a run of quick edits ends in one save, and closing the page within it still leaves the edits in
// the draft.
void CommercialPageController::scheduleSave(QString projectId, std::optional<QString> workspaceId) {
    if (!canEdit()) {
        return;
    }
    m_inSync = false;
    m_untouchedBlank = false;
    m_keptOnComputer = false;
    const QString draft = json::dump(m_statement.toJson());
    fireAndForget(saveCommercialStatementDraft(projectId, draft));
    m_saveTimer.reset();
    QPointer<CommercialPageController> guarded(this);
    m_saveTimer = Clock::instance().schedule(kSaveDelay, [guarded, projectId, workspaceId] {
        if (guarded) {
            fireAndForget(guarded->saveNow(projectId, workspaceId));
        }
    });
}

void CommercialPageController::save() {
    if (m_project) {
        fireAndForget(saveNow(m_project->id, m_project->workspaceId));
    }
}

// Saves the statement as it stands when its text is taken, in a fixed order: draft, backend,
// revision in the draft, then the project's valuation. One save runs at a time. Editing stays
// possible meanwhile; such edits are found by comparison at the end and saved in another round.
QCoro::Task<void> CommercialPageController::saveNow(QString projectId, std::optional<QString> workspaceId) {
    if (m_saving || !canEdit()) {
        co_return;
    }
    // This save covers the edits the timer was waiting to send, so they are not sent twice.
    m_saveTimer.reset();
    m_saving = true;
    m_inSync = false;
    m_untouchedBlank = false;
    m_keptOnComputer = false;
    emit changed();

    // What the save needs after its waits, held here: the page may close and go meanwhile.
    QPointer<CommercialPageController> alive(this);
    const std::weak_ptr<ProviderContainer*> life = m_container.life();
    const std::shared_ptr<projects::ProjectsRepository> repository = m_container.read(projects::projectsRepositoryProvider);
    backend::SupabaseClient* client = m_container.read(backend::supabaseProvider);

    QString savedText;
    std::optional<QString> revision;
    bool stored = false;
    std::exception_ptr failure;
    try {
        const programme::ProgrammeTitleDefaults defaults = co_await loadCommercialDefaults(client, workspaceId);
        if (!alive) {
            // Gone before anything was sent: the draft holds the edits for the next opening.
            co_return;
        }
        m_statement.documentDefaults = defaults;
        // Text and total are taken together, before the next wait. Taken later, the total could
        // include edits that the saved text does not have.
        savedText = json::dump(m_statement.toJson());
        const Money savedTotal = m_statement.currentValuationNetInvoicedTotal();
        // The draft is written before the backend is asked, so the edits are already on the device
        // if that request fails.
        co_await saveCommercialStatementDraft(projectId, savedText);
        revision = co_await saveCommercialStatementJson(projectId, savedText);
        stored = true;
        if (alive) {
            // The next save has to build on the revision just made; with the old one this page's
            // own save would look like somebody else's change.
            m_statement.readRevision = revision;
            m_lastAppliedText = normalisedStatementText(savedText);
        }
        co_await restampDraft(projectId, revision);
        // The container, and the client the repository was made with, can be gone by now as well
        // (a test's, or at exit): then nobody is left to read the project's valuation.
        if (!life.expired()) {
            const projects::ProjectNumber reported = savedTotal.toDouble();
            co_await repository->updateCurrentValuation(projectId, reported);
            // Locked again because the container may have gone during the update. Invalidating the
            // providers discards the project values they held from before the new valuation.
            if (const std::shared_ptr<ProviderContainer*> held = life.lock()) {
                (**held).invalidate(projects::projectProvider(projectId));
                (**held).invalidate(projects::projectsProvider);
            }
        }
    } catch (...) {
        failure = std::current_exception();
    }

    // A failure without any answer is treated as being offline and handed to the background pass.
    // An answer that refuses the save goes to the general failure branch below.
    const bool unreached = failure && backend::gotNoAnswer(failure);
    if (unreached) {
        // The draft holds the edits; the background pass sends them once the backend answers.
        co_await markStatementSaveWaiting(projectId);
    }
    // Nobody is left to show a result to, so only the device is tidied. If the statement was not
    // stored, the draft and any waiting mark stay for a later attempt.
    if (!alive || !alive->m_open) {
        if (stored) {
            co_await clearStatementSaveWaiting(projectId);
            co_await dropDraftIfSaved(projectId, savedText);
        }
        co_return;
    }
    if (unreached) {
        // Safe on the device and sent by the background pass: the user may leave, but no refresh
        // may replace it while it waits.
        m_saving = false;
        m_inSync = false;
        m_keptOnComputer = true;
        m_showsDeviceCopy = true;
        emit changed();
        emit messageRequested(QStringLiteral("You are offline. The Financial Statement is kept on this computer and is sent "
                                             "when the connection is back."));
        co_return;
    }
    if (failure) {
        m_saving = false;
        m_inSync = false;
        const QString text = commercialErrorText(failure);
        // Rethrown only to learn its type. A conflict keeps its text in m_conflictText until a
        // save succeeds or the latest statement is reloaded; other errors appear just in the
        // message. No new attempt is scheduled in either case.
        try {
            std::rethrow_exception(failure);
        } catch (const CommercialStatementConflict&) {
            m_conflictText = text;
        } catch (...) {
        }
        emit changed();
        emit messageRequested(QStringLiteral("Financial Statement could not be saved: ") + text);
        co_return;
    }
    m_conflictText.reset();
    m_showsDeviceCopy = false;
    // m_saving is still set during this wait, so a save started by the timer or the button returns
    // without doing anything.
    co_await clearStatementSaveWaiting(projectId);
    if (!alive || !alive->m_open) {
        co_return;
    }
    // If a line was changed while the save ran, its text is missing from `savedText`. The page
    // then stays out of sync, a new save is scheduled, and the draft is kept because it holds that
    // change.
    const bool editedMeanwhile = normalisedStatementText(json::dump(m_statement.toJson())) != normalisedStatementText(savedText);
    m_saving = false;
    m_inSync = !editedMeanwhile;
    emit changed();
    if (editedMeanwhile) {
        scheduleSave(projectId, workspaceId);
        co_return;
    }
    try {
        co_await clearCommercialStatementDraft(projectId);
    } catch (...) {
        // The draft then carries the saved revision and opens as unsaved edits that save again.
    }
}

// Throws the user's edits away, so the page has to ask first. Not available during a save or load,
// whose result would clash with the fresh read.
QCoro::Task<void> CommercialPageController::reloadLatest() {
    if (!m_project || m_saving || m_loading || m_refreshing || !m_open) {
        co_return;
    }
    QPointer<CommercialPageController> alive(this);
    const projects::Project project = *m_project;
    // A pending save would otherwise send the very edits that are being discarded.
    m_saveTimer.reset();
    std::exception_ptr failure;
    try {
        co_await clearCommercialStatementDraft(project.id);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!alive || !m_open) {
        co_return;
    }
    // If the draft cannot be removed, the edits stay on the page as they were. The cancelled save
    // is not set up again; the next edit or a press of the save button sends them.
    if (failure) {
        emit messageRequested(QStringLiteral("Financial Statement could not be reloaded: ") + commercialErrorText(failure));
        co_return;
    }
    m_conflictText.reset();
    // Without this reset, load would take the project as already open and return without reading
    // anything.
    m_loadedProjectId.reset();
    m_lastAppliedText.reset();
    m_inSync = false;
    const std::optional<QString> noRemoteSource;
    co_await load(project, false, noRemoteSource, true);
}

// Every change to the statement asks this first. A read error forbids editing, because a save
// would overwrite a document that could not be understood.
bool CommercialPageController::canEdit() const {
    return m_open && m_project && m_loadedProjectId && !m_loading && !m_readError;
}

// The common end of every edit, to be called only after canEdit has returned true, since it uses
// m_project unchecked.
void CommercialPageController::edited() {
    m_inSync = false;
    emit changed();
    scheduleSave(m_project->id, m_project->workspaceId);
}

// The selection is no edit: it does not go through edited, so no draft is written and no save is
// scheduled.
void CommercialPageController::selectFinancialStatement(std::optional<QString> statementId) {
    if (!canEdit()) {
        return;
    }
    m_selectedStatementId = std::move(statementId);
    emit changed();
}

void CommercialPageController::addLine(CommercialSectionType section) {
    if (!canEdit()) {
        return;
    }
    appendBlankLine(m_statement, section, m_selectedStatementId);
    edited();
}

void CommercialPageController::deleteLine(CommercialSectionType section, qint64 lineId) {
    if (!canEdit()) {
        return;
    }
    removeLines(m_statement, section, lineId);
    edited();
}

void CommercialPageController::updateLine(CommercialSectionType section, qint64 lineId,
                                          std::function<void(CommercialLine&)> change) {
    if (!canEdit()) {
        return;
    }
    changeLine(m_statement, section, lineId, change, nowUtcText());
    edited();
}

void CommercialPageController::submitContractorReply(CommercialSectionType section, qint64 lineId, QString reply) {
    if (!canEdit()) {
        return;
    }
    recordContractorReply(m_statement, section, lineId, reply, nowUtcText());
    edited();
}

// False means that the result was dropped, because editing is not possible or the line has gone
// since the dialog opened. findLine returns a shared pointer to the line held in m_statement, so
// writing through it changes the statement itself.
bool CommercialPageController::applyCommercialBreakdown(CommercialSectionType section, qint64 lineId,
                                                        const CommercialBreakdownResult& result) {
    const std::shared_ptr<CommercialLine> line = canEdit() ? findLine(m_statement, section, lineId) : nullptr;
    if (!line) {
        return false;
    }
    applyBreakdownResult(*line, result, Clock::instance().nowUtc());
    edited();
    return true;
}

bool CommercialPageController::applyVariationEvidence(qint64 lineId, std::vector<CommercialBreakdownAttachment> breakdowns,
                                                      std::vector<CommercialBreakdownAttachment> approvals) {
    const std::shared_ptr<CommercialLine> line =
        canEdit() ? findLine(m_statement, CommercialSectionType::Variations, lineId) : nullptr;
    if (!line) {
        return false;
    }
    // Both lists replace the line's previous ones as a whole, so the caller has to pass the
    // attachments that stay as well as the new ones.
    line->externalBreakdownAttachments = std::move(breakdowns);
    line->approvalEvidenceAttachments = std::move(approvals);
    edited();
    return true;
}

bool CommercialPageController::applyCvrAllocations(qint64 lineId, std::vector<CommercialCvrAllocation> allocations) {
    const std::shared_ptr<CommercialLine> line =
        canEdit() ? findLine(m_statement, CommercialSectionType::Variations, lineId) : nullptr;
    if (!line) {
        return false;
    }
    // The new split replaces the old one and is not merged with it; an empty list removes all
    // allocations.
    line->cvrAllocations = std::move(allocations);
    edited();
    return true;
}

// Turns a site record into a variation line and returns the line's id with a label for it: item
// number 4 gives "Variation item 4". The caller needs the id to ask storedStatementHoldsVariation
// about the line after a save, or to take it back with withdrawVariation.
std::optional<CommercialPageController::HandedOverLine>
CommercialPageController::addVariationFromAction(const actions::ProjectActionItem& record) {
    if (!canEdit()) {
        return std::nullopt;
    }
    const QString statementId = handoverStatementId(record, m_statement, m_selectedStatementId);
    const QString item = QString::number(handoverItemNumber(m_statement, statementId));
    auto line = std::make_shared<CommercialLine>(commercialLineFromAction(record, item));
    // A statement id already set on the line is kept; only a blank one is filled, so that the line
    // belongs to the statement its item number was worked out for.
    if (line->financialStatementId.trimmed().isEmpty()) {
        line->financialStatementId = statementId;
    }
    m_statement.variations.push_back(line);
    edited();
    return HandedOverLine{line->id, QStringLiteral("Variation item ") + item};
}

// Unlike deleteLine, this schedules a save only when a line was really removed.
void CommercialPageController::withdrawVariation(qint64 lineId) {
    if (canEdit() && removeLines(m_statement, CommercialSectionType::Variations, lineId)) {
        edited();
    }
}

// Looks in the text last applied or saved, not in m_statement, which holds a new line from the
// moment it is added. Before any text was applied the answer is false.
bool CommercialPageController::storedStatementHoldsVariation(qint64 lineId) const {
    if (!m_lastAppliedText) {
        return false;
    }
    const Json stored = json::parse(*m_lastAppliedText);
    const Json& lines = json::member(stored, "variations");
    return lines.is_array() && std::any_of(lines.begin(), lines.end(), [lineId](const Json& line) {
               const Json& id = json::member(line, "id");
               return id.is_number_integer() && id.get<qint64>() == lineId;
           });
}

// `apply` makes the changes itself, so it runs only once editing is known to be possible. The
// selection then moves to the statement the answers belong to.
bool CommercialPageController::applyClientWorkbookAnswers(const std::function<void()>& apply, QString statementId) {
    if (!canEdit()) {
        return false;
    }
    apply();
    m_selectedStatementId = std::move(statementId);
    edited();
    return true;
}

bool CommercialPageController::appendIssueLogEntry(CommercialIssueLogEntry entry) {
    if (!canEdit()) {
        return false;
    }
    m_statement.issueLog.push_back(std::make_shared<CommercialIssueLogEntry>(std::move(entry)));
    edited();
    return true;
}

void CommercialPageController::setVatRate(QString text) {
    if (!canEdit()) {
        return;
    }
    m_statement.vatRate = std::move(text);
    edited();
}

void CommercialPageController::addValuationEntry() {
    if (!canEdit()) {
        return;
    }
    m_statement.valuationEntries.push_back(std::make_shared<CommercialValuationEntry>(CommercialValuationEntry::blank(
        nextValuationDescription(m_statement.valuationEntries), QString(),
        newValuationWorkPackage(m_statement, m_selectedStatementId))));
    edited();
}

void CommercialPageController::updateValuationEntry(qint64 entryId, std::function<void(CommercialValuationEntry&)> change) {
    if (!canEdit()) {
        return;
    }
    const auto found = std::find_if(m_statement.valuationEntries.begin(), m_statement.valuationEntries.end(),
                                    [entryId](const auto& entry) { return entry->id == entryId; });
    // The entry may have been removed in the meantime; nothing is changed or saved then.
    if (found == m_statement.valuationEntries.end()) {
        return;
    }
    if (change) {
        change(**found);
    }
    edited();
}

void CommercialPageController::removeValuationEntry(qint64 entryId) {
    if (!canEdit()) {
        return;
    }
    std::erase_if(m_statement.valuationEntries, [entryId](const auto& entry) { return entry->id == entryId; });
    edited();
}

void CommercialPageController::addFinancialStatement(ProjectFinancialStatement statement) {
    if (!canEdit()) {
        return;
    }
    // Read before `statement` is moved from in the next step. The new statement becomes the
    // selected one.
    m_selectedStatementId = statement.id;
    m_statement.financialStatements.push_back(std::make_shared<ProjectFinancialStatement>(std::move(statement)));
    edited();
}

void CommercialPageController::replaceFinancialStatement(ProjectFinancialStatement statement) {
    if (!canEdit()) {
        return;
    }
    replaceNamedStatement(m_statement, statement);
    edited();
}

void CommercialPageController::deleteFinancialStatement(QString statementId) {
    if (!canEdit()) {
        return;
    }
    // The deleted statement may be the selected one, so the selection is replaced by the one
    // returned here.
    m_selectedStatementId = deleteNamedStatement(m_statement, statementId, m_selectedStatementId);
    edited();
}

CommercialStatement CommercialPageController::statementForSelectedFinancialStatement() const {
    return financialStatementView(m_statement, m_selectedStatementId);
}

// Can be called more than once; the destructor calls it too. A pending delayed save is dropped, as
// its edits are already in the draft. A save that is running goes on and ends in the branch of
// saveNow for a closed page.
void CommercialPageController::close() {
    if (!m_open) {
        return;
    }
    m_open = false;
    if (m_registered) {
        BackgroundSync::remove(this);
    }
    m_saveTimer.reset();
    m_watch.reset();
}

} // namespace corvane::commercial
