#pragma once

#include <QDate>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

class QWidget;

namespace corvane {

// A period of calendar dates, both ends included, the start never after the end.
struct CorvaneDateRange {
    QDate start;
    QDate end;

    bool operator==(const CorvaneDateRange&) const = default;
};

struct CorvaneDateRangePickerOptions {
    QDate firstDate;
    QDate lastDate;
    std::optional<CorvaneDateRange> initialRange;
    // The heading; "Select range" when empty.
    QString helpText;
    // "Save" when empty.
    QString confirmText;
    // "Cancel" when empty.
    QString cancelText;
};

// The application's date-range picker, beside showCorvaneDatePicker and in the same light look:
// a modal dialog over `parent` with a calendar (the first press picks the start, the next one on
// or after it the end; one before it starts again from there) and typed start and end dates, all
// within the bounds. Confirming with only a start picked gives that one day. The chosen range, or
// none when cancelled. Object names: the dialog "corvaneDateRangePicker", its heading
// "dateRangeHelp", the chosen range "dateRangeSummary", the calendar "dateRangeCalendar", the typed
// dates "dateRangeStart" and "dateRangeEnd", the buttons "dateRangeCancel" and "dateRangeConfirm".
QCoro::Task<std::optional<CorvaneDateRange>> showCorvaneDateRangePicker(QWidget* parent, CorvaneDateRangePickerOptions options);

} // namespace corvane
