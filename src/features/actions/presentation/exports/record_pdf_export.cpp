/*
 * Runs one PDF export as a coroutine: loads the photos, reads the title defaults, builds the
 * bytes, previews them and then records the issue. The section label picks the builder, the
 * default title and the page format through the same string comparisons. Loaded photos are written
 * back into the request before a builder sees it. The widget and the container can go away during
 * a wait, so they are held through a QPointer and a weak_ptr and checked when next needed.
 */
#include "features/actions/presentation/exports/record_pdf_export.h"

#include "core/backend/supabase_provider.h"
#include "core/pdf/pdf_output.h"
#include "core/state/provider_container.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/time/clock.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/actions/data/repository/project_action_items_repository.h"
#include "features/actions/domain/record_export_names.h"
#include "features/actions/domain/record_export_selection.h"
#include "features/actions/domain/record_kinds.h"
#include "features/actions/presentation/exports/record_document_builders.h"
#include "features/actions/presentation/pdf/action_pdf_defaults.h"
#include "features/issued_documents/data/report_export_register.h"

#include <QDebug>
#include <QPointer>
#include <QWidget>

#include <exception>
#include <memory>
#include <stdexcept>

namespace corvane::actions {

namespace {

// The records to print with their stored photos loaded; none when every photo already is.
QCoro::Task<std::optional<QList<ProjectActionItem>>> loadExportPhotos(std::shared_ptr<ProjectActionItemsRepository> repository,
                                                                      QList<ProjectActionItem> collected) {
    // The check reports unloaded photos by throwing, and the throw is the branch taken here.
    // co_await is not allowed inside a handler, so the load has to follow the try block. Other
    // exception types pass on to the caller.
    try {
        ProjectActionItemsRepository::requireResolvedActionMedia(collected);
        co_return std::nullopt;
    } catch (const ActionStateError&) {
        // Some photos are still stored references: load them below.
    }
    const QList<ProjectActionItem> resolved = co_await repository->resolveMediaForExport(collected);
    co_return resolved;
}

QCoro::Task<QByteArray> buildRecordDocument(RecordPdfRequest request, RecordSection section,
                                            programme::ProgrammeTitleDefaults defaults, QString title) {
    // A copy, not a reference: it stays in the coroutine frame, so a setRecordDocumentBuilders
    // call during an await cannot destroy the function whose task is still running.
    const RecordDocumentBuilders builders = recordDocumentBuilders();
    if (section.label == u"Photo Evidence") {
        QCoro::Task<QByteArray> building = builders.buildSharedPhotoLogPdf(request.allRecords, defaults, request.project, request.items);
        co_return co_await std::move(building);
    }
    if (section.label == u"All") {
        QCoro::Task<QByteArray> building =
            builders.buildSharedProgressMeetingPdf(request.allRecords, defaults, request.project, request.items);
        co_return co_await std::move(building);
    }
    if (section.label == u"Daily Site Diary") {
        QList<ProjectActionItem> diary;
        for (const ProjectActionItem& item : request.items) {
            if (isDailyDiaryItem(item)) {
                diary.append(item);
            }
        }
        QCoro::Task<QByteArray> building =
            builders.buildProjectDailySiteDiaryPdf(diary, request.project, title, defaults, request.includeDailyDiaryPhotos);
        co_return co_await std::move(building);
    }
    // Labels not matched above end here. Drawings are looked for in all the records, not just in
    // the items being reported on.
    const QList<ProjectActionItem> drawings = exportDrawingRecords(section, request.allRecords);
    QCoro::Task<QByteArray> building = builders.buildActionRegisterPdf(defaults, drawings, request.items, request.project, title);
    co_return co_await std::move(building);
}

} // namespace

QString recordPdfDefaultTitle(const RecordSection& section) {
    if (section.label == u"Photo Evidence") {
        return QStringLiteral("Photo Log Report");
    }
    if (section.label == u"All") {
        return QStringLiteral("Progress Meeting Report");
    }
    return sectionPdfTitle(section);
}

pdf::PageFormat recordPdfPageFormat(const RecordSection& section) {
    const pdf::PageFormat portrait = pdf::PageFormat::a4();
    // These three labels are the ones buildRecordDocument sends to their own builders, so a label
    // added there needs a decision here too.
    const bool upright = section.label == u"Photo Evidence" || section.label == u"All" || section.label == u"Daily Site Diary";
    return upright ? portrait : portrait.landscape();
}

QCoro::Task<void> exportRecordPdf(QWidget* context, ProviderContainer& container, RecordPdfRequest request) {
    const QPointer<QWidget> alive(context);
    const RecordSection section = recordSectionForLabel(request.section);
    const std::shared_ptr<ProjectActionItemsRepository> repository = container.read(projectActionItemsRepositoryProvider);
    // The client is read when the defaults are asked for: it can be replaced (a sign-out) while
    // the photos load.
    const std::weak_ptr<ProviderContainer*> life = container.life();
    try {
        // Loading is skipped only for a diary that leaves its photos out.
        if (request.includeDailyDiaryPhotos || section.label != u"Daily Site Diary") {
            const QList<ProjectActionItem> collected = recordsNeedingExportPhotos(request.items, section, request.allRecords);
            QCoro::Task<std::optional<QList<ProjectActionItem>>> loading = loadExportPhotos(repository, collected);
            const std::optional<QList<ProjectActionItem>> resolved = co_await std::move(loading);
            if (resolved) {
                // Both lists are updated because the builders take them separately; changing one
                // alone would leave the same record with unloaded photos in the other.
                request.items = withRecordsReplacedById(request.items, *resolved);
                request.allRecords = withRecordsReplacedById(request.allRecords, *resolved);
            }
        }
        const std::optional<QString> workspaceId = request.project.workspaceId;
        backend::SupabaseClient* client = nullptr;
        // lock() yields null once the container is gone, and the container reference must not be
        // used then. With no client for either reason, the throw below skips the build and the
        // preview and ends in the handler.
        if (const std::shared_ptr<ProviderContainer*> held = life.lock()) {
            client = (**held).read(backend::supabaseProvider);
        }
        if (!client) {
            throw std::runtime_error("The session has ended.");
        }
        QCoro::Task<programme::ProgrammeTitleDefaults> loadingDefaults = loadActionPdfDefaults(client, workspaceId);
        const programme::ProgrammeTitleDefaults defaults = co_await std::move(loadingDefaults);
        // An override that is set but empty still wins, since value_or looks only at whether a
        // value is present.
        const QString title = request.titleOverride.value_or(recordPdfDefaultTitle(section));
        QCoro::Task<QByteArray> building = buildRecordDocument(request, section, defaults, title);
        const QByteArray bytes = co_await std::move(building);
        // The widget may have been destroyed while the document was built. Returning here also
        // skips the register entry. Once the preview has run, the entry is made even if the widget
        // has gone, and only the notice is dropped.
        if (!alive) {
            co_return;
        }
        const QString fileName = recordPdfFileName(request.project.projectName, section, request.fileNameSuffix);
        // Hands out the finished bytes whatever page format is asked for, so the document is not
        // built again. The captured bytes live in the closure, so the closure has to outlive a
        // task started from it.
        const PdfOutput::LayoutCallback layout = [bytes](pdf::PageFormat) -> QCoro::Task<QByteArray> { co_return bytes; };
        const pdf::PageFormat format = recordPdfPageFormat(section);
        QCoro::Task<bool> previewing = PdfOutput::layoutPdf(layout, format, fileName);
        co_await std::move(previewing);
        issued_documents::PdfReportExport issue;
        issue.bytes = bytes;
        issue.fileName = fileName;
        issue.issuedTo = request.project.clientName;
        issue.projectId = request.project.id;
        // Title and day make up the reference, so two exports with one title on the same day share
        // it.
        issue.reference = title + QStringLiteral(" - ") + Clock::instance().today().toString(QStringLiteral("dd/MM/yyyy"));
        issue.reportType = title;
        issue.title = title;
        issue.workspaceId = request.project.workspaceId;
        QCoro::Task<std::optional<QString>> issuing = issued_documents::recordPdfReportExportTelling(issue);
        const std::optional<QString> notice = co_await std::move(issuing);
        if (notice && alive) {
            showCorvaneSnackBar(alive.data(), *notice);
        }
    } catch (const std::exception& error) {
        // Exceptions derived from std::exception stop here and do not reach whoever awaits the
        // export. The log line is written even when no widget is left to show the message.
        const QString failure = QString::fromUtf8(error.what());
        qDebug().noquote() << QStringLiteral("Action PDF export failed: ") + failure;
        if (alive) {
            showCorvaneSnackBar(alive.data(), QStringLiteral("The action PDF could not be created: ") + failure);
        }
    }
}

} // namespace corvane::actions
