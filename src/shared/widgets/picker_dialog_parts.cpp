#include "shared/widgets/picker_dialog_parts.h"

#include "core/theme/corvane_theme.h"
#include "shared/widgets/calendar_today_ring.h"
#include "shared/widgets/dialog_place.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QHBoxLayout>
#include <QLocale>
#include <QPushButton>
#include <QTextCharFormat>
#include <QVBoxLayout>

namespace corvane {

namespace {

// Added to the light theme's own rules, which they follow and so win over. Days in a heavier
// weight: a thin one-stroke digit ("1") in white on the selection never reaches full white, and
// reads fainter than the colours promise.
const char* const kPickerLook = R"(
QDialog { background-color: #FFFFFF; border: 1px solid #D7DEE9; }
QDialog QLabel[corvaneRole="dialogContent"] { color: #000000; }
QCalendarWidget QAbstractItemView { background-color: #FFFFFF; font-weight: 700;
  selection-background-color: #5E55F7; selection-color: #FFFFFF; }
QPushButton[pickerButton="cancel"] { color: #000000; font-weight: 700; }
QPushButton[pickerButton="confirm"] { color: #6C63FF; font-weight: 700; }
)";

} // namespace

QDialog* newPickerDialog(QWidget* parent, const QString& objectName, const QLocale& locale) {
    // Frameless: the picker belongs to the page it is opened from, not to a window of its own
    // with a title bar. It stays a modal dialog, as the page waits for its answer.
    auto* dialog = new QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint);
    dialog->setObjectName(objectName);
    dialog->setLocale(locale);
    CorvaneTheme::apply(dialog, CorvaneTheme::light());
    dialog->setStyleSheet(dialog->styleSheet() + QLatin1String(kPickerLook));
    dialog->setModal(true);
    return dialog;
}

void openPickerDialog(QDialog* dialog) {
    dialog->adjustSize();
    placeDialogWithinWindow(dialog);
    dialog->open();
}

QCalendarWidget* pickerCalendar(QDialog* dialog, const QString& objectName, const QLocale& locale, const QDate& firstDate,
                                const QDate& lastDate) {
    auto* calendar = new QCalendarWidget(dialog);
    calendar->setObjectName(objectName);
    calendar->setLocale(locale);
    calendar->setFirstDayOfWeek(locale.firstDayOfWeek());
    calendar->setGridVisible(false);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    if (firstDate.isValid()) {
        calendar->setMinimumDate(firstDate);
    }
    if (lastDate.isValid()) {
        calendar->setMaximumDate(lastDate);
    }
    // Weekends in the ink of every other day, not Qt's red (4:1 on white).
    calendar->setWeekdayTextFormat(Qt::Saturday, QTextCharFormat());
    calendar->setWeekdayTextFormat(Qt::Sunday, QTextCharFormat());
    // The days in black from the palette, not the style sheet: a sheet's colour would also be the
    // disabled one, which draws the neighbouring months' days and the dates outside the bounds
    // (black at 38 %).
    QPalette palette = calendar->palette();
    palette.setColor(QPalette::Active, QPalette::Text, Qt::black);
    palette.setColor(QPalette::Inactive, QPalette::Text, Qt::black);
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0, 0, 0, 97));
    calendar->setPalette(palette);
    ringTodayIn(calendar);
    return calendar;
}

QPushButton* addPickerButtons(QDialog* dialog, QVBoxLayout* layout, const QString& cancelText, const QString& confirmText,
                              const QString& defaultConfirmText, const QString& cancelName, const QString& confirmName) {
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    auto* cancel = new QPushButton(cancelText.isEmpty() ? QStringLiteral("Cancel") : cancelText, dialog);
    cancel->setObjectName(cancelName);
    cancel->setProperty("buttonKind", QStringLiteral("text"));
    cancel->setProperty("pickerButton", QStringLiteral("cancel"));
    auto* confirm = new QPushButton(confirmText.isEmpty() ? defaultConfirmText : confirmText, dialog);
    confirm->setObjectName(confirmName);
    confirm->setProperty("buttonKind", QStringLiteral("text"));
    confirm->setProperty("pickerButton", QStringLiteral("confirm"));
    buttons->addWidget(cancel);
    buttons->addWidget(confirm);
    layout->addLayout(buttons);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(confirm, &QPushButton::clicked, dialog, &QDialog::accept);
    return confirm;
}

} // namespace corvane
