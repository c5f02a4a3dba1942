#pragma once

#include "core/pdf/page_format.h"
#include "features/projects/domain/project.h"

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

// The one road of every site app document: previewed (and printed or saved there), then entered
// in the project's register of issued documents.
namespace corvane::mobile {

struct MobilePdfOptions {
    pdf::PageFormat format = pdf::PageFormat::a4();
    // Absent or blank: today's local date "dd/MM/yyyy" (Clock).
    std::optional<QString> reference;
};

// Shows the bytes through PdfOutput::layoutPdf (the file name as the job name; its answer is not
// used), then registers them with the report type as the title and the project's client as
// "issued to". A failed preview (invalid PDF, 45 s time-out) throws before anything is registered;
// a failed registration throws after the preview was shown.
QCoro::Task<void> previewMobilePdf(QByteArray bytes, QString fileName, projects::Project project, QString reportType,
                                   MobilePdfOptions options = {});

// Opens a "mailto:", "tel:" or web address outside the application; whether anything opened, or
// an address that does not parse, is not reported.
QCoro::Task<void> launchMobileProjectUri(QString address);

} // namespace corvane::mobile
