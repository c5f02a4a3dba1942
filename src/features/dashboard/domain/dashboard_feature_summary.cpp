/*
 * Counts and averages a project's site records for the dashboard, first per project row and then
 * over all rows of a summary. The summary's figures are computed afresh on each call, mostly by
 * adding up the row methods, and those that ask about lateness take the date from the shared
 * Clock. DashboardFeatureTotals::fromSummary freezes the figures into plain numbers, which toJson
 * and fromJson store and restore through one key table and one matching list of field pointers.
 */
#include "features/dashboard/domain/dashboard_feature_summary.h"

#include "core/time/clock.h"
#include "features/dashboard/domain/dashboard_record_kinds.h"

#include <QSet>

#include <algorithm>
#include <array>

#include <cmath>
#include <stdexcept>

namespace corvane::dashboard {
namespace {

template<typename List, typename Test>
int countOf(const List& list, Test test) {
    int count = 0;
    for (const auto& entry : list) {
        if (test(entry)) {
            ++count;
        }
    }
    return count;
}

// Calls `count` once per row and adds the results, so a record found in two rows counts twice and
// no rows give 0.
template<typename Count>
int sumOverRows(const QList<DashboardFeatureProjectRow>& rows, Count count) {
    int total = 0;
    for (const DashboardFeatureProjectRow& row : rows) {
        total += count(row);
    }
    return total;
}

// Text made only of spaces counts as none, so a risk field that was opened and left blank does not
// raise the risk counts.
bool hasText(const std::optional<QString>& text) {
    return text && !text->trimmed().isEmpty();
}

bool isOutstandingSnag(const actions::ProjectActionItem& item) {
    return isDashboardSnagItem(item) && !isDashboardSignedOffSnag(item);
}

// Halves away from zero; 0 for no values.
int roundedMean(qint64 sum, qint64 count) {
    if (count == 0) {
        return 0;
    }
    // The division is done in double so that there is a fraction to round: 5 over 2 gives 2.5 and
    // then 3, where integer division would already have cut it to 2.
    return int(std::llround(double(sum) / double(count)));
}

// These strings are the stored format: renaming one makes fromJson miss the value saved under the
// old name. The position matters as well, since entry i names the field at position i in
// totalsFields.
const char* const kTotalsKeys[] = {
    "actualProgress",   "plannedProgress",   "liveProgrammeTasks", "overdueProgrammeTasks", "criticalProgrammeTasks",
    "openActions",      "rfiItems",          "overdueActions",     "earlyWarnings",         "openDelays",
    "progressRisks",    "siteVisitRisks",    "siteVisits",         "dailyDiaryRecords",     "siteSurveyRecords",
    "healthSafetyRecords", "pdfReports",     "outstandingSnags",   "snagItems",             "overdueSnags",
    "defectsProjects",  "defectsOutstandingSnags", "defectsOverdue",
};

// The fields in the order of kTotalsKeys.
template<typename Totals>
auto totalsFields(Totals& totals) {
    // Being a template, this serves both toJson, which passes a const object, and fromJson, which
    // writes through the pointers. std::array deduces a single element type, so the fields must
    // all share one type. A new total needs an entry here and in kTotalsKeys at the same position,
    // because the loops run to this array's size.
    return std::array{
        &totals.actualProgress,   &totals.plannedProgress,   &totals.liveProgrammeTasks, &totals.overdueProgrammeTasks,
        &totals.criticalProgrammeTasks, &totals.openActions, &totals.rfiItems,           &totals.overdueActions,
        &totals.earlyWarnings,    &totals.openDelays,        &totals.progressRisks,      &totals.siteVisitRisks,
        &totals.siteVisits,       &totals.dailyDiaryRecords, &totals.siteSurveyRecords,  &totals.healthSafetyRecords,
        &totals.pdfReports,       &totals.outstandingSnags,  &totals.snagItems,          &totals.overdueSnags,
        &totals.defectsProjects,  &totals.defectsOutstandingSnags, &totals.defectsOverdue,
    };
}

} // namespace

int DashboardFeatureProjectRow::outstandingSnags() const {
    return countOf(actionItems, isOutstandingSnag);
}

int DashboardFeatureProjectRow::overdueSnags() const {
    // Read once before the counting so that all items of the row are measured against the same
    // day, even around midnight.
    const QDate today = Clock::instance().today();
    return countOf(actionItems, [&](const actions::ProjectActionItem& item) {
        return isOutstandingSnag(item) && item.isOverdue(today);
    });
}

int DashboardFeatureProjectRow::snagItems() const {
    return countOf(actionItems, isDashboardSnagItem);
}

int DashboardFeatureProjectRow::healthSafetyRecords() const {
    return countOf(actionItems, isDashboardHealthSafetyItem);
}

int DashboardFeatureProjectRow::siteSurveyRecords() const {
    return countOf(actionItems, isDashboardSiteSurveyItem);
}

int DashboardFeatureProjectRow::dailyDiaryRecords() const {
    return countOf(actionItems, isDashboardDailyDiaryItem);
}

int DashboardFeatureProjectRow::siteReportCount() const {
    const int meetingReports = countOf(actionItems, isDashboardSiteMeetingReportItem);
    // Meeting reports replace the site visits instead of adding to them: 2 reports and 5 visits
    // count as 2, while no reports and 5 visits count as 5.
    return meetingReports > 0 ? meetingReports : int(siteVisits.size());
}

int DashboardFeatureProjectRow::siteVisitRisks() const {
    return countOf(siteVisits, [](const site_visits::SiteVisit& visit) { return hasText(visit.risksIssues); });
}

int DashboardFeatureProjectRow::progressRisks() const {
    return countOf(progressUpdates, [](const progress::ProgressUpdate& update) { return hasText(update.issuesRisks); });
}

int DashboardFeatureProjectRow::openDelays() const {
    return countOf(delayLogs, [](const delay_logs::DelayLog& log) { return log.status == delay_logs::DelayStatus::Open; });
}

int DashboardFeatureProjectRow::earlyWarnings() const {
    return countOf(actionItems, isDashboardEarlyWarningItem);
}

int DashboardFeatureProjectRow::overdueActions() const {
    const QDate today = Clock::instance().today();
    return countOf(actionItems, [&](const actions::ProjectActionItem& item) {
        // Only actions and RFIs are considered, so an overdue snag is left to overdueSnags and
        // does not appear here unless it also passes the action test.
        return isDashboardActionOrRfiItem(item) && item.isOverdue(today);
    });
}

int DashboardFeatureProjectRow::rfiItems() const {
    return countOf(actionItems, isDashboardRfiItem);
}

// Takes actions and RFIs together and leaves out closed ones. rfiItems has no such test and counts
// closed RFIs too, so it can be the larger figure.
int DashboardFeatureProjectRow::openActions() const {
    return countOf(actionItems, [](const actions::ProjectActionItem& item) {
        return isDashboardActionOrRfiItem(item) && !item.isClosed();
    });
}

int DashboardFeatureProjectRow::overdueProgrammeTasks() const {
    const QDate today = Clock::instance().today();
    return countOf(programmeTasks, [&](const programme::ProgrammeTask& task) {
        // A task without an end date is never overdue, nor is one at 100 percent. The comparison
        // is strict, so a task ending today becomes overdue tomorrow.
        return task.endDate && task.progressPercentage < 100 && task.endDate->date() < today;
    });
}

// Both conditions are needed: a project whose status is still DefectsPeriod drops out of the
// defects figures as soon as its workflow stage is Completed.
bool DashboardFeatureProjectRow::isInDefectsPeriod() const {
    return project.status == projects::ProjectStatus::DefectsPeriod &&
           defectsWorkflow.stage != projects::DefectsWorkflowStage::Completed;
}

DashboardFeatureSummary DashboardFeatureSummary::forProjects(const QStringList& projectIds) const {
    // The set makes each lookup cheap and ignores repeated ids. The result follows the order of
    // `rows`, not that of `projectIds`, and ids without a row are passed over.
    const QSet<QString> wanted(projectIds.begin(), projectIds.end());
    DashboardFeatureSummary subset;
    for (const DashboardFeatureProjectRow& row : rows) {
        if (wanted.contains(row.project.id)) {
            subset.rows.append(row);
        }
    }
    return subset;
}

namespace {

// Takes the flag as a pointer to member so that the five unread queries share one loop. One
// flagged row is enough for true, and a summary without rows gives false.
bool anyRowUnread(const QList<DashboardFeatureProjectRow>& rows, bool DashboardFeatureProjectRow::*unread) {
    return std::any_of(rows.begin(), rows.end(), [unread](const DashboardFeatureProjectRow& row) { return row.*unread; });
}

} // namespace

bool DashboardFeatureSummary::programmeTasksUnread() const {
    return anyRowUnread(rows, &DashboardFeatureProjectRow::programmeTasksUnread);
}

bool DashboardFeatureSummary::actionItemsUnread() const {
    return anyRowUnread(rows, &DashboardFeatureProjectRow::actionItemsUnread);
}

bool DashboardFeatureSummary::delayLogsUnread() const {
    return anyRowUnread(rows, &DashboardFeatureProjectRow::delayLogsUnread);
}

bool DashboardFeatureSummary::progressUpdatesUnread() const {
    return anyRowUnread(rows, &DashboardFeatureProjectRow::progressUpdatesUnread);
}

bool DashboardFeatureSummary::siteVisitsUnread() const {
    return anyRowUnread(rows, &DashboardFeatureProjectRow::siteVisitsUnread);
}

// The mean is taken over tasks, not over projects, so a project with more tasks weighs more. One
// project with a single task at 100 and another with three tasks at 0 give 100 / 4 = 25, not 50.
int DashboardFeatureSummary::actualProgress() const {
    qint64 sum = 0;
    qint64 count = 0;
    for (const DashboardFeatureProjectRow& row : rows) {
        for (const programme::ProgrammeTask& task : row.programmeTasks) {
            sum += task.progressPercentage;
            ++count;
        }
    }
    return roundedMean(sum, count);
}

int DashboardFeatureSummary::plannedProgress() const {
    // One instant is used for all tasks, so the planned figures being averaged refer to the same
    // moment.
    const DateTime now = Clock::instance().now();
    qint64 sum = 0;
    qint64 count = 0;
    for (const DashboardFeatureProjectRow& row : rows) {
        for (const programme::ProgrammeTask& task : row.programmeTasks) {
            sum += task.plannedProgressAsOf(now);
            ++count;
        }
    }
    return roundedMean(sum, count);
}

int DashboardFeatureSummary::liveProgrammeTasks() const {
    const QDate today = Clock::instance().today();
    return sumOverRows(rows, [&](const DashboardFeatureProjectRow& row) {
        return countOf(row.programmeTasks, [&](const programme::ProgrammeTask& task) { return task.isActiveThisWeek(today); });
    });
}

int DashboardFeatureSummary::overdueProgrammeTasks() const {
    return sumOverRows(rows, [](const DashboardFeatureProjectRow& row) { return row.overdueProgrammeTasks(); });
}

int DashboardFeatureSummary::criticalProgrammeTasks() const {
    return sumOverRows(rows, [](const DashboardFeatureProjectRow& row) {
        return countOf(row.programmeTasks, [](const programme::ProgrammeTask& task) { return task.isCritical; });
    });
}

int DashboardFeatureSummary::openActions() const {
    return sumOverRows(rows, [](const DashboardFeatureProjectRow& row) { return row.openActions(); });
}

int DashboardFeatureSummary::rfiItems() const {
    return sumOverRows(rows, [](const DashboardFeatureProjectRow& row) { return row.rfiItems(); });
}

int DashboardFeatureSummary::overdueActions() const {
    return sumOverRows(rows, [](const DashboardFeatureProjectRow& row) { return row.overdueActions(); });
}

int DashboardFeatureSummary::earlyWarnings() const {
    return sumOverRows(rows, [](const DashboardFeatureProjectRow& row) { return row.earlyWarnings(); });
}

int DashboardFeatureSummary::openDelays() const {
    return sumOverRows(rows, [](const DashboardFeatureProjectRow& row) { return row.openDelays(); });
}

int DashboardFeatureSummary::progressRisks() const {
    return sumOverRows(rows, [](const DashboardFeatureProjectRow& row) { return row.progressRisks(); });
}

int DashboardFeatureSummary::siteVisitRisks() const {
    return sumOverRows(rows, [](const DashboardFeatureProjectRow& row) { return row.siteVisitRisks(); });
}

int DashboardFeatureSummary::siteVisits() const {
    // The choice between reports and visits is made per row before adding. A project with 2
    // reports and 5 visits and one with no reports and 3 visits give 2 + 3 = 5.
    return sumOverRows(rows, [](const DashboardFeatureProjectRow& row) { return row.siteReportCount(); });
}

int DashboardFeatureSummary::dailyDiaryRecords() const {
    return sumOverRows(rows, [](const DashboardFeatureProjectRow& row) { return row.dailyDiaryRecords(); });
}

int DashboardFeatureSummary::siteSurveyRecords() const {
    return sumOverRows(rows, [](const DashboardFeatureProjectRow& row) { return row.siteSurveyRecords(); });
}

int DashboardFeatureSummary::healthSafetyRecords() const {
    return sumOverRows(rows, [](const DashboardFeatureProjectRow& row) { return row.healthSafetyRecords(); });
}

int DashboardFeatureSummary::pdfReports() const {
    return sumOverRows(rows, [](const DashboardFeatureProjectRow& row) { return int(row.reportExports.size()); });
}

int DashboardFeatureSummary::outstandingSnags() const {
    return sumOverRows(rows, [](const DashboardFeatureProjectRow& row) { return row.outstandingSnags(); });
}

int DashboardFeatureSummary::snagItems() const {
    return sumOverRows(rows, [](const DashboardFeatureProjectRow& row) { return row.snagItems(); });
}

int DashboardFeatureSummary::overdueSnags() const {
    return sumOverRows(rows, [](const DashboardFeatureProjectRow& row) { return row.overdueSnags(); });
}

int DashboardFeatureSummary::defectsProjects() const {
    return countOf(rows, [](const DashboardFeatureProjectRow& row) { return row.isInDefectsPeriod(); });
}

int DashboardFeatureSummary::defectsOutstandingSnags() const {
    return sumOverRows(rows, [](const DashboardFeatureProjectRow& row) {
        // Rows outside the defects period add 0, so this figure can never exceed outstandingSnags
        // over the same rows.
        return row.isInDefectsPeriod() ? row.outstandingSnags() : 0;
    });
}

// Counts projects, not snags: each project still in its defects period whose end date lies before
// today adds one. A missing end date, or one that is today, does not count.
int DashboardFeatureSummary::defectsOverdue() const {
    const QDate today = Clock::instance().today();
    return countOf(rows, [&](const DashboardFeatureProjectRow& row) {
        return row.isInDefectsPeriod() && row.project.defectsEndDate && row.project.defectsEndDate->date() < today;
    });
}

DashboardFeatureTotals DashboardFeatureTotals::fromSummary(const DashboardFeatureSummary& summary) {
    // The values are passed by position and are all ints, so two swapped entries would compile and
    // put figures under the wrong names. Keep the order in step with the fields of
    // DashboardFeatureTotals.
    return {
        summary.actualProgress(),   summary.plannedProgress(),   summary.liveProgrammeTasks(),
        summary.overdueProgrammeTasks(), summary.criticalProgrammeTasks(), summary.openActions(),
        summary.rfiItems(),         summary.overdueActions(),    summary.earlyWarnings(),
        summary.openDelays(),       summary.progressRisks(),     summary.siteVisitRisks(),
        summary.siteVisits(),       summary.dailyDiaryRecords(), summary.siteSurveyRecords(),
        summary.healthSafetyRecords(), summary.pdfReports(),     summary.outstandingSnags(),
        summary.snagItems(),        summary.overdueSnags(),      summary.defectsProjects(),
        summary.defectsOutstandingSnags(), summary.defectsOverdue(),
    };
}

Json DashboardFeatureTotals::toJson() const {
    Json stored = Json::object();
    const auto fields = totalsFields(*this);
    for (size_t i = 0; i < fields.size(); ++i) {
        stored[kTotalsKeys[i]] = *fields[i];
    }
    return stored;
}

// Accepts a partial object but not a wrong one: absent keys are tolerated, while a value of the
// wrong kind throws, so a caller never receives totals that were read halfway.
DashboardFeatureTotals DashboardFeatureTotals::fromJson(const Json& value) {
    if (!value.is_object()) {
        throw std::invalid_argument("The stored dashboard totals are not an object.");
    }
    DashboardFeatureTotals totals;
    const auto fields = totalsFields(totals);
    for (size_t i = 0; i < fields.size(); ++i) {
        const Json& member = json::member(value, kTotalsKeys[i]);
        // A missing or null key leaves the field as a new DashboardFeatureTotals has it, so totals
        // stored before a key was added can still be read.
        if (member.is_null()) {
            continue;
        }
        // Integers are taken directly, because going through double would lose digits above 2^53.
        // Fractions are rounded, 12.5 to 13, and the bound of 9.0e18 keeps std::llround within 64
        // bits. Strings, booleans and non-finite numbers end in the exception.
        if (member.is_number_integer()) {
            *fields[i] = member.get<qint64>();
        } else if (member.is_number_float() && std::isfinite(member.get<double>()) &&
                   std::fabs(member.get<double>()) < 9.0e18) {
            *fields[i] = std::llround(member.get<double>());
        } else {
            throw std::invalid_argument(std::string("The stored dashboard total ") + kTotalsKeys[i] +
                                        " is not a number.");
        }
    }
    return totals;
}

} // namespace corvane::dashboard
