// The module setup page's programme PDF import.
#include "features/programme/presentation/module_setup/project_module_setup_page.h"

#include "core/platform/file_open_dialog.h"
#include "core/theme/corvane_snack_bar.h"
#include "features/programme/data/programme_pdf_import_provider.h"
#include "features/programme/data/programme_pdf_import_service.h"
#include "features/programme/presentation/module_setup/programme_pdf_import_review_dialog.h"

#include "core/state/provider_container.h"

#include <exception>
#include <stdexcept>

namespace corvane::projects {
namespace {

const QString kUnreadablePdf = QStringLiteral("The selected PDF could not be read.");

// A failure's own words, without the first "Bad state: " a state error may carry.
QString importFailureText(std::exception_ptr failure) {
    // The failure is stored as a pointer, and rethrowing it here is how its type and text are
    // reached. A null pointer must not come in, which is why the caller tests it first.
    QString text;
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        text = QString::fromUtf8(error.what());
    } catch (...) {
        text = QStringLiteral("Unknown error");
    }
    const qsizetype prefix = text.indexOf(QStringLiteral("Bad state: "));
    if (prefix >= 0) {
        // 11 is the length of "Bad state: ", so "Bad state: No pages" becomes "No pages". Only the
        // first match is cut, wherever it stands in the text.
        text.remove(prefix, 11);
    }
    return text;
}

} // namespace

QCoro::Task<void> ProjectModuleSetupPage::importProgrammePdf() {
    if (m_state.importing) {
        co_return;
    }
    // The page can be deleted while this coroutine waits, so self is tested after a wait before
    // the page is touched again. The container and project id are taken now, into the coroutine's
    // own frame.
    QPointer<ProjectModuleSetupPage> self(this);
    ProviderContainer* container = &m_container;
    const QString projectId = m_opening.projectId;
    FileOpenRequest request;
    request.title = QStringLiteral("Choose PDF programme");
    request.extensions = {QStringLiteral("pdf")};
    // A file over the limit is refused from its size, without reading it.
    request.maxBytes = kMaximumPdfBytes;
    std::vector<OpenedFile> files;
    bool unreadable = false;
    try {
        files = co_await FileOpenDialog::current().chooseFiles(request);
    } catch (const std::exception&) {
        // Only noted here: the page may have gone while the chooser was open, so the message waits
        // until self has been tested.
        unreadable = true;
    }
    if (!self) {
        co_return;
    }
    if (unreadable) {
        showCorvaneSnackBar(self, kUnreadablePdf);
        co_return;
    }
    if (files.empty()) {
        co_return;
    }
    const OpenedFile file = files.front();
    // The limit is 8388608 bytes, and a file of exactly that size still passes.
    if (file.byteCount() > kMaximumPdfBytes) {
        showCorvaneSnackBar(self, QStringLiteral("Please choose a PDF smaller than 8 MB."));
        co_return;
    }
    if (file.bytes.isEmpty()) {
        showCorvaneSnackBar(self, kUnreadablePdf);
        co_return;
    }
    updateState([](ProjectModuleSetupState& state) { state.importing = true; });

    std::exception_ptr failure;
    try {
        QCoro::Task<QList<programme::ProgrammeTask>> reading =
            programme::ProgrammePdfImportService::extract(file.bytes, file.name, projectId);
        const QList<programme::ProgrammeTask> activities = co_await std::move(reading);
        if (activities.isEmpty()) {
            // Caught below like a failed read, so an empty result ends the same way: a message,
            // and the importing flag lowered.
            throw std::runtime_error("No programme activities were found in this PDF.");
        }
        if (!self) {
            co_return;
        }
        QCoro::Task<bool> review = reviewProgrammePdfImport(self, file.name, activities);
        const bool accepted = co_await std::move(review);
        if (!accepted || !self) {
            if (self) {
                self->updateState([](ProjectModuleSetupState& state) { state.importing = false; });
            }
            co_return;
        }
        // The draft is stored before the builder is opened, so it is already there when the
        // builder starts.
        container->set(programme::programmePdfImportDraftProvider(projectId), activities);
        if (self->m_opening.project) {
            self->openProgrammeBuilder(false, std::nullopt);
        } else {
            self->goToProgrammeBuilderRoute(QStringLiteral("pdf-import"), std::nullopt);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) {
        co_return;
    }
    if (failure) {
        showCorvaneSnackBar(self, importFailureText(failure));
    }
    // Reached after success too: a builder pushed above this page leaves it alive, and a flag left
    // up would block the next import.
    self->updateState([](ProjectModuleSetupState& state) { state.importing = false; });
}

} // namespace corvane::projects
