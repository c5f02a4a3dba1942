// Loading the saved programme into the planner page State.
#include "features/programme/presentation/programme_planner_page_state.h"

#include "core/async/tasks.h"
#include "features/programme/data/programme_state_storage_shared.h"

#include <QPointer>

namespace corvane::programme {

QCoro::Task<void> ProgrammePlannerPageState::loadExistingProgramme() {
    const QString projectId = m_arguments.projectId;
    const std::optional<QString> cached = readCachedProgrammeStateJson(projectId);
    std::optional<QString> text = cached;
    bool backendReached = true;
    const QPointer<ProgrammePlannerPageState> self(this);
    if (!text) {
        QCoro::Task<ProgrammeStateLoad> load = loadProgrammeStateJsonChecked(projectId);
        const ProgrammeStateLoad loaded = co_await std::move(load);
        text = loaded.text;
        backendReached = loaded.backendReached;
    }
    const std::optional<SavedProgrammeState> decoded = text ? decodeProgrammeState(*text) : std::nullopt;
    if (!self || !self->m_open) {
        co_return;
    }
    rebuild([&] {
        if (decoded) {
            applyProgrammeState(*decoded);
        }
        m_loadingProgramme = false;
        m_programmeUnread = !text && !backendReached;
        m_shownFromDeviceCopy = text && !backendReached;
        saveLoop().lastSharedJson = text;
        // Over a stored document this version cannot read, the merge base is that document: the
        // first save then replaces all of it, where a base of the adopted template would keep
        // every value the user left alone from the stored one, the unreadable one among them.
        const bool unreadable = text && !text->trimmed().isEmpty() && !decoded;
        saveLoop().lastSavedBaseJson = unreadable ? *text : programmeStateText();
    });
    if (cached) {
        afterNextFrame([this] { fireAndForget(refreshSharedProgramme()); });
    }
    if (!text && !backendReached) {
        // Nothing on the device and no answer from the backend: the project may well have a
        // programme. The page shows the template without saving it, and the shared-copy pulse
        // takes the stored programme once the backend answers.
        showMessage(QStringLiteral("The programme could not be loaded: the backend was not reached. Changes are not saved until it can be read."));
    }
    if (!decoded || decoded->trades.isEmpty()) {
        // A stored document this version cannot read may still be someone's programme: adopting
        // the template must not save the starter rows over it before the user changes anything.
        const bool unreadable = text && !text->trimmed().isEmpty() && !decoded;
        co_await loadTradeTemplate(!unreadable && !m_programmeUnread);
    }
}

} // namespace corvane::programme
