#pragma once

#include "features/reports/domain/progress_report_pack.h"

#include <QByteArray>

#include <qcoro/qcorotask.h>

namespace corvane::reports {

// The client progress report of one pack: an A4 cover page and a flowing body of sections with
// a running header and footer. Holds no state; callers make one per document.
class ProgressReportPdfService {
public:
    // Throws when the document fonts cannot be loaded or the PDF cannot be written.
    QCoro::Task<QByteArray> buildProgressReportPdf(ProgressReportPack pack) const;
    // Built first, then shown for review with the default job name and format; whatever format
    // the review asks for gets these bytes. Returns them whatever the review answered.
    QCoro::Task<QByteArray> previewProgressReport(ProgressReportPack pack) const;
    // Built, then offered for saving as "corvane-progress-report-<reference>.pdf"; returns the
    // bytes also when the save was cancelled.
    QCoro::Task<QByteArray> shareProgressReport(ProgressReportPack pack) const;
};

// The document's bytes. Throws as buildProgressReportPdf does.
QByteArray buildProgressReportPdfBytes(const ProgressReportPack& pack);

} // namespace corvane::reports
