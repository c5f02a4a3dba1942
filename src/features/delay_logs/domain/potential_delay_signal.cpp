/*
 * Builds potential delay signals from progress updates, site visits and weather days, and holds
 * the key, reference and ordering rules that signals share. Each builder walks its list once:
 * progress updates and visits go through a helper that returns either nothing or a filled signal,
 * while weather days are measured against the project's thresholds in the loop itself. References
 * for updates and visits come from the record's place in the whole list, those for weather from
 * the day's date. The builders keep the order of their source, so sorting is a separate step for
 * the caller once the lists are joined.
 */
#include "features/delay_logs/domain/potential_delay_signal.h"

#include "features/delay_logs/domain/delay_log_date_text.h"
#include "features/delay_logs/domain/early_warning_notice.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace corvane::delay_logs {
namespace {

// Fragments are looked for inside lower-cased text, so each must be written in lower case. A match
// may fall inside a longer word: "resequenc" catches both "resequenced" and "resequencing". The
// array size must equal the number of entries, because a spare slot would be an empty fragment,
// which is contained in every text.
constexpr std::array<QLatin1StringView, 17> kDelayRelevantFragments{
    QLatin1StringView("delay"),    QLatin1StringView("late"),         QLatin1StringView("await"),
    QLatin1StringView("hold"),     QLatin1StringView("blocked"),      QLatin1StringView("risk"),
    QLatin1StringView("issue"),    QLatin1StringView("shortage"),     QLatin1StringView("unavailable"),
    QLatin1StringView("not available"), QLatin1StringView("access"),  QLatin1StringView("weather"),
    QLatin1StringView("approval"), QLatin1StringView("instruction"),  QLatin1StringView("rfi"),
    QLatin1StringView("critical"), QLatin1StringView("resequenc"),
};

// Text of nothing but white space counts as absent. A true result also means the optional holds a
// value, which callers rely on when they dereference it straight after.
bool hasSignalText(const std::optional<QString>& text) { return text && !text->trimmed().isEmpty(); }

// Any non-blank issues text raises the signal; unlike the notes of a site visit, it is not
// searched for delay words. `position` is 1-based.
std::optional<PotentialDelaySignal> progressSignal(const progress::ProgressUpdate& update, qsizetype position) {
    if (!hasSignalText(update.issuesRisks)) {
        return std::nullopt;
    }
    PotentialDelaySignal signal;
    signal.source = kSignalSourceProgress;
    signal.reference = delaySignalPositionReference(QStringLiteral("PR-"), position);
    signal.title = QStringLiteral("Progress issue / risk");
    signal.status = QString::number(update.progressPercentage) + QStringLiteral("% progress");
    signal.eotStatus = QStringLiteral("Review");
    signal.responsibleParty = QStringLiteral("Project team");
    signal.riskAllocation = QStringLiteral("TBC / under review");
    signal.date = update.createdAt;
    signal.affectedActivity = firstText({update.workInProgress, update.upcomingWork}, QStringLiteral("Progress update"));
    signal.cause = *update.issuesRisks;
    signal.programmeImpact = QStringLiteral("Progress update includes issues or risks that may affect programme.");
    signal.evidence = joinNonEmpty({update.summary.value_or(QString()), update.workCompleted.value_or(QString()),
                                    update.workInProgress.value_or(QString()), update.upcomingWork.value_or(QString())});
    signal.actionRequired = QStringLiteral("Review progress risk and decide whether it belongs in the delay register.");
    return signal;
}

// Recorded risks count whenever they are not blank, but the other four notes must also read as
// delay-relevant. Materials of "delivery late" add a line through the fragment "late"; "bricks on
// site" adds none.
std::optional<PotentialDelaySignal> siteVisitSignal(const site_visits::SiteVisit& visit, qsizetype position) {
    QStringList lines;
    if (hasSignalText(visit.risksIssues)) {
        lines.append(QStringLiteral("Risks/issues: ") + *visit.risksIssues);
    }
    // The pointers refer to fields of `visit`, which outlives the array, so no note is copied just
    // to be tested. The order here is the order of the lines in the cause.
    const std::array<std::pair<QString, const std::optional<QString>*>, 4> notes{{
        {QStringLiteral("Requirements: "), &visit.requirements},
        {QStringLiteral("Materials: "), &visit.materialsNotes},
        {QStringLiteral("Labour: "), &visit.labourNotes},
        {QStringLiteral("Notes: "), &visit.notes},
    }};
    for (const auto& [prefix, text] : notes) {
        if (looksDelayRelevant(*text)) {
            // The first star follows the pointer, the second opens the optional. The optional
            // holds a value here because looksDelayRelevant is false for a missing one.
            lines.append(prefix + **text);
        }
    }
    // Tested before the photo count joins the evidence, so photos alone never raise a signal.
    if (lines.isEmpty()) {
        return std::nullopt;
    }
    QStringList evidence = lines;
    if (!visit.photos.isEmpty()) {
        evidence.append(QStringLiteral("Photos: ") + QString::number(visit.photos.size()));
    }
    PotentialDelaySignal signal;
    signal.source = kSignalSourceSiteVisit;
    signal.reference = delaySignalPositionReference(QStringLiteral("VIS-"), position);
    signal.title = QStringLiteral("Site visit issue / risk");
    signal.status = QStringLiteral("Recorded");
    signal.eotStatus = QStringLiteral("Review");
    signal.responsibleParty = QStringLiteral("Site team");
    signal.riskAllocation = QStringLiteral("TBC / under review");
    // No due date is set for a visit, so this date decides its place in the sorted list.
    signal.date = visit.visitDate ? visit.visitDate : visit.createdAt;
    signal.affectedActivity = QStringLiteral("Site visit");
    signal.cause = lines.join(QLatin1Char('\n'));
    signal.programmeImpact =
        QStringLiteral("Site visit notes include risks, requirements or resource issues that may affect progress.");
    signal.evidence = evidence.join(QLatin1Char('\n'));
    signal.actionRequired = QStringLiteral("Review site issue and decide whether a formal delay event is needed.");
    return signal;
}

// Rounded for display only; the threshold tests use the full figure.
QString weatherMeasureText(double value) { return QString::number(value, 'f', 1); }

QStringList weatherMeasures(const WeatherDayReading& day, const projects::WeatherReviewThresholds& limits) {
    QStringList measures;
    // A day without a rainfall figure has nothing to report, even when the limit is 0 or below.
    if (day.rainfallMm && *day.rainfallMm >= limits.rainfallMm) {
        measures.append(weatherMeasureText(*day.rainfallMm) + QStringLiteral(" mm rainfall"));
    }
    // A missing speed counts as 0, and the higher of wind and gust is both tested and shown: 18
    // with a gust of 25 against a limit of 23 gives "25.0 mph wind/gust". With a limit of 0 or
    // below, a day without wind figures reaches it as well.
    const double wind = std::max({0.0, day.windSpeedMph.value_or(0.0), day.windGustMph.value_or(0.0)});
    if (wind >= limits.windMph) {
        measures.append(weatherMeasureText(wind) + QStringLiteral(" mph wind/gust"));
    }
    // Cold runs the other way from rain and wind: the minimum must be at or below the limit, so
    // exactly 3 against a limit of 3 counts.
    if (day.temperatureMinC && *day.temperatureMinC <= limits.coldC) {
        measures.append(weatherMeasureText(*day.temperatureMinC) + QStringLiteral(" C minimum"));
    }
    return measures;
}

} // namespace

// Dismissed signals are remembered by this key, so rewording a source label, a reference prefix or
// a title gives the same signal a new key that no longer equals the stored one. A second progress
// update gives "progress update|pr-002|progress issue / risk".
QString delaySignalKey(const PotentialDelaySignal& signal) {
    return QStringList{signal.source.trimmed().toLower(), signal.reference.trimmed().toLower(),
                       signal.title.trimmed().toLower()}
        .join(QLatin1Char('|'));
}

QString delaySignalPositionReference(const QString& prefix, qsizetype position) {
    // Three digits is a minimum, not a limit: 4 becomes "004" and 1000 stays "1000". The prefix is
    // added outside arg(), so a percent sign in it would not be taken for a placeholder.
    return prefix + QStringLiteral("%1").arg(position, 3, 10, QLatin1Char('0'));
}

bool looksDelayRelevant(const std::optional<QString>& text) {
    if (!text) {
        return false;
    }
    const QString lowered = text->trimmed().toLower();
    if (lowered.isEmpty()) {
        return false;
    }
    return std::any_of(kDelayRelevantFragments.begin(), kDelayRelevantFragments.end(),
                       [&lowered](QLatin1StringView fragment) { return lowered.contains(fragment); });
}

QList<PotentialDelaySignal> signalsFromProgress(const QList<progress::ProgressUpdate>& updates) {
    QList<PotentialDelaySignal> result;
    for (qsizetype index = 0; index < updates.size(); ++index) {
        // The position counts records that raise nothing too: if only the first and third updates
        // have issues, the references are PR-001 and PR-003.
        if (std::optional<PotentialDelaySignal> signal = progressSignal(updates[index], index + 1)) {
            result.append(std::move(*signal));
        }
    }
    return result;
}

QList<PotentialDelaySignal> signalsFromSiteVisits(const QList<site_visits::SiteVisit>& visits) {
    QList<PotentialDelaySignal> result;
    for (qsizetype index = 0; index < visits.size(); ++index) {
        if (std::optional<PotentialDelaySignal> signal = siteVisitSignal(visits[index], index + 1)) {
            result.append(std::move(*signal));
        }
    }
    return result;
}

QList<PotentialDelaySignal> signalsFromWeather(const QList<WeatherDayReading>& days,
                                               const projects::ProjectContractSettings& settings) {
    const projects::WeatherReviewThresholds limits = settings.weatherReviewThresholds();
    QList<PotentialDelaySignal> result;
    for (const WeatherDayReading& day : days) {
        const QStringList measures = weatherMeasures(day, limits);
        // A day that reaches no limit leaves no signal; one limit reached is enough.
        if (measures.isEmpty()) {
            continue;
        }
        const QDate date = day.weatherDate.date();
        const QString dayText = mediumDateText(date);
        // The source name is always the first part; station, conditions and notes follow only when
        // they are not blank.
        QStringList evidence{day.sourceName};
        for (const std::optional<QString>* text : {&day.stationName, &day.conditions, &day.notes}) {
            if (hasSignalText(*text)) {
                evidence.append(**text);
            }
        }
        PotentialDelaySignal signal;
        signal.source = kSignalSourceWeather;
        signal.reference = QStringLiteral("WTH-") + compactDateText(date);
        signal.title = QStringLiteral("Weather threshold reached on ") + dayText;
        signal.status = QStringLiteral("Verified source record");
        signal.eotStatus = QStringLiteral("Review");
        signal.responsibleParty = QStringLiteral("Weather / neutral event");
        signal.riskAllocation = QStringLiteral("Review contract entitlement");
        signal.date = day.weatherDate;
        // Set to the same day as the date, so weather signals sort by the day of the weather.
        signal.dueDate = day.weatherDate;
        signal.affectedActivity = QStringLiteral("Site operations on ") + dayText;
        // A day may reach several limits and still gives one signal, for example "4.2 mm rainfall;
        // 25.0 mph wind/gust".
        signal.cause = measures.join(QStringLiteral("; "));
        signal.programmeImpact = QStringLiteral("Review the Daily Site Diary and programme activities for the same date.");
        signal.evidence = evidence.join(QStringLiteral(" | "));
        signal.actionRequired = QStringLiteral("Confirm whether work was affected, then log or dismiss this potential event.");
        // The claimed and agreed days also stay at their default of 0, in line with this note.
        signal.commercialNote = QStringLiteral("No entitlement assumed; QS review required.");
        result.append(std::move(signal));
    }
    return result;
}

void sortPotentialDelaySignals(QList<PotentialDelaySignal>& delaySignals) {
    // Stands in for a missing date so that undated signals compare as later than those dated
    // before it.
    const DateTime undated = DateTime::fromDate(QDate(2100, 1, 1));
    // The due date wins over the date: a signal dated 1 June but due on 10 June is placed at 10
    // June.
    const auto sortDate = [&undated](const PotentialDelaySignal& signal) {
        return signal.dueDate ? *signal.dueDate : signal.date ? *signal.date : undated;
    };
    // The sort must be stable, because signals with the same date and source are to stay in the
    // order their builder gave them.
    std::stable_sort(delaySignals.begin(), delaySignals.end(),
                     [&sortDate](const PotentialDelaySignal& a, const PotentialDelaySignal& b) {
                         const DateTime left = sortDate(a);
                         const DateTime right = sortDate(b);
                         if (left != right) {
                             return left < right;
                         }
                         return a.source < b.source;
                     });
}

} // namespace corvane::delay_logs
