#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>

#include <memory>

namespace corvane::programme {

// A dated shut-down of a programme; both ends are non-working. Nothing checks that the end is on
// or after the start: a reversed period simply covers no date.
struct ProgrammeNonWorkingPeriod {
    QDate startDate;
    QDate endDate;
    QString reason;

    bool contains(const QDate& date) const { return !(date < startDate) && !(date > endDate); }

    friend bool operator==(const ProgrammeNonWorkingPeriod&, const ProgrammeNonWorkingPeriod&) = default;
};

// The planner keeps its shut-downs in the same type, so it hands them on unchanged.
using NonWorkingPeriod = ProgrammeNonWorkingPeriod;

// The working-day calendar of one programme, read from its stored state document. Immutable and
// cheap to copy: copies share one body, and every calendar built from missing or unusable text
// shares the body of defaultCalendar().
class ProgrammeWorkingCalendar {
public:
    // The default calendar: Monday to Friday, bank holidays not worked, nothing else.
    ProgrammeWorkingCalendar();
    ProgrammeWorkingCalendar(int workingWeekDays, bool workBankHolidays, QSet<QDate> extraWorkingDates,
                             QList<ProgrammeNonWorkingPeriod> nonWorkingPeriods);

    static const ProgrammeWorkingCalendar& defaultCalendar();

    // Reads the four calendar keys of a programme state text ("workingWeekDays",
    // "workBankHolidays", "extraWorkingDates", "nonWorkingPeriods"). Never fails: null, blank or
    // undecodable text, or a top level that is not an object, gives the default calendar; a bad
    // extra date or period entry is skipped alone; a week length that is not a whole number
    // reads as 5, and any other is brought into 5..7.
    static ProgrammeWorkingCalendar fromStateJson(const QString& stateJson);
    // The same from a document already decoded; anything but an object gives the default.
    static ProgrammeWorkingCalendar fromStateObject(const Json& document);

    int workingWeekDays() const { return m_data->workingWeekDays; }
    bool workBankHolidays() const { return m_data->workBankHolidays; }
    // Calendar dates only.
    const QSet<QDate>& extraWorkingDates() const { return m_data->extraWorkingDates; }
    // In document order, with calendar dates and trimmed reasons.
    const QList<ProgrammeNonWorkingPeriod>& nonWorkingPeriods() const { return m_data->nonWorkingPeriods; }

    // Whether the calendar date is not worked; the time of day never matters. A shut-down period
    // beats an extra working date, which beats a bank holiday and the weekend.
    bool isNonWorkingDay(const QDate& date) const;
    // The date-time's own calendar date (its UTC date for a UTC value).
    bool isNonWorkingDay(const DateTime& date) const { return isNonWorkingDay(date.date()); }

    // True when both share one body (a calendar read from unusable text shares the default's).
    bool sharesBodyWith(const ProgrammeWorkingCalendar& other) const { return m_data == other.m_data; }

    friend bool operator==(const ProgrammeWorkingCalendar& a, const ProgrammeWorkingCalendar& b);

private:
    struct Data {
        int workingWeekDays = 5;
        bool workBankHolidays = false;
        QSet<QDate> extraWorkingDates;
        QList<ProgrammeNonWorkingPeriod> nonWorkingPeriods;
    };

    explicit ProgrammeWorkingCalendar(std::shared_ptr<const Data> data)
        : m_data(std::move(data)) {}

    std::shared_ptr<const Data> m_data;
};

} // namespace corvane::programme
