#pragma once

#include <QRect>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

class QWidget;

namespace corvane {

struct ExternalReviewLinkShareResult {
    bool copiedToClipboard = false; // the message reached the clipboard
};

// Sends a review link's message: always to the clipboard (2 s limit), then, when the message's
// last https address is a review link, the offer to send a formatted e-mail through the backend;
// otherwise (or when the user asks for other options) the share facility, then a new e-mail in
// the mail program, then a dialog that shows the text for copying. No failure reaches the caller.
QCoro::Task<ExternalReviewLinkShareResult> shareExternalReviewLink(QWidget* context, QString subject, QString message);

// A review link: the backend's report-pack function, or any address whose query names one of
// the review kinds. `backendBase` is the backend's base address.
bool isExternalReviewLink(const QUrl& link, const QUrl& backendBase);

// "mailto:" with no recipient, carrying the subject and the message.
QUrl externalReviewEmailUri(const QString& subject, const QString& message);

// A 1 x 1 rectangle in window coordinates at the centre of `context`'s visible part, or of the
// window when it has none.
QRect nativeShareOrigin(const QWidget* context);

} // namespace corvane
