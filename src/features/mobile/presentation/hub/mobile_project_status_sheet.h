#pragma once

#include "features/projects/domain/project.h"

#include <qcoro/qcorotask.h>

#include <functional>

class QWidget;

namespace corvane {
class ProviderContainer;
}

namespace corvane::mobile {

// "Change project status": the sign-off history, one tile per status, "Record verbal client
// sign-off…" unless completed and "Delete project" for a company admin (the member read once).
// A different status is written and announced; the same one or a dismissal sends nothing. A
// confirmed delete is refused while this device holds the project's queued writes; done, it runs
// `afterDelete` (back to the project list). Messages show only while `context` (the hub) lives.
QCoro::Task<void> showMobileProjectStatusSheet(QWidget* context, ProviderContainer& container, projects::Project project,
                                               std::function<void()> afterDelete);

// "Delete “<name>” and its linked project records? This cannot be undone."
QString mobileProjectDeleteQuestion(const QString& projectName);

} // namespace corvane::mobile
