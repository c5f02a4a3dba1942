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
    const QPointer<ProgrammePlannerPageState> self(this);
    if (!text) {
        QCoro::Task<std::optional<QString>> load = loadProgrammeStateJson(projectId);
        text = co_await std::move(load);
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
        saveLoop().lastSharedJson = text;
        saveLoop().lastSavedBaseJson = programmeStateText();
    });
    if (cached) {
        afterNextFrame([this] { fireAndForget(refreshSharedProgramme()); });
    }
    if (!decoded || decoded->trades.isEmpty()) {
        // A stored document this version cannot read may still be someone's programme: adopting
        // the template must not save the starter rows over it before the user changes anything.
        const bool unreadable = text && !text->trimmed().isEmpty() && !decoded;
        co_await loadTradeTemplate(!unreadable);
    }
}

} // namespace corvane::programme
