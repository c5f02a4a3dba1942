// A member whose access to the company has ended or is suspended, on the dashboard over the local
// backend: told plainly, offered the workspaces still theirs and sign-out, never a retry.
#include "dashboard_page_fixture.h"

#include "features/workspaces/data/workspace_providers.h"
#include "support/screenshot.h"
#include "support/wait_for.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "support/qstring_printer.h"

using namespace corvane;
using namespace corvane::dashboard;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// A label that is not there gives an empty string, so the comparison fails with a readable message
// instead of the test crashing.
QString shownText(const DashboardPage* page, const char* name) {
    const auto* label = page->findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QString();
}

// One button stands for each workspace offered. No buttons give an empty list, which is how a test
// checks that nothing is offered.
QStringList openButtons(const DashboardPage* page) {
    QStringList texts;
    for (const QPushButton* button : page->findChildren<QPushButton*>(QStringLiteral("dashboardAccessEndedOpen"))) {
        texts << button->text();
    }
    return texts;
}

TEST_F(DashboardPageTest, aSuspendedMemberIsToldAndOfferedOnlySignOut) {
    m_fixture.createProject(m_workspaceId, QStringLiteral("Depot"));
    const TestUser member = memberOfCompany("dash-suspended", Json{{"status", "suspended"}});
    // A fatal assertion inside openAs returns from that helper alone. The macro ends the test as
    // well, so the lines below do not run without a page.
    ASSERT_NO_FATAL_FAILURE(openAs(member));
    ASSERT_TRUE(waitFor([&] { return m_page->body() == DashboardPage::Body::accessEnded; }, 20000)) << loadErrors().toStdString();
    EXPECT_EQ(shownText(m_page, "dashboardAccessEndedTitle"), QStringLiteral("Your access to this company is suspended."));
    // This member was given no other workspace, so the advice names signing out and says nothing
    // of opening another one.
    EXPECT_EQ(shownText(m_page, "dashboardAccessEndedAdvice"),
              QStringLiteral("A company admin there can restore it. You can sign out."));
    EXPECT_EQ(m_page->findChild<QPushButton*>(QStringLiteral("dashboardErrorRetry")), nullptr) << "no retry that cannot work";
    EXPECT_TRUE(openButtons(m_page).isEmpty());
    saveScreenshot(m_window.get(), QStringLiteral("dashboard_access_suspended"));

    auto* signOut = m_page->findChild<QPushButton*>(QStringLiteral("dashboardAccessEndedSignOut"));
    ASSERT_NE(signOut, nullptr);
    QTest::mouseClick(signOut, Qt::LeftButton);
    // The navigator keeps the routes it was asked for, so arriving at "/login" is checked without
    // a login page. The session must be gone too, as the route alone would not show that.
    ASSERT_TRUE(waitFor([&] { return m_navigator.gone.contains(QStringLiteral("/login")); }));
    EXPECT_FALSE(m_client->auth().currentSession());
}

// Removed while signed in: told which company it was and offered their own, not moved into it
// without a word; the one they open stays theirs on the next refresh.
TEST_F(DashboardPageTest, aMemberRemovedWhileSignedInIsToldAndChoosesWhereToGo) {
    m_fixture.createProject(m_workspaceId, QStringLiteral("Depot"));
    const TestUser member = m_fixture.createUser(QStringLiteral("dash-removed"));
    // The member has a workspace to fall back on, which is what makes silently moving them there
    // possible and worth checking against.
    const QString own = m_fixture.createWorkspace(member, QStringLiteral("Own Co"));
    m_fixture.addMember(m_workspaceId, member, Json{{"status", "active"}});
    ASSERT_NO_FATAL_FAILURE(openAs(member));
    ASSERT_TRUE(waitUntilLoaded()) << loadErrors().toStdString();
    ASSERT_EQ(m_page->body(), DashboardPage::Body::content);
    // The company, and not the member's own workspace, has to be the active one first; otherwise
    // the removal would not touch what is on screen.
    ASSERT_EQ(m_container->read(workspaces::activeWorkspaceProvider).value()->id, m_workspaceId);

    // Changed directly in the database, so the open page is not told. The membership row stays
    // with another status and is not deleted.
    m_fixture.sql(QStringLiteral("UPDATE workspace_members SET status = 'removed' WHERE workspace_id = $1::uuid AND user_id = $2::uuid "
                                 "RETURNING user_id"),
                  {m_workspaceId, member.id});
    // This refresh is where the page finds out that the access has ended.
    m_page->retryDashboardData();
    ASSERT_TRUE(waitFor([&] { return m_page->body() == DashboardPage::Body::accessEnded; }, 20000)) << loadErrors().toStdString();
    // The names are read back from the database, so the expected texts follow what is stored and
    // not what was passed to the fixture.
    const auto nameOf = [&](const QString& id) {
        return m_fixture.sqlValue(QStringLiteral("SELECT name FROM workspaces WHERE id = $1::uuid"), {id});
    };
    EXPECT_EQ(shownText(m_page, "dashboardAccessEndedTitle"), QStringLiteral("Your access to %1 has ended.").arg(nameOf(m_workspaceId)));
    EXPECT_EQ(shownText(m_page, "dashboardAccessEndedAdvice"),
              QStringLiteral("A company admin there can invite you again. You can open another workspace you belong to, or sign out."));
    // The whole list is compared: the member's own workspace is offered once, and the company they
    // lost is not among the choices.
    EXPECT_EQ(openButtons(m_page), QStringList{QStringLiteral("Open ") + nameOf(own)});
    ASSERT_NE(m_page->findChild<QPushButton*>(QStringLiteral("dashboardAccessEndedSignOut")), nullptr);
    saveScreenshot(m_window.get(), QStringLiteral("dashboard_access_removed"));

    QTest::mouseClick(m_page->findChild<QPushButton*>(QStringLiteral("dashboardAccessEndedOpen")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return m_page->body() == DashboardPage::Body::content; }, 20000)) << loadErrors().toStdString();
    EXPECT_TRUE(waitUntilLoaded());
    // Opening the workspace has also made it the active one, so the rest of the app follows the
    // choice.
    EXPECT_EQ(m_container->read(workspaces::activeWorkspaceProvider).value()->id, own);

    // A second refresh decides the active workspace anew. The choice has to survive it, without a
    // return to the ended company or its message.
    m_page->retryDashboardData();
    ASSERT_TRUE(waitUntilLoaded());
    EXPECT_EQ(m_page->body(), DashboardPage::Body::content);
    EXPECT_EQ(m_container->read(workspaces::activeWorkspaceProvider).value()->id, own);
}

} // namespace CORVANE_UNIT_ID
} // namespace
