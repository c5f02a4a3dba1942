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
#include "support/screenshot.h"
#include "support/wait_for.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace corvane::design {
namespace {
namespace CORVANE_UNIT_ID {

using namespace Qt::Literals::StringLiterals;
using corvane::testing::BackendEnvironment;
using corvane::testing::BackendFixture;
using corvane::testing::TestUser;
using corvane::testing::waitFor;

template <typename T> T awaitTask(QCoro::Task<T> task) {
    return async::runToCompletion(std::move(task), std::chrono::seconds(30));
}

class NoNavigator : public PageNavigator {
public:
    void go(const QString&, std::any) override {}
    bool pop() override { return false; }
    bool canPop() const override { return false; }
    QString location() const override { return {}; }
    QCoro::Task<void> pushAndWait(QString, std::any) override { co_return; }
    QCoro::Task<void> pushPageAndWait(PageBuilder) override { co_return; }
};

class OpsCompany {
public:
    BackendFixture fixture;
    TestUser admin = fixture.createUser(u"ops-admin"_s);
    QString workspaceId = fixture.createWorkspace(admin, u"Ops Build"_s);
    std::unique_ptr<ProviderContainer> holder = std::make_unique<ProviderContainer>();
    ProviderContainer& container = *holder;
    NoNavigator navigator;
    GlobalDesignActionLogPage* page = nullptr;

    OpsCompany() {
        closeAppPreferencesForTesting();
        backend::SupabaseClientOptions options;
        options.url = QUrl(BackendEnvironment::get().url);
        options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
        auto made = std::make_unique<backend::SupabaseClient>(options);
        testing::actAsWorkspaceMember(container, *made, admin,
                                      workspaces::Workspace{workspaceId, u"Ops Build"_s, {}, {}});
        backend::setSupabase(std::move(made));
    }
    ~OpsCompany() {
        delete page;
        QApplication::processEvents();
        holder.reset();
        backend::setSupabase(nullptr);
        closeAppPreferencesForTesting();
    }
    void open(const QString& projectId) {
        page = new GlobalDesignActionLogPage(container, &navigator, projectId);
        page->resize(1280, 1000);
        page->show();
    }
    // The shown row of that id, once the log has drawn it.
    std::optional<DesignRecord> row(const QString& id) const {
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
    QWidget* rowWidget(const QString& id) const {
        for (QWidget* widget : page->findChildren<QWidget*>(u"actionLogRow"_s)) {
            if (widget->property("recordId").toString() == id && widget->isVisibleTo(page)) {
                return widget;
            }
        }
        return nullptr;
    }
    QString snackText() const {
        for (QLabel* label : page->window()->findChildren<QLabel*>(u"snackBarText"_s)) {
            if (label->isVisible()) {
                return label->text();
            }
        }
        return {};
    }
};

QString dueIn(int days) {
    return QDate::currentDate().addDays(days).toString(Qt::ISODate) + u"T09:00:00Z"_s;
}

TEST(ActionLogOperations, aSiteRecordWritesOnlyWhileItsUpdatedAtHolds) {
    OpsCompany company;
    const QString project =
        company.fixture.createProject(company.workspaceId, u"Ops Quay"_s, Json{{"status", "Active"}});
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
    const std::optional<DesignRecord> first = company.row(u"action:"_s + id);
    ASSERT_TRUE(first);
    ASSERT_TRUE(waitFor(
        [&] {
            QWidget* widget = company.rowWidget(first->id);
            return widget && widget->findChild<QToolButton*>(u"designRowDelete"_s);
        },
        20000))
        << "an editor's site record has its register controls";
    const QString journalBefore = company.fixture.sqlValue(
        u"SELECT coalesce(jsonb_array_length(client_journal::jsonb), 0)::text FROM project_action_items WHERE id = $1"_s,
        {id});

    // Only the due date: due_at and no journal entry.
    Json due = Json::object();
    due["due_date"] = QDate::currentDate().addDays(9).toString(Qt::ISODate).toStdString();
    EXPECT_TRUE(awaitTask(company.page->operations().save(*first, due)));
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
    ASSERT_TRUE(waitFor(
        [&] {
            fresh = company.row(first->id);
            return fresh && fresh->version != first->version;
        },
        20000));
    EXPECT_TRUE(awaitTask(company.page->operations().save(*fresh, update)));
}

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
    ActionLogOperations operations(company.container, &host, [] { return ActionLogLookups(); });

    Json complete = Json::object();
    complete["status"] = "complete";
    ASSERT_NO_THROW(awaitTask(operations.saveLead(action, complete)));
    const Json closing =
        company.fixture.sql(u"SELECT id::text AS id, activity_type, summary, completed_at::text AS "
                            u"completed_at FROM intelligence_pursuit_activities "
                            u"WHERE opportunity_id = $1 ORDER BY created_at DESC, id DESC LIMIT 1"_s,
                            {lead});
    ASSERT_EQ(closing.size(), 1u);
    EXPECT_EQ(closing[0]["activity_type"], "action_completed:from:open");
    EXPECT_EQ(closing[0]["summary"], "Completed — Call the client");
    EXPECT_FALSE(closing[0]["completed_at"].is_null());
    EXPECT_EQ(company.fixture.sqlValue(u"SELECT next_action FROM intelligence_opportunities WHERE id = $1"_s,
                                       {lead}),
              u"Completed — Call the client"_s);

    // A second save from the same (now stale) follow-up is refused and writes nothing.
    EXPECT_THROW(awaitTask(operations.saveLead(action, complete)), ActionLogWriteError);

    // The follow-up as the log reads it again: closed, by its completion activity.
    LeadMeetingAction closed = action;
    closed.status = u"complete"_s;
    closed.activityId = json::textOr(closing[0]["id"]);
    ActionClosure closure;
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
    EXPECT_EQ(later[0]["activity_type"], "action_completed:from:open");
    EXPECT_EQ(*DateTime::parse(json::textOr(later[0]["completed_at"])), closure.closedAt);
    EXPECT_EQ(company.fixture.sqlValue(
                  u"SELECT owner_member_id::text FROM intelligence_opportunities WHERE id = $1"_s, {lead}),
              member);

    // Removing the closed follow-up: "action_removed" and the summary prefix alone.
    closed.activityId = company.fixture.sqlValue(
        u"SELECT id::text FROM intelligence_pursuit_activities WHERE opportunity_id = $1 ORDER BY created_at DESC, id DESC LIMIT 1"_s,
        {lead});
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
    EXPECT_EQ(
        company.fixture.sqlValue(
            u"SELECT (next_action = 'Completed — ')::text FROM intelligence_opportunities WHERE id = $1"_s,
            {lead}),
        u"true"_s);
}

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
    EXPECT_EQ(
        company.fixture.sqlValue(
            u"SELECT owner_name || '|' || coalesce(due_at::text, 'none') || '|' || "
            u"(tags::text LIKE '%meeting-assignee-override%')::text FROM project_action_items WHERE id = $1"_s,
            {id}),
        u"Priya|none|true"_s);

    // Delete, once the refreshed row is drawn.
    QToolButton* remove = nullptr;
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
    ASSERT_TRUE(waitFor(
        [&] {
            return company.fixture.sqlValue(
                       u"SELECT count(*)::text FROM project_action_items WHERE id = $1"_s, {id}) == u"0"_s;
        },
        20000));
}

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
    company.fixture.sql(
        u"INSERT INTO delay_eot_states (project_id, state_json, updated_at) VALUES ($1, $2::jsonb, now() - interval '1 hour') RETURNING project_id"_s,
        {project, json::dump(state)});
    company.open(project);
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
    Json expected = state;
    expected["events"][0]["claimUpdate"] = "Awaiting the engineer's reply";
    // jsonb keeps no key order: compared as unordered objects.
    EXPECT_EQ(nlohmann::json::parse(stored[0]["state_json"].dump()), nlohmann::json::parse(expected.dump()));
    EXPECT_NE(json::textOr(stored[0]["updated_at"]), before);

    // The other client changes another event: the held row is refused and nothing is written.
    std::optional<DesignRecord> fresh;
    ASSERT_TRUE(waitFor(
        [&] {
            fresh = company.row(row->id);
            return fresh && fresh->version != row->version;
        },
        20000));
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
    lookups.leads.insert(action.row().id, action);
    QWidget host;
    host.resize(900, 600);
    host.show();
    ActionLogOperations operations(company.container, &host, [lookups] { return lookups; });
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
    EXPECT_EQ(
        company.fixture.sqlValue(
            u"SELECT activity_type || '|' || coalesce(due_at::text, 'none') FROM intelligence_pursuit_activities WHERE opportunity_id = $1"_s,
            {lead}),
        u"status_update|none"_s);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::design
