/*
 * Drives a ResetPasswordPage over a running backend by typing into named fields, clicking named
 * buttons and reading back the title, mode and inline message. The tests reach the page from three
 * sides: a plain launch that asks for a reset mail, a password link without a session, and a
 * password link with one. The page and m_client work on the same session, so a sign-in or sign-out
 * on one side is seen on the other. Where the page wants to go next is collected in m_locations,
 * which the tests wait on after a click that leads away.
 */
#include "auth_page_fixture.h"

#include "backend/mail_support/outbox_reader.h"
#include "backend/mail_support/password_page.h"
#include "features/auth/presentation/reset_password_page.h"
#include "support/screenshot.h"

#include <QLabel>

namespace corvane::auth::testing {
namespace {
namespace CORVANE_UNIT_ID {

using Mode = ResetPasswordPage::Mode;

class ResetPasswordPageTest : public AuthPageTest {
protected:
    // The default launch address carries no query, so the page opens on the form that asks for a
    // reset mail. The mode can be read straight after construction, so a test that needs a session
    // has to sign in before it calls this.
    std::unique_ptr<ResetPasswordPage> page(const QString& launch = webOrigin() + QStringLiteral("/")) {
        auto result = std::make_unique<ResetPasswordPage>(m_container, navigate(), QUrl(launch));
        result->resize(1280, 900);
        result->show();
        return result;
    }
    static QString title(QWidget* page) {
        return find<QLabel>(page, "authFrameTitle")->text();
    }
};

TEST_F(ResetPasswordPageTest, aMailedResetLinkSetsANewPasswordThatThenSignsIn) {
    const QString email = existingAccount(QStringLiteral("reset-flow"));
    auto reset = page();
    EXPECT_EQ(title(reset.get()), QStringLiteral("Reset password"));
    // Blanks alone count as no address.
    type(reset.get(), "resetEmail", QStringLiteral("   "));
    click(reset.get(), "resetSend");
    EXPECT_EQ(shownMessage(reset.get()), QStringLiteral("Enter your email address first."));

    // The blanks around the address must be dropped: the mail is looked up below under the bare
    // address.
    type(reset.get(), "resetEmail", QStringLiteral(" ") + email + QStringLiteral(" "));
    click(reset.get(), "resetSend");
    const QString sent = QStringLiteral("Password reset email sent. Open the link to finish inside Corvane.");
    // The answer comes from the backend, so the test waits for the exact text; on a timeout the
    // assertion prints what was shown instead.
    ASSERT_TRUE(waitFor([&] { return shownMessage(reset.get()) == sent; })) << shownMessage(reset.get()).toStdString();
    EXPECT_FALSE(reset->findChild<AuthInlineMessage*>()->isError());
    corvane::testing::saveScreenshot(reset.get(), QStringLiteral("reset_password_page_sent_wide"));

    // The user opens the mailed link: with the backend as the web origin it ends on the backend's
    // own password page, where the password is set; signed in with it, the page offers a new one.
    const QList<corvane::testing::OutboxMail> mails = corvane::testing::mailsTo(email);
    ASSERT_FALSE(mails.isEmpty());
    // The mail is read after the success message, and the last one is taken in case the address
    // has received earlier mails.
    const QString link = mails.last().link(BackendEnvironment::get().url + QStringLiteral("/auth/v1/verify"));
    ASSERT_FALSE(link.isEmpty()) << mails.last().text.toStdString();
    const corvane::testing::LinkVisit visit = corvane::testing::openLink(link);
    ASSERT_TRUE(visit.location.startsWith(webOrigin() + QStringLiteral("/account/password?token="))) << visit.location.toStdString();
    const QString pagePassword = QStringLiteral("page pass 8");
    ASSERT_EQ(corvane::testing::submitPasswordPage(visit.location, pagePassword, pagePassword).status, 200);
    // The sign-in goes through m_client and not through the page, which has to notice the new
    // session and change its mode by itself; hence the wait below.
    run(m_client->auth().signInWithPassword(email, pagePassword));

    ASSERT_TRUE(waitFor([&] { return reset->mode() == Mode::NewPassword; }));
    EXPECT_EQ(title(reset.get()), QStringLiteral("Create new password"));
    // The request's success message stays, with the way on.
    EXPECT_EQ(shownMessage(reset.get()), sent);
    EXPECT_NE(reset->findChild<QPushButton*>(QStringLiteral("resetContinue")), nullptr);

    const QString newPassword = QStringLiteral("new pass 8");
    // The confirmation typed is "something else" in both rounds. "1234567" has 7 characters and
    // differs from it too, so its message shows that the length is checked before the match. "new
    // pass 8" has 10 characters, which leaves the mismatch as the one fault.
    const std::pair<QString, QString> refused[] = {
        {QStringLiteral("1234567"), QStringLiteral("Use at least 8 characters for the new password.")},
        {newPassword, QStringLiteral("The two passwords do not match.")},
    };
    for (const auto& [password, message] : refused) {
        type(reset.get(), "resetNewPassword", password);
        type(reset.get(), "resetConfirmPassword", QStringLiteral("something else"));
        click(reset.get(), "resetUpdate");
        EXPECT_EQ(shownMessage(reset.get()), message);
        // The first refusal also takes away the way on that came with the mail message.
        EXPECT_EQ(reset->findChild<QPushButton*>(QStringLiteral("resetContinue")), nullptr);
    }
    type(reset.get(), "resetNewPassword", newPassword);
    type(reset.get(), "resetConfirmPassword", newPassword);
    click(reset.get(), "resetUpdate");
    ASSERT_TRUE(waitFor([this] { return !m_locations.isEmpty(); })) << shownMessage(reset.get()).toStdString();
    // The whole list is compared, so a second navigation recorded by now would fail the test as
    // well.
    EXPECT_EQ(m_locations, QStringList{QStringLiteral("/dashboard")});
    // The new password must not stay readable in the field once it has been accepted.
    EXPECT_TRUE(find<QLineEdit>(reset.get(), "resetNewPassword")->text().isEmpty());

    // Signing out first makes the two sign-ins below depend on the passwords alone: the one the
    // account was made with must be refused, and the one set on the page must work.
    run(m_client->auth().signOut());
    EXPECT_THROW(run(m_client->auth().signInWithPassword(email, kPassword)), std::exception);
    run(m_client->auth().signInWithPassword(email, newPassword));
    EXPECT_TRUE(m_client->auth().currentUser());
}

// The backend refuses "notanemail" as an address ("Unable to validate email address: invalid
// format"); the user is told to fix the address, not that a link expired.
TEST_F(ResetPasswordPageTest, anAddressThatIsNoAddressIsToldToBeFixed) {
    auto reset = page();
    type(reset.get(), "resetEmail", QStringLiteral("notanemail"));
    click(reset.get(), "resetSend");
    // The button is enabled before the request too, so waiting for it alone could end too early; a
    // message must be there as well.
    ASSERT_TRUE(waitFor([&] { return find<QPushButton>(reset.get(), "resetSend")->isEnabled() && reset->findChild<AuthInlineMessage*>(); }));
    EXPECT_EQ(shownMessage(reset.get()), QStringLiteral("Enter a valid email address."));
    EXPECT_TRUE(reset->findChild<AuthInlineMessage*>()->isError());
}

// The address names a recovery, but nobody is signed in, so the page starts in LinkExpired without
// asking for a password.
TEST_F(ResetPasswordPageTest, aPasswordLinkWithoutASessionIsShownAsExpired) {
    auto reset = page(webOrigin() + QStringLiteral("/reset-password?type=recovery"));
    EXPECT_EQ(reset->mode(), Mode::LinkExpired);
    EXPECT_EQ(title(reset.get()), QStringLiteral("Password link expired"));
    auto* box = reset->findChild<AuthInlineMessage*>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isError());
    EXPECT_TRUE(box->text().startsWith(QStringLiteral("This password link has already been used or has expired.")));
    // No input field of any name may remain, since there is no session to set a password for.
    EXPECT_EQ(reset->findChild<QLineEdit*>(), nullptr);
    reset->resize(420, 900);
    // Lets the new width reach the layout before the picture is taken.
    QApplication::processEvents();
    corvane::testing::saveScreenshot(reset.get(), QStringLiteral("reset_password_page_expired_narrow"));
    click(reset.get(), "resetBackToSignIn");
    ASSERT_TRUE(waitFor([this] { return !m_locations.isEmpty(); }));
    EXPECT_EQ(m_locations, QStringList{QStringLiteral("/login")});
}

TEST_F(ResetPasswordPageTest, aSignedInUserSetsAPasswordAndBackToSignInSignsThemOut) {
    const QString email = existingAccount(QStringLiteral("reset-session"));
    // The session has to exist before the page is built, because the mode is expected to be
    // NewPassword at once.
    run(m_client->auth().signInWithPassword(email, kPassword));
    auto reset = page(webOrigin() + QStringLiteral("/reset-password?auth=reset-password"));
    EXPECT_EQ(reset->mode(), Mode::NewPassword);
    // Eight blanks are long enough.
    type(reset.get(), "resetNewPassword", QString(8, QLatin1Char(' ')));
    // Eight blanks pass the length check only if they are not trimmed. Trimmed to nothing they
    // would bring the length message, which comes before the mismatch message expected here.
    type(reset.get(), "resetConfirmPassword", QStringLiteral("different"));
    click(reset.get(), "resetUpdate");
    EXPECT_EQ(shownMessage(reset.get()), QStringLiteral("The two passwords do not match."));
    reset->resize(420, 900);
    QApplication::processEvents();
    corvane::testing::saveScreenshot(reset.get(), QStringLiteral("reset_password_page_new_password_narrow"));

    click(reset.get(), "resetBackToSignIn");
    ASSERT_TRUE(waitFor([this] { return !m_locations.isEmpty(); }));
    EXPECT_EQ(m_locations, QStringList{QStringLiteral("/login")});
    // Read as soon as the navigation is recorded, so the sign-out has to be finished before the
    // page leads to the sign-in.
    EXPECT_FALSE(m_client->auth().currentUser());
    // The page was launched from a password link, so losing the session puts it in the same state
    // as opening such a link without one.
    EXPECT_EQ(reset->mode(), Mode::LinkExpired);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::auth::testing
