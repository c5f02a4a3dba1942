/*
 * Keeps the state of one project's CVR: ensureLoaded() fetches payload, programme and labour
 * together and leaves one working record in m_record, which the other methods edit, replace or
 * store. An edit must end in changed(), which starts a timer; the timer calls save(), and
 * performSave() writes until no newer edit is left. A stream reports changes made elsewhere, taken
 * over only while nothing here is unsaved. Code that resumes after a wait tests a QPointer to the
 * controller before using its members.
 */
#include "features/cvr/presentation/cvr_page_controller.h"

#include "core/async/tasks.h"
#include "core/backend/supabase_client.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/time/clock.h"
#include "features/commercial/data/commercial_document_defaults.h"
#include "features/commercial/data/commercial_statement_watch.h"
#include "features/commercial/domain/project_financial_statement.h"
#include "features/cvr/data/cvr_storage.h"
#include "features/cvr/domain/cvr_document_fields.h"
#include "features/cvr/domain/cvr_source_sync.h"
#include "features/cvr/domain/cvr_work_completed.h"
#include "features/cvr/presentation/cvr_close_period_confirmation.h"
#include "features/labour/data/project_labour_model_storage.h"
#include "features/programme/data/programme_state_storage_shared.h"

#include <QDebug>
#include <QLocale>
#include <QScopeGuard>

#include <algorithm>
#include <exception>

namespace corvane::cvr {

namespace {

const char* const kChangedElsewhere =
    "The Financial Statement or CVR changed elsewhere. Save or reload before continuing.";

// Blank or unreadable text gives no revision instead of an error.
std::optional<QString> revisionOfStatementText(const QString& text) {
    if (text.trimmed().isEmpty()) {
        return std::nullopt;
    }
    try {
        // Wrapped in a payload without records, so the revision of a streamed text is read by the
        // same function as that of the loaded payload.
        return CvrProjectPayload{json::parse(text), {}}.readRevision();
    } catch (...) {
        return std::nullopt;
    }
}

QString shortCvrDate(const QDate& date) {
    return QLocale::c().toString(date, QStringLiteral("dd MMM yyyy"));
}

// The source synchronisation alone: what a change made elsewhere is brought in line with.
void syncWithDocument(CvrRecord& record, const Json& document, const std::optional<QString>& programmeStateJson) {
    syncCvrSources(record, CvrSourceInputs::fromDocuments(document, record.financialStatementId, programmeStateJson));
}

int& runningFinalSaves() {
    static int running = 0;
    return running;
}

// The final save of a page that has gone: after the save in flight, so the two never overlap.
QCoro::Task<void> storeOnClosing(SharedFuture<void> inFlight, QString projectId, CvrRecord record,
                                 QPointer<QWidget> window) {
    // All arguments are taken by value, because the controller that started this may be destroyed
    // before the first wait is over. The count rises before any wait, so hasRunningFinalCvrSaves()
    // is true from the start.
    ++runningFinalSaves();
    const auto finished = qScopeGuard([] { --runningFinalSaves(); });
    if (inFlight.isValid()) {
        co_await inFlight;
    }
    std::exception_ptr failure;
    try {
        co_await saveCvrRecord(projectId, record);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) {
        co_return;
    }
    const QString text = cvrFailureText(failure);
    qDebug().noquote() << QStringLiteral("Final CVR save failed: ") + text;
    // Logged only, the last edits would vanish unseen; the window outlives the page.
    if (window) {
        showCorvaneSnackBar(window, QStringLiteral("CVR could not be saved: ") + text);
    }
}

} // namespace

// The exception is thrown again just to read its type and text. The pointer must not be null; the
// callers here test it first.
QString cvrFailureText(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& failure) {
        return QString::fromUtf8(failure.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

bool hasRunningFinalCvrSaves() {
    return runningFinalSaves() > 0;
}

// The end date alone would not tell two closings of one period apart, so the closing time is
// added. The key holds no statement id: it can be unique only within one statement's records, and
// those are what selectPeriod() searches.
QString cvrPeriodKey(const CvrRecord& record) {
    if (!record.closedAt) {
        return QStringLiteral("live");
    }
    return QStringLiteral("closed:") + cvrDateText(record.periodEnding) + QStringLiteral(":") +
           cvrTimeText(*record.closedAt);
}

CvrPageController::CvrPageController(QString projectId, Options options, QObject* parent)
    : QObject(parent), m_projectId(std::move(projectId)), m_options(std::move(options)) {
    if (!m_options.pickDate) {
        QPointer<QWidget> window = m_options.window;
        m_options.pickDate = [window](CorvaneDatePickerOptions picker) {
            return showCorvaneDatePicker(window, std::move(picker));
        };
    }
    if (!m_options.confirmClosePeriod) {
        QPointer<QWidget> window = m_options.window;
        m_options.confirmClosePeriod = [window](QString title, QString text) {
            return confirmCvrPeriodClose(window, std::move(title), std::move(text));
        };
    }
}

CvrPageController::~CvrPageController() {
    close();
}

// Null without a record and for a closed period, which is how closed periods are kept from being
// edited or saved. The pointer leads into m_record, so do not hold it across a wait or a
// replacement.
CvrRecord* CvrPageController::openRecord() {
    return m_record && !m_record->closedAt ? &*m_record : nullptr;
}

void CvrPageController::toggleRisksExpanded() {
    m_risksExpanded = !m_risksExpanded;
    emit redrawRequested();
}

void CvrPageController::toggleCostSummaryExpanded() {
    m_costSummaryExpanded = !m_costSummaryExpanded;
    emit redrawRequested();
}

void CvrPageController::refreshWorkCompleted(CvrRecord& record) const {
    if (record.closedAt) {
        return;
    }
    // Held in memory only: the figures reach the store with the next save.
    for (CvrCostLine& line : record.lines) {
        applyCvrWorkCompletedForecast(line, programmeProgressForLine(line, m_tradeProgress));
    }
}

// Recomputes what a record takes from the other sources. m_payload, the programme state, the trade
// progress and the labour model have to be set before it is called. Closed records come back
// untouched.
void CvrPageController::bringInLine(CvrRecord& record) const {
    if (record.closedAt || !m_payload) {
        return;
    }
    syncWithDocument(record, m_payload->document, m_programmeStateJson);
    syncLabourLines(record);
    applyAutomaticAccruals(record, m_programmeStateJson);
    refreshWorkCompleted(record);
}

QCoro::Task<void> CvrPageController::ensureLoaded(projects::Project project) {
    if (m_loadStarted) {
        co_return;
    }
    // Set before the signal below, because the redraw it causes calls ensureLoaded() again. A
    // failure leaves it set, so redraws do not repeat a failing load.
    m_loadStarted = true;
    m_loading = true;
    emit redrawRequested();

    QPointer<CvrPageController> alive(this);
    const QString projectId = m_projectId;
    // All three loads are started before the first is waited for, so they run side by side.
    QCoro::Task<CvrProjectPayload> loadingPayload = loadCvrProjectPayload(projectId);
    QCoro::Task<std::optional<QString>> loadingProgramme = programme::loadProgrammeStateJson(projectId);
    QCoro::Task<labour::LoadedProjectLabourModel> loadingLabour = labour::loadProjectLabourModelWithSource(projectId);
    std::exception_ptr failure;
    CvrProjectPayload payload;
    std::optional<QString> programmeStateJson;
    try {
        payload = co_await std::move(loadingPayload);
    } catch (...) {
        failure = std::current_exception();
    }
    // Waited for even when the first load failed, so no started load is left behind; the earlier
    // failure is the one kept.
    try {
        programmeStateJson = co_await std::move(loadingProgramme);
    } catch (...) {
        if (!failure) {
            failure = std::current_exception();
        }
    }
    // Never fails: an unreadable model comes back as a stand-in, told apart by its source.
    labour::LoadedProjectLabourModel labourLoad = co_await std::move(loadingLabour);
    if (!alive || !m_open) {
        co_return;
    }

    QString statementId = QString::fromUtf16(kCombinedProjectStatementId);
    if (!failure) {
        try {
            const std::vector<commercial::ProjectFinancialStatement> statements =
                commercial::projectFinancialStatements(project, payload.document);
            if (!statements.empty()) {
                statementId = statements.front().id;
            }
        } catch (...) {
            failure = std::current_exception();
        }
    }
    if (failure) {
        m_loading = false;
        m_loadError = cvrFailureText(failure);
        emit redrawRequested();
        co_return;
    }

    const std::optional<CvrRecord> stored = payload.openRecordOf(statementId);
    m_payload = std::move(payload);
    m_programmeStateJson = programmeStateJson;
    m_tradeProgress = programmeTradeProgressFromState(programmeStateJson);
    takeLabourModel(labourLoad.source == labour::LabourModelSource::ReadFailed
                        ? std::nullopt
                        : std::optional<labour::ProjectLabourModel>(std::move(labourLoad.model)),
                    project);
    m_selectedStatementId = statementId;
    CvrRecord record = stored ? *stored : CvrRecord::blank(statementId);
    bringInLine(record);
    m_record = std::move(record);
    m_loading = false;
    // A blank record counts as unsaved although nobody edited it. The page reads this to offer the
    // first set-up.
    m_saved = stored.has_value();
    // Marks the point from which edits count: close() stores an unsaved record only if
    // m_editGeneration has moved on since.
    m_generationShown = m_editGeneration;
    emit redrawRequested();
    watchRemoteStatement();
}

void CvrPageController::watchRemoteStatement() {
    if (m_watch || !m_open || !backend::hasSupabase()) {
        return;
    }
    QPointer<CvrPageController> guarded(this);
    // The stream only signals that something changed; its errors leave the page as it is.
    m_watch = commercial::watchCommercialStatementJson(
        m_projectId,
        [guarded](const QString& text) {
            if (guarded) {
                guarded->onRemoteStatement(text);
            }
        },
        [](std::exception_ptr) {});
}

void CvrPageController::onRemoteStatement(const QString& text) {
    // A save or a period close reloads the payload itself at its end, so news that comes during it
    // is ignored.
    if (!m_open || m_saving || m_closingPeriod || !m_payload) {
        return;
    }
    // The stream's first emission and the echoes of this page's own writes carry a version the
    // page already holds: nothing changed elsewhere.
    const std::optional<QString> revision = revisionOfStatementText(text);
    // The second test also matches when both revisions are missing, which counts as no change; the
    // first demands a real revision, as m_ownRevision is empty until this page has written.
    if ((revision && revision == m_ownRevision) || revision == m_payload->readRevision()) {
        return;
    }
    if (!m_saved) {
        // One warning per foreign revision: the same text arriving twice warns once, but text
        // without a revision warns each time. Nothing is taken over, since it would replace the
        // unsaved edits.
        if (!revision || revision != m_warnedRevision) {
            m_warnedRevision = revision;
            emit messageRequested(QString::fromUtf8(kChangedElsewhere));
        }
        return;
    }
    fireAndForget(takeRemoteStatement());
}

QCoro::Task<void> CvrPageController::takeRemoteStatement() {
    QPointer<CvrPageController> alive(this);
    // Remembered so that an edit made during the load is noticed: started at 4 and found at 5, the
    // loaded copy is dropped and the edit stays.
    const int generation = m_editGeneration;
    const QString projectId = m_projectId;
    CvrProjectPayload reloaded = co_await loadCvrProjectPayload(projectId);
    if (!alive || !m_open || m_saving || m_closingPeriod || !m_saved || generation != m_editGeneration) {
        co_return;
    }
    if (!m_record || m_record->closedAt || !m_payload) {
        co_return;
    }
    const QString statementId =
        m_selectedStatementId.isEmpty() ? QString::fromUtf16(kCombinedProjectStatementId) : m_selectedStatementId;
    std::optional<CvrRecord> stored = reloaded.openRecordOf(statementId);
    if (!stored) {
        co_return;
    }
    syncWithDocument(*stored, reloaded.document, m_programmeStateJson);
    syncLabourLines(*stored);
    // Compared as it would be shown, so figures the page derives alone are no change.
    refreshWorkCompleted(*stored);
    if (json::dump(stored->toJson()) == json::dump(m_record->toJson()) &&
        json::dump(reloaded.document) == json::dump(m_payload->document)) {
        co_return;
    }
    m_payload = std::move(reloaded);
    m_record = std::move(*stored);
    emit redrawRequested();
    emit messageRequested(QStringLiteral("CVR updated live."));
}

// To be called after each edit of m_record. It raises the generation, by which a running save or
// remote reload sees that its copy is out of date.
void CvrPageController::changed() {
    if (!m_open || !openRecord()) {
        return;
    }
    ++m_editGeneration;
    m_saved = false;
    refreshWorkCompleted(*m_record);
    emit redrawRequested();
    // Dropping the pending timer starts the delay afresh, so a run of quick edits leads to one
    // save, kSaveDelay after the last.
    m_saveTimer.reset();
    QPointer<CvrPageController> guarded(this);
    m_saveTimer = Clock::instance().schedule(kSaveDelay, [guarded] {
        // Dropping the timer drops this callback too: only the copy below is used after.
        if (QPointer<CvrPageController> controller = guarded) {
            controller->m_saveTimer.reset();
            fireAndForget(controller->save());
        }
    });
}

QCoro::Task<void> CvrPageController::save() {
    if (!m_open || !openRecord()) {
        co_return;
    }
    // A call during a save joins it instead of starting a second write. Edits made meanwhile are
    // covered, as performSave() sees the newer generation and writes again.
    if (!m_saveInFlight.isValid()) {
        const quint64 token = ++m_saveToken;
        m_saveInFlight = SharedFuture<void>(runSave(token));
    }
    // A copy, because runSave() clears the member while this still waits.
    const SharedFuture<void> running = m_saveInFlight;
    co_await running;
}

QCoro::Task<void> CvrPageController::runSave(quint64 token) {
    QPointer<CvrPageController> alive(this);
    co_await performSave();
    // Clears the member only for the newest run: the run with token 3 leaves it alone once token 4
    // is out.
    if (alive && m_saveToken == token) {
        m_saveInFlight = SharedFuture<void>();
    }
}

QCoro::Task<void> CvrPageController::performSave() {
    m_saveTimer.reset();
    m_saving = true;
    m_saved = false;
    m_lastSaveFailure.reset();
    emit redrawRequested();

    QPointer<CvrPageController> alive(this);
    const QString projectId = m_projectId;
    std::exception_ptr failure;
    try {
        while (alive && m_open && openRecord()) {
            // The write below carries every edit so far, those made during the last one too.
            m_saveTimer.reset();
            const int generation = m_editGeneration;
            // The copy fixes what is written, so edits made during the write change m_record
            // alone.
            const CvrRecord copy = CvrRecord::fromJson(m_record->toJson());
            const std::optional<QString> revision = co_await saveCvrRecord(projectId, copy);
            if (!alive) {
                co_return;
            }
            // Kept before the reload, so the stream's echo of this write is known even if the
            // reload fails.
            m_ownRevision = revision;
            emit recordSaved();
            CvrProjectPayload reloaded = co_await loadCvrProjectPayload(projectId);
            if (!alive || !m_open) {
                co_return;
            }
            // Written at 7 and still 7: the save is complete. If an edit made it 8 meanwhile, the
            // loop writes once more and the reloaded payload is dropped.
            if (generation == m_editGeneration) {
                m_payload = std::move(reloaded);
                m_saving = false;
                m_saved = true;
                emit redrawRequested();
                co_return;
            }
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!alive || !m_open) {
        co_return;
    }
    // m_saved is still false here, so after a failure the edits count as unsaved and go out with
    // the next save, or when the page closes.
    m_saving = false;
    emit redrawRequested();
    if (failure) {
        m_lastSaveFailure = cvrFailureText(failure);
        emit messageRequested(QStringLiteral("CVR could not be saved: ") + *m_lastSaveFailure);
    }
}

QCoro::Task<void> CvrPageController::selectStatement(QString statementId) {
    if (statementId.isEmpty() || statementId == m_selectedStatementId || !m_payload || !m_open) {
        co_return;
    }
    QPointer<CvrPageController> alive(this);
    // m_record is about to be replaced, so unsaved work goes out first. This includes a blank
    // record that was never stored.
    if (!m_saved) {
        co_await save();
        if (!alive) {
            co_return;
        }
    }
    if (!m_open || !m_payload) {
        co_return;
    }
    // Looked up after the save, which replaces m_payload with a fresh one.
    const std::optional<CvrRecord> stored = m_payload->openRecordOf(statementId);
    CvrRecord record = stored ? *stored : CvrRecord::blank(statementId);
    bringInLine(record);
    m_selectedStatementId = statementId;
    m_record = std::move(record);
    m_saved = stored.has_value();
    m_generationShown = m_editGeneration;
    emit redrawRequested();
}

QList<CvrRecord> CvrPageController::periodRecordsForSelectedStatement() const {
    QList<CvrRecord> records;
    if (!m_record) {
        return records;
    }
    const bool live = !m_record->closedAt;
    // The live record on screen may hold newer edits than the payload, so it is listed from
    // m_record and the stored live one is skipped below. With a closed period on screen the stored
    // live record is listed.
    if (live) {
        records.push_back(*m_record);
    }
    if (m_payload) {
        for (const CvrRecord& record : m_payload->records) {
            if (record.financialStatementId != m_record->financialStatementId || (live && !record.closedAt)) {
                continue;
            }
            records.push_back(record);
        }
    }
    // The live record comes first, then closed periods with the latest end date first: live, then
    // March, then February. Stable, so equal dates keep their stored order.
    std::stable_sort(records.begin(), records.end(), [](const CvrRecord& left, const CvrRecord& right) {
        if (left.closedAt.has_value() != right.closedAt.has_value()) {
            return !left.closedAt.has_value();
        }
        return left.periodEnding > right.periodEnding;
    });
    return records;
}

QCoro::Task<void> CvrPageController::selectPeriod(QString periodKey) {
    if (periodKey.isEmpty() || !m_record || periodKey == cvrPeriodKey(*m_record) || !m_open) {
        co_return;
    }
    QPointer<CvrPageController> alive(this);
    if (openRecord() && !m_saved) {
        co_await save();
        if (!alive) {
            co_return;
        }
    }
    if (!m_open) {
        co_return;
    }
    const QList<CvrRecord> periods = periodRecordsForSelectedStatement();
    const auto found = std::find_if(periods.begin(), periods.end(),
                                    [&periodKey](const CvrRecord& record) { return cvrPeriodKey(record) == periodKey; });
    if (found == periods.end()) {
        co_return;
    }
    CvrRecord record = *found;
    bringInLine(record);
    m_record = std::move(record);
    // The record comes from the stored payload, so it counts as saved; figures brought in line
    // above reach the store with the next save.
    m_saved = true;
    emit redrawRequested();
}

QCoro::Task<void> CvrPageController::pickPeriod() {
    if (!m_open || !openRecord()) {
        co_return;
    }
    CorvaneDatePickerOptions picker;
    picker.initialDate = m_record->periodEnding;
    picker.firstDate = QDate(2020, 1, 1);
    picker.lastDate = QDate(2100, 1, 1);
    picker.helpText = QStringLiteral("CVR PERIOD ENDING");
    QPointer<CvrPageController> alive(this);
    // Copied to a local, so the function object lives through the wait even if the controller is
    // destroyed.
    const DatePicker pickDate = m_options.pickDate;
    const std::optional<QDate> picked = co_await pickDate(picker);
    // openRecord() is asked again because a closed period may have come on screen while the picker
    // was open.
    if (!alive || !m_open || !picked || !openRecord()) {
        co_return;
    }
    const QString statementId = m_record->financialStatementId;
    const bool alreadyClosed = m_payload && std::any_of(m_payload->records.begin(), m_payload->records.end(),
                                                        [&](const CvrRecord& record) {
                                                            return record.closedAt && record.financialStatementId == statementId &&
                                                                   record.periodEnding == *picked;
                                                        });
    if (alreadyClosed) {
        emit messageRequested(QStringLiteral("That reporting period has already been closed."));
        co_return;
    }
    m_record->periodEnding = *picked;
    emit redrawRequested();
    changed();
}

QCoro::Task<void> CvrPageController::closeCurrentPeriod(QMap<QString, double> approvedClientVariationsByLineId,
                                                        CvrFinancialPosition financialPosition,
                                                        QMap<QString, double> programmeProgressByLineId,
                                                        double approvedVariationTotal) {
    if (!m_open || !openRecord()) {
        co_return;
    }
    const QDate periodEnding = m_record->periodEnding;
    const QDate nextPeriodEnding = nextCvrPeriodEnding(periodEnding);
    QPointer<CvrPageController> alive(this);
    const Confirmation confirm = m_options.confirmClosePeriod;
    const QString title = cvrClosePeriodTitle();
    const QString question = cvrClosePeriodText(periodEnding, nextPeriodEnding);
    const bool confirmed = co_await confirm(title, question);
    if (!confirmed || !alive || !m_open) {
        co_return;
    }

    const QString projectId = m_projectId;
    std::exception_ptr failure;
    ClosedCvrPeriod closed;
    CvrProjectPayload reloaded;
    try {
        // Waiting edits are stored first, and the record is checked again, as the wait may have
        // ended with a closed period shown.
        co_await save();
        if (!alive || !m_open) {
            co_return;
        }
        if (!openRecord()) {
            co_return;
        }
        // Keeps stream news out until the reload is done. The early returns above come before it,
        // so they cannot leave it set.
        m_closingPeriod = true;
        CvrPeriodCloseValues values;
        values.nextPeriodEnding = nextPeriodEnding;
        values.statementName = financialPosition.statementName;
        values.currentAgreedValue = financialPosition.currentAgreedValue.toDouble();
        values.pendingMovement = financialPosition.pendingMovement.toDouble();
        values.approvedVariationTotal = approvedVariationTotal;
        values.approvedClientVariationsByLineId = approvedClientVariationsByLineId;
        values.programmeProgressByLineId = programmeProgressByLineId;
        values.labourModel = m_labourModel;
        const CvrRecord record = *m_record;
        closed = co_await closeCvrPeriod(projectId, record, values);
        if (alive) {
            m_ownRevision = closed.revision;
        }
        reloaded = co_await loadCvrProjectPayload(projectId);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!alive) {
        co_return;
    }
    m_closingPeriod = false;
    if (!m_open) {
        co_return;
    }
    if (failure) {
        emit messageRequested(QStringLiteral("CVR period could not be closed: ") + cvrFailureText(failure));
        co_return;
    }
    // Copied out before the payload is moved. If the reload lacks the next record, the one
    // returned by closeCvrPeriod() is shown.
    const std::optional<CvrRecord> next = reloaded.openRecordOf(closed.nextRecord.financialStatementId);
    m_payload = std::move(reloaded);
    m_record = next ? *next : closed.nextRecord;
    refreshWorkCompleted(*m_record);
    m_saved = true;
    emit redrawRequested();
    emit messageRequested(shortCvrDate(periodEnding) + QStringLiteral(" closed. The next live CVR is ready."));
}

QCoro::Task<programme::ProgrammeTitleDefaults> CvrPageController::loadCvrDefaults(std::optional<QString> workspaceId) {
    backend::SupabaseClient* client = backend::hasSupabase() ? &backend::supabase() : nullptr;
    co_return co_await commercial::loadCommercialDefaults(client, std::move(workspaceId));
}

void CvrPageController::close() {
    if (!m_open) {
        return;
    }
    // Set first, so that tasks resumed later find the page closed and a second call returns.
    m_open = false;
    m_saveTimer.reset();
    m_watch.reset();
    // Three tests: the period is open, something is unsaved, and there was an edit since the
    // record was shown. A new blank record nobody edited has both generations equal, so visiting
    // the page does not store it.
    if (openRecord() && !m_saved && m_editGeneration != m_generationShown) {
        const CvrRecord copy = CvrRecord::fromJson(m_record->toJson());
        // The running save is handed over so this write comes after it. The window goes along to
        // show a failure.
        fireAndForget(storeOnClosing(m_saveInFlight, m_projectId, copy, m_options.window));
    }
}

} // namespace corvane::cvr
