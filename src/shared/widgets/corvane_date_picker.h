#pragma once

#include <QDate>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QDialog;
class QWidget;

namespace corvane {

enum class DatePickerEntryMode { Calendar, Input };

struct CorvaneDatePickerOptions {
    QDate initialDate;
    QDate firstDate;
    QDate lastDate;
    QString cancelText;
    QString confirmText;
    QString helpText;
    DatePickerEntryMode initialEntryMode = DatePickerEntryMode::Calendar;
};

// The application's one date picker: a modal dialog over `parent`, always in the light theme,
// weeks and dates as in English (United Kingdom). The chosen date, or none when cancelled.
// The dialog has the object name "corvaneDatePicker"; its calendar "datePickerCalendar", its
// typed entry "datePickerInput", its buttons "datePickerCancel" and "datePickerConfirm".
QCoro::Task<std::optional<QDate>> showCorvaneDatePicker(QWidget* parent, CorvaneDatePickerOptions options);

} // namespace corvane
