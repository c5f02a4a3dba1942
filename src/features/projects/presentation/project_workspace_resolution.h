#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace corvane {
class ProviderContainer;
}

namespace corvane::projects {

// The workspace a new project belongs to, first hit wins: `given` when not blank; the active
// workspace (its pending read awaited for at most 6 s); the first loaded project's workspace; the
// newest visible project's workspace (at most 4 s). None when all are blank. A time limit passed
// fails with TimeoutError. `container` must outlive the wait.
QCoro::Task<std::optional<QString>> resolveProjectWorkspaceId(ProviderContainer* container,
                                                              std::optional<QString> given);

} // namespace corvane::projects
