#pragma once

// The record groups, predicates and cell rules of the project evidence pack, shared by the pack
// builder, the review sheet and the event register. Pure functions of their inputs and of the
// given today; no rule throws, each falls back to its own text.

#include "features/actions/domain/project_action_item.h"
#include "features/delay_logs/domain/delay_log.h"
#include "features/issued_documents/domain/report_export_log_entry.h"
#include "features/programme/domain/programme_movement.h"
#include "features/programme/domain/programme_task.h"
#include "features/programme/domain/programme_working_calendar.h"
#include "features/programme/title_defaults/programme_title_defaults.h"
#include "features/progress/data/progress_update.h"
#include "features/project_weather/domain/project_weather_day.h"
#include "features/projects/domain/completion_evidence_type.h"
#include "features/projects/domain/project.h"
#include "features/projects/domain/project_completion_evidence.h"
#include "features/reports/domain/commercial_evidence.h"
#include "features/reports/domain/evidence_report_options.h"
#include "features/reports/domain/evidence_text_rules.h"
#include "features/site_visits/data/site_visit.h"
#include "features/variations/data/variation_log.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvane::reports {

struct EvidenceWeatherThresholds {
    double coldC = 3.0;
    double rainfallMm = 3.0;
    double windMph = 23.0;
};

// Everything one evidence pack is built from; read only.
struct ProjectEvidenceReportInputs {
    QList<actions::ProjectActionItem> siteRecords;
    QList<AdjudicationCommercialIssueEntry> commercialIssueLog;
    QList<AdjudicationVariationEvidence> variationEvidence;
    programme::ProgrammeTitleDefaults titleDefaults;
    QList<delay_logs::DelayLog> delayLogs;
    QList<projects::ProjectCompletionEvidence> handoverDocuments;
    EvidenceWeatherThresholds thresholds;
    AdjudicationReportOptions options = AdjudicationReportOptions::all();
    QList<issued_documents::ReportExportLogEntry> issuedDocuments;
    QList<programme::ProgrammeMovement> programmeMovements;
    QList<progress::ProgressUpdate> progressUpdates;
    projects::Project project;
    QList<site_visits::SiteVisit> siteVisits;
    QList<programme::ProgrammeTask> programmeTasks;
    std::optional<variations::VariationFinancialSummary> variationSummary;
    QList<variations::VariationLog> variationLogs;
    QList<project_weather::ProjectWeatherDay> weatherDays;
    programme::ProgrammeWorkingCalendar workingCalendar;
};

struct EvidencePartyDays {
    QString party;
    qint64 days = 0;
    friend bool operator==(const EvidencePartyDays&, const EvidencePartyDays&) = default;
};

// The groups every section and count of one pack reads, worked out once. New lists; the inputs
// stay as they are.
struct EvidenceRecordGroups {
    QList<actions::ProjectActionItem> records; // oldest raised first
    QList<actions::ProjectActionItem> rfis;
    QList<actions::ProjectActionItem> actions;
    QList<actions::ProjectActionItem> siteVariations;
    QList<actions::ProjectActionItem> snags;
    QList<actions::ProjectActionItem> otherRecords;
    QList<actions::ProjectActionItem> potentialEvents;
    QList<site_visits::SiteVisit> siteVisits;
    QList<programme::ProgrammeTask> programmeTasks;
    QList<project_weather::ProjectWeatherDay> weatherWindow;
    QList<project_weather::ProjectWeatherDay> redDays;
    QList<project_weather::ProjectWeatherDay> rainfallDays;
    QList<project_weather::ProjectWeatherDay> windDays;
    QList<project_weather::ProjectWeatherDay> coldDays;
    QList<issued_documents::ReportExportLogEntry> issuedDocuments; // oldest generated first
    QSet<QString> currentIssueIds;
    QHash<QString, issued_documents::ReportExportLogEntry> issuedById;
    QList<EvidencePartyDays> delayDaysByParty;
    int photoTotal = 0;
};

EvidenceRecordGroups buildEvidenceRecordGroups(const ProjectEvidenceReportInputs& inputs);

// Predicates.
bool isEarlyWarningActionItem(const actions::ProjectActionItem& record);
bool isAdjudicationSnagItem(const actions::ProjectActionItem& record);
QString adjudicationSnagListType(const actions::ProjectActionItem& record);
QString normaliseAdjudicationSnagType(const QString& text);

// The days dated from the project's start to its proposed handover, both included (a missing
// bound does not limit), oldest first.
QList<project_weather::ProjectWeatherDay> projectEvidenceWeatherDays(const projects::Project& project, const QList<project_weather::ProjectWeatherDay>& days);
// The threshold day sets of a window; non-working days of the calendar count in none (the review
// sheet passes no calendar and counts them).
struct EvidenceWeatherDaySets {
    QList<project_weather::ProjectWeatherDay> red;
    QList<project_weather::ProjectWeatherDay> rainfall;
    QList<project_weather::ProjectWeatherDay> wind;
    QList<project_weather::ProjectWeatherDay> cold;
};
EvidenceWeatherDaySets evidenceWeatherDaySets(const QList<project_weather::ProjectWeatherDay>& window, const EvidenceWeatherThresholds& thresholds,
                                              const programme::ProgrammeWorkingCalendar* calendar);
bool isEvidenceNonWorkingDay(const project_weather::ProjectWeatherDay& day, const programme::ProgrammeWorkingCalendar& calendar);

// Photo addresses over the records plus photos over the visits.
int evidencePhotoTotal(const QList<actions::ProjectActionItem>& records, const QList<site_visits::SiteVisit>& visits);

QString adjudicationMovementResponsibility(const programme::ProgrammeMovement& movement);
// Largest first; equal totals keep the order first met; party texts compared exactly.
QList<EvidencePartyDays> adjudicationDelayDaysByParty(const QList<actions::ProjectActionItem>& records,
                                                      const QList<delay_logs::DelayLog>& delayLogs,
                                                      const QList<programme::ProgrammeMovement>& movements);

// Record texts.
QString adjudicationActionOwner(const actions::ProjectActionItem& record);
QString adjudicationActionNotes(const actions::ProjectActionItem& record);

// Programme and site record cells.
QString adjudicationTaskSlip(const programme::ProgrammeTask& task);
std::optional<DateTime> adjudicationInformationSuppliedAt(const actions::ProjectActionItem& record);
QString adjudicationDaysLate(const std::optional<DateTime>& due, bool closed, const std::optional<DateTime>& supplied,
                             const QDate& today);
QString adjudicationJournalSummary(const actions::ProjectActionItem& record);
std::optional<QStringList> adjudicationSnagCompletionPhotos(const actions::ProjectActionItem& record);
QString adjudicationSnagCompletionEvidence(const actions::ProjectActionItem& record);
QString adjudicationSnagCompletionPosition(const actions::ProjectActionItem& record, const QDate& today);
// The nine rows of Project Particulars.
QList<QPair<QString, QString>> projectParticularsRows(const projects::Project& project);

// Commercial, weather and issue cells.
QString adjudicationHandoverTypeLabel(projects::CompletionEvidenceType type);
QString adjudicationVariationOutstandingToHandover(const variations::VariationLog& log,
                                                   const std::optional<DateTime>& handoverDate);
QString adjudicationMatchingVariationEvidence(const variations::VariationLog& log,
                                              const QList<AdjudicationVariationEvidence>& evidence);
bool isApprovedVariation(const variations::VariationLog& log);
// A whole total without decimals ("12"), any other in its shortest decimal form ("5.5").
QString adjudicationTimeTotal(double days);
QList<QPair<QString, QString>> variationSummaryRows(const variations::VariationFinancialSummary& summary);
QString adjudicationWeatherTemperature(const project_weather::ProjectWeatherDay& day);
QString adjudicationWeatherWind(const project_weather::ProjectWeatherDay& day);
QString adjudicationWeatherRainfall(const project_weather::ProjectWeatherDay& day);
QString adjudicationWeatherStatus(const project_weather::ProjectWeatherDay& day, bool nonWorking, const EvidenceWeatherThresholds& thresholds);
QList<QPair<QString, QString>> weatherRecordRows(const projects::Project& project, const EvidenceRecordGroups& groups,
                                                 const EvidenceWeatherThresholds& thresholds);

// The pack's frame: the ten metric tiles and the review position phrases (none means no open
// exceptions).
QList<QPair<QString, QString>> evidenceMetricTiles(const ProjectEvidenceReportInputs& inputs, const EvidenceRecordGroups& groups);
QStringList evidenceReviewPhrases(const ProjectEvidenceReportInputs& inputs, const EvidenceRecordGroups& groups,
                                  const QDate& today);
QString evidenceReviewPositionText(const QStringList& phrases);

// slug of the project name followed by "-project-evidence-report.pdf".
QString projectEvidenceReportFileName(const QString& projectName);

} // namespace corvane::reports
