/*
 * Builds a small dialog around a time entry, opens it and suspends the caller until it closes,
 * then answers with the time or with nothing.
 */
#include "shared/widgets/corvane_time_picker.h"

#include "core/async/completion.h"
#include "core/theme/corvane_theme.h"
#include "shared/widgets/picker_dialog_parts.h"

#include <QDialog>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace corvane {

QCoro::Task<std::optional<QTime>> showCorvaneTimePicker(QWidget* parent, CorvaneTimePickerOptions options) {
    QPointer<QDialog> dialog = new QDialog(parent);
    dialog->setObjectName(QStringLiteral("corvaneTimePicker"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
    CorvaneTheme::apply(dialog, CorvaneTheme::light());

    auto* layout = new QVBoxLayout(dialog);
    auto* help =
        new QLabel(options.helpText.isEmpty() ? QStringLiteral("Select time") : options.helpText, dialog);
    help->setObjectName(QStringLiteral("timePickerHelp"));
    help->setProperty("corvaneRole", QStringLiteral("dialogContent"));
    layout->addWidget(help);
    auto* input = new QTimeEdit(dialog);
    input->setObjectName(QStringLiteral("timePickerInput"));
    input->setDisplayFormat(QStringLiteral("HH:mm"));
    // A default-constructed QTime is invalid and gives 12:00, while midnight is a valid time and
    // stays 00:00.
    input->setTime(options.initialTime.isValid() ? options.initialTime : QTime(12, 0));
    input->setMinimumWidth(160);
    layout->addWidget(input);
    addPickerButtons(dialog, layout, QString(), QString(), QStringLiteral("OK"),
                     QStringLiteral("timePickerCancel"), QStringLiteral("timePickerConfirm"));

    // Read as the dialog closes: it deletes itself afterwards.
    Completion<std::optional<QTime>> chosen;
    // The entry is a child of the dialog, so it has to be read in this handler: by the time the
    // awaiting code resumes, it may be deleted.
    QObject::connect(dialog, &QDialog::finished, dialog, [chosen, input](int result) mutable {
        const QTime time = input->time();
        // Rebuilt from hours and minutes to drop what the HH:mm format hides: an initial 09:30:45
        // confirmed unchanged comes back as 09:30:00.
        chosen.setValue(result == QDialog::Accepted ? std::optional<QTime>(QTime(time.hour(), time.minute()))
                                                    : std::nullopt);
    });
    // Covers a dialog deleted without finishing, for example along with its parent; the caller
    // then gets no time instead of waiting on.
    QObject::connect(dialog, &QObject::destroyed, [chosen]() mutable { chosen.setValue(std::nullopt); });
    dialog->setModal(true);
    dialog->open();
    co_return co_await chosen.taken();
}

} // namespace corvane
