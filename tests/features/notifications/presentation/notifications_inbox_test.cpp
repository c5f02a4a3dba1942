// The bell and its inbox over the local backend, driven as a user would.
#include "features/notifications/presentation/notifications_inbox.h"

#include "features/auth/data/auth_providers.h"

#include "backend/support/backend_fixture.h"
#include "core/backend/supabase_client.h"
#include "core/platform/secure_storage/secure_storage.h"
#include "core/state/provider_container.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "core/backend/backend_test_client.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::notifications;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// The container has the user signed in from the start, and the bell and inbox run on it against
// real rows. Tests write and check those rows through SQL, so what the widgets show can be
// compared with what was stored.
class InboxTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_user = m_fixture.createUser(QStringLiteral("bell"));
        m_client = makeClient();
        callAs(*m_client, m_user.token);
        m_container.overrideWithValue(auth::supabaseProvider, m_client.get());
        m_container.overrideWithValue(auth::currentUserIdProvider, std::optional<QString>(m_user.id));
    }

    // A larger minutesAgo makes an older row, which sets its place in the inbox. A null weekStart
    // is stored as SQL NULL, not as an empty date.
    void add(const char* title, const char* kind, const char* weekStart, int minutesAgo) {
        m_fixture.sql(QStringLiteral("INSERT INTO public.user_notifications (recipient_id, title, body, kind, week_start, created_at) "
                                     "VALUES ($1::uuid, $2, 'Details', $3, $4::date, now() - make_interval(mins => $5::int)) RETURNING id"),
                      {m_user.id, QString::fromLatin1(title), QString::fromLatin1(kind),
                       weekStart ? std::optional<QString>(QString::fromLatin1(weekStart)) : std::nullopt, QString::number(minutesAgo)});
    }

    // An unread row has a NULL read_at, which coalesce turns into empty text, so isEmpty() means
    // unread. Titles have to be unique within a test, as the row is found by title.
    QString readAtOf(const char* title) const {
        return m_fixture.sqlValue(QStringLiteral("SELECT coalesce(read_at::text, '') FROM public.user_notifications "
                                                 "WHERE recipient_id = $1::uuid AND title = $2"),
                                  {m_user.id, QString::fromLatin1(title)});
    }

    // Clicks the bell and waits until the inbox has rows, so it suits neither an empty inbox nor a
    // failed load; those tests click and poll themselves. On a timeout the last poll's result is
    // returned, which may be null, so callers assert on it first.
    NotificationsInbox* openInbox(AppNotificationsButton& button) {
        QTest::mouseClick(&button, Qt::LeftButton);
        NotificationsInbox* inbox = nullptr;
        waitFor([&] {
            inbox = button.window()->findChild<NotificationsInbox*>();
            return inbox && !inbox->rows().isEmpty();
        });
        return inbox;
    }

    // Returns null when no row has the title. Look the row up again after a reload, because the
    // inbox rebuilds its rows and an earlier pointer would dangle.
    static NotificationRow* rowTitled(NotificationsInbox* inbox, const QString& title) {
        for (NotificationRow* row : inbox->rows()) {
            if (row->notification().title == title) {
                return row;
            }
        }
        return nullptr;
    }

    // Compares the whole text and returns null without a match, so it also serves to poll for a
    // button that appears later.
    static QPushButton* button(QWidget* dialog, const QString& text) {
        for (QPushButton* candidate : dialog->findChildren<QPushButton*>()) {
            if (candidate->text() == text) {
                return candidate;
            }
        }
        return nullptr;
    }

    BackendFixture m_fixture;
    TestUser m_user;
    std::unique_ptr<backend::SupabaseClient> m_client;
    ProviderContainer m_container;
};

TEST_F(InboxTest, theBadgeShowsAll230UnreadWhileTheInboxLists200AndMarkAllReadClearsIt) {
    m_fixture.sql(QStringLiteral("INSERT INTO public.user_notifications (recipient_id, title, created_at) "
                                 "SELECT $1::uuid, 'Plan ' || n, now() - make_interval(mins => n) FROM generate_series(1, 230) AS n RETURNING id"),
                  {m_user.id});
    QWidget window;
    // The empty argument means there is no week opener. The window is the parent and deletes the
    // bell.
    auto* bell = new AppNotificationsButton(m_container, {}, &window);
    window.show();
    ASSERT_TRUE(waitFor([&] { return bell->badge()->isVisible() && bell->badge()->text() == QStringLiteral("230"); }))
        << bell->badge()->text().toStdString();
    EXPECT_EQ(bell->toolTip(), QStringLiteral("Notifications"));

    NotificationsInbox* inbox = openInbox(*bell);
    ASSERT_NE(inbox, nullptr);
    EXPECT_EQ(inbox->rows().size(), 200);
    EXPECT_EQ(inbox->rows().first()->notification().title, QStringLiteral("Plan 1"));
    corvane::testing::saveScreenshot(inbox, QStringLiteral("notifications-inbox"));

    QTest::mouseClick(button(inbox, QStringLiteral("Mark all read")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !bell->badge()->isVisible(); }));
    // The inbox reloads and rebuilds its 200 rows after the count has already gone: on a loaded
    // machine that alone can take more than the usual ten seconds.
    ASSERT_TRUE(waitFor([&] { return !inbox->rows().isEmpty() && inbox->rows().first()->notification().read; }, 30000));
    // The dot is expected to be gone from a read row's widget tree, not merely hidden.
    EXPECT_EQ(inbox->rows().first()->findChild<QLabel*>(QStringLiteral("unreadDot")), nullptr);
}

// Runs the same rows through two bells, first one without a week opener and then one with it, to
// show that the opener decides whether a team-plan row can be marked.
TEST_F(InboxTest, tappingARowOpensItsWeekThenMarksItReadAndWithoutAWeekOpenerOnlyDeadlinesAreMarked) {
    add("Deadline", "filing_deadline", nullptr, 1);
    add("Plan", "team_plan", "2026-03-02", 2);
    QWidget window;
    auto* plainBell = new AppNotificationsButton(m_container, {}, &window);
    window.show();
    NotificationsInbox* inbox = openInbox(*plainBell);
    ASSERT_NE(inbox, nullptr);
    EXPECT_NE(rowTitled(inbox, QStringLiteral("Deadline"))->findChild<QLabel*>(QStringLiteral("calendarEventIcon")), nullptr);
    EXPECT_NE(rowTitled(inbox, QStringLiteral("Plan"))->findChild<QLabel*>(QStringLiteral("groupIcon")), nullptr);

    QTest::mouseClick(rowTitled(inbox, QStringLiteral("Plan")), Qt::LeftButton);
    // The deadline is clicked second on purpose. Once its read time is stored, the earlier click
    // on the plan has had its chance too, and the short wait below gives a late write time to show
    // up.
    QTest::mouseClick(rowTitled(inbox, QStringLiteral("Deadline")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !readAtOf("Deadline").isEmpty(); }));
    QTest::qWait(200);
    EXPECT_TRUE(readAtOf("Plan").isEmpty()) << "with no week opener a team-plan row stays unread";
    inbox->close();
    // Both bells share the window, and openInbox() searches that window for an inbox. An old one
    // left in place could be found instead of the second bell's.
    delete inbox;

    QList<std::optional<QDate>> opened;
    // Records the week it is given and finishes at once, so the marking that follows it is not
    // held up. The list is captured by reference and must outlive the bell's use of it.
    const OpenTeamPlanWeek openWeek = [&opened](std::optional<QDate> week) -> QCoro::Task<void> {
        opened.append(week);
        co_return;
    };
    auto* bell = new AppNotificationsButton(m_container, openWeek, &window);
    inbox = openInbox(*bell);
    ASSERT_NE(inbox, nullptr);
    QTest::mouseClick(rowTitled(inbox, QStringLiteral("Plan")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !readAtOf("Plan").isEmpty(); }));
    // One click must open one week, with the row's own week_start passed on.
    EXPECT_EQ(opened, (QList<std::optional<QDate>>{QDate(2026, 3, 2)}));
    // Storing the read time comes before the reload that shows it. The row is looked up afresh on
    // each poll and tested for null, since it may be absent while the rows are rebuilt.
    ASSERT_TRUE(waitFor([&] { return rowTitled(inbox, QStringLiteral("Plan")) && rowTitled(inbox, QStringLiteral("Plan"))->notification().read; }));
    EXPECT_TRUE(inbox->isVisible()) << "the inbox stays open";
}

TEST_F(InboxTest, anEmptyInboxSaysTheUserIsUpToDate) {
    QWidget window;
    auto* bell = new AppNotificationsButton(m_container, {}, &window);
    window.show();
    QTest::mouseClick(bell, Qt::LeftButton);
    NotificationsInbox* inbox = nullptr;
    ASSERT_TRUE(waitFor([&] {
        inbox = window.findChild<NotificationsInbox*>();
        if (!inbox) {
            return false;
        }
        for (const QLabel* label : inbox->findChildren<QLabel*>()) {
            // The label has to be visible as well, as a hidden one with this text would tell the
            // user nothing.
            if (label->text() == QStringLiteral("You\u2019re up to date.") && label->isVisible()) {
                return true;
            }
        }
        return false;
    }));
    EXPECT_FALSE(bell->badge()->isVisible());
}

TEST_F(InboxTest, aFailedLoadOffersRetryAndAFailedMarkLeavesTheRowUnread) {
    add("Deadline", "filing_deadline", nullptr, 1);
    // Shared between the test and the token source, so the test can switch between a refused and
    // an accepted token while the client stays the same.
    auto token = std::make_shared<QString>(QStringLiteral("not-a-token"));
    const QString good = QString::fromLatin1(m_user.token);
    m_client->core()->setAccessTokenSource([token]() -> QCoro::Task<QString> { QString current = *token; co_return current; });
    QWidget window;
    auto* bell = new AppNotificationsButton(m_container, {}, &window);
    window.show();
    QTest::mouseClick(bell, Qt::LeftButton);
    NotificationsInbox* inbox = nullptr;
    // The Retry button marks the end of the failed load, after which the message can be checked
    // without more waiting.
    ASSERT_TRUE(waitFor([&] {
        inbox = window.findChild<NotificationsInbox*>();
        return inbox && button(inbox, QStringLiteral("Retry"));
    }));
    bool failureShown = false;
    for (const QLabel* label : inbox->findChildren<QLabel*>()) {
        failureShown = failureShown || label->text() == QStringLiteral("Notifications could not be loaded.");
    }
    EXPECT_TRUE(failureShown);

    *token = good;
    // The source reads the shared token at each request, so the retry goes out with the good one.
    QTest::mouseClick(button(inbox, QStringLiteral("Retry")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return inbox->rows().size() == 1; }));

    *token = QStringLiteral("not-a-token");
    QTest::mouseClick(inbox->rows().first(), Qt::LeftButton);
    // No change is expected, so there is no condition to wait for. The table, the row count and
    // the row's own flag are then checked in turn.
    QTest::qWait(300);
    EXPECT_TRUE(readAtOf("Deadline").isEmpty());
    ASSERT_EQ(inbox->rows().size(), 1) << "the list stays as it was";
    EXPECT_FALSE(inbox->rows().first()->notification().read);
}

} // namespace CORVANE_UNIT_ID
} // namespace
