#pragma once

// One current project of the company as every master programme view, the resource plan, the
// PDFs and the team plan read it. Rows are values: they are built once from their sources and
// never changed; a change to a project rebuilds every row.

#include "core/time/date_time.h"
#include "features/programme/domain/programme_task.h"
#include "features/master_programme/domain/site_manager_cover_period.h"
#include "features/master_programme/domain/team_plan_window.h"
#include "features/projects/domain/project.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace corvane::master_programme {

// What a project's last progress report recorded (percentages within 0..100).
struct MasterProgrammeReportSnapshot {
    int plannedProgress = 0;
    int actualProgress = 0;
    DateTime lastReportedAt;

    bool operator==(const MasterProgrammeReportSnapshot&) const = default;
};

// A run of days, both ends included.
struct MasterProgrammePeriod {
    QDate start;
    QDate end;

    bool operator==(const MasterProgrammePeriod&) const = default;
};

class MasterProgrammeProjectRow {
public:
    struct Values {
        projects::Project project;
        QDate startDate;
        // Never before the start: an earlier end is raised to it.
        QDate endDate;
        // Planned progress today; 0 while planned, none in the defects period.
        std::optional<int> projectedProgress;
        // Estimated progress today; 0 while planned, none in the defects period or without a report.
        std::optional<int> actualProgress;
        std::optional<DateTime> lastReportedAt;
        // A provisional name or the primary manager's; may be empty text.
        std::optional<QString> allocatedManager;
        QList<SiteManagerCoverPeriod> siteManagerCoverPeriods;
        // Some task is neither a section nor a summary.
        bool hasProgramme = false;
        // Only on team planning rows of defects-period projects, and then possibly empty.
        std::optional<QList<TeamPlanWindow>> teamPlanWindows;

        bool operator==(const Values&) const = default;
    };

    MasterProgrammeProjectRow() = default;
    explicit MasterProgrammeProjectRow(Values values);

    const projects::Project& project() const { return m_values.project; }
    const QDate& startDate() const { return m_values.startDate; }
    const QDate& endDate() const { return m_values.endDate; }
    const std::optional<int>& projectedProgress() const { return m_values.projectedProgress; }
    const std::optional<int>& actualProgress() const { return m_values.actualProgress; }
    const std::optional<DateTime>& lastReportedAt() const { return m_values.lastReportedAt; }
    const std::optional<QString>& allocatedManager() const { return m_values.allocatedManager; }
    const QList<SiteManagerCoverPeriod>& siteManagerCoverPeriods() const { return m_values.siteManagerCoverPeriods; }
    bool hasProgramme() const { return m_values.hasProgramme; }
    const std::optional<QList<TeamPlanWindow>>& teamPlanWindows() const { return m_values.teamPlanWindows; }
    const Values& values() const { return m_values; }

    // With windows, whether one of them shares a day with from … to (an empty list never does);
    // otherwise whether the row's own period does.
    bool isScheduledBetween(const QDate& from, const QDate& to) const;

    bool operator==(const MasterProgrammeProjectRow&) const = default;

private:
    Values m_values;
};

// What a row is built from besides its project, cover and tasks.
struct MasterProgrammeRowOptions {
    std::optional<QString> allocatedManager;
    std::optional<MasterProgrammeReportSnapshot> reportSnapshot;
    // Team planning rows of defects-period projects carry their planning windows.
    bool teamPlanning = false;
};

// One row; today is the date of Clock::instance().now(). Never fails on the project's data:
// missing dates fall back in turn and a backwards period collapses to its start.
MasterProgrammeProjectRow masterProgrammeRow(const projects::Project& project,
                                             const QList<SiteManagerCoverPeriod>& coverPeriods,
                                             const QList<programme::ProgrammeTask>& tasks,
                                             const MasterProgrammeRowOptions& options = {});

// Today to the end of the first 56 days from the defects start (else the forecast, else the
// proposed handover), or today to the defects end once that is 21 days away or nearer (today to
// today once it has passed); none otherwise.
std::optional<MasterProgrammePeriod> defectsMasterProgrammeWindow(const projects::Project& project,
                                                                  const QDate& today);
bool isDefectsMasterProgrammeDue(const projects::Project& project, const QDate& today);

// The earliest / latest; none for an empty list.
std::optional<DateTime> minimumDate(const QList<DateTime>& dates);
std::optional<DateTime> maximumDate(const QList<DateTime>& dates);

} // namespace corvane::master_programme
