#pragma once

#include "core/time/date_time.h"
#include "features/programme/domain/programme_task.h"
#include "features/programme/report/programme_report_options.h"
#include "features/projects/domain/project.h"

#include <QByteArray>
#include <QList>

#include <qcoro/qcorotask.h>

// The programme of works: a Gantt document of one project's programme rows on A4, A3 or A1
// pages. Holds no state; callers make one per document and record the issue themselves.
namespace corvane::reports {

class ProgrammePdfService {
public:
    QCoro::Task<QByteArray> buildProgrammePdf(ProgrammeReportOptions options, ProgrammePageOrientation orientation,
                                              ProgrammePageSize pageSize, projects::Project project,
                                              QList<programme::ProgrammeTask> tasks) const;
    // Built first, then shown as "Corvane programme" on the page format of the size and
    // orientation; whatever format the preview asks for gets these bytes.
    QCoro::Task<QByteArray> previewProgramme(ProgrammeReportOptions options, ProgrammePageOrientation orientation,
                                             ProgrammePageSize pageSize, projects::Project project,
                                             QList<programme::ProgrammeTask> tasks) const;
    // Built, then offered for saving as "corvane-programme-of-works.pdf".
    QCoro::Task<QByteArray> shareProgramme(ProgrammeReportOptions options, ProgrammePageOrientation orientation,
                                           ProgrammePageSize pageSize, projects::Project project,
                                           QList<programme::ProgrammeTask> tasks) const;
};

// The document's bytes as of `now`, one fixed page per chunk of rows. Throws when the fonts or
// the PDF writer fail.
QByteArray buildProgrammePdfBytes(const ProgrammeReportOptions& options, ProgrammePageOrientation orientation,
                                  ProgrammePageSize pageSize, const projects::Project& project,
                                  const QList<programme::ProgrammeTask>& tasks, const DateTime& now);

} // namespace corvane::reports
