// A company admin invites a colleague from Team Access; the colleague opens the mailed link as
// a mail reader does, sets a password, signs in with it in Corvane of their own, and the admin
// sees them as an active member. Once with the backend as its own web origin (it serves the
// password page), once as a deployment with a web origin of its own (the link opens in Corvane).
#include "journeys/support/backend_instance.h"
#include "journeys/support/journey_test.h"
#include "journeys/support/mail_reader.h"
#include "journeys/support/second_corvane.h"

#include "app_shell/router/app_router.h"
#include "backend/mail_support/password_page.h"
#include "core/config/app_config.h"
#include "support/qstring_printer.h"
#include "support/screenshot.h"
#include "support/wait_for.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace corvane {
namespace {
namespace CORVANE_UNIT_ID {

using testing::BackendFixture;

// Names the web origin in the second round. The same constant is handed to the backend as
// CORVANE_WEB_ORIGIN, put into AppConfig::webOrigin and expected as the start of the address the
// mailed link ends on, so the three have to stay equal. The .example domain is reserved, so no
// real site answers there.
const QString kWebOrigin = QStringLiteral("https://app.corvane.example");

// Drives the admin's side in this process through the real widgets, while the colleague acts
// through the mail reader and a SecondCorvane. The helpers return void because ASSERT_* needs
// that. A failed ASSERT leaves the helper, not the test that called it.
class InvitationJourney : public testing::JourneyTest {
protected:
    // Replaces the content of a shown line edit. The field is cleared first because insert() adds
    // at the cursor instead of replacing. A missing widget and one that is not a QLineEdit both
    // end up as null here and fail with the name printed.
    void type(const char* name, const QString& text) {
        auto* field = qobject_cast<QLineEdit*>(shown(QString::fromLatin1(name)));
        ASSERT_NE(field, nullptr) << name;
        field->clear();
        field->insert(text);
    }
    // Accepts push buttons, tool buttons and check boxes alike. QAbstractButton::click() does
    // nothing on a disabled button, so a form that was not filled in properly shows up later, as a
    // wait that runs out.
    void click(const char* name) {
        auto* button = qobject_cast<QAbstractButton*>(shown(QString::fromLatin1(name)));
        ASSERT_NE(button, nullptr) << name;
        button->click();
    }

    // The admin signs up their company in this Corvane and lands on its settings.
    void adminSignsUp(const QString& email) {
        router()->go(QStringLiteral("/sign-up"));
        // The page is not there at once after go(), so its email field is awaited before anything
        // is typed.
        ASSERT_TRUE(testing::waitFor([&] { return shown(QStringLiteral("signUpEmail")) != nullptr; }));
        type("signUpCompanyName", QStringLiteral("Fenwick Lane Builders Ltd"));
        type("signUpEmail", email);
        type("signUpContactNumber", QStringLiteral("0123 456789"));
        type("signUpPassword", password);
        type("signUpConfirmPassword", password);
        // setChecked(true) leaves the box ticked whatever state it started in, where a click would
        // toggle it.
        qobject_cast<QCheckBox*>(shown(QStringLiteral("signUpConsent")))->setChecked(true);
        click("signUpCreate");
        // The router is fetched again on each poll and tested for null, so the wait also holds
        // while there is no router. Reaching /settings is the sign that the sign-up went through.
        ASSERT_TRUE(testing::waitFor([&] { return router() && router()->location() == QStringLiteral("/settings"); }, 20000));
    }

    // Fills in the invitation and presses save without waiting for an outcome. The callers learn
    // that it was accepted from the mail that arrives.
    void adminInvites(const QString& email) {
        router()->go(QStringLiteral("/team-access"));
        ASSERT_TRUE(testing::waitFor([&] { return shown(QStringLiteral("inviteEmail")) != nullptr; }, 20000));
        type("inviteName", QStringLiteral("Sam Colleague"));
        type("inviteEmail", email);
        type("invitePhone", QStringLiteral("07700 900123"));
        QCheckBox* function = nullptr;
        // Takes the first visible tile, whichever function it stands for, so the test does not
        // depend on which functions are offered. Hidden tiles are passed over.
        for (QCheckBox* tile : window()->findChildren<QCheckBox*>()) {
            if (tile->objectName().startsWith(QStringLiteral("tile_")) && tile->isVisible()) {
                function = tile;
                break;
            }
        }
        ASSERT_NE(function, nullptr);
        function->click();
        click("saveInvitation");
    }

    // The member rows the admin's Team Access shows ("name: status"), refreshed as a user would
    // until `expected` is among them.
    QStringList memberRowsShown(const QString& expected) {
        QStringList rows;
        router()->go(QStringLiteral("/team-access"));
        // Two nested waits: the outer one presses refresh, the inner one then watches the rows for
        // up to 5 seconds before the next press. Within 30 seconds that makes about six refreshes.
        // While the button is not shown, a round just watches the rows.
        testing::waitFor([&] {
            if (auto* refresh = qobject_cast<QAbstractButton*>(shown(QStringLiteral("portalRefreshButton")))) {
                refresh->click();
            }
            return testing::waitFor([&] {
                // Emptied on each poll, so the list returned is the last one seen, not a
                // collection of several. It is returned even when the expected row never came,
                // which lets the caller print it.
                rows.clear();
                for (QWidget* row : window()->findChildren<QWidget*>(QStringLiteral("memberRow"))) {
                    auto* name = row->findChild<QLabel*>(QStringLiteral("memberName"));
                    auto* status = row->findChild<QLabel*>(QStringLiteral("memberStatus"));
                    // A row counts once it is visible and has both labels, for example "Sam
                    // Colleague: active".
                    if (row->isVisible() && name && status) {
                        rows << name->text() + QStringLiteral(": ") + status->text();
                    }
                }
                return rows.contains(expected);
            }, 5000);
        }, 30000);
        return rows;
    }

    const QString password = QStringLiteral("admin password 1");
};

TEST_F(InvitationJourney, anInviteeOpensTheMailedLinkSetsAPasswordSignsInAndTheAdminSeesThemActive) {
    // The order matters: the round with a web origin points appConfig at its own backend, and
    // nothing in this loop sets it back. The round on the backend already configured therefore has
    // to come first.
    for (const bool ownWebOrigin : {false, true}) {
        SCOPED_TRACE(ownWebOrigin ? "with a web origin" : "the backend as its own web origin");
        // Stays empty in the first round. In the second it is declared ahead of the Corvanes that
        // talk to it, so it is destroyed after them at the end of the round.
        std::unique_ptr<testing::BackendInstance> deployment;
        if (ownWebOrigin) {
            QProcessEnvironment settings;
            settings.insert(QStringLiteral("CORVANE_WEB_ORIGIN"), kWebOrigin);
            deployment = std::make_unique<testing::BackendInstance>(settings);
            ASSERT_FALSE(deployment->url().isEmpty()) << deployment->log().toStdString();
            // A copy with two fields changed keeps the remaining settings. It has to be in place
            // before openCorvane(), so that the admin's Corvane is opened against the new
            // deployment.
            AppConfig config = appConfig();
            config.supabaseUrl = deployment->url();
            config.webOrigin = kWebOrigin;
            setAppConfig(config);
        }
        openCorvane();
        ASSERT_NE(router(), nullptr);
        // Fresh addresses in each round keep the mail lookup and the membership query to this
        // round's people. Lower case is needed because the query compares lower(u.email) with the
        // address exactly as written here.
        const QString suffix = BackendFixture::uniqueSuffix().toLower();
        const QString adminEmail = QStringLiteral("journey-admin-%1@example.com").arg(suffix);
        const QString colleagueEmail = QStringLiteral("journey-colleague-%1@example.com").arg(suffix);
        adminSignsUp(adminEmail);
        adminInvites(colleagueEmail);

        const testing::OutboxMail mail = testing::waitForMail(colleagueEmail);
        ASSERT_EQ(mail.kind, QStringLiteral("invite"));
        // Picks the mail's link by its beginning, the verify address of the backend in use.
        // Reading it from appConfig() makes the same line right in both rounds. An empty result
        // means the mail carries no such link.
        const QString link = mail.link(appConfig().supabaseUrl + QStringLiteral("/auth/v1/verify"));
        ASSERT_FALSE(link.isEmpty()) << mail.text.toStdString();
        const testing::FollowedLink opened = testing::followLink(link);
        const QString chosen = QStringLiteral("colleague password 1");
        if (!ownWebOrigin) {
            // The reader ends on the backend's own password page and sets the password there.
            ASSERT_EQ(opened.status, 200) << opened.address.toString().toStdString() << "\n" << opened.body.left(300).toStdString();
            ASSERT_TRUE(opened.body.contains(QStringLiteral("name=\"password\""))) << opened.body.left(300).toStdString();
            const testing::PageReply saved = testing::submitPasswordPage(opened.address.toString(), chosen, chosen);
            ASSERT_EQ(saved.status, 200) << saved.html.toStdString();
            EXPECT_TRUE(saved.html.contains(QStringLiteral("joined the team"))) << saved.html.toStdString();
        } else {
            // Off this machine: the address is the application's, and the colleague opens it in Corvane.
            ASSERT_TRUE(opened.stoppedAt.startsWith(kWebOrigin + QStringLiteral("/reset-password?auth=reset-password")))
                << opened.stoppedAt.toStdString() << " after " << opened.hops.join(QStringLiteral(" -> ")).toStdString() << " ("
                << opened.status << ") " << opened.body.left(300).toStdString();
            // The address is passed as a launch argument, so this Corvane opens directly on the
            // page for a new password.
            testing::SecondCorvane linkOpened({opened.stoppedAt});
            ASSERT_TRUE(linkOpened.waitFor(QStringLiteral("resetNewPassword"))) << linkOpened.shownTexts().join(" | ").toStdString();
            ASSERT_TRUE(linkOpened.type(QStringLiteral("resetNewPassword"), chosen));
            ASSERT_TRUE(linkOpened.type(QStringLiteral("resetConfirmPassword"), chosen));
            ASSERT_TRUE(linkOpened.click(QStringLiteral("resetUpdate")));
            // Saved, the page leaves for the dashboard and does not come back.
            ASSERT_TRUE(linkOpened.waitGone(QStringLiteral("resetPasswordPage"))) << linkOpened.shownTexts().join(" | ").toStdString();
            EXPECT_EQ(linkOpened.quit(), 0);
        }

        // Started without a link, so it opens on the sign-in page and the chosen password has to
        // work by itself.
        testing::SecondCorvane colleague;
        ASSERT_TRUE(colleague.waitFor(QStringLiteral("loginEmail"))) << colleague.log().toStdString();
        colleague.type(QStringLiteral("loginEmail"), colleagueEmail);
        colleague.type(QStringLiteral("loginPassword"), chosen);
        colleague.click(QStringLiteral("loginSignIn"));
        // The sign-in button going away stands for a successful sign-in. It also covers the typing
        // and clicking above, whose results are not looked at.
        EXPECT_TRUE(colleague.waitGone(QStringLiteral("loginSignIn"))) << colleague.shownTexts().join(" | ").toStdString();

        const QStringList rows = memberRowsShown(QStringLiteral("Sam Colleague: active"));
        EXPECT_TRUE(rows.contains(QStringLiteral("Sam Colleague: active")))
            << rows.join(" | ").toStdString() << testing::saveScreenshot(window(), QStringLiteral("journey-invitation-team")).toStdString();
        // Checks in the database what the page cannot show: that the active membership belongs to
        // the colleague's account and to the admin's company.
        EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT w.name FROM public.workspace_members m JOIN public.workspaces w ON w.id = m.workspace_id"
                                                  " JOIN auth.users u ON u.id = m.user_id WHERE lower(u.email) = $1 AND m.status = 'active'"),
                                   {colleagueEmail}),
                  QStringLiteral("Fenwick Lane Builders Ltd"));
        // Ends the admin's session before the next round signs up another admin.
        signOut();
    }
}

// An invited person who has an account already is told of the invitation at sign-in, opens the
// mailed link, sets a password of their choosing there and ends as a member signing in with it.
TEST_F(InvitationJourney, anInviteeWithAnAccountIsToldAtSignInAndJoinsWithAPasswordTheyChoose) {
    openCorvane();
    ASSERT_NE(router(), nullptr);
    const QString suffix = BackendFixture::uniqueSuffix().toLower();
    const QString colleagueEmail = QStringLiteral("journey-account-%1@example.com").arg(suffix);
    const QString ownPassword = QStringLiteral("own password 1");
    const Json account{{"email", colleagueEmail.toStdString()}, {"password", ownPassword.toStdString()}};
    // The account is created through the auth endpoint before the invitation is made. That order
    // is the case under test: at the time of the invitation the address already belongs to
    // somebody.
    ASSERT_EQ(testing::BackendClient::anon().post(QStringLiteral("/auth/v1/signup"), account).status, 200);
    adminSignsUp(QStringLiteral("journey-inviter-%1@example.com").arg(suffix));
    adminInvites(colleagueEmail);
    const testing::OutboxMail mail = testing::waitForMail(colleagueEmail);
    ASSERT_EQ(mail.kind, QStringLiteral("invite"));

    {
        testing::SecondCorvane colleague;
        ASSERT_TRUE(colleague.waitFor(QStringLiteral("loginEmail"))) << colleague.log().toStdString();
        colleague.type(QStringLiteral("loginEmail"), colleagueEmail);
        colleague.type(QStringLiteral("loginPassword"), ownPassword);
        colleague.click(QStringLiteral("loginSignIn"));
        // waitFor is given the message itself here, so it finds shown text as well as object
        // names. The block ends this Corvane before the link is opened.
        EXPECT_TRUE(colleague.waitFor(QStringLiteral("You have a pending invitation to join a company on Corvane. Open the link in the "
                                                     "invitation email to accept it.")))
            << colleague.shownTexts().join(" | ").toStdString();
    }

    const testing::FollowedLink opened = testing::followLink(mail.link(appConfig().supabaseUrl + QStringLiteral("/auth/v1/verify")));
    ASSERT_EQ(opened.status, 200) << opened.address.toString().toStdString();
    const QString chosen = QStringLiteral("chosen password 1");
    // From here on the account is used with the chosen password, not the one it was created with.
    const testing::PageReply saved = testing::submitPasswordPage(opened.address.toString(), chosen, chosen);
    ASSERT_EQ(saved.status, 200) << saved.html.toStdString();

    testing::SecondCorvane colleague;
    ASSERT_TRUE(colleague.waitFor(QStringLiteral("loginEmail")));
    colleague.type(QStringLiteral("loginEmail"), colleagueEmail);
    colleague.type(QStringLiteral("loginPassword"), chosen);
    colleague.click(QStringLiteral("loginSignIn"));
    EXPECT_TRUE(colleague.waitGone(QStringLiteral("loginSignIn"))) << colleague.shownTexts().join(" | ").toStdString();
    // string_agg puts every matching membership into one value, so a second one would read
    // "Fenwick Lane Builders Ltd,Fenwick Lane Builders Ltd" and fail the comparison. The filter on
    // the name leaves out other workspaces the account may belong to.
    EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT string_agg(w.name, ',') FROM public.workspace_members m"
                                              " JOIN public.workspaces w ON w.id = m.workspace_id JOIN auth.users u ON u.id = m.user_id"
                                              " WHERE lower(u.email) = $1 AND m.status = 'active' AND w.name = 'Fenwick Lane Builders Ltd'"),
                               {colleagueEmail}),
              QStringLiteral("Fenwick Lane Builders Ltd"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane
