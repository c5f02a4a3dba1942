#pragma once

// Turns the records the progress report sheet holds into one ProgressReportPack: which site
// records, visits, photos, updates, delays, variations, movements and weather days belong to the
// period, how site records become report lines, and the texts written for the user. Pure
// computation over lists in memory: the sheet runs it on every redraw, so nothing here reads,
// writes or waits.

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "features/actions/domain/project_action_item.h"
#include "features/delay_logs/domain/delay_log.h"
#include "features/programme/domain/programme_movement.h"
#include "features/programme/domain/programme_task.h"
#include "features/programme/domain/programme_working_calendar.h"
#include "features/programme/title_defaults/programme_title_defaults.h"
#include "features/progress/data/progress_update.h"
#include "features/project_weather/domain/project_weather_day.h"
#include "features/projects/domain/project.h"
#include "features/reports/domain/progress_report_pack.h"
#include "features/site_visits/data/site_visit.h"
#include "features/variations/data/variation_log.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace corvane::reports {

// What the reports page hands the sheet.
struct ProgressReportSources {
    projects::Project project;
    // The caller's start on site; the project's own start date when none.
    std::optional<QDate> startOnSiteDate;
    QList<programme::ProgrammeTask> tasks;
    QList<programme::ProgrammeMovement> programmeMovements;
    programme::ProgrammeWorkingCalendar calendar;
    QList<progress::ProgressUpdate> progressUpdates;
    QList<site_visits::SiteVisit> siteVisits;
    QList<variations::VariationLog> variations;
    QList<actions::ProjectActionItem> siteRecords;
    QList<delay_logs::DelayLog> delayLogs;
    QList<project_weather::ProjectWeatherDay> weatherDays;
    double rainThresholdMm = 0;
    double windThresholdMph = 0;
    double coldThresholdC = 0;
    programme::ProgrammeTitleDefaults titleDefaults;
};

// The sheet's period, text fields (as typed) and switches.
struct ProgressReportSheetFields {
    QDate reportStartDate;
    QDate reportEndDate;
    QString reportReference;
    QString revision;
    QString preparedBy;
    QString clientName;
    QString healthSafetyScore;
    QString siteVisitDates;
    QString additionalProjectNotes;
    bool includeProgramme = true;
    bool includeProgrammeChanges = true;
    bool includeWeather = true;
    bool includeVariations = true;
    bool includeRfis = true;
    bool includeActions = true;
    bool includeSiteNotes = true;
    bool includePhotos = true;
    bool programmePdfSuppliedSeparately = false;
    bool siteNotesReportSuppliedSeparately = false;
    bool photoLogSuppliedSeparately = false;
};

// A report period of calendar dates, both ends included.
struct ProgressReportPeriod {
    QDate start;
    QDate end;

    bool contains(const QDate& date) const { return date.isValid() && !(date < start) && !(date > end); }
    // The value's calendar date in its own zone; false for none.
    bool contains(const std::optional<DateTime>& value) const {
        return value.has_value() && contains(value->date());
    }
};

namespace report_gathering {

// The pack for the sheet's current state. `executiveSummary` goes in unchanged (empty when the
// caller only needs the figures); `now` is the report date.
ProgressReportPack buildReportPack(const ProgressReportSources& sources,
                                   const ProgressReportSheetFields& sheet, const QString& executiveSummary,
                                   const DateTime& now);

// Days of the period, both ends counted.
int reportDayCount(const ProgressReportPeriod& period);
// The stored days dated within the period, in input order.
QList<project_weather::ProjectWeatherDay> weatherEntriesThisPeriod(const QList<project_weather::ProjectWeatherDay>& days,
                                                  const ProgressReportPeriod& period);

// The first text that is not blank, trimmed; none when there is none.
std::optional<QString> firstText(const QList<std::optional<QString>>& texts);
// Present and not empty after trimming.
bool hasText(const std::optional<QString>& text);

// Default texts of the sheet's fields.
QString defaultPreparedBy(const projects::Project& project,
                          const programme::ProgrammeTitleDefaults& defaults);
QString preparedByText(const QString& field, const projects::Project& project,
                       const programme::ProgrammeTitleDefaults& defaults);
// The revision field trimmed, or "Draft".
QString issueStatusText(const QString& field);
// One line per health-and-safety record raised in the period, oldest first:
// "16/06/2026 - 95% - Title - Details".
QString defaultHealthSafetyText(const QList<actions::ProjectActionItem>& records,
                                const ProgressReportPeriod& period);
// The period's visit dates as "7 March 2025", each once, joined with ", ".
QString defaultVisitDates(const QList<site_visits::SiteVisit>& visits, const ProgressReportPeriod& period);
QString longDate(const QDate& date);
// "PR - dd/MM/yyyy".
QString defaultReportReference(const QDate& date);

// Site record tests.
bool isAction(const actions::ProjectActionItem& record);
bool isRfi(const actions::ProjectActionItem& record);
bool isEarlyWarning(const actions::ProjectActionItem& record);
bool isSiteNote(const actions::ProjectActionItem& record);
bool isProgressPhotoRecord(const actions::ProjectActionItem& record);
bool isHealthSafetyRecord(const actions::ProjectActionItem& record);
// Raised before the period.
bool isCarryForward(const actions::ProjectActionItem& record, const ProgressReportPeriod& period);
// Due before the report end date.
bool isPastDue(const actions::ProjectActionItem& record, const ProgressReportPeriod& period);

// Record lists. Register lists are sorted by due date (undated last), then raised date; records
// that compare equal keep their input order.
QList<actions::ProjectActionItem>
actionRegisterItemsForReport(const QList<actions::ProjectActionItem>& records,
                             const ProgressReportPeriod& period);
QList<actions::ProjectActionItem> openActionRegisterItems(const QList<actions::ProjectActionItem>& records);
QList<ProgressReportTextItem> reportActionItems(const QList<actions::ProjectActionItem>& registerItems);
QList<ProgressReportTextItem> reportRfiItems(const QList<actions::ProjectActionItem>& registerItems);
QList<ProgressReportTextItem> earlyWarningNoticeItems(const QList<actions::ProjectActionItem>& registerItems,
                                                      const QString& clientField,
                                                      const projects::Project& project);
QList<actions::ProjectActionItem>
carriedForwardActionItems(const QList<actions::ProjectActionItem>& openItems,
                          const ProgressReportPeriod& period);
QList<actions::ProjectActionItem> carriedForwardRfiItems(const QList<actions::ProjectActionItem>& openItems,
                                                         const ProgressReportPeriod& period);
QList<actions::ProjectActionItem> pastDueActionItems(const QList<actions::ProjectActionItem>& openItems,
                                                     const ProgressReportPeriod& period);
QList<actions::ProjectActionItem> pastDueRfiItems(const QList<actions::ProjectActionItem>& openItems,
                                                  const ProgressReportPeriod& period);
// Sorted by logged date, oldest first.
QList<ProgressReportTextItem> siteNoteItemsForReport(const QList<actions::ProjectActionItem>& records,
                                                     const ProgressReportPeriod& period);
QList<site_visits::SiteVisit> siteVisitsThisPeriod(const QList<site_visits::SiteVisit>& visits,
                                                   const ProgressReportPeriod& period);
// Visit photos, then record photos, sorted by date (earliest first; ties keep that order).
QList<ProgressReportPhoto> progressPhotosThisPeriod(const QList<site_visits::SiteVisit>& visits,
                                                    const QList<actions::ProjectActionItem>& records,
                                                    const ProgressReportPeriod& period);
// One row per day of the period; a later stored day of the same date wins.
QList<ProgressReportWeatherDay> weatherDays(const QList<project_weather::ProjectWeatherDay>& stored,
                                            const ProgressReportPeriod& period,
                                            const programme::ProgrammeWorkingCalendar& calendar);
QList<variations::VariationLog> variationsForReport(const QList<variations::VariationLog>& logs,
                                                    const ProgressReportPeriod& period);
QList<programme::ProgrammeMovement>
programmeMovementsThisPeriod(const QList<programme::ProgrammeMovement>& movements,
                             const ProgressReportPeriod& period);
QList<delay_logs::DelayLog> delaysForReport(const QList<delay_logs::DelayLog>& logs,
                                            const ProgressReportPeriod& period);
QList<ProgressReportSupportingReport> supportingReportsForPack(const ProgressReportSheetFields& sheet);
QList<ProgressReportUpdate> progressUpdatesThisPeriod(const QList<progress::ProgressUpdate>& updates,
                                                      const ProgressReportPeriod& period);

// Line builders.
ProgressReportTextItem progressTextItemFromAction(const actions::ProjectActionItem& record);
ProgressReportTextItem progressTextItemFromEarlyWarning(const actions::ProjectActionItem& record,
                                                        const QString& clientField,
                                                        const projects::Project& project);
ProgressReportTextItem progressTextItemFromSiteNote(const actions::ProjectActionItem& record);
std::optional<QString> actionReportNotes(const actions::ProjectActionItem& record);
QString actionJournalReportNotes(const QList<Json>& journal);
std::optional<QString> actionProgrammeRisk(const actions::ProjectActionItem& record);
// Name and company (the owner type only when both are absent) that are not blank, " / ".
QString actionOwner(const actions::ProjectActionItem& record);
// The owner, else the sheet's client field, else the project's client, else "Client".
QString earlyWarningIssuedTo(const actions::ProjectActionItem& record, const QString& clientField,
                             const projects::Project& project);
// Days from the due date to the report end date; 0 when not overdue or undated.
int daysOverdue(const actions::ProjectActionItem& record, const ProgressReportPeriod& period);
// The first five records as "REF: Title (n days overdue, owner: X)", then a count of the rest.
QString generatedActionSummary(const QList<actions::ProjectActionItem>& records,
                               const ProgressReportPeriod& period);
// The bytes of a Base64 "data:" address; none for any other address or bad Base64.
std::optional<QByteArray> embeddedPhotoBytes(const QString& address);
// The score of the newest "health-safety-meta" journal entry, as a whole number.
std::optional<qint64> healthSafetyScoreForItem(const actions::ProjectActionItem& record);
// A journal entry's date value: ISO text read as a date-time; none for anything else.
std::optional<DateTime> journalEntryDate(const Json& value);
// The health-and-safety field's dated lines.
QList<ProgressReportHealthSafetyEntry> healthSafetyEntries(const QString& field);

} // namespace report_gathering

} // namespace corvane::reports
