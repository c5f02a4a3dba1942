#pragma once

// The state of one project's delay log page, without a window: the held document, the linked
// commercial items and the potential delay signals it loads, the selected event, and every change
// of the document with its debounced save.
//
//     DelayLogController controller(container, projectId);
//     connect(&controller, &DelayLogController::changed, page, &Page::redraw);
//     fireAndForget(controller.loadState());
//
// Saves go through the shared project state, whole. Nothing is saved before the first load has
// completed; a change made before it is kept, together with every stored event (the stored events
// the held document lacks are appended behind its own). Closing (close() or destruction) saves a
// change still waiting on the timer at once.

#include "core/time/clock.h"
#include "features/actions/domain/project_action_item.h"
#include "features/delay_logs/domain/delay_eot_state.h"
#include "features/delay_logs/domain/linked_commercial_eot_item.h"
#include "features/delay_logs/domain/potential_delay_signal.h"
#include "features/projects/domain/project.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace corvane {
class ProviderContainer;
}

namespace corvane::delay_logs {

// How a formal submission dialog ended: the edited event when saved, else none; and the storage
// paths of the files removed from storage while it was open (the page's event must stop listing
// them, also when a removal finished after the dialog closed).
struct SubmissionDialogOutcome {
    std::optional<DelayEotEvent> saved;
    QStringList removedPaths;
};

class DelayLogController : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kSaveDelay{700};

    // Asks the user before a record is deleted: (title, message, confirming label) -> yes.
    using Confirm = std::function<QCoro::Task<bool>(QString title, QString message, QString confirmLabel)>;
    // Shows the formal submission dialog on `event` until it closes.
    using SubmissionDialog = std::function<QCoro::Task<SubmissionDialogOutcome>(DelayEotEvent event, bool isNew, projects::Project project)>;

    DelayLogController(ProviderContainer& container, QString projectId, QObject* parent = nullptr);
    ~DelayLogController() override;

    const QString& projectId() const { return m_projectId; }
    const DelayEotState& state() const { return m_state; }
    const QList<LinkedCommercialEotItem>& linkedItems() const { return m_linkedItems; }
    const QList<PotentialDelaySignal>& loadedSignals() const { return m_signals; }
    // The loaded signals not dismissed, programme movements left out while they are hidden.
    QList<PotentialDelaySignal> visibleSignals() const;
    int programmeMovementSignalCount() const;
    bool showsProgrammeChanges() const { return m_showProgrammeChanges; }
    std::optional<QString> selectedEventId() const { return m_selectedEventId; }
    // The held event with the selected id; else the first; none without events.
    std::optional<DelayEotEvent> selectedEvent() const;
    // True until the first load has completed.
    bool isLoading() const { return m_loading; }
    // The latest load could not reach the backend: the log shown is the device's copy.
    bool showsDeviceCopy() const { return m_fromDeviceCopy; }
    // Set by every change of the document, never cleared.
    bool isEdited() const { return m_edited; }
    // While the Project Event PDF is being made (its exporter sets it).
    bool isExportingProjectEventPdf() const { return m_exportingProjectEventPdf; }
    void setExportingProjectEventPdf(bool exporting);
    bool savePending() const { return static_cast<bool>(m_saveTimer); }

    void setConfirm(Confirm confirm) { m_confirm = std::move(confirm); }
    void setSubmissionDialog(SubmissionDialog dialog) { m_submissionDialog = std::move(dialog); }

    // Reads the document, then the linked items, then the signals (each failing alone and
    // silently) and applies them; stops when the controller is gone meanwhile. Only the first load
    // of an unedited log replaces the held document.
    QCoro::Task<void> loadState();
    // (Re)starts the 700 ms timer whose expiry saves.
    void queueSave();
    // Saves the held document now (after the first load; before it, once that load completes).
    QCoro::Task<void> saveNow();
    // Saves at once a change still waiting on the timer; later changes are not saved.
    void close();

    // The project re-read with a forced refresh; `given` when that fails.
    QCoro::Task<projects::Project> latestProject(projects::Project given);

    DelayEotEvent newEventDraft() const;
    // With the latest copy of the project, the dialog on a new draft; a saved one goes first and is
    // selected. Nothing happens once the controller has closed.
    QCoro::Task<void> openNewEotApplication(projects::Project project);
    // Selects the event and shows the dialog on a copy read back from its JSON; a saved copy
    // replaces every event with its id. Either way the event stops listing the files removed from
    // storage meanwhile (cancelled, saved as any change).
    QCoro::Task<void> openExistingEotApplication(projects::Project project, DelayEotEvent event);
    // Replaces the held document in one change (the submission dialog, the review queue),
    // selecting `selectEventId` when given, and queues the save.
    void replaceState(DelayEotState state, std::optional<QString> selectEventId = std::nullopt);
    void selectEvent(const QString& eventId);
    void updateFormalSubmissionStatus(const QString& eventId, const QString& status);
    // Asks, then removes the event's correspondence files under the project's folder (failures
    // ignored) and the event.
    QCoro::Task<void> confirmDeleteEvent(DelayEotEvent event);
    void deleteEvent(const QString& eventId);
    // Stores the record's new communication status, refreshes the site records and reloads; a
    // failure shows in the snack bar.
    QCoro::Task<void> updatePotentialEventStatus(actions::ProjectActionItem item, QString status);

    void addEventFromSignal(const PotentialDelaySignal& signal);
    void dismissSignal(const PotentialDelaySignal& signal);
    void toggleProgrammeChanges();

    // Said when the stored log could not be read and this device cannot keep a copy of it: the
    // changes stay on screen and nothing is saved over the stored log.
    static constexpr const char* kUnreadableNotKeptText =
        "The saved delay log could not be read and this device could not keep a copy of it, so your "
        "changes have not been saved over it. They stay here and are saved once the copy can be kept.";

signals:
    // Something the page shows has changed.
    void changed();
    // A message for the page's snack bar.
    void messageRaised(const QString& text);
    // A save of the held document has begun.
    void saveStarted();

private:
    void applyLoad(const std::optional<QString>& text, QList<LinkedCommercialEotItem> linked,
                   QList<PotentialDelaySignal> loaded);
    void markEdited();

    ProviderContainer& m_container;
    QString m_projectId;
    DelayEotState m_state;
    QList<LinkedCommercialEotItem> m_linkedItems;
    QList<PotentialDelaySignal> m_signals;
    bool m_showProgrammeChanges = true;
    std::optional<QString> m_selectedEventId;
    bool m_loading = true;
    bool m_fromDeviceCopy = false;
    bool m_edited = false;
    bool m_exportingProjectEventPdf = false;
    bool m_closed = false;
    // A save asked for before the first load completed.
    bool m_saveAfterLoad = false;
    // The stored text that could not be read, kept aside before the first save over it.
    std::optional<QString> m_unreadableText;
    std::unique_ptr<ScheduledCall> m_saveTimer;
    Confirm m_confirm;
    SubmissionDialog m_submissionDialog;
};

} // namespace corvane::delay_logs
