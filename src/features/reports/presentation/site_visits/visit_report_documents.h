#pragma once

#include "features/actions/domain/project_action_item.h"
#include "features/issued_documents/data/report_export_register.h"
#include "features/programme/domain/programme_task.h"
#include "features/programme/title_defaults/programme_title_defaults.h"
#include "features/projects/domain/project.h"
#include "features/reports/domain/site_visit_records.h"
#include "features/reports/domain/site_visit_report_kind.h"

#include <QByteArray>
#include <QList>

#include <qcoro/qcorotask.h>

#include <optional>

namespace corvane {
class ProviderContainer;
}

// What a visit's documents are built from, and the builds the history's programme button and
// the visit report pack share.
namespace corvane::reports {

class ProjectReportsController;

struct VisitDocumentInputs {
    QList<actions::ProjectActionItem> own;
    QList<actions::ProjectActionItem> carried;
    QList<SitePhotoLogEntry> photoEntries;
    std::optional<actions::ProjectActionItem> snapshotSource;
    QList<programme::ProgrammeTask> snapshotTasks;
};

VisitDocumentInputs visitDocumentInputs(const projects::Project& project, const actions::ProjectActionItem& visit,
                                        const QList<actions::ProjectActionItem>& items);

// The company's report defaults, loaded first.
QCoro::Task<programme::ProgrammeTitleDefaults> loadVisitReportDefaults(ProviderContainer* container);

// The programme from the snapshot, shown in the PDF preview; its bytes.
QCoro::Task<QByteArray> previewVisitProgramme(projects::Project project, programme::ProgrammeTitleDefaults defaults,
                                              actions::ProjectActionItem visit, QList<programme::ProgrammeTask> tasks);
// The visit's photo log: the visit then the record of every photo as the records, the distinct
// photo records as the photos.
QCoro::Task<QByteArray> buildVisitPhotoLogPdf(projects::Project project, programme::ProgrammeTitleDefaults defaults,
                                              actions::ProjectActionItem visit, QList<SitePhotoLogEntry> photoEntries);
// The visit's progress summary through the progress report writer.
QCoro::Task<QByteArray> buildDesktopVisitProgressPdf(QList<actions::ProjectActionItem> carried, programme::ProgrammeTitleDefaults defaults,
                                                     QList<actions::ProjectActionItem> own, QList<SitePhotoLogEntry> photoEntries,
                                                     QList<programme::ProgrammeTask> tasks, projects::Project project,
                                                     actions::ProjectActionItem visit);

// The register entry of a visit document; none for a kind without register fields.
std::optional<issued_documents::PdfReportExport> visitDocumentIssue(const QByteArray& bytes,
                                                                    const projects::Project& project,
                                                                    const actions::ProjectActionItem& visit,
                                                                    SiteVisitReportKind kind);
// One register entry for a visit document opened from the history; what to tell the user when the
// entry waits for the backend.
QCoro::Task<std::optional<QString>> recordVisitDocumentExport(QByteArray bytes, projects::Project project, actions::ProjectActionItem visit,
                                            SiteVisitReportKind kind);

// The history's "Programme": prints the visit's frozen programme and registers it; run under the
// page's visit-report busy flag. Without a usable snapshot it says so and registers nothing.
QCoro::Task<void> openVisitProgrammeReport(ProjectReportsController& page, projects::Project project, actions::ProjectActionItem visit,
                                           QList<actions::ProjectActionItem> items);

} // namespace corvane::reports
