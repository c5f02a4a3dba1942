#pragma once

// The reporting period of the dashboard's finance views: an inclusive range of calendar dates
// the device keeps per workspace, and each project's own date window that it is measured against.
// Dates are calendar dates throughout, so a clock change never moves a day count.

#include "core/time/date_time.h"
#include "features/projects/domain/project.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace corvane::dashboard {

// Both ends count; the start is never after the end. No period stands for all dates.
struct ReportingPeriod {
    QDate start;
    QDate end;

    bool contains(const QDate& date) const { return date >= start && date <= end; }
    friend bool operator==(const ReportingPeriod&, const ReportingPeriod&) = default;
};

// "corvane.dashboard.financial_period.v1." and the trimmed workspace id; the bare
// "corvane.dashboard.financial_period.v1" without an id or for a blank one.
QString dashboardFinancialPeriodStorageKey(const std::optional<QString>& workspaceId);

// The text stored for a period: {"start":"2025-04-01T00:00:00.000","end":"2025-06-30T00:00:00.000"}
// (local midnight of each date); the empty text for none, which is how clearing is kept.
QString financialPeriodStoredText(const std::optional<ReportingPeriod>& period);

// The period a stored text holds: none for no text, blank text, text that is not JSON or no
// object, a missing member or one that does not read as an ISO-8601 date or date-time, and an end
// before the start. Each end is the calendar date the value shows, whether written as local or
// UTC time. Never throws.
std::optional<ReportingPeriod> readFinancialPeriod(const std::optional<QString>& stored);

// The calendar date a date-time shows, in its own zone (UTC or local).
QDate calendarDateOf(const DateTime& value);

// A project's dates as a forward range of calendar dates.
struct ProjectDateWindow {
    QDate start;
    QDate end;

    friend bool operator==(const ProjectDateWindow&, const ProjectDateWindow&) = default;
};

// From the start date to the forecast handover date, else the proposed one; a missing side takes
// the other's date and a reversed pair is swapped. None without any of the three dates.
std::optional<ProjectDateWindow> projectDateWindow(const projects::Project& project);

// Every project without a period; with one, the projects whose window overlaps it by at least a
// day (projects without dates drop out).
QList<projects::Project> filterProjectsByPeriod(const QList<projects::Project>& projects,
                                                const std::optional<ReportingPeriod>& period);

} // namespace corvane::dashboard
