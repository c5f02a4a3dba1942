/*
 * Supplies the delay log with two PDF builders by placing them in its shared hook set. Each
 * builder makes a ProjectEventRecordPdfService for the one call and returns the bytes it builds,
 * so nothing is kept between documents.
 */
#include "features/reports/presentation/early_warning_notice_sheet/event_record_pdf_hooks.h"

#include "features/delay_logs/presentation/event_record_hooks.h"
#include "features/reports/data/project_event_record_pdf_service/project_event_record_pdf_service.h"

namespace corvane::reports {

namespace {

QCoro::Task<QByteArray> potentialEventRecordForDelayLog(programme::ProgrammeTitleDefaults defaults, actions::ProjectActionItem record,
                                                        projects::Project project) {
    const ProjectEventRecordPdfService service;
    co_return service.buildPotentialEventRecord(defaults, record, project);
}

// The event arrives as JSON and is parsed here, so the delay log needs no reports type in its
// hook.
QCoro::Task<QByteArray> formalSubmissionRecordForDelayLog(programme::ProgrammeTitleDefaults defaults, projects::Project project,
                                                          Json eventJson) {
    const ProjectEventRecordPdfService service;
    co_return service.buildFormalSubmissionRecord(defaults, project, ProjectFormalSubmissionRecord::fromJson(eventJson));
}

} // namespace

void registerProjectEventRecordPdfs() {
    // Starts from the hooks already set and replaces two, because writing back a fresh set would
    // drop the others.
    delay_logs::DelayLogEventRecordHooks hooks = delay_logs::delayLogEventRecordHooks();
    hooks.buildPotentialEventRecord = potentialEventRecordForDelayLog;
    hooks.buildFormalSubmissionRecord = formalSubmissionRecordForDelayLog;
    delay_logs::setDelayLogEventRecordHooks(std::move(hooks));
}

} // namespace corvane::reports
