#include "features/cvr/presentation/cvr_close_period_confirmation.h"

#include "core/async/completion.h"
#include "core/theme/corvane_theme.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::cvr {

namespace {

QString longCvrDate(const QDate& date) {
    return QLocale(QLocale::English, QLocale::UnitedKingdom).toString(date, QStringLiteral("dd MMMM yyyy"));
}

// A padlock drawn in the button's text colour: the toolkit's standard icons have none.
QIcon padlockIcon(const QColor& colour) {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, 3.5));
    painter.setBrush(Qt::NoBrush);
    QPainterPath shackle;
    shackle.moveTo(10, 15);
    shackle.lineTo(10, 10);
    shackle.arcTo(QRectF(10, 4, 12, 12), 180, -180);
    shackle.lineTo(22, 15);
    painter.drawPath(shackle);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRoundedRect(QRectF(6, 14, 20, 15), 3, 3);
    return QIcon(pixmap);
}

} // namespace

QString cvrClosePeriodTitle() {
    return QStringLiteral("Close this CVR period?");
}

QString cvrClosePeriodText(const QDate& periodEnding, const QDate& nextPeriodEnding) {
    return longCvrDate(periodEnding) +
           QStringLiteral(" will be saved as an immutable, read-only snapshot.\n\nThe next live CVR will start with the "
                          "current commercial position and a reporting date of ") +
           longCvrDate(nextPeriodEnding) + QStringLiteral(". You can change that next date afterwards.");
}

QCoro::Task<bool> confirmCvrPeriodClose(QWidget* parent, QString title, QString text) {
    // Not deleted on close: the coroutine reads its result after the wait.
    QPointer<QDialog> dialog = new QDialog(parent);
    dialog->setObjectName(QStringLiteral("cvrClosePeriodDialog"));
    dialog->setWindowTitle(title);
    dialog->setModal(true);
    CorvaneTheme::apply(dialog, CorvaneTheme::light());
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(24, 22, 24, 18);
    layout->setSpacing(12);
    auto* heading = new QLabel(title, dialog);
    heading->setObjectName(QStringLiteral("cvrClosePeriodTitle"));
    heading->setProperty("corvaneRole", QStringLiteral("dialogTitle"));
    layout->addWidget(heading);
    auto* body = new QLabel(text, dialog);
    body->setObjectName(QStringLiteral("cvrClosePeriodText"));
    body->setProperty("corvaneRole", QStringLiteral("dialogContent"));
    body->setWordWrap(true);
    body->setFixedWidth(560);
    layout->addWidget(body);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), dialog);
    cancel->setObjectName(QStringLiteral("cvrClosePeriodCancel"));
    cancel->setProperty("buttonKind", QStringLiteral("text"));
    auto* confirm = new QPushButton(QStringLiteral("Close period"), dialog);
    confirm->setObjectName(QStringLiteral("cvrClosePeriodConfirm"));
    confirm->setIcon(padlockIcon(confirm->palette().color(QPalette::ButtonText)));
    buttons->addWidget(cancel);
    buttons->addWidget(confirm);
    layout->addLayout(buttons);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(confirm, &QPushButton::clicked, dialog, &QDialog::accept);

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

} // namespace corvane::cvr
