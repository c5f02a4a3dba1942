#pragma once

class QCalendarWidget;

namespace corvane {

// Rings today's cell in `calendar`, in the accent: the calendar's own formats can colour a date
// but not outline it.
void ringTodayIn(QCalendarWidget* calendar);

} // namespace corvane
