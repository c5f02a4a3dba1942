// The operator changes the status of a deletion request from the console over the local backend:
// a cancelled confirmation writes nothing, a confirmed one records the close and reloads the
// console, and a change the backend did not record says so.
#include "features/admin/data/admin_providers.h"
#include "features/admin/presentation/admin_dashboard_page.h"
#include "features/admin/presentation/deletion_requests_panel.h"

#include "backend/support/backend_fixture.h"
#include "core/backend/backend_test_client.h"
#include "core/state/provider_container.h"
#include "core/theme/corvane_theme.h"
#include "features/auth/data/auth_providers.h"
#include "support/wait_for.h"
#include "support/widget_lookup.h"

#include <QApplication>
#include <QMenu>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <crypt.h>

#include <gtest/gtest.h>

#include "support/qstring_printer.h"

namespace corvane::admin {
namespace {
namespace CORVANE_UNIT_ID {

using testing::BackendFixture;
using testing::TestUser;
using testing::waitFor;

// Gives the user a known password hash and then signs in with that password, so the returned
// client holds a session of its own and not just a token set from outside. The sign-in finishes
// before the client is returned.
std::unique_ptr<backend::SupabaseClient> operatorSignedIn(const BackendFixture& fixture,
                                                          const TestUser& user) {
    // With no random bytes passed in, the library draws the salt itself. It returns an allocated
    // string that the caller has to free, which happens once the hash has been made.
    char* setting = crypt_gensalt_ra("$y$", 0, nullptr, 0);
    crypt_data state{};
    // crypt_r returns a pointer into `state`. The QByteArray copies the text, so the hash does not
    // depend on that buffer.
    const QByteArray hash(crypt_r("Status-pass-1", setting, &state));
    free(setting);
    fixture.sql(
        QStringLiteral("UPDATE auth.users SET encrypted_password = $2 WHERE id = $1::uuid RETURNING id"),
        {user.id, QString::fromLatin1(hash)});
    auto client = testing::makeClient();
    testing::run(client->auth().signInWithPassword(user.email, QStringLiteral("Status-pass-1")));
    return client;
}

// The whole console page runs over the local backend, signed in as a platform administrator. The
// database may hold requests from other tests, so everything here is looked up by the id of this
// test's own request.
class DeletionRequestStatusBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        CorvaneTheme::apply(&m_window, CorvaneTheme::light());
        new QVBoxLayout(&m_window);
        m_window.layout()->setContentsMargins(0, 0, 0, 0);
        m_window.resize(1280, 900);
        m_window.show();
        m_requester = m_fixture.createUser(QStringLiteral("status-requester"));
        m_operator = m_fixture.createUser(QStringLiteral("status-operator"));
        m_fixture.makePlatformAdmin(m_operator);
        // Dated ahead of every other test's requests, so it heads the panel's newest eight.
        m_requestId = json::textOr(m_fixture.insert(QStringLiteral("account_deletion_requests"),
                                                    Json{{"user_id", m_requester.id.toStdString()},
                                                         {"scope", "personal_account"},
                                                         {"requested_at", "2099-01-01T00:00:00Z"}})["id"]);
    }
    void TearDown() override {
        // The page is built on the container, so it has to go first. Left to the window, it would
        // outlive the container, because the window is declared earlier and is therefore destroyed
        // later.
        delete m_page.data();
        m_container.reset();
        // Removes this test's row and no other. It finds nothing to delete when the test has
        // already taken the row away, which is fine.
        m_fixture.execute(QStringLiteral("DELETE FROM public.account_deletion_requests WHERE id = '") +
                          m_requestId + QStringLiteral("'"));
    }

    void openConsole() {
        // The sign-in and the override come before the page is created, so that the page's
        // providers find the signed-in client from the start.
        m_client = operatorSignedIn(m_fixture, m_operator);
        m_container->overrideWithValue(auth::supabaseProvider, m_client.get());
        AdminDashboardPage::Options options;
        options.deletionRequestsPanel = buildDeletionRequestsPanel;
        m_page = new AdminDashboardPage(*m_container, nullptr, std::move(options), &m_window);
        m_window.layout()->addWidget(m_page);
        m_page->show();
    }
    // The row of this test's request once the console lists it.
    DeletionRequestRow* ownRow() {
        DeletionRequestRow* found = nullptr;
        waitFor(
            [&] {
                // Cleared on every poll: a reload may have destroyed the row found in the previous
                // one, and its pointer must not be returned.
                found = nullptr;
                for (DeletionRequestRow* row : m_page->findChildren<DeletionRequestRow*>()) {
                    if (row->isVisible() && row->request().id == m_requestId) {
                        found = row;
                    }
                }
                return found != nullptr;
            },
            20000);
        // Null if the request has not shown up after 20 seconds, so callers check the result.
        return found;
    }
    // Goes from the row to its status menu and on to the confirmation dialog. A step that does not
    // happen is reported as a failure and gives null, so callers assert on the result before using
    // it.
    QDialog* choose(const QString& label) {
        DeletionRequestRow* row = ownRow();
        if (!row) {
            ADD_FAILURE() << "the request is not listed";
            return nullptr;
        }
        // The control column sits below the window's fold: the chip is pressed where it stands.
        row->statusChip()->click();
        QMenu* menu = nullptr;
        waitFor(
            [&] {
                // The menu is found as the application's active popup. A popup of another kind
                // makes the cast null, and the wait goes on.
                menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                return menu && menu->isVisible();
            },
            5000);
        if (!menu) {
            ADD_FAILURE() << "no status menu";
            return nullptr;
        }
        for (QAction* action : menu->actions()) {
            if (action->text() == label) {
                // Clicks in the middle of the entry, so the choice passes through the menu's own
                // mouse handling. A label that is not in the menu clicks nothing, and no dialog
                // follows from it.
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            }
        }
        return testing::waitForDialog(&m_window, "deletionRequestStatusDialog");
    }
    // Puts three facts into one text: the status, who resolved it and whether a time was set, for
    // example "pending nobody false". The coalesce is needed because joining text with null gives
    // null in SQL, which would lose the status too.
    QString storedStatus() const {
        return m_fixture.sqlValue(
            QStringLiteral(
                "SELECT status || ' ' || coalesce(resolved_by::text, 'nobody') || ' '"
                " || (resolved_at IS NOT NULL) FROM public.account_deletion_requests WHERE id = $1::uuid"),
            {m_requestId});
    }

    BackendFixture m_fixture;
    TestUser m_requester;
    TestUser m_operator;
    QString m_requestId;
    QWidget m_window;
    std::unique_ptr<backend::SupabaseClient> m_client;
    std::unique_ptr<ProviderContainer> m_container = std::make_unique<ProviderContainer>();
    QPointer<AdminDashboardPage> m_page;
};

TEST_F(DeletionRequestStatusBackendTest, cancellingTheCompletionLeavesTheRowAndConfirmingRecordsTheClose) {
    openConsole();
    QDialog* question = choose(QStringLiteral("Completed"));
    ASSERT_TRUE(question);
    QTest::mouseClick(question->findChild<QPushButton*>(QStringLiteral("deletionRequestStatusCancel")),
                      Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !question || !question->isVisible(); }));
    // There is no event to wait for when nothing should happen, so a short pause gives an unwanted
    // write or message time to appear.
    QTest::qWait(300);
    EXPECT_EQ(storedStatus(), QStringLiteral("pending nobody false"));
    EXPECT_TRUE(testing::snackBarText(&m_window).isEmpty());

    // The operator records the outcome and confirms with Enter, as the filled button promises.
    question = choose(QStringLiteral("Completed"));
    ASSERT_TRUE(question);
    auto* note = question->findChild<QLineEdit*>(QStringLiteral("deletionRequestStatusNote"));
    ASSERT_TRUE(note);
    EXPECT_EQ(note->placeholderText(), QStringLiteral("Outcome note (optional)"));
    note->setFocus();
    QTest::keyClicks(note, QStringLiteral("Account and data erased"));
    QTest::keyClick(note, Qt::Key_Return);
    // The message shows that the update has come back, so the row is read only after it.
    ASSERT_TRUE(waitFor(
        [&] { return testing::snackBarText(&m_window) == QStringLiteral("Deletion request updated."); },
        20000));
    // The close is recorded with the id of the signed-in operator and with a time, not just with
    // the new status.
    EXPECT_EQ(storedStatus(), QStringLiteral("completed ") + m_operator.id + QStringLiteral(" true"));
    EXPECT_EQ(m_fixture.sqlValue(QStringLiteral("SELECT resolution_note FROM public.account_deletion_requests "
                                                  "WHERE id = $1::uuid"),
                                   {m_requestId}),
              QStringLiteral("Account and data erased"));
    // The summary was dropped: the one loaded again holds the request closed, and the panel no longer lists
    // it.
    ASSERT_TRUE(waitFor(
        [&] {
            const auto summary = m_container->read(adminDashboardSummaryProvider);
            // A summary that is still loading counts as "not yet". Once it is there, the request
            // must be closed if it is in the list, and a list without it is accepted too.
            if (!summary.hasData() || summary.isBusy()) {
                return false;
            }
            for (const AdminDeletionRequest& request : summary.valueIfAny()->deletionRequests) {
                if (request.id == m_requestId) {
                    return !request.isOpen();
                }
            }
            return true;
        },
        20000));
    // Waited for separately, because the rows on the page may change a little later than the
    // summary they are built from.
    EXPECT_TRUE(waitFor([&] {
        for (DeletionRequestRow* row : m_page->findChildren<DeletionRequestRow*>()) {
            if (row->isVisible() && row->request().id == m_requestId) {
                return false;
            }
        }
        return true;
    }));
}

TEST_F(DeletionRequestStatusBackendTest, aChangeTheBackendDidNotRecordIsReportedWithItsReason) {
    openConsole();
    // The request must be on the page before it is deleted; otherwise the console could load
    // without it and there would be no row to act on.
    ASSERT_TRUE(ownRow());
    // The request leaves the table while the operator looks at it.
    m_fixture.execute(QStringLiteral("DELETE FROM public.account_deletion_requests WHERE id = '") +
                      m_requestId + QStringLiteral("'"));
    // The menu and the question still work because the page shows the summary it loaded earlier.
    // The missing row is noticed when the change is sent.
    QDialog* question = choose(QStringLiteral("Declined"));
    ASSERT_TRUE(question);
    QTest::mouseClick(question->findChild<QPushButton*>(QStringLiteral("deletionRequestStatusConfirm")),
                      Qt::LeftButton);
    EXPECT_TRUE(waitFor(
        [&] {
            return testing::snackBarText(&m_window) ==
                   QStringLiteral(
                       "Could not update request: The request was not found or could not be changed.");
        },
        20000))
        << testing::snackBarText(&m_window).toStdString();
    // The summary stays as it was: the row is still listed.
    EXPECT_TRUE(ownRow());
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::admin
