#pragma once

#include "features/actions/domain/project_action_item.h"
#include "features/projects/domain/project.h"
#include "features/reports/domain/formal_submission_record/formal_submission_record.h"

#include <QDate>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QWidget;

// The report producers and panels of other subsystems that the project reports page starts and
// shows. Each subsystem registers its own; an empty producer leaves its card disabled and an empty
// panel leaves its place empty, so the page never holds their code.
namespace corvane::reports {

class ProjectReportsController;

struct ProjectReportsHooks {
    // Run under the page's busy protocol (ProjectReportsController::runProducer): a failure they
    // throw is shown with the producer's prefix.
    using Producer = std::function<QCoro::Task<void>(ProjectReportsController& page, projects::Project project)>;
    using RecordProducer = std::function<QCoro::Task<void>(ProjectReportsController& page, projects::Project project,
                                                           actions::ProjectActionItem record)>;
    using SubmissionProducer = std::function<QCoro::Task<void>(ProjectReportsController& page, projects::Project project,
                                                               ProjectFormalSubmissionRecord submission)>;
    using VisitReportProducer = std::function<QCoro::Task<void>(ProjectReportsController& page, projects::Project project,
                                                                actions::ProjectActionItem visit, QList<actions::ProjectActionItem> records,
                                                                QString reportType)>;
    using VisitPackBuilder = std::function<QCoro::Task<void>(ProjectReportsController& page, projects::Project project,
                                                             actions::ProjectActionItem visit, QList<actions::ProjectActionItem> records)>;
    using DatedProducer = std::function<QCoro::Task<void>(ProjectReportsController& page, projects::Project project,
                                                          std::optional<QDate> reportEndDate)>;
    using FormalSubmissionsLoad = std::function<QCoro::Task<QList<ProjectFormalSubmissionRecord>>(QString projectId)>;
    // A panel of the page for the project, built with the page's frame. It reads the page's state
    // (busy flags, site records, pending loads) through `page`, follows its change signals and
    // starts producers through it.
    using Panel = std::function<QWidget*(ProjectReportsController& page, const projects::Project& project)>;

    // Progress and weather reports.
    Producer openProgressReport;
    Producer openWeatherReport;
    // The progress report whose end date starts at a given day (a site visit's).
    DatedProducer openProgressReportEndingOn;
    // Close-out review, evidence report and the two event records.
    Producer openLessonsLearnedReport;
    Producer openAdjudicationReport;
    RecordProducer reprintEarlyWarningNotice;
    SubmissionProducer reprintFormalSubmission;
    FormalSubmissionsLoad loadFormalSubmissions;
    Panel potentialEventRegister;
    Panel formalSubmissionRecords;
    // Site visit reports and their history.
    VisitReportProducer openVisitReport;
    VisitPackBuilder showDesktopVisitReportPackBuilder;
    Panel siteVisitHistory;
};

// The hooks in use; none registered at first.
const ProjectReportsHooks& projectReportsHooks();
// Replaces the registered hooks; pages built afterwards use them.
void setProjectReportsHooks(ProjectReportsHooks hooks);

} // namespace corvane::reports
