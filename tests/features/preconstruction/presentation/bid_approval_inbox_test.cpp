// The dashboard's notifications button, its inbox and the decision pack review, in a stand-in
// dashboard over the local backend, driven as a director would.
#include "features/preconstruction/presentation/bid_approval_notifications/bid_approval_inbox_dialog.h"
#include "features/preconstruction/presentation/bid_approval_notifications/bid_approval_notification_button.h"
#include "features/preconstruction/presentation/bid_approval_notifications/bid_decision_review_dialog.h"

#include "../data/bid_approval_company.h"

#include "app_shell/router/app_router.h"
#include "app_shell/router/router_view.h"
#include "backend/support/backend_process.h"
#include "core/async/tasks.h"
#include "core/backend/backend_error.h"
#include "core/backend/backend_reachability.h"
#include "core/backend/client_core.h"
#include "core/backend/supabase_client.h"
#include "core/sync/sync_pulses.h"
#include "core/state/family.h"
#include "core/state/provider_container.h"
#include "features/auth/data/auth_providers.h"
#include "features/preconstruction/data/preconstruction_providers.h"
#include "features/preconstruction/domain/bid_decision_review_values.h"
#include "shared/badges/header_count_badge.h"
#include "core/theme/corvane_theme.h"
#include "support/contrast.h"
#include "support/screenshot.h"
#include "support/wait_for.h"
#include "support/widget_lookup.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::preconstruction;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

const QString kTeamPlan = QStringLiteral("/master-programme/site-deployment-plan");

// Only the id and title vary between alerts. The id is what the open callback records, and the
// title is what generalTitled searches for.
GeneralNotificationItem inboxAlert(const char* id, const char* title) {
    return {QString::fromLatin1(id), QString::fromLatin1(title), QStringLiteral("Replied on site"),
            DateTime::fromQDateTime(QDateTime(QDate(2026, 3, 4), QTime(9, 30))), QStringLiteral("Client reply"), true};
}

// A window standing in for the dashboard: its page holds the button; the Team Plan is a page the
// router pushes above it.
class InboxHost : public ::testing::Test {
protected:
    // Three accounts of one company: the director receives requests as approver, the estimator
    // issues them, and the third is named as copy recipient or has no requests at all. They stay
    // alive for the whole test because the container is given a plain pointer to a caller's
    // client.
    void SetUp() override {
        m_director = std::make_unique<PreconstructionCaller>(
            m_company.signedIn(QStringLiteral("inbox-director"), QStringLiteral("Non-executive Director")));
        m_estimator = std::make_unique<PreconstructionCaller>(
            m_company.signedIn(QStringLiteral("inbox-estimator"), QStringLiteral("Senior Estimator")));
        m_copy = std::make_unique<PreconstructionCaller>(m_company.signedIn(QStringLiteral("inbox-copy"), QStringLiteral("Site Manager")));
    }

    // Builds the window around the given account. Tests fill m_alerts and the database first,
    // since the dashboard builder hands the alerts to the button when it runs. The width matters
    // too: the inbox changes its layout at 600 pixels.
    void showAs(PreconstructionCaller& caller, int width = 1100, int height = 800) {
        // Both overrides are in place before any widget exists, so the button's reads use this
        // caller's client and user id from the start.
        m_container.overrideWithValue(auth::supabaseProvider, caller.client.get());
        m_container.overrideWithValue(auth::currentUserIdProvider, std::optional<QString>(caller.user.id));
        // The builder belongs to the route and not to one page, so the router can run it again.
        // Tests therefore must not hold on to a button from an earlier page.
        const Route::Builder dashboard = [this](const RouteState&, AppRouter& router, QWidget* parent) -> QWidget* {
            auto* page = new QWidget(parent);
            page->setObjectName(QStringLiteral("dashboardStandIn"));
            page->setStyleSheet(QStringLiteral("#dashboardStandIn { background: #0F172A; }"));
            auto* layout = new QVBoxLayout(page);
            auto* button = new BidApprovalNotificationButton(
                m_container, &router, m_company.workspaceId, m_alerts,
                [this](GeneralNotificationItem item) -> QCoro::Task<void> {
                    // Records the id and finishes without waiting for anything, standing for a
                    // dashboard page that the user has already left, so the inbox can come back at
                    // once.
                    m_openedAlerts.append(item.id);
                    co_return;
                },
                [this] { ++m_markAllCalls; }, page);
            // The alignment and the stretch keep the button at its own size in the corner instead
            // of letting the layout spread it over the page.
            layout->addWidget(button, 0, Qt::AlignLeft | Qt::AlignTop);
            layout->addStretch(1);
            return page;
        };
        const Route::Builder teamPlan = [](const RouteState& state, AppRouter&, QWidget* parent) -> QWidget* {
            // The page shows its full location, query included, so a screen of it tells which week
            // was asked for.
            auto* page = new QLabel(state.location(), parent);
            page->setObjectName(QStringLiteral("teamPlanStandIn"));
            return page;
        };
        m_router = std::make_shared<AppRouter>(std::vector<Route>{{QStringLiteral("/dashboard"), dashboard, {}}, {kTeamPlan, teamPlan, {}}},
                                               GlobalRedirect(), QStringLiteral("/dashboard"));
        m_router->setContainer(&m_container);
        m_window = std::make_unique<QWidget>();
        // The app's window as it starts: dark, with the app's style and dialog theming installed,
        // whatever earlier tests of this process left or did not.
        CorvaneTheme::apply(m_window.get(), CorvaneTheme::dark());
        auto* layout = new QVBoxLayout(m_window.get());
        // Without margins the view fills the window, so the size given to showAs is also the size
        // the page gets.
        layout->setContentsMargins(0, 0, 0, 0);
        m_view = new RouterView(m_window.get());
        layout->addWidget(m_view);
        m_view->setRouter(m_router);
        // The size is set before the window is shown, so the first visible layout already has the
        // width under test.
        m_window->resize(width, height);
        m_window->show();
    }

    // Looked up on each call because the page that holds the button may have been rebuilt. It
    // needs showAs first: m_window is null until then.
    BidApprovalNotificationButton* button() const { return m_window->findChild<BidApprovalNotificationButton*>(); }

    BidApprovalInboxDialog* pressAndWaitForInbox() {
        QTest::mouseClick(button()->button(), Qt::LeftButton);
        return waitForInbox();
    }
    // Waits for an inbox that exists, is visible and has no "inboxLoading" widget. The outcome of
    // the wait is not returned, so after a timeout this gives whatever the last look found: null,
    // or an inbox still loading. Callers check for null and then wait again for the rows they
    // need.
    BidApprovalInboxDialog* waitForInbox() const {
        BidApprovalInboxDialog* inbox = nullptr;
        waitFor([&] {
            inbox = m_window->findChild<BidApprovalInboxDialog*>();
            return inbox && inbox->isVisible() && !inbox->findChild<QWidget*>(QStringLiteral("inboxLoading"));
        });
        return inbox;
    }

    // Creates a tender and has the estimator issue its approval request, so the approver is
    // someone other than the sender. The returned id is what tests use to alter or read the stored
    // rows in SQL.
    QString issueTo(PreconstructionCaller& approver, QList<const PreconstructionCaller*> copies, const char* name) {
        const QString tenderId = m_company.tenderId(QString::fromLatin1(name), Json{{"client_name", "County Council"}});
        BidApprovalIssueRequest request = m_company.issue(tenderId, approver, copies);
        // This is the pack that the review renders. Its values are chosen for their edge cases:
        // strategic_fit is blank and must give no section, tender_value is text with a fraction
        // and must read "GBP 1,250,000", and prepared_by already contains the middle dot that the
        // subtitle uses as its separator.
        request.decisionSnapshot = Json{{"approver", "Dana Director"},
                                        {"prepared_by", "Sam Estimator · Lead estimator"},
                                        {"executive_summary", "Library for County Council. Formal authority is requested."},
                                        {"strategic_fit", "   "},
                                        {"key_risks", "Programme and design risk."},
                                        {"project_snapshot",
                                         {{"tender_value", "1250000.4"}, {"tender_return_at", "2026-05-01T11:00:00.000Z"},
                                          {"proposed_margin", 12.5}}}};
        run(m_estimator->records->issueBidApproval(request));
        return tenderId;
    }

    // A null weekStart is stored as SQL NULL, which gives a notice that has no week to open the
    // Team Plan at.
    void addAppNotice(const QString& userId, const char* title, const char* weekStart) {
        m_company.fixture.sql(QStringLiteral("INSERT INTO public.user_notifications (recipient_id, title, body, kind, week_start) "
                                             "VALUES ($1::uuid, $2, 'Rota changed', 'team_plan', $3::date) RETURNING id"),
                              {userId, QString::fromLatin1(title),
                               weekStart ? std::optional<QString>(QString::fromLatin1(weekStart)) : std::nullopt});
    }

    // Returns the first row with exactly this title, or null when there is none, so wait for the
    // rows or assert the result before using it.
    static GeneralNotificationRow* generalTitled(BidApprovalInboxDialog* inbox, const QString& title) {
        for (GeneralNotificationRow* row : inbox->generalRows()) {
            if (row->item().title == title) {
                return row;
            }
        }
        return nullptr;
    }

    // A missing label gives an empty text, so a comparison fails with a message instead of
    // crashing. Visibility is not considered: where a replaced label may still be around,
    // shownText of the derived fixture is the one to use.
    static QString labelText(QWidget* root, const char* name) {
        auto* label = root->findChild<QLabel*>(QString::fromLatin1(name));
        return label ? label->text() : QString();
    }

    // The order of the members matters. They are destroyed from the last to the first, so the
    // window and its widgets go before the router, the container they read from, the signed-in
    // callers and finally the company.
    BidApprovalCompany m_company;
    std::unique_ptr<PreconstructionCaller> m_director;
    std::unique_ptr<PreconstructionCaller> m_estimator;
    std::unique_ptr<PreconstructionCaller> m_copy;
    QList<GeneralNotificationItem> m_alerts;
    // Filled by the open callback in the order of the clicks, so a test can tell both which alert
    // was opened and that it was opened once.
    QStringList m_openedAlerts;
    int m_markAllCalls = 0;
    ProviderContainer m_container;
    std::shared_ptr<AppRouter> m_router;
    std::unique_ptr<QWidget> m_window;
    // Owned by m_window as its child, so it is not deleted here and must not be used after the
    // window is gone.
    RouterView* m_view = nullptr;
};

// Runs the whole loop: count the badge, open the inbox, follow an alert, follow a notice with a
// week and one without, and leave with Escape. Each followed item must bring the inbox back, and
// only Escape may end it.
TEST_F(InboxHost, theBadgeAddsApprovalsAlertsAndUnreadNoticesAndFollowedItemsReopenTheInboxUntilEscape) {
    issueTo(*m_director, {}, "Library");
    const QString readTender = issueTo(*m_director, {}, "Depot");
    m_company.fixture.sql(QStringLiteral("UPDATE intelligence_bid_approval_notifications SET read_at = now() WHERE tender_id = $1::uuid "
                                         "RETURNING id"),
                          {readTender});
    // Issued like the others and then withdrawn in the database. If withdrawn requests counted,
    // the badge would read 7 instead of 6.
    const QString gone = issueTo(*m_director, {}, "Withdrawn");
    m_company.fixture.sql(QStringLiteral("UPDATE intelligence_bid_approval_notifications SET status = 'withdrawn' WHERE tender_id = $1::uuid "
                                         "RETURNING id"),
                          {gone});
    addAppNotice(m_director->user.id, "Week plan", "2026-03-02");
    addAppNotice(m_director->user.id, "No week", nullptr);
    m_alerts = {inboxAlert("reply-1", "Client replied"), inboxAlert("review-2", "Commercial review")};
    showAs(*m_director);

    // Two approvals (one already read but undecided), two alerts, two unread notices.
    ASSERT_TRUE(waitFor([&] { return button()->badge()->count() == 6; })) << button()->badge()->count();
    EXPECT_EQ(button()->badge()->bubble()->text(), QStringLiteral("6"));
    EXPECT_TRUE(button()->button()->toolTip().isEmpty());
    saveScreenshot(button(), QStringLiteral("bid-approval-notification-button"));

    BidApprovalInboxDialog* inbox = pressAndWaitForInbox();
    ASSERT_NE(inbox, nullptr);
    // Two alerts and two app notices make the four general rows. Approval requests are kept in a
    // list of their own, where the withdrawn one must not appear.
    ASSERT_TRUE(waitFor([&] { return inbox->generalRows().size() == 4; })) << inbox->generalRows().size();
    ASSERT_EQ(inbox->approvalRows().size(), 2);
    // Depot was issued after Library and is expected first. It is also the one already marked
    // read, so row 0 has no dot and row 1 has one.
    EXPECT_EQ(labelText(inbox->approvalRows()[0], "rowTitle"), QStringLiteral("Approval required"));
    EXPECT_EQ(labelText(inbox->approvalRows()[0], "rowTender"), QStringLiteral("Depot \u00b7 County Council"));
    EXPECT_EQ(inbox->approvalRows()[0]->findChild<QLabel*>(QStringLiteral("unreadDot")), nullptr) << "read, still undecided";
    EXPECT_NE(inbox->approvalRows()[1]->findChild<QLabel*>(QStringLiteral("unreadDot")), nullptr);
    EXPECT_EQ(generalTitled(inbox, QStringLiteral("Week plan"))->item().sourceLabel, QStringLiteral("Team Plan"));
    // The alerts handed over by the dashboard come ahead of the notices read from the database.
    EXPECT_EQ(inbox->generalRows()[0]->item().id, QStringLiteral("reply-1"));
    saveScreenshotOver(m_window.get(), inbox, QStringLiteral("bid-approval-inbox-wide"));

    // An alert goes to the dashboard's page and the inbox comes back.
    ASSERT_NE(generalTitled(inbox, QStringLiteral("Client replied")), nullptr);
    QTest::mouseClick(generalTitled(inbox, QStringLiteral("Client replied")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !m_openedAlerts.isEmpty(); }));
    EXPECT_EQ(m_openedAlerts, QStringList{QStringLiteral("reply-1")});
    // The pointer is fetched anew after each followed item, since the inbox that comes back may be
    // a different dialog from the one that was clicked.
    inbox = waitForInbox();
    ASSERT_NE(inbox, nullptr);
    ASSERT_TRUE(waitFor([&] { return generalTitled(inbox, QStringLiteral("Client replied")) != nullptr; }))
        << "each pass starts from the alerts of the press";

    // A notice opens the Team Plan at its week, read as it opens: the badge drops by one while the
    // Team Plan shows, not only once the user is back (the page may be built anew by then).
    ASSERT_NE(generalTitled(inbox, QStringLiteral("Week plan")), nullptr);
    // Taken as a baseline instead of a fixed number, so that the later check measures just the
    // drop of one caused by this notice.
    const int before = button()->badge()->count();
    QTest::mouseClick(generalTitled(inbox, QStringLiteral("Week plan")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return m_router->location().startsWith(kTeamPlan); }));
    // The notice's week_start travels unchanged into the "week" query value.
    EXPECT_EQ(m_router->location(), kTeamPlan + QStringLiteral("?from=dashboard&week=2026-03-02"));
    EXPECT_EQ(m_window->findChild<BidApprovalInboxDialog*>(), nullptr) << "no inbox over the Team Plan";
    // The read mark is written in the background, so the database is polled. The coalesce turns an
    // unread row into an empty text, which makes "not empty" mean "read".
    EXPECT_TRUE(waitFor([&] {
        return !m_company.value(QStringLiteral("SELECT coalesce(read_at::text, '') FROM user_notifications WHERE title = 'Week plan' "
                                               "AND recipient_id = $1::uuid"),
                                {m_director->user.id})
                    .isEmpty();
    })) << "marked read while the Team Plan shows";
    EXPECT_TRUE(waitFor([&] { return button()->badge()->count() == before - 1; })) << button()->badge()->count();
    // Coming back reopens the inbox.
    m_router->pop();
    // A notice without a week opens the Team Plan with nothing after "week=".
    ASSERT_TRUE(waitFor([&] {
        // The inner wait settles on an inbox that has finished loading, and the outer one repeats
        // until that inbox lists the notice. Assigning to the outer variable lets the lines below
        // click in the inbox that was found.
        inbox = waitForInbox();
        return inbox && generalTitled(inbox, QStringLiteral("No week"));
    }));
    ASSERT_NE(generalTitled(inbox, QStringLiteral("No week")), nullptr);
    QTest::mouseClick(generalTitled(inbox, QStringLiteral("No week")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return m_router->location().startsWith(kTeamPlan); }));
    EXPECT_EQ(m_router->location(), kTeamPlan + QStringLiteral("?from=dashboard&week="));
    m_router->pop();
    inbox = waitForInbox();
    ASSERT_NE(inbox, nullptr);

    // Escape ends the loop.
    QTest::keyClick(inbox, Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return m_window->findChild<BidApprovalInboxDialog*>() == nullptr; }));
    // The wait above is satisfied by the first moment without an inbox. This pause gives a loop
    // that was still running the time to open another one, which the second check would then find.
    QTest::qWait(200);
    EXPECT_EQ(m_window->findChild<BidApprovalInboxDialog*>(), nullptr);
}

// Opens the inbox one pixel below the limit and then exactly on it, and goes on in the wide one to
// mark everything read.
TEST_F(InboxHost, theHeaderIsCompactBelow600PixelsAndMarkAllReadKeepsOnlyTheUndecidedRequest) {
    issueTo(*m_director, {}, "Library");
    addAppNotice(m_director->user.id, "Week plan", "2026-03-02");
    m_alerts = {inboxAlert("reply-1", "Client replied")};
    showAs(*m_director, 599, 700);
    BidApprovalInboxDialog* inbox = pressAndWaitForInbox();
    ASSERT_NE(inbox, nullptr);
    EXPECT_TRUE(inbox->isCompact());
    EXPECT_EQ(inbox->findChild<QToolButton*>(QStringLiteral("inboxClose"))->toolTip(), QStringLiteral("Close actions"));
    EXPECT_EQ(labelText(inbox, "inboxLine"), QStringLiteral("Approvals, client replies and project updates."));
    // The compact panel may leave at most 24 pixels of the width free: no more than 575 of 599. It
    // may be narrower, whereas the wide panel below must be exactly 600 - 48 = 552.
    EXPECT_LE(inbox->panel()->width(), 599 - 24);
    saveScreenshotOver(m_window.get(), inbox, QStringLiteral("bid-approval-inbox-compact"));
    QTest::mouseClick(inbox->findChild<QToolButton*>(QStringLiteral("inboxClose")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return m_window->findChild<BidApprovalInboxDialog*>() == nullptr; }));

    // The window is resized while no inbox is open, so this covers the layout chosen on opening
    // and not a change under an open dialog.
    m_window->resize(600, 700);
    inbox = pressAndWaitForInbox();
    ASSERT_NE(inbox, nullptr);
    EXPECT_FALSE(inbox->isCompact());
    EXPECT_EQ(inbox->findChild<QToolButton*>(QStringLiteral("inboxClose"))->toolTip(), QStringLiteral("Close notifications"));
    EXPECT_EQ(inbox->panel()->width(), 600 - 48);

    // Both lists have to be filled before the button is pressed. Otherwise the empty list awaited
    // below could just be one that had not loaded yet.
    ASSERT_TRUE(waitFor([&] { return inbox->generalRows().size() == 2 && inbox->approvalRows().size() == 1; }));
    auto* markAll = inbox->findChild<QPushButton*>(QStringLiteral("markAllRead"));
    ASSERT_TRUE(markAll->isVisible());
    QTest::mouseClick(markAll, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return inbox->generalRows().isEmpty() && !markAll->isVisible(); }));
    // Marking as read takes away the dot but not the row: a request stays in the inbox until it
    // has been decided.
    ASSERT_TRUE(waitFor([&] {
        return inbox->approvalRows().size() == 1 && !inbox->approvalRows()[0]->findChild<QLabel*>(QStringLiteral("unreadDot"));
    }));
    // The dashboard's callback runs once for the press, not once per row.
    EXPECT_EQ(m_markAllCalls, 1);
    EXPECT_EQ(m_company.value(QStringLiteral("SELECT count(*) FROM user_notifications WHERE recipient_id = $1::uuid AND read_at IS NULL"),
                              {m_director->user.id}),
              QStringLiteral("0"));
    // The badge goes from 3 to 2, as just the app notice drops out. The host's callback counts the
    // call and leaves m_alerts as it was, so the button still adds that alert to the undecided
    // request.
    ASSERT_TRUE(waitFor([&] { return button()->badge()->count() == 2; })) << "the undecided request and the dashboard's alert";
}

// The first half uses an account that was sent nothing. The second half builds an inbox of its own
// on a container whose approvals provider fails.
TEST_F(InboxHost, anEmptyInboxSaysNothingOutstandingAndAFailedLoadShowsItsError) {
    showAs(*m_copy);
    // The badge also reads 0 before anything has loaded, so the zero below means something only
    // once the provider has data.
    ASSERT_TRUE(waitFor([&] { return m_container.read(myBidApprovalNotificationsProvider(m_company.workspaceId)).hasData(); }));
    EXPECT_EQ(button()->badge()->count(), 0);
    EXPECT_FALSE(button()->badge()->bubble()->isVisible());
    BidApprovalInboxDialog* inbox = pressAndWaitForInbox();
    ASSERT_NE(inbox, nullptr);
    ASSERT_TRUE(waitFor([&] { return labelText(inbox, "nothingOutstanding") == QStringLiteral("Nothing outstanding"); }));
    EXPECT_FALSE(inbox->findChild<QPushButton*>(QStringLiteral("markAllRead"))->isVisible());
    saveScreenshotOver(m_window.get(), inbox, QStringLiteral("bid-approval-inbox-empty"));
    QTest::keyClick(inbox, Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return m_window->findChild<BidApprovalInboxDialog*>() == nullptr; }));

    // A separate container, so the failing provider does not reach the button and window that the
    // first half still has open.
    ProviderContainer failing;
    failing.overrideWith(myBidApprovalNotificationsProvider,
                         [](Ref, QString) -> QCoro::Task<QList<BidApprovalNotification>> {
                             // The co_return that is never reached is what makes this lambda a
                             // coroutine. The exception therefore arrives through the task, as a
                             // failed request would, and is not thrown out of the call itself.
                             throw std::runtime_error("connection refused");
                             co_return {};
                         });
    failing.overrideWithValue(auth::supabaseProvider, m_copy->client.get());
    failing.overrideWithValue(auth::currentUserIdProvider, std::optional<QString>(m_copy->user.id));
    QWidget window;
    window.resize(900, 700);
    window.show();
    // Declared after its parent window and so destroyed before it. In the other order the window
    // would try to delete a child that lives on the stack.
    BidApprovalInboxDialog failed(failing, m_company.workspaceId, {inboxAlert("reply-1", "Client replied")}, {}, &window);
    failed.show();
    ASSERT_TRUE(waitFor([&] { return failed.findChild<QLabel*>(QStringLiteral("inboxError")) != nullptr; }));
    EXPECT_EQ(labelText(&failed, "inboxError"), QStringLiteral("Notifications could not be loaded. Please try again."))
        << "the failure's own text goes to the log, not to the user";
    // The alert passed in is not listed either: an ordinary failure leaves just the error line. A
    // backend out of reach is treated differently, as the offline tests below show.
    EXPECT_TRUE(failed.generalRows().isEmpty()) << "no row while the list failed";
    saveScreenshotOver(&window, &failed, QStringLiteral("bid-approval-inbox-load-error"));
}

// The director signed in on a backend service of the test's own, which the test stops (as the
// local backend going away) and starts again.
class InboxOverItsOwnBackend : public InboxHost {
protected:
    // The base fixture runs first and signs the director in on the shared backend. The same
    // account then signs in again through the test's own service. Requests are still issued over
    // the shared one, so stopping m_own cuts off the inbox and leaves the test's setup working.
    void SetUp() override {
        InboxHost::SetUp();
        ASSERT_TRUE(m_own.start());
        backend::SupabaseClientOptions options;
        options.url = QUrl(m_own.url());
        options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
        // Only the user and the client are filled in, which is what showAs reads. Do not use other
        // members of this caller without setting them.
        m_ownDirector.user = m_director->user;
        m_ownDirector.client = std::make_unique<backend::SupabaseClient>(options);
        run(m_ownDirector.client->auth().signInWithPassword(m_director->user.email, QStringLiteral("Bid-pass-1")));
    }

    // Reads the provider's state as it is at the moment of the call, so tests poll it inside
    // waitFor instead of keeping a copy.
    AsyncValue<QList<BidApprovalNotification>> approvals() {
        return m_container.read(myBidApprovalNotificationsProvider(m_company.workspaceId));
    }
    // The number itself has no meaning: it is the change that makes whoever watches the pulse load
    // again.
    void refresh() { m_container.update(backgroundSyncPulseProvider, [](int pulse) { return pulse + 1; }); }
    // The assertion needs a function that returns void. When it fails it ends this helper only,
    // and the calling test goes on.
    void closeInbox(BidApprovalInboxDialog* inbox) {
        QTest::keyClick(inbox, Qt::Key_Escape);
        ASSERT_TRUE(waitFor([&] { return m_window->findChild<BidApprovalInboxDialog*>() == nullptr; }));
    }

    // The text of the label of that name the inbox shows now (a replaced one waits hidden for deletion).
    static QString shownText(QWidget* root, const char* name) {
        for (QLabel* label : root->findChildren<QLabel*>(QString::fromLatin1(name))) {
            if (label->isVisible()) {
                return label->text();
            }
        }
        return {};
    }

    // A shown text that belongs to the request or the socket, never to a user.
    static QString shownRequestText(QWidget* root) {
        // Returns the offending text and not just true, so a failed comparison with the empty
        // string prints what the user would have seen.
        for (QLabel* label : root->findChildren<QLabel*>()) {
            const QString text = label->text();
            if (label->isVisible() && (text.contains(QStringLiteral("http://")) || text.contains(QStringLiteral("/rest/v1"))
                                       || text.contains(QStringLiteral("Connection refused"), Qt::CaseInsensitive))) {
                return text;
            }
        }
        return {};
    }

    // Tests stop and start this while the client keeps the URL it was given in SetUp, so a
    // restarted service has to answer at the same address.
    BackendProcess m_own;
    PreconstructionCaller m_ownDirector;
};

TEST_F(InboxOverItsOwnBackend, startedWithTheBackendAwayTheInboxSaysOfflineAndLoadsOnceItAnswers) {
    issueTo(*m_director, {}, "Library");
    // Stopped before the window is built, so the very first load fails and there is no earlier
    // list to fall back on.
    m_own.stop();
    showAs(m_ownDirector);
    // Waiting for an error that is no longer busy makes sure that the first attempt has ended
    // before the inbox is opened.
    ASSERT_TRUE(waitFor([&] { return approvals().hasError() && !approvals().isBusy(); }));
    BidApprovalInboxDialog* inbox = pressAndWaitForInbox();
    ASSERT_NE(inbox, nullptr);
    // With neither approvals nor alerts to list, the offline text takes the place of the error.
    // Once there is something to list, it moves to the "inboxStale" line, as in the next test.
    ASSERT_TRUE(waitFor([&] { return !shownText(inbox, "inboxError").isEmpty(); }));
    EXPECT_EQ(shownText(inbox, "inboxError"), backend::offlineFailureText());
    EXPECT_EQ(shownRequestText(m_window.get()), QString());
    closeInbox(inbox);

    // Back: opening the inbox again asks again, it does not show the failure it had.
    ASSERT_TRUE(m_own.start());
    inbox = pressAndWaitForInbox();
    ASSERT_NE(inbox, nullptr);
    EXPECT_TRUE(waitFor([&] { return inbox->approvalRows().size() == 1; }))
        << shownText(inbox, "inboxError").toStdString();
    EXPECT_EQ(shownText(inbox, "inboxError"), QString());
    // The press reloaded the list that the button counts as well, so the badge catches up without
    // a refresh of its own.
    EXPECT_EQ(button()->badge()->count(), 1);
    closeInbox(inbox);
}

// Differs from the test above by one alert from the dashboard. That is enough to turn the error
// into a line above a list, since the alert needs no backend to be shown.
TEST_F(InboxOverItsOwnBackend, startedOfflineWithNoApprovalsHeldTheInboxListsTheDashboardsAlertsUnderTheOfflineLine) {
    issueTo(*m_director, {}, "Library");
    m_alerts = {inboxAlert("reply-1", "Client replied")};
    m_own.stop();
    showAs(m_ownDirector);
    ASSERT_TRUE(waitFor([&] { return approvals().hasError() && !approvals().isBusy(); }));
    // The failed load must have marked the client as unreachable. Without this the offline line
    // below could come from somewhere else.
    ASSERT_FALSE(m_ownDirector.client->core()->reachability()->isReachable());
    BidApprovalInboxDialog* inbox = pressAndWaitForInbox();
    ASSERT_NE(inbox, nullptr);
    EXPECT_TRUE(waitFor([&] { return shownText(inbox, "inboxStale") == backend::offlineFailureText(); }))
        << "shown: " << shownText(inbox, "inboxError").toStdString();
    ASSERT_EQ(inbox->generalRows().size(), 1) << "the alerts this device holds stay listed";
    EXPECT_EQ(inbox->generalRows()[0]->item().id, QStringLiteral("reply-1"));
    EXPECT_TRUE(inbox->generalRows()[0]->isVisible());
    EXPECT_TRUE(inbox->approvalRows().isEmpty());
    EXPECT_EQ(shownText(inbox, "inboxError"), QString());
    EXPECT_EQ(shownRequestText(m_window.get()), QString());
    saveScreenshotOver(m_window.get(), inbox, QStringLiteral("bid-approval-inbox-offline-alerts"));
    closeInbox(inbox);

    // Back: opened again, the approvals load, the alert stays and the offline line goes.
    ASSERT_TRUE(m_own.start());
    inbox = pressAndWaitForInbox();
    ASSERT_NE(inbox, nullptr);
    // Both conditions are awaited together, because the list and the line need not change at the
    // same moment.
    EXPECT_TRUE(waitFor([&] { return inbox->approvalRows().size() == 1 && shownText(inbox, "inboxStale").isEmpty(); }))
        << shownText(inbox, "inboxStale").toStdString();
    EXPECT_EQ(inbox->generalRows().size(), 1);
    EXPECT_EQ(shownText(inbox, "inboxError"), QString());
    closeInbox(inbox);
}

TEST_F(InboxOverItsOwnBackend, openedWhileTheAppKnowsItIsOfflineTheLoadedListSaysSoAndLosesTheLineOnceTheBackendAnswers) {
    issueTo(*m_director, {}, "Library");
    showAs(m_ownDirector);
    ASSERT_TRUE(waitFor([&] { return approvals().hasData() && approvals().value().size() == 1; }));

    // Away: another page's read finds no backend (the window's offline banner shows); the inbox's
    // own list has not been asked for since and still holds what it loaded.
    m_own.stop();
    // This failed read on another table is what tells the client that its backend is unreachable.
    // The kind of exception does not matter here.
    EXPECT_ANY_THROW(run(m_ownDirector.client->from(QStringLiteral("projects")).select().execute()));
    ASSERT_FALSE(m_ownDirector.client->core()->reachability()->isReachable());
    // The approvals provider must still hold plain data without an error. That proves that the
    // line expected below comes from the client's reachability and not from a failed list.
    ASSERT_TRUE(approvals().hasData() && !approvals().hasError());
    BidApprovalInboxDialog* inbox = pressAndWaitForInbox();
    ASSERT_NE(inbox, nullptr);
    EXPECT_TRUE(waitFor([&] { return shownText(inbox, "inboxStale") == backend::offlineFailureText(); }))
        << "shown: " << shownText(inbox, "inboxStale").toStdString();
    EXPECT_EQ(inbox->approvalRows().size(), 1) << "what was loaded stays listed";
    EXPECT_EQ(shownText(inbox, "inboxError"), QString());
    EXPECT_EQ(shownRequestText(m_window.get()), QString());
    saveScreenshotOver(m_window.get(), inbox, QStringLiteral("bid-approval-inbox-known-offline"));
    closeInbox(inbox);

    // Back: opened again, the inbox asks again and the offline line goes once the backend answers.
    ASSERT_TRUE(m_own.start());
    inbox = pressAndWaitForInbox();
    ASSERT_NE(inbox, nullptr);
    EXPECT_TRUE(waitFor([&] { return shownText(inbox, "inboxStale").isEmpty() && inbox->approvalRows().size() == 1; }))
        << shownText(inbox, "inboxStale").toStdString();
    EXPECT_TRUE(m_ownDirector.client->core()->reachability()->isReachable());
    closeInbox(inbox);
}

TEST_F(InboxOverItsOwnBackend, whileTheBackendIsAwayTheLoadedApprovalsStayAndARefreshLoadsThemOnceItAnswers) {
    issueTo(*m_director, {}, "Library");
    showAs(m_ownDirector);
    ASSERT_TRUE(waitFor([&] { return approvals().hasData() && approvals().value().size() == 1; }));
    // The badge has to show the loaded request before the service stops, or the later check that
    // it keeps its 1 would prove nothing.
    ASSERT_TRUE(waitFor([&] { return button()->badge()->count() == 1; }));

    // Away: the list is asked for again (as after a decision elsewhere) and finds no backend.
    m_own.stop();
    // Asks for the list again while nothing answers. The provider then reports an error but keeps
    // the earlier list, and the badge and the inbox must go on showing it.
    m_container.invalidate(myBidApprovalNotificationsProvider(m_company.workspaceId));
    ASSERT_TRUE(waitFor([&] { return approvals().hasError() && !approvals().isBusy(); }));
    EXPECT_EQ(button()->badge()->count(), 1) << "the badge keeps what was loaded";
    BidApprovalInboxDialog* inbox = pressAndWaitForInbox();
    ASSERT_NE(inbox, nullptr);
    ASSERT_TRUE(waitFor([&] { return !shownText(inbox, "inboxStale").isEmpty(); }));
    EXPECT_EQ(inbox->approvalRows().size(), 1) << "what was loaded before stays listed";
    EXPECT_EQ(shownText(inbox, "inboxStale"), backend::offlineFailureText());
    EXPECT_EQ(shownText(inbox, "inboxError"), QString());
    EXPECT_EQ(shownRequestText(m_window.get()), QString());
    closeInbox(inbox);

    // Back: a refresh loads the list again, and the inbox lists it without the offline line.
    ASSERT_TRUE(m_own.start());
    // This test reloads through the pulse before it opens the inbox, whereas the other tests of
    // this fixture rely on the press alone.
    refresh();
    EXPECT_TRUE(waitFor([&] { return approvals().hasData() && !approvals().isBusy(); }));
    inbox = pressAndWaitForInbox();
    ASSERT_NE(inbox, nullptr);
    EXPECT_TRUE(waitFor([&] { return inbox->approvalRows().size() == 1; }));
    EXPECT_EQ(shownText(inbox, "inboxStale"), QString());
    EXPECT_EQ(button()->badge()->count(), 1);
    closeInbox(inbox);
}

// The review sits on the dark dashboard: every text of it, the fact labels on their grey tiles and
// the footer's Cancel too, reads on what it is drawn on, in each window size.
class InboxReviewInAWindow : public InboxHost, public ::testing::WithParamInterface<QSize> {};

TEST_P(InboxReviewInAWindow, everyTextOfTheReviewReadsOnItsPanel) {
    const QSize size = GetParam();
    issueTo(*m_director, {}, "Library");
    showAs(*m_director, size.width(), size.height());
    BidApprovalInboxDialog* inbox = pressAndWaitForInbox();
    ASSERT_NE(inbox, nullptr);
    ASSERT_TRUE(waitFor([&] { return inbox->approvalRows().size() == 1; }));
    QTest::mouseClick(inbox->approvalRows()[0], Qt::LeftButton);
    BidDecisionReviewDialog* review = nullptr;
    // The review does not appear within the click: the request is marked read first, and the
    // dialog opens only after that has succeeded.
    ASSERT_TRUE(waitFor([&] {
        review = m_window->findChild<BidDecisionReviewDialog*>();
        return review && review->isVisible();
    }));
    // An empty result means that no unreadable text was found, and otherwise the failure prints
    // what was. The name carries the width so that the three runs stay apart, so new sizes need a
    // width of their own.
    EXPECT_EQ(unreadableTexts(review, QStringLiteral("bid-decision-review-%1").arg(size.width())), "");
}

INSTANTIATE_TEST_SUITE_P(UsualWindows, InboxReviewInAWindow, ::testing::Values(QSize(1440, 900), QSize(1280, 720), QSize(960, 640)));

// Follows one request from the approver's inbox through a refused and an accepted attempt to the
// stored result, and then opens it as the copy recipient, first with the outcome and then as it
// looked before the decision.
TEST_F(InboxHost, theApproverRecordsADecisionAndTheCopySeesTheOutcome) {
    const QString tenderId = issueTo(*m_director, {m_copy.get()}, "Library");
    showAs(*m_director);
    BidApprovalInboxDialog* inbox = pressAndWaitForInbox();
    ASSERT_NE(inbox, nullptr);
    ASSERT_TRUE(waitFor([&] { return inbox->approvalRows().size() == 1; }));
    QTest::mouseClick(inbox->approvalRows()[0], Qt::LeftButton);
    BidDecisionReviewDialog* review = nullptr;
    ASSERT_TRUE(waitFor([&] {
        review = m_window->findChild<BidDecisionReviewDialog*>();
        return review && review->isVisible();
    }));
    // No wait is needed, because the read mark is stored before the review opens. The role filter
    // matters: the copy recipient has a row for the same tender, and that one says nothing about
    // the approver.
    EXPECT_FALSE(m_company.value(QStringLiteral("SELECT coalesce(read_at::text, '') FROM intelligence_bid_approval_notifications "
                                                "WHERE tender_id = $1::uuid AND notification_role = 'approver'"),
                                 {tenderId})
                     .isEmpty());
    EXPECT_NE(inbox->approvalRows()[0]->findChild<QLabel*>(QStringLiteral("unreadDot")), nullptr) << "not reloaded until the review closes";
    EXPECT_EQ(labelText(review, "reviewTitle"), QStringLiteral("Library"));
    EXPECT_EQ(labelText(review, "reviewSubtitle"), QStringLiteral("County Council \u00b7 Prepared by Sam Estimator \u00b7 Lead estimator"));
    QStringList facts;
    for (QLabel* value : review->findChildren<QLabel*>(QStringLiteral("reviewFactValue"))) {
        facts << value->text();
    }
    // The order is part of the check. The value is rounded to whole pounds, so 1250000.4 reads
    // 1,250,000. The date goes through reviewDateText instead of being spelled out, so this line
    // covers its place among the facts and not its format.
    EXPECT_EQ(facts, (QStringList{QStringLiteral("County Council"), QStringLiteral("GBP 1,250,000"), reviewDateText(Json("2026-05-01T11:00:00.000Z")),
                                  QStringLiteral("12.5%"), QStringLiteral("No Bid"), QStringLiteral("Dana Director")}));
    QStringList sections;
    for (QLabel* label : review->findChildren<QLabel*>(QStringLiteral("reviewSectionLabel"))) {
        sections << label->text();
    }
    // Just two sections for three texts in the pack: strategic_fit holds nothing but spaces, so
    // its heading is left out along with its text.
    EXPECT_EQ(sections, (QStringList{QStringLiteral("EXECUTIVE SUMMARY"), QStringLiteral("KEY RISKS & CONTROLS")}));
    // "Bid" is chosen whatever the pack recommends.
    EXPECT_EQ(review->decision(), QStringLiteral("bid"));
    saveScreenshotOver(m_window.get(), review, QStringLiteral("bid-decision-review-approver"));

    QPushButton* conditional = nullptr;
    // The choices share one object name, so the wanted one is found by its caption.
    for (QPushButton* segment : review->findChildren<QPushButton*>(QStringLiteral("decisionSegment"))) {
        if (segment->text() == QStringLiteral("Conditional Bid")) {
            conditional = segment;
        }
    }
    ASSERT_NE(conditional, nullptr);
    auto* record = review->findChild<QPushButton*>(QStringLiteral("recordDecision"));
    // The button names what it records, and the choice stands beside it, outside the scrolled pack.
    EXPECT_EQ(record->text(), QStringLiteral("Record decision: Bid"));
    auto* pack = review->findChild<QWidget*>(QStringLiteral("reviewBody"));
    ASSERT_TRUE(pack);
    for (QPushButton* segment : review->findChildren<QPushButton*>(QStringLiteral("decisionSegment"))) {
        EXPECT_FALSE(pack->isAncestorOf(segment)) << segment->text().toStdString();
        // A region that is not empty means that part of the button is really on show, not clipped
        // away by a parent.
        EXPECT_FALSE(segment->visibleRegion().isEmpty()) << segment->text().toStdString();
    }
    QTest::mouseClick(conditional, Qt::LeftButton);
    EXPECT_EQ(record->text(), QStringLiteral("Record decision: Conditional Bid"));
    QTest::mouseClick(record, Qt::LeftButton);
    // A conditional bid needs a reason. The attempt is stopped before anything is sent: there is a
    // message, the review does not go into its saving state, and the tender's gate in the database
    // is unchanged.
    EXPECT_EQ(snackBarText(review), QStringLiteral("Add the director rationale or conditions first."));
    EXPECT_FALSE(review->isSaving());
    EXPECT_EQ(m_company.value(QStringLiteral("SELECT bid_gate_status FROM intelligence_tenders WHERE id = $1::uuid"), {tenderId}),
              QStringLiteral("not_requested"));

    // The spaces around the note are deliberate, as the stored text further down must come back
    // trimmed.
    QTest::keyClicks(review->findChild<QPlainTextEdit*>(QStringLiteral("directorNotes")), QStringLiteral("  Cap the design risk  "));
    QTest::mouseClick(record, Qt::LeftButton);
    // Checked straight after the click with no wait between, so the review has to enter its saving
    // state and disable the button before it waits for the backend. That is what keeps a second
    // click from recording the decision twice.
    EXPECT_TRUE(review->isSaving());
    EXPECT_FALSE(record->isEnabled());
    EXPECT_TRUE(review->findChild<QWidget*>(QStringLiteral("savingRing"))->isVisible());
    saveScreenshotOver(m_window.get(), review, QStringLiteral("bid-decision-review-saving"));
    // The review closes by itself once the decision is stored. After a failure it stays open, so
    // its disappearance is the sign of success.
    ASSERT_TRUE(waitFor([&] { return m_window->findChild<BidDecisionReviewDialog*>() == nullptr; }));
    // The tender's gate reads plain "bid" for a conditional bid too. That it was conditional is
    // kept with the notification, where the copy recipient's outcome title gets it.
    EXPECT_EQ(m_company.value(QStringLiteral("SELECT bid_gate_status FROM intelligence_tenders WHERE id = $1::uuid"), {tenderId}),
              QStringLiteral("bid"));
    EXPECT_EQ(m_company.value(QStringLiteral("SELECT response_notes FROM intelligence_bid_approval_notifications "
                                             "WHERE tender_id = $1::uuid AND notification_role = 'approver'"),
                              {tenderId}),
              QStringLiteral("Cap the design risk"));
    ASSERT_TRUE(waitFor([&] { return labelText(inbox, "nothingOutstanding") == QStringLiteral("Nothing outstanding"); }))
        << "decided and read: the request leaves the inbox";
    QTest::keyClick(inbox, Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return m_window->findChild<BidApprovalInboxDialog*>() == nullptr; }));

    // The copy recipient reads the outcome, without decision controls or footer.
    const BidApprovalNotification copied = m_company.mine(*m_copy, tenderId);
    EXPECT_EQ(copied.status, QStringLiteral("outcome_available"));
    // Declared before the two dialogs that use it, so it outlives them when the test ends.
    ProviderContainer copyState;
    copyState.overrideWithValue(auth::supabaseProvider, m_copy->client.get());
    BidDecisionReviewDialog outcome(copyState, m_company.workspaceId, copied, m_window.get());
    outcome.show();
    QTest::qWait(50);
    EXPECT_EQ(labelText(&outcome, "outcomeTitle"), QStringLiteral("Conditional Bid DECISION RECORDED"));
    EXPECT_EQ(labelText(&outcome, "outcomeNotes"), QStringLiteral("Cap the design risk"));
    EXPECT_EQ(outcome.findChild<QWidget*>(QStringLiteral("reviewFooter")), nullptr);
    EXPECT_TRUE(outcome.findChildren<QPushButton*>(QStringLiteral("decisionSegment")).isEmpty());
    saveScreenshotOver(m_window.get(), &outcome, QStringLiteral("bid-decision-review-outcome"));

    // The same notification put back by hand to how it stood before the decision. Status, outcome
    // and notes are changed together, since an outcome left in place would contradict "pending".
    // The database is not touched.
    BidApprovalNotification before = copied;
    before.status = QStringLiteral("pending");
    before.decisionOutcome.reset();
    before.responseNotes.reset();
    BidDecisionReviewDialog copyView(copyState, m_company.workspaceId, before, m_window.get());
    copyView.show();
    QTest::qWait(50);
    // The request is pending here, as it was for the approver, yet nothing can be decided: the
    // recipient's role governs the controls, not just the status.
    EXPECT_EQ(copyView.findChild<QWidget*>(QStringLiteral("reviewFooter")), nullptr);
    EXPECT_EQ(copyView.findChild<QWidget*>(QStringLiteral("outcomePanel")), nullptr);
    EXPECT_TRUE(copyView.findChildren<QPushButton*>(QStringLiteral("decisionSegment")).isEmpty());
    saveScreenshotOver(m_window.get(), &copyView, QStringLiteral("bid-decision-review-copy"));
}

// Fails the bid approval calls as a lost connection would.
class RefusingApprovals final : public PreconstructionRepository {
public:
    // Counted at the start of each attempt, before the failure, so a test can tell a call that
    // failed from one that was never made.
    int decisions = 0;
    // This and the other calls outside bid approval finish at once with empty results, so the
    // failures come from the two approval methods that throw.
    QCoro::Task<void> updateTender(QString, Json, std::optional<QString>, std::optional<QString>) override { co_return; }
    QCoro::Task<std::optional<QString>> findTenderIdForProject(QString) override { co_return std::nullopt; }
    QCoro::Task<Json> createManualLead(ManualLeadRequest) override { co_return Json(); }
    QCoro::Task<LeadActionJournalEntry> addLeadActionJournalEntry(LeadActionJournalRequest) override {
        co_return LeadActionJournalEntry();
    }
    QCoro::Task<Json> receiveTenderFromLead(TenderFromLeadRequest) override { co_return Json(); }
    // Listing succeeds, with one request addressed to the approver. The inbox needs that row so
    // that there is something to click before the read mark fails.
    QCoro::Task<QList<BidApprovalNotification>> listMyBidApprovalNotifications(QString) override {
        BidApprovalNotification request;
        request.id = QStringLiteral("n1");
        request.role = QStringLiteral("approver");
        co_return QList<BidApprovalNotification>{request};
    }
    // The co_return after the throw keeps this a coroutine, so the failure reaches whoever awaits
    // the task.
    QCoro::Task<void> markBidApprovalNotificationRead(QString) override {
        throw std::runtime_error("connection refused");
        co_return;
    }
    QCoro::Task<void> respondToBidApproval(QString, QString, BidApprovalNotification) override {
        ++decisions;
        // The pause leaves a moment in which the save is under way, so the test can see isSaving
        // before the failure arrives.
        co_await delay(std::chrono::milliseconds(50));
        throw std::runtime_error("connection refused");
    }
};

// Uses the failing repository in place of a backend. The first half lets a decision fail in the
// review, and the second lets the read mark fail in the inbox.
TEST(BidApprovalFailures, aFailedDecisionKeepsTheChoiceAndNotesAndAFailedReadMarkOpensNoReview) {
    auto repository = std::make_shared<RefusingApprovals>();
    ProviderContainer container;
    // The provider is given the base type, so the pointer is converted explicitly. The test keeps
    // the derived one to read its count of decisions.
    container.overrideWithValue(preconstructionRepositoryProvider, std::shared_ptr<PreconstructionRepository>(repository));
    container.overrideWithValue(auth::currentUserIdProvider, std::optional<QString>(QStringLiteral("u1")));
    QWidget window;
    window.resize(1000, 800);
    window.show();

    BidApprovalNotification request;
    request.id = QStringLiteral("n1");
    request.role = QStringLiteral("approver");
    BidDecisionReviewDialog review(container, QStringLiteral("w1"), request, &window);
    review.show();
    for (QPushButton* segment : review.findChildren<QPushButton*>(QStringLiteral("decisionSegment"))) {
        if (segment->text() == QStringLiteral("No Bid")) {
            QTest::mouseClick(segment, Qt::LeftButton);
        }
    }
    // Notes are typed so that the attempt is not held back for a missing reason and really reaches
    // the repository.
    QTest::keyClicks(review.findChild<QPlainTextEdit*>(QStringLiteral("directorNotes")), QStringLiteral("Too thin"));
    QTest::mouseClick(review.findChild<QPushButton*>(QStringLiteral("recordDecision")), Qt::LeftButton);
    EXPECT_TRUE(review.isSaving());
    ASSERT_TRUE(waitFor([&] { return !review.isSaving(); }));
    // Exactly one call: a failure is not retried behind the user's back, and another try is left
    // to the button, which must be enabled again.
    EXPECT_EQ(repository->decisions, 1);
    EXPECT_TRUE(review.isVisible()) << "stays open for another try";
    EXPECT_EQ(review.decision(), QStringLiteral("no_bid"));
    EXPECT_EQ(review.findChild<QPlainTextEdit*>(QStringLiteral("directorNotes"))->toPlainText(), QStringLiteral("Too thin"));
    EXPECT_TRUE(review.findChild<QPushButton*>(QStringLiteral("recordDecision"))->isEnabled());
    EXPECT_TRUE(snackBarText(&review).isEmpty()) << "no message for a failed decision";
    review.close();

    // Shares the container with the review above, so it gets the same repository: the list loads
    // and the click then fails on the read mark.
    BidApprovalInboxDialog inbox(container, QStringLiteral("w1"), {}, {}, &window);
    inbox.show();
    ASSERT_TRUE(waitFor([&] { return inbox.approvalRows().size() == 1; }));
    QTest::mouseClick(inbox.approvalRows()[0], Qt::LeftButton);
    // A review that must not appear cannot be waited for, so the test gives it a fixed time in
    // which it could have opened and then looks.
    QTest::qWait(200);
    EXPECT_EQ(inbox.findChild<BidDecisionReviewDialog*>(), nullptr);
}

} // namespace CORVANE_UNIT_ID
} // namespace
