#include "features/delay_logs/presentation/delay_log_confirmation.h"

#include "core/async/completion.h"
#include "core/theme/corvane_theme.h"
#include "features/delay_logs/presentation/delay_log_colours.h"
#include "features/delay_logs/presentation/delay_log_glyphs.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::delay_logs {

QCoro::Task<bool> confirmDeleteRecord(QWidget* context, QString confirmLabel, QString message, QString title) {
    QPointer<QDialog> dialog = new QDialog(context);
    dialog->setObjectName(QStringLiteral("confirmDeleteRecordDialog"));
    dialog->setWindowTitle(title);
    CorvaneTheme::apply(dialog, CorvaneTheme::light());
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(24, 22, 24, 18);
    layout->setSpacing(12);
    auto* heading = new QLabel(title, dialog);
    heading->setObjectName(QStringLiteral("confirmDeleteRecordTitle"));
    heading->setProperty("corvaneRole", QStringLiteral("dialogTitle"));
    layout->addWidget(heading);
    auto* text = new QLabel(message, dialog);
    text->setObjectName(QStringLiteral("confirmDeleteRecordMessage"));
    text->setProperty("corvaneRole", QStringLiteral("dialogContent"));
    text->setWordWrap(true);
    text->setMinimumWidth(380);
    layout->addWidget(text);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), dialog);
    cancel->setObjectName(QStringLiteral("confirmDeleteRecordCancel"));
    cancel->setProperty("buttonKind", QStringLiteral("text"));
    auto* confirm = new QPushButton(confirmLabel, dialog);
    confirm->setObjectName(QStringLiteral("confirmDeleteRecordConfirm"));
    confirm->setProperty("buttonKind", QStringLiteral("filled"));
    confirm->setIcon(delayIcon(QStringLiteral("delete"), Qt::white));
    confirm->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: #FFFFFF; }").arg(QColor::fromRgba(kDelayRed).name()));
    buttons->addWidget(cancel);
    buttons->addWidget(confirm);
    layout->addLayout(buttons);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(confirm, &QPushButton::clicked, dialog, &QDialog::accept);

    Completion<bool> answered;
    QObject::connect(dialog, &QDialog::finished, dialog, [answered](int result) { answered.setValue(result == QDialog::Accepted); });
    QObject::connect(dialog, &QObject::destroyed, [answered]() { answered.setValue(false); });
    dialog->setModal(true);
    dialog->open();
    const bool yes = co_await answered;
    if (dialog) {
        dialog->deleteLater();
    }
    co_return yes;
}

} // namespace corvane::delay_logs
