// "Forgot Password?": the person asks for a reset mail in their Corvane, opens the mailed link as a
// mail reader does and sets a new password; the new password signs in and the old one no longer
// does; the spent link, given to Corvane, says so and "Back to sign in" leaves the page. Once with
// the backend as its own web origin (its password page), once with a web origin of its own (the
// link comes back to the Corvane still open where it was asked for).
#include "journeys/support/backend_instance.h"
#include "journeys/support/journey_test.h"
#include "journeys/support/mail_reader.h"
#include "journeys/support/second_corvane.h"

#include "backend/mail_support/password_page.h"
#include "core/config/app_config.h"
#include "support/qstring_printer.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <gtest/gtest.h>

namespace corvane {
namespace {
namespace CORVANE_UNIT_ID {

using testing::BackendFixture;

const QString kWebOrigin = QStringLiteral("https://app.corvane.example");

int passwordSignIn(const QString& backendUrl, const QString& email, const QString& password) {
    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(backendUrl + QStringLiteral("/auth/v1/token?grant_type=password")));
    request.setRawHeader("apikey", testing::BackendEnvironment::get().anonKey);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    const Json body{{"email", email.toStdString()}, {"password", password.toStdString()}};
    QNetworkReply* reply = manager.post(request, json::dumpBytes(body));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    reply->deleteLater();
    return status;
}

using ResetJourney = testing::JourneyTest;

TEST_F(ResetJourney, aMailedResetLinkSetsANewPasswordThatSignsInAndTheSpentLinkLeadsBackToSignIn) {
    for (const bool ownWebOrigin : {false, true}) {
        SCOPED_TRACE(ownWebOrigin ? "with a web origin" : "the backend as its own web origin");
        std::unique_ptr<testing::BackendInstance> deployment;
        if (ownWebOrigin) {
            QProcessEnvironment settings;
            settings.insert(QStringLiteral("CORVANE_WEB_ORIGIN"), kWebOrigin);
            deployment = std::make_unique<testing::BackendInstance>(settings);
            ASSERT_FALSE(deployment->url().isEmpty()) << deployment->log().toStdString();
            AppConfig config = appConfig();
            config.supabaseUrl = deployment->url();
            config.webOrigin = kWebOrigin;
            setAppConfig(config);
        }
        const QString backendUrl = appConfig().supabaseUrl;
        const QString email = QStringLiteral("journey-reset-%1@example.com").arg(BackendFixture::uniqueSuffix().toLower());
        const QString oldPassword = QStringLiteral("old password 1");
        const QString newPassword = QStringLiteral("new password 1");
        const Json account{{"email", email.toStdString()}, {"password", oldPassword.toStdString()}};
        ASSERT_EQ(testing::BackendClient::anon().post(QStringLiteral("/auth/v1/signup"), account).status, 200);

        testing::SecondCorvane person;
        ASSERT_TRUE(person.waitFor(QStringLiteral("loginForgotPassword"))) << person.log().toStdString();
        ASSERT_TRUE(person.click(QStringLiteral("loginForgotPassword")));
        ASSERT_TRUE(person.waitFor(QStringLiteral("resetEmail")));
        person.type(QStringLiteral("resetEmail"), email);
        ASSERT_TRUE(person.click(QStringLiteral("resetSend")));
        ASSERT_TRUE(person.waitFor(QStringLiteral("Password reset email sent. Open the link to finish inside Corvane.")))
            << person.shownTexts().join(" | ").toStdString();

        const testing::OutboxMail mail = testing::waitForMail(email);
        const QString link = mail.link(backendUrl + QStringLiteral("/auth/v1/verify"));
        ASSERT_FALSE(link.isEmpty()) << mail.text.toStdString();
        const testing::FollowedLink opened = testing::followLink(link);
        QString spent = link;
        if (!ownWebOrigin) {
            ASSERT_EQ(opened.status, 200) << opened.address.toString().toStdString() << "\n" << opened.body.left(300).toStdString();
            const testing::PageReply saved = testing::submitPasswordPage(opened.address.toString(), newPassword, newPassword);
            ASSERT_EQ(saved.status, 200) << saved.html.toStdString();
            // Back in Corvane, the page is left for the sign-in page, where the new password works.
            ASSERT_TRUE(person.click(QStringLiteral("resetBackToSignIn")));
            ASSERT_TRUE(person.waitFor(QStringLiteral("loginEmail")));
            person.type(QStringLiteral("loginEmail"), email);
            person.type(QStringLiteral("loginPassword"), newPassword);
            person.click(QStringLiteral("loginSignIn"));
            EXPECT_TRUE(person.waitGone(QStringLiteral("loginSignIn"))) << person.shownTexts().join(" | ").toStdString()
                                                                         << person.log().toStdString();
        } else {
            // The link comes back to the application's address, with the code only this Corvane can use.
            ASSERT_TRUE(opened.stoppedAt.startsWith(kWebOrigin + QStringLiteral("/reset-password?auth=reset-password")))
                << opened.stoppedAt.toStdString();
            spent = opened.stoppedAt;
            // The desktop hands the address to Corvane, which is still open where the mail was asked for.
            ASSERT_TRUE(person.handOver(opened.stoppedAt));
            ASSERT_TRUE(person.waitFor(QStringLiteral("resetNewPassword"))) << person.shownTexts().join(" | ").toStdString()
                                                                           << person.log().toStdString();
            person.type(QStringLiteral("resetNewPassword"), newPassword);
            person.type(QStringLiteral("resetConfirmPassword"), newPassword);
            ASSERT_TRUE(person.click(QStringLiteral("resetUpdate")));
            EXPECT_TRUE(person.waitGone(QStringLiteral("resetPasswordPage"))) << person.shownTexts().join(" | ").toStdString();
        }
        EXPECT_EQ(passwordSignIn(backendUrl, email, newPassword), 200);
        EXPECT_EQ(passwordSignIn(backendUrl, email, oldPassword), 400);

        // The used link, opened in Corvane later, says it is spent, and the page can be left.
        testing::SecondCorvane late({spent});
        ASSERT_TRUE(late.waitFor(QStringLiteral("Password link expired"))) << late.shownTexts().join(" | ").toStdString();
        ASSERT_TRUE(late.click(QStringLiteral("resetBackToSignIn")));
        EXPECT_TRUE(late.waitFor(QStringLiteral("loginEmail"))) << late.shownTexts().join(" | ").toStdString();
        EXPECT_TRUE(late.waitGone(QStringLiteral("resetPasswordPage")));
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane
