/*
 * Asks for one date in a modal dialog that holds both a calendar and a typed field, of which the
 * entry mode shows one. The two are kept equal by their change signals, so the answer can be read
 * from the calendar in either mode. The coroutine waits on a Completion that is filled when the
 * dialog finishes or is destroyed.
 */
#include "shared/widgets/corvane_date_picker.h"

#include "shared/widgets/picker_dialog_parts.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QVBoxLayout>

#include <memory>

#include "core/async/completion.h"

namespace corvane {

QCoro::Task<std::optional<QDate>> showCorvaneDatePicker(QWidget* parent, CorvaneDatePickerOptions options) {
    const QLocale locale(QLocale::English, QLocale::UnitedKingdom);
    QPointer<QDialog> dialog = newPickerDialog(parent, QStringLiteral("corvaneDatePicker"), locale);
    dialog->setAttribute(Qt::WA_DeleteOnClose);

    auto* layout = new QVBoxLayout(dialog);
    auto* help = new QLabel(options.helpText.isEmpty() ? QStringLiteral("Select date") : options.helpText, dialog);
    help->setObjectName(QStringLiteral("datePickerHelp"));
    help->setProperty("corvaneRole", QStringLiteral("dialogContent"));
    layout->addWidget(help);

    // Without a valid initial date the picker starts from today.
    const QDate initial = options.initialDate.isValid() ? options.initialDate : QDate::currentDate();
    auto* calendar = pickerCalendar(dialog, QStringLiteral("datePickerCalendar"), locale, options.firstDate, options.lastDate);
    auto* input = new QDateEdit(dialog);
    input->setObjectName(QStringLiteral("datePickerInput"));
    input->setLocale(locale);
    input->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // An invalid first or last date means no limit of the caller's on that side.
    if (options.firstDate.isValid()) {
        input->setMinimumDate(options.firstDate);
    }
    if (options.lastDate.isValid()) {
        input->setMaximumDate(options.lastDate);
    }
    calendar->setSelectedDate(initial);
    input->setDate(initial);
    // The two connections do not chase each other: a click sets the field, the field sets the
    // calendar to the date it already has, and an unchanged date emits nothing.
    QObject::connect(calendar, &QCalendarWidget::selectionChanged, input, [calendar, input]() { input->setDate(calendar->selectedDate()); });
    QObject::connect(input, &QDateEdit::dateChanged, calendar, [calendar](QDate date) { calendar->setSelectedDate(date); });
    const bool typed = options.initialEntryMode == DatePickerEntryMode::Input;
    calendar->setVisible(!typed);
    input->setVisible(typed);
    layout->addWidget(calendar);
    layout->addWidget(input);

    addPickerButtons(dialog, layout, options.cancelText, options.confirmText, QStringLiteral("OK"), QStringLiteral("datePickerCancel"),
                     QStringLiteral("datePickerConfirm"));
    // Activating a day, as by a double click, accepts the dialog without the confirming button.
    QObject::connect(calendar, &QCalendarWidget::activated, dialog, &QDialog::accept);

    // Read as the dialog closes: it deletes itself afterwards.
    Completion<std::optional<QDate>> chosen;
    QObject::connect(dialog, &QDialog::finished, dialog, [chosen, calendar](int result) mutable {
        chosen.setValue(result == QDialog::Accepted ? std::optional<QDate>(calendar->selectedDate()) : std::nullopt);
    });
    // Covers a dialog deleted with its parent while still open, which never reports finished.
    QObject::connect(dialog, &QObject::destroyed, [chosen]() mutable { chosen.setValue(std::nullopt); });

    openPickerDialog(dialog);
    co_return co_await chosen.taken();
}

} // namespace corvane
