#include "features/commercial/presentation/commercial_confirmation.h"

#include "core/async/completion.h"
#include "core/theme/corvane_theme.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace corvane::commercial {

QCoro::Task<bool> confirmCommercialAction(QWidget* context, QString objectName, QString title, QString text,
                                          QString keepLabel, QString proceedLabel, bool binIcon) {
    QPointer<QDialog> dialog = new QDialog(context);
    dialog->setObjectName(objectName);
    dialog->setWindowTitle(title);
    dialog->setModal(true);
    CorvaneTheme::apply(dialog, CorvaneTheme::light());
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(24, 22, 24, 18);
    layout->setSpacing(12);
    auto* heading = new QLabel(title, dialog);
    heading->setObjectName(objectName + QStringLiteral("Title"));
    heading->setProperty("corvaneRole", QStringLiteral("dialogTitle"));
    layout->addWidget(heading);
    auto* body = new QLabel(text, dialog);
    body->setObjectName(objectName + QStringLiteral("Text"));
    body->setProperty("corvaneRole", QStringLiteral("dialogContent"));
    body->setWordWrap(true);
    body->setMaximumWidth(440);
    layout->addWidget(body);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* keep = new QPushButton(keepLabel, dialog);
    keep->setObjectName(objectName + QStringLiteral("Keep"));
    keep->setProperty("buttonKind", QStringLiteral("text"));
    auto* proceed = new QPushButton(proceedLabel, dialog);
    proceed->setObjectName(objectName + QStringLiteral("Proceed"));
    if (binIcon) {
        proceed->setIcon(proceed->style()->standardIcon(QStyle::SP_TrashIcon));
    }
    proceed->setStyleSheet(QStringLiteral("QPushButton { background: #DC2626; color: white; }"));
    buttons->addWidget(keep);
    buttons->addWidget(proceed);
    layout->addLayout(buttons);
    QObject::connect(keep, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(proceed, &QPushButton::clicked, dialog, &QDialog::accept);

    Completion<bool> answered;
    QObject::connect(dialog, &QDialog::finished, dialog, [answered](int result) { answered.setValue(result == QDialog::Accepted); });
    QObject::connect(dialog, &QObject::destroyed, [answered]() { answered.setValue(false); });
    dialog->open();
    const bool confirmed = co_await answered;
    if (dialog) {
        dialog->deleteLater();
    }
    co_return confirmed;
}

} // namespace corvane::commercial
