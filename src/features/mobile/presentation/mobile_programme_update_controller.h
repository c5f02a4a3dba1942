#pragma once

#include "core/state/provider_container.h"
#include "features/mobile/data/mobile_programme_update.h"
#include "features/projects/domain/project.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

namespace corvane {
class ScheduledCall;
}

namespace corvane::mobile {

extern const QString kMobileProgrammeLoadError;
extern const QString kMobileProgrammeAutoSaveError;
extern const QString kMobileProgrammePdfError;

// The screen's three areas share one place; the procurement panel wins while shown, then the
// labour panel. A panel is built the first time it is chosen and then kept.
enum class MobileProgrammeArea { Programme, Labour, Procurement };
struct MobileProgrammeAreaState {
    bool labourShown = false;
    bool labourBuilt = false;
    bool procurementShown = false;
    bool procurementBuilt = false;
    // Raised each time the panel is chosen, so it loads afresh.
    int labourRefresh = 0;
    int procurementRefresh = 0;

    MobileProgrammeArea shown() const;
};

// The state of the site programme screen and what its rows, buttons and timers do to it; a test
// drives it without a window. `context` hosts messages and sheets while it lives.
class MobileProgrammeUpdateController : public QObject {
    Q_OBJECT

public:
    MobileProgrammeUpdateController(ProviderContainer& container, projects::Project project, QWidget* context,
                                    QObject* parent = nullptr);
    ~MobileProgrammeUpdateController() override;

    const projects::Project& project() const { return m_project; }
    const MobileProgrammeUpdateState& state() const { return *m_state; }
    std::shared_ptr<MobileProgrammeUpdateState> sharedState() const { return m_state; }
    const QSet<QString>& collapsed() const { return m_collapsed; }
    bool loading() const { return m_loading; }
    bool exporting() const { return m_exporting; }
    bool saving() const { return m_state->saving; }
    const QString& loadError() const { return m_loadError; }
    bool autoSavePending() const { return m_autoSaveTimer != nullptr; }
    bool autoSaveRunning() const { return m_autoSaveRunning; }
    const MobileProgrammeAreaState& areas() const { return m_areas; }

    // Current progress of a row: as edited, else as stored.
    double progressOf(const MobileProgrammeTask& row) const;
    int completeCount(const QList<MobileProgrammeTask>& rows) const;
    double actualProgrammeTotal() const;
    double plannedProgrammeTotal() const;
    // The touched rows and their progress, rounded.
    QHash<QString, int> touchedActuals() const;

    // The refresher asks this before a silent reload: the screen is on show on its route.
    void setShownCheck(std::function<bool()> shown) { m_shown = std::move(shown); }

    QCoro::Task<void> load(bool silent = false);
    void setProgress(const QString& taskId, double progress);
    void toggleSection(const QString& key);
    void addPhotos(const QString& taskId, const QStringList& photos);
    void removePhoto(const QString& taskId, const QString& photo);
    // The refusal, when the move cannot be made.
    std::optional<QString> applyDateAdjustment(const MobileProgrammeDateAdjustment& adjustment);
    // Nothing while saving; closes at once with nothing to store, else after a closing save.
    QCoro::Task<void> handleBack();
    QCoro::Task<void> exportCurrentProgramme();
    // One background sync tick.
    QCoro::Task<void> refresh();
    void chooseProgrammeArea();
    void chooseLabourArea();
    void chooseProcurementArea();

signals:
    void changed();
    void message(const QString& text);
    void closeRequested();
    void autoSaveFinishedSignal();

private:
    void scheduleAutoSave();
    QCoro::Task<void> autoSave();
    QCoro::Task<void> waitForAutoSave();
    void cancelAutoSaveTimer();

    ProviderContainer& m_container;
    projects::Project m_project;
    QPointer<QWidget> m_context;
    std::shared_ptr<MobileProgrammeUpdateState> m_state = std::make_shared<MobileProgrammeUpdateState>();
    QSet<QString> m_collapsed;
    bool m_loading = true;
    bool m_exporting = false;
    QString m_loadError;
    std::unique_ptr<ScheduledCall> m_autoSaveTimer;
    bool m_autoSaveRunning = false;
    int m_autoSaveNumber = 0;
    std::function<bool()> m_shown;
    MobileProgrammeAreaState m_areas;
};

} // namespace corvane::mobile
