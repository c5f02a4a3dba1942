#pragma once

#include "core/pdf/page_format.h"
#include "features/actions/domain/project_action_item.h"
#include "features/actions/domain/record_sections.h"
#include "features/projects/domain/project.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

class QWidget;

namespace corvane {
class ProviderContainer;
}

// A branded PDF of site records: photos loaded, built by the record document builder of its
// section, previewed and entered in the project's register of issued documents.
namespace corvane::actions {

struct RecordPdfRequest {
    projects::Project project;
    // The records the document reports on.
    QList<ProjectActionItem> items;
    // The label of the section that decides the kind of document.
    QString section;
    // The records the document takes drawings, site reports and the photo log from.
    QList<ProjectActionItem> allRecords;
    std::optional<QString> titleOverride;
    bool includeDailyDiaryPhotos = true;
    std::optional<QString> fileNameSuffix;
};

// "Photo Log Report" for "Photo Evidence", "Progress Meeting Report" for the register ("All"),
// else the section's report title.
QString recordPdfDefaultTitle(const RecordSection& section);
// A4 portrait for "Photo Evidence", "All" and "Daily Site Diary", else A4 landscape; 2 cm margins.
pdf::PageFormat recordPdfPageFormat(const RecordSection& section);

// Makes, previews and issues the document. The entry is made once the preview has closed,
// whether or not the document was printed or saved; nothing is issued when a step before fails
// (a photo that cannot be loaded among them), which is reported on `context` while it is shown.
// A context gone before the preview ends the export without showing anything.
QCoro::Task<void> exportRecordPdf(QWidget* context, ProviderContainer& container, RecordPdfRequest request);

} // namespace corvane::actions
