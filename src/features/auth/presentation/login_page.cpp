/*
 * Builds the sign-in form inside an AuthFrame and runs the sign-in as a coroutine. The button and
 * Return in the password field both go through startLogin(), which lets one login() run at a time.
 * login() leaves its target with the SignInLanding, awaits the repository, navigates, and then
 * starts a separate count of waiting invitations. The page can be destroyed while that runs, so
 * what follows the await reaches it through a QPointer. Site mode swaps the account sign-up for
 * links to the product site and keeps the frame in one column.
 */
#include "features/auth/presentation/login_page.h"

#include "core/async/tasks.h"
#include "core/backend/supabase_client.h"
#include "core/config/app_config.h"
#include "core/platform/url_launch/url_launcher.h"
#include "core/state/provider_container.h"
#include "core/theme/corvane_snack_bar.h"
#include "features/auth/data/auth_providers.h"
#include "features/auth/data/sign_in_landing.h"
#include "features/auth/presentation/auth_error_texts.h"
#include "features/auth/presentation/auth_frame.h"
#include "features/auth/presentation/wrapped_label.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::auth {

namespace {

// Shared by the constructor and prepareFieldIcons(): a glyph given to a field but left out of that
// list would not be drawn ahead of time.
const QString kEmailGlyph = QStringLiteral("@");
const QString kPasswordGlyph = QStringLiteral("\u2731");
const QString kVisibilityGlyph = QStringLiteral("\u25C9");
const QString kClearGlyph = QStringLiteral("\u2715");

// The click handler returns without waiting for the launch, and its outcome is not reported on the
// page.
void openProductSite() {
    fireAndForget(openExternalUrl(appConfig().webOrigin));
}

QWidget* companionNotice(QWidget* parent) {
    auto* box = new QFrame(parent);
    box->setObjectName(QStringLiteral("loginCompanionNotice"));
    box->setStyleSheet(QStringLiteral("QFrame#loginCompanionNotice { background: #EFF6FF; border: 1px solid #BFDBFE; border-radius: 14px; }"));
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(14, 12, 14, 12);
    auto* heading = new QLabel(QStringLiteral("Companion to Corvane Desktop"), box);
    heading->setStyleSheet(QStringLiteral("font-weight: 700; color: #1E3A8A;"));
    layout->addWidget(heading);
    auto* text = new WrappedLabel(QStringLiteral("This is not a standalone app. It extends Corvane Desktop for site teams and requires an "
                                                 "existing Corvane company workspace."),
                                  box);
    text->setStyleSheet(QStringLiteral("color: #1E3A8A;"));
    layout->addWidget(text);
    QPushButton* setUp = outlinedButton(QStringLiteral("\u2197  Set up Corvane Desktop"), QStringLiteral("loginSetUpDesktop"), box);
    // The box is the connection's context, so the handler goes away with the notice.
    QObject::connect(setUp, &QPushButton::clicked, box, [] { openProductSite(); });
    layout->addWidget(setUp, 0, Qt::AlignLeft);
    return box;
}

// Said where the user signs in: without a keyring the session cannot be kept, and the next start
// asks again, which without a word reads as a fault.
QWidget* keyringNotice(QWidget* parent) {
    auto* text = new WrappedLabel(QStringLiteral("This computer has no keyring: you will be asked to sign in each time Corvane starts."),
                                  parent);
    text->setObjectName(QStringLiteral("loginKeyringNotice"));
    text->setStyleSheet(QStringLiteral("QLabel#loginKeyringNotice { background: #FFFBEB; border: 1px solid #FCD34D; border-radius: 10px;"
                                       " color: #78350F; padding: 8px 12px; }"));
    return text;
}

// Without a client there is nothing to ask, and the answer is false: the keyring notice then stays
// away.
bool sessionKeptInMemoryOnly(ProviderContainer& container) {
    backend::SupabaseClient* client = container.read(supabaseProvider);
    return client && !client->auth().persistsSession();
}

} // namespace

// The parameter navigate is moved into m_navigate here, so the handlers below copy the member; the
// parameter is no longer usable in the body.
LoginPage::LoginPage(ProviderContainer& container, AuthNavigate navigate, std::optional<QString> returnTarget, bool siteMode,
                     QWidget* parent)
    : QWidget(parent), m_container(container), m_navigate(std::move(navigate)), m_returnTarget(std::move(returnTarget)),
      m_siteMode(siteMode) {
    setObjectName(QStringLiteral("loginPage"));

    // Made without a parent, like the footer further down: AuthFrame puts both into its card's
    // layouts, which take them over.
    auto* form = new QWidget;
    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    if (siteMode) {
        layout->addWidget(companionNotice(form));
    }
    m_email = authField(QStringLiteral("Email address"), QStringLiteral("loginEmail"), kEmailGlyph, form);
    m_clearEmail = fieldAction(m_email, kClearGlyph, QStringLiteral("loginEmailClear"), QStringLiteral("Clear email address"));
    layout->addWidget(m_email);
    m_password = authField(QStringLiteral("Password"), QStringLiteral("loginPassword"), kPasswordGlyph, form, true);
    // No tooltip yet: it depends on whether the password is hidden, and updateFieldButtons() sets
    // it at the end of the constructor.
    m_visibility = fieldAction(m_password, kVisibilityGlyph, QStringLiteral("loginPasswordVisibility"), {});
    m_clearPassword = fieldAction(m_password, kClearGlyph, QStringLiteral("loginPasswordClear"), QStringLiteral("Clear password"));
    layout->addWidget(m_password);
    m_signIn = primaryButton(QStringLiteral("Sign in"), QStringLiteral("loginSignIn"), form);
    layout->addWidget(m_signIn);
    auto* messageLayout = new QVBoxLayout;
    messageLayout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(messageLayout);
    // The slot only points at this layout, which belongs to the form. Its place here makes
    // messages appear between the sign-in button and the password link.
    m_message = std::make_unique<MessageSlot>(messageLayout);
    QPushButton* forgot = textButton(QStringLiteral("Forgot Password?"), QStringLiteral("loginForgotPassword"), form);
    layout->addWidget(forgot, 0, Qt::AlignHCenter);
    if (sessionKeptInMemoryOnly(m_container)) {
        layout->addWidget(keyringNotice(form));
    }

    QWidget* footer = nullptr;
    if (siteMode) {
        QPushButton* website = textButton(QStringLiteral("Visit the Corvane website"), QStringLiteral("loginWebsite"), nullptr);
        connect(website, &QPushButton::clicked, this, [] { openProductSite(); });
        footer = footerRow(QStringLiteral("Need to set up Corvane first?"), website, nullptr);
    } else {
        QPushButton* create = textButton(QStringLiteral("Create Account"), QStringLiteral("loginCreateAccount"), nullptr);
        // The handler holds its own copy of the callback and does not use the page, which the
        // navigation may replace.
        connect(create, &QPushButton::clicked, this, [navigate = m_navigate] { navigate(QStringLiteral("/sign-up")); });
        footer = footerRow(QStringLiteral("Don't have an account?"), create, nullptr);
    }

    // siteMode is also passed as the frame's compact flag, so the companion page keeps one column
    // even in a window 1200 or wider.
    m_frame = new AuthFrame(siteMode ? QStringLiteral("Corvane Site Companion") : QStringLiteral("Welcome back"),
                            siteMode ? QStringLiteral("Mobile access for an existing Corvane Desktop workspace.")
                                     : QStringLiteral("Open your Corvane project dashboard."),
                            form, footer, siteMode, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);

    connect(m_email, &QLineEdit::textChanged, this, [this] { updateFieldButtons(); });
    connect(m_password, &QLineEdit::textChanged, this, [this] { updateFieldButtons(); });
    // Clearing emits textChanged, which runs updateFieldButtons() and so hides the button just
    // used.
    connect(m_clearEmail, &QAction::triggered, m_email, &QLineEdit::clear);
    connect(m_clearPassword, &QAction::triggered, m_password, &QLineEdit::clear);
    connect(m_visibility, &QAction::triggered, this, [this] {
        m_passwordHidden = !m_passwordHidden;
        updateFieldButtons();
    });
    // Return in the email field moves on to the password instead of submitting. setFocus() is
    // overloaded, and qOverload<>() picks the one without arguments.
    connect(m_email, &QLineEdit::returnPressed, m_password, qOverload<>(&QWidget::setFocus));
    connect(m_password, &QLineEdit::returnPressed, this, [this] { startLogin(); });
    connect(m_signIn, &QPushButton::clicked, this, [this] { startLogin(); });
    connect(forgot, &QPushButton::clicked, this, [navigate = m_navigate] { navigate(QStringLiteral("/reset-password")); });
    updateFieldButtons();
}

LoginPage::~LoginPage() = default;

void LoginPage::prepareLogos() {
    AuthFrame::prepareImages();
}

void LoginPage::prepareFieldIcons() {
    prepareFieldGlyphs({kEmailGlyph, kPasswordGlyph, kVisibilityGlyph, kClearGlyph});
}

// The operator check comes first, so an operator's return target is ignored. For others,
// "/projects" is returned as it is, while "projects" (no leading slash), "/login" or no target at
// all gives "/dashboard". Going back to the sign-in or sign-up page would be pointless once signed
// in.
QString LoginPage::targetAfterSignIn(const QString& email, const std::optional<QString>& returnTarget, const QString& operatorEmail) {
    if (isOperatorEmail(email, operatorEmail)) {
        return QStringLiteral("/admin");
    }
    if (returnTarget && returnTarget->startsWith(QLatin1Char('/')) && *returnTarget != QStringLiteral("/login")
        && *returnTarget != QStringLiteral("/sign-up")) {
        return *returnTarget;
    }
    return QStringLiteral("/dashboard");
}

// Derives the buttons, echo mode and tooltip from the two texts and m_passwordHidden. Run it after
// changing that flag, which by itself alters nothing on screen.
void LoginPage::updateFieldButtons() {
    m_clearEmail->setVisible(!m_email->text().isEmpty());
    m_clearPassword->setVisible(!m_password->text().isEmpty());
    m_password->setEchoMode(m_passwordHidden ? QLineEdit::Password : QLineEdit::Normal);
    m_visibility->setToolTip(m_passwordHidden ? QStringLiteral("Show password") : QStringLiteral("Hide password"));
}

void LoginPage::setBusy(bool busy) {
    m_busy = busy;
    m_signIn->setEnabled(!busy);
    m_signIn->setText(busy ? QStringLiteral("Signing in...") : QStringLiteral("Sign in"));
}

// Return in the password field does not pass through the disabled button, so the flag is checked
// here as well. login() sets it before its first co_await, and a second Return during the request
// does nothing.
void LoginPage::startLogin() {
    if (!m_busy) {
        fireAndForget(login());
    }
}

// An invitation waiting for this address is taken up through its mailed link (which proves the
// mailbox); signing in only says that one is there.
QCoro::Task<void> LoginPage::tellOfPendingInvitations(std::shared_ptr<AuthRepository> repository, QPointer<QWidget> window) {
    // Works only from its arguments, since the page may be gone by now: the shared pointer keeps
    // the repository alive across the await, and the QPointer turns null if the window is
    // destroyed.
    int pending = 0;
    try {
        pending = co_await repository->pendingInvitationCount();
    } catch (...) {
        // The notice is an extra: a failed count ends quietly and leaves the sign-in as it is.
        co_return;
    }
    if (pending > 0 && window) {
        showCorvaneSnackBar(window, pendingInvitationText(pending), std::chrono::seconds(10));
    }
}

QString LoginPage::pendingInvitationText(int count) {
    // One has its own wording; a count of 3 gives "You have 3 pending invitations".
    return count == 1 ? QStringLiteral("You have a pending invitation to join a company on Corvane. Open the link in the invitation "
                                       "email to accept it.")
                      : QStringLiteral("You have %1 pending invitations to join companies on Corvane. Open the link in each "
                                       "invitation email to accept it.")
                            .arg(count);
}

QCoro::Task<void> LoginPage::login() {
    const QString email = m_email->text().trimmed();
    // Taken as typed, unlike the email address: spaces at either end may belong to the password.
    const QString password = m_password->text();
    // Checked before setBusy(true), so this early return has no busy state to undo.
    if (email.isEmpty() || password.isEmpty()) {
        m_message->set(QStringLiteral("Enter your email address and password."), true);
        co_return;
    }
    // Must be taken before the await; afterwards only self tells whether this page still exists.
    QPointer<LoginPage> self(this);
    setBusy(true);
    m_message->clear();
    // Kept rather than shown in the catch block, so that success and failure share the clean-up
    // below.
    std::exception_ptr failure;
    const QString target = targetAfterSignIn(email, m_returnTarget, appConfig().operatorEmail);
    // The change of user replaces the router before the navigation below runs; the new one starts
    // at the target left here.
    const std::shared_ptr<SignInLanding> landing = m_container.read(signInLandingProvider);
    landing->leave(target);
    try {
        std::shared_ptr<AuthRepository> repository = m_container.read(authRepositoryProvider);
        co_await repository->signIn(email, password);
        // Read before navigating, while the page still sits in its window. If the page is already
        // gone this is null, and the invitations are counted but not shown.
        const QPointer<QWidget> shownWindow = self ? self->window() : nullptr;
        if (self) {
            // The page may go with the navigation.
            const AuthNavigate navigate = m_navigate;
            // Called through the local copy, because m_navigate would be destroyed along with the
            // page in the middle of the call.
            navigate(target);
        }
        // Not awaited: the clean-up below need not wait for the count.
        fireAndForget(tellOfPendingInvitations(repository, shownWindow));
    } catch (...) {
        failure = std::current_exception();
    }
    // Comes before the check of self, so the target is taken back even when the page has gone.
    // After a failed sign-in it would otherwise still be waiting for a later router.
    landing->clear();
    if (!self) {
        co_return;
    }
    if (failure) {
        m_message->set(friendlySignInError(errorText(failure)), true);
    }
    // Also reached after a success when the page outlived the navigation, so its button works
    // again.
    setBusy(false);
}

} // namespace corvane::auth
