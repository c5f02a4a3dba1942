/*
 * Runs the password page as a small state machine: chooseMode() turns the session, the launch
 * address and a link still being opened into one of four modes, and showMode() swaps titles and
 * form to match. The forms start coroutines that call the auth repository and report back through
 * showMessage() and setBusy(). Message, busy flag and password visibility live in the page rather
 * than in a form, so they carry over when a form is replaced. A coroutine can outlive the page, so
 * after its await it tests a QPointer before touching a member.
 */
#include "features/auth/presentation/reset_password_page.h"

#include "core/async/tasks.h"
#include "core/state/provider_container.h"
#include "core/state/watch_with.h"
#include "features/auth/data/auth_providers.h"
#include "features/auth/presentation/auth_error_texts.h"
#include "features/auth/presentation/auth_frame.h"
#include "features/auth/presentation/auth_inline_message.h"

#include <QAction>
#include <QDebug>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace corvane::auth {

ResetPasswordPage::ResetPasswordPage(ProviderContainer& container, AuthNavigate navigate, QUrl launchAddress, QWidget* parent)
    : QWidget(parent), m_container(container), m_navigate(std::move(navigate)), m_linkMode(isPasswordLink(launchAddress)) {
    setObjectName(QStringLiteral("resetPasswordPage"));
    QPushButton* back = textButton(QStringLiteral("Back to sign in"), QStringLiteral("resetBackToSignIn"), nullptr);
    QWidget* footer = footerRow({}, back, nullptr);
    // Titles and form start empty; showMode() fills them once a mode is chosen.
    m_frame = new AuthFrame({}, {}, nullptr, footer, false, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);
    connect(back, &QPushButton::clicked, this, [this] { fireAndForget(backToSignIn()); });

    // With a user already signed in the link is not opened, and the existing session leads to
    // NewPassword.
    const bool signedIn = m_container.read(authRepositoryProvider)->currentUser().has_value();
    if (m_linkMode && !signedIn && holdsLinkSession(launchAddress)) {
        // Set before openLink() starts and before the watch below, so a state without a session
        // shows OpeningLink instead of LinkExpired while the link is being exchanged.
        m_openingLink = true;
        fireAndForget(openLink(launchAddress));
    }
    watchWith(this, m_container, authStateProvider, [this](const std::optional<backend::AuthState>& state) {
        // Until the client has announced a state, the session it holds decides.
        chooseMode(state ? state->session.has_value() : m_container.read(authRepositoryProvider)->currentUser().has_value());
    });
}

// A session wins over everything else. Without one, a page started from a password link shows
// OpeningLink until openLink() clears its flag and LinkExpired after that; a page started any
// other way offers the request form.
void ResetPasswordPage::chooseMode(bool hasSession) {
    if (hasSession) {
        showMode(Mode::NewPassword);
    } else if (m_linkMode) {
        showMode(m_openingLink ? Mode::OpeningLink : Mode::LinkExpired);
    } else {
        showMode(Mode::RequestLink);
    }
}

// The fragment is parsed like a query, so "#access_token=abc&x=1" yields its items by name. An
// error_code counts too: such a link still goes through openLink() and its error handling before
// the page settles on a mode.
bool ResetPasswordPage::holdsLinkSession(const QUrl& launchAddress) {
    const QUrlQuery fragment(launchAddress.fragment());
    return QUrlQuery(launchAddress).hasQueryItem(QStringLiteral("code")) || fragment.hasQueryItem(QStringLiteral("access_token")) ||
           fragment.hasQueryItem(QStringLiteral("error_code"));
}

// Takes the link by value because the coroutine keeps running after the constructor's argument is
// gone. A failure is only logged: with no user afterwards, chooseMode() arrives at LinkExpired by
// itself.
QCoro::Task<void> ResetPasswordPage::openLink(QUrl link) {
    QPointer<ResetPasswordPage> self(this);
    std::shared_ptr<AuthRepository> repository = m_container.read(authRepositoryProvider);
    try {
        co_await repository->openPasswordLink(std::move(link));
    } catch (...) {
        // The link's tokens stay out of the log; what the service said is enough.
        qWarning().noquote() << "password link could not be opened:" << errorText(std::current_exception());
    }
    if (!self) {
        co_return;
    }
    // Must be cleared before chooseMode(), which would otherwise pick OpeningLink again for a link
    // that gave no session.
    m_openingLink = false;
    chooseMode(repository->currentUser().has_value());
}

// Defined here because the header only forward-declares MessageSlot, and destroying the unique_ptr
// needs the complete type.
ResetPasswordPage::~ResetPasswordPage() = default;

// Looks at the query only, while holdsLinkSession() also reads the fragment:
// "?auth=invite#access_token=abc" satisfies both, "?auth=invite" alone only this one and so leads
// to LinkExpired when nobody is signed in.
bool ResetPasswordPage::isPasswordLink(const QUrl& launchAddress) {
    const QUrlQuery query(launchAddress);
    const QString auth = query.queryItemValue(QStringLiteral("auth"), QUrl::FullyDecoded);
    const QString type = query.queryItemValue(QStringLiteral("type"), QUrl::FullyDecoded);
    return auth == QStringLiteral("reset-password") || auth == QStringLiteral("invite") || type == QStringLiteral("recovery")
           || type == QStringLiteral("invite");
}

void ResetPasswordPage::showMode(Mode mode) {
    m_mode = mode;
    // A repeated auth state that leads to the same mode must not rebuild the form, or text being
    // typed would be lost. m_shownMode starts empty, unlike m_mode, so that a first RequestLink is
    // still built.
    if (m_shownMode == mode) {
        return;
    }
    m_shownMode = mode;
    // These point into the form about to be replaced. Null tells setBusy() and saveNewPassword()
    // that the current form has no such widget; the builders below set the ones they create.
    m_email = m_newPassword = m_confirmation = nullptr;
    m_action = nullptr;
    // The slot works on a layout inside the old form, so it goes before setForm() replaces that
    // form.
    m_messageSlot.reset();
    switch (mode) {
    case Mode::NewPassword:
        m_frame->setTitles(QStringLiteral("Create new password"), QStringLiteral("Set a new Corvane password for this account."));
        m_frame->setForm(newPasswordForm());
        break;
    case Mode::LinkExpired:
        m_frame->setTitles(QStringLiteral("Password link expired"),
                           QStringLiteral("This link has already been used or has expired. Ask your Corvane admin to send a fresh invite."));
        m_frame->setForm(new AuthInlineMessage(QStringLiteral("This password link has already been used or has expired. Ask your Corvane "
                                                              "admin to send a fresh invite, then open the newest Set password link on "
                                                              "this laptop."),
                                               true));
        break;
    case Mode::OpeningLink:
        m_frame->setTitles(QStringLiteral("Create new password"), QStringLiteral("Set a new Corvane password for this account."));
        m_frame->setForm(new AuthInlineMessage(QStringLiteral("Opening your password link..."), false));
        break;
    case Mode::RequestLink:
        m_frame->setTitles(QStringLiteral("Reset password"), QStringLiteral("Send a secure Corvane reset link to your email."));
        m_frame->setForm(requestForm());
        break;
    }
    // The forms create their button without text, and setBusy() supplies the label. Passing the
    // current flag keeps the button disabled if the mode changes during a request; renderMessage()
    // then puts a stored message into the new slot.
    setBusy(m_busy);
    renderMessage();
}

QWidget* ResetPasswordPage::requestForm() {
    auto* form = new QWidget;
    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    m_email = authField(QStringLiteral("Email address"), QStringLiteral("resetEmail"), QStringLiteral("@"), form);
    layout->addWidget(m_email);
    m_action = primaryButton({}, QStringLiteral("resetSend"), form);
    layout->addWidget(m_action);
    auto* messages = new QVBoxLayout;
    messages->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(messages);
    m_messageSlot = std::make_unique<MessageSlot>(messages);
    // Disabling the button does not stop Enter in the field, so the busy check is what prevents a
    // second request.
    const auto send = [this] {
        if (!m_busy) {
            fireAndForget(sendResetEmail());
        }
    };
    connect(m_email, &QLineEdit::returnPressed, this, send);
    connect(m_action, &QPushButton::clicked, this, send);
    return form;
}

QWidget* ResetPasswordPage::newPasswordForm() {
    auto* form = new QWidget;
    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    m_newPassword = authField(QStringLiteral("New password"), QStringLiteral("resetNewPassword"), QStringLiteral("\u2731"), form, true);
    m_confirmation =
        authField(QStringLiteral("Confirm new password"), QStringLiteral("resetConfirmPassword"), QStringLiteral("\u21BA"), form, true);
    // Pairs each field with the page's own flag, so a rebuilt form comes up with the visibility
    // last chosen.
    const std::pair<QLineEdit*, bool*> fields[] = {{m_newPassword, &m_newHidden}, {m_confirmation, &m_confirmationHidden}};
    for (const auto& [field, hidden] : fields) {
        field->setEchoMode(*hidden ? QLineEdit::Password : QLineEdit::Normal);
        QAction* toggle = fieldAction(field, QStringLiteral("\u25C9"), field->objectName() + QStringLiteral("Visibility"),
                                      *hidden ? QStringLiteral("Show password") : QStringLiteral("Hide password"));
        // The init-captures copy both pointers out of the structured binding, so the lambda does
        // not depend on the loop's variables. With the field as context, the connection ends when
        // the field does.
        connect(toggle, &QAction::triggered, field, [field = field, hidden = hidden, toggle] {
            *hidden = !*hidden;
            field->setEchoMode(*hidden ? QLineEdit::Password : QLineEdit::Normal);
            toggle->setToolTip(*hidden ? QStringLiteral("Show password") : QStringLiteral("Hide password"));
        });
        layout->addWidget(field);
    }
    // The layout adds its own 12 between the field and the button, so the spacer of 28 - 12 = 16
    // makes a gap of 28.
    layout->addSpacing(28 - layout->spacing());
    m_action = primaryButton({}, QStringLiteral("resetUpdate"), form);
    layout->addWidget(m_action);
    // A widget rather than a bare layout, so renderMessage() can add the dashboard button below
    // the message and give it a parent.
    m_messageArea = new QWidget(form);
    auto* messages = new QVBoxLayout(m_messageArea);
    messages->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_messageArea);
    m_messageSlot = std::make_unique<MessageSlot>(messages);
    const auto save = [this] {
        if (!m_busy) {
            fireAndForget(saveNewPassword());
        }
    };
    // Enter in the first field moves on to the confirmation; only the second one submits.
    // qOverload<>() picks the setFocus() without arguments.
    connect(m_newPassword, &QLineEdit::returnPressed, m_confirmation, qOverload<>(&QWidget::setFocus));
    connect(m_confirmation, &QLineEdit::returnPressed, this, save);
    connect(m_action, &QPushButton::clicked, this, save);
    return form;
}

void ResetPasswordPage::showMessage(const QString& text, bool isError) {
    m_message = text;
    m_messageIsError = isError;
    renderMessage();
}

void ResetPasswordPage::clearMessage() {
    m_message.reset();
    m_messageIsError = false;
    renderMessage();
}

// LinkExpired and OpeningLink have no slot, so a message set meanwhile just stays stored until a
// form with a slot is shown.
void ResetPasswordPage::renderMessage() {
    if (!m_messageSlot) {
        return;
    }
    m_messageSlot->clear();
    if (!m_message) {
        return;
    }
    m_messageSlot->set(*m_message, m_messageIsError);
    if (m_mode == Mode::NewPassword && !m_messageIsError) {
        // The slot holds whatever follows the message in this form.
        QPushButton* next = textButton(QStringLiteral("Continue to dashboard"), QStringLiteral("resetContinue"), m_messageArea);
        m_messageArea->layout()->addWidget(next);
        m_messageArea->layout()->setAlignment(next, Qt::AlignHCenter);
        connect(next, &QPushButton::clicked, this, [navigate = m_navigate] { navigate(QStringLiteral("/dashboard")); });
    }
}

// The flag is stored even when there is no button, for showMode() to apply later. The label
// depends on m_mode, which therefore has to be set before this is called.
void ResetPasswordPage::setBusy(bool busy) {
    m_busy = busy;
    if (!m_action) {
        return;
    }
    m_action->setEnabled(!busy);
    if (m_mode == Mode::NewPassword) {
        m_action->setText(busy ? QStringLiteral("Updating...") : QStringLiteral("\u2713  Update password"));
    } else {
        m_action->setText(busy ? QStringLiteral("Sending...") : QStringLiteral("\u2709  Send reset link"));
    }
}

QCoro::Task<void> ResetPasswordPage::sendResetEmail() {
    const QString email = m_email->text().trimmed();
    if (email.isEmpty()) {
        showMessage(QStringLiteral("Enter your email address first."), true);
        co_return;
    }
    QPointer<ResetPasswordPage> self(this);
    setBusy(true);
    clearMessage();
    // Held until after the page check, so success and failure both pass it before anything is
    // shown.
    std::exception_ptr failure;
    try {
        std::shared_ptr<AuthRepository> repository = m_container.read(authRepositoryProvider);
        co_await repository->resetPassword(email);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) {
        co_return;
    }
    if (failure) {
        showMessage(friendlyResetError(errorText(failure)), true);
    } else {
        showMessage(QStringLiteral("Password reset email sent. Open the link to finish inside Corvane."));
    }
    setBusy(false);
}

// The password is taken as typed, without trimming, so spaces count. Length is tested before
// equality: 7 characters are refused even when both fields match, 8 go on to the comparison.
QCoro::Task<void> ResetPasswordPage::saveNewPassword() {
    const QString password = m_newPassword->text();
    if (password.size() < 8) {
        showMessage(QStringLiteral("Use at least 8 characters for the new password."), true);
        co_return;
    }
    if (m_confirmation->text() != password) {
        showMessage(QStringLiteral("The two passwords do not match."), true);
        co_return;
    }
    QPointer<ResetPasswordPage> self(this);
    setBusy(true);
    clearMessage();
    std::exception_ptr failure;
    try {
        std::shared_ptr<AuthRepository> repository = m_container.read(authRepositoryProvider);
        co_await repository->updatePassword(password);
        if (self) {
            // An auth state arriving during the await may have switched the mode, which leaves
            // these null.
            if (m_newPassword && m_confirmation) {
                m_newPassword->clear();
                m_confirmation->clear();
            }
            // The page may go with the navigation.
            const AuthNavigate navigate = m_navigate;
            // Both callbacks are called through local copies, since either call may destroy the
            // page and its members. The link is marked done before navigating, so the start-up
            // address cannot lead back here.
            if (m_linkDone) {
                const std::function<void()> done = m_linkDone;
                done();
            }
            navigate(QStringLiteral("/dashboard"));
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // Tested again because the callbacks above may have removed the page as well as the wait.
    if (!self) {
        co_return;
    }
    if (failure) {
        showMessage(friendlyResetError(errorText(failure)), true);
    }
    setBusy(false);
}

QCoro::Task<void> ResetPasswordPage::backToSignIn() {
    QPointer<ResetPasswordPage> self(this);
    // Fetched before the callback below, which may remove the page; the shared pointer then keeps
    // the repository alive through the sign-out.
    std::shared_ptr<AuthRepository> repository = m_container.read(authRepositoryProvider);
    // The start-up link has served: signed out, it must not bring this page back.
    if (m_linkDone) {
        const std::function<void()> done = m_linkDone;
        done();
    }
    // The device's session goes even when the service cannot be told.
    try {
        co_await repository->signOut();
    } catch (...) {
    }
    if (self) {
        const AuthNavigate navigate = m_navigate;
        navigate(QStringLiteral("/login"));
    }
}

} // namespace corvane::auth
