#pragma once

#include "core/async/completion.h"
#include "features/programme/domain/programme_state_document.h"

#include <qcoro/qcorotask.h>

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

namespace corvane {
class ProviderContainer;
}

namespace corvane::programme {

class ProgrammePlannerPageState;

// The newest programme waiting to be saved: a text, or the document itself, written out the first
// time its text is asked for. A bar drag changes the programme on every frame; only what the loop
// takes is ever written out, not every frame's whole programme.
class PendingProgrammeText {
public:
    PendingProgrammeText() = default;
    PendingProgrammeText(std::nullopt_t) {}
    PendingProgrammeText(QString text)
        : m_text(std::move(text)) {}
    explicit PendingProgrammeText(ProgrammeStateDocument document)
        : m_document(std::move(document)) {}

    bool has_value() const { return m_text || m_document; }
    explicit operator bool() const { return has_value(); }
    // The text; only while has_value().
    const QString& operator*() const;
    const QString* operator->() const { return &**this; }
    // The text, leaving nothing pending.
    std::optional<QString> take();
    void reset();

    friend bool operator==(const PendingProgrammeText& pending, const std::optional<QString>& text) {
        return pending.has_value() ? text && *pending == *text : !text;
    }
    friend bool operator==(const PendingProgrammeText& pending, const QString& text) {
        return pending.has_value() && *pending == text;
    }
    friend bool operator==(const PendingProgrammeText& pending, std::nullopt_t) {
        return !pending.has_value();
    }

private:
    mutable std::optional<QString> m_text;
    mutable std::optional<ProgrammeStateDocument> m_document;
};

// The save loop's bookkeeping, shared by the planner page State and its save loop.
struct PlannerSaveLoopState {
    bool refreshingShared = false;
    std::optional<QString> lastSavedBaseJson; // merge base of the next save
    std::optional<QString> lastSharedJson;    // the stored text last taken in
    bool saveInFlight = false;
    PendingProgrammeText pendingStateJson; // newest text waiting to be saved
    bool restartInProgress = false;
    std::optional<QDate> syncedProgrammeStart;
    std::optional<QDate> syncedProgrammeFinish;
};

// Stores the planner page's programme: one save at a time, only the newest text, each with the
// page's last agreed document as the merge base; after the last one the page takes in what was
// stored (a change merged in from elsewhere shows at once), the project record gets the
// programme's start and handover dates, and the programme's data sources are told.
//
// The loop outlives its page: a text scheduled just before the page closes is still stored (and
// nothing is applied to the closed page). A text that cannot be stored on this device is said on
// the page and stored again on the next background pulse, unless a newer text comes first.
//
// Without a container (a State with no app around it) texts are held as pending and never stored.
// UI thread only.
class ProgrammeSaveLoop final : public QObject, public std::enable_shared_from_this<ProgrammeSaveLoop> {
    Q_OBJECT

public:
    static constexpr const char* kLocalSaveFailedText =
        "The programme could not be saved on this device. Your changes are still on this page.";

    ProgrammeSaveLoop(QString projectId, ProviderContainer* container);
    ~ProgrammeSaveLoop() override;

    // The page whose view takes in what is stored, while it is open.
    void attach(ProgrammePlannerPageState* page) { m_page = page; }

    PlannerSaveLoopState& state() { return m_state; }
    const PlannerSaveLoopState& state() const { return m_state; }

    // Makes `text` the pending text (an older pending or failed one is dropped) and queues the
    // loop behind the current event when none runs.
    void schedule(QString text);
    // The same for the programme as it stands now, written out only when the loop takes it.
    void schedule(ProgrammeStateDocument document);
    // Drops the pending text and a failed one waiting for the next pulse (a restart).
    void dropUnsaved();
    // Finishes once no loop runs.
    QCoro::Task<void> whenIdle();

private:
    void schedulePending(PendingProgrammeText pending);
    void queue();
    QCoro::Task<void> flush();
    void takeInStored(const QString& projectId);
    QCoro::Task<void> syncProjectDates(QString projectId);
    void invalidateProgrammeSources(const QString& projectId);
    void keepForRetry(QString text);
    QCoro::Task<void> retryFailedSave();
    bool pageOpen() const;
    ProviderContainer* container() const;

    QString m_projectId;
    ProviderContainer* m_container = nullptr;
    std::weak_ptr<ProviderContainer*> m_containerLife;
    QPointer<ProgrammePlannerPageState> m_page;
    PlannerSaveLoopState m_state;
    std::optional<QString> m_failedStateJson; // stored again on the next pulse
    Completion<void> m_idle;
};

} // namespace corvane::programme
