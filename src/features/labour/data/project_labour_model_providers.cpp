/*
 * Turns change signals into reloads: the notifier raises a count on each signal, and the model
 * provider watches that count, so it loads again whenever the count changes.
 */
#include "features/labour/data/project_labour_model_providers.h"

namespace corvane::labour {

namespace {

QCoro::Task<ProjectLabourModel> loadWatchedLabourModel(Ref ref, QString projectId) {
    // Watched before the load starts, so a signal that arrives during the load is not missed.
    ref.watch(projectLabourModelChangesProvider(projectId));
    QCoro::Task<ProjectLabourModel> loading = loadProjectLabourModel(projectId);
    ProjectLabourModel model = co_await std::move(loading);
    co_return model;
}

} // namespace

int ProjectLabourModelChangesNotifier::build(Ref ref) {
    // Lets a late signal see that the notifier is gone before it touches this.
    const std::weak_ptr<void> alive = lifetime();
    auto watch = std::make_shared<std::unique_ptr<ProjectLabourModelWatch>>();
    *watch = watchProjectLabourModel(m_projectId, [this, alive]() {
        if (!alive.expired())
            setState(state() + 1);
    });
    // The subscription lives as long as this build: disposal (the last watcher gone) closes it.
    ref.onDispose([watch]() { watch->reset(); });
    return 0;
}

const Family<NotifierProvider<ProjectLabourModelChangesNotifier>, QString>
    projectLabourModelChangesProvider(ProviderOptions{.name = QStringLiteral("projectLabourModelChangesProvider")});

const Family<AsyncProvider<ProjectLabourModel>, QString>
    projectLabourModelProvider(loadWatchedLabourModel, {.name = QStringLiteral("projectLabourModelProvider")});

} // namespace corvane::labour
