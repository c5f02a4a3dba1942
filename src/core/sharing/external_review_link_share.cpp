/*
 * Sends a review link's message through a chain of ever simpler routes, each tried when the one
 * before did not settle the matter. The message is copied to the clipboard first, then its last
 * web address decides whether the backend e-mail dialog is offered; the share sheet, the mail
 * program and a plain text dialog follow. The steps are coroutines, so widgets can be destroyed
 * while one is suspended; QPointer guards are tested again after waiting. Failures turn into plain
 * values at each step, which keeps the chain going instead of ending it with an exception.
 */
#include "core/sharing/external_review_link_share.h"

#include "core/async/tasks.h"
#include "core/async/timeout.h"
#include "core/backend/supabase_client.h"
#include "core/platform/share/share_services.h"
#include "core/platform/url_launch/url_launcher.h"
#include "core/theme/portal_theme.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextEdit>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <QWidget>

#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotimer.h>

#include <QtMath>

#include <optional>

namespace corvane {
namespace {

using namespace std::chrono_literals;

// Scheme, host and port remain, so two addresses compare equal here however their paths, queries
// or user names differ.
QString origin(const QUrl& url) {
    return url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo)
        .toString(QUrl::FullyEncoded);
}

// True only when the backend answers with a JSON object whose "ok" is true.
QCoro::Task<bool> sendReviewLinkEmail(QString email, QString link) {
    const QString function = QStringLiteral("send-action-review-link");
    Json request = Json::object();
    request["email"] = email.toStdString();
    request["url"] = link.toStdString();
    // Named, not a default argument: a temporary inside the awaited call would not outlive it here.
    const backend::InvokeOptions options;
    bool sent = false;
    try {
        const backend::FunctionResponse reply = co_await backend::supabase().functions().invoke(function, request, options);
        // The key is looked up only after the type and presence tests, so a reply of another shape
        // counts as not sent.
        sent = reply.data.is_object() && reply.data.contains("ok") && reply.data.at("ok") == true;
    } catch (...) {
        // Any exception reads the same as a refusal by the backend; the dialog shows one message
        // for both.
        sent = false;
    }
    co_return sent;
}

// Asks for a recipient and sends the link through the backend. Resolves to true (sent), false
// (other share options) or none (cancelled).
class ReviewEmailDialog : public QDialog {
public:
    ReviewEmailDialog(QString link, QWidget* parent) : QDialog(parent), m_link(std::move(link)) {
        setObjectName(QStringLiteral("reviewEmailDialog"));
        setWindowTitle(QStringLiteral("Email secure review link"));
        setModal(true);
        auto* layout = new QVBoxLayout(this);
        auto* title = new QLabel(QStringLiteral("Email secure review link"), this);
        title->setStyleSheet(QStringLiteral("font-weight: 700;"));
        layout->addWidget(title);
        auto* text = new QLabel(
            QStringLiteral("Send a neatly formatted email with a labelled button instead of a long web address."), this);
        text->setWordWrap(true);
        layout->addWidget(text);
        layout->addWidget(new QLabel(QStringLiteral("Recipient email"), this));
        m_email = new QLineEdit(this);
        m_email->setObjectName(QStringLiteral("recipientEmailField"));
        layout->addWidget(m_email);
        m_error = new QLabel(this);
        m_error->setObjectName(QStringLiteral("recipientEmailError"));
        m_error->setWordWrap(true);
        // Said in the error colour of the forms, so it reads as what stopped the send; moved just
        // far enough to read on the dialog's ground in its theme.
        m_error->setStyleSheet(QStringLiteral("color: %1; font-weight: 700;")
                                   .arg(PortalTheme::readableOnWindow(QColor(0xDC, 0x26, 0x26), this).name()));
        m_error->setVisible(false);
        layout->addWidget(m_error);
        // The box's accepted and rejected signals are not connected. The roles only tell the box
        // how to arrange the buttons, and each clicked handler below decides the outcome itself.
        auto* buttons = new QDialogButtonBox(this);
        m_cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
        m_cancel->setObjectName(QStringLiteral("cancelButton"));
        m_other = buttons->addButton(QStringLiteral("Other share options"), QDialogButtonBox::ActionRole);
        m_other->setObjectName(QStringLiteral("otherShareOptionsButton"));
        m_send = buttons->addButton(QStringLiteral("Send email"), QDialogButtonBox::AcceptRole);
        m_send->setObjectName(QStringLiteral("sendEmailButton"));
        m_send->setIcon(QIcon::fromTheme(QStringLiteral("mail-send")));
        m_send->setDefault(true);
        layout->addWidget(buttons);
        connect(m_cancel, &QPushButton::clicked, this, [this] { finishWith(std::nullopt); });
        connect(m_other, &QPushButton::clicked, this, [this] { finishWith(false); });
        connect(m_send, &QPushButton::clicked, this, [this] { fireAndForgetSend(); });
    }

    // Meaningful once finished has been emitted. The dialog code alone cannot tell "other options"
    // from "cancelled", as both close with Rejected.
    std::optional<bool> result() const { return m_result; }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // Escape is swallowed while a request runs, so the dialog stays open to receive its
        // outcome.
        if (event->key() == Qt::Key_Escape && m_sending) {
            event->accept();
            return;
        }
        QDialog::keyPressEvent(event);
    }
    // Closing the window also arrives here. Doing nothing during a send keeps the dialog open, and
    // at other times going through finishWith leaves the result empty, which means cancelled.
    void reject() override {
        if (!m_sending) {
            finishWith(std::nullopt);
        }
    }

private:
    void finishWith(std::optional<bool> result) {
        // Stored before done(), because done() emits finished and the coroutine waiting on that
        // signal reads the result next.
        m_result = result;
        done(result.value_or(false) ? QDialog::Accepted : QDialog::Rejected);
    }

    // Locks or unlocks the whole form together. With the send button disabled a second click
    // cannot start another request, and the disabled cancel button matches the blocked Escape and
    // close.
    void setSending(bool sending) {
        m_sending = sending;
        for (auto* widget : std::initializer_list<QWidget*>{m_email, m_cancel, m_other, m_send}) {
            widget->setEnabled(!sending);
        }
        m_send->setText(sending ? QStringLiteral("Sending…") : QStringLiteral("Send email"));
    }

    // Empty text hides the label, which is how a new attempt clears the previous error.
    void showError(const QString& text) {
        m_error->setText(text);
        m_error->setVisible(!text.isEmpty());
        growToFit();
    }

    // A shown error needs its line: the dialog grows rather than squeezing the field and buttons.
    void growToFit() {
        QLayout* column = layout();
        // The layout must take in the label's new visibility first, or the height computed next
        // would be that of the old content.
        column->activate();
        // Word-wrapped labels need more height the narrower the dialog is, so the height is asked
        // for at the current width. With 200 px present and 224 needed the dialog grows to 224;
        // with 180 needed it stays at 200.
        const int needed = column->hasHeightForWidth() ? column->totalHeightForWidth(width()) : column->totalSizeHint().height();
        if (height() < needed) {
            resize(width(), needed);
        }
    }

    void fireAndForgetSend() {
        const QString email = m_email->text().trimmed();
        static const QRegularExpression shape(QStringLiteral("^[^\\s@]+@[^\\s@]+\\.[^\\s@]+$"));
        if (!shape.match(email).hasMatch()) {
            showError(QStringLiteral("Enter a valid email address."));
            return;
        }
        // Locked before the task starts, since a task that finishes at once would otherwise unlock
        // the form before it was locked.
        setSending(true);
        showError({});
        fireAndForget(sendAndReport(QPointer<ReviewEmailDialog>(this), email, m_link));
    }

    // Static, with its own copies of the address and link, so nothing is read through the dialog
    // after the await unless the guarded pointer is still set. If the dialog is gone, the outcome
    // is dropped.
    static QCoro::Task<void> sendAndReport(QPointer<ReviewEmailDialog> self, QString email, QString link) {
        const bool sent = co_await sendReviewLinkEmail(email, link);
        if (self) {
            self->sendFinished(sent);
        }
    }

    void sendFinished(bool sent) {
        if (sent) {
            finishWith(true);
            return;
        }
        // Unlocked again with the typed address still in the field, so the user can retry or pick
        // another route.
        setSending(false);
        showError(QStringLiteral("Email could not be sent. Try again or use other share options."));
    }

    QString m_link;
    QLineEdit* m_email;
    QLabel* m_error;
    QPushButton* m_cancel;
    QPushButton* m_other;
    QPushButton* m_send;
    // True from a valid click on send until sendFinished reports a failure; after a success it
    // stays true while the dialog closes.
    bool m_sending = false;
    std::optional<bool> m_result;
};

// Needs a non-null context. open() returns at once, and the coroutine sleeps until finished is
// emitted, so no nested event loop runs.
QCoro::Task<std::optional<bool>> reviewEmailDialog(QWidget* context, QString link) {
    QPointer<ReviewEmailDialog> dialog(new ReviewEmailDialog(std::move(link), context->window()));
    dialog->open();
    co_await qCoro(dialog.data(), &QDialog::finished);
    // Read before the pause below, during which the parent window may delete the dialog. A dialog
    // that is already gone counts as cancelled.
    const std::optional<bool> result = dialog ? dialog->result() : std::nullopt;
    co_await QCoro::sleepFor(250ms);
    if (dialog) {
        dialog->deleteLater();
    }
    co_return result;
}

// The last resort of the chain. The text is selectable by mouse and keyboard, so the message can
// still be copied by hand when the clipboard copy failed.
QCoro::Task<void> showLinkReadyDialog(QWidget* context, QString message) {
    QPointer<QDialog> dialog(new QDialog(context->window()));
    dialog->setObjectName(QStringLiteral("linkReadyDialog"));
    dialog->setWindowTitle(QStringLiteral("Link ready to send"));
    auto* layout = new QVBoxLayout(dialog);
    auto* title = new QLabel(QStringLiteral("Link ready to send"), dialog);
    title->setStyleSheet(QStringLiteral("font-weight: 700;"));
    layout->addWidget(title);
    auto* text = new QLabel(message, dialog);
    text->setObjectName(QStringLiteral("linkReadyText"));
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    layout->addWidget(text);
    auto* close = new QPushButton(QStringLiteral("Close"), dialog);
    close->setObjectName(QStringLiteral("closeButton"));
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::accept);
    layout->addWidget(close);
    dialog->open();
    co_await qCoro(dialog.data(), &QDialog::finished);
    if (dialog) {
        dialog->deleteLater();
    }
}

QCoro::Task<bool> copyToClipboard(QString message) {
    try {
        // An exception here, from the copy or from its time limit, becomes false, so a stuck
        // clipboard does not hold up the sharing.
        co_await withTimeout(Clipboard::current().setText(message), 2s, QStringLiteral("The clipboard copy"));
        co_return true;
    } catch (...) {
        co_return false;
    }
}

} // namespace

bool isExternalReviewLink(const QUrl& link, const QUrl& backendBase) {
    if (origin(link) == origin(backendBase) && link.path() == QStringLiteral("/functions/v1/client-report-pack")) {
        return true;
    }
    const QUrlQuery query(link);
    for (const char* key : {"tradeSnagList", "clientActionsReview", "clientReview"}) {
        // The presence of the key is enough; its value is not looked at.
        if (query.hasQueryItem(QString::fromLatin1(key))) {
            return true;
        }
    }
    return false;
}

QUrl externalReviewEmailUri(const QString& subject, const QString& message) {
    // Encoding keeps characters of the text from being read as URL syntax: "A&B" becomes "A%26B",
    // where a bare & would end the body early.
    const auto encode = [](const QString& text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); };
    return QUrl(QStringLiteral("mailto:?subject=") + encode(subject) + QStringLiteral("&body=") + encode(message),
                QUrl::StrictMode);
}

QRect nativeShareOrigin(const QWidget* context) {
    const QWidget* window = context ? context->window() : nullptr;
    QRect area = window ? QRect(QPoint(0, 0), window->size()) : QRect(0, 0, 1, 1);
    if (context && window && context->isVisible() && context != window) {
        // Both rectangles must be in window coordinates before they are intersected. In an 800 x
        // 600 window, a 200 x 200 widget at (700, 500) shows only 100 x 100, giving the point
        // (750, 550). A widget wholly outside leaves the window's centre, (400, 300).
        const QRect own(context->mapTo(window, QPoint(0, 0)), context->size());
        const QRect visible = own.intersected(area);
        if (visible.width() > 0 && visible.height() > 0) {
            area = visible;
        }
    }
    // QRectF halves the true size; the integer QRect::center() would give (399, 299) for that
    // window. Without a context the result is the point (0, 0).
    const QPointF centre = QRectF(area).center();
    return QRect(qFloor(centre.x()), qFloor(centre.y()), 1, 1);
}

QCoro::Task<ExternalReviewLinkShareResult> shareExternalReviewLink(QWidget* context, QString subject, QString message) {
    QPointer<QWidget> page(context);
    // Computed before the first await, while the context is still known to exist.
    const QRect anchor = nativeShareOrigin(context);
    ExternalReviewLinkShareResult result;
    result.copiedToClipboard = co_await copyToClipboard(message);

    // The last web address of the message: https, or http on the backend's own origin, which the
    // system serves itself (a local backend stands in for the web application there).
    const QUrl backendBase = backend::hasSupabase() ? backend::supabase().url() : QUrl();
    static const QRegularExpression address(QStringLiteral("https?://[^\\s]+"));
    std::optional<QUrl> link;
    for (auto matches = address.globalMatch(message); matches.hasNext();) {
        const QUrl candidate(matches.next().captured(), QUrl::StrictMode);
        const bool secure = candidate.scheme() == QLatin1String("https");
        const bool ownOrigin = !backendBase.isEmpty() && origin(candidate) == origin(backendBase);
        // Each match overwrites the one before, also with none: an https address followed by an
        // http address on a foreign origin leaves no link.
        link = candidate.isValid() && (secure || ownOrigin) ? std::optional<QUrl>(candidate) : std::nullopt;
    }
    if (link && isExternalReviewLink(*link, backendBase)) {
        if (!page) {
            co_return result;
        }
        const auto emailed = co_await reviewEmailDialog(page, link->toString(QUrl::FullyEncoded));
        // None (cancelled) and true (sent) both end here; only false, the wish for other options,
        // goes on to the share sheet.
        if (!emailed.has_value() || *emailed) {
            co_return result;
        }
    }
    try {
        co_await ShareSheet::current().shareText(message, subject, anchor);
        co_return result;
    } catch (...) {
    }
    // The next route starts after the handler because C++ does not allow co_await inside a catch
    // block.
    bool mailOpened = false;
    try {
        mailOpened = co_await urlLauncher().open(externalReviewEmailUri(subject, message));
    } catch (...) {
        mailOpened = false;
    }
    // If the page has been destroyed there is no window to show the dialog on, and the clipboard
    // copy is what remains.
    if (!mailOpened && page) {
        co_await showLinkReadyDialog(page, message);
    }
    co_return result;
}

} // namespace corvane
