/*
 * Runs a lead import from file choice to closing message as one coroutine. The chosen file is read
 * into a table, the column map dialog turns the table into a plan, and the plan's leads go to the
 * repository in batches while a progress dialog counts them. The page, its controller and the
 * provider container may go away during any wait, so they are checked again before they are next
 * used. After the batches the register is reloaded, also when one failed, and the message is put
 * together from the counters.
 */
#include "features/preconstruction/presentation/lead_import/lead_import_operation.h"

#include "features/preconstruction/data/preconstruction_repository.h"
#include "features/preconstruction/presentation/intelligence_page/intelligence_page_controller.h"
#include "features/preconstruction/presentation/lead_import/lead_column_map_dialog.h"

#include "core/platform/file_open_dialog.h"
#include "core/state/provider_container.h"

#include <QDebug>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QVBoxLayout>

#include <memory>

namespace corvane::preconstruction {

namespace {

// Leads per request: a long list shows its progress, and a refused batch leaves the batches
// before it saved and the rest untouched.
constexpr int kLeadsPerBatch = 100;
// A lead list of this size is far beyond any register; a bigger file is not read.
constexpr qint64 kMaxLeadFileBytes = 20LL * 1024 * 1024;

// Says nothing when the controller is gone or has no message handler, so callers need not test for
// either.
void importSay(const QPointer<IntelligencePageController>& controller, const QString& text) {
    if (controller && controller->showMessage) {
        controller->showMessage(text);
    }
}

QString importCount(qsizetype number, const QString& one, const QString& many) {
    return QString::number(number) + u' ' + (number == 1 ? one : many);
}

// Owns the progress dialog for the length of the import: an early co_return destroys this object
// and closes the dialog with it. The bar and the label are children of the dialog, so the one
// guarded pointer also tells whether those two plain pointers may be used.
struct ImportProgress {
    QPointer<PreconstructionDialog> dialog;
    QProgressBar* bar = nullptr;
    QLabel* text = nullptr;
    ~ImportProgress() { delete dialog.data(); }

    void show(QWidget* host, int total) {
        dialog = new PreconstructionDialog(host, QSize(440, 220), QStringLiteral("Importing leads"));
        dialog->setObjectName(QStringLiteral("leadImportProgressDialog"));
        QWidget* content = dialog->body()->parentWidget();
        text = new QLabel(content);
        text->setObjectName(QStringLiteral("leadImportProgressText"));
        text->setStyleSheet(QStringLiteral("color: #374151; font-size: 12px;"));
        bar = new QProgressBar(content);
        bar->setObjectName(QStringLiteral("leadImportProgress"));
        bar->setRange(0, total);
        dialog->body()->addWidget(text);
        dialog->body()->addWidget(bar);
        update(0, total);
        dialog->open();
    }
    void update(int done, int total) {
        if (!dialog) {
            return;
        }
        bar->setValue(done);
        text->setText(QStringLiteral("Saving %1 of %2 leads\u2026").arg(done).arg(total));
    }
};

} // namespace

QCoro::Task<void> importLeadFile(QWidget* page, IntelligencePageController* controller) {
    QPointer<QWidget> host(page);
    QPointer<IntelligencePageController> owner(controller);
    if (!host || !owner) {
        co_return;
    }
    std::weak_ptr<ProviderContainer*> life = owner->container().life();
    // The page, the controller and the container can end separately, so all three are tested. The
    // container is watched through its weak life token.
    const auto gone = [&] { return !host || !owner || life.expired(); };
    if (!owner->persistenceEnabled() || !owner->workspaceId()) {
        importSay(owner, QStringLiteral("The company workspace is still loading. Please retry."));
        co_return;
    }
    const QString workspaceId = *owner->workspaceId();

    FileOpenRequest request;
    request.title = QStringLiteral("Import discovered leads");
    request.extensions = {QStringLiteral("csv"), QStringLiteral("xlsx")};
    request.maxBytes = kMaxLeadFileBytes;
    auto choosing = FileOpenDialog::current().chooseFiles(request);
    const std::vector<OpenedFile> picked = co_await std::move(choosing);
    if (gone() || picked.empty()) {
        co_return;
    }
    const OpenedFile& file = picked.front();
    // The limit is 20 x 1024 x 1024 = 20,971,520 bytes. A file of exactly that size goes on; one
    // byte more ends here with a message.
    if (file.byteCount() > kMaxLeadFileBytes) {
        importSay(owner, file.name + QStringLiteral(" is larger than 20 MB and was not read."));
        co_return;
    }
    LeadImportTable table;
    try {
        table = readLeadImportFile(file.name, file.bytes);
    } catch (const LeadImportFileError& error) {
        importSay(owner, error.message());
        co_return;
    }

    // The table is copied into the dialog, not moved, because its file name is still needed for
    // the source label and the messages.
    auto* dialog = new LeadColumnMapDialog(host, table, owner->leads());
    QPointer<LeadColumnMapDialog> mapping(dialog);
    auto showing = showPreconstructionDialog(dialog);
    const int result = co_await std::move(showing);
    if (!mapping) {
        co_return;
    }
    // The plan is copied out before the dialog that holds it is deleted.
    const LeadImportPlan plan = mapping->plan();
    delete mapping.data();
    if (gone() || result != QDialog::Accepted || plan.leads.isEmpty()) {
        co_return;
    }

    const QString sourceLabel = importedLeadSourceLabel(table.fileName);
    const int total = int(plan.leads.size());
    ImportProgress progress;
    progress.show(host, total);
    int imported = 0;
    int saved = 0;
    // Starts with the duplicates found while planning; the repository's own skips are added batch
    // by batch, so the message gives one total.
    int skipped = plan.duplicates;
    std::optional<QString> failure;
    // With 250 leads the batches start at 0, 100 and 200. The last one holds 50, and saved moves
    // through 100, 200 and 250, capped by the total.
    for (int start = 0; start < total; start += kLeadsPerBatch) {
        DiscoveredLeadImportRequest batch;
        batch.workspaceId = workspaceId;
        batch.sourceLabel = sourceLabel;
        batch.leads = plan.leads.mid(start, kLeadsPerBatch);
        try {
            const std::shared_ptr<PreconstructionRepository> repository =
                owner->container().read(preconstructionRepositoryProvider);
            auto importing = repository->importDiscoveredLeads(batch);
            const DiscoveredLeadImportResult done = co_await std::move(importing);
            imported += int(done.importedIds.size());
            skipped += done.skipped;
        } catch (const std::exception& error) {
            // Only the text is kept here, since C++ allows no co_await inside a catch block and
            // the reload below has to be awaited.
            failure = QString::fromUtf8(error.what());
        }
        if (gone()) {
            co_return;
        }
        if (failure) {
            break;
        }
        // Moves on only after a batch has succeeded, so a failure in the second batch of 250 leads
        // reports 100 of 250.
        saved = std::min(total, start + kLeadsPerBatch);
        progress.update(saved, total);
    }
    // Closes the progress before the reload. The guarded pointer turns null, so the destructor
    // later deletes nothing.
    delete progress.dialog.data();

    // Runs after a failure too, because earlier batches may already be saved and belong on the
    // page.
    auto reloading = owner->loadPersistedTenders(true);
    co_await std::move(reloading);
    if (gone()) {
        co_return;
    }
    QString message;
    if (failure) {
        qDebug().noquote() << QStringLiteral("Lead import stopped: ") + *failure;
        message = saved == 0
                      ? QStringLiteral("The leads of %1 could not be imported; nothing was saved. Please try again.").arg(table.fileName)
                      : QStringLiteral("The import of %1 stopped after %2 of %3 leads. Import the file again to add the rest: the "
                                       "leads already saved are skipped as duplicates.")
                            .arg(table.fileName)
                            .arg(saved)
                            .arg(total);
    } else {
        QStringList parts{importCount(imported, QStringLiteral("lead"), QStringLiteral("leads")) + QStringLiteral(" imported from ") +
                          table.fileName + u'.'};
        if (skipped > 0) {
            parts << importCount(skipped, QStringLiteral("duplicate"), QStringLiteral("duplicates")) + QStringLiteral(" skipped.");
        }
        if (!plan.refused.isEmpty()) {
            parts << importCount(plan.refused.size(), QStringLiteral("row"), QStringLiteral("rows")) + QStringLiteral(" refused.");
        }
        message = parts.join(u' ');
    }
    importSay(owner, message);
}

} // namespace corvane::preconstruction
