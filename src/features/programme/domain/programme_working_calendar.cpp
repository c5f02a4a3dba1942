/*
 * Turns the stored programme state into a working-day calendar and answers whether a date is
 * worked. Text is decoded and handed to the object reader, which passes each calendar key to its
 * own helper; input that cannot be used as a whole ends in the shared default calendar, while a
 * bad list entry costs only itself. The result sits in one constant body behind a shared pointer,
 * and the day query combines it with the common working-day rule.
 */
#include "features/programme/domain/programme_working_calendar.h"

#include "core/json/json.h"
#include "core/text/number_text.h"
#include "features/programme/domain/state_json_values.h"
#include "features/programme/domain/working_day_rule.h"

#include <algorithm>

namespace corvane::programme {

namespace {

// Drops the time of day, so that entries compare directly with the plain dates the day query
// receives.
std::optional<QDate> dateFromText(const QString& text) {
    const auto parsed = DateTime::parse(text);
    if (!parsed) {
        return std::nullopt;
    }
    return parsed->date();
}

int workingWeekDaysFrom(const Json& value) {
    if (value.is_null()) {
        return 5;
    }
    // A decimal such as 6.0 does not read as a whole number, so it falls back to 5.
    const auto parsed = text::parseWholeNumber(detail::textForm(value));
    if (!parsed) {
        return 5;
    }
    // Clamped as a 64-bit value before narrowing, so a huge number cannot wrap: 3 gives 5, 6 stays
    // 6 and 900 gives 7.
    return int(std::clamp<qint64>(*parsed, 5, 7));
}

QSet<QDate> extraWorkingDatesFrom(const Json& value) {
    QSet<QDate> dates;
    if (!value.is_array()) {
        return dates;
    }
    for (const Json& entry : value) {
        if (const auto date = dateFromText(detail::textForm(entry))) {
            dates.insert(*date);
        }
    }
    return dates;
}

QList<ProgrammeNonWorkingPeriod> nonWorkingPeriodsFrom(const Json& value) {
    QList<ProgrammeNonWorkingPeriod> periods;
    if (!value.is_array()) {
        return periods;
    }
    for (const Json& entry : value) {
        if (!entry.is_object()) {
            continue;
        }
        const auto start = dateFromText(detail::textForm(json::member(entry, "startDate")));
        const auto end = dateFromText(detail::textForm(json::member(entry, "endDate")));
        // A period needs both ends, since contains() compares a date with each of them.
        if (!start || !end) {
            continue;
        }
        periods.append({*start, *end, detail::textForm(json::member(entry, "reason")).trimmed()});
    }
    return periods;
}

} // namespace

ProgrammeWorkingCalendar::ProgrammeWorkingCalendar()
    : ProgrammeWorkingCalendar(defaultCalendar()) {}

// Stores the values as given; the 5 to 7 range is applied by workingWeekDaysFrom, not here.
ProgrammeWorkingCalendar::ProgrammeWorkingCalendar(int workingWeekDays, bool workBankHolidays,
                                                   QSet<QDate> extraWorkingDates,
                                                   QList<ProgrammeNonWorkingPeriod> nonWorkingPeriods)
    : m_data(std::make_shared<const Data>(Data{workingWeekDays, workBankHolidays,
                                               std::move(extraWorkingDates), std::move(nonWorkingPeriods)})) {
}

// Built once on first use through the private body constructor; going through the public default
// constructor would call back into this function.
const ProgrammeWorkingCalendar& ProgrammeWorkingCalendar::defaultCalendar() {
    static const ProgrammeWorkingCalendar kDefault(std::make_shared<const Data>());
    return kDefault;
}

ProgrammeWorkingCalendar ProgrammeWorkingCalendar::fromStateJson(const QString& stateJson) {
    if (stateJson.trimmed().isEmpty()) {
        return defaultCalendar();
    }
    try {
        const Json document = json::tryParse(stateJson.toUtf8());
        if (document.is_discarded()) {
            return defaultCalendar();
        }
        return fromStateObject(document);
    } catch (const std::exception&) {
        return defaultCalendar();
    }
}

ProgrammeWorkingCalendar ProgrammeWorkingCalendar::fromStateObject(const Json& document) {
    if (!document.is_object()) {
        return defaultCalendar();
    }
    try {
        // Comparing with a JSON true instead of converting makes a value of another type read as
        // false rather than throw.
        return ProgrammeWorkingCalendar(workingWeekDaysFrom(json::member(document, "workingWeekDays")),
                                        json::member(document, "workBankHolidays") == Json(true),
                                        extraWorkingDatesFrom(json::member(document, "extraWorkingDates")),
                                        nonWorkingPeriodsFrom(json::member(document, "nonWorkingPeriods")));
    } catch (const std::exception&) {
        return defaultCalendar();
    }
}

bool ProgrammeWorkingCalendar::isNonWorkingDay(const QDate& date) const {
    const Data& data = *m_data;
    const bool shutDown =
        std::any_of(data.nonWorkingPeriods.cbegin(), data.nonWorkingPeriods.cend(),
                    [&](const ProgrammeNonWorkingPeriod& period) { return period.contains(date); });
    // The extra date is withheld during a shut-down, which gives the period precedence: with a
    // period from the 22nd to the 26th and an extra date on the 24th, the 24th is passed on as
    // shut down and not as extra.
    return !isWorkedDay(date, data.workingWeekDays, data.workBankHolidays, shutDown,
                        !shutDown && data.extraWorkingDates.contains(date));
}

// Compares contents, so calendars with separate bodies can be equal; the order of the periods
// counts, that of the extra dates does not.
bool operator==(const ProgrammeWorkingCalendar& a, const ProgrammeWorkingCalendar& b) {
    const auto& x = *a.m_data;
    const auto& y = *b.m_data;
    return x.workingWeekDays == y.workingWeekDays && x.workBankHolidays == y.workBankHolidays &&
           x.extraWorkingDates == y.extraWorkingDates && x.nonWorkingPeriods == y.nonWorkingPeriods;
}

} // namespace corvane::programme
