// The header's inbox button on the dashboard over the local backend, used as a member would: its
// badge counts the dashboard's alerts, its inbox lists them, choosing one opens it, and "Mark all
// as read" records every alert reviewed; an inbox whose list gets no answer says so after the
// list read limit.
#include "dashboard_page_fixture.h"

#include "features/dashboard/data/dashboard_reviewed_marks.h"
#include "features/dashboard/presentation/page/dashboard_header.h"
#include "features/preconstruction/presentation/bid_approval_notifications/bid_approval_inbox_dialog.h"
#include "features/preconstruction/presentation/bid_approval_notifications/bid_approval_notification_button.h"

#include "core/backend/backend_error.h"
#include "core/backend/list_read_limit.h"
#include "core/storage/app_preferences.h"
#include "shared/badges/header_count_badge.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "support/screenshot.h"
#include "support/wait_for.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::dashboard;
using namespace corvane::preconstruction;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// Finds a row by the id of its notification, so the caller does not depend on the order of the
// list. Returns nullptr when no row carries the id.
GeneralNotificationRow* inboxRowWithId(BidApprovalInboxDialog* inbox, const QString& id) {
    for (GeneralNotificationRow* row : inbox->generalRows()) {
        if (row->item().id == id) {
            return row;
        }
    }
    return nullptr;
}

TEST_F(DashboardPageTest, theInboxButtonListsTheAlertsOpensTheChosenOneAndMarksThemAllReviewed) {
    const QString projectId = m_fixture.createProject(m_workspaceId, QStringLiteral("Depot"));
    // Two action items give the dashboard at least two alerts, so one can be opened on its own and
    // another is still left for "Mark all as read".
    for (const char* title : {"Fix the gate", "Paint the fence"}) {
        m_fixture.sql(QStringLiteral("INSERT INTO public.project_action_items (project_id, workspace_id, category, title) "
                                     "VALUES ($1::uuid, $2::uuid, 'Action', $3) RETURNING id"),
                      {projectId, m_workspaceId, QString::fromLatin1(title)});
    }
    // What the page handed over with each push. The reviewed keys are copied at that very moment,
    // which is the only way to tell afterwards whether the alert was marked before or after its
    // screen opened.
    struct Pushed {
        QString location;
        std::optional<projects::Project> project;
        QSet<QString> reviewedAtPush;
    };
    auto pushed = std::make_shared<QList<Pushed>>();
    // The options are needed before the page exists, so the callback refers to this variable and
    // it is filled in after openAs. As a QPointer it becomes null when the page is destroyed.
    QPointer<DashboardPage> page;
    DashboardPage::Options options;
    // The task finishes at once, which to the page looks like a screen that was opened and
    // immediately left. That is why the inbox comes back below without any further step.
    options.push = [pushed, &page](QString location, std::any extra) -> QCoro::Task<void> {
        Pushed entry;
        entry.location = location;
        // The pointer form of any_cast gives null for another type instead of throwing, so a push
        // without a project is recorded with an empty `project`.
        if (const auto* project = std::any_cast<projects::Project>(&extra)) {
            entry.project = *project;
        }
        if (page) {
            entry.reviewedAtPush = dashboardReviewedClientSubmissionKeys(page->reviewScope());
        }
        pushed->push_back(entry);
        co_return;
    };
    ASSERT_NO_FATAL_FAILURE(openAs(m_owner, options));
    page = m_page.data();
    ASSERT_TRUE(waitUntilLoaded());
    ASSERT_TRUE(waitFor([&] { return m_page->inboxAlerts().size() >= 2; }, 20000)) << m_page->inboxAlerts().size();
    // Copied before anything is pressed, because the page's own list shrinks as alerts are
    // reviewed. All later counts and keys are compared with this copy.
    const QList<DashboardInboxAlert> before = m_page->inboxAlerts();

    // Enabled, first in the strip, counting the alerts: the owner has no approvals or notices.
    BidApprovalNotificationButton* button = m_page->inboxButton();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(shows(button));
    EXPECT_TRUE(button->button()->isEnabled());
    EXPECT_FALSE(shows(headerButton("dashboardNotifications")));
    QWidget* strip = m_page->navigationBar();
    // The buttons may sit in different containers, so both positions are translated into the
    // strip's coordinates before they are compared.
    EXPECT_LT(button->mapTo(strip, QPoint(0, 0)).x(), headerButton("dashboardPortfolioReview")->mapTo(strip, QPoint(0, 0)).x());
    ASSERT_TRUE(waitFor([&] { return button->badge()->count() == before.size(); })) << button->badge()->count();
    saveScreenshot(m_window.get(), QStringLiteral("dashboard_header_inbox"));

    // The inbox lists the alerts as the dashboard holds them, in its order.
    BidApprovalInboxDialog* inbox = pressInboxButton();
    ASSERT_NE(inbox, nullptr);
    const QList<GeneralNotificationRow*> rows = inbox->generalRows();
    // A fatal check, as the loop below indexes both lists with the same number.
    ASSERT_EQ(rows.size(), before.size());
    for (qsizetype index = 0; index < rows.size(); ++index) {
        const DashboardAlertNotification& alert = before[index].notification;
        const GeneralNotificationItem expected{alert.id,        alert.title,       alert.body,
                                               alert.createdAt, alert.sourceLabel, alert.unread};
        EXPECT_EQ(rows[index]->item(), expected) << index;
    }
    saveScreenshotOver(m_window.get(), inbox, QStringLiteral("dashboard_inbox"));

    // Choosing an alert marks it reviewed, then opens its screen with its project.
    QTest::mouseClick(inboxRowWithId(inbox, before[0].notification.id), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !pushed->isEmpty(); }));
    ASSERT_EQ(pushed->size(), 1);
    // The alert's notification id doubles as its key in the reviewed marks, so the same value can
    // be looked up in the set taken during the push.
    EXPECT_TRUE(pushed->at(0).reviewedAtPush.contains(before[0].notification.id)) << "marked before its screen opens";
    EXPECT_TRUE(pushed->at(0).location.startsWith(QStringLiteral("/projects/") + projectId)) << pushed->at(0).location.toStdString();
    EXPECT_TRUE(pushed->at(0).location.contains(QStringLiteral("from=notifications"))) << pushed->at(0).location.toStdString();
    ASSERT_TRUE(pushed->at(0).project);
    EXPECT_EQ(pushed->at(0).project->id, projectId);
    // The same object has to survive the redraw, not just an equal one; the badge checks that
    // follow keep using this pointer.
    EXPECT_EQ(m_page->inboxButton(), button) << "the redraw keeps the button";
    // Exactly one alert was reviewed: with two at the start the badge goes from 2 to 1.
    EXPECT_TRUE(waitFor([&] { return button->badge()->count() == before.size() - 1; })) << button->badge()->count();

    // Back from that screen the inbox opens again; "Mark all as read" records every alert.
    inbox = waitForInbox();
    ASSERT_NE(inbox, nullptr);
    auto* markAll = inbox->findChild<QPushButton*>(QStringLiteral("markAllRead"));
    ASSERT_NE(markAll, nullptr);
    ASSERT_TRUE(markAll->isVisible());
    QTest::mouseClick(markAll, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return m_page->inboxAlerts().isEmpty(); }));
    const std::optional<QString> stored = readAppSetting(dashboardReviewedSubmissionStorageKey(m_page->reviewScope()));
    ASSERT_TRUE(stored);
    QStringList keys;
    // The expected keys come from the first copy and so include the alert that was reviewed by
    // opening it. "Mark all as read" has to add to the stored marks, not replace them with the
    // remaining ones.
    for (const DashboardInboxAlert& alert : before) {
        keys << alert.notification.id;
    }
    // The alerts are in display order while the stored list is sorted, so the expected keys are
    // sorted before the two are compared.
    keys.sort();
    const Json list = Json::parse(stored->toStdString());
    ASSERT_TRUE(list.is_array());
    QStringList written;
    for (const Json& key : list) {
        written << QString::fromStdString(key.get<std::string>());
    }
    EXPECT_EQ(written, keys) << "every alert's key, sorted";
    EXPECT_TRUE(waitFor([&] { return button->badge()->count() == 0; })) << button->badge()->count();

    QTest::keyClick(inbox, Qt::Key_Escape);
    // Waits until the dialog is gone from the window's children, which means deleted and not
    // merely hidden.
    ASSERT_TRUE(waitFor([&] { return m_window->findChild<BidApprovalInboxDialog*>() == nullptr; }));
    // Marking everything as read opens no screen, so the only push is still that of the chosen
    // alert.
    EXPECT_EQ(pushed->size(), 1);
}

TEST_F(DashboardPageTest, anInboxWhoseApprovalsGetNoAnswerLeavesLoadingAndSaysTheServerDidNotAnswer) {
    // Set before the page opens, so no earlier read of the table can be answered. Only GET
    // requests for the approvals are held back; everything else passes, and the dashboard itself
    // loads normally.
    m_proxy.setRule([](const FaultProxy::Request& request) {
        return request.method == "GET" && request.isTable("intelligence_bid_approval_notifications") ? FaultProxy::Fault::Silence
                                                                                                     : FaultProxy::Fault::None;
    });
    ASSERT_NO_FATAL_FAILURE(openAs(m_owner));
    BidApprovalNotificationButton* button = nullptr;
    ASSERT_TRUE(waitFor([&] { return (button = m_page->inboxButton()) && button->button()->isEnabled(); }, 30000))
        << loadErrors().toStdString();
    QTest::mouseClick(button->button(), Qt::LeftButton);
    BidApprovalInboxDialog* inbox = nullptr;
    ASSERT_TRUE(waitFor([&] { return (inbox = m_window->findChild<BidApprovalInboxDialog*>()) && inbox->isVisible(); }));
    // Confirms that the proxy really held a request, so the message below can be put down to the
    // missing answer.
    ASSERT_TRUE(waitFor([&] { return m_proxy.silencedCount() > 0; }));

    QLabel* said = nullptr;
    // The wait has to outlast the read limit itself; the extra 15 seconds leave room for the
    // message to be drawn on a slow machine.
    EXPECT_TRUE(waitFor([&] { return (said = inbox->findChild<QLabel*>(QStringLiteral("inboxError"))) != nullptr; },
                        int(backend::kListReadLimit.count()) + 15000))
        << "still loading: " << (inbox->findChild<QWidget*>(QStringLiteral("inboxLoading")) != nullptr);
    // The expectation above lets the test go on after a timeout, so the pointer is checked here
    // before its text is read.
    ASSERT_NE(said, nullptr);
    EXPECT_EQ(said->text().toStdString(), backend::timeoutFailureText().toStdString());
    // The ring is hidden as the sentence takes its place and deleted on the next turn.
    EXPECT_TRUE(waitFor([&] { return inbox->findChild<QWidget*>(QStringLiteral("inboxLoading")) == nullptr; }));
    QTest::keyClick(inbox, Qt::Key_Escape);
}

} // namespace CORVANE_UNIT_ID
} // namespace
