#include "shared/widgets/picker_dialog_parts.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QHBoxLayout>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane {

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
    return calendar;
}

QPushButton* addPickerButtons(QDialog* dialog, QVBoxLayout* layout, const QString& cancelText, const QString& confirmText,
                              const QString& defaultConfirmText, const QString& cancelName, const QString& confirmName) {
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    auto* cancel = new QPushButton(cancelText.isEmpty() ? QStringLiteral("Cancel") : cancelText, dialog);
    cancel->setObjectName(cancelName);
    cancel->setProperty("buttonKind", QStringLiteral("text"));
    auto* confirm = new QPushButton(confirmText.isEmpty() ? defaultConfirmText : confirmText, dialog);
    confirm->setObjectName(confirmName);
    confirm->setProperty("buttonKind", QStringLiteral("text"));
    buttons->addWidget(cancel);
    buttons->addWidget(confirm);
    layout->addLayout(buttons);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(confirm, &QPushButton::clicked, dialog, &QDialog::accept);
    return confirm;
}

} // namespace corvane
