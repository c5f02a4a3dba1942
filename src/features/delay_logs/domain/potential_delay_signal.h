#pragma once

// Potential delay signals: things in a project's other records that may justify a delay event,
// offered for review on the delay log. They are rebuilt from their sources on every load and
// never stored; only the keys of dismissed ones persist (see delay_review_queue.h).
//
// Each builder is a pure function of one source's data; today and now are passed in.

#include "core/time/date_time.h"
#include "features/actions/domain/project_action_item.h"
#include "features/programme/domain/programme_movement.h"
#include "features/programme/domain/programme_task.h"
#include "features/progress/data/progress_update.h"
#include "features/projects/domain/project_contract_settings.h"
#include "features/site_visits/data/site_visit.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace corvane::delay_logs {

struct PotentialDelaySignal {
    QString source;    // one of the kSignalSource... labels
    QString reference; // record reference, PROG-004, PM-001, PR-002, VIS-003, WTH-20260601
    QString title;
    QString status;    // the source's own status
    QString eotStatus; // suggested extension-of-time position
    QString responsibleParty;
    QString riskAllocation;
    std::optional<DateTime> date;
    std::optional<DateTime> dueDate; // first sort key
    QString affectedActivity;
    qint64 daysClaimed = 0;
    qint64 daysAgreed = 0;
    double costImpact = 0; // pounds
    QString cause;
    QString programmeImpact; // the reasons that raised the signal, or the source's impact text
    QString evidence;
    QString actionRequired;
    QString commercialNote;
    // The contract framework a logged potential event names ("JCT"); empty when none.
    QString contractFramework;

    bool operator==(const PotentialDelaySignal&) const = default;
};

inline constexpr QLatin1StringView kSignalSourceActions("Actions / RFIs");
inline constexpr QLatin1StringView kSignalSourceEarlyWarning("Early Warning Notice");
// A potential event recorded but not sent: no notice was made.
inline constexpr QLatin1StringView kSignalSourcePotentialEvent("Potential event");
inline constexpr QLatin1StringView kSignalSourceProgramme("Programme");
inline constexpr QLatin1StringView kSignalSourceProgrammeChanges("Programme changes");
inline constexpr QLatin1StringView kSignalSourceProgress("Progress update");
inline constexpr QLatin1StringView kSignalSourceSiteVisit("Site visit");
inline constexpr QLatin1StringView kSignalSourceWeather("Verified weather");

// A stored weather day as the signals read it.
struct WeatherDayReading {
    DateTime weatherDate;
    std::optional<double> rainfallMm;
    std::optional<double> temperatureMinC;
    std::optional<double> windSpeedMph;
    std::optional<double> windGustMph;
    std::optional<QString> conditions;
    std::optional<QString> stationName;
    std::optional<QString> notes;
    QString sourceName;
};

// Source, reference and title, each trimmed and lower-cased, joined with "|": the same signal
// across loads.
QString delaySignalKey(const PotentialDelaySignal& signal);

// "PROG-004": the 1-based position padded to at least three digits.
QString delaySignalPositionReference(const QString& prefix, qsizetype position);

// Site records that need a look for time: overdue, waiting on the client, linked, carrying days,
// weather, or issued early warning notices. Unissued early warnings are skipped.
QList<PotentialDelaySignal> signalsFromActions(const QList<actions::ProjectActionItem>& items, const QDate& today);
// Unfinished rows that are late, more than five points behind plan, or critical and due.
QList<PotentialDelaySignal> signalsFromProgramme(const QList<programme::ProgrammeTask>& rows, const QDate& today);
// Every logged movement, numbered in the order of its change time.
QList<PotentialDelaySignal> signalsFromProgrammeMovements(const QList<programme::ProgrammeMovement>& movements);
// Updates that record issues or risks; positions in the given order (newest first).
QList<PotentialDelaySignal> signalsFromProgress(const QList<progress::ProgressUpdate>& updates);
// Visits with risks, or notes that read as delay-relevant; positions in the given order.
QList<PotentialDelaySignal> signalsFromSiteVisits(const QList<site_visits::SiteVisit>& visits);
// Days whose rainfall, wind or cold reached the project's thresholds (3 mm, 23 mph and 3 °C when
// the project sets none).
QList<PotentialDelaySignal> signalsFromWeather(const QList<WeatherDayReading>& days,
                                               const projects::ProjectContractSettings& settings);

// Whether a site visit note mentions delay, access, shortages, approvals and the like.
bool looksDelayRelevant(const std::optional<QString>& text);

// By due date, else date, else 1 January 2100 (undated last), then by source in character-code
// order; signals equal in both keep their order.
void sortPotentialDelaySignals(QList<PotentialDelaySignal>& delaySignals);

} // namespace corvane::delay_logs
