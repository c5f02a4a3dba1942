#include "shared/widgets/corvane_date_picker.h"

#include "core/theme/corvane_theme.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

#include "core/async/completion.h"

namespace corvane {

QCoro::Task<std::optional<QDate>> showCorvaneDatePicker(QWidget* parent, CorvaneDatePickerOptions options) {
    const QLocale locale(QLocale::English, QLocale::UnitedKingdom);
    QPointer<QDialog> dialog = new QDialog(parent);
    dialog->setObjectName(QStringLiteral("corvaneDatePicker"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setLocale(locale);
    CorvaneTheme::apply(dialog, CorvaneTheme::light());

    auto* layout = new QVBoxLayout(dialog);
    auto* help = new QLabel(options.helpText.isEmpty() ? QStringLiteral("Select date") : options.helpText, dialog);
    help->setObjectName(QStringLiteral("datePickerHelp"));
    help->setProperty("corvaneRole", QStringLiteral("dialogContent"));
    layout->addWidget(help);

    const QDate initial = options.initialDate.isValid() ? options.initialDate : QDate::currentDate();
    auto* calendar = new QCalendarWidget(dialog);
    calendar->setObjectName(QStringLiteral("datePickerCalendar"));
    calendar->setLocale(locale);
    calendar->setFirstDayOfWeek(locale.firstDayOfWeek());
    calendar->setGridVisible(false);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    auto* input = new QDateEdit(dialog);
    input->setObjectName(QStringLiteral("datePickerInput"));
    input->setLocale(locale);
    input->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    if (options.firstDate.isValid()) {
        calendar->setMinimumDate(options.firstDate);
        input->setMinimumDate(options.firstDate);
    }
    if (options.lastDate.isValid()) {
        calendar->setMaximumDate(options.lastDate);
        input->setMaximumDate(options.lastDate);
    }
    calendar->setSelectedDate(initial);
    input->setDate(initial);
    QObject::connect(calendar, &QCalendarWidget::selectionChanged, input, [calendar, input]() { input->setDate(calendar->selectedDate()); });
    QObject::connect(input, &QDateEdit::dateChanged, calendar, [calendar](QDate date) { calendar->setSelectedDate(date); });
    const bool typed = options.initialEntryMode == DatePickerEntryMode::Input;
    calendar->setVisible(!typed);
    input->setVisible(typed);
    layout->addWidget(calendar);
    layout->addWidget(input);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    auto* cancel = new QPushButton(options.cancelText.isEmpty() ? QStringLiteral("Cancel") : options.cancelText, dialog);
    cancel->setObjectName(QStringLiteral("datePickerCancel"));
    cancel->setProperty("buttonKind", QStringLiteral("text"));
    auto* confirm = new QPushButton(options.confirmText.isEmpty() ? QStringLiteral("OK") : options.confirmText, dialog);
    confirm->setObjectName(QStringLiteral("datePickerConfirm"));
    confirm->setProperty("buttonKind", QStringLiteral("text"));
    buttons->addWidget(cancel);
    buttons->addWidget(confirm);
    layout->addLayout(buttons);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(confirm, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(calendar, &QCalendarWidget::activated, dialog, &QDialog::accept);

    // Read as the dialog closes: it deletes itself afterwards.
    Completion<std::optional<QDate>> chosen;
    QObject::connect(dialog, &QDialog::finished, dialog, [chosen, calendar](int result) mutable {
        chosen.setValue(result == QDialog::Accepted ? std::optional<QDate>(calendar->selectedDate()) : std::nullopt);
    });
    QObject::connect(dialog, &QObject::destroyed, [chosen]() mutable { chosen.setValue(std::nullopt); });

    if (options.builder) {
        options.builder(*dialog);
    }
    dialog->setModal(true);
    dialog->open();
    co_return co_await chosen.taken();
}

} // namespace corvane
