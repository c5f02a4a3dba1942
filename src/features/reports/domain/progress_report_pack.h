#pragma once

// The one value a client progress report is drawn from, and the small records it carries. Every
// reader of a pack (the PDF, the options sheet, the site questionnaire) counts through the derived
// views here, so all of them agree on task lists, weeks and red weather days.

#include "core/time/date_time.h"
#include "features/delay_logs/domain/delay_log.h"
#include "features/programme/domain/programme_movement.h"
#include "features/programme/domain/programme_task.h"
#include "features/projects/domain/project.h"
#include "features/site_visits/data/site_visit.h"
#include "features/variations/data/variation_log.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace corvane::reports {

// One line of the RFI, action, early warning or site note lists.
struct ProgressReportTextItem {
    QString title;
    QString reference;
    std::optional<QString> status;
    std::optional<QString> issuedTo;
    std::optional<DateTime> loggedAt;
    std::optional<QDate> dueDate;
    std::optional<QString> notes;
    std::optional<QString> programmeRisk;

    // The status, trimmed and lower-cased, is "complete", "completed", "closed" or "resolved".
    bool isComplete() const;
    // Whole days from the due date to `asOf`, never below 0; none without a due date.
    std::optional<int> daysOverdue(const QDate& asOf) const;

    friend bool operator==(const ProgressReportTextItem&, const ProgressReportTextItem&) = default;
};

struct ProgressReportPhoto {
    DateTime date;
    QString caption;
    std::optional<QString> label;
    // None for a photo known only by its storage address.
    std::optional<QByteArray> imageBytes;

    friend bool operator==(const ProgressReportPhoto&, const ProgressReportPhoto&) = default;
};

// One day of the report period. Every red-day rule is false on a non-working day, and a missing
// reading never meets a rule.
struct ProgressReportWeatherDay {
    QDate date;
    std::optional<double> rainfallMm;
    std::optional<double> temperatureMinC;
    std::optional<double> temperatureMaxC;
    std::optional<double> windSpeedMph;
    std::optional<double> windGustMph;
    std::optional<QString> conditions;
    QString source;
    bool isNonWorkingDay = false;

    bool isRedRainDay(double rainThresholdMm) const;
    // Speed or gust at or above the threshold.
    bool isRedWindDay(double windThresholdMph) const;
    // Conditions (lower-cased, untrimmed) naming frost, ice, freezing or snow, or the minimum at
    // or below the threshold. "icy" alone holds none of those words.
    bool isRedColdDay(double coldThresholdC) const;
    // Rain, else wind, else cold.
    bool isRedWeatherDay(double coldThresholdC, double rainThresholdMm, double windThresholdMph) const;
    // Any of the five readings, or conditions that are not blank.
    bool hasReadings() const;

    friend bool operator==(const ProgressReportWeatherDay&, const ProgressReportWeatherDay&) = default;
};

struct ProgressReportSupportingReport {
    QString title;
    QString kind;
    QDate date;
    QString reference;
    std::optional<QString> note;

    friend bool operator==(const ProgressReportSupportingReport&,
                           const ProgressReportSupportingReport&) = default;
};

// A copy of one recorded progress update.
struct ProgressReportUpdate {
    qint64 progressPercentage = 0;
    std::optional<QString> summary;
    std::optional<QString> workCompleted;
    std::optional<QString> workInProgress;
    std::optional<QString> upcomingWork;
    std::optional<QString> issuesRisks;
    std::optional<DateTime> createdAt;

    friend bool operator==(const ProgressReportUpdate&, const ProgressReportUpdate&) = default;
};

struct ProgressReportHealthSafetyEntry {
    // The visit or record date the line names; none when it names no real date.
    std::optional<QDate> date;
    QString text;

    friend bool operator==(const ProgressReportHealthSafetyEntry&,
                           const ProgressReportHealthSafetyEntry&) = default;
};

// The pack's fields, in their declared order. A builder without a source for a list leaves it
// empty and leaves an optional text absent.
struct ProgressReportPackFields {
    projects::Project project;
    // All programme rows in programme order, section rows included.
    QList<programme::ProgrammeTask> tasks;
    QList<ProgressReportUpdate> progressUpdates;
    QList<site_visits::SiteVisit> siteVisits;
    QList<ProgressReportTextItem> siteNotes;
    // Earliest first.
    QList<ProgressReportPhoto> photos;
    QList<delay_logs::DelayLog> delays;
    QList<programme::ProgrammeMovement> programmeMovements;
    QList<variations::VariationLog> variations;
    // One per day of the period, or empty when the builder has no weather.
    QList<ProgressReportWeatherDay> weatherDays;
    double rainThresholdMm = 0;
    double windThresholdMph = 0;
    double coldThresholdC = 0;
    QList<ProgressReportTextItem> earlyWarnings;
    QList<ProgressReportTextItem> rfiItems;
    QList<ProgressReportTextItem> actionItems;
    QDate reportStartDate;
    // Every figure stated at a date is taken at this date.
    QDate reportEndDate;
    DateTime reportDate;
    // Start on site.
    std::optional<QDate> projectStartDate;
    QString reportReference;
    QString revision = QStringLiteral("Draft");
    QString preparedBy;
    QString clientName;
    QString executiveSummary;
    std::optional<QString> companyName;
    std::optional<QString> projectManagerTitle;
    std::optional<QString> siteManagerTitle;
    std::optional<QByteArray> companyLogoBytes;
    // Free text, one line per visit.
    std::optional<QString> healthSafetyScore;
    QList<ProgressReportHealthSafetyEntry> healthSafetyEntries;
    std::optional<QString> siteVisitDates;
    std::optional<QString> additionalProjectNotes;
    std::optional<QString> pastDueRfiSummary;
    std::optional<QString> pastDueActionSummary;
    std::optional<QString> carriedForwardRfiSummary;
    std::optional<QString> carriedForwardActionSummary;
    QList<ProgressReportSupportingReport> supportingReports;
    bool includeProgramme = true;
    bool includeProgrammeChanges = true;
    bool includeWeather = true;
    bool includeVariations = true;
    bool includeRfis = true;
    bool includeActions = true;
    bool includeSiteNotes = true;
    bool includePhotos = true;

    friend bool operator==(const ProgressReportPackFields&, const ProgressReportPackFields&) = default;
};

// The fields copyWith can replace; an unset one keeps the pack's value.
struct ProgressReportPackChanges {
    std::optional<QString> additionalProjectNotes;
    std::optional<QString> clientName;
    std::optional<QString> executiveSummary;
    std::optional<QString> healthSafetyScore;
    std::optional<bool> includeActions;
    std::optional<bool> includePhotos;
    std::optional<bool> includeProgramme;
    std::optional<bool> includeProgrammeChanges;
    std::optional<bool> includeRfis;
    std::optional<bool> includeSiteNotes;
    std::optional<bool> includeVariations;
    std::optional<bool> includeWeather;
    std::optional<QString> preparedBy;
    std::optional<DateTime> reportDate;
    std::optional<QString> reportReference;
    std::optional<QString> revision;
    std::optional<QString> siteVisitDates;
    std::optional<QList<ProgressReportSupportingReport>> supportingReports;
    std::optional<QDate> reportStartDate;
    std::optional<QDate> reportEndDate;
};

// Immutable; copies share one body, lists included. Derived views are computed afresh on each
// call from the fields.
class ProgressReportPack {
public:
    explicit ProgressReportPack(ProgressReportPackFields fields);

    const ProgressReportPackFields& fields() const { return *m_fields; }

    // Rows whose type is not exactly "section" ("Section" counts), in programme order.
    QList<programme::ProgrammeTask> taskRows() const;
    // Unfinished rows ending before the report end date, by end date.
    QList<programme::ProgrammeTask> pastDueTasks() const;
    // Unfinished rows with both dates spanning the report end date, by start date.
    QList<programme::ProgrammeTask> liveTasks() const;
    // Unfinished rows starting in the seven days after the report end date, by start date.
    QList<programme::ProgrammeTask> nextSevenDays() const;
    // Finished rows ending within the report period, by end date.
    QList<programme::ProgrammeTask> completedThisPeriod() const;

    // programmeProgressPosition of every row at the report end date.
    int plannedProgress() const;
    int actualProgress() const;
    // Positive means ahead.
    int progressVariance() const;

    // A start on site is set and the report ends before it.
    bool isPreStart() const;
    // 0 without a start on site; the start day and the six after it are week 1, and days before
    // the start count weeks back from -1.
    int projectWeekNumber() const;
    // "Not set", "Pre-start" or "Week N".
    QString projectWeekLabel() const;

    int redRainDaysThisPeriod() const;
    int redWindDaysThisPeriod() const;
    int redColdDaysThisPeriod() const;
    int redWeatherDaysThisPeriod() const;
    bool hasVerifiedWeather() const;

    // Items whose isComplete is false, in stored order.
    QList<ProgressReportTextItem> openRfiItems() const;
    QList<ProgressReportTextItem> openActionItems() const;

    // A new pack with the given fields replaced and every other field kept. A health-and-safety
    // text that differs from the pack's brings its own dated lines with it, so edited lines reach
    // the report; the same text keeps the entries as they are.
    ProgressReportPack copyWith(const ProgressReportPackChanges& changes) const;

private:
    std::shared_ptr<const ProgressReportPackFields> m_fields;
};

// Every open delay log, plus every other whose due date, else creation date, lies within the
// period (calendar dates, both ends included); in input order. A closed log with neither date is
// dropped.
QList<delay_logs::DelayLog> progressReportDelaysForPeriod(const QList<delay_logs::DelayLog>& logs,
                                                          const QDate& reportStartDate,
                                                          const QDate& reportEndDate);

} // namespace corvane::reports
