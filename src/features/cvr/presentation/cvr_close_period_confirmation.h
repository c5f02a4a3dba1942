#pragma once

#include <QDate>
#include <QString>

#include <qcoro/qcorotask.h>

class QWidget;

namespace corvane::cvr {

// "Close this CVR period?"
QString cvrClosePeriodTitle();
// What closing the period ending `periodEnding` does, the next period starting at `nextPeriodEnding`.
QString cvrClosePeriodText(const QDate& periodEnding, const QDate& nextPeriodEnding);

// The confirmation over `parent`: the title, the text 560 wide, "Cancel" and "Close period" (with
// a lock). True only for "Close period"; dismissing the dialog or losing `parent` answers false.
// The dialog is named "cvrClosePeriodDialog", its text "cvrClosePeriodMessage", its buttons
// "cvrClosePeriodCancel" and "cvrClosePeriodConfirm".
QCoro::Task<bool> confirmCvrPeriodClose(QWidget* parent, QString title, QString text);

} // namespace corvane::cvr
