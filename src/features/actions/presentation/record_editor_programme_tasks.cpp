/*
 * Gathers the programme tasks a record can be linked to by trying two sources in turn. The
 * programme document comes first, cached or loaded, and an answer from it ends the search even
 * when it holds no tasks. Without one, the rows reader from the provider is run under a time
 * limit. Both results pass through the same filter, and failures of the loading and of the row
 * read are swallowed here rather than passed to the caller.
 */
#include "features/actions/presentation/record_editor_programme_tasks.h"

#include "core/async/timeout.h"
#include "core/state/provider_container.h"
#include "features/programme/data/programme_action_link_tasks.h"
#include "features/programme/data/programme_state_storage_shared.h"
#include "features/programme/data/programme_tasks_provider.h"

#include <chrono>
#include <memory>
#include <optional>

namespace corvane::actions {

namespace {

// Holds the repository for as long as its read runs.
QCoro::Task<QList<programme::ProgrammeTask>>
listProgrammeRows(std::shared_ptr<programme::ProgrammeRepository> repository, QString projectId) {
    co_return co_await repository->list(std::move(projectId));
}

// A blank cached document counts as none and leads on to the load, so whitespace in the cache does
// not hide a document that can be loaded.
QCoro::Task<std::optional<QString>> programmeDocumentOf(QString projectId) {
    if (std::optional<QString> cached = programme::readCachedProgrammeStateJson(projectId);
        cached && !cached->trimmed().isEmpty()) {
        co_return cached;
    }
    try {
        co_return co_await programme::loadProgrammeStateJson(projectId);
    } catch (...) {
        // No document to read: the rows are asked next.
    }
    co_return std::nullopt;
}

QList<programme::ProgrammeTask> withoutSections(const QList<programme::ProgrammeTask>& tasks) {
    QList<programme::ProgrammeTask> kept;
    for (const programme::ProgrammeTask& task : tasks) {
        // Lowered before comparing, so "Section" and "SECTION" are dropped too.
        if (task.taskType.toLower() != u"section") {
            kept << task;
        }
    }
    return kept;
}

} // namespace

const Provider<ProgrammeRowsReader> recordEditorProgrammeRowsProvider(
    [](Ref ref) -> ProgrammeRowsReader {
        std::shared_ptr<programme::ProgrammeRepository> repository =
            ref.watch(programme::programmeRepositoryProvider);
        // The lambda is not a coroutine itself: it passes its captured pointer by value to one, so
        // the read does not depend on the lambda outliving its suspensions.
        return [repository](QString projectId) {
            return listProgrammeRows(repository, std::move(projectId));
        };
    },
    {.name = QStringLiteral("recordEditorProgrammeRowsProvider")});

QCoro::Task<QList<programme::ProgrammeTask>> recordEditorProgrammeTasks(ProviderContainer& container,
                                                                        QString projectId) {
    // Read before the first co_await; the container reference is not touched after it.
    const ProgrammeRowsReader readRows = container.read(recordEditorProgrammeRowsProvider);
    const std::optional<QString> document = co_await programmeDocumentOf(projectId);
    // Only an empty optional moves on to the rows. An empty list is an answer and is returned as
    // it is.
    if (const std::optional<QList<programme::ProgrammeTask>> fromDocument =
            programme::programmeActionLinkTasks(document, projectId)) {
        co_return withoutSections(*fromDocument);
    }
    QList<programme::ProgrammeTask> rows;
    try {
        QCoro::Task<QList<programme::ProgrammeTask>> reading = readRows(projectId);
        rows = co_await withTimeout(std::move(reading), std::chrono::seconds(5),
                                    QStringLiteral("Programme tasks"));
    } catch (...) {
        // Without activities the editor still opens; linking waits for the programme.
        rows.clear();
    }
    co_return withoutSections(rows);
}

} // namespace corvane::actions
