/*
 * Runs the load, edit and save cycle of one labour page. ensureLoaded() shows the cached picture,
 * fetches the sources side by side, adjusts the model in locals and only then moves it into the
 * members. From there changed() marks an edit and restarts the timer, the timer calls save(), and
 * runSave() writes a deep copy while editing goes on. close() hands an unsaved model to a free
 * coroutine that does not need the controller. The load and runSave() check the guarded pointer
 * and m_open after waiting, before they touch members again.
 */
#include "features/labour/presentation/labour_model_controller.h"

#include "core/backend/backend_error.h"

#include "core/async/tasks.h"
#include "core/backend/supabase_client.h"
#include "core/state/provider_container.h"
#include "core/time/clock.h"
#include "features/commercial/data/commercial_statement_storage.h"
#include "features/labour/data/project_labour_model_providers.h"
#include "features/labour/data/project_labour_model_storage.h"
#include "features/labour/domain/labour_extensions.h"
#include "features/labour/domain/labour_links.h"
#include "features/labour/domain/labour_page_weeks.h"
#include "features/labour/domain/labour_planning_weeks.h"
#include "features/programme/data/programme_state_storage_shared.h"
#include "features/team_sheet/data/team_sheet_storage_shared.h"
#include "features/programme/title_defaults/programme_defaults_storage.h"

#include <QPointer>
#include <QScopeGuard>

#include <exception>

namespace corvane::labour {

namespace {

// One counter for the whole process, shared by the closing saves of every page. It is a plain int
// without a lock, so these coroutines must run on one thread.
int& runningFinalLabourSaves() {
    static int running = 0;
    return running;
}

// A statement document's text as an object; none for no text, blank text, broken JSON or a
// value that is no object.
std::optional<Json> statementDocumentOf(const std::optional<QString>& text) {
    if (!text || text->trimmed().isEmpty()) {
        return std::nullopt;
    }
    try {
        Json document = json::parse(*text);
        return document.is_object() ? std::optional<Json>(std::move(document)) : std::nullopt;
    } catch (...) {
        return std::nullopt;
    }
}

// With no statements the default id stands in, so the commercial preparation and the team plan
// import still get a statement to work on.
QString firstStatementIdOr(const std::vector<commercial::ProjectFinancialStatement>& statements) {
    return statements.empty() ? kLabourDefaultStatementId : statements.front().id;
}

// The user's words for a failure; a request that found no backend goes to the log, not the page.
QString labourFailureText(std::exception_ptr error) {
    return backend::userFacingFailureText(error);
}

// The last save of a page that has gone: after the save in flight; every failure is ignored.
QCoro::Task<void> storeLabourOnClosing(SharedFuture<void> inFlight, ProjectLabourModel model) {
    // A QCoro task starts running as soon as it is called, so the count is already up when close()
    // returns. The guard lowers it however the coroutine ends.
    ++runningFinalLabourSaves();
    const auto finished = qScopeGuard([] { --runningFinalLabourSaves(); });
    if (inFlight.isValid()) {
        try {
            // Waiting keeps the older copy in flight from landing after this newer one. If that
            // save failed, the model below is still written.
            co_await inFlight;
        } catch (...) {
        }
    }
    try {
        co_await saveProjectLabourModel(model);
    } catch (...) {
    }
}

} // namespace

bool hasRunningFinalLabourSaves() {
    return runningFinalLabourSaves() > 0;
}

// Collects the results in the coroutine's own frame, so an answer that arrives after the page has
// gone touches no member.
struct LabourModelController::Loaded {
    LoadedProjectLabourModel model;
    std::optional<QString> statementText;
    std::optional<QString> programmeState;
    team_sheet::TeamSheetWorkspaceState teamSheet;
};

LabourModelController::LabourModelController(QString projectId, bool commercial, Options options, QObject* parent)
    : QObject(parent)
    , m_projectId(std::move(projectId))
    , m_commercial(commercial)
    , m_options(options)
    , m_actualWeekKey(labourWeekKey(Clock::instance().today())) {}

LabourModelController::~LabourModelController() {
    close();
}

QString LabourModelController::shownStatementId() const {
    return m_statementId.value_or(kLabourDefaultStatementId);
}

// Changes only what is shown: neither the revision nor the saved state moves, so no save follows.
void LabourModelController::selectStatement(const QString& statementId) {
    m_statementId = statementId;
    emit redrawRequested();
}

void LabourModelController::setActualWeekKey(std::optional<QString> weekKey) {
    m_actualWeekKey = std::move(weekKey);
    emit redrawRequested();
}

void LabourModelController::setExportingPdf(bool exporting) {
    m_exportingPdf = exporting;
    emit redrawRequested();
}

// Without a cached model nothing is set, not even statements or calendar. The caller has already
// set m_loading, so a cached model is shown locked and no edit can be lost when the loaded one
// replaces it.
void LabourModelController::takeCachedPicture(const projects::Project& project) {
    std::optional<ProjectLabourModel> cached = readCachedProjectLabourModel(m_projectId);
    if (!cached) {
        return;
    }
    std::vector<commercial::ProjectFinancialStatement> statements;
    try {
        statements = commercial::projectFinancialStatements(
            project, statementDocumentOf(commercial::readCachedCommercialStatementJson(m_projectId)));
    } catch (...) {
        // A cached statement of another shape shows no statements until the load reads the stored one.
    }
    m_model = std::move(cached);
    m_statementId = firstStatementIdOr(statements);
    m_statements = std::move(statements);
    m_calendar = LabourProgrammeCalendar::fromStateJson(programme::readCachedProgrammeStateJson(m_projectId));
}

QCoro::Task<void> LabourModelController::ensureLoaded(projects::Project project,
                                                      std::optional<QString> activeWorkspaceId) {
    // A held model or an error also ends the call, so repeated calls start no second load; retry()
    // clears both.
    if (m_loading || m_model || m_loadError || !m_open) {
        co_return;
    }
    m_loading = true;
    takeCachedPicture(project);
    emit redrawRequested();

    QPointer<LabourModelController> alive(this);
    const QString projectId = m_projectId;
    const bool commercialView = m_commercial;
    std::exception_ptr failure;
    Loaded loaded;
    try {
        // A blank workspace id counts as none: "  " trims to empty and the active workspace is
        // used instead.
        const QString projectWorkspace = project.workspaceId.value_or(QString()).trimmed();
        const std::optional<QString> workspaceId =
            projectWorkspace.isEmpty() ? activeWorkspaceId : std::optional<QString>(projectWorkspace);
        // Each task starts when it is created, so the requests overlap and the awaits below merely
        // collect them. Awaiting each one where it is created would run them one after another.
        QCoro::Task<LoadedProjectLabourModel> loadingModel = loadProjectLabourModelWithSource(projectId);
        QCoro::Task<std::optional<QString>> loadingStatement = commercial::loadCommercialStatementJson(projectId);
        QCoro::Task<std::optional<QString>> loadingProgramme = programme::loadProgrammeStateJson(projectId);
        std::optional<QCoro::Task<team_sheet::TeamSheetWorkspaceState>> loadingTeamSheet;
        // Without a workspace the team plan stays empty, and the load goes on with the other
        // sources.
        if (workspaceId && !workspaceId->trimmed().isEmpty()) {
            loadingTeamSheet.emplace(team_sheet::loadTeamSheetWorkspaceState(*workspaceId));
        }
        loaded.model = co_await std::move(loadingModel);
        loaded.statementText = co_await std::move(loadingStatement);
        loaded.programmeState = co_await std::move(loadingProgramme);
        if (loadingTeamSheet) {
            loaded.teamSheet = co_await std::move(*loadingTeamSheet);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!alive || !m_open) {
        co_return;
    }

    // The adjustments work on locals, so an exception halfway leaves no partly adjusted model in
    // the members.
    ProjectLabourModel model = std::move(loaded.model.model);
    std::vector<commercial::ProjectFinancialStatement> statements;
    QString statementId;
    LabourProgrammeCalendar calendar;
    bool adjusted = false;
    if (!failure) {
        try {
            statements = commercial::projectFinancialStatements(project, statementDocumentOf(loaded.statementText));
            statementId = firstStatementIdOr(statements);
            calendar = LabourProgrammeCalendar::fromStateJson(loaded.programmeState);
            if (!commercialView && calendar.hasProgramme()) {
                adjusted = rebaseLabourPlanningWeeks(model, calendar.weeks(),
                                                     [&calendar](const QDate& week) { return calendar.workingDaysForWeek(week); });
            }
            if (commercialView) {
                // The call stands left of || so that it runs even when adjusted is already true;
                // the other way round it would be skipped. The same holds for the import below.
                adjusted = ensureCommercialLabourPlan(model, statementId) || adjusted;
                adjusted = syncTeamSheetToLabourActualsThroughWeek(loaded.teamSheet.assignments,
                                                                   labourMondayOf(Clock::instance().today()), model,
                                                                   loaded.teamSheet.operatives, projectId, statementId) ||
                           adjusted;
            }
        } catch (...) {
            failure = std::current_exception();
        }
    }
    // A cached model stays in m_model here, but m_loadError keeps the views locked until retry().
    if (failure) {
        m_loading = false;
        m_loadError = QStringLiteral("Labour information could not be loaded");
        emit redrawRequested();
        co_return;
    }

    m_model = std::move(model);
    m_statements = std::move(statements);
    m_statementId = statementId;
    m_teamSheetAssignments = std::move(loaded.teamSheet.assignments);
    m_teamSheetOperatives = std::move(loaded.teamSheet.operatives);
    m_calendar = std::move(calendar);
    m_loading = false;
    // Set before the adjusted branch, which reads it to decide whether the adjustments may be
    // saved.
    m_untouchedFallback = loaded.model.source == LabourModelSource::ReadFailed;
    if (!adjusted) {
        emit redrawRequested();
        co_return;
    }
    m_saved = false;
    if (m_untouchedFallback) {
        // Shown as adjusted, but a stand-in is never written over the stored model unasked.
        ++m_revision;
        emit redrawRequested();
        co_return;
    }
    // Takes the same path as a user's edit, so the adjusted model is written after the normal
    // delay.
    changed();
}

void LabourModelController::retry() {
    if (!m_loadError) {
        return;
    }
    m_loadError.reset();
    // The cached model must go as well, since ensureLoaded() returns at once while one is held.
    // The load itself starts with the next ensureLoaded() call.
    m_model.reset();
    emit redrawRequested();
}

void LabourModelController::changed() {
    if (!m_open) {
        return;
    }
    if (m_commercial && m_model) {
        // A labour type just added or renamed may now match people on the team plan: they come
        // in as they do when the page opens, not only after it is opened again.
        syncTeamSheetToLabourActualsThroughWeek(m_teamSheetAssignments, labourMondayOf(Clock::instance().today()), *m_model,
                                                m_teamSheetOperatives, m_projectId, shownStatementId());
    }
    // Raised after the import, so imported rows belong to the same revision as the edit. runSave()
    // compares this number to notice edits made while it was writing.
    ++m_revision;
    m_saved = false;
    m_untouchedFallback = false;
    if (m_saving) {
        m_saveAgain = true;
    }
    emit redrawRequested();
    // Each edit starts the delay afresh: edits at 0 ms and 500 ms lead to one save at 1200 ms.
    scheduleSave(kSaveDelay);
}

void LabourModelController::scheduleSave(std::chrono::milliseconds delay) {
    m_saveTimer.reset();
    QPointer<LabourModelController> guarded(this);
    m_saveTimer = Clock::instance().schedule(delay, [guarded] {
        // Dropping the timer drops this callback too: only the copy below is used after.
        if (QPointer<LabourModelController> controller = guarded) {
            controller->m_saveTimer.reset();
            if (controller->m_open) {
                fireAndForget(controller->save());
            }
        }
    });
}

QCoro::Task<void> LabourModelController::save(bool announce) {
    if (!m_model || !m_open) {
        co_return;
    }
    // Only notes the wish and returns before anything is written; the running save starts the
    // follow-up when it ends.
    if (m_saving) {
        m_saveAgain = true;
        co_return;
    }
    // Reaching this point means a change or an explicit Save, so a fallback model may now be
    // written.
    m_untouchedFallback = false;
    m_saveTimer.reset();
    // runSave() sets m_saving before it first waits, so a second save() cannot slip in between.
    // The future is shared because close() may need to wait for the same save.
    const SharedFuture<void> running(runSave(announce));
    m_saveInFlight = running;
    co_await running;
}

QCoro::Task<void> LabourModelController::runSave(bool announce) {
    const int revision = m_revision;
    // The model is edited in place while the request runs; the deep copy keeps those edits out of
    // this write, and the revision above tells which state it holds.
    const ProjectLabourModel copy = m_model->deepCopy();
    m_saveAgain = false;
    m_saving = true;
    emit redrawRequested();

    QPointer<LabourModelController> alive(this);
    // Copied out of the members because it is used before the check that the controller still
    // exists. The container itself must outlive the save.
    ProviderContainer* container = m_options.container;
    const QString projectId = m_projectId;
    std::exception_ptr failure;
    try {
        co_await saveProjectLabourModel(copy);
    } catch (...) {
        failure = std::current_exception();
    }
    // Comes before the check for a closed page, because other screens must fetch the stored model
    // again even when this page has gone.
    if (!failure && container) {
        container->invalidate(projectLabourModelProvider(projectId));
    }
    if (!alive || !m_open) {
        co_return;
    }
    // With a copy taken at revision 4 and an edit raising it to 5, a follow-up is due. A failed
    // save is not repeated by itself: only a change or Save made meanwhile brings a follow-up, and
    // an unsaved model stays marked unsaved.
    const bool followUp = m_saveAgain || (!failure && revision != m_revision);
    m_saving = false;
    m_saveAgain = false;
    if (!failure && !followUp) {
        m_saved = true;
    }
    emit redrawRequested();
    if (followUp) {
        // The zero delay replaces any timer a later edit had started, so the newest state is
        // written once and without waiting out the 700 ms.
        scheduleSave(std::chrono::milliseconds(0));
    }
    if (failure) {
        emit messageRequested(QStringLiteral("The labour model could not be saved. ") + labourFailureText(failure));
    } else if (!followUp && announce) {
        emit messageRequested(QStringLiteral("Labour model saved."));
    }
}

void LabourModelController::close() {
    if (!m_open) {
        return;
    }
    // Cleared first: a suspended load or save stops at its next check, and changed() and save() do
    // nothing from here on.
    m_open = false;
    m_saveTimer.reset();
    // After an edit m_saved stays false while its save is still running, so closing then writes
    // the current model once more behind that save. An untouched fallback is left out, so it
    // cannot replace the stored model.
    if (m_model && !m_saved && !m_untouchedFallback) {
        fireAndForget(storeLabourOnClosing(m_saveInFlight, m_model->deepCopy()));
    }
}

QCoro::Task<programme::ProgrammeTitleDefaults> LabourModelController::loadLabourDefaults(std::optional<QString> workspaceId) {
    backend::SupabaseClient* client = backend::hasSupabase() ? &backend::supabase() : nullptr;
    // The defaults' loader needs a client; without one (signed out) the built-in ones stand.
    if (!client) {
        co_return programme::ProgrammeTitleDefaults();
    }
    const std::optional<QString> text = co_await programme::loadProgrammeDefaultsJson(client, std::move(workspaceId));
    if (text && !text->trimmed().isEmpty()) {
        // Guards only the parsing and conversion; an exception from the load above passes through
        // to the caller.
        try {
            const Json stored = json::parse(*text);
            if (stored.is_object()) {
                co_return programme::ProgrammeTitleDefaults::fromJson(stored);
            }
        } catch (...) {
        }
    }
    co_return programme::ProgrammeTitleDefaults();
}

} // namespace corvane::labour
