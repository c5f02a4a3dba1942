/*
 * Pads the year to four digits and the month and day to two, so 8 June 2026 gives 2026-06-08.
 */
#include "features/programme/domain/team_sheet_assignment.h"

namespace corvane::programme {

QString teamSheetWeekKey(const QDate& date) {
    return QStringLiteral("%1-%2-%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

} // namespace corvane::programme
