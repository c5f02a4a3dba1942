#pragma once

// The watched labour model of a project: its change signals and the model loaded again on each.
// Both are dropped when their last watcher leaves, which closes the subscription.

#include "core/state/family.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "features/labour/data/project_labour_model_storage.h"
#include "features/labour/domain/labour_model.h"

#include <QString>

#include <memory>

namespace corvane::labour {

// Counts the change signals of watchProjectLabourModel while watched (the first comes when the
// subscription is joined); each new count tells watchers the row may have changed.
class ProjectLabourModelChangesNotifier : public Notifier<int> {
public:
    explicit ProjectLabourModelChangesNotifier(QString projectId)
        : m_projectId(std::move(projectId)) {}
    int build(Ref ref) override;

private:
    QString m_projectId;
};
extern const Family<NotifierProvider<ProjectLabourModelChangesNotifier>, QString> projectLabourModelChangesProvider;

// loadProjectLabourModel of the project, loaded again on every change signal.
extern const Family<AsyncProvider<ProjectLabourModel>, QString> projectLabourModelProvider;

} // namespace corvane::labour
