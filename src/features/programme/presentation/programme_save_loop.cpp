/*
 * Stores programme text one save at a time and carries the result on to the open page, the
 * project's dates and its tender. Scheduling replaces the pending text, and queue() starts flush()
 * through the event loop unless a run is already under way; flush() then repeats until nothing is
 * pending. A text that fails is kept and registered with BackgroundSync, whose retry makes it
 * pending again on the same path. Page and container may go while a save waits, so they are
 * reached through pageOpen() and container(), and the coroutines hold a shared_ptr to the loop.
 */
#include "features/programme/presentation/programme_save_loop.h"

#include "core/async/tasks.h"
#include "core/state/provider_container.h"
#include "core/sync/background_sync.h"
#include "core/time/clock.h"
#include "features/preconstruction/data/preconstruction_repository.h"
#include "features/programme/data/programme_state_provider.h"
#include "features/programme/data/programme_state_storage_shared.h"
#include "features/programme/domain/programme_project_dates.h"
#include "features/programme/presentation/programme_planner_page_state.h"
#include "features/projects/data/projects_providers.h"

#include <QLoggingCategory>

#include <exception>
#include <utility>

namespace corvane::programme {

namespace {

Q_LOGGING_CATEGORY(lcProgrammeSaves, "corvane.programme.saves")

// The tender's date columns take a local date-time at midnight.
std::string tenderDateText(const QDate& date) {
    // The quoted T and the zeros are copied as they stand, so the ninth of March ends in
    // 03-09T00:00:00.000. An invalid date gives an empty string.
    return date.toString(QStringLiteral("yyyy-MM-dd'T'00:00:00.000")).toStdString();
}

} // namespace

// Turns a document into text on the first read, then keeps the text and drops the document. A
// document replaced before anyone reads it is therefore never encoded. Call it only when
// has_value() is true, as there is otherwise no text to return.
const QString& PendingProgrammeText::operator*() const {
    if (!m_text && m_document) {
        m_text = programmeStateText(*m_document);
        m_document.reset();
    }
    return *m_text;
}

std::optional<QString> PendingProgrammeText::take() {
    std::optional<QString> text;
    if (has_value()) {
        // The first star gives this object, the second calls operator* above, which encodes the
        // document if needed.
        text = **this;
    }
    reset();
    return text;
}

void PendingProgrammeText::reset() {
    m_text.reset();
    m_document.reset();
}

ProgrammeSaveLoop::ProgrammeSaveLoop(QString projectId, ProviderContainer* container)
    : m_projectId(std::move(projectId))
    , m_container(container) {
    // The life token lets container() notice that the container has gone. Without a container it
    // stays empty, which reads as expired too.
    if (container) {
        m_containerLife = container->life();
    }
    // Starts out settled, as no save is running; queue() puts in a fresh one for the first run.
    m_idle.setValue();
}

ProgrammeSaveLoop::~ProgrammeSaveLoop() {
    BackgroundSync::remove(this);
}

void ProgrammeSaveLoop::schedule(QString text) {
    schedulePending(PendingProgrammeText(std::move(text)));
}

// The document is encoded only when flush() takes it, so edits that follow quickly do not each pay
// for that.
void ProgrammeSaveLoop::schedule(ProgrammeStateDocument document) {
    schedulePending(PendingProgrammeText(std::move(document)));
}

void ProgrammeSaveLoop::schedulePending(PendingProgrammeText pending) {
    m_state.pendingStateJson = std::move(pending);
    // The newer text holds every change of the failed one.
    if (m_failedStateJson) {
        m_failedStateJson.reset();
        BackgroundSync::remove(this);
    }
    queue();
}

// Does not stop a save that is running: flush() holds the text it is storing in its own variable.
void ProgrammeSaveLoop::dropUnsaved() {
    m_state.pendingStateJson.reset();
    if (m_failedStateJson) {
        m_failedStateJson.reset();
        BackgroundSync::remove(this);
    }
}

QCoro::Task<void> ProgrammeSaveLoop::whenIdle() {
    if (!m_state.saveInFlight) {
        co_return;
    }
    // Waits on a copy, because queue() puts a new Completion in m_idle for a later run. The wait
    // lasts until no pending text is left, not just until the current save ends.
    const Completion<void> idle = m_idle;
    co_await idle;
}

void ProgrammeSaveLoop::queue() {
    if (m_state.saveInFlight || !container()) {
        return;
    }
    // Set here and not in flush(), so further calls in the same event return early. Three
    // schedule() calls in a row queue one flush(), which stores the third text.
    m_state.saveInFlight = true;
    // When flush() queues a further run itself, the completion is still unsettled and is kept, so
    // those already waiting also wait for that run.
    if (m_idle.isSettled()) {
        m_idle = Completion<void>();
    }
    // Behind the current event's own work, so the edits of one event make one save.
    QMetaObject::invokeMethod(
        this, [keep = shared_from_this()] { fireAndForget(keep->flush()); }, Qt::QueuedConnection);
}

QCoro::Task<void> ProgrammeSaveLoop::flush() {
    const std::shared_ptr<ProgrammeSaveLoop> keep = shared_from_this();
    const QString projectId = m_projectId;
    // Holds a text from the moment it is taken until it is stored. If it is still set after the
    // try block, that text failed.
    std::optional<QString> saving;
    bool stored = false;
    try {
        while (m_state.pendingStateJson) {
            saving = m_state.pendingStateJson.take();
            const std::optional<QString> base = m_state.lastSavedBaseJson;
            QCoro::Task<void> save = saveProgrammeStateJson(projectId, *saving, base);
            co_await std::move(save);
            saving.reset();
            stored = true;
            // With a newer text pending, the page holds edits that the stored result lacks, and
            // taking it in would overwrite them.
            if (!m_state.pendingStateJson && pageOpen()) {
                takeInStored(projectId);
            }
        }
        // Done once for the run, after its last text. An exception in the loop skips this, even if
        // an earlier text of the run was stored.
        if (stored) {
            co_await syncProjectDates(projectId);
            if (pageOpen()) {
                invalidateProgrammeSources(projectId);
            }
        }
    } catch (const std::exception& error) {
        qCWarning(lcProgrammeSaves) << "The programme of" << projectId
                                    << "could not be saved:" << error.what();
    } catch (...) {
        qCWarning(lcProgrammeSaves) << "The programme of" << projectId << "could not be saved";
    }
    if (saving) {
        keepForRetry(*saving);
    }
    // Must be cleared before queue() is called, which returns at once while it is set.
    m_state.saveInFlight = false;
    if (m_state.pendingStateJson) {
        queue();
    } else {
        m_idle.setValue();
    }
}

// The caller has checked pageOpen(). If the device's copy is absent or cannot be decoded, the page
// and both remembered texts stay as they are.
void ProgrammeSaveLoop::takeInStored(const QString& projectId) {
    // After a save the device's copy holds the merged shared result, or the saved text when the
    // shared copy could not be reached.
    const std::optional<QString> cached = readCachedProgrammeStateJson(projectId);
    const std::optional<SavedProgrammeState> decoded = cached ? decodeProgrammeState(*cached) : std::nullopt;
    if (!decoded) {
        return;
    }
    m_page->rebuild([&] { m_page->applySharedProgrammeData(*decoded); });
    // Read after the rebuild, so the base is the page's own text of what it took in, while
    // lastSharedJson keeps the copy as it was stored.
    m_state.lastSavedBaseJson = m_page->programmeStateText();
    m_state.lastSharedJson = cached;
}

// Takes the dates from the open page, or from the device's copy once the page is closed. Nothing
// is sent when no dates result or when start and finish both equal those last synced.
QCoro::Task<void> ProgrammeSaveLoop::syncProjectDates(QString projectId) {
    std::optional<ProgrammeProjectDates> dates;
    if (pageOpen()) {
        dates = programmeProjectDates(m_page->tasks(), m_page->document().startOnSiteAnchorItemId,
                                      m_page->today());
    } else if (const std::optional<QString> stored = readCachedProgrammeStateJson(projectId)) {
        if (const std::optional<SavedProgrammeState> decoded = decodeProgrammeState(*stored)) {
            dates = programmeProjectDates(decoded->tasks, decoded->startOnSiteAnchorItemId,
                                          Clock::instance().today());
        }
    }
    if (!dates ||
        (m_state.syncedProgrammeStart == dates->start && m_state.syncedProgrammeFinish == dates->finish)) {
        co_return;
    }
    if (!container()) {
        co_return;
    }
    try {
        const std::shared_ptr<projects::ProjectsRepository> projectsRepository =
            container()->read(projects::projectsRepositoryProvider);
        projects::Project project;
        project.id = projectId;
        const std::optional<DateTime> start = DateTime::fromDate(dates->start);
        const std::optional<DateTime> finish = DateTime::fromDate(dates->finish);
        // The latest finish is the programme's forecast; the contract's proposed handover stays
        // as agreed, or a draft programme of template rows would move it for every document.
        QCoro::Task<projects::Project> update =
            projectsRepository->updateProgrammeDates(project, finish, start);
        co_await std::move(update);
        // Remembered only after the update has succeeded; a failed one leaves the old values, so
        // the same dates are not skipped next time.
        m_state.syncedProgrammeStart = dates->start;
        m_state.syncedProgrammeFinish = dates->finish;
        if (ProviderContainer* now = container()) {
            now->invalidate(projects::projectProvider(projectId));
            now->invalidate(projects::projectsProvider);
        }
    } catch (const std::exception& error) {
        // Tried again after the next save.
        qCDebug(lcProgrammeSaves) << "The project dates of" << projectId
                                  << "were not updated:" << error.what();
    }
    // Has its own try block, so the tender is still updated when the project's dates could not be.
    try {
        ProviderContainer* app = container();
        if (!app) {
            co_return;
        }
        const std::shared_ptr<preconstruction::PreconstructionRepository> tenders =
            app->read(preconstruction::preconstructionRepositoryProvider);
        QCoro::Task<std::optional<QString>> find = tenders->findTenderIdForProject(projectId);
        const std::optional<QString> tenderId = co_await std::move(find);
        if (tenderId) {
            Json values = Json::object();
            // Only the start goes to the tender; the finish is not sent.
            values["proposed_start_date"] = tenderDateText(dates->start);
            QCoro::Task<void> update = tenders->updateTender(*tenderId, values);
            co_await std::move(update);
        }
    } catch (const std::exception& error) {
        qCDebug(lcProgrammeSaves) << "The tender dates of" << projectId
                                  << "were not updated:" << error.what();
    }
}

// Makes readers of the stored text and of its existence fetch it again after a save.
void ProgrammeSaveLoop::invalidateProgrammeSources(const QString& projectId) {
    if (ProviderContainer* app = container()) {
        app->invalidate(programmeStateJsonProvider(projectId));
        app->invalidate(programmeStateExistsProvider(projectId));
    }
}

void ProgrammeSaveLoop::keepForRetry(QString text) {
    if (pageOpen()) {
        m_page->showMessage(QString::fromUtf8(kLocalSaveFailedText));
    }
    // A newer pending text is stored by the next loop; a restart removes the programme anyway.
    if (m_state.pendingStateJson || m_state.restartInProgress) {
        return;
    }
    m_failedStateJson = std::move(text);
    // The registered function holds a shared_ptr, so the loop outlives its page while a failed
    // text waits for a retry.
    BackgroundSync::registerRefresher(this, [keep = shared_from_this()] { return keep->retryFailedSave(); });
}

QCoro::Task<void> ProgrammeSaveLoop::retryFailedSave() {
    // Must come before remove(), which may drop the registered function and with it the last other
    // owner of this loop.
    const std::shared_ptr<ProgrammeSaveLoop> keep = shared_from_this();
    BackgroundSync::remove(this);
    // Taken out at once so that it is not retried twice. It is discarded if a newer text is
    // pending or a restart is in progress.
    std::optional<QString> failed = std::exchange(m_failedStateJson, std::nullopt);
    if (!failed || m_state.restartInProgress || m_state.pendingStateJson) {
        co_return;
    }
    m_state.pendingStateJson = PendingProgrammeText(std::move(*failed));
    queue();
    // Lets the background task end only with the save. If that fails again, keepForRetry()
    // registers the loop anew.
    co_await whenIdle();
}

bool ProgrammeSaveLoop::pageOpen() const {
    return m_page && m_page->isOpen();
}

// Checks the token before giving out the raw pointer, so callers must ask again after each
// co_await and expect null.
ProviderContainer* ProgrammeSaveLoop::container() const {
    return m_containerLife.expired() ? nullptr : m_container;
}

} // namespace corvane::programme
