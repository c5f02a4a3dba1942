#pragma once

// The dashboard's project-control figures: per live project, its programme, site records, delay
// logs, progress updates, site visits, variation totals, issued PDFs and defects workflow, and
// every count the feature cards, breakdowns and inbox show. Counts are worked out on each call
// and read today's date from the clock when they run.

#include "core/json/json.h"
#include "features/actions/domain/project_action_item.h"
#include "features/delay_logs/domain/delay_log.h"
#include "features/issued_documents/domain/report_export_log_entry.h"
#include "features/programme/domain/programme_task.h"
#include "features/progress/data/progress_update.h"
#include "features/projects/domain/defects_workflow_state.h"
#include "features/projects/domain/project.h"
#include "features/site_visits/data/site_visit.h"
#include "features/variations/data/variation_log.h"

#include <QList>

#include <optional>

namespace corvane::dashboard {

struct DashboardFeatureProjectRow {
    projects::Project project;
    QList<programme::ProgrammeTask> programmeTasks;
    // Loaded as summaries: without details, evidence note, photos and client journal.
    QList<actions::ProjectActionItem> actionItems;
    QList<delay_logs::DelayLog> delayLogs;
    QList<progress::ProgressUpdate> progressUpdates;
    QList<site_visits::SiteVisit> siteVisits;
    std::optional<variations::VariationFinancialSummary> variationSummary;
    QList<issued_documents::ReportExportLogEntry> reportExports;
    projects::DefectsWorkflowState defectsWorkflow;
    // The read failed (no answer, a refusal): the list is empty but its counts are not known.
    bool programmeTasksUnread = false;
    // Neither read from the backend nor kept on this computer.
    bool actionItemsUnread = false;
    bool delayLogsUnread = false;
    bool progressUpdatesUnread = false;
    bool siteVisitsUnread = false;

    int outstandingSnags() const;
    int overdueSnags() const;
    int snagItems() const;
    int healthSafetyRecords() const;
    int siteSurveyRecords() const;
    int dailyDiaryRecords() const;
    // Site meeting report records when there are any, else the site visits.
    int siteReportCount() const;
    int siteVisitRisks() const;
    int progressRisks() const;
    int openDelays() const;
    int earlyWarnings() const;
    int overdueActions() const;
    int rfiItems() const;
    int openActions() const;
    int overdueProgrammeTasks() const;

    // The project is in its defects period and its defects workflow is not completed.
    bool isInDefectsPeriod() const;
};

struct DashboardFeatureSummary {
    // In the order of the project list it was built from.
    QList<DashboardFeatureProjectRow> rows;

    static DashboardFeatureSummary empty() { return {}; }
    // A summary over the rows of the given projects only, in this summary's order.
    DashboardFeatureSummary forProjects(const QStringList& projectIds) const;
    // Some row's source could not be read, so the totals counted from it are not known.
    bool programmeTasksUnread() const;
    bool actionItemsUnread() const;
    bool delayLogsUnread() const;
    bool progressUpdatesUnread() const;
    bool siteVisitsUnread() const;
    bool someSourceUnread() const {
        return programmeTasksUnread() || actionItemsUnread() || delayLogsUnread() || progressUpdatesUnread() || siteVisitsUnread();
    }

    int actualProgress() const;
    int plannedProgress() const;
    int liveProgrammeTasks() const;
    int overdueProgrammeTasks() const;
    int criticalProgrammeTasks() const;
    int openActions() const;
    int rfiItems() const;
    int overdueActions() const;
    int earlyWarnings() const;
    int openDelays() const;
    int progressRisks() const;
    int siteVisitRisks() const;
    int siteVisits() const;
    int dailyDiaryRecords() const;
    int siteSurveyRecords() const;
    int healthSafetyRecords() const;
    int pdfReports() const;
    int outstandingSnags() const;
    int snagItems() const;
    int overdueSnags() const;
    int defectsProjects() const;
    int defectsOutstandingSnags() const;
    int defectsOverdue() const;
};

// The summary's counts, kept on the device so the cards show the last known figures while the
// summary loads.
struct DashboardFeatureTotals {
    qint64 actualProgress = 0;
    qint64 plannedProgress = 0;
    qint64 liveProgrammeTasks = 0;
    qint64 overdueProgrammeTasks = 0;
    qint64 criticalProgrammeTasks = 0;
    qint64 openActions = 0;
    qint64 rfiItems = 0;
    qint64 overdueActions = 0;
    qint64 earlyWarnings = 0;
    qint64 openDelays = 0;
    qint64 progressRisks = 0;
    qint64 siteVisitRisks = 0;
    qint64 siteVisits = 0;
    qint64 dailyDiaryRecords = 0;
    qint64 siteSurveyRecords = 0;
    qint64 healthSafetyRecords = 0;
    qint64 pdfReports = 0;
    qint64 outstandingSnags = 0;
    qint64 snagItems = 0;
    qint64 overdueSnags = 0;
    qint64 defectsProjects = 0;
    qint64 defectsOutstandingSnags = 0;
    qint64 defectsOverdue = 0;

    static DashboardFeatureTotals fromSummary(const DashboardFeatureSummary& summary);
    // One object with the 23 keys above, in that order, each an integer.
    Json toJson() const;
    // Each key: missing or null 0, a number rounded half away from zero. Throws
    // std::invalid_argument naming the key for any other value, or for a value that is no object.
    static DashboardFeatureTotals fromJson(const Json& value);

    friend bool operator==(const DashboardFeatureTotals&, const DashboardFeatureTotals&) = default;
};

} // namespace corvane::dashboard
