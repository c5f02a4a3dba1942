#pragma once

#include "features/programme/domain/planner_item.h"
#include "features/programme/domain/programme_working_calendar.h"

#include <QDate>
#include <QList>
#include <QSet>

namespace corvane::programme {

// The planner's working calendar as its working-day functions take it.
struct PlannerCalendarSettings {
    int workingWeekDays = 5;
    bool workBankHolidays = false;
    QSet<QDate> extraWorkingDates;
    // Every date inside a shut-down period.
    QSet<QDate> nonWorkingDates;

    bool isWorking(const QDate& date) const;
};

// Every calendar date inside any of the periods, ends included; a period ending before its start
// adds nothing.
QSet<QDate> nonWorkingDatesOf(const QList<NonWorkingPeriod>& periods);

// Planned percent of a row on a date under the calendar: its override when set, else the share
// of its worked days (over its bars when it is split) up to the date.
int plannedProgressFor(const PlannerItem& row, const QDate& date, const PlannerCalendarSettings& calendar);

} // namespace corvane::programme
