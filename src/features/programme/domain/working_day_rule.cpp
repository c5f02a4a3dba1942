#include "features/programme/domain/working_day_rule.h"

#include <optional>

namespace corvane::programme {

namespace {

// Holidays the government declared outside the standing rules, and the standing dates it moved
// to make room for them. Extend this table when a new one-off holiday is announced.
struct DeclaredChange {
    int year;
    int month;
    int day;
    bool holiday; // false: a standing date that was moved away
};

constexpr DeclaredChange kDeclaredChanges[] = {
    {2011, 4, 29, true},                        // royal wedding
    {2012, 5, 28, false},                       // spring bank holiday moved to 4 June
    {2012, 6, 4, true},   {2012, 6, 5, true},   // diamond jubilee
    {2020, 5, 4, false},                        // early May bank holiday moved to 8 May
    {2020, 5, 8, true},   {2022, 5, 30, false}, // spring bank holiday moved to 2 June
    {2022, 6, 2, true},   {2022, 6, 3, true},   // platinum jubilee
    {2022, 9, 19, true},                        // state funeral
    {2023, 5, 8, true},                         // coronation
};

std::optional<bool> declaredChange(const QDate& date) {
    for (const DeclaredChange& change : kDeclaredChanges) {
        if (change.year == date.year() && change.month == date.month() && change.day == date.day()) {
            return change.holiday;
        }
    }
    return std::nullopt;
}

// Easter Sunday of the Gregorian calendar (the anonymous Gregorian computus).
QDate easterSunday(int year) {
    const int a = year % 19;
    const int b = year / 100;
    const int c = year % 100;
    const int d = b / 4;
    const int e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4;
    const int k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int month = (h + l - 7 * m + 114) / 31;
    const int day = ((h + l - 7 * m + 114) % 31) + 1;
    return QDate(year, month, day);
}

bool isFirstMonday(const QDate& date) {
    return date.dayOfWeek() == Qt::Monday && date.day() <= 7;
}

bool isLastMonday(const QDate& date) {
    return date.dayOfWeek() == Qt::Monday && date.day() + 7 > date.daysInMonth();
}

bool isStandingHoliday(const QDate& date) {
    const int weekday = date.dayOfWeek();
    if (weekday == Qt::Saturday || weekday == Qt::Sunday) {
        return false;
    }
    switch (date.month()) {
    case 1:
        // 1 January, or the Monday after when it falls on a weekend.
        return date.day() == 1 || (weekday == Qt::Monday && date.day() <= 3);
    case 3:
    case 4: {
        const QDate easter = easterSunday(date.year());
        const qint64 offset = easter.daysTo(date);
        return offset == -2 || offset == 1;
    }
    case 5:
        return isFirstMonday(date) || isLastMonday(date);
    case 8:
        return isLastMonday(date);
    case 12: {
        // 25 and 26 December; whichever falls on a weekend moves to the next weekday that is not
        // already one of the two, so the 27th or 28th can be a substitute day.
        const int day = date.day();
        if (day == 25 || day == 26) {
            return true;
        }
        const int christmasWeekday = QDate(date.year(), 12, 25).dayOfWeek();
        if (day == 27) {
            return christmasWeekday == Qt::Saturday || christmasWeekday == Qt::Sunday;
        }
        if (day == 28) {
            return christmasWeekday == Qt::Friday || christmasWeekday == Qt::Saturday;
        }
        return false;
    }
    default:
        return false;
    }
}

} // namespace

bool isBankHoliday(const QDate& date) {
    if (!date.isValid() || date.year() < 1) {
        return false;
    }
    if (const auto declared = declaredChange(date)) {
        return *declared;
    }
    return isStandingHoliday(date);
}

bool isWorkedDay(const QDate& date, int workingWeekDays, bool workBankHolidays, bool shutDown,
                 bool extraWorkingDate) {
    if (shutDown) {
        return false;
    }
    if (extraWorkingDate) {
        return true;
    }
    if (!workBankHolidays && isBankHoliday(date)) {
        return false;
    }
    const int weekday = date.dayOfWeek();
    switch (workingWeekDays) {
    case 7:
        return true;
    case 6:
        return weekday != Qt::Sunday;
    default:
        return weekday != Qt::Saturday && weekday != Qt::Sunday;
    }
}

} // namespace corvane::programme
