#pragma once

// The parts the date picker and the date-range picker share, so both look and behave alike.

#include <QDate>
#include <QString>

class QCalendarWidget;
class QDialog;
class QLocale;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace corvane {

// The pickers' one dialog: over `parent`'s page with no title bar of its own, in the light theme
// and the pickers' look whatever the page's, modal.
QDialog* newPickerDialog(QWidget* parent, const QString& objectName, const QLocale& locale);

// Opens `dialog` over its parent's page, placed within the parent's window.
void openPickerDialog(QDialog* dialog);

// A calendar in `locale` with its weeks, no grid and no week numbers, within the bounds given
// (an invalid bound leaves that side open): every day in one ink and weight, weekends too, today
// ringed.
QCalendarWidget* pickerCalendar(QDialog* dialog, const QString& objectName, const QLocale& locale, const QDate& firstDate,
                                const QDate& lastDate);

// Cancel and confirm as text buttons at the right of a row below the rest; they reject and accept
// the dialog. Empty texts give "Cancel" and `defaultConfirmText`. Returns the confirm button.
QPushButton* addPickerButtons(QDialog* dialog, QVBoxLayout* layout, const QString& cancelText, const QString& confirmText,
                              const QString& defaultConfirmText, const QString& cancelName, const QString& confirmName);

} // namespace corvane
