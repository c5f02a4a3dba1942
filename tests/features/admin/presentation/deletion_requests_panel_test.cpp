// The console's account deletion requests as the operator sees them, from summaries given
// directly (the database holds neither an unknown status nor a missing time, and other tests add
// requests meanwhile): which requests are listed and how, the status menu and both confirmations.
#include "features/admin/data/admin_providers.h"
#include "features/admin/presentation/admin_dashboard_page.h"
#include "features/admin/presentation/deletion_requests_panel.h"

#include "core/backend/supabase_client.h"
#include "core/backend/supabase_provider.h"
#include "core/state/provider_container.h"
#include "core/theme/corvane_theme.h"
#include "support/screenshot.h"
#include "support/wait_for.h"
#include "support/widget_lookup.h"
#include "support/zone_scope.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "support/qstring_printer.h"

namespace corvane::admin {
namespace {
namespace CORVANE_UNIT_ID {

using testing::waitFor;

// Builds a request the way the summary builder takes it. The id is derived from the email, so
// different emails give different ids. Passing std::nullopt leaves out requested_at altogether,
// which is a different case from a text that is not a time.
Json requestRow(const QString& email, const char* status, const char* scope = "personal_account",
                std::optional<const char*> requestedAt = "2026-03-05T14:07:00Z") {
    Json row = {{"id", ("id-" + email).toStdString()},
                {"requester_email", email.toStdString()},
                {"status", status},
                {"request_scope", scope}};
    if (requestedAt) {
        row["requested_at"] = *requestedAt;
    }
    return row;
}

// Sends the rows through buildAdminDashboardSummary instead of filling a summary by hand, so
// sorting requests into open and closed is part of what is tested. The fixed time, 6 March 2026 at
// 09:00, keeps the result independent of the day the test runs.
AdminDashboardSummary summaryOf(const QList<Json>& requests) {
    AdminDashboardRows rows;
    rows.deletionRequests = requests;
    return buildAdminDashboardSummary(rows, emptyWebsiteAnalytics(),
                                      DateTime::fromQDateTime(QDateTime(QDate(2026, 3, 6), QTime(9, 0))));
}

// Returns null if no menu has appeared after 5 seconds, so callers check the result before using
// it.
QMenu* openStatusMenu(DeletionRequestRow* row) {
    row->statusChip()->click();
    QMenu* menu = nullptr;
    waitFor(
        [&] {
            menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            return menu && menu->isVisible();
        },
        5000);
    return menu;
}

void chooseStatus(QMenu* menu, const QString& label) {
    for (QAction* action : menu->actions()) {
        if (action->text() == label) {
            // Clicks the entry's place in the menu instead of triggering the action, as the
            // operator would. It returns straight away, so reaching the end of the loop means that
            // the label was missing, and the test fails.
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            return;
        }
    }
    ADD_FAILURE() << "no status " << label.toStdString();
}

// Shows the whole console page with its access right and its summary supplied as ready values, so
// the tests decide exactly which requests the panel gets.
class DeletionRequestsPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        CorvaneTheme::apply(&m_window, CorvaneTheme::light());
        new QVBoxLayout(&m_window);
        m_window.layout()->setContentsMargins(0, 0, 0, 0);
        m_window.resize(1280, 900);
        m_window.show();
    }
    void TearDown() override {
        // The page uses the container, so it is deleted before the container is reset.
        delete m_page.data();
        m_container.reset();
    }

    // The console at "/admin" as the operator opens it, holding `summary`.
    DeletionRequestsPanel* open(const AdminDashboardSummary& summary) {
        // All overrides are in place before the page is created, since the page takes its client,
        // access right and summary from this container.
        m_container->overrideWithValue(backend::supabaseProvider, m_client.get());
        m_container->overrideWith(platformAdminAccessProvider, AsyncProvider<bool>::fromValue(true));
        m_container->overrideWith(adminDashboardSummaryProvider,
                                  AsyncProvider<AdminDashboardSummary>::fromValue(summary));
        AdminDashboardPage::Options options;
        options.deletionRequestsPanel = buildDeletionRequestsPanel;
        m_page = new AdminDashboardPage(*m_container, nullptr, std::move(options), &m_window);
        m_window.layout()->addWidget(m_page);
        m_page->show();
        DeletionRequestsPanel* panel = nullptr;
        // Waits until the panel exists and is visible. If it never is, the failure is recorded
        // here, and callers still have to check the pointer before going on.
        EXPECT_TRUE(waitFor([&] {
            panel = m_page->findChild<DeletionRequestsPanel*>();
            return panel && panel->isVisible();
        }));
        return panel;
    }

    QWidget m_window;
    // The console's repository is made over the application's client, which it always has; this
    // one leads nowhere and is never asked (every step here is cancelled).
    std::unique_ptr<backend::SupabaseClient> m_client = std::make_unique<backend::SupabaseClient>(
        backend::SupabaseClientOptions{.url = QUrl(QStringLiteral("http://127.0.0.1:9")), .anonKey = QStringLiteral("unused")});
    std::unique_ptr<ProviderContainer> m_container = std::make_unique<ProviderContainer>();
    QPointer<AdminDashboardPage> m_page;
};

TEST_F(DeletionRequestsPanelTest, theNewestEightOpenRequestsAreListedAndClosedOrUnknownOnesAreNot) {
    // The times are given in UTC and shown in local time, so the zone is fixed. London is on UTC
    // in early March, which is why 14:07Z is expected as 14:07.
    const testing::ZoneScope zone("Europe/London");
    QList<Json> requests;
    const char* openStatuses[] = {"pending", "identity_check", "scheduled"};
    for (int index = 0; index < 9; ++index) {
        // The statuses repeat in threes, so rows 0, 1 and 2 show pending, identity check and
        // scheduled.
        requests.append(requestRow(QStringLiteral("open%1@example.com").arg(index), openStatuses[index % 3]));
        // The closed and the unknown request are placed after the third open one, inside the first
        // eight. If they were counted, they would take two places and push open6 and open7 out of
        // the list.
        if (index == 2) {
            requests.append(requestRow(QStringLiteral("closed@example.com"), "completed"));
            requests.append(requestRow(QStringLiteral("odd@example.com"), "archived"));
        }
    }
    DeletionRequestsPanel* panel = open(summaryOf(requests));
    ASSERT_TRUE(panel);
    // Nine requests are open, so the last one, open8, is left out.
    ASSERT_EQ(panel->rows().size(), 8);
    for (int index = 0; index < 8; ++index) {
        EXPECT_EQ(panel->rows()[index]->title(), QStringLiteral("open%1@example.com").arg(index));
    }
    EXPECT_EQ(panel->rows()[1]->statusChip()->text(), QStringLiteral("Identity check"));
    EXPECT_EQ(panel->rows()[2]->statusChip()->text(), QStringLiteral("Scheduled for deletion"));
    EXPECT_EQ(panel->rows()[0]->subtitle(), QStringLiteral("Personal account \u00B7 05 Mar 2026, 14:07"));
    // The line for an empty list does not exist while there are rows; the pointer is null.
    EXPECT_FALSE(panel->emptyLine());
    auto* heading = panel->findChild<QLabel*>(QStringLiteral("adminPanelTitle"));
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->text(), QStringLiteral("Account deletion requests"));
    EXPECT_EQ(
        panel->findChild<QLabel*>(QStringLiteral("adminPanelSubtitle"))->text(),
        QStringLiteral("Verify the requester, complete the deletion and record the outcome within 30 days."));
    // The first panel of the control column.
    QWidget* column = m_page->findChild<QWidget*>(QStringLiteral("adminControlColumn"));
    ASSERT_TRUE(column);
    EXPECT_EQ(column->layout()->itemAt(0)->widget(), panel);
    testing::saveScreenshot(panel, QStringLiteral("admin_deletion_requests_panel"));
}

TEST_F(DeletionRequestsPanelTest,
       scopesReadCompanyWorkspaceOrPersonalAccountAndAMissingTimeReadsUnavailable) {
    // London is one hour ahead of UTC in July, so 08:30Z must be shown as 09:30. This catches a
    // time that is printed without being converted.
    const testing::ZoneScope zone("Europe/London");
    // The third row has the scope "team", which is neither of the two known ones and reads as a
    // personal account. Its time cannot be read and is shown like the missing time in the second
    // row.
    DeletionRequestsPanel* panel = open(summaryOf({
        requestRow(QStringLiteral("company@example.com"), "pending", "company_workspace",
                   "2026-07-01T08:30:00Z"),
        requestRow(QStringLiteral("personal@example.com"), "pending", "personal_account", std::nullopt),
        requestRow(QStringLiteral("other@example.com"), "pending", "team", "not a time"),
    }));
    ASSERT_TRUE(panel);
    ASSERT_EQ(panel->rows().size(), 3);
    EXPECT_EQ(panel->rows()[0]->subtitle(), QStringLiteral("Company workspace \u00B7 01 Jul 2026, 09:30"));
    EXPECT_EQ(panel->rows()[1]->subtitle(), QStringLiteral("Personal account \u00B7 Date unavailable"));
    EXPECT_EQ(panel->rows()[2]->subtitle(), QStringLiteral("Personal account \u00B7 Date unavailable"));
}

TEST_F(DeletionRequestsPanelTest, onlyClosedRequestsShowTheEmptyLine) {
    // One request for each closed status: completed, declined and cancelled. None of them may
    // count as open.
    DeletionRequestsPanel* panel =
        open(summaryOf({requestRow(QStringLiteral("done@example.com"), "completed"),
                        requestRow(QStringLiteral("no@example.com"), "declined"),
                        requestRow(QStringLiteral("gone@example.com"), "cancelled")}));
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->rows().isEmpty());
    ASSERT_TRUE(panel->emptyLine());
    EXPECT_EQ(panel->emptyLine()->text(), QStringLiteral("No open account deletion requests."));
    testing::saveScreenshot(panel, QStringLiteral("admin_deletion_requests_empty"));
}

TEST_F(DeletionRequestsPanelTest, theStatusMenuOffersTheSixStatusesAndEachChangeIsConfirmedFirst) {
    DeletionRequestsPanel* panel =
        open(summaryOf({requestRow(QStringLiteral("menu@example.com"), "identity_check")}));
    ASSERT_TRUE(panel);
    ASSERT_EQ(panel->rows().size(), 1);
    DeletionRequestRow* row = panel->rows()[0];
    EXPECT_EQ(row->statusChip()->toolTip(), QStringLiteral("Update deletion workflow"));
    // The operator scrolls down to the control column.
    auto* scroll = m_page->findChild<QScrollArea*>(QStringLiteral("portalBodyScroll"));
    ASSERT_TRUE(scroll);
    // The scroll is repeated on every poll because the layout may still be moving. The whole row
    // has to lie inside the window before the menu is opened and photographed over it.
    EXPECT_TRUE(waitFor([&] {
        scroll->ensureWidgetVisible(row);
        const QRect inWindow(row->mapTo(&m_window, QPoint(0, 0)), row->size());
        return m_window.rect().contains(inWindow);
    }));

    QMenu* menu = openStatusMenu(row);
    ASSERT_TRUE(menu);
    QStringList labels;
    for (QAction* action : menu->actions()) {
        labels << action->text();
    }
    // Compares whole lists, so the order of the statuses is checked along with their names.
    EXPECT_EQ(labels, (QStringList{QStringLiteral("Pending review"), QStringLiteral("Identity check"),
                                   QStringLiteral("Scheduled for deletion"), QStringLiteral("Completed"),
                                   QStringLiteral("Declined"), QStringLiteral("Cancelled")}));
    testing::saveScreenshotWithPopup(&m_window, menu, QStringLiteral("admin_deletion_status_menu"));

    // The status the request already has asks nothing.
    chooseStatus(menu, QStringLiteral("Identity check"));
    // The dialog must not appear, so there is nothing to wait for. The pause gives a wrongly
    // opened one time to show up.
    QTest::qWait(300);
    EXPECT_FALSE(m_window.findChild<QDialog*>(QStringLiteral("deletionRequestStatusDialog")));

    // Choosing an entry closes the menu, so it is opened again for every choice.
    menu = openStatusMenu(row);
    ASSERT_TRUE(menu);
    chooseStatus(menu, QStringLiteral("Scheduled for deletion"));
    QDialog* question = testing::waitForDialog(&m_window, "deletionRequestStatusDialog");
    ASSERT_TRUE(question);
    EXPECT_EQ(question->findChild<QLabel*>(QStringLiteral("deletionRequestStatusTitle"))->text(),
              QStringLiteral("Update request"));
    EXPECT_EQ(question->findChild<QLabel*>(QStringLiteral("deletionRequestStatusMessage"))->text(),
              QStringLiteral("Change this request to Scheduled for deletion?\n\nRequest from menu@example.com "
                             "(Personal account)"));
    // Only a step that closes the request asks for its outcome.
    EXPECT_FALSE(question->findChild<QLineEdit*>(QStringLiteral("deletionRequestStatusNote")));
    testing::saveScreenshotOver(&m_window, question, QStringLiteral("admin_deletion_update_confirmation"));
    // Escape has to leave the question without confirming it, just as the Cancel button does
    // further down.
    QTest::keyClick(question, Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return !question || !question->isVisible(); }));

    menu = openStatusMenu(row);
    ASSERT_TRUE(menu);
    // Completing has a title and a warning of its own instead of the general question used for the
    // scheduled step, and it offers the note field.
    chooseStatus(menu, QStringLiteral("Completed"));
    question = testing::waitForDialog(&m_window, "deletionRequestStatusDialog");
    ASSERT_TRUE(question);
    EXPECT_EQ(question->findChild<QLabel*>(QStringLiteral("deletionRequestStatusTitle"))->text(),
              QStringLiteral("Confirm deletion completed"));
    EXPECT_EQ(
        question->findChild<QLabel*>(QStringLiteral("deletionRequestStatusMessage"))->text(),
        QStringLiteral(
            "Only mark this completed after the authentication account and applicable personal data have "
            "actually "
            "been deleted, while retaining only records required by law or shared project "
            "obligations.\n\nRequest from menu@example.com (Personal account)"));
    EXPECT_TRUE(question->findChild<QLineEdit*>(QStringLiteral("deletionRequestStatusNote")));
    EXPECT_EQ(question->findChild<QPushButton*>(QStringLiteral("deletionRequestStatusCancel"))->text(),
              QStringLiteral("Cancel"));
    EXPECT_EQ(question->findChild<QPushButton*>(QStringLiteral("deletionRequestStatusConfirm"))->text(),
              QStringLiteral("Confirm"));
    testing::saveScreenshotOver(&m_window, question, QStringLiteral("admin_deletion_completed_confirmation"));
    QTest::mouseClick(question->findChild<QPushButton*>(QStringLiteral("deletionRequestStatusCancel")),
                      Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !question || !question->isVisible(); }));
    // No message on the page: neither the cancelled questions nor the choice of the current status
    // reported a change.
    EXPECT_TRUE(testing::snackBarText(&m_window).isEmpty());
}

// The operator reads each requester's note, how many requests are open, every one of them past the
// newest eight, and the closed ones with their outcome.
TEST_F(DeletionRequestsPanelTest, notesCountsEveryOpenRequestAndTheClosedOnesWithTheirOutcome) {
    const testing::ZoneScope zone("Europe/London");
    QList<Json> requests;
    for (int index = 0; index < 10; ++index) {
        requests.append(requestRow(QStringLiteral("open%1@example.com").arg(index), "pending"));
    }
    // The markup characters show that a requester's note is displayed as plain text and not as
    // formatting. The 300 letters without a space force the label to break a long word.
    requests[0]["note"] = "Closing the yard & <b>all</b> data " + std::string(300, 'x');
    Json closed = requestRow(QStringLiteral("closed@example.com"), "declined");
    closed["resolution_note"] = "Requester kept the account";
    closed["resolved_at"] = "2026-03-06T10:15:00Z";
    requests.append(closed);
    // A status the console does not know is neither open nor closed, so the twelve requests count
    // as 10 open and 1 closed.
    requests.append(requestRow(QStringLiteral("odd@example.com"), "archived"));
    DeletionRequestsPanel* panel = open(summaryOf(requests));
    ASSERT_TRUE(panel);
    ASSERT_TRUE(panel->countLabel());
    EXPECT_EQ(panel->countLabel()->text(), QStringLiteral("10 open requests \u00B7 1 closed"));
    ASSERT_EQ(panel->rows().size(), 8);
    ASSERT_TRUE(panel->rows()[0]->noteLabel());
    // The label's text may contain zero-width spaces (U+200B), which let a long word break. They
    // are taken out of a copy here, so that what remains can be compared with the note as it was
    // written.
    EXPECT_EQ(panel->rows()[0]->noteLabel()->text().remove(QChar(0x200B)),
              QStringLiteral("Note: Closing the yard & <b>all</b> data ") + QString(300, u'x'));
    // A request without a note gets no note label, so the pointer is null and not an empty label.
    EXPECT_FALSE(panel->rows()[1]->noteLabel());

    ASSERT_TRUE(panel->showAllButton());
    EXPECT_EQ(panel->showAllButton()->text(), QStringLiteral("Show all 10 open requests"));
    QTest::mouseClick(panel->showAllButton(), Qt::LeftButton);
    // The rows are fetched from the panel again after the click, which has taken the list from 8
    // to all 10.
    ASSERT_EQ(panel->rows().size(), 10);
    EXPECT_EQ(panel->rows()[9]->title(), QStringLiteral("open9@example.com"));
    EXPECT_FALSE(panel->showAllButton()->isVisible());

    ASSERT_TRUE(panel->showClosedButton());
    EXPECT_EQ(panel->showClosedButton()->text(), QStringLiteral("Show closed requests (1)"));
    QTest::mouseClick(panel->showClosedButton(), Qt::LeftButton);
    // The closed request is listed after the button is pressed, and in a list separate from the
    // open rows.
    ASSERT_EQ(panel->closedRows().size(), 1);
    DeletionRequestRow* row = panel->closedRows()[0];
    EXPECT_EQ(row->title(), QStringLiteral("closed@example.com"));
    EXPECT_EQ(row->statusChip()->text(), QStringLiteral("Declined"));
    // A closed request still shows its status on the chip but has no menu, so its status cannot be
    // changed from here.
    EXPECT_FALSE(row->statusMenu());
    ASSERT_TRUE(row->outcomeLabel());
    EXPECT_EQ(row->outcomeLabel()->text(),
              QStringLiteral("Closed 06 Mar 2026, 10:15 \u00B7 Outcome: Requester kept the account"));
    // The note wraps to its own height inside its line.
    QLabel* note = panel->rows()[0]->noteLabel();
    // The height must cover what the wrapped text needs at the current width, and more than 20
    // pixels rules out a label squeezed to a single line. The sizes are printed on failure because
    // they depend on the layout.
    EXPECT_TRUE(waitFor([&] { return note->height() >= note->heightForWidth(note->width()) && note->height() > 20; }))
        << note->height() << " " << note->heightForWidth(note->width()) << " " << note->width();
    // A newly added row gets its position when the layout runs, so the test waits until it lies
    // below the last open row.
    EXPECT_TRUE(waitFor([&] { return row->isVisible() && row->y() > panel->rows()[9]->y() + 20; }));
    testing::saveScreenshot(panel, QStringLiteral("admin_deletion_requests_all_and_closed"));
    // The same button hides the closed requests again. The row pointer taken above must not be
    // used after this click.
    QTest::mouseClick(panel->showClosedButton(), Qt::LeftButton);
    EXPECT_TRUE(panel->closedRows().isEmpty());
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::admin
