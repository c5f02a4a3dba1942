#pragma once

// The watched programme document of one project, for pages that follow it (the planner's builder
// page, also for the project whose programme it copies), and whether the project has one.

#include "core/state/family.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"

#include <QString>

#include <optional>

namespace corvane::programme {

// Emits the device's copy first when it is not blank, then the loaded document
// (loadProgrammeStateJson) unless it is the same text; none when the project has no programme.
// Runs again on every background sync pulse unless a load is under way.
class ProgrammeStateJsonNotifier : public AsyncNotifier<std::optional<QString>> {
public:
    explicit ProgrammeStateJsonNotifier(QString projectId)
        : m_projectId(std::move(projectId)) {}
    QCoro::Task<std::optional<QString>> build(Ref ref) override;

private:
    QCoro::Task<void> followCopyWithLoaded(Ref ref, QString copy);

    QString m_projectId;
};
extern const Family<AsyncNotifierProvider<ProgrammeStateJsonNotifier>, QString> programmeStateJsonProvider;

// True when programmeStateJsonProvider holds a document that is not blank; answers from the
// device's copy without waiting for the network.
extern const Family<AsyncProvider<bool>, QString> programmeStateExistsProvider;

} // namespace corvane::programme
