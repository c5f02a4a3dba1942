/*
 * Keeps one process-wide table of four builder functions, which turn records into PDF bytes, and
 * lets callers swap its entries. Reading goes through recordDocumentBuilders and replacing through
 * setRecordDocumentBuilders, both on the same static object, which starts out with the default
 * builders. A replacement fills its empty entries from those defaults first, so each entry in the
 * table stays callable. placeholderRecordDocumentPdf stands apart from the table and builds its
 * page directly.
 */
#include "features/actions/presentation/exports/record_document_builders.h"

#include "core/pdf/pdf_document.h"
#include "core/pdf/pdf_flex.h"
#include "core/pdf/pdf_text.h"
#include "features/actions/presentation/pdf/action_register_pdf.h"
#include "features/actions/presentation/pdf/daily_site_diary/daily_site_diary_pdf.h"
#include "features/actions/presentation/pdf/shared_project_record_pdfs/photo_log_pdf.h"
#include "features/actions/presentation/pdf/shared_project_record_pdfs/progress_meeting_pdf.h"

namespace corvane::actions {

namespace {

RecordDocumentBuilders defaultRecordDocumentBuilders() {
    RecordDocumentBuilders builders;
    builders.buildSharedPhotoLogPdf = buildSharedPhotoLogPdf;
    builders.buildSharedProgressMeetingPdf = buildSharedProgressMeetingPdf;
    // Adapts the argument list: the table's signature takes the photo flag and the defaults
    // singly, the builder takes them packed in an options struct. The lambda awaits nothing
    // itself; it hands back the builder's task.
    builders.buildProjectDailySiteDiaryPdf = [](QList<ProjectActionItem> diaryRecords, projects::Project project, QString title,
                                                programme::ProgrammeTitleDefaults pdfDefaults, bool includePhotos) {
        DailySiteDiaryPdfOptions options{.includePhotos = includePhotos, .pdfDefaults = std::move(pdfDefaults)};
        return buildProjectDailySiteDiaryPdf(std::move(diaryRecords), std::move(project), std::move(title), std::move(options));
    };
    builders.buildActionRegisterPdf = [](programme::ProgrammeTitleDefaults defaults, QList<ProjectActionItem> drawingRecords,
                                         QList<ProjectActionItem> reportRecords, projects::Project project,
                                         QString title) -> QCoro::Task<QByteArray> {
        return buildActionRegisterPdf(std::move(defaults), std::move(drawingRecords), std::move(reportRecords), std::move(project),
                                      std::move(title));
    };
    return builders;
}

RecordDocumentBuilders& registeredRecordDocumentBuilders() {
    // Built on the first call, so it does not depend on the initialisation order of other statics.
    // The setter assigns into this same object, so a reference obtained earlier shows the new
    // builders afterwards.
    static RecordDocumentBuilders builders = defaultRecordDocumentBuilders();
    return builders;
}

} // namespace

const RecordDocumentBuilders& recordDocumentBuilders() { return registeredRecordDocumentBuilders(); }

void setRecordDocumentBuilders(RecordDocumentBuilders builders) {
    // Gaps are filled from fresh defaults, not from the builders now in use. Registering only a
    // diary builder after a photo log builder therefore puts the default photo log back.
    const RecordDocumentBuilders defaults = defaultRecordDocumentBuilders();
    if (!builders.buildSharedPhotoLogPdf) {
        builders.buildSharedPhotoLogPdf = defaults.buildSharedPhotoLogPdf;
    }
    if (!builders.buildSharedProgressMeetingPdf) {
        builders.buildSharedProgressMeetingPdf = defaults.buildSharedProgressMeetingPdf;
    }
    if (!builders.buildProjectDailySiteDiaryPdf) {
        builders.buildProjectDailySiteDiaryPdf = defaults.buildProjectDailySiteDiaryPdf;
    }
    if (!builders.buildActionRegisterPdf) {
        builders.buildActionRegisterPdf = defaults.buildActionRegisterPdf;
    }
    registeredRecordDocumentBuilders() = std::move(builders);
}

QByteArray placeholderRecordDocumentPdf(const QString& builderName, const QString& title, qsizetype recordCount) {
    const pdf::TextStyle heading{.size = 18, .bold = true};
    const pdf::TextStyle body{.size = 11};
    pdf::FixedPage page;
    page.content = pdf::column(
        {
            pdf::text(title, heading),
            pdf::text(QStringLiteral("Placeholder for the record document builder %1.").arg(builderName), body),
            pdf::text(QStringLiteral("The finished document is not built yet; this page stands in for it."), body),
            pdf::text(QStringLiteral("Records: %1").arg(recordCount), body),
        },
        10);
    pdf::Document document(title);
    document.addPage(std::move(page));
    return document.build();
}

} // namespace corvane::actions
