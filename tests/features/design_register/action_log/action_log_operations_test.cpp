// The log's row writes against the local backend: a site record's compare-and-set update, a lead
// follow-up's activity and lead update, a design record refused by its own rules, and the row
// controls each kind of row gets.
#include "features/design_register/action_log/action_log_operations.h"
#include "features/design_register/action_log/global_design_action_log_page.h"

#include "backend/support/backend_fixture.h"
#include "core/async/run_to_completion.h"
#include "core/backend/backend_test_client.h"
#include "core/backend/supabase_client.h"
#include "core/json/json.h"
#include "core/navigation/page_navigator.h"
#include "core/state/provider_container.h"
#include "core/storage/app_preferences.h"
#include "features/workspaces/data/workspace_member_session.h"
#include "features/design_review/domain/action_log_rules.h"
#include "features/design/data/design_providers.h"
#include "features/design_review/data/meeting_action_sources.h"
#include "features/actions/data/saving/fault_proxy.h"
#include "support/screenshot.h"
#include "support/wait_for.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace corvane::design {
namespace {
namespace CORVANE_UNIT_ID {

using namespace Qt::Literals::StringLiterals;
using corvane::testing::BackendEnvironment;
using corvane::testing::BackendFixture;
using corvane::testing::FaultProxy;
using corvane::testing::TestUser;
using corvane::testing::waitFor;

// Tests the action log's writes against the local backend. A test inserts its rows through the
// fixture, then opens the page or drives ActionLogOperations directly, and reads the result back
// with SQL. Saves carry the row as it was read, so one held from before another write is refused,
// whereas a lead change that is already stored counts as done when sent again. OpsCompany holds
// the shared fixture, client, container and page, and its destructor takes them down in a fixed
// order. Tasks are awaited by blocking for up to 30 seconds.
template <typename T> T awaitTask(QCoro::Task<T> task) {
    return async::runToCompletion(std::move(task), std::chrono::seconds(30));
}

// A navigator with nowhere to go: it has no page to go back to, and the awaited pushes finish at
// once, so a caller that waits for one simply carries on.
class NoNavigator : public PageNavigator {
public:
    void go(const QString&, std::any) override {}
    bool pop() override { return false; }
    bool canPop() const override { return false; }
    QString location() const override { return {}; }
    QCoro::Task<void> pushAndWait(QString, std::any) override { co_return; }
    QCoro::Task<void> pushPageAndWait(PageBuilder) override { co_return; }
};

// The admin's company; the process client acts as the admin, through a fault proxy when asked.
class OpsCompany {
public:
    // The members below build on each other from top to bottom: the fixture creates the admin, and
    // both are needed to create the workspace.
    BackendFixture fixture;
    TestUser admin = fixture.createUser(u"ops-admin"_s);
    QString workspaceId = fixture.createWorkspace(admin, u"Ops Build"_s);
    std::unique_ptr<FaultProxy> proxy;
    // Held by pointer so the destructor can end the container at a chosen moment, before the
    // client is dropped. The reference below gives the tests a shorter way to reach it.
    std::unique_ptr<ProviderContainer> holder = std::make_unique<ProviderContainer>();
    ProviderContainer& container = *holder;
    NoNavigator navigator;
    GlobalDesignActionLogPage* page = nullptr;

    // With proxied set, the client's address is the proxy's, and the proxy passes requests on to
    // the real backend. A test can then set a rule that loses a chosen reply. Without it, proxy
    // stays null and must not be used.
    explicit OpsCompany(bool proxied = false) {
        closeAppPreferencesForTesting();
        backend::SupabaseClientOptions options;
        options.url = QUrl(BackendEnvironment::get().url);
        if (proxied) {
            proxy = std::make_unique<FaultProxy>(QUrl(BackendEnvironment::get().url));
            options.url = QUrl(proxy->url());
        }
        options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
        auto made = std::make_unique<backend::SupabaseClient>(options);
        testing::actAsWorkspaceMember(container, *made, admin,
                                      workspaces::Workspace{workspaceId, u"Ops Build"_s, {}, {}});
        // Handing over the unique_ptr moves the pointer and not the client, so the object that was
        // set up for the admin just above keeps its address.
        backend::setSupabase(std::move(made));
    }
    // The page goes first, because it works with the container. Events left by its deletion then
    // run while the container and the client still exist; after that the container goes, and the
    // client last. A test that never opened the page has a null pointer here, which delete
    // accepts.
    ~OpsCompany() {
        delete page;
        QApplication::processEvents();
        holder.reset();
        backend::setSupabase(nullptr);
        closeAppPreferencesForTesting();
    }
    // Call this at most once per company: there is one page pointer, and the destructor deletes
    // just the page it holds. With nullopt the log is not tied to a project, which the tests that
    // add an action from the whole log use.
    void open(const std::optional<QString>& projectId) {
        page = new GlobalDesignActionLogPage(container, &navigator, projectId);
        page->resize(1280, 1000);
        page->show();
    }
    // Once the log has loaded its groups and shows its view.
    bool loaded() const {
        return waitFor(
            [&] {
                auto* scroll = page->findChild<QWidget*>(u"actionLogScroll"_s);
                return scroll && scroll->isVisible();
            },
            30000);
    }
    // The shown row of that id, once the log has drawn it.
    std::optional<DesignRecord> row(const QString& id) const {
        // The result is a copy, so a test can keep a row from before a write and save with it
        // later to provoke a refusal. It is empty when the id has not appeared after 30 seconds.
        std::optional<DesignRecord> found;
        waitFor(
            [&] {
                for (const DesignActionGroup& group : page->shownGroups()) {
                    for (const DesignRecord& shown : group.designRecords) {
                        if (shown.id == id) {
                            found = shown;
                            return true;
                        }
                    }
                }
                return false;
            },
            30000);
        return found;
    }
    // Does not wait and returns null when the row is not drawn, so it is called inside waitFor.
    // isVisibleTo asks whether the row is hidden within the page, whatever the state of the page's
    // own window. A redraw can replace the widget, so fetch it again afterwards.
    QWidget* rowWidget(const QString& id) const {
        for (QWidget* widget : page->findChildren<QWidget*>(u"actionLogRow"_s)) {
            if (widget->property("recordId").toString() == id && widget->isVisibleTo(page)) {
                return widget;
            }
        }
        return nullptr;
    }
    // Hidden labels are skipped, because an earlier message may still be in the widget tree. The
    // text is empty when no message is showing.
    QString snackText() const {
        for (QLabel* label : page->window()->findChildren<QLabel*>(u"snackBarText"_s)) {
            if (label->isVisible()) {
                return label->text();
            }
        }
        return {};
    }
};

// Gives nine o'clock UTC on the day that many days ahead of today, as ISO text. The due dates
// therefore stay in the future whenever the tests run.
QString dueIn(int days) {
    return QDate::currentDate().addDays(days).toString(Qt::ISODate) + u"T09:00:00Z"_s;
}

// The row read first is used for two saves. The first save changes the stored row, so the second
// one, still carrying the old version, has to be refused until the row is read again.
TEST(ActionLogOperations, aSiteRecordWritesOnlyWhileItsUpdatedAtHolds) {
    OpsCompany company;
    const QString project =
        company.fixture.createProject(company.workspaceId, u"Ops Quay"_s, Json{{"status", "Active"}});
    // The suffix keeps the id clear of rows that other tests or runs have put into the same table.
    const QString id = u"act-"_s + BackendFixture::uniqueSuffix();
    company.fixture.insert(u"project_action_items"_s,
                           Json{{"id", id.toStdString()},
                                {"project_id", project.toStdString()},
                                {"workspace_id", company.workspaceId.toStdString()},
                                {"title", "Chase crane permit"},
                                {"owner_name", "Sam"},
                                {"source", "Project Action Log"},
                                {"status", "Open"},
                                {"category", "Action"},
                                {"due_at", dueIn(3).toStdString()}});
    company.open(project);
    // The log puts "action:" in front of a site action's own id; a design record is looked up by
    // its id alone.
    const std::optional<DesignRecord> first = company.row(u"action:"_s + id);
    ASSERT_TRUE(first);
    // The controls depend on the edit rights, which can arrive after the row is first drawn, so
    // the test waits for the delete button and not just for the row.
    ASSERT_TRUE(waitFor(
        [&] {
            QWidget* widget = company.rowWidget(first->id);
            return widget && widget->findChild<QToolButton*>(u"designRowDelete"_s);
        },
        20000))
        << "an editor's site record has its register controls";
    // jsonb_array_length of a null journal is null, so coalesce turns it into 0 and the counts
    // before and after can be compared as text.
    const QString journalBefore = company.fixture.sqlValue(
        u"SELECT coalesce(jsonb_array_length(client_journal::jsonb), 0)::text FROM project_action_items WHERE id = $1"_s,
        {id});

    // Only the due date: due_at and no journal entry.
    Json due = Json::object();
    due["due_date"] = QDate::currentDate().addDays(9).toString(Qt::ISODate).toStdString();
    EXPECT_TRUE(awaitTask(company.page->operations().save(*first, due)));
    // due_at holds a moment in time. Taking its date in UTC keeps the comparison independent of
    // the database session's time zone.
    EXPECT_EQ(company.fixture.sqlValue(
                  u"SELECT (due_at AT TIME ZONE 'UTC')::date::text FROM project_action_items WHERE id = $1"_s,
                  {id}),
              QDate::currentDate().addDays(9).toString(Qt::ISODate));
    EXPECT_EQ(
        company.fixture.sqlValue(
            u"SELECT coalesce(jsonb_array_length(client_journal::jsonb), 0)::text FROM project_action_items WHERE id = $1"_s,
            {id}),
        journalBefore);

    // The row read before that write is stale now: refused, nothing written, the save text shown.
    Json update = Json::object();
    update["current_update"] = "Permit lodged";
    EXPECT_FALSE(awaitTask(company.page->operations().save(*first, update)));
    EXPECT_TRUE(waitFor([&] { return company.snackText() == kActionSaveFailed; }, 5000));
    EXPECT_EQ(
        company.fixture.sqlValue(
            u"SELECT count(*)::text FROM project_action_items WHERE id = $1 AND coalesce(client_journal::text, '') LIKE '%Permit lodged%'"_s,
            {id}),
        u"0"_s);

    // The fresh row saves its update.
    std::optional<DesignRecord> fresh;
    // The page may still hold the old row for a while after the save. Waiting for a version other
    // than the first one makes sure that the next save starts from the row as now stored.
    ASSERT_TRUE(waitFor(
        [&] {
            fresh = company.row(first->id);
            return fresh && fresh->version != first->version;
        },
        20000));
    EXPECT_TRUE(awaitTask(company.page->operations().save(*fresh, update)));
}

// Takes one lead follow-up through completion, a repeat, a refused change, a new owner and
// removal. A successful change adds an activity and leaves the older ones in place, so the newest
// activity tells the current state. The follow-up is filled in by hand here, without the page.
TEST(ActionLogOperations, aLeadFollowUpCarriesItsFirstCompletionForward) {
    OpsCompany company;
    const QString lead = company.fixture.sqlValue(
        u"INSERT INTO intelligence_opportunities (workspace_id, canonical_name) VALUES ($1, $2) RETURNING id::text"_s,
        {company.workspaceId, u"Harbour lead "_s + BackendFixture::uniqueSuffix()});
    const QString activity = company.fixture.sqlValue(
        u"INSERT INTO intelligence_pursuit_activities (workspace_id, opportunity_id, summary) VALUES ($1, $2, 'Call the client') RETURNING id::text"_s,
        {company.workspaceId, lead});
    LeadMeetingAction action;
    action.leadId = lead;
    action.workspaceId = company.workspaceId;
    action.action = u"Call the client"_s;
    action.activityId = activity;
    QWidget host;
    // saveLead is handed the follow-up itself, so empty lookups are enough.
    ActionLogOperations operations(company.container, &host, [] { return ActionLogLookups(); });

    Json complete = Json::object();
    complete["status"] = "complete";
    ASSERT_NO_THROW(awaitTask(operations.saveLead(action, complete)));
    // The newest activity comes first; the id settles the order if two share the same created_at.
    const Json closing =
        company.fixture.sql(u"SELECT id::text AS id, activity_type, summary, completed_at::text AS "
                            u"completed_at FROM intelligence_pursuit_activities "
                            u"WHERE opportunity_id = $1 ORDER BY created_at DESC, id DESC LIMIT 1"_s,
                            {lead});
    ASSERT_EQ(closing.size(), 1u);
    // The part after "from:" is the status the follow-up had before it was completed, here open.
    // It is kept so that later saves can carry it on.
    EXPECT_EQ(closing[0]["activity_type"], "action_completed:from:open");
    EXPECT_EQ(closing[0]["summary"], "Completed — Call the client");
    EXPECT_FALSE(closing[0]["completed_at"].is_null());
    EXPECT_EQ(company.fixture.sqlValue(u"SELECT next_action FROM intelligence_opportunities WHERE id = $1"_s,
                                       {lead}),
              u"Completed — Call the client"_s);

    // From the same (now stale) follow-up, the same change again is found stored and writes
    // nothing; another change is refused and writes nothing.
    const auto activities = [&] {
        return company.fixture.sqlValue(
            u"SELECT count(*)::text FROM intelligence_pursuit_activities WHERE opportunity_id = $1"_s, {lead});
    };
    // Two activities: the one inserted at the start and the completion just written. The count has
    // to stay at two through the repeat and the refused change.
    ASSERT_EQ(activities(), u"2"_s);
    EXPECT_NO_THROW(awaitTask(operations.saveLead(action, complete)));
    EXPECT_EQ(activities(), u"2"_s);
    Json notApplicable = Json::object();
    notApplicable["status"] = "notApplicable";
    EXPECT_THROW(awaitTask(operations.saveLead(action, notApplicable)), ActionLogWriteError);
    EXPECT_EQ(activities(), u"2"_s);

    // The follow-up as the log reads it again: closed, by its completion activity.
    LeadMeetingAction closed = action;
    closed.status = u"complete"_s;
    closed.activityId = json::textOr(closing[0]["id"]);
    ActionClosure closure;
    // Parsed from the stored value and not taken from the local clock, so the check after the next
    // save can ask for exact equality.
    closure.closedAt = *DateTime::parse(json::textOr(closing[0]["completed_at"]));
    closure.previousStatus = u"open"_s;
    closure.status = u"complete"_s;
    closed.closing = closure;
    const QString member = company.fixture.sqlValue(
        u"SELECT id::text FROM workspace_members WHERE workspace_id = $1 LIMIT 1"_s, {company.workspaceId});
    Json owner = Json::object();
    owner["owner_member_id"] = member.toStdString();
    ASSERT_NO_THROW(awaitTask(operations.saveLead(closed, owner)));
    const Json later = company.fixture.sql(
        u"SELECT activity_type, completed_at::text AS completed_at FROM intelligence_pursuit_activities "
        u"WHERE opportunity_id = $1 ORDER BY created_at DESC, id DESC LIMIT 1"_s,
        {lead});
    // A change of owner alone writes another completion activity. It repeats the earlier status
    // and the first completion time, so the follow-up does not look as if it had been completed
    // again today.
    EXPECT_EQ(later[0]["activity_type"], "action_completed:from:open");
    EXPECT_EQ(*DateTime::parse(json::textOr(later[0]["completed_at"])), closure.closedAt);
    EXPECT_EQ(company.fixture.sqlValue(
                  u"SELECT owner_member_id::text FROM intelligence_opportunities WHERE id = $1"_s, {lead}),
              member);

    // Removing the closed follow-up: "action_removed" and the summary prefix alone.
    closed.activityId = company.fixture.sqlValue(
        u"SELECT id::text FROM intelligence_pursuit_activities WHERE opportunity_id = $1 ORDER BY created_at DESC, id DESC LIMIT 1"_s,
        {lead});
    // The activity id was read again just above, because the owner save added a newer activity and
    // the old id would be refused as stale. The empty update and the null date leave the removal
    // with no text or due date of its own.
    Json removal = Json::object();
    removal["removed"] = true;
    removal["current_update"] = "";
    removal["due_date"] = nullptr;
    ASSERT_NO_THROW(awaitTask(operations.saveLead(closed, removal)));
    EXPECT_EQ(
        company.fixture.sqlValue(
            u"SELECT activity_type FROM intelligence_pursuit_activities WHERE opportunity_id = $1 ORDER BY created_at DESC, id DESC LIMIT 1"_s,
            {lead}),
        u"action_removed"_s);
    // Compared inside SQL, so the space after the dash is checked on the stored text itself. With
    // no update given, nothing follows the prefix.
    EXPECT_EQ(
        company.fixture.sqlValue(
            u"SELECT (next_action = 'Completed — ')::text FROM intelligence_opportunities WHERE id = $1"_s,
            {lead}),
        u"true"_s);
}

// Works a single site action with clicks: first the owner and due date dialog, then the delete
// dialog. The save in between redraws the row, so the second half looks its button up again.
TEST(ActionLogOperations, aSiteActionsOwnerAndDueDialogAndDeleteWorkAsTheUserUsesThem) {
    OpsCompany company;
    const QString project =
        company.fixture.createProject(company.workspaceId, u"Ops Dock"_s, Json{{"status", "Active"}});
    const QString id = u"act-"_s + BackendFixture::uniqueSuffix();
    company.fixture.insert(u"project_action_items"_s,
                           Json{{"id", id.toStdString()},
                                {"project_id", project.toStdString()},
                                {"workspace_id", company.workspaceId.toStdString()},
                                {"title", "Book the road closure"},
                                {"owner_name", "Sam"},
                                {"source", "Project Action Log"},
                                {"status", "Open"},
                                {"category", "Action"},
                                {"due_at", dueIn(4).toStdString()}});
    company.open(project);
    const QString rowId = u"action:"_s + id;
    ASSERT_TRUE(company.row(rowId));
    QToolButton* edit = nullptr;
    ASSERT_TRUE(waitFor(
        [&] {
            QWidget* widget = company.rowWidget(rowId);
            edit = widget ? widget->findChild<QToolButton*>(u"designRowEdit"_s) : nullptr;
            return edit != nullptr;
        },
        20000));
    edit->click();
    QDialog* dialog = nullptr;
    ASSERT_TRUE(waitFor(
        [&] {
            dialog = company.page->findChild<QDialog*>(u"actionAssignmentDialog"_s);
            return dialog && dialog->isVisible();
        },
        5000));
    EXPECT_EQ(dialog->width(), 420);
    auto* owner = dialog->findChild<QLineEdit*>(u"actionAssignmentOwner"_s);
    ASSERT_TRUE(owner);
    EXPECT_EQ(owner->text(), u"Sam"_s);
    // The locale is fixed to British English, so the expected month name does not follow the
    // language of the machine running the test.
    EXPECT_EQ(dialog->findChild<QPushButton*>(u"actionAssignmentDue"_s)->text(),
              QLocale(QLocale::English, QLocale::UnitedKingdom)
                  .toString(QDate::currentDate().addDays(4), u"dd MMM yyyy"_s));
    owner->setText(u"  Priya  "_s);
    dialog->findChild<QPushButton*>(u"actionAssignmentClearDue"_s)->click();
    EXPECT_EQ(dialog->findChild<QPushButton*>(u"actionAssignmentDue"_s)->text(), u"Set due date"_s);
    corvane::testing::saveScreenshot(dialog, u"action-log-assign-site-action"_s);
    dialog->findChild<QPushButton*>(u"actionAssignmentSave"_s)->click();
    ASSERT_TRUE(waitFor(
        [&] { return company.page->findChild<QDialog*>(u"actionAssignmentDialog"_s) == nullptr; }, 20000));
    // One string carries three checks: "Priya" without the typed spaces, "none" for the cleared
    // date, and "true" for the override tag. The coalesce is needed because joining a null with ||
    // would make the whole string null.
    EXPECT_EQ(
        company.fixture.sqlValue(
            u"SELECT owner_name || '|' || coalesce(due_at::text, 'none') || '|' || "
            u"(tags::text LIKE '%meeting-assignee-override%')::text FROM project_action_items WHERE id = $1"_s,
            {id}),
        u"Priya|none|true"_s);

    // Delete, once the refreshed row is drawn.
    QToolButton* remove = nullptr;
    // Waiting for the new owner as well as the button avoids a click on the old row, which the
    // refresh is about to replace.
    ASSERT_TRUE(waitFor(
        [&] {
            const std::optional<DesignRecord> row = company.row(rowId);
            QWidget* widget = company.rowWidget(rowId);
            remove = widget ? widget->findChild<QToolButton*>(u"designRowDelete"_s) : nullptr;
            return row && row->owner == u"Priya"_s && remove;
        },
        20000));
    remove->click();
    QDialog* ask = nullptr;
    ASSERT_TRUE(waitFor(
        [&] {
            // The dialog may be a window of its own or sit inside the page, so the search tries
            // the visible top-level widgets first and then the page's children.
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (top->objectName() == u"deleteActionDialog"_s && top->isVisible()) {
                    ask = qobject_cast<QDialog*>(top);
                }
            }
            if (!ask) {
                ask = company.page->findChild<QDialog*>(u"deleteActionDialog"_s);
            }
            return ask && ask->isVisible();
        },
        5000));
    EXPECT_TRUE(ask->findChild<QLabel*>(u"deleteActionMessage"_s)
                    ->text()
                    .startsWith(u"Book the road closure\n\nThis also deletes"_s));
    corvane::testing::saveScreenshot(ask, u"action-log-delete-dialog"_s);
    ask->findChild<QPushButton*>(u"deleteActionConfirm"_s)->click();
    // The click returns before the delete has reached the database, so the row count is polled
    // until it is 0.
    ASSERT_TRUE(waitFor(
        [&] {
            return company.fixture.sqlValue(
                       u"SELECT count(*)::text FROM project_action_items WHERE id = $1"_s, {id}) == u"0"_s;
        },
        20000));
}

// Sends a bare approved status for an open deliverable. The save has to return false, show the
// failure text and leave the stored status at open.
TEST(ActionLogOperations, aDesignApprovalWithoutEvidenceWritesNothing) {
    OpsCompany company;
    const QString project =
        company.fixture.createProject(company.workspaceId, u"Ops Yard"_s, Json{{"status", "Active"}});
    const QString id = u"rec-"_s + BackendFixture::uniqueSuffix();
    company.fixture.insert(
        u"project_design_records"_s,
        Json{{"id", id.toStdString()},
             {"project_id", project.toStdString()},
             {"title", "Roof pack"},
             {"owner", "Dana"},
             {"kind", "deliverable"},
             {"status", "open"},
             {"due_date", QDate::currentDate().addDays(2).toString(Qt::ISODate).toStdString()}});
    company.open(project);
    const std::optional<DesignRecord> row = company.row(id);
    ASSERT_TRUE(row);
    // The delete button shows that the user may edit this row, so the refusal below comes from the
    // record's rules and not from missing rights.
    ASSERT_TRUE(waitFor(
        [&] {
            QWidget* widget = company.rowWidget(id);
            return widget && widget->findChild<QToolButton*>(u"designRowDelete"_s);
        },
        20000))
        << "a design editor's row has its controls";
    Json approve = Json::object();
    approve["status"] = "approved";
    EXPECT_FALSE(awaitTask(company.page->operations().save(*row, approve)));
    EXPECT_TRUE(waitFor([&] { return company.snackText() == kActionSaveFailed; }, 5000));
    EXPECT_EQ(company.fixture.sqlValue(u"SELECT status FROM project_design_records WHERE id = $1"_s, {id}),
              u"open"_s);
    corvane::testing::saveScreenshot(company.page, u"action-log-save-failed"_s);
}

// Notices are entries in the events array of one JSON document, so saving a notice means writing
// that document back. The other events must come through unchanged, and a change to any part of
// the document since it was read makes the save fail.
TEST(ActionLogOperations, aNoticeSaveRewritesOnlyItsUpdateWhileTheDelayLogIsUnchanged) {
    OpsCompany company;
    const QString project =
        company.fixture.createProject(company.workspaceId, u"Ops Pier"_s, Json{{"status", "Active"}});
    const QString review = QDate::currentDate().addDays(5).toString(Qt::ISODate);
    Json state = Json{
        {"events", Json::array({Json{{"id", "n1"},
                                     {"title", "Late access notice"},
                                     {"status", "Submitted"},
                                     {"meetingAssignee", "Lee"},
                                     {"nextReviewDate", review.toStdString()},
                                     {"claimUpdate", "Sent"}},
                                Json{{"id", "n2"}, {"title", "Weather notice"}, {"status", "Submitted"}}})}};
    // The stamp is set an hour back, so the one written by the save is certain to differ from it.
    company.fixture.sql(
        u"INSERT INTO delay_eot_states (project_id, state_json, updated_at) VALUES ($1, $2::jsonb, now() - interval '1 hour') RETURNING project_id"_s,
        {project, json::dump(state)});
    company.open(project);
    // The row id is made of "action:notice:" and the id of the event in the document.
    const std::optional<DesignRecord> row = company.row(u"action:notice:n1"_s);
    ASSERT_TRUE(row);
    ASSERT_TRUE(waitFor(
        [&] {
            QWidget* widget = company.rowWidget(row->id);
            return widget && widget->findChild<QToolButton*>(u"designRowEdit"_s);
        },
        20000));
    EXPECT_FALSE(company.rowWidget(row->id)->findChild<QToolButton*>(u"designRowDelete"_s))
        << "a notice is not deleted here";
    const QString before = company.fixture.sqlValue(
        u"SELECT updated_at::text FROM delay_eot_states WHERE project_id = $1"_s, {project});

    Json update = Json::object();
    update["current_update"] = "Awaiting the engineer's reply";
    EXPECT_TRUE(awaitTask(company.page->operations().save(*row, update)));
    const Json stored = company.fixture.sql(
        u"SELECT state_json, updated_at::text AS updated_at FROM delay_eot_states WHERE project_id = $1"_s,
        {project});
    // The expected document is the inserted one with a single value replaced. Comparing the whole
    // of both shows that the save touched nothing else, the second notice included.
    Json expected = state;
    expected["events"][0]["claimUpdate"] = "Awaiting the engineer's reply";
    // jsonb keeps no key order: compared as unordered objects.
    EXPECT_EQ(nlohmann::json::parse(stored[0]["state_json"].dump()), nlohmann::json::parse(expected.dump()));
    EXPECT_NE(json::textOr(stored[0]["updated_at"]), before);

    // The other client changes another event: the held row is refused and nothing is written.
    std::optional<DesignRecord> fresh;
    // The row must be up to date before the other client steps in; otherwise the refusal could
    // come from this test's own first save.
    ASSERT_TRUE(waitFor(
        [&] {
            fresh = company.row(row->id);
            return fresh && fresh->version != row->version;
        },
        20000));
    // The path points to the title of the second event, while the save below is for the first.
    // Even so it is refused, because the version covers the whole document and not a single
    // notice.
    company.fixture.sql(u"UPDATE delay_eot_states SET state_json = jsonb_set(state_json, '{events,1,title}', "
                        u"'\"Storm notice\"'), "
                        u"updated_at = now() WHERE project_id = $1 RETURNING project_id"_s,
                        {project});
    Json again = Json::object();
    again["current_update"] = "Second thoughts";
    EXPECT_FALSE(awaitTask(company.page->operations().save(*fresh, again)));
    EXPECT_EQ(
        company.fixture.sqlValue(
            u"SELECT state_json->'events'->0->>'claimUpdate' FROM delay_eot_states WHERE project_id = $1"_s,
            {project}),
        u"Awaiting the engineer's reply"_s);
}

// Calls editAssignment directly, without the page. The lead has no activity yet, so the save also
// has to create its first one.
TEST(ActionLogOperations, aLeadsOwnerComesFromItsWorkspaceMembers) {
    OpsCompany company;
    const QString lead = company.fixture.sqlValue(
        u"INSERT INTO intelligence_opportunities (workspace_id, canonical_name) VALUES ($1, $2) RETURNING id::text"_s,
        {company.workspaceId, u"Marina lead "_s + BackendFixture::uniqueSuffix()});
    const QString member = company.fixture.sqlValue(
        u"SELECT id::text FROM workspace_members WHERE workspace_id = $1 LIMIT 1"_s, {company.workspaceId});
    const QString name = company.fixture.sqlValue(
        u"SELECT coalesce(display_name, 'Unnamed member') FROM workspace_members WHERE id = $1"_s, {member});
    LeadMeetingAction action;
    action.leadId = lead;
    action.workspaceId = company.workspaceId;
    action.leadName = u"Marina lead"_s;
    action.action = u"Send the fee proposal"_s;
    ActionLogLookups lookups;
    // editAssignment is given a row and no follow-up, so the lookup has to lead from the row's id
    // back to the lead it stands for.
    lookups.leads.insert(action.row().id, action);
    QWidget host;
    host.resize(900, 600);
    host.show();
    ActionLogOperations operations(company.container, &host, [lookups] { return lookups; });
    // The task is kept and not awaited yet. It stays suspended while its dialog is open, and the
    // test needs that time to work the dialog; waiting here would block until the timeout.
    auto task = operations.editAssignment(action.row());
    QDialog* dialog = nullptr;
    ASSERT_TRUE(waitFor(
        [&] {
            dialog = host.findChild<QDialog*>(u"actionAssignmentDialog"_s);
            return dialog && dialog->isVisible();
        },
        10000));
    auto* members = dialog->findChild<QComboBox*>(u"actionAssignmentMember"_s);
    ASSERT_TRUE(members);
    EXPECT_EQ(members->itemText(0), u"Unassigned"_s);
    EXPECT_EQ(members->currentIndex(), 0);
    // Searches by the stored member id, not by name. Index 0 is "Unassigned" and -1 means not
    // found, so a real member has to be above 0.
    const int index = members->findData(member);
    ASSERT_GT(index, 0);
    EXPECT_EQ(members->itemText(index), name);
    members->setCurrentIndex(index);
    corvane::testing::saveScreenshot(dialog, u"action-log-assign-lead"_s);
    dialog->findChild<QPushButton*>(u"actionAssignmentSave"_s)->click();
    EXPECT_TRUE(awaitTask(std::move(task)));
    EXPECT_EQ(company.fixture.sqlValue(
                  u"SELECT owner_member_id::text FROM intelligence_opportunities WHERE id = $1"_s, {lead}),
              member);
    // The lead began without activities, so the query finds just the one this save added: a plain
    // status update without a due date.
    EXPECT_EQ(
        company.fixture.sqlValue(
            u"SELECT activity_type || '|' || coalesce(due_at::text, 'none') FROM intelligence_pursuit_activities WHERE opportunity_id = $1"_s,
            {lead}),
        u"status_update|none"_s);
}

// A programme review row no one has saved yet: updated and reassigned here, never deleted or
// given a status, its update unlimited, and its first save inserts its row.
TEST(ActionLogOperations, aProgrammeReviewsFirstSaveInsertsItsRow) {
    OpsCompany company;
    const QString project = company.fixture.createProject(
        company.workspaceId, u"Ops Basin"_s, Json{{"status", "Active"}, {"project_manager_name", "Pat"}});
    // The task runs for 30 days, of which 20 have passed, and its actual is 0. That puts its trade
    // behind programme and makes the log draw a review row for it.
    const QString start = QDate::currentDate().addDays(-20).toString(Qt::ISODate);
    const QString end = QDate::currentDate().addDays(10).toString(Qt::ISODate);
    company.fixture.insert(
        u"programme_states"_s,
        Json{{"project_id", project.toStdString()},
             {"state_json", Json{{"tasks", Json::array({Json{{"id", "t1"},
                                                             {"name", "Dig"},
                                                             {"trade", "Groundworks"},
                                                             {"startDate", start.toStdString()},
                                                             {"endDate", end.toStdString()},
                                                             {"actual", 0}}})}}}});
    company.open(project);
    std::optional<DesignRecord> row;
    // Found by its title, because the log works out this row's id itself and the test does not
    // know it beforehand.
    ASSERT_TRUE(waitFor(
        [&] {
            for (const DesignActionGroup& group : company.page->shownGroups()) {
                for (const DesignRecord& shown : group.designRecords) {
                    if (shown.title == u"Groundworks \u2014 behind programme"_s) {
                        row = shown;
                    }
                }
            }
            return row.has_value();
        },
        30000));
    QWidget* widget = nullptr;
    ASSERT_TRUE(waitFor(
        [&] {
            widget = company.rowWidget(row->id);
            return widget && widget->findChild<QToolButton*>(u"designRowEdit"_s);
        },
        20000));
    EXPECT_FALSE(widget->findChild<QToolButton*>(u"designRowDelete"_s));
    EXPECT_FALSE(widget->findChild<QToolButton*>(u"designStatusChip"_s)->menu());
    auto* input = widget->findChild<QPlainTextEdit*>(u"designRowUpdateInput"_s);
    ASSERT_TRUE(input);
    // 600 characters would be cut to 500 in the dialog that adds an action, so the length tells
    // the two fields apart.
    input->setPlainText(QString(600, u'x'));
    EXPECT_EQ(input->toPlainText().size(), 600) << "a programme review's update has no limit";
    // Removing the "action:" prefix leaves the id under which the row will be stored.
    const QString id = row->id.mid(QStringLiteral("action:").size());
    // Nothing is stored under this id so far: the row on screen comes from the programme alone,
    // and the save below has to insert it.
    ASSERT_EQ(
        company.fixture.sqlValue(u"SELECT count(*)::text FROM project_action_items WHERE id = $1"_s, {id}),
        u"0"_s);

    Json update = Json::object();
    update["current_update"] = "Second gang from Monday; finish by the 30th";
    EXPECT_TRUE(awaitTask(company.page->operations().save(*row, update)));
    // The three parts say that the stored row keeps the programme-review tag, has lost the one
    // that marks it as unsaved, and carries the new update in its journal.
    EXPECT_EQ(company.fixture.sqlValue(u"SELECT ('programme-review' = ANY(tags))::text || '|' || "
                                       u"('programme-review-unsaved' = ANY(tags))::text || '|' || "
                                       u"(client_journal::text LIKE '%Second gang from Monday%')::text "
                                       u"FROM project_action_items WHERE id = $1 AND project_id = $2"_s,
                                       {id, project}),
              u"true|false|true"_s);
}

// Without the right to edit a row's source, every row is read as plain text, with no controls.
TEST(ActionLogOperations, aReadOnlyUsersRowsHaveNoControls) {
    OpsCompany company;
    const QString project =
        company.fixture.createProject(company.workspaceId, u"Ops Moor"_s, Json{{"status", "Active"}});
    const QString site = u"act-"_s + BackendFixture::uniqueSuffix();
    company.fixture.insert(u"project_action_items"_s,
                           Json{{"id", site.toStdString()},
                                {"project_id", project.toStdString()},
                                {"workspace_id", company.workspaceId.toStdString()},
                                {"title", "Sign the scaffold handover"},
                                {"owner_name", "Sam"},
                                {"source", "Project Action Log"},
                                {"status", "Open"},
                                {"category", "Action"},
                                {"due_at", dueIn(2).toStdString()}});
    const QString design = u"rec-"_s + BackendFixture::uniqueSuffix();
    company.fixture.insert(
        u"project_design_records"_s,
        Json{{"id", design.toStdString()},
             {"project_id", project.toStdString()},
             {"title", "Stair pack"},
             {"owner", "Dana"},
             {"kind", "deliverable"},
             {"status", "open"},
             {"current_update", "With the engineer"},
             {"due_date", QDate::currentDate().addDays(2).toString(Qt::ISODate).toStdString()}});
    // The rights as the backend answers a member who may only view the project (the log itself
    // is open to managers, whom the backend lets edit every project).
    const auto refused = [](Ref, QString) -> QCoro::Task<bool> {
        co_return false;
    };
    // Replaced before the page opens, so it does not start out with a granted right. Two of the
    // providers concern design records and the third meeting actions, which covers both rows of
    // this test.
    company.container.overrideWith(designEditProvider, refused);
    company.container.overrideWith(designApproveProvider, refused);
    company.container.overrideWith(meetingActionEditProvider, refused);
    company.open(project);
    for (const QString& rowId : {u"action:"_s + site, design}) {
        ASSERT_TRUE(company.row(rowId)) << rowId.toStdString();
        QWidget* widget = nullptr;
        // The plain text label takes the place of the input field in a read-only row, so its
        // presence shows that the row has been drawn that way.
        ASSERT_TRUE(waitFor(
            [&] {
                widget = company.rowWidget(rowId);
                return widget && widget->findChild<QLabel*>(u"designRowUpdateText"_s);
            },
            20000))
            << rowId.toStdString();
        // The rights have settled once asked; a late grant would redraw the row with controls.
        waitFor([] { return false; }, 500);
        // Fetched again, because a redraw during the wait would have replaced the widget found
        // before.
        widget = company.rowWidget(rowId);
        ASSERT_TRUE(widget);
        EXPECT_FALSE(widget->findChild<QPlainTextEdit*>(u"designRowUpdateInput"_s));
        EXPECT_FALSE(widget->findChild<QToolButton*>(u"designRowEdit"_s));
        EXPECT_FALSE(widget->findChild<QToolButton*>(u"designRowDelete"_s));
        EXPECT_FALSE(widget->findChild<QToolButton*>(u"designStatusChip"_s)->menu());
    }
    EXPECT_EQ(company.rowWidget(design)->findChild<QLabel*>(u"designRowUpdateText"_s)->text(),
              u"With the engineer"_s);
    corvane::testing::saveScreenshot(company.page, u"action-log-read-only"_s);
}

// Needs no backend. Of the six groups, the completed, the lost and the archived one drop out. The
// rest are sorted without regard to case: a case-sensitive order would put "Alpha Tender" before
// "alpha 2".
TEST(ActionLogOperations, addingOffersOnlyOpenProjectsAndLeadsByName) {
    auto group = [](const QString& name, std::optional<QString> phase, bool archived) {
        DesignActionGroup made;
        made.project.id = name;
        made.project.projectName = name;
        made.project.status = projects::ProjectStatus::Active;
        made.phaseLabel = std::move(phase);
        if (archived) {
            // The status stays Active, so the archive time alone has to keep this group out; the
            // time chosen does not matter.
            made.project.archivedAt = DateTime::fromDate(QDate(2026, 1, 5));
        }
        return made;
    };
    const QList<DesignActionGroup> offered = addableActionGroups({
        group(u"beta Wharf"_s, std::nullopt, false),
        group(u"Done Yard"_s, u"Completed"_s, false),
        group(u"Alpha Tender"_s, u"Tendering"_s, false),
        group(u"Lost Lane"_s, u"Lost / withdrawn"_s, false),
        group(u"Archived Row"_s, std::nullopt, true),
        group(u"alpha 2"_s, u"Leads"_s, false),
    });
    QStringList names;
    for (const DesignActionGroup& shown : offered) {
        names << shown.project.projectName;
    }
    EXPECT_EQ(names, (QStringList{u"alpha 2"_s, u"Alpha Tender"_s, u"beta Wharf"_s}));
}

// Waits for the log to load before looking for the add button, then gives the dialog up to ten
// seconds to appear. It returns null when the button is missing, so callers assert the result
// before using it.
ProjectActionDialog* openAddDialog(OpsCompany& company) {
    EXPECT_TRUE(company.loaded());
    auto* add = company.page->findChild<QPushButton*>(u"actionLogAdd"_s);
    if (!add) {
        return nullptr;
    }
    add->click();
    ProjectActionDialog* dialog = nullptr;
    waitFor(
        [&] {
            dialog = company.page->findChild<ProjectActionDialog*>(u"projectActionDialog"_s);
            return dialog && dialog->isVisible();
        },
        10000);
    return dialog;
}

// Selects the entry whose text matches. setCurrentIndex emits currentIndexChanged but not
// activated, so the dialog's fields follow the index change. If the text is missing, the assertion
// leaves this helper with the selection unchanged, and the test itself carries on.
void choose(QComboBox* list, const QString& text) {
    const int index = list->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    list->setCurrentIndex(index);
}

// T has to be named at the call. The result is null when no child has both that name and that
// type.
template <typename T> T* part(QWidget* dialog, const char* name) {
    return dialog->findChild<T*>(QString::fromLatin1(name));
}

// The dialog closes after a successful save and stays open after a failed one. In that case this
// gives false after 20 seconds.
bool dialogGone(OpsCompany& company) {
    return waitFor(
        [&] { return company.page->findChild<ProjectActionDialog*>(u"projectActionDialog"_s) == nullptr; },
        20000);
}

// Goes through the rules of the add form step by step, from the empty choice to the limits, and
// then stores one commercial action without a date. The order matters, since the last area chosen
// decides the owner and the tag that are saved.
TEST(ActionLogOperations, anAddedProjectActionFollowsItsAreaAndAnUndatedOneIsListed) {
    OpsCompany company;
    const QString project = company.fixture.createProject(company.workspaceId, u"Ops Harbour"_s,
                                                          Json{{"status", "Active"},
                                                               {"project_manager_name", "Pat Lane"},
                                                               {"quantity_surveyor_name", "Quinn Ray"}});
    company.open(std::nullopt);
    ProjectActionDialog* dialog = openAddDialog(company);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->width(), 560);
    auto* groups = part<QComboBox>(dialog, "projectActionGroup");
    // An index of -1 means that nothing is selected, which is when a combo box shows its
    // placeholder.
    EXPECT_EQ(groups->currentIndex(), -1);
    EXPECT_EQ(groups->placeholderText(), u"Select a project or lead"_s);
    auto* assignee = part<QLineEdit>(dialog, "projectActionAssignee");
    auto* areas = part<QComboBox>(dialog, "projectActionArea");
    auto* sections = part<QComboBox>(dialog, "projectActionSection");
    EXPECT_TRUE(assignee->isVisible()) << "shown while no project is chosen";
    EXPECT_FALSE(areas->isVisible());

    // An entry joins the group's name and its phase with a middle dot, and the search needs the
    // full text.
    choose(groups, u"Ops Harbour · Active"_s);
    // The assignee is filled in from the area: Operations takes the project manager, and
    // Commercial further down takes the quantity surveyor.
    EXPECT_EQ(assignee->text(), u"Pat Lane"_s);
    ASSERT_EQ(areas->count(), 3);
    EXPECT_EQ(areas->itemText(0) + u","_s + areas->itemText(1) + u","_s + areas->itemText(2),
              u"Operations,Commercial,Design"_s);
    EXPECT_EQ(areas->currentText(), u"Operations"_s);
    EXPECT_FALSE(sections->isVisible());
    EXPECT_FALSE(part<QLabel>(dialog, "projectActionLeadNote")->isVisible());

    // Each area change resets the assignee, replacing what was typed.
    QTest::keyClicks(assignee, u" and Sam"_s);
    choose(areas, u"Commercial"_s);
    EXPECT_EQ(assignee->text(), u"Quinn Ray"_s);
    assignee->clear();
    QTest::keyClicks(assignee, u"Someone else"_s);
    choose(areas, u"Operations"_s);
    EXPECT_EQ(assignee->text(), u"Pat Lane"_s);

    // The design section shows only for design and keeps its choice away and back.
    choose(areas, u"Design"_s);
    EXPECT_TRUE(sections->isVisible());
    EXPECT_EQ(sections->currentText(), designRecordKindLabel(DesignRecordKind::Meeting));
    // Change is not the default section, so finding it again after a visit to Commercial proves
    // that the choice was kept and not merely reset.
    choose(sections, designRecordKindLabel(DesignRecordKind::Change));
    choose(areas, u"Commercial"_s);
    EXPECT_FALSE(sections->isVisible());
    choose(areas, u"Design"_s);
    EXPECT_EQ(sections->currentText(), designRecordKindLabel(DesignRecordKind::Change));
    choose(areas, u"Commercial"_s);

    // Spaces alone are no action: nothing stored, the dialog stays.
    auto* action = part<QLineEdit>(dialog, "projectActionText");
    auto* add = part<QPushButton>(dialog, "projectActionAdd");
    auto* error = part<QLabel>(dialog, "projectActionError");
    QTest::keyClicks(action, u"   "_s);
    add->click();
    EXPECT_TRUE(error->isVisible());
    EXPECT_EQ(error->text(), kAddActionMissingInput);
    EXPECT_TRUE(dialog->isVisible());

    // The limits: 240 for the action, 500 for the update.
    action->setText(QString(300, u'a'));
    EXPECT_EQ(action->text().size(), 240);
    EXPECT_EQ(part<QLabel>(dialog, "projectActionCounter")->text(), u"240/240"_s);
    auto* update = part<QPlainTextEdit>(dialog, "projectActionUpdate");
    update->setPlainText(QString(600, u'u'));
    // QPlainTextEdit has no maximum length of its own, so the dialog itself cuts the 600
    // characters to 500, for text set from code as well.
    EXPECT_EQ(update->toPlainText().size(), 500);
    action->setText(u"  Confirm the crane hire fee  "_s);
    update->setPlainText(u"Quote requested"_s);
    EXPECT_EQ(part<QPushButton>(dialog, "projectActionDue")->text(), u"Choose a date (optional)"_s);
    EXPECT_FALSE(part<QToolButton>(dialog, "projectActionClearDue")->isVisible());
    QApplication::processEvents();
    corvane::testing::saveScreenshot(dialog, u"action-log-add-project"_s);
    // The filter has to be off at this point, or the check after the add would not show that
    // adding an undated action turned it on.
    ASSERT_FALSE(company.page->filters().includeUndated);
    add->click();
    ASSERT_TRUE(dialogGone(company));

    const Json stored = company.fixture.sql(
        u"SELECT id, title, source, owner_name, status, category, priority, tags::text AS tags, due_at, "
        u"client_journal::text AS journal FROM project_action_items WHERE project_id = $1"_s,
        {project});
    ASSERT_EQ(stored.size(), 1u);
    // The title has lost the spaces around it. The owner and the commercial-action tag below both
    // come from Commercial, the last area chosen.
    EXPECT_EQ(stored[0]["title"], "Confirm the crane hire fee");
    EXPECT_EQ(stored[0]["source"], "Project Action Log");
    EXPECT_EQ(stored[0]["owner_name"], "Quinn Ray");
    EXPECT_EQ(stored[0]["status"], "Open");
    EXPECT_EQ(stored[0]["category"], "Action");
    EXPECT_EQ(stored[0]["priority"], "Amber");
    EXPECT_EQ(stored[0]["tags"], "{commercial-action}");
    EXPECT_TRUE(stored[0]["due_at"].is_null());
    EXPECT_NE(json::textOr(stored[0]["journal"]).indexOf(u"\"comment\": \"Quote requested\""_s), -1)
        << stored[0]["journal"].dump();
    EXPECT_NE(json::textOr(stored[0]["journal"]).indexOf(u"project-action-update"_s), -1);

    // Undated, so the log now lists undated actions: the new one shows, under commercial.
    EXPECT_TRUE(company.page->filters().includeUndated);
    const std::optional<DesignRecord> row = company.row(u"action:"_s + json::textOr(stored[0]["id"]));
    ASSERT_TRUE(row);
    EXPECT_EQ(actionRowDiscipline(*row, company.page->lookups()), u"Commercial"_s);
}

// The Design area sends the action to another table: it becomes a design record whose kind is the
// chosen section, instead of a site action.
TEST(ActionLogOperations, aDesignAreaActionBecomesAnOpenRecordOfTheChosenSection) {
    OpsCompany company;
    const QString project = company.fixture.createProject(
        company.workspaceId, u"Ops Quay"_s, Json{{"status", "Active"}, {"project_manager_name", "Pat"}});
    company.open(project);
    ProjectActionDialog* dialog = openAddDialog(company);
    ASSERT_TRUE(dialog);
    choose(part<QComboBox>(dialog, "projectActionGroup"), u"Ops Quay · Active"_s);
    choose(part<QComboBox>(dialog, "projectActionArea"), u"Design"_s);
    choose(part<QComboBox>(dialog, "projectActionSection"), designRecordKindLabel(DesignRecordKind::Change));
    part<QLineEdit>(dialog, "projectActionText")->setText(u"Price the revised cladding"_s);
    part<QPushButton>(dialog, "projectActionDue")->click();
    QDialog* picker = nullptr;
    ASSERT_TRUE(waitFor(
        [&] {
            picker = dialog->findChild<QDialog*>(u"corvaneDatePicker"_s);
            return picker && picker->isVisible();
        },
        10000));
    // Confirmed without picking a day, so the picker's preselected day, today, becomes the due
    // date.
    picker->findChild<QPushButton*>(u"datePickerConfirm"_s)->click();
    const QDate today = QDate::currentDate();
    ASSERT_TRUE(waitFor([&] { return dialog->dueDate() == today; }, 5000));
    EXPECT_EQ(part<QPushButton>(dialog, "projectActionDue")->text(),
              QLocale::c().toString(today, u"dd MMM yyyy"_s));
    EXPECT_TRUE(part<QToolButton>(dialog, "projectActionClearDue")->isVisible());
    QApplication::processEvents();
    corvane::testing::saveScreenshot(dialog, u"action-log-add-design"_s);
    part<QPushButton>(dialog, "projectActionAdd")->click();
    ASSERT_TRUE(dialogGone(company));
    const Json stored = company.fixture.sql(
        u"SELECT id, kind, status, owner, due_date::text AS due FROM project_design_records WHERE project_id = $1"_s,
        {project});
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]["kind"], "change");
    EXPECT_EQ(stored[0]["status"], "open");
    EXPECT_EQ(stored[0]["owner"], "Pat");
    EXPECT_EQ(json::textOr(stored[0]["due"]), today.toString(Qt::ISODate));
    EXPECT_FALSE(company.page->filters().includeUndated) << "a dated action leaves the filter as it was";
    EXPECT_TRUE(company.row(json::textOr(stored[0]["id"])));
}

// The lead starts with one completed follow-up. Adding an action writes a new open activity on top
// of it, and the lead's next action takes over the new text.
TEST(ActionLogOperations, anActionAddedForALeadReopensItsFollowUp) {
    OpsCompany company;
    const QString lead = company.fixture.sqlValue(
        u"INSERT INTO intelligence_opportunities (workspace_id, canonical_name) VALUES ($1, 'Harbour lead') RETURNING id::text"_s,
        {company.workspaceId});
    company.fixture.sql(
        u"INSERT INTO intelligence_pursuit_activities (workspace_id, opportunity_id, summary, activity_type, "
        u"completed_at) "
        u"VALUES ($1, $2, 'Completed — Call the client', 'action_completed:from:open', now()) RETURNING id"_s,
        {company.workspaceId, lead});
    company.open(std::nullopt);
    ProjectActionDialog* dialog = openAddDialog(company);
    ASSERT_TRUE(dialog);
    choose(part<QComboBox>(dialog, "projectActionGroup"), u"Harbour lead · Leads"_s);
    // A lead has no area and no free-text assignee, so the dialog hides both fields and shows a
    // note instead.
    EXPECT_TRUE(part<QLabel>(dialog, "projectActionLeadNote")->isVisible());
    EXPECT_FALSE(part<QComboBox>(dialog, "projectActionArea")->isVisible());
    EXPECT_FALSE(part<QLineEdit>(dialog, "projectActionAssignee")->isVisible());
    part<QLineEdit>(dialog, "projectActionText")->setText(u"Call back on Tuesday"_s);
    part<QPlainTextEdit>(dialog, "projectActionUpdate")->setPlainText(u"Client on leave"_s);
    QApplication::processEvents();
    corvane::testing::saveScreenshot(dialog, u"action-log-add-lead"_s);
    part<QPushButton>(dialog, "projectActionAdd")->click();
    ASSERT_TRUE(dialogGone(company));
    const Json newest = company.fixture.sql(
        u"SELECT activity_type, summary, completed_at FROM intelligence_pursuit_activities "
        u"WHERE opportunity_id = $1 ORDER BY created_at DESC, id DESC LIMIT 1"_s,
        {lead});
    ASSERT_EQ(newest.size(), 1u);
    EXPECT_EQ(newest[0]["activity_type"], "status_update");
    // The action and its update are stored as one text, with a line break between them.
    EXPECT_EQ(newest[0]["summary"], "Call back on Tuesday\nClient on leave");
    // The new activity has no completion time, which is what makes the follow-up open again
    // although the older one stays completed.
    EXPECT_TRUE(newest[0]["completed_at"].is_null());
    EXPECT_EQ(company.fixture.sqlValue(u"SELECT next_action FROM intelligence_opportunities WHERE id = $1"_s,
                                       {lead}),
              u"Call back on Tuesday\nClient on leave"_s);
}

// The first insert lands but its reply is lost: the dialog says so and keeps the values; the
// retry meets the row it stored and closes, with one row.
TEST(ActionLogOperations, aRetriedAddAfterALostReplyClosesWithOneRow) {
    OpsCompany company(true);
    bool lose = true;
    company.proxy->setRule([&lose](const FaultProxy::Request& request) {
        // Matches an insert into the action table and nothing else. The flag is cleared at the
        // first match, so just one reply is lost and the retry gets through.
        if (lose && request.method == "POST" && request.isTable("project_action_items")) {
            lose = false;
            return FaultProxy::Fault::LoseReply;
        }
        return FaultProxy::Fault::None;
    });
    const QString project = company.fixture.createProject(
        company.workspaceId, u"Ops Slip"_s, Json{{"status", "Active"}, {"project_manager_name", "Pat"}});
    company.open(project);
    ProjectActionDialog* dialog = openAddDialog(company);
    ASSERT_TRUE(dialog);
    choose(part<QComboBox>(dialog, "projectActionGroup"), u"Ops Slip · Active"_s);
    part<QLineEdit>(dialog, "projectActionText")->setText(u"Order the slipway winch"_s);
    auto* add = part<QPushButton>(dialog, "projectActionAdd");
    add->click();
    // Checked before waiting for anything, while the request is still under way: the fields are
    // locked, so the values cannot change and a second click cannot send them again.
    EXPECT_EQ(add->text(), u"Saving…"_s);
    EXPECT_FALSE(add->isEnabled());
    EXPECT_FALSE(part<QLineEdit>(dialog, "projectActionText")->isEnabled());
    auto* error = part<QLabel>(dialog, "projectActionError");
    ASSERT_TRUE(waitFor([&] { return error->isVisible() && error->text() == kAddActionFailed; }, 30000));
    EXPECT_TRUE(add->isEnabled());
    EXPECT_EQ(add->text(), u"Add action"_s);
    EXPECT_EQ(part<QLineEdit>(dialog, "projectActionText")->text(), u"Order the slipway winch"_s);
    QApplication::processEvents();
    corvane::testing::saveScreenshot(dialog, u"action-log-add-failed"_s);
    // Shows that the proxy really dropped a reply, so the failure on screen has the cause this
    // test is about.
    EXPECT_FALSE(lose);
    add->click();
    ASSERT_TRUE(dialogGone(company));
    // The project was created for this test, so the count covers the two attempts and nothing
    // else.
    EXPECT_EQ(company.fixture.sqlValue(
                  u"SELECT count(*)::text FROM project_action_items WHERE project_id = $1"_s, {project}),
              u"1"_s);
}

// The activity lands but its reply is lost: the retry of the same change finds it stored, writes
// no second activity, finishes the lead's update and succeeds.
TEST(ActionLogOperations, aLeadFollowUpRetriedAfterALostReplyIsTakenAsStored) {
    OpsCompany company(true);
    int lost = 0;
    company.proxy->setRule([&lost](const FaultProxy::Request& request) {
        // The counter lets the fault strike once. The second attempt and the later, different
        // change reach the backend undisturbed.
        if (lost == 0 && request.method == "POST" && request.isTable("intelligence_pursuit_activities")) {
            ++lost;
            return FaultProxy::Fault::LoseReply;
        }
        return FaultProxy::Fault::None;
    });
    const QString lead = company.fixture.sqlValue(
        u"INSERT INTO intelligence_opportunities (workspace_id, canonical_name) VALUES ($1, $2) RETURNING id::text"_s,
        {company.workspaceId, u"Quay lead "_s + BackendFixture::uniqueSuffix()});
    const QString activity = company.fixture.sqlValue(
        u"INSERT INTO intelligence_pursuit_activities (workspace_id, opportunity_id, summary) VALUES ($1, $2, 'Send the tender pack') RETURNING id::text"_s,
        {company.workspaceId, lead});
    LeadMeetingAction action;
    action.leadId = lead;
    action.workspaceId = company.workspaceId;
    action.action = u"Send the tender pack"_s;
    action.activityId = activity;
    QWidget host;
    ActionLogOperations operations(company.container, &host, [] { return ActionLogLookups(); });

    Json change = Json::object();
    change["status"] = "open";
    change["current_update"] = "Pack sent, awaiting questions";
    // Worked out once and kept in the change, so the retry sends exactly the same values. That is
    // what lets it be recognised as already stored.
    change["due_date"] = dueIn(3).toStdString();
    // The type of the error is left open here, because a lost reply says nothing about what was
    // stored. A refused change, as at the end of this test, throws ActionLogWriteError.
    EXPECT_ANY_THROW(awaitTask(operations.saveLead(action, change))) << "the reply was lost";
    ASSERT_EQ(lost, 1);
    const auto activities = [&] {
        return company.fixture.sqlValue(
            u"SELECT count(*)::text FROM intelligence_pursuit_activities WHERE opportunity_id = $1"_s, {lead});
    };
    ASSERT_EQ(activities(), u"2"_s) << "the activity was stored";

    // The follow-up still names the activity from before the first attempt, so it is stale by now.
    // It is accepted because the newest activity already says what this change asks for.
    EXPECT_NO_THROW(awaitTask(operations.saveLead(action, change)));
    EXPECT_EQ(activities(), u"2"_s) << "no second activity";
    EXPECT_EQ(company.fixture.sqlValue(u"SELECT next_action FROM intelligence_opportunities WHERE id = $1"_s, {lead}),
              u"Pack sent, awaiting questions"_s);

    // A retry that differs (another due date) is another change on a stale row: refused.
    Json other = change;
    // Five days instead of three: one differing field is enough for the change not to match the
    // stored activity, so the stale follow-up is refused.
    other["due_date"] = dueIn(5).toStdString();
    EXPECT_THROW(awaitTask(operations.saveLead(action, other)), ActionLogWriteError);
    EXPECT_EQ(activities(), u"2"_s);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::design
