/*
 * Keeps the state of the programme screen and moves edits from its rows to storage. load() fills
 * the rows and the progress map. Edits change the shared state and mark it dirty, and a progress
 * edit also starts a short timer that leads to autoSave(). handleBack() and
 * exportCurrentProgramme() stop that timer and wait for a running autosave before they write, so
 * two writes of the figures do not overlap. The view follows along through changed(). Work that
 * resumes after an await checks a QPointer first, because the controller may be gone by then.
 */
#include "features/mobile/presentation/mobile_programme_update_controller.h"

#include "core/sync/background_sync.h"
#include "core/sync/background_sync_scope.h"
#include "core/time/clock.h"
#include "features/mobile/data/mobile_programme_snapshots.h"
#include "features/mobile/domain/mobile_programme_adjustments.h"

#include <QDebug>

#include <qcoro/qcorosignal.h>

#include <cmath>

namespace corvane::mobile {

const QString kMobileProgrammeLoadError =
    QStringLiteral("The programme could not be loaded. Check the connection and try again.");
const QString kMobileProgrammeAutoSaveError = QStringLiteral(
    "Autosave paused because the connection was interrupted. Your current figures remain on screen "
    "and will be saved again when you go back.");
const QString kMobileProgrammePdfError = QStringLiteral(
    "The programme PDF could not be created. Your progress updates are still on screen. Please try again.");

// Both flags can be set at once: choosing labour and then procurement leaves labourShown true, and
// the test order here makes Procurement the answer.
MobileProgrammeArea MobileProgrammeAreaState::shown() const {
    if (procurementShown) {
        return MobileProgrammeArea::Procurement;
    }
    return labourShown ? MobileProgrammeArea::Labour : MobileProgrammeArea::Programme;
}

MobileProgrammeUpdateController::MobileProgrammeUpdateController(ProviderContainer& container,
                                                                 projects::Project project, QWidget* context,
                                                                 QObject* parent)
    : QObject(parent)
    , m_container(container)
    , m_project(std::move(project))
    , m_context(context) {
    QPointer<MobileProgrammeUpdateController> guard(this);
    BackgroundSync::registerRefresher(this, [guard]() -> QCoro::Task<void> {
        if (guard) {
            co_await guard->refresh();
        }
    });
    // The task is not awaited; it runs up to its first suspension inside the constructor. Its
    // first changed() therefore goes out before a caller can connect, which is why m_loading
    // already starts as true.
    load();
}

MobileProgrammeUpdateController::~MobileProgrammeUpdateController() {
    BackgroundSync::remove(this);
    cancelAutoSaveTimer();
}

double MobileProgrammeUpdateController::progressOf(const MobileProgrammeTask& row) const {
    return m_state->progress.value(row.id, double(row.actual));
}

// Compares the unrounded figure with 100, so a row at 99.6 does not count as complete.
int MobileProgrammeUpdateController::completeCount(const QList<MobileProgrammeTask>& rows) const {
    return int(std::count_if(rows.cbegin(), rows.cend(),
                             [this](const MobileProgrammeTask& row) { return progressOf(row) >= 100; }));
}

// Plain mean over the rows, each with equal weight: rows at 100, 50 and 0 give 50. The empty check
// avoids dividing zero by zero.
double MobileProgrammeUpdateController::actualProgrammeTotal() const {
    const QList<MobileProgrammeTask>& rows = m_state->screen.rows;
    if (rows.isEmpty()) {
        return 0;
    }
    double sum = 0;
    for (const MobileProgrammeTask& row : rows) {
        sum += progressOf(row);
    }
    return sum / double(rows.size());
}

double MobileProgrammeUpdateController::plannedProgrammeTotal() const {
    const QList<MobileProgrammeTask>& rows = m_state->screen.rows;
    if (rows.isEmpty()) {
        return 0;
    }
    double sum = 0;
    for (const MobileProgrammeTask& row : rows) {
        sum += row.planned;
    }
    return sum / double(rows.size());
}

// Untouched rows are left out, so a save writes only what was edited here. Rounding goes to the
// nearest whole number with halves away from zero: 62.5 becomes 63.
QHash<QString, int> MobileProgrammeUpdateController::touchedActuals() const {
    QHash<QString, int> actuals;
    for (const MobileProgrammeTask& row : m_state->screen.rows) {
        if (m_state->touched.contains(row.id)) {
            actuals.insert(row.id, int(std::lround(progressOf(row))));
        }
    }
    // Touched rows no longer listed still go out with what was entered.
    for (const QString& id : m_state->touched) {
        // load() rebuilds the progress map but keeps the touched ids, so an id may have no figure.
        // Without the second test value() would supply 0 and that would be saved as progress.
        if (!actuals.contains(id) && m_state->progress.contains(id)) {
            actuals.insert(id, int(std::lround(m_state->progress.value(id))));
        }
    }
    return actuals;
}

// A silent load reports neither its start nor its failure and leaves the present rows in place
// when it fails. A normal one shows the loading state and sets the error text.
QCoro::Task<void> MobileProgrammeUpdateController::load(bool silent) {
    QPointer<MobileProgrammeUpdateController> guard(this);
    if (!silent) {
        m_loading = true;
        m_loadError.clear();
        emit changed();
    }
    const QString projectId = m_project.id;
    QList<MobileProgrammeTask> rows;
    try {
        rows = co_await loadMobileProgrammeTasks(projectId);
    } catch (const std::exception& error) {
        qDebug().noquote() << "Programme rows could not be loaded:" << error.what();
        if (guard && !silent) {
            m_loading = false;
            m_loadError = kMobileProgrammeLoadError;
            emit changed();
        }
        co_return;
    }
    if (!guard) {
        co_return;
    }
    // Tested again after the await, since the user may have started editing while the rows were
    // fetched. The fetched rows are then dropped, as they would overwrite the edit.
    if (silent && (m_state->dirty || editableTextHasFocus())) {
        co_return;
    }
    m_state->screen.rows = rows;
    m_state->progress.clear();
    m_state->photos.clear();
    for (const MobileProgrammeTask& row : rows) {
        m_state->progress.insert(row.id, double(row.actual));
        m_state->photos.insert(row.id, {});
    }
    // Replaces the whole set, so sections opened or closed by hand return to their starting state
    // after a successful load.
    m_collapsed = mobileProgrammeSectionStartsCollapsed(rows);
    m_loading = false;
    emit changed();
}

// The new figure goes into the map first because the section check below reads it back through
// progressOf(). An id that matches no row leaves the key empty and skips that check.
void MobileProgrammeUpdateController::setProgress(const QString& taskId, double progress) {
    m_state->progress.insert(taskId, progress);
    m_state->touched.insert(taskId);
    QString key;
    for (const MobileProgrammeTask& row : m_state->screen.rows) {
        if (row.id == taskId) {
            key = row.sectionKey();
        }
    }
    if (!key.isEmpty()) {
        bool allDone = true;
        for (const MobileProgrammeTask& row : m_state->screen.rows) {
            if (row.sectionKey() == key && progressOf(row) < 100) {
                allDone = false;
            }
        }
        // With section rows at 100, 100 and 80, setting the last to 100 folds the section.
        // Lowering a figure later does not unfold it.
        if (allDone) {
            m_collapsed.insert(key);
        }
    }
    m_state->dirty = true;
    scheduleAutoSave();
    emit changed();
}

void MobileProgrammeUpdateController::toggleSection(const QString& key) {
    if (!m_collapsed.remove(key)) {
        m_collapsed.insert(key);
    }
    emit changed();
}

// Starts no autosave, because autoSave() sends progress figures only. The photos stay in the
// shared state, which handleBack() hands to the closing save.
void MobileProgrammeUpdateController::addPhotos(const QString& taskId, const QStringList& photos) {
    if (photos.isEmpty()) {
        return;
    }
    m_state->photos[taskId].append(photos);
    m_state->dirty = true;
    emit changed();
}

void MobileProgrammeUpdateController::removePhoto(const QString& taskId, const QString& photo) {
    m_state->photos[taskId].removeAll(photo);
    m_state->dirty = true;
    emit changed();
}

// A refusal returns before the state is marked dirty or changed() is sent, so the caller only has
// the text to show.
std::optional<QString>
MobileProgrammeUpdateController::applyDateAdjustment(const MobileProgrammeDateAdjustment& adjustment) {
    if (std::optional<QString> refusal =
            applyProgrammeDateAdjustment(m_state->screen, adjustment, Clock::instance().now())) {
        return refusal;
    }
    m_state->dirty = true;
    emit changed();
    return std::nullopt;
}

void MobileProgrammeUpdateController::cancelAutoSaveTimer() {
    if (m_autoSaveTimer) {
        m_autoSaveTimer->cancel();
        m_autoSaveTimer.reset();
    }
}

// Each call restarts the wait: edits at 0, 300 and 600 ms lead to one save at about 1300 ms.
void MobileProgrammeUpdateController::scheduleAutoSave() {
    cancelAutoSaveTimer();
    QPointer<MobileProgrammeUpdateController> guard(this);
    m_autoSaveTimer = Clock::instance().schedule(std::chrono::milliseconds(700), [guard] {
        if (!guard) {
            return;
        }
        // Dropped before the save starts, so autoSavePending() is false by the time
        // autoSaveRunning() can turn true.
        guard->m_autoSaveTimer.reset();
        guard->autoSave();
    });
}

QCoro::Task<void> MobileProgrammeUpdateController::autoSave() {
    // One at a time: a save asked while one runs waits for it, then writes the figures as they are then.
    co_await waitForAutoSave();
    QPointer<MobileProgrammeUpdateController> guard(this);
    if (!guard) {
        co_return;
    }
    const QHash<QString, int> actuals = touchedActuals();
    if (actuals.isEmpty()) {
        co_return;
    }
    const QString projectId = m_project.id;
    m_autoSaveRunning = true;
    const int number = ++m_autoSaveNumber;
    bool failed = false;
    try {
        co_await updateProgrammeActuals(actuals, projectId);
    } catch (const std::exception& error) {
        qDebug().noquote() << "Programme auto-save failed:" << error.what();
        failed = true;
    }
    if (!guard) {
        co_return;
    }
    // Only the save with the latest number may lower the flag; an older one that ends late leaves
    // it up for the newer.
    if (number == m_autoSaveNumber) {
        m_autoSaveRunning = false;
    }
    // The touched ids are kept after success and failure alike, so the next save carries these
    // rows again.
    if (failed) {
        emit message(kMobileProgrammeAutoSaveError);
    }
    // Must follow the lowering of the flag: waiters test it as soon as they wake and would
    // otherwise go back to waiting for a signal that may not come.
    emit autoSaveFinishedSignal();
}

QCoro::Task<void> MobileProgrammeUpdateController::waitForAutoSave() {
    QPointer<MobileProgrammeUpdateController> guard(this);
    // A loop, because another waiter may wake first and start a new save before this one resumes.
    while (guard && m_autoSaveRunning) {
        co_await qCoro(this, &MobileProgrammeUpdateController::autoSaveFinishedSignal);
    }
}

QCoro::Task<void> MobileProgrammeUpdateController::handleBack() {
    if (m_state->saving) {
        co_return;
    }
    const bool photos = std::any_of(m_state->photos.cbegin(), m_state->photos.cend(),
                                    [](const QStringList& list) { return !list.isEmpty(); });
    if (!m_state->dirty && m_state->screen.direct.isEmpty() && !photos) {
        emit closeRequested();
        co_return;
    }
    QPointer<MobileProgrammeUpdateController> guard(this);
    cancelAutoSaveTimer();
    // Raised for the wait, so a second back tap, an export or a background refresh returns at
    // once.
    m_state->saving = true;
    emit changed();
    co_await waitForAutoSave();
    if (!guard) {
        co_return;
    }
    m_state->saving = false;
    // The local share keeps the state alive for the whole save, even if the controller is
    // destroyed meanwhile.
    const std::shared_ptr<MobileProgrammeUpdateState> state = m_state;
    const bool mayClose = co_await saveMobileProgrammeUpdate(m_context, &m_container, m_project, state);
    if (!guard) {
        co_return;
    }
    emit changed();
    if (mayClose) {
        emit closeRequested();
    }
}

QCoro::Task<void> MobileProgrammeUpdateController::exportCurrentProgramme() {
    if (m_loading || m_exporting || m_state->saving) {
        co_return;
    }
    QPointer<MobileProgrammeUpdateController> guard(this);
    // Taken once, before any await, so the stored figures and the printed ones are the same set.
    // Edits made during the export do not reach this PDF.
    const QHash<QString, int> actuals = touchedActuals();
    cancelAutoSaveTimer();
    m_exporting = true;
    emit changed();
    const QString projectId = m_project.id;
    const projects::Project project = m_project;
    try {
        co_await waitForAutoSave();
        if (!guard) {
            co_return;
        }
        co_await updateProgrammeActuals(actuals, projectId);
        if (!guard) {
            co_return;
        }
        MobileProgrammePrint print;
        print.actualByTaskId = actuals;
        co_await printMobileProgrammeReport(m_context.data(), project, print);
    } catch (const std::exception& error) {
        qDebug().noquote() << "Programme PDF failed:" << error.what();
        if (guard) {
            emit message(kMobileProgrammePdfError);
        }
    }
    // Reached after success and failure alike, so the exporting flag cannot stay up while the
    // controller lives.
    if (guard) {
        m_exporting = false;
        emit changed();
    }
}

// Skips the tick whenever a reload could disturb the user. With no shown check set, the screen
// counts as shown.
QCoro::Task<void> MobileProgrammeUpdateController::refresh() {
    if (m_loading || m_state->saving || m_state->dirty || editableTextHasFocus() || (m_shown && !m_shown())) {
        co_return;
    }
    co_await load(true);
}

void MobileProgrammeUpdateController::chooseProgrammeArea() {
    m_areas.procurementShown = false;
    m_areas.labourShown = false;
    emit changed();
}

void MobileProgrammeUpdateController::chooseLabourArea() {
    m_areas.procurementShown = false;
    m_areas.labourShown = true;
    m_areas.labourBuilt = true;
    ++m_areas.labourRefresh;
    emit changed();
}

void MobileProgrammeUpdateController::chooseProcurementArea() {
    // The labour flag stays as it was: leaving procurement for the programme clears both.
    ++m_areas.procurementRefresh;
    m_areas.procurementShown = true;
    m_areas.procurementBuilt = true;
    emit changed();
}

} // namespace corvane::mobile
