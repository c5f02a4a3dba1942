#pragma once

// The light modal question every feature asks before it deletes or archives something: a title,
// a message, "Cancel" and one confirming button.

#include <QIcon>
#include <QMargins>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

class QWidget;

namespace corvane {

struct ConfirmationDialogOptions {
    // The dialog is "<name>Dialog", its message "<name>Message", its buttons "<name>Cancel" and
    // "<name>Confirm"; the heading is `titleObjectName`, else "<name>Title".
    QString objectName;
    QString titleObjectName;
    QString windowTitle;
    QString title;
    QString message;
    QString confirmLabel;
    QString cancelLabel = QStringLiteral("Cancel");
    // "filled" or "text", as the theme draws buttons.
    QString confirmKind = QStringLiteral("filled");
    QString confirmStyleSheet;
    QIcon confirmIcon;
    // The roomy form (24/22/24/18 margins, 12 apart, a message at least 380 wide); else the
    // layout's own spacing.
    bool roomy = true;
    // Above 0: the message is laid out at exactly this width.
    int messageWidth = 0;
    // Not empty: a one-line field "<name>Note" under the message, this text as its placeholder
    // (read the answer with askForConfirmationWithNote).
    QString notePlaceholder;
};

// True only when the confirming button was pressed; Cancel, Escape, closing the dialog or its
// parent going away all answer no.
QCoro::Task<bool> askForConfirmation(QWidget* context, ConfirmationDialogOptions options);

// The same question; yes answers the note field's text (empty when the options ask for none).
QCoro::Task<std::optional<QString>> askForConfirmationWithNote(QWidget* context,
                                                               ConfirmationDialogOptions options);

} // namespace corvane
