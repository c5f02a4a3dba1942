/*
 * Opens the report pack dialog for one visit and hooks it into the reports page. The dialog gets
 * the page's services as callbacks, then the coroutine waits through the service probe and the
 * closing of the dialog before it shares any published link. Registration changes the shared
 * hooks: it installs the pack builder and puts a programme branch in front of the opener that was
 * there before.
 */
#include "features/reports/presentation/site_visits/visit_report_pack_builder.h"

// The controller header reads its owner as a whole widget.
#include <QWidget>

#include "core/backend/supabase_client.h"
#include "core/sharing/external_review_link_share.h"
#include "features/reports/domain/site_visit_report_kind.h"
#include "features/reports/presentation/project_reports/project_reports_controller.h"
#include "features/reports/presentation/project_reports/project_reports_hooks.h"
#include "features/reports/presentation/site_visits/visit_report_documents.h"
#include "features/reports/presentation/site_visits/visit_report_pack_dialog.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorosignal.h>

namespace corvane::reports {

QCoro::Task<void> showDesktopVisitReportPackBuilder(ProjectReportsController& page, projects::Project project,
                                                    actions::ProjectActionItem visit, QList<actions::ProjectActionItem> items) {
    // The page and its widget can go away while the dialog is open, so the code after a wait
    // reaches them through guarded pointers and not through `page`.
    QPointer<ProjectReportsController> controller(&page);
    QPointer<QWidget> owner(page.owner());
    ProviderContainer* container = &page.container();
    VisitReportPackEnvironment environment;
    environment.latestProject = [controller](projects::Project shown) -> QCoro::Task<projects::Project> {
        if (!controller) {
            co_return shown;
        }
        QCoro::Task<projects::Project> rereading = controller->latestProject(shown);
        const projects::Project latest = co_await std::move(rereading);
        co_return latest;
    };
    environment.loadDefaults = [container]() { return loadVisitReportDefaults(container); };
    // Without a configured backend the base address is an empty QUrl.
    environment.backendBase = backend::hasSupabase() ? backend::supabase().url() : QUrl();
    environment.refreshLog = [controller] {
        if (controller) {
            controller->refreshReportExportLog();
        }
    };
    // Copied here because `project` is moved into the dialog below, while the share texts still
    // need the name.
    const QString projectName = project.projectName;
    QPointer<VisitReportPackDialog> dialog =
        new VisitReportPackDialog(std::move(project), std::move(visit), std::move(items), std::move(environment), owner);
    dialog->open();
    QCoro::Task<void> probing = dialog->probeClientLinkService();
    co_await std::move(probing);
    // The user can close the dialog while the probe is still running. `finished` has then already
    // fired, and waiting for it here would never end.
    if (dialog && dialog->isVisible()) {
        co_await qCoro(dialog.data(), &QDialog::finished);
    }
    if (!dialog) {
        co_return;
    }
    // The link is copied before the dialog is handed to deleteLater. Cancelling, or sharing just a
    // ZIP, leaves it empty and nothing more is shared.
    const std::optional<QUrl> link = dialog->link();
    dialog->deleteLater();
    if (!link || !owner) {
        co_return;
    }
    const QString subject = projectName + QStringLiteral(" - Progress reports");
    const QString message = projectName + QStringLiteral(" - Progress report pack\n") + link->toString(QUrl::FullyEncoded);
    QCoro::Task<ExternalReviewLinkShareResult> sharing = shareExternalReviewLink(owner, subject, message);
    co_await std::move(sharing);
}

void registerVisitReportPackBuilder() {
    // Works on a copy of the current hooks, so those not replaced here survive when the set is
    // written back.
    ProjectReportsHooks hooks = projectReportsHooks();
    hooks.showDesktopVisitReportPackBuilder = [](ProjectReportsController& page, projects::Project project, actions::ProjectActionItem visit,
                                                 QList<actions::ProjectActionItem> items) {
        return showDesktopVisitReportPackBuilder(page, std::move(project), std::move(visit), std::move(items));
    };
    // The programme is printed here; every other document goes to the opener already registered.
    const ProjectReportsHooks::VisitReportProducer others = hooks.openVisitReport;
    hooks.openVisitReport = [others](ProjectReportsController& page, projects::Project project, actions::ProjectActionItem visit,
                                     QList<actions::ProjectActionItem> items, QString reportType) -> QCoro::Task<void> {
        if (reportType == siteVisitReportKindTexts(SiteVisitReportKind::Programme).key) {
            return openVisitProgrammeReport(page, std::move(project), std::move(visit), std::move(items));
        }
        if (others) {
            return others(page, std::move(project), std::move(visit), std::move(items), std::move(reportType));
        }
        // With no earlier opener the caller still gets a finished task it can await.
        return []() -> QCoro::Task<void> { co_return; }();
    };
    setProjectReportsHooks(std::move(hooks));
}

} // namespace corvane::reports
