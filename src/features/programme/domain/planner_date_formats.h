#pragma once

#include <QDate>
#include <QString>

// The planner's three date forms (en_GB).
namespace corvane::programme {

// "dd/MM/yy": cells, the status strip and dialogs.
QString plannerDateText(const QDate& date);
// "d MMM" ("9 Jan"): the today legend and the split-bar preview.
QString plannerHeaderDateText(const QDate& date);
// The short weekday ("Fri"); the chart's day header shows its first letter.
QString plannerWeekdayText(const QDate& date);

} // namespace corvane::programme
