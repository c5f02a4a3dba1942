/*
 * Runs what the potential events tab can start: the record dialog, the rebuilt record PDF and the
 * deletion, each a coroutine that nobody waits for. The closure installed by addPotentialEventsTab
 * builds a new tab widget from the site records every time it is called, so progress can't be kept
 * in the tab; it lives in one PotentialEventBusy shared by the closure and the coroutines. The
 * dialog and PDF coroutines set their mark, have the page redraw, do the work, then clear the mark
 * and redraw again. Page and controller are held through QPointer because either may go while a
 * coroutine is suspended, whereas the container is a plain reference and must outlive them all.
 */
#include "features/delay_logs/presentation/potential_event_actions.h"

#include "core/async/tasks.h"
#include "core/state/provider_container.h"
#include "core/theme/corvane_snack_bar.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/actions/data/repository/project_action_items_repository.h"
#include "features/delay_logs/presentation/correspondence_library.h"
#include "features/delay_logs/presentation/delay_log_confirmation.h"
#include "features/delay_logs/presentation/delay_log_controller.h"
#include "features/delay_logs/presentation/delay_log_exports.h"
#include "features/delay_logs/presentation/event_record_hooks.h"
#include "features/delay_logs/domain/early_warning_notice.h"
#include "core/pdf/pdf_output.h"
#include "features/issued_documents/data/report_export_register.h"
#include "features/delay_logs/presentation/potential_events_tab.h"

#include <QPointer>

#include <exception>

namespace corvane::delay_logs {

namespace {

using actions::ProjectActionItem;

// What the tab shows while a dialog is prepared or open and while a record PDF is rebuilt; shared
// by the tab's callbacks and the operations, which may outlive the page.
struct PotentialEventBusy {
    // One flag for the whole tab, not one for each record: a dialog open for one record holds back
    // the next one, whichever row asks for it.
    bool opening = false;
    // Id of the record whose PDF is being rebuilt, empty when none is. As there is one slot, a
    // click on record B while A is being rebuilt does nothing.
    std::optional<QString> reprintingId;
};

// The busy marks are not part of the controller's state, so a change to them reaches the page only
// by emitting the controller's signal on its behalf. Once the controller is gone this does
// nothing.
void redrawTab(const QPointer<DelayLogController>& controller) {
    if (controller) {
        emit controller->changed();
    }
}

// Everything but the container is taken by value, so that it is kept in the coroutine's frame: the
// click handler that started it has returned long before the dialog closes. No initial item means
// a new record.
QCoro::Task<void> openPotentialEvent(QPointer<QWidget> page, ProviderContainer& container, QPointer<DelayLogController> controller,
                                     std::shared_ptr<PotentialEventBusy> busy, DelayLogEventRecordHooks::ShowNoticeSheet sheet,
                                     projects::Project project, std::optional<ProjectActionItem> initialItem) {
    // There is no co_await between this test and the setting of the flag, so two quick clicks
    // can't both get through.
    if (busy->opening || !controller) {
        co_return;
    }
    busy->opening = true;
    redrawTab(controller);
    // Copied out before the first suspension, because the controller may no longer exist when the
    // dialog saves.
    const QString projectId = controller->projectId();
    try {
        const projects::Project latest = co_await controller->latestProject(project);
        const programme::ProgrammeTitleDefaults defaults = co_await loadDelayPdfDefaults(container, latest.workspaceId);
        const auto source = actions::projectActionItemsProvider(projectId);
        const QList<ProjectActionItem> records = co_await container.future(source);
        // The page may have closed during the three waits above. The dialog is then skipped, but
        // the flag is still cleared at the end.
        if (page) {
            const bool isNew = !initialItem.has_value();
            // The captures live in this closure and not in the frame of the save it starts, so the
            // closure has to outlast each save. As a local of this coroutine it stays until the
            // sheet's task has ended.
            const DelayLogEventRecordHooks::SaveRecord save = [&container, projectId, isNew](ProjectActionItem record)
                -> QCoro::Task<ProjectActionItem> {
                const std::shared_ptr<actions::ProjectActionItemsRepository> repository =
                    container.read(actions::projectActionItemsRepositoryProvider);
                ProjectActionItem stored;
                if (isNew) {
                    stored = co_await repository->create(record);
                } else {
                    stored = co_await repository->update(record);
                }
                // Reached only when the store succeeded; an exception from create or update passes
                // to whoever awaits the save and leaves the loaded list as it was.
                container.invalidate(actions::projectActionItemsProvider(projectId));
                const ProjectActionItem handedBack = stored;
                co_return handedBack;
            };
            co_await sheet(page.data(), records, defaults, initialItem, save, latest);
            // Runs after the dialog however it was closed, with or without a save, so the list and
            // the controller's state are read afresh either way.
            container.invalidate(source);
            if (controller) {
                fireAndForget(controller->loadState());
            }
        }
    } catch (const std::exception& error) {
        if (page) {
            showCorvaneSnackBar(page.data(), QStringLiteral("The potential event could not be opened. ") + QString::fromUtf8(error.what()));
        }
    }
    // Placed after the catch so that success, a closed page and a reported error all release the
    // tab. The early return at the top doesn't come here, since the flag then belongs to the call
    // still running.
    busy->opening = false;
    redrawTab(controller);
}

// Every reprint is one more entry in the register of issued documents for the reference.
QCoro::Task<void> reprintPotentialEvent(QPointer<QWidget> page, ProviderContainer& container, QPointer<DelayLogController> controller,
                                        std::shared_ptr<PotentialEventBusy> busy,
                                        DelayLogEventRecordHooks::BuildPotentialEventRecord build, projects::Project project,
                                        ProjectActionItem item) {
    // Any id in the slot stops a second rebuild, also one for a different record.
    if (busy->reprintingId || !controller) {
        co_return;
    }
    busy->reprintingId = item.id;
    redrawTab(controller);
    try {
        const projects::Project latest = co_await controller->latestProject(project);
        const programme::ProgrammeTitleDefaults defaults = co_await loadDelayPdfDefaults(container, latest.workspaceId);
        const QByteArray bytes = co_await build(defaults, item, latest);
        const QString reference = item.displayReference();
        issued_documents::PdfReportExport issue;
        issue.bytes = bytes;
        // With slugs a for the project and b for the reference, the name is
        // a-b-potential-event-record.pdf.
        issue.fileName = slug(latest.projectName) + QLatin1Char('-') + slug(reference) + QStringLiteral("-potential-event-record.pdf");
        issue.issuedTo = earlyWarningRecipient(item);
        issue.projectId = latest.id;
        issue.reference = reference;
        issue.reportType = QStringLiteral("Potential Event Record");
        issue.title = reference + QStringLiteral(" - ") + item.title;
        issue.workspaceId = latest.workspaceId;
        // Recorded before the print step, so the entry is made even when that step fails or is
        // cancelled. A returned notice is shown but doesn't stop the PDF from opening.
        const std::optional<QString> notice = co_await issued_documents::recordPdfReportExportTelling(issue);
        if (notice && page) {
            showCorvaneSnackBar(page.data(), *notice);
        }
        // Ignores the page format it is asked for and hands back the finished bytes, so what is
        // printed is the same document that was recorded.
        const PdfOutput::LayoutCallback layout = [bytes](pdf::PageFormat) -> QCoro::Task<QByteArray> { co_return bytes; };
        const pdf::PageFormat format = pdf::PageFormat::a4();
        const QString jobName = QStringLiteral("Corvane report");
        co_await PdfOutput::layoutPdf(layout, format, jobName);
    } catch (const std::exception& error) {
        if (page) {
            showCorvaneSnackBar(page.data(), QStringLiteral("Potential event record PDF could not open. ") + QString::fromUtf8(error.what()));
        }
    }
    busy->reprintingId.reset();
    redrawTab(controller);
}

// Only the site record goes: its uploaded PDFs stay in the correspondence store and its entries
// in the register of issued documents stay, as records of what was sent.
QCoro::Task<void> deletePotentialEvent(QPointer<QWidget> page, ProviderContainer& container,
                                       QPointer<DelayLogController> controller, ProjectActionItem item) {
    if (!page) {
        co_return;
    }
    const QString reference = item.displayReference();
    const QString message = QStringLiteral("This removes ") + reference +
                            QStringLiteral(" from the Project Event Register. Any correspondence already sent to the client "
                                           "will not be recalled.");
    const bool confirmed = co_await confirmDeleteRecord(page.data(), QStringLiteral("Delete event"), message,
                                                        QStringLiteral("Delete potential event?"));
    // The page is tested again after the question: if it closed in the meantime nothing is
    // deleted, even on a yes.
    if (!confirmed || !page) {
        co_return;
    }
    try {
        const std::shared_ptr<actions::ProjectActionItemsRepository> repository =
            container.read(actions::projectActionItemsRepositoryProvider);
        // If this throws, the two reloads below are skipped and the user gets the message instead.
        co_await repository->deleteRecord(item.id);
        container.invalidate(actions::projectActionItemsProvider(item.projectId));
        if (controller) {
            fireAndForget(controller->loadState());
        }
    } catch (const std::exception& error) {
        if (page) {
            showCorvaneSnackBar(page.data(), QStringLiteral("The potential event could not be deleted. ") + QString::fromUtf8(error.what()));
        }
    }
}

} // namespace

// A body that is already set wins, so calling this on handlers that have one changes nothing. The
// project is passed as a function because it may not be loaded yet when the tab is wired.
void addPotentialEventsTab(DelayLogPageHandlers& handlers, QWidget* page, ProviderContainer& container,
                           DelayLogController* controller, std::function<std::optional<projects::Project>()> project) {
    if (handlers.potentialEventsBody) {
        return;
    }
    const QPointer<QWidget> pageAlive(page);
    const QPointer<DelayLogController> controllerAlive(controller);
    // Created once for each wiring and captured by the closure, so the marks survive each rebuild
    // of the tab.
    const auto busy = std::make_shared<PotentialEventBusy>();
    handlers.potentialEventsBody = [pageAlive, &container, controllerAlive, busy,
                                    project](const AsyncValue<QList<ProjectActionItem>>& siteRecords) {
        PotentialEventsTabInputs inputs;
        inputs.siteRecords = siteRecords;
        inputs.opening = busy->opening;
        inputs.reprintingId = busy->reprintingId;
        // Looked up at each build and not at wiring time, so a dialog or builder registered later
        // is picked up the next time the tab is built.
        const DelayLogEventRecordHooks& hooks = delayLogEventRecordHooks();
        // Without a registered dialog onNew and onOpen stay empty, which the tab shows as disabled
        // buttons.
        if (const DelayLogEventRecordHooks::ShowNoticeSheet sheet = hooks.showEarlyWarningNoticeSheet) {
            const auto open = [pageAlive, &container, controllerAlive, busy, project, sheet](std::optional<ProjectActionItem> initial) {
                // The project is read at the moment of the click; with none loaded the click has
                // no effect.
                if (const std::optional<projects::Project> shown = project()) {
                    fireAndForget(openPotentialEvent(pageAlive, container, controllerAlive, busy, sheet, *shown, std::move(initial)));
                }
            };
            inputs.onNew = [open] { open(std::nullopt); };
            // Serves both the log button of a pending row and Edit on a logged row. Either way the
            // record exists already, so the save updates it and doesn't create one.
            inputs.onOpen = [open](const ProjectActionItem& item) { open(item); };
        }
        if (const DelayLogEventRecordHooks::BuildPotentialEventRecord build = hooks.buildPotentialEventRecord) {
            inputs.onReprint = [pageAlive, &container, controllerAlive, busy, project, build](const ProjectActionItem& item) {
                if (const std::optional<projects::Project> shown = project()) {
                    fireAndForget(reprintPotentialEvent(pageAlive, container, controllerAlive, busy, build, *shown, item));
                }
            };
        }
        inputs.onStatusChanged = [controllerAlive](const ProjectActionItem& item, const QString& status) {
            if (controllerAlive) {
                fireAndForget(controllerAlive->updatePotentialEventStatus(item, status));
            }
        };
        inputs.onShowCorrespondence = [pageAlive, controllerAlive](const ProjectActionItem& item) {
            if (pageAlive && controllerAlive) {
                fireAndForget(showCorrespondenceLibrary(
                    pageAlive.data(), potentialEventCorrespondence(item),
                    QStringLiteral("No PDF correspondence has been uploaded for this potential event."), item.displayReference(),
                    controllerAlive->projectId()));
            }
        };
        inputs.onDelete = [pageAlive, &container, controllerAlive](const ProjectActionItem& item) {
            fireAndForget(deletePotentialEvent(pageAlive, container, controllerAlive, item));
        };
        // The tab is handed over without a parent, so the caller has to take ownership. The cast
        // fixes the closure's return type as QWidget*.
        return static_cast<QWidget*>(new PotentialEventsTab(std::move(inputs)));
    };
}

} // namespace corvane::delay_logs
