// Restarting the programme from the planner page State: the programme is deleted everywhere and
// the page leaves for programme setup.
#include "features/programme/presentation/programme_planner_page_state.h"

#include "core/state/provider_container.h"
#include "features/programme/data/programme_pdf_import_provider.h"
#include "features/programme/data/programme_state_provider.h"
#include "features/programme/data/programme_state_storage_shared.h"

#include <QPointer>

#include <chrono>
#include <exception>

namespace corvane::programme {

QString programmeSetupRoute(const QString& projectId) {
    return QStringLiteral("/projects/") + projectId + QStringLiteral("/programme");
}

// Asks first, then stops saving, waits for a running save and deletes the stored programme. A
// failed delete turns saving back on. After a successful one restartInProgress stays set, which
// also keeps refreshSharedProgramme from loading anything into this page.
QCoro::Task<void> ProgrammePlannerPageState::restartProgramme() {
    if (!m_services.dialogs || !m_open) {
        co_return;
    }
    // The page can be destroyed at each co_await below, so self is tested before a member is used
    // again.
    const QPointer<ProgrammePlannerPageState> self(this);
    QCoro::Task<bool> asked = m_services.dialogs->confirmProgrammeRestart();
    const bool confirmed = co_await std::move(asked);
    if (!confirmed || !self || !m_open) {
        co_return;
    }
    // Copied into locals while the page is known to exist: the rest has to finish even if it
    // closes, and the shared pointer keeps the save loop alive until then.
    const std::shared_ptr<ProgrammeSaveLoop> loop = m_saveLoop;
    const QString projectId = m_arguments.projectId;
    const QString shown = programmeStateText();
    ProviderContainer* const container = m_services.container;
    const std::weak_ptr<ProviderContainer*> containerLife =
        container ? container->life() : std::weak_ptr<ProviderContainer*>();

    loop->state().restartInProgress = true;
    loop->dropUnsaved();
    // A save still running could write the programme back after the delete.
    co_await loop->whenIdle();
    bool removed = true;
    try {
        QCoro::Task<void> clear = clearProgrammeStateJson(projectId);
        co_await std::move(clear);
    } catch (const std::exception&) {
        removed = false;
    }
    const bool open = self && self->m_open;
    if (!removed) {
        loop->state().restartInProgress = false;
        // The unsaved text dropped above would otherwise wait for the next edit.
        if (open) {
            if (m_services.messages) {
                m_services.messages->showMessageFor(QString::fromUtf8(kRestartFailedText), std::chrono::seconds(4));
            }
            scheduleProgrammeStateSave();
        } else {
            // With the page closed there is no document to save from, so the text captured before
            // the delete goes back to the loop.
            loop->schedule(shown);
        }
        co_return;
    }
    // The container is a raw pointer, so its life token decides whether it may be used. A null
    // container gives an empty token, which counts as expired.
    if (!containerLife.expired()) {
        container->set(programmePdfImportDraftProvider(projectId), QList<ProgrammeTask>());
        container->invalidate(programmeStateJsonProvider(projectId));
        container->invalidate(programmeStateExistsProvider(projectId));
    }
    if (open && m_services.place) {
        m_services.place->go(programmeSetupRoute(projectId));
    }
}

} // namespace corvane::programme
