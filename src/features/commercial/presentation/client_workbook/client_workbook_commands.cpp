/*
 * Runs the two workbook commands of the commercial page: exporting a statement to Excel and
 * importing the client's answers from a returned file. Export saves the page, asks for a
 * statement, loads the defaults, then builds and downloads the workbook. Import parses the file,
 * checks its project, asks for the statement and the decision time, then applies the changed
 * answers through the controller and saves. Each wait may outlast the page, so the controller is
 * fetched anew through `openWorkbookController` before it is used again. Cancelling ends a command
 * silently, while exceptions go to the page if it still exists.
 */
#include "features/commercial/presentation/client_workbook/client_workbook_commands.h"

#include "core/backend/supabase_provider.h"
#include "core/files/download_file.h"
#include "core/platform/file_open_dialog.h"
#include "core/state/provider_container.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/time/clock.h"
#include "core/xlsx/workbook_package.h"
#include "features/commercial/data/commercial_document_defaults.h"
#include "features/commercial/presentation/client_workbook/client_excel_dialogs.h"
#include "features/commercial/presentation/commercial_page.h"
#include "features/commercial/presentation/commercial_page_controller.h"
#include "features/commercial/workbook/commercial_financial_xlsx.h"
#include "features/commercial/workbook/statement_exchange/client_workbook_export.h"
#include "features/commercial/workbook/statement_exchange/client_workbook_import.h"

#include <functional>
#include <stdexcept>

namespace corvane::commercial {

namespace {

// The page's controller while the page is open; none once it has gone or closed.
CommercialPageController* openWorkbookController(const QPointer<CommercialPage>& page) {
    // The tests run in this order because each one dereferences what the one before has checked.
    if (!page || !page->controller() || !page->controller()->isOpen()) {
        return nullptr;
    }
    return page->controller();
}

// True means that the page is still open once `saveNow` has returned. An exception from the save
// passes through to the caller's catch block.
QCoro::Task<bool> savedBeforeWorkbook(QPointer<CommercialPage> page, projects::Project project) {
    CommercialPageController* controller = openWorkbookController(page);
    if (!controller) {
        co_return false;
    }
    const QString projectId = project.id;
    const std::optional<QString> workspaceId = project.workspaceId;
    co_await controller->saveNow(projectId, workspaceId);
    co_return openWorkbookController(page) != nullptr;
}

// One response for "Main works" gives "1 client response imported into Main works."; 0 or 3 take
// the plural.
QString importedCountText(size_t count, const QString& statementName) {
    return QString::number(count) + QStringLiteral(" client response") +
           (count == 1 ? QString() : QStringLiteral("s")) + QStringLiteral(" imported into ") +
           statementName + u'.';
}

} // namespace

// `container` is held by reference across waits, so it is read only straight after a check that
// the page is still open.
QCoro::Task<void> downloadCommercialClientExcel(QPointer<CommercialPage> page, ProviderContainer& container,
                                                projects::Project project) {
    try {
        const bool saved = co_await savedBeforeWorkbook(page, project);
        if (!saved) {
            co_return;
        }
        // Used without a null check because `saved` is true only when the page was found open
        // after the save.
        const CommercialStatement chosenFrom = openWorkbookController(page)->statement();
        const std::optional<CommercialExcelSelection> selection =
            co_await chooseFinancialStatementForExcel(page, chosenFrom);
        if (!selection || !openWorkbookController(page)) {
            co_return;
        }
        // The application's client, read while the page (and so the application) is still there.
        backend::SupabaseClient* client = container.read(backend::supabaseProvider);
        const std::optional<QString> workspaceId = project.workspaceId;
        const programme::ProgrammeTitleDefaults defaults =
            co_await loadCommercialDefaults(client, workspaceId);
        // Loading the defaults was another wait, so the earlier check no longer counts.
        CommercialPageController* controller = openWorkbookController(page);
        if (!controller) {
            co_return;
        }
        // The statement is read again from the controller, since it may have changed during the
        // dialog or the load; `chosenFrom` served only to fill the chooser.
        const CommercialFinancialXlsxData data = clientWorkbookData(
            project, controller->statement(), *selection, defaults, Clock::instance().today());
        const QByteArray bytes = buildCommercialFinancialStatementXlsx(data);
        const QString fileName = clientWorkbookFileName(project, selection->name());
        const QString mimeType = xlsx::kWorkbookMimeType;
        const bool written = co_await downloadBinaryFileWritten(bytes, fileName, mimeType);
        // The message needs both a written file and an open page; when nothing was written, the
        // command ends without one.
        if (written && openWorkbookController(page)) {
            showCorvaneSnackBar(page, selection->name() + QStringLiteral(" Excel statement downloaded."));
        }
    } catch (...) {
        // With the page gone there is nowhere to show the error, so it is dropped here and does
        // not leave the coroutine.
        if (page) {
            page->showExportError(std::current_exception());
        }
    }
}

QCoro::Task<void> importCommercialClientExcel(QPointer<CommercialPage> page, projects::Project project) {
    try {
        FileOpenRequest request;
        request.extensions = {QStringLiteral("xlsx")};
        const std::vector<OpenedFile> picked = co_await FileOpenDialog::current().chooseFiles(request);
        if (picked.empty()) {
            co_return;
        }
        // Only the first picked file is used. The exceptions thrown here and below end in the
        // catch block, which passes them to the page as import errors.
        if (picked.front().bytes.isEmpty()) {
            throw std::runtime_error("The selected Excel file could not be read.");
        }
        const CommercialFinancialXlsxImport workbook =
            parseCommercialFinancialStatementXlsx(picked.front().bytes);
        // Checked before any dialog, so a workbook from another project stops the import before
        // the user is asked anything.
        if (workbook.projectId != project.id) {
            throw std::runtime_error("This workbook belongs to a different Corvane project.");
        }
        CommercialPageController* controller = openWorkbookController(page);
        if (!controller) {
            co_return;
        }
        const CommercialStatement chosenFrom = controller->statement();
        const std::optional<ProjectFinancialStatement> chosen =
            co_await chooseFinancialStatementForImport(page, chosenFrom, workbook.financialStatementId);
        // Fetched again because the pointer obtained before the dialog may no longer be valid.
        controller = openWorkbookController(page);
        if (!chosen || !controller) {
            co_return;
        }
        // This first match only supplies the counts for the timing dialog, for example 12 matched
        // and 3 changed. The answers applied later come from the second match.
        const ClientWorkbookMatch preview = matchClientWorkbookResponses(
            financialStatementView(controller->statement(), chosen->id), workbook);
        const std::optional<CommercialExcelImportTiming> timing = co_await askClientExcelImportTiming(
            page, chosen->name, int(preview.matched.size()), int(preview.changed.size()));
        controller = openWorkbookController(page);
        if (!timing || !controller) {
            co_return;
        }
        // Matched again: the statement may have been refreshed while the dialog was open.
        const ClientWorkbookMatch match = matchClientWorkbookResponses(
            financialStatementView(controller->statement(), chosen->id), workbook);
        const QString decidedAt = timing->storedValue();
        // Lines that matched without a change are left out; only the changed ones are applied and
        // counted in the final message.
        const std::vector<ClientWorkbookAnswer> changed = match.changed;
        // The lambda calls the free function, while the controller's method of the same name
        // receives the lambda. The answers are thus applied as a step handed to the controller,
        // with copies of all they need.
        const std::function<void()> apply = [changed, decidedAt] {
            applyClientWorkbookAnswers(changed, decidedAt);
        };
        // A false result ends the import before the save and without a message.
        if (!controller->applyClientWorkbookAnswers(apply, chosen->id)) {
            co_return;
        }
        const QString projectId = project.id;
        const std::optional<QString> workspaceId = project.workspaceId;
        co_await controller->saveNow(projectId, workspaceId);
        // The message waits for the save to return, and appears only if the page is still open by
        // then.
        if (openWorkbookController(page)) {
            showCorvaneSnackBar(page, importedCountText(changed.size(), chosen->name));
        }
    } catch (...) {
        if (page) {
            page->showImportError(std::current_exception());
        }
    }
}

} // namespace corvane::commercial
