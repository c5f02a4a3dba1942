#pragma once

#include "core/time/date_time.h"

#include <QDate>

#include <cstddef>
#include <iterator>

// Calendar-day arithmetic on programme dates. A date-time counts by its own calendar date (its
// UTC date when it is a UTC value), and days are counted on year, month and day, so a clock
// change never alters a count.
namespace corvane::programme {

// Whole calendar days from b to a (negative when a is earlier).
int programmeCalendarDayDifference(const QDate& a, const QDate& b);
inline int programmeCalendarDayDifference(const DateTime& a, const DateTime& b) {
    return programmeCalendarDayDifference(a.date(), b.date());
}

// Days from start to finish, both counted: 1 for one day, 0 or less when finish is before start.
int programmeCalendarDaySpan(const QDate& start, const QDate& finish);
inline int programmeCalendarDaySpan(const DateTime& start, const DateTime& finish) {
    return programmeCalendarDaySpan(start.date(), finish.date());
}

// The calendar date `days` days after the date (before it when negative).
QDate addProgrammeCalendarDays(const QDate& date, int days);
inline QDate addProgrammeCalendarDays(const DateTime& date, int days) {
    return addProgrammeCalendarDays(date.date(), days);
}

// Every calendar date from start to finish, both included, produced one at a time as it is
// iterated (no list is built). Empty when finish is before start.
class ProgrammeCalendarDates {
public:
    class Iterator {
    public:
        using iterator_concept = std::forward_iterator_tag;
        using iterator_category = std::forward_iterator_tag;
        using value_type = QDate;
        using difference_type = std::ptrdiff_t;
        using reference = QDate;
        using pointer = void;

        Iterator() = default;
        explicit Iterator(QDate date)
            : m_date(date) {}

        QDate operator*() const { return m_date; }
        Iterator& operator++() {
            m_date = m_date.addDays(1);
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.m_date == b.m_date; }

    private:
        QDate m_date;
    };

    ProgrammeCalendarDates(const QDate& start, const QDate& finish);

    Iterator begin() const { return Iterator(m_first); }
    Iterator end() const { return Iterator(m_pastLast); }
    bool empty() const { return m_first == m_pastLast; }

private:
    QDate m_first;
    QDate m_pastLast;
};

inline ProgrammeCalendarDates programmeCalendarDates(const QDate& start, const QDate& finish) {
    return ProgrammeCalendarDates(start, finish);
}
inline ProgrammeCalendarDates programmeCalendarDates(const DateTime& start, const DateTime& finish) {
    return ProgrammeCalendarDates(start.date(), finish.date());
}

} // namespace corvane::programme
