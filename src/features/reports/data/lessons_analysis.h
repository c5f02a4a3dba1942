#pragma once

// What the Project Close-Out Review measures of a project: how long RFIs, actions, snags and
// variations took, how far the programme slipped, how well the site diary covered the working
// days, which parties recur as causes, labour planned against labour used, and the commercial
// position at close-out. Everything is worked out in memory from loaded lists; nothing is stored.
#include "core/time/date_time.h"
#include "features/actions/domain/project_action_item.h"
#include "features/delay_logs/domain/delay_log.h"
#include "features/labour/domain/labour_model.h"
#include "features/programme/domain/programme_movement.h"
#include "features/programme/domain/programme_task.h"
#include "features/projects/domain/project.h"
#include "features/variations/data/variation_log.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace corvane::reports {

// The review's status colours as ARGB.
enum class LessonsStatusColour { Green, Amber, Red, Grey };
quint32 lessonsStatusColourArgb(LessonsStatusColour colour);

struct ProgrammeLessonRow {
    programme::ProgrammeTask task;
    int plannedPercent = 0;
    int actualPercent = 0;
    QString movementText;
};

struct VariationLessonRow {
    variations::VariationLog variation;
    // The raised time of the site record the variation started from.
    std::optional<DateTime> raisedAt;
    std::optional<int> submissionDays;
    std::optional<int> approvalDays;
};

struct ThemeCount {
    QString label;
    int count = 0;
    bool operator==(const ThemeCount&) const = default;
};

struct DiaryCoverage {
    QString text;
    LessonsStatusColour colour = LessonsStatusColour::Grey;
    bool operator==(const DiaryCoverage&) const = default;
};

// One labour type's plan against what was used; money in pounds.
struct LessonsLabourComparison {
    QString labourType;
    int originalDays = 0;
    double actualDays = 0;
    double originalHours = 0;
    double actualHours = 0;
    double originalCost = 0;
    double costsToDate = 0;
};

// The commercial position at close-out; money in pounds.
struct LessonsFinancialPosition {
    double originalContractValue = 0;
    double currentContractValue = 0;
    double pendingClientValue = 0;
    double originalBudget = 0;
    double currentBudget = 0;
    double costToDate = 0;
    double accruals = 0;
    double forecastFinalCost = 0;
    double forecastVariance = 0;
    double forecastProfit = 0;
    double forecastMarginPercent = 0;
    std::optional<double> currentValuation;
    std::optional<double> retentionPercent;
    std::optional<double> certifiedPercent;
};

// Calendar days between the local dates of the two times, held in 0 ... 99,999.
int calendarDays(const DateTime& from, const DateTime& to);
// The trimmed text; none when missing or blank.
std::optional<QString> textOrNone(const std::optional<QString>& value);
// The completion photos of the record's last snag entry: a list counts its non-blank members,
// a non-blank text counts 1, anything else 0.
int snagCompletionPhotoCount(const actions::ProjectActionItem& record);
// The recurring-cause label of a risk allocation or responsible party; none for blank values.
std::optional<QString> themeLabel(const std::optional<QString>& value);

class LessonsAnalysis {
public:
    // `generatedAt` is the "now" of every rule except the overdue test, which each record makes
    // against the current date.
    LessonsAnalysis(const QList<actions::ProjectActionItem>& siteRecords, DateTime generatedAt,
                    const QList<delay_logs::DelayLog>& delays,
                    const QList<programme::ProgrammeMovement>& movements,
                    const QList<programme::ProgrammeTask>& tasks,
                    const QList<variations::VariationLog>& variations);

    const DateTime& generatedAt() const { return m_generatedAt; }
    // Most behind first.
    const QList<ProgrammeLessonRow>& programmeRows() const { return m_programmeRows; }
    // Newest submitted first.
    const QList<VariationLessonRow>& variationRows() const { return m_variationRows; }
    // Each newest raised first.
    const QList<actions::ProjectActionItem>& rfis() const { return m_rfis; }
    const QList<actions::ProjectActionItem>& actions() const { return m_actions; }
    const QList<actions::ProjectActionItem>& snags() const { return m_snags; }
    const QList<actions::ProjectActionItem>& diaries() const { return m_diaries; }
    // Newest created first.
    const QList<delay_logs::DelayLog>& delays() const { return m_delays; }
    // Highest count first, at most eight.
    const QList<ThemeCount>& themes() const { return m_themes; }

    QList<ProgrammeLessonRow> behindTasks() const;
    int averageProgrammeVariance() const;
    int openRfis() const;
    int overdueRfis() const;
    std::optional<double> averageRfiCloseDays() const;
    int openActions() const;
    std::optional<double> averageActionCloseDays() const;
    int openSnags() const;
    int overdueSnags() const;
    std::optional<double> averageSnagCloseDays() const;
    int snagsWithCompletionEvidence() const;
    int openDelays() const;
    int pendingVariations() const;
    std::optional<double> averageVariationSubmissionDays() const;
    std::optional<double> averageVariationApprovalDays() const;
    // Two to six practical recommendations, in a fixed order.
    QStringList recommendations() const;

    // The mean days from raised to closed over the records with a closed time; none without one.
    static std::optional<double> averageClosed(const QList<actions::ProjectActionItem>& records);
    static std::optional<double> average(const std::vector<int>& values);

private:
    DateTime m_generatedAt;
    QList<ProgrammeLessonRow> m_programmeRows;
    QList<VariationLessonRow> m_variationRows;
    QList<actions::ProjectActionItem> m_rfis;
    QList<actions::ProjectActionItem> m_actions;
    QList<actions::ProjectActionItem> m_snags;
    QList<actions::ProjectActionItem> m_diaries;
    QList<delay_logs::DelayLog> m_delays;
    QList<ThemeCount> m_themes;
};

// Weekday coverage of the site diary from the project's start to its handover (or to the review
// when that is later or unknown).
DiaryCoverage diaryCoverage(const projects::Project& project, const LessonsAnalysis& analysis);

// Planned labour against actual entries, one row per normalised trade, sorted by labour type.
std::vector<LessonsLabourComparison> lessonsLabourComparison(const labour::ProjectLabourModel& model);

// None when the statement text is missing, unreadable, not an object, has no authoritative cost
// reconciliation record, or one of those records cannot be read.
std::optional<LessonsFinancialPosition> lessonsFinancialPosition(const projects::Project& project,
                                                                 const std::optional<QString>& statementText);

} // namespace corvane::reports
