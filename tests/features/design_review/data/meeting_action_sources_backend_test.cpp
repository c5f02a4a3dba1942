// A project's meeting actions, programme tasks and action rights against the local backend: a
// reviewer's come from the portfolio batch, an assigned editor's from the project's own rows.
#include "features/design_review/data/action_log_portfolio.h"
#include "features/design_review/data/meeting_action_sources.h"
#include "features/design_review/domain/meeting_actions.h"

#include "backend/support/backend_fixture.h"
#include "core/backend/backend_test_client.h"
#include "core/backend/supabase_client.h"
#include "core/state/provider_container.h"
#include "features/actions/data/saving/fault_proxy.h"
#include "features/auth/data/auth_providers.h"
#include "features/workspaces/data/workspace_providers.h"
#include "support/wait_for.h"

#include <QUrl>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace corvane::design {
namespace {
namespace CORVANE_UNIT_ID {

using corvane::testing::BackendEnvironment;
using corvane::testing::BackendFixture;
using corvane::testing::FaultProxy;
using corvane::testing::TestUser;
using corvane::testing::waitFor;

// An admin, a manager and an assigned site editor of one project; reads counted per table.
struct MeetingCompany {
    // The fixture has to stay first: the users, member ids and project below are created through
    // it as the members are initialised in order.
    BackendFixture fixture;
    TestUser admin = fixture.createUser(QStringLiteral("meeting-admin"));
    TestUser manager = fixture.createUser(QStringLiteral("meeting-manager"));
    TestUser editor = fixture.createUser(QStringLiteral("meeting-editor"));
    TestUser viewer = fixture.createUser(QStringLiteral("meeting-viewer"));
    QString workspaceId = fixture.createWorkspace(admin, QStringLiteral("Harbour Build"));
    QString managerMemberId = fixture.addMember(workspaceId, manager, Json{{"company_role", "manager"}});
    QString editorMemberId = fixture.addMember(workspaceId, editor, Json{{"company_role", "user"}});
    QString viewerMemberId = fixture.addMember(workspaceId, viewer, Json{{"company_role", "user"}});
    QString projectId = fixture.createProject(workspaceId, QStringLiteral("Quay Street"));
    FaultProxy proxy{QUrl(BackendEnvironment::get().url)};
    // Whole decoded targets are kept per table instead of a count, so a test can check both how
    // often a table was read and with which filter.
    std::map<QString, QStringList> reads;

    // The manager and the editor may edit the project, the viewer may not. The admin gets no
    // assignment, so whatever the admin sees comes from the company role. The observer writes to
    // this object, which must therefore not be copied or moved.
    MeetingCompany() {
        assign(managerMemberId, manager, true);
        assign(editorMemberId, editor, true);
        assign(viewerMemberId, viewer, false);
        proxy.setObserver([this](const FaultProxy::Exchange& exchange) {
            if (exchange.request.method != "GET" || !exchange.request.target.startsWith("/rest/v1/")) {
                return;
            }
            const QString target = QUrl::fromPercentEncoding(exchange.request.target);
            reads[target.mid(9).section(QLatin1Char('?'), 0, 0)].append(target);
        });
    }

    // can_view is true for everyone assigned here, so the edit right is the one difference between
    // the editor and the viewer.
    void assign(const QString& memberId, const TestUser& user, bool canEdit) const {
        fixture.insert(QStringLiteral("project_assignments"),
                       Json{{"project_id", projectId.toStdString()}, {"workspace_id", workspaceId.toStdString()},
                            {"member_id", memberId.toStdString()}, {"user_id", user.id.toStdString()},
                            {"can_view", true}, {"can_edit", canEdit}});
    }

    // Site record ids are global: each run's are its project's.
    QString recordId(const char* name) const { return projectId + QLatin1Char(':') + QString::fromLatin1(name); }

    // The id is given in its short form and prefixed here: "a-open" is stored as the project's id,
    // a colon and "a-open". Passing the result of recordId would add the prefix twice. The three
    // columns set here replace the caller's values of the same name.
    void addRecord(const char* id, Json columns) const {
        columns["id"] = recordId(id).toStdString();
        columns["project_id"] = projectId.toStdString();
        columns["workspace_id"] = workspaceId.toStdString();
        fixture.insert(QStringLiteral("project_action_items"), columns);
    }

    // Looking the table up with find works on a const company and adds no empty entry; a table
    // that was not read counts as 0.
    int readsOf(const char* table) const {
        const auto found = reads.find(QString::fromUtf8(table));
        return found == reads.end() ? 0 : static_cast<int>(found->second.size());
    }

    // Calls go through the proxy, so they are recorded in reads, and carry the user's token, so
    // the backend applies that user's rights.
    std::unique_ptr<backend::SupabaseClient> clientFor(const TestUser& user) const {
        backend::SupabaseClientOptions options;
        options.url = QUrl(proxy.url());
        options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
        auto client = std::make_unique<backend::SupabaseClient>(options);
        corvane::testing::callAs(*client, user.token);
        return client;
    }

    // The container keeps the client's address without owning it, so a test has to create the
    // client first and let it go last. The user id must belong to the same user as the client's
    // token.
    std::unique_ptr<ProviderContainer> containerFor(backend::SupabaseClient& client, const TestUser& user) const {
        auto container = std::make_unique<ProviderContainer>();
        container->overrideWithValue(auth::supabaseProvider, &client);
        container->overrideWithValue(auth::currentUserIdProvider, std::optional<QString>(user.id));
        container->overrideWithValue(workspaces::activeWorkspaceProvider,
                                     std::optional<workspaces::Workspace>(workspaces::Workspace{workspaceId, {}, {}, {}}));
        return container;
    }

    // Of the six records three are expected in the meeting's list: the open item, the health check
    // and the variation. The other three cover what is left out: a removed check and two kinds of
    // drawing.
    void addSiteRecords() const {
        addRecord("a-open", Json{{"title", "Chase RFI"}, {"category", "RFI"}});
        addRecord("a-check", Json{{"title", "Fire strategy agreed"}, {"tags", Json::array({"project-health-check", "health-key:fire"})}});
        // This differs from the check above by the "health-removed" tag in place of a key, and
        // that is enough to hide it.
        addRecord("a-removed", Json{{"title", "Gone"}, {"tags", Json::array({"project-health-check", "health-removed"})}});
        addRecord("a-drawing", Json{{"title", "GA"}, {"category", "Project Drawing"}});
        addRecord("a-snag-drawing", Json{{"title", "Snag plan"}, {"category", "Snag"}, {"tags", Json::array({"snag-drawing"})}});
        addRecord("a-variation", Json{{"title", "Extra door"}, {"category", "Variation"}});
        // source_action_id has to be the variation's full prefixed id; with the short name the
        // statement's status would not find its record.
        fixture.insert(QStringLiteral("commercial_statements"),
                       Json{{"project_id", projectId.toStdString()},
                            {"statement_json", Json{{"variations", Json::array({Json{{"source_action_id", recordId("a-variation").toStdString()},
                                                                                     {"status", "Agreed"}}})}}}});
    }
};

// This function adds no listener of its own, so the caller must hold one on the provider until it
// is done. After 20 seconds the value is returned even if it is still loading. The result is a
// copy and stays valid when the provider changes later.
template<typename P>
auto settledValue(ProviderContainer& container, const P& provider) {
    waitFor([&] { return !container.read(provider).isBusy(); }, 20000);
    return container.read(provider);
}

// The ids are sorted, so the comparison ignores the provider's order, and expected lists must be
// written in sorted order. A value with an error or without data gives an empty list.
QStringList idsOf(const AsyncValue<QList<actions::ProjectActionItem>>& value) {
    if (value.hasError()) {
        try {
            // The stored exception is thrown again because that is the way to reach its message.
            // The failure then names the cause and not just an empty list of ids.
            std::rethrow_exception(value.error());
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
        }
    }
    QStringList ids;
    if (value.hasData()) {
        for (const actions::ProjectActionItem& item : value.value()) {
            ids.append(item.id);
        }
    }
    ids.sort();
    return ids;
}

TEST(MeetingActionSources, anAssignedEditorGetsTheProjectsOwnRowsAndAReviewerTheBatch) {
    MeetingCompany company;
    company.addSiteRecords();
    // These names are already in alphabetical order behind a shared prefix, matching the sorted
    // result of idsOf.
    const QStringList shown{company.recordId("a-check"), company.recordId("a-open"), company.recordId("a-variation")};

    {
        // Outside the reviewable portfolio: the project's own rows, health checks included.
        const std::unique_ptr<backend::SupabaseClient> client = company.clientFor(company.editor);
        const std::unique_ptr<ProviderContainer> container = company.containerFor(*client, company.editor);
        const auto source = projectMeetingActionsProvider(company.projectId);
        const auto held = container->listen(source, nullptr);
        EXPECT_EQ(idsOf(settledValue(*container, source)), shown);
        // This assertion has to stop the test on a missing read, because the next line takes the
        // first entry of the list.
        ASSERT_EQ(company.readsOf("project_action_items"), 1);
        // The editor's read filters on one project with "eq", where the batch read further down
        // uses "in" with a list. The filter is what tells the two routes apart, as both give the
        // same ids.
        EXPECT_TRUE(company.reads["project_action_items"].front().contains(QStringLiteral("project_id=eq.") + company.projectId));
        EXPECT_EQ(company.readsOf("commercial_statements"), 0);
        // None of the site records carries a tag that points to a design record, so there is no
        // reason to read that table.
        EXPECT_EQ(company.readsOf("project_design_records"), 0);

        const auto edit = meetingActionEditProvider(company.projectId);
        const auto heldEdit = container->listen(edit, nullptr);
        const AsyncValue<bool> right = settledValue(*container, edit);
        // Both parts matter: the value must have loaded and be true. A failed or unfinished read
        // does not count as a right.
        EXPECT_TRUE(right.hasData() && right.value());
    }
    {
        // A viewer-only assignment: no right to edit actions.
        const std::unique_ptr<backend::SupabaseClient> client = company.clientFor(company.viewer);
        const std::unique_ptr<ProviderContainer> container = company.containerFor(*client, company.viewer);
        const auto edit = meetingActionEditProvider(company.projectId);
        const auto heldEdit = container->listen(edit, nullptr);
        const AsyncValue<bool> right = settledValue(*container, edit);
        // The loaded value must be false. Testing just for "not true" would also pass when the
        // read had failed.
        EXPECT_TRUE(right.hasData() && !right.value());
    }
    // The counts go on growing across containers. Without clearing, the manager's read would be
    // added to the editor's and give 2 where 1 is expected.
    company.reads.clear();
    {
        // A manager's come from the one batch read; no commercial access, no statement read.
        const std::unique_ptr<backend::SupabaseClient> client = company.clientFor(company.manager);
        const std::unique_ptr<ProviderContainer> container = company.containerFor(*client, company.manager);
        const auto source = projectMeetingActionsProvider(company.projectId);
        const auto held = container->listen(source, nullptr);
        EXPECT_EQ(idsOf(settledValue(*container, source)), shown);
        ASSERT_EQ(company.readsOf("project_action_items"), 1);
        EXPECT_TRUE(company.reads["project_action_items"].front().contains(QStringLiteral("project_id=in.(")));
        EXPECT_EQ(company.readsOf("commercial_statements"), 0);
        const auto actionsRead = container->read(source); // a range-for would outlive a temporary
        for (const actions::ProjectActionItem& item : actionsRead.value()) {
            // The statement holds a note on the variation, but the manager has no commercial
            // access, so no journal text may reach the items.
            EXPECT_TRUE(item.clientJournal.isEmpty()) << item.id.toStdString();
        }
    }
    company.reads.clear();
    {
        // An admin sees the statement's note on the variation, read once with the batch.
        const std::unique_ptr<backend::SupabaseClient> client = company.clientFor(company.admin);
        const std::unique_ptr<ProviderContainer> container = company.containerFor(*client, company.admin);
        const auto source = projectMeetingActionsProvider(company.projectId);
        const auto held = container->listen(source, nullptr);
        EXPECT_EQ(idsOf(settledValue(*container, source)), shown);
        EXPECT_EQ(company.readsOf("project_action_items"), 1);
        // The same batch now also reads the statements, once, because the admin may see commercial
        // data.
        EXPECT_EQ(company.readsOf("commercial_statements"), 1);
        const auto actionsRead = container->read(source); // a range-for would outlive a temporary
        for (const actions::ProjectActionItem& item : actionsRead.value()) {
            // The loop would pass silently if the variation were absent; the id comparison above
            // is what shows that it is there.
            if (item.id == company.recordId("a-variation")) {
                EXPECT_EQ(meetingActionUpdate(item), QStringLiteral("Financial statement status: Agreed."));
            }
        }
    }
}

TEST(MeetingActionSources, aCheckFollowingADesignRecordShowsThatRecordsState) {
    MeetingCompany company;
    // The same id goes into the design record and into the tag below, and the link between the two
    // depends on it.
    const QString designId = company.recordId("design-fire");
    company.fixture.insert(QStringLiteral("project_design_records"),
                           Json{{"id", designId.toStdString()}, {"project_id", company.projectId.toStdString()},
                                {"kind", "deliverable"}, {"title", "Fire strategy"}, {"status", "complete"}});
    // The record's id contains a colon itself, so the tag reads "health-source-design:", the
    // project's id, a colon and "design-fire". Everything after the first prefix is the id;
    // splitting at the last colon would lose the project part.
    const std::string sourceTag = "health-source-design:" + designId.toStdString();
    // The stored status is "Open" on purpose. The design record is complete, so the "Closed"
    // expected below can come from the followed record and not from this row.
    company.addRecord("a-follows", Json{{"title", "Fire strategy agreed"},
                                        {"status", "Open"},
                                        {"tags", Json::array({"project-health-check", "health-key:fire", sourceTag})}});

    // Through the project's own rows and through the batch: the design records are read once.
    for (const TestUser* user : {&company.editor, &company.manager}) {
        // Clearing inside the loop lets both users be held to exactly one read per table.
        company.reads.clear();
        const std::unique_ptr<backend::SupabaseClient> client = company.clientFor(*user);
        const std::unique_ptr<ProviderContainer> container = company.containerFor(*client, *user);
        const auto source = projectMeetingActionsProvider(company.projectId);
        const auto held = container->listen(source, nullptr);
        EXPECT_EQ(idsOf(settledValue(*container, source)), (QStringList{company.recordId("a-follows")}));
        ASSERT_TRUE(container->read(source).hasData());
        EXPECT_EQ(container->read(source).value().front().status, QStringLiteral("Closed"));
        // The condition never holds, so this waits out the full 300 milliseconds while the
        // listener is still in place. Its result is not needed.
        waitFor([] { return false; }, 300); // a re-read after settling would show here
        EXPECT_EQ(company.readsOf("project_design_records"), 1) << user->id.toStdString();
        EXPECT_EQ(company.readsOf("project_action_items"), 1) << user->id.toStdString();
    }
}

// Three projects cover the three cases: a readable programme state, no state but a task row, and a
// state whose tasks cannot be read.
TEST(MeetingActionSources, programmeTasksComeFromTheStateElseTheTaskRows) {
    MeetingCompany company;
    const QString other = company.fixture.createProject(company.workspaceId, QStringLiteral("Dock Road"));
    const QString broken = company.fixture.createProject(company.workspaceId, QStringLiteral("Mill Lane"));
    // The state uses other names than the task rows: "name" becomes taskName, and "actual" 20
    // becomes a progress of 20 percent.
    company.fixture.insert(QStringLiteral("programme_states"),
                           Json{{"project_id", company.projectId.toStdString()},
                                {"state_json", Json{{"tasks", Json::array({Json{{"id", "t1"}, {"name", "Dig"}, {"actual", 20}}})}}}});
    // "tasks" is a text here where a list belongs. The project has a state, so this must be
    // reported as unreadable and not be taken for a project without tasks.
    company.fixture.insert(QStringLiteral("programme_states"),
                           Json{{"project_id", broken.toStdString()}, {"state_json", Json{{"tasks", "none"}}}});
    // This project has no programme state, which is what makes its task come from the rows.
    company.fixture.insert(QStringLiteral("programme_tasks"),
                           Json{{"project_id", other.toStdString()}, {"workspace_id", company.workspaceId.toStdString()},
                                {"task_name", "Roof"}});

    const std::unique_ptr<backend::SupabaseClient> client = company.clientFor(company.admin);
    const std::unique_ptr<ProviderContainer> container = company.containerFor(*client, company.admin);
    const auto fromState = meetingProgrammeTasksProvider(company.projectId);
    const auto fromRows = meetingProgrammeTasksProvider(other);
    const auto unreadable = meetingProgrammeTasksProvider(broken);
    // All three providers get their listener before the first wait, so they load side by side and
    // can share one batch. They stay held to the end, which keeps the read counts in the last
    // lines meaningful.
    const auto held1 = container->listen(fromState, nullptr);
    const auto held2 = container->listen(fromRows, nullptr);
    const auto held3 = container->listen(unreadable, nullptr);

    const AsyncValue<QList<programme::ProgrammeTask>> state = settledValue(*container, fromState);
    ASSERT_TRUE(state.hasData());
    ASSERT_EQ(state.value().size(), 1);
    EXPECT_EQ(state.value()[0].taskName, QStringLiteral("Dig"));
    EXPECT_EQ(state.value()[0].progressPercentage, 20);
    const AsyncValue<QList<programme::ProgrammeTask>> rows = settledValue(*container, fromRows);
    ASSERT_TRUE(rows.hasData());
    ASSERT_EQ(rows.value().size(), 1);
    EXPECT_EQ(rows.value()[0].taskName, QStringLiteral("Roof"));
    // The two projects before this one gave data from the same batch, so an unreadable state fails
    // its own project and leaves the others alone.
    const AsyncValue<QList<programme::ProgrammeTask>> failed = settledValue(*container, unreadable);
    ASSERT_TRUE(failed.hasError());
    try {
        // The message can be read only by throwing the stored exception again. An exception of a
        // type not derived from std::exception would leave the test body and fail the test as
        // well.
        std::rethrow_exception(failed.error());
    } catch (const std::exception& error) {
        EXPECT_EQ(QString::fromUtf8(error.what()), kProgrammeFormatUnreadable);
    }
    // One batch read per table serves all three projects.
    EXPECT_EQ(company.readsOf("programme_states"), 1);
    EXPECT_EQ(company.readsOf("programme_tasks"), 1);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::design
