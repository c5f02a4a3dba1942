/*
 * Exports the operational labour model as a PDF: it saves the model, loads the company defaults,
 * builds the document from a copy, records the export and shows the outcome on the page. Each step
 * waits for the one before, and a standard exception from one of them ends in a single failure
 * message. The controller and page are held weakly because either can disappear during a wait.
 */
#include "features/labour/presentation/operational_labour_schedule/operational_labour_pdf_export.h"

#include "core/theme/corvane_snack_bar.h"
#include "features/issued_documents/data/report_export_register.h"
#include "features/labour/data/labour_model_pdf_service.h"
#include "features/labour/presentation/labour_model_controller.h"
#include "features/labour/presentation/operational_labour_schedule/operational_schedule_model.h"

#include <QScopeGuard>

#include <optional>
#include <stdexcept>

namespace corvane::labour {

namespace {

const QString kOperationalLabourReport = QStringLiteral("Operational Labour Model");
// Must match the start of the message the controller sends when a save fails; if the two differ,
// the failure goes unnoticed and the export carries on.
const QString kLabourSaveFailurePrefix = QStringLiteral("The labour model could not be saved. ");

} // namespace

QCoro::Task<void> downloadOperationsPdf(QPointer<LabourModelController> controller, QPointer<QWidget> page,
                                        projects::Project project) {
    // A second request while an export is running ends here, as does one without a loaded model.
    if (!controller || !controller->model() || controller->isLoading() || controller->isExportingPdf()) {
        co_return;
    }
    // Set before the first wait, so a repeated click already finds the export running.
    controller->setExportingPdf(true);
    // Clears the flag on every way out, early returns and exceptions included, provided the
    // controller still exists.
    const auto finished = qScopeGuard([controller] {
        if (controller) {
            controller->setExportingPdf(false);
        }
    });
    try {
        // The save tells its own failure and never throws; the export must not go on as if the
        // model were stored.
        auto saveFailure = std::make_shared<std::optional<QString>>();
        // Connected before the save starts, so a message sent during it is caught. The result is
        // shared with the lambda, so it stays valid for as long as the connection does.
        const QMetaObject::Connection listening =
            QObject::connect(controller, &LabourModelController::messageRequested, controller,
                             [saveFailure](const QString& text) {
                                 if (text.startsWith(kLabourSaveFailurePrefix)) {
                                     *saveFailure = text;
                                 }
                             });
        co_await controller->save(false);
        QObject::disconnect(listening);
        if (*saveFailure) {
            // Goes to the handler below, so the user reads that the PDF could not be created
            // followed by the save's own message.
            throw std::runtime_error(saveFailure->value().toStdString());
        }
        const programme::ProgrammeTitleDefaults defaults =
            co_await LabourModelController::loadLabourDefaults(project.workspaceId);
        // The controller may have gone or lost its model during the two waits, so both are tested
        // again.
        if (!controller || !controller->model()) {
            co_return;
        }
        // Copied so that edits made while the PDF is being built do not reach it. The weeks are
        // worked out next without a wait in between, so they belong to the same state of the
        // model.
        const ProjectLabourModel model = controller->model()->deepCopy();
        const std::vector<QDate> weeks =
            operationalLabourWeeks(controller->model(), controller->calendar(), project);
        const LabourModelPdfService service;
        const std::optional<QByteArray> logo = defaults.companyLogoBytes();
        const QByteArray bytes =
            co_await service.shareOperationsLabourModel(logo, defaults.companyName, model, project, weeks);

        issued_documents::PdfReportExport issue;
        issue.bytes = bytes;
        issue.fileName = project.projectName + QStringLiteral("-operational-labour-model.pdf");
        issue.issuedTo = project.clientName;
        issue.projectId = project.id;
        // A project without a job number is registered under its name.
        issue.reference = project.jobNumber.value_or(project.projectName);
        issue.reportType = kOperationalLabourReport;
        issue.title = kOperationalLabourReport;
        issue.workspaceId = project.workspaceId;
        QCoro::Task<std::optional<QString>> recording = issued_documents::recordPdfReportExportTelling(issue);
        const std::optional<QString> notice = co_await std::move(recording);
        if (page) {
            // A notice from the recording replaces the success message.
            showCorvaneSnackBar(page, notice.value_or(QStringLiteral("Operational Labour Model PDF created.")));
        }
    } catch (const std::exception& failure) {
        // If the page was closed meanwhile, the failure is not shown.
        if (page) {
            showCorvaneSnackBar(page, QStringLiteral("The Labour Model PDF could not be created. ") +
                                          QString::fromUtf8(failure.what()));
        }
    }
}

} // namespace corvane::labour
