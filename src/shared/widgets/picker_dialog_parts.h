#pragma once

// The parts the date picker and the date-range picker share, so both look and behave alike.

#include <QDate>
#include <QString>

class QCalendarWidget;
class QDialog;
class QLocale;
class QPushButton;
class QVBoxLayout;

namespace corvane {

// A calendar in `locale` with its weeks, no grid and no week numbers, within the bounds given
// (an invalid bound leaves that side open).
QCalendarWidget* pickerCalendar(QDialog* dialog, const QString& objectName, const QLocale& locale, const QDate& firstDate,
                                const QDate& lastDate);

// Cancel and confirm as text buttons at the right of a row below the rest; they reject and accept
// the dialog. Empty texts give "Cancel" and `defaultConfirmText`. Returns the confirm button.
QPushButton* addPickerButtons(QDialog* dialog, QVBoxLayout* layout, const QString& cancelText, const QString& confirmText,
                              const QString& defaultConfirmText, const QString& cancelName, const QString& confirmName);

} // namespace corvane
