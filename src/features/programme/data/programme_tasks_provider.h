#pragma once

// The one programme repository and the watched task list of one project.

#include "core/state/family.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "features/programme/data/programme_repository.h"

#include <QList>
#include <QString>

#include <memory>

namespace corvane::programme {

// Built on the backend client; rebuilt when the client changes.
extern const Provider<std::shared_ptr<ProgrammeRepository>> programmeRepositoryProvider;

// ProgrammeRepository::list of the project; reads again on every background sync pulse unless a
// read is under way. Disposed when nothing watches it.
class ProgrammeTasksNotifier : public AsyncNotifier<QList<ProgrammeTask>> {
public:
    explicit ProgrammeTasksNotifier(QString projectId)
        : m_projectId(std::move(projectId)) {}
    QCoro::Task<QList<ProgrammeTask>> build(Ref ref) override;

private:
    QString m_projectId;
};
extern const Family<AsyncNotifierProvider<ProgrammeTasksNotifier>, QString> programmeTasksProvider;

} // namespace corvane::programme
