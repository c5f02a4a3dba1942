/*
 * Formats the planner's dates through one fixed locale, so the text does not follow the language
 * of the user's system.
 */
#include "features/programme/domain/planner_date_formats.h"

#include <QLocale>

namespace corvane::programme {

namespace {

const QLocale& dateLocale() {
    static const QLocale kLocale = QLocale::c(); // "Sep", as every other date; en_GB writes "Sept"
    return kLocale;
}

} // namespace

QString plannerDateText(const QDate& date) {
    // The year has two digits, so 9 January 2026 gives "09/01/26"; an invalid date gives empty
    // text.
    return dateLocale().toString(date, QStringLiteral("dd/MM/yy"));
}

QString plannerHeaderDateText(const QDate& date) {
    return dateLocale().toString(date, QStringLiteral("d MMM"));
}

QString plannerWeekdayText(const QDate& date) {
    return dateLocale().toString(date, QStringLiteral("ddd"));
}

} // namespace corvane::programme
