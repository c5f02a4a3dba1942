/*
 * Runs the confirm-and-delete step for project records against the local backend, from its dialog
 * to its true or false result. The fixture signs a client in as the project's owner and puts that
 * client, the user id, an offline queue and a fake connectivity into the provider container handed
 * to the step. A test launches the step through start(), which returns the open dialog while the
 * result is still pending, then answers the dialog and waits for the outcome to settle. What
 * really happened is judged by counting rows in the database, apart from any cached list.
 */
#include "features/actions/presentation/delete_project_records.h"

#include "backend/support/backend_fixture.h"
#include "core/async/completion.h"
#include "core/async/run_to_completion.h"
#include "core/backend/backend_test_client.h"
#include "core/backend/supabase_client.h"
#include "core/platform/connectivity/connectivity.h"
#include "core/state/provider_container.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/auth/data/auth_providers.h"
#include "support/temp_app_data.h"
#include "support/wait_for.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace corvane::actions {
namespace {
namespace CORVANE_UNIT_ID {

using corvane::testing::BackendFixture;
using corvane::testing::callAs;
using corvane::testing::makeClient;
using corvane::testing::waitFor;

class DeleteProjectRecordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto owner = m_fixture.createUser(QStringLiteral("owner"));
        m_project = m_fixture.createProject(m_fixture.createWorkspace(owner));
        m_client = makeClient();
        // The client acts as the user who owns the workspace, so a failed delete in these tests is
        // not down to missing rights.
        callAs(*m_client, owner.token);
        // The container gets a plain pointer, and m_client keeps ownership.
        m_container.overrideWithValue(auth::supabaseProvider, m_client.get());
        m_container.overrideWithValue(auth::currentUserIdProvider, std::optional<QString>(owner.id));
        m_container.overrideWithValue(offlineActionQueueProvider, m_queue);
        m_container.overrideWithValue(connectivityProvider, std::shared_ptr<Connectivity>(std::make_shared<FakeConnectivity>()));
        m_page.resize(800, 600);
        m_page.show();
    }

    // The record is parsed from the row the backend returned, so it carries the real id that a
    // delete or a queued edit needs.
    ProjectActionItem insertRecord(const QString& title) {
        return ProjectActionItem::fromJson(m_fixture.insert(
            QStringLiteral("project_action_items"), Json{{"project_id", m_project.toStdString()}, {"title", title.toStdString()}}));
    }

    int remaining() const {
        return m_fixture.sqlValue(QStringLiteral("SELECT count(*) FROM project_action_items WHERE project_id = $1"), {m_project}).toInt();
    }

    // Starts the step and waits for its dialog.
    QDialog* start(Completion<bool>& outcome, const QList<ProjectActionItem>& records, const QString& title,
                   const QString& kind = QStringLiteral("list")) {
        // The result is passed on to outcome when the step ends, so this call does not block and
        // the test can press buttons in the meantime.
        detail::settleFrom(confirmDeleteProjectRecords(&m_page, m_container, m_project, records, title, kind), outcome);
        QDialog* dialog = nullptr;
        // The result of the wait is not checked here. The dialog stays null if none turned up,
        // which is why callers assert on it before use.
        waitFor([&]() {
            dialog = m_page.findChild<QDialog*>(QStringLiteral("deleteProjectRecordsDialog"));
            return dialog && dialog->isVisible();
        });
        return dialog;
    }

    // Looks for a label first and then for a push button, so the same call reads the title, the
    // message and the caption of the confirm button. The name has to belong to one of the two.
    static QString text(QDialog* dialog, const char* name) {
        if (auto* label = dialog->findChild<QLabel*>(QLatin1String(name))) {
            return label->text();
        }
        return dialog->findChild<QPushButton*>(QLatin1String(name))->text();
    }

    corvane::testing::TempAppData m_appData;
    BackendFixture m_fixture;
    QString m_project;
    // Members are destroyed in reverse order, so the page and the container go before the client
    // that the container points to. Moving the client below the container would break that.
    std::unique_ptr<backend::SupabaseClient> m_client;
    // The container shares this queue, so an edit queued by a test is seen by the step as well.
    std::shared_ptr<OfflineActionQueue> m_queue = std::make_shared<OfflineActionQueue>();
    ProviderContainer m_container;
    QWidget m_page;
};

TEST_F(DeleteProjectRecordsTest, dialogNamesWhatGoesAndAnythingButDeleteKeepsTheRecords) {
    const ProjectActionItem first = insertRecord(QStringLiteral("First"));
    const ProjectActionItem second = insertRecord(QStringLiteral("Second"));
    // The count in the message follows the number of records passed in: one gives "its 1 record",
    // two give "its 2 records". The "record" kind leaves the count out and changes the title, the
    // closing sentence and the button caption.
    struct Case {
        const char* name;
        QList<ProjectActionItem> records;
        QString kind;
        QString title;
        QString message;
        QString button;
        bool escape;
    } cases[] = {
        {"one record of a list", {first}, QStringLiteral("list"), QStringLiteral("Delete this list?"),
         QStringLiteral("Delete \u201CLevel 2 snags\u201D and its 1 record? This cannot be undone. Other lists and project drawings will remain."),
         QStringLiteral("Delete list"), false},
        {"two records of a list", {first, second}, QStringLiteral("list"), QStringLiteral("Delete this list?"),
         QStringLiteral("Delete \u201CLevel 2 snags\u201D and its 2 records? This cannot be undone. Other lists and project drawings will remain."),
         QStringLiteral("Delete list"), true},
        {"a single record", {first}, QStringLiteral("record"), QStringLiteral("Delete this record?"),
         QStringLiteral("Delete \u201CLevel 2 snags\u201D? This cannot be undone. Other project records will remain."),
         QStringLiteral("Delete record"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Completion<bool> outcome;
        QDialog* dialog = start(outcome, c.records, QStringLiteral("Level 2 snags"), c.kind);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(text(dialog, "deleteProjectRecordsTitle"), c.title);
        EXPECT_EQ(text(dialog, "deleteProjectRecordsMessage"), c.message);
        EXPECT_EQ(text(dialog, "deleteProjectRecordsConfirm"), c.button);
        // Escape and the Cancel button have to end the same way: the step settles with false and
        // does not stay pending.
        if (c.escape) {
            QTest::keyClick(dialog, Qt::Key_Escape);
        } else {
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("deleteProjectRecordsCancel")), Qt::LeftButton);
        }
        ASSERT_TRUE(waitFor([&]() { return outcome.isSettled(); }));
        EXPECT_FALSE(outcome.get());
    }
    EXPECT_EQ(remaining(), 2);
}

TEST_F(DeleteProjectRecordsTest, deletingDropsTheCachedListsSoTheyFetchAgain) {
    const ProjectActionItem first = insertRecord(QStringLiteral("First"));
    const ProjectActionItem second = insertRecord(QStringLiteral("Second"));
    // Minus one means no list has arrived yet, which keeps that state apart from an empty list.
    qsizetype shown = -1;
    auto subscription = m_container.listen(projectActionItemsProvider(m_project),
                                           [&shown](const AsyncValue<QList<ProjectActionItem>>& value) {
                                               // Values that are still loading are passed over, so
                                               // shown only changes when a fetch has finished with
                                               // data.
                                               if (!value.isBusy() && value.hasData()) {
                                                   shown = value.value().size();
                                               }
                                           },
                                           true);
    // The list has to be loaded with both records first. Otherwise the zero at the end could come
    // from a first fetch made after the delete.
    ASSERT_TRUE(waitFor([&]() { return shown == 2; }));

    Completion<bool> outcome;
    QDialog* dialog = start(outcome, {first, second}, QStringLiteral("Level 2 snags"));
    ASSERT_TRUE(dialog);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("deleteProjectRecordsConfirm")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&]() { return outcome.isSettled(); }));
    EXPECT_TRUE(outcome.get());
    EXPECT_EQ(remaining(), 0);
    // The test never invalidates the provider itself, so the list can only drop to zero because
    // the step made it fetch again.
    EXPECT_TRUE(waitFor([&]() { return shown == 0; }));
}

TEST_F(DeleteProjectRecordsTest, recordWithAQueuedEditStaysAndTheSnackBarSaysWhy) {
    const ProjectActionItem first = insertRecord(QStringLiteral("First"));
    ProjectActionItem edited = insertRecord(QStringLiteral("Second"));
    edited.title = QStringLiteral("Second, edited offline");
    // The edit is waiting in the queue before the step begins, while the backend row still has the
    // title "Second".
    async::runToCompletion(m_queue->enqueueUpdate(edited));

    Completion<bool> outcome;
    QDialog* dialog = start(outcome, {first, edited}, QStringLiteral("Level 2 snags"));
    ASSERT_TRUE(dialog);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("deleteProjectRecordsConfirm")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&]() { return outcome.isSettled(); }));
    EXPECT_FALSE(outcome.get());
    // Only the second record has a queued edit, yet both rows remain: one pending edit holds back
    // the whole delete.
    EXPECT_EQ(remaining(), 2);
    auto* bar = m_page.window()->findChild<QLabel*>(QStringLiteral("snackBarText"));
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->text(), QStringLiteral("The list could not be deleted. Sync any pending edits, check your connection and "
                                          "permissions, then try again."));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::actions
