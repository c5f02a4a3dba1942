#pragma once

class QDialog;

namespace corvane::dashboard {

// The look of every date picker the dashboard opens, whatever the application's theme: white
// with a #D7DEE9 border and 12-pixel corners, a dark navy month header with white heavy text,
// selected dates in the accent with white text, today ringed in the accent, a black cancel and an
// accent confirm, both bold. Passed as the picker's builder.
void corvaneCalendarBuilder(QDialog& picker);

} // namespace corvane::dashboard
