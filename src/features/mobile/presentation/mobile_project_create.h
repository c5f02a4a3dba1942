#pragma once

#include "features/projects/domain/project_status.h"
#include "features/projects/presentation/project_form_controller.h"

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QWidget;

namespace corvane {
class ProviderContainer;
}

namespace corvane::permissions {
struct WorkspaceMember;
}

// The two flows the site project list's header starts: adding a project for a chosen stage and
// asking for the personal account to be deleted.
namespace corvane::mobile {

// "Lead", "Tendering", "Tender Submitted", "Pre-start", "Active", "Defects Period", "On-Hold",
// "Completed".
QStringList mobileProjectCreateStages();
// The status whose label is exactly the stage; none for the three pre-construction stages.
std::optional<projects::ProjectStatus> mobileProjectCreateStatus(const QString& stage);
// A company admin or manager whose member status is exactly "active".
bool mayCreateMobileProject(const permissions::WorkspaceMember& member);

// Opens the project form; tests give a double.
using MobileProjectFormOpener =
    std::function<QCoro::Task<void>(QWidget* context, ProviderContainer& container, projects::ProjectFormOptions options)>;

// Awaits the member and the workspace, offers the stage sheet and opens the form (mobile layout)
// for the chosen stage. Ends quietly for anyone else or once `context` is gone. `container` must
// outlive `context`.
QCoro::Task<void> showMobileProjectCreate(QWidget* context, ProviderContainer& container,
                                          MobileProjectFormOpener openForm = {});

// Confirmation, the personal-account deletion request and its receipt; a failure is shown in a
// snack bar.
QCoro::Task<void> showMobileAccountDeletion(QWidget* context, ProviderContainer& container);

} // namespace corvane::mobile
