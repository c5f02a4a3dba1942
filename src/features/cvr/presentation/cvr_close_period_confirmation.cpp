/*
 * Supplies the wording of the question asked before a CVR period is closed, and asks it in the
 * shared confirmation dialog. The title and text are built apart from the dialog, and the caller
 * passes them in.
 */
#include "features/cvr/presentation/cvr_close_period_confirmation.h"

#include "shared/widgets/confirmation_dialog.h"

#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace corvane::cvr {

namespace {

QString longCvrDate(const QDate& date) {
    // The locale is fixed, so the month name stays English whatever the system language is.
    return QLocale(QLocale::English, QLocale::UnitedKingdom).toString(date, QStringLiteral("dd MMMM yyyy"));
}

// A white padlock for the filled button: the toolkit's standard icons have none.
QIcon padlockIcon() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 3.5));
    painter.setBrush(Qt::NoBrush);
    QPainterPath shackle;
    // The left leg rises to (10, 10), the arc runs clockwise over the top to (22, 10), and the
    // right leg comes down again. Both legs end at 15, just below the top edge of the body at 14,
    // so the body drawn afterwards covers their ends.
    shackle.moveTo(10, 15);
    shackle.lineTo(10, 10);
    shackle.arcTo(QRectF(10, 4, 12, 12), 180, -180);
    shackle.lineTo(22, 15);
    painter.drawPath(shackle);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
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

// The strings are taken by value because the coroutine keeps its own copies while it waits;
// references could outlive the caller's temporaries.
QCoro::Task<bool> confirmCvrPeriodClose(QWidget* parent, QString title, QString text) {
    ConfirmationDialogOptions options;
    options.objectName = QStringLiteral("cvrClosePeriod");
    options.title = title;
    options.message = text;
    options.confirmLabel = QStringLiteral("Close period");
    options.confirmIcon = padlockIcon();
    options.messageWidth = 560;
    co_return co_await askForConfirmation(parent, options);
}

} // namespace corvane::cvr
