/*
 * Fills the shared confirmation dialog's options for a deletion, with a red button and a white
 * delete icon, and passes the dialog's answer back to the caller.
 */
#include "features/delay_logs/presentation/delay_log_confirmation.h"

#include "features/delay_logs/presentation/delay_log_colours.h"
#include "features/delay_logs/presentation/delay_log_glyphs.h"
#include "shared/widgets/confirmation_dialog.h"

#include <QColor>

namespace corvane::delay_logs {

QCoro::Task<bool> confirmDeleteRecord(QWidget* context, QString confirmLabel, QString message, QString title) {
    ConfirmationDialogOptions options;
    options.objectName = QStringLiteral("confirmDeleteRecord");
    options.title = title;
    options.message = message;
    options.confirmLabel = confirmLabel;
    options.confirmIcon = delayIcon(QStringLiteral("delete"), Qt::white);
    // name() gives the "#rrggbb" form without alpha, here "#ff4d4f", which a style sheet reads as
    // a colour.
    options.confirmStyleSheet =
        QStringLiteral("QPushButton { background-color: %1; color: #FFFFFF; }").arg(QColor::fromRgba(kDelayRed).name());
    co_return co_await askForConfirmation(context, options);
}

} // namespace corvane::delay_logs
