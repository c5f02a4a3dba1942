// The platform operator: the account the application names as its operator signs in and, once the
// backend confirms it as a platform administrator, opens the console; an account the backend does
// not confirm meets the refusal screen and can sign out of it.
#include "journeys/support/journey_test.h"

#include "app_shell/router/app_router.h"
#include "core/config/app_config.h"
#include "support/qstring_printer.h"
#include "support/screenshot.h"
#include "support/wait_for.h"

#include <QAbstractButton>
#include <QLabel>

#include <gtest/gtest.h>

namespace corvane {
namespace {
namespace CORVANE_UNIT_ID {

using testing::BackendFixture;

const QString kPassword = QStringLiteral("operator password 1");

class OperatorJourney : public testing::JourneyTest {
protected:
    // An account of its own, with `kPassword`, as sign-up makes it.
    QString signedUpAccount(const char* label) {
        const QString email = QStringLiteral("journey-%1-%2@example.com").arg(QLatin1String(label), BackendFixture::uniqueSuffix().toLower());
        const Json account{{"email", email.toStdString()}, {"password", kPassword.toStdString()}};
        EXPECT_EQ(testing::BackendClient::anon().post(QStringLiteral("/auth/v1/signup"), account).status, 200);
        return email;
    }
    void operatorIs(const QString& email) {
        AppConfig config = appConfig();
        config.operatorEmail = email;
        setAppConfig(config);
    }
};

TEST_F(OperatorJourney, theConfirmedOperatorOpensTheConsoleAndAnUnconfirmedOneSignsOutOfTheRefusal) {
    // The application names the account, the backend does not confirm it.
    const QString unconfirmed = signedUpAccount("unconfirmed-operator");
    operatorIs(unconfirmed);
    openCorvane();
    ASSERT_TRUE(signIn(unconfirmed, kPassword));
    ASSERT_TRUE(testing::waitFor([&] { return shown(QStringLiteral("platformAccessDenied")) != nullptr; }, 20000))
        << (router() ? router()->location().toStdString() : std::string());
    EXPECT_EQ(router()->location(), QStringLiteral("/admin"));
    testing::saveScreenshot(window(), QStringLiteral("journey-operator-refused"));
    auto* logOut = qobject_cast<QAbstractButton*>(shown(QStringLiteral("accessDeniedLogOut")));
    ASSERT_NE(logOut, nullptr) << "the refusal screen offers a way out";
    EXPECT_EQ(logOut->text(), QStringLiteral("Log out"));
    logOut->click();
    EXPECT_TRUE(testing::waitFor([&] { return shown(QStringLiteral("loginEmail")) != nullptr; }, 20000));

    // The backend confirms this one (its operator setting made it a platform administrator).
    const QString confirmed = signedUpAccount("confirmed-operator");
    testing::TestUser user;
    user.id = fixture.sqlValue(QStringLiteral("SELECT id::text FROM auth.users WHERE lower(email) = $1"), {confirmed});
    fixture.makePlatformAdmin(user);
    operatorIs(confirmed);
    openCorvane();
    ASSERT_TRUE(signIn(confirmed, kPassword));
    EXPECT_TRUE(testing::waitFor([&] { return shown(QStringLiteral("adminSummaryArea")) != nullptr; }, 20000))
        << (router() ? router()->location().toStdString() : std::string());
    EXPECT_EQ(shown(QStringLiteral("platformAccessDenied")), nullptr);
    EXPECT_NE(shown(QStringLiteral("adminLogout")), nullptr);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane
