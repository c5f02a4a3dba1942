/*
 * Builds the registration form and, on a click, checks the entries in the page before sending them
 * to the auth repository. While a request runs the button is disabled, and any problem appears in
 * the message slot under it. The target "/settings" is both left with the sign-in landing and
 * navigated to directly, because signing in can replace the router while the request is still
 * running. The page itself may disappear during that time, so the coroutine tests a QPointer
 * before using it again.
 */
#include "features/auth/presentation/sign_up_page.h"

#include "core/async/tasks.h"
#include "core/config/app_config.h"
#include "core/platform/url_launch/url_launcher.h"
#include "core/state/provider_container.h"
#include "features/auth/data/auth_providers.h"
#include "features/auth/data/sign_in_landing.h"
#include "features/auth/presentation/auth_error_texts.h"
#include "features/auth/presentation/auth_frame.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::auth {

SignUpPage::SignUpPage(ProviderContainer& container, AuthNavigate navigate, QWidget* parent)
    : QWidget(parent), m_container(container), m_navigate(std::move(navigate)) {
    setObjectName(QStringLiteral("signUpPage"));

    auto* form = new QWidget;
    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    m_fullName = authField(QStringLiteral("Full name"), QStringLiteral("signUpFullName"), {}, form);
    m_companyName = authField(QStringLiteral("Your company name"), QStringLiteral("signUpCompanyName"), {}, form);
    m_email = authField(QStringLiteral("Email address"), QStringLiteral("signUpEmail"), {}, form);
    m_contactNumber = authField(QStringLiteral("Contact phone number"), QStringLiteral("signUpContactNumber"), {}, form);
    m_password = authField(QStringLiteral("Password"), QStringLiteral("signUpPassword"), {}, form, true);
    m_confirmation = authField(QStringLiteral("Confirm password"), QStringLiteral("signUpConfirmPassword"), {}, form, true);
    for (QLineEdit* field : {m_fullName, m_companyName, m_email, m_contactNumber, m_password, m_confirmation}) {
        layout->addWidget(field);
    }

    auto* consentRow = new QHBoxLayout;
    consentRow->setSpacing(8);
    // The check box has no text of its own; the wrapped label beside it carries the wording and is
    // tied to it as its buddy.
    m_consent = new QCheckBox(form);
    m_consent->setObjectName(QStringLiteral("signUpConsent"));
    consentRow->addWidget(m_consent, 0, Qt::AlignTop);
    // A widget of its own, so the wrapped label gets the height it needs.
    auto* consentBox = new QWidget(form);
    auto* consentText = new QVBoxLayout(consentBox);
    consentText->setContentsMargins(0, 0, 0, 0);
    auto* consentLabel = new QLabel(QStringLiteral("I agree to the Corvane Terms and Conditions and acknowledge the Privacy Notice."), consentBox);
    consentLabel->setObjectName(QStringLiteral("signUpConsentLabel"));
    consentLabel->setWordWrap(true);
    consentLabel->setBuddy(m_consent);
    // The column's width is only known late; leave room for the label's two lines.
    consentLabel->setMinimumHeight(consentLabel->fontMetrics().lineSpacing() * 2 + 6);
    consentText->addWidget(consentLabel);
    auto* links = new QHBoxLayout;
    QPushButton* terms = textButton(QStringLiteral("Read Terms"), QStringLiteral("signUpReadTerms"), consentBox);
    QPushButton* privacy = textButton(QStringLiteral("Read Privacy Notice"), QStringLiteral("signUpReadPrivacy"), consentBox);
    links->addWidget(terms);
    links->addWidget(privacy);
    links->addStretch();
    consentText->addLayout(links);
    // Stretch 1 against the check box's 0 gives the text column all the remaining width.
    consentRow->addWidget(consentBox, 1);
    layout->addLayout(consentRow);

    m_create = primaryButton(QStringLiteral("Create Account"), QStringLiteral("signUpCreate"), form);
    layout->addWidget(m_create);
    auto* messageLayout = new QVBoxLayout;
    messageLayout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(messageLayout);
    m_message = std::make_unique<MessageSlot>(messageLayout);

    QPushButton* login = textButton(QStringLiteral("Login"), QStringLiteral("signUpLogin"), nullptr);
    QWidget* footer = footerRow(QStringLiteral("Already have an account?"), login, nullptr);

    auto* frame = new AuthFrame(QStringLiteral("Create your account"), QStringLiteral("Set up the desktop dashboard and site app."), form,
                                footer, false, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);

    connect(terms, &QPushButton::clicked, this, [] { fireAndForget(openExternalUrl(appConfig().termsUrl)); });
    connect(privacy, &QPushButton::clicked, this, [] { fireAndForget(openExternalUrl(appConfig().privacyUrl)); });
    // Copies the member, not the constructor's parameter of the same name, which was moved from in
    // the initialiser list and can no longer be relied on.
    connect(login, &QPushButton::clicked, this, [navigate = m_navigate] { navigate(QStringLiteral("/login")); });
    connect(m_create, &QPushButton::clicked, this, [this] {
        if (!m_busy) {
            fireAndForget(create());
        }
    });
}

// Lives here because MessageSlot is incomplete in the header, and the unique_ptr must be able to
// delete it.
SignUpPage::~SignUpPage() = default;

void SignUpPage::setBusy(bool busy) {
    m_busy = busy;
    m_create->setEnabled(!busy);
    m_create->setText(busy ? QStringLiteral("Creating...") : QStringLiteral("Create Account"));
}

// The checks run in order and stop at the first that fails. Two empty passwords are equal, so they
// pass the first check and are caught by the second; a password with an empty confirmation is
// reported as a mismatch. Full name and company name are not checked and may be sent empty. The
// password is the one text that is not trimmed.
QCoro::Task<void> SignUpPage::create() {
    const QString password = m_password->text();
    const QString email = m_email->text().trimmed();
    const QString contactNumber = m_contactNumber->text().trimmed();
    if (password != m_confirmation->text()) {
        m_message->set(QStringLiteral("Passwords do not match."), true);
        co_return;
    }
    if (email.isEmpty() || password.isEmpty()) {
        m_message->set(QStringLiteral("Enter an email address and password."), true);
        co_return;
    }
    if (contactNumber.isEmpty()) {
        m_message->set(QStringLiteral("Enter a contact phone number."), true);
        co_return;
    }
    if (!m_consent->isChecked()) {
        m_message->set(QStringLiteral("Tick the box to accept the Corvane Terms and Conditions and the Privacy Notice before creating "
                                      "your account."),
                       true);
        co_return;
    }
    QPointer<SignUpPage> self(this);
    setBusy(true);
    // Removes what an earlier attempt reported, so an old error does not stand beside
    // "Creating...".
    m_message->clear();
    std::exception_ptr failure;
    // A sign-up that signs the user in replaces the router before the navigation below runs.
    const std::shared_ptr<SignInLanding> landing = m_container.read(signInLandingProvider);
    // Has to come before signUp(): the sign-in can take effect while the coroutine is still
    // waiting, and the target must be in place by then.
    landing->leave(QStringLiteral("/settings"));
    try {
        std::shared_ptr<AuthRepository> repository = m_container.read(authRepositoryProvider);
        // The widgets are read while the arguments are built, before the coroutine suspends, so
        // nothing here touches them after the wait. Consent was checked above with no suspension
        // in between, so it is still true.
        co_await repository->signUp(m_consent->isChecked(), m_companyName->text().trimmed(), email, m_fullName->text().trimmed(), password,
                                    contactNumber);
        if (self) {
            // The page may go with the navigation.
            const AuthNavigate navigate = m_navigate;
            navigate(QStringLiteral("/settings"));
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // Done on success and failure alike, and before the page check, so the target is not left
    // behind for a later sign-in even when this page is gone.
    landing->clear();
    // Covers both the wait and the navigation, each of which can end the page.
    if (!self) {
        co_return;
    }
    // The fields keep their contents after a failure, so the user can correct an entry and try
    // again once the button is enabled.
    if (failure) {
        m_message->set(friendlySignUpError(errorText(failure)), true);
    }
    setBusy(false);
}

} // namespace corvane::auth
