#pragma once

#include <QString>
#include <QTime>

#include <qcoro/qcorotask.h>

#include <optional>

class QWidget;

namespace corvane {

struct CorvaneTimePickerOptions {
    // 12:00 when not valid.
    QTime initialTime;
    QString helpText;
};

// The application's time-of-day picker: a modal dialog over `parent` in the light theme with a
// 24-hour hours-and-minutes entry. The chosen time (seconds 0), or none when cancelled. The dialog
// has the object name "corvaneTimePicker"; its entry "timePickerInput", its help text
// "timePickerHelp" and its buttons "timePickerCancel" and "timePickerConfirm".
QCoro::Task<std::optional<QTime>> showCorvaneTimePicker(QWidget* parent, CorvaneTimePickerOptions options);

} // namespace corvane
