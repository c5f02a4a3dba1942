/*
 * Collects adapters around the design review providers, row rules, PDF service and workspace page
 * in one hooks struct and installs it in the milestones feature. Work that has to wait is written
 * as coroutines, and the immediate conversions are small lambdas. The log hook and the reload hook
 * must name the same provider, since reloading works by invalidating what the log hook reads.
 */
#include "features/design_register/presentation/health_check_registration.h"

#include "features/design_register/presentation/design_workspace_page.h"

#include "features/design_review/data/design_register_pdf_service.h"
#include "features/design_review/data/meeting_action_sources.h"
#include "features/design_review/domain/meeting_action_rows.h"
#include "features/milestones/data/health_check_hooks.h"
#include "features/milestones/presentation/project_health_check_page.h"

#include "core/navigation/page_navigator.h"
#include "core/state/provider_container.h"

#include <QPointer>

namespace corvane::design {

namespace {

// The arguments are taken by value so that the coroutine holds its own copies while it waits; a
// reference could outlive the caller's variable.
QCoro::Task<QList<actions::ProjectActionItem>> healthCheckLog(Ref ref, QString projectId) {
    const auto source = projectMeetingActionsProvider(projectId);
    QList<actions::ProjectActionItem> records = co_await ref.future(source);
    co_return records;
}

QCoro::Task<bool> healthCheckMayEdit(Ref ref, QString projectId) {
    const auto source = meetingActionEditProvider(projectId);
    const bool allowed = co_await ref.future(source);
    co_return allowed;
}

// The service and the options are locals of the coroutine, so they stay alive until the build has
// finished. The records and labels are moved on, as these parameters are already private copies.
QCoro::Task<QByteArray> healthCheckPdf(programme::ProgrammeTitleDefaults defaults, projects::Project project,
                                       QList<DesignRecord> rows, QMap<QString, QString> groupLabels) {
    DesignRegisterPdfOptions options;
    options.reportTitle = milestones::kHealthCheckTitle;
    options.healthChecklist = true;
    options.recordGroupLabels = std::move(groupLabels);
    const DesignRegisterPdfService service;
    const QByteArray bytes =
        co_await service.build(std::move(defaults), std::move(project), std::move(rows), options);
    co_return bytes;
}

QCoro::Task<void> openHealthCheckDesignWorkspace(ProviderContainer& container, PageNavigator& navigator,
                                                 QString projectId) {
    QPointer<PageNavigator> held(&navigator);
    // The builder captures the container by reference, so the container must outlive the push. The
    // navigator is captured through a QPointer, which gives the page a null pointer instead of a
    // dangling one if the navigator has gone.
    auto pushing = navigator.pushPageAndWait([&container, held, projectId](QWidget* parent) {
        return new DesignWorkspacePage(container, held.data(), projectId, DesignWorkspaceOptions{}, parent);
    });
    co_await std::move(pushing);
}

} // namespace

// Fills every hook it provides before handing over the struct, which is moved and must not be used
// afterwards.
void registerHealthCheckHooks() {
    milestones::HealthCheckHooks hooks;
    hooks.log = healthCheckLog;
    hooks.reloadLog = [](ProviderContainer& container, QString projectId) {
        container.invalidate(projectMeetingActionsProvider(projectId));
    };
    hooks.mayEdit = healthCheckMayEdit;
    hooks.row = [](const actions::ProjectActionItem& check, const projects::Project& project) {
        return meetingActionRow(check, project);
    };
    hooks.patch = [](const actions::ProjectActionItem& check, const Json& changes, const DateTime& now,
                     const std::optional<QString>& userId) {
        return meetingActionPatch(check, changes, now, userId);
    };
    hooks.pdf = healthCheckPdf;
    hooks.openDesignWorkspace = openHealthCheckDesignWorkspace;
    milestones::setHealthCheckHooks(std::move(hooks));
}

} // namespace corvane::design
