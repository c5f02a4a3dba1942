/*
 * Keeps the reporting period as stored text under a key per workspace, reads it back, and narrows
 * projects to those whose dates overlap it. Reading accepts only a complete forward range, so
 * anything else becomes no period, which the filter takes as all dates. Each project is first
 * reduced to a forward window of calendar dates, and the overlap test relies on that order.
 */
#include "features/dashboard/domain/reporting_period.h"

#include "core/json/json.h"

namespace corvane::dashboard {
namespace {

const char* const kFinancialPeriodKey = "corvane.dashboard.financial_period.v1";

QString localMidnightText(const QDate& date) {
    // Built as text from the date alone, with no zone conversion that could move it to another
    // day.
    return date.toString(Qt::ISODate) + QStringLiteral("T00:00:00.000");
}

std::optional<DateTime> storedPeriodEnd(const Json& stored, const char* member) {
    // A member of another kind is read through its text, as a missing one reads as "".
    const QString text = json::text(json::member(stored, member)).value_or(QString());
    return DateTime::parse(text);
}

} // namespace

QString dashboardFinancialPeriodStorageKey(const std::optional<QString>& workspaceId) {
    const QString id = workspaceId ? workspaceId->trimmed() : QString();
    if (id.isEmpty()) {
        return QString::fromLatin1(kFinancialPeriodKey);
    }
    return QString::fromLatin1(kFinancialPeriodKey) + QLatin1Char('.') + id;
}

QString financialPeriodStoredText(const std::optional<ReportingPeriod>& period) {
    if (!period) {
        // readFinancialPeriod turns this empty text back into no period.
        return QString();
    }
    Json stored = Json::object();
    stored["start"] = localMidnightText(period->start).toStdString();
    stored["end"] = localMidnightText(period->end).toStdString();
    return json::dump(stored);
}

std::optional<ReportingPeriod> readFinancialPeriod(const std::optional<QString>& stored) {
    if (!stored || stored->trimmed().isEmpty()) {
        return std::nullopt;
    }
    const Json decoded = json::tryParse(stored->toUtf8());
    // Both checks come before the members are read, as valid JSON may still be an array or a bare
    // number.
    if (decoded.is_discarded() || !decoded.is_object()) {
        return std::nullopt;
    }
    const std::optional<DateTime> start = storedPeriodEnd(decoded, "start");
    const std::optional<DateTime> end = storedPeriodEnd(decoded, "end");
    // This compares the instants; the dates they show are compared again below.
    if (!start || !end || *end < *start) {
        return std::nullopt;
    }
    const ReportingPeriod period{calendarDateOf(*start), calendarDateOf(*end)};
    // A local start and a UTC end may show dates that run backwards though the instants do not.
    if (!period.start.isValid() || !period.end.isValid() || period.end < period.start) {
        return std::nullopt;
    }
    return period;
}

QDate calendarDateOf(const DateTime& value) {
    return value.date();
}

std::optional<ProjectDateWindow> projectDateWindow(const projects::Project& project) {
    // Both choices are members of project, so this refers to the project's own value and copies
    // nothing.
    const std::optional<DateTime>& handover =
        project.forecastHandoverDate ? project.forecastHandoverDate : project.proposedHandoverDate;
    const std::optional<DateTime>& start = project.projectStartDate;
    if (!start && !handover) {
        return std::nullopt;
    }
    // The check above guarantees at least one date, so each fallback holds a value. A project with
    // only a start of 3 May gets the one-day window 3 May to 3 May.
    ProjectDateWindow window{calendarDateOf(start ? *start : *handover), calendarDateOf(handover ? *handover : *start)};
    if (window.end < window.start) {
        // The overlap test needs forward order: a start of 10 May with a handover on 1 May would
        // otherwise miss a period of 4 to 6 May.
        std::swap(window.start, window.end);
    }
    return window;
}

QList<projects::Project> filterProjectsByPeriod(const QList<projects::Project>& projects,
                                                const std::optional<ReportingPeriod>& period) {
    if (!period) {
        return projects;
    }
    QList<projects::Project> shown;
    for (const projects::Project& project : projects) {
        const std::optional<ProjectDateWindow> window = projectDateWindow(project);
        // Two ranges overlap when neither ends before the other starts. A window ending on the
        // period's first day still counts.
        if (window && window->end >= period->start && window->start <= period->end) {
            shown.append(project);
        }
    }
    return shown;
}

} // namespace corvane::dashboard
