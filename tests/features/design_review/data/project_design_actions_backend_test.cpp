// One project's review log against the local backend: who may open it, what each kind of
// project shows, and the notices of its delay document.
#include "features/design_review/data/project_design_actions.h"
#include "features/design_review/domain/project_notice_actions.h"

#include "backend/support/backend_fixture.h"
#include "core/backend/backend_test_client.h"
#include "core/backend/supabase_client.h"
#include "core/state/provider_container.h"
#include "features/actions/data/saving/fault_proxy.h"
#include "features/auth/data/auth_providers.h"
#include "features/workspaces/data/workspace_providers.h"
#include "support/wait_for.h"

#include <QUrl>
#include <QUuid>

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

// Exercises the review log's providers against a local backend, with a proxy in between that
// counts the reads of each table. A test builds its own ReviewLogCompany, which seeds users,
// workspaces and projects, and then adds the records and notices it needs before the first read.
// clientFor and containerFor turn one of the users into a signed-in client and a provider
// container working in the first workspace. reviewGroupOf listens to the log's provider, waits
// until it settles and returns its single group, whose row ids are compared with the seeded ones.
// The read counts show what was never asked for, which the returned data alone could not.
const char* const kNoticeTime = "2026-03-02T09:30:00Z";

// Two workspaces; an admin and a manager assigned to one live project of the first.
struct ReviewLogCompany {
    // Members are initialised in the order they are declared, and the later initialisers use the
    // earlier ones: fixture comes first, users before workspaces, workspaces before members and
    // projects. Moving a line up can make it read a member that does not exist yet.
    BackendFixture fixture;
    TestUser admin = fixture.createUser(QStringLiteral("review-admin"));
    TestUser manager = fixture.createUser(QStringLiteral("review-manager"));
    TestUser otherAdmin = fixture.createUser(QStringLiteral("review-other-admin"));
    QString workspaceId = fixture.createWorkspace(admin, QStringLiteral("Harbour Build"));
    QString otherWorkspaceId = fixture.createWorkspace(otherAdmin, QStringLiteral("Other Build"));
    QString managerMemberId = fixture.addMember(workspaceId, manager, Json{{"company_role", "manager"}});
    QString live = fixture.createProject(workspaceId, QStringLiteral("Quay Street"), Json{{"status", "Active"}});
    // Same workspace and status as the live project, but with no assignment for the manager. The
    // two differ in that one respect, so a refusal here can only come from the missing assignment.
    QString unassigned = fixture.createProject(workspaceId, QStringLiteral("Dock Road"), Json{{"status", "Active"}});
    QString tender = fixture.createProject(workspaceId, QStringLiteral("Tender Works"),
                                           Json{{"project_visibility", "tender_workspace"}});
    QString archived = fixture.createProject(workspaceId, QStringLiteral("Old Mill"),
                                             Json{{"status", "Active"}, {"archived_at", "2026-01-01T00:00:00Z"}});
    QString onHold = fixture.createProject(workspaceId, QStringLiteral("Paused Yard"), Json{{"status", "On-Hold"}});
    QString foreign = fixture.createProject(otherWorkspaceId, QStringLiteral("Far Away"), Json{{"status", "Active"}});
    FaultProxy proxy{QUrl(BackendEnvironment::get().url)};
    // GET requests per table, filled by the observer below. Looking up a table that was never read
    // creates an entry of 0, so tests can compare it with 0 directly.
    std::map<QString, int> reads;

    ReviewLogCompany() {
        // Makes the manager a reviewer of the live project. The manager's other projects get no
        // such row, which is what the access test relies on.
        fixture.insert(QStringLiteral("project_assignments"),
                       Json{{"project_id", live.toStdString()}, {"workspace_id", workspaceId.toStdString()},
                            {"member_id", managerMemberId.toStdString()}, {"user_id", manager.id.toStdString()},
                            {"can_view", true}, {"can_edit", true}});
        // The observer captures this object's address and writes into its reads map, so the
        // company has to stay where it was built. The tests keep it as a local variable and do not
        // copy it.
        proxy.setObserver([this](const FaultProxy::Exchange& exchange) {
            if (exchange.request.method == "GET" && exchange.request.target.startsWith("/rest/v1/")) {
                const QString target = QUrl::fromPercentEncoding(exchange.request.target);
                // The prefix "/rest/v1/" is 9 characters long, and the part before the first
                // question mark is the table. "/rest/v1/project_action_items?select=id" therefore
                // counts under "project_action_items".
                ++reads[target.mid(9).section(QLatin1Char('?'), 0, 0)];
            }
        });
    }

    // Stores one action item and returns its full id, which is the project id, a colon and the
    // short id. The prefix lets two projects in one test both use "open" without a clash. The
    // workspace is fixed to the first one, so projectId must belong to it.
    QString addRecord(const QString& projectId, const char* id, Json columns) const {
        const QString recordId = projectId + QLatin1Char(':') + QString::fromLatin1(id);
        columns["id"] = recordId.toStdString();
        columns["project_id"] = projectId.toStdString();
        columns["workspace_id"] = workspaceId.toStdString();
        fixture.insert(QStringLiteral("project_action_items"), columns);
        return recordId;
    }

    // Saves a delay document with eight events, of which the log is expected to show two:
    // n-submitted and n-review. The others each give one reason to be left out: no status, a
    // status of "Logged only", "Agreed" or "Superseded", no id, and an entry that is not an
    // object.
    void addNotices(const QString& projectId) const {
        Json events = Json::array({
            Json{{"id", "n-submitted"}, {"status", "Submitted"}, {"title", "Late access"}},
            Json{{"id", "n-review"}, {"status", "Under review"}, {"noticeDate", "2026-02-10"},
                 {"responseDueDate", "2026-02-24"}, {"meetingAssignee", "Ana"}},
            Json{{"id", "n-missing"}},
            Json{{"id", "n-logged"}, {"status", "Logged only"}},
            Json{{"id", "n-agreed"}, {"status", "Agreed"}},
            Json{{"id", "n-superseded"}, {"status", "Superseded"}},
            Json{{"status", "Submitted"}},
            Json("not an event"),
        });
        // updated_at is the document's own time. Notices without a date of their own are expected
        // to take it as the time they were raised.
        fixture.insert(QStringLiteral("delay_eot_states"),
                       Json{{"project_id", projectId.toStdString()},
                            {"state_json", Json{{"events", events}}}, {"updated_at", kNoticeTime}});
    }

    std::unique_ptr<backend::SupabaseClient> clientFor(const TestUser& user) const {
        backend::SupabaseClientOptions options;
        // The client talks to the proxy and not to the backend's own address; otherwise its reads
        // would not be counted and every check for 0 reads would pass for nothing.
        options.url = QUrl(proxy.url());
        options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
        auto client = std::make_unique<backend::SupabaseClient>(options);
        corvane::testing::callAs(*client, user.token);
        return client;
    }

    // Replaces the three providers that tie a container to a session: client, user id and active
    // workspace. The container holds a plain pointer to the client, so the client must outlive it;
    // the tests declare the client first, so that it is destroyed last. The workspace carries just
    // its id.
    std::unique_ptr<ProviderContainer> containerFor(backend::SupabaseClient& client, const TestUser& user) const {
        auto container = std::make_unique<ProviderContainer>();
        container->overrideWithValue(auth::supabaseProvider, &client);
        container->overrideWithValue(auth::currentUserIdProvider, std::optional<QString>(user.id));
        container->overrideWithValue(workspaces::activeWorkspaceProvider,
                                     std::optional<workspaces::Workspace>(workspaces::Workspace{workspaceId, {}, {}, {}}));
        return container;
    }
};

// Waits until the provider is no longer busy and returns its state, which may be data or an error,
// so callers have to check which one they got. They start listening to the provider before they
// call this.
template<typename P>
auto settledReview(ProviderContainer& container, const P& provider) {
    waitFor([&] { return !container.read(provider).isBusy(); }, 20000);
    return container.read(provider);
}

// An exception_ptr can't be inspected directly, so the error is thrown again and caught to get at
// its text. The pointer must hold an exception, and one not derived from std::exception would pass
// through to the caller.
QString reviewErrorOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& caught) {
        return QString::fromUtf8(caught.what());
    }
    return {};
}

// The group of a project's log, or a failure naming the error.
DesignActionGroup reviewGroupOf(ProviderContainer& container, const QString& projectId) {
    const auto source = projectDesignActionsProvider(std::make_tuple(projectId, false));
    const auto held = container.listen(source, nullptr);
    const AsyncValue<QList<DesignActionGroup>> value = settledReview(container, source);
    // The ASSERT macros need a function that returns void, so the failure is added by hand and an
    // empty group is returned. The test goes on and its own checks then fail on that empty group.
    if (value.hasError()) {
        ADD_FAILURE() << reviewErrorOf(value.error()).toStdString();
        return {};
    }
    EXPECT_EQ(value.value().size(), 1);
    // value(0) gives a default group when the list is empty, where indexing would be out of range.
    // The size check above doesn't stop the function, so this line can be reached with an empty
    // list.
    return value.value().value(0);
}

// Keeps the order of the group. Tests that expect more than one row sort both sides before
// comparing, so they don't fix the order in which records and notices are listed.
QStringList reviewRowIds(const DesignActionGroup& group) {
    QStringList ids;
    for (const actions::ProjectActionItem& row : group.actionItems) {
        ids.append(row.id);
    }
    return ids;
}

TEST(ProjectReviewLog, opensOnlyProjectsTheMemberMayReview) {
    ReviewLogCompany company;
    struct Case {
        const char* who;
        QString projectId;
        bool opens;
    };
    // One client and container per user serve all the cases below. Both users work in the first
    // workspace, so the foreign project lies outside the active workspace for each of them.
    const std::unique_ptr<backend::SupabaseClient> managerClient = company.clientFor(company.manager);
    const std::unique_ptr<ProviderContainer> managerContainer = company.containerFor(*managerClient, company.manager);
    const std::unique_ptr<backend::SupabaseClient> adminClient = company.clientFor(company.admin);
    const std::unique_ptr<ProviderContainer> adminContainer = company.containerFor(*adminClient, company.admin);
    // The manager opens the tender without an assignment, while an ordinary project needs one. The
    // admin needs none inside the workspace, but is still refused a project of another workspace.
    const QList<Case> cases = {
        {"manager", company.live, true},     {"manager", company.tender, true},  {"manager", company.unassigned, false},
        {"manager", company.foreign, false}, {"admin", company.unassigned, true}, {"admin", company.foreign, false},
    };
    for (const Case& row : cases) {
        ProviderContainer& container = QByteArray(row.who) == "admin" ? *adminContainer : *managerContainer;
        const auto source = actionLogProjectProvider(row.projectId);
        const auto held = container.listen(source, nullptr);
        const AsyncValue<projects::Project> value = settledReview(container, source);
        if (row.opens) {
            EXPECT_TRUE(value.hasData() && value.value().id == row.projectId) << row.who << " " << row.projectId.toStdString();
        } else {
            // Stops the test when there is no error, because the next line takes the error apart.
            ASSERT_TRUE(value.hasError()) << row.who << " " << row.projectId.toStdString();
            // An unassigned project and a foreign one give the same text, so the message doesn't
            // tell the member which of the two it was.
            EXPECT_EQ(reviewErrorOf(value.error()), kProjectReviewUnavailable);
        }
    }

    // Every source passes the same check; an unknown table is refused before anything is read.
    company.reads.clear();
    const auto refused = projectActionSourceRowsProvider(std::make_tuple(QStringLiteral("project_action_items"), company.foreign));
    const auto heldRefused = adminContainer->listen(refused, nullptr);
    EXPECT_EQ(reviewErrorOf(settledReview(*adminContainer, refused).error()), kProjectReviewUnavailable);
    // The admin may open the live project, so this refusal can only be due to the table name.
    const auto unknown = projectActionSourceRowsProvider(std::make_tuple(QStringLiteral("workspace_members"), company.live));
    const auto heldUnknown = adminContainer->listen(unknown, nullptr);
    EXPECT_EQ(reviewErrorOf(settledReview(*adminContainer, unknown).error()), kUnsupportedProjectActionSource);
    // Zero reads show that the rows of the refused project were never requested, not merely
    // fetched and dropped.
    EXPECT_EQ(company.reads["project_action_items"], 0);
    EXPECT_EQ(company.reads["workspace_members"], 0);
}

TEST(ProjectReviewLog, aLiveProjectShowsItsRecordsNoticesAndSummary) {
    ReviewLogCompany company;
    const QString open = company.addRecord(company.live, "open", Json{{"title", "Chase RFI"}});
    // This check names the open record as its source, and that record is in the same log. The
    // check gives way to it, so its id is missing from the expected rows.
    const QString linked = company.addRecord(
        company.live, "linked-check",
        Json{{"title", "Follows RFI"}, {"tags", Json::array({"project-health-check", ("health-source-action:" + open).toStdString()})}});
    // The same kind of check, but its source is not among the project's records. Nothing stands in
    // for it, so it stays.
    const QString loose = company.addRecord(
        company.live, "loose-check",
        Json{{"title", "Follows elsewhere"}, {"tags", Json::array({"project-health-check", "health-source-action:elsewhere"})}});
    // This record, tagged as a programme review, and the drawing after it are stored in the
    // project but are not expected as rows of the log.
    company.addRecord(company.live, "stored-review", Json{{"title", "Groundworks behind"}, {"tags", Json::array({"programme-review"})}});
    company.addRecord(company.live, "drawing", Json{{"title", "GA"}, {"category", "Project Drawing"}});
    company.addNotices(company.live);

    const std::unique_ptr<backend::SupabaseClient> client = company.clientFor(company.manager);
    const std::unique_ptr<ProviderContainer> container = company.containerFor(*client, company.manager);
    const DesignActionGroup group = reviewGroupOf(*container, company.live);
    QStringList ids = reviewRowIds(group);
    ids.sort();
    // Five records and eight events leave four rows: the open record, the check without a source
    // here and the two notices. A notice's row id is "notice:" followed by the event's id.
    QStringList expectedIds{loose, open, QStringLiteral("notice:n-review"), QStringLiteral("notice:n-submitted")};
    expectedIds.sort();
    EXPECT_EQ(ids, expectedIds);
    EXPECT_FALSE(group.isTenderWorkspace);
    EXPECT_FALSE(group.phaseLabel.has_value());
    ASSERT_TRUE(group.summary.has_value());
    // The manager has no commercial access, so the two checks after this one expect that neither
    // commercial statements nor tenders were even requested.
    EXPECT_FALSE(group.summary->canViewCommercial);
    EXPECT_EQ(company.reads["commercial_statements"], 0);
    EXPECT_EQ(company.reads["intelligence_tenders"], 0);

    const DateTime documentTime = *DateTime::parse(QString::fromLatin1(kNoticeTime));
    // This loop checks the details of the notices it finds and would pass without a word if one
    // were missing. The comparison of ids above is what catches that.
    for (const actions::ProjectActionItem& row : group.actionItems) {
        if (row.id == QStringLiteral("notice:n-submitted")) {
            // No dates: raised when the document was saved, nothing due.
            EXPECT_EQ(row.raisedAt, documentTime);
            EXPECT_FALSE(row.dueAt.has_value());
            EXPECT_EQ(row.title, QStringLiteral("Late access"));
            EXPECT_TRUE(row.tags.isEmpty());
        } else if (row.id == QStringLiteral("notice:n-review")) {
            // The notice's own date wins over the time of the document, which is still used for
            // updatedAt below.
            EXPECT_EQ(row.raisedAt, *DateTime::parse(QStringLiteral("2026-02-10")));
            EXPECT_EQ(row.dueAt, DateTime::parse(QStringLiteral("2026-02-24")));
            EXPECT_EQ(row.ownerName, QStringLiteral("Ana"));
            // The owner was taken from the event's meetingAssignee, and the tag marks that. The
            // other notice has no assignee and therefore no tag.
            EXPECT_EQ(row.tags, QStringList{QStringLiteral("meeting-assignee-override")});
            EXPECT_EQ(row.title, QStringLiteral("Project notice"));
            // The event has neither title nor text. The title falls back to a fixed one, and the
            // details still hold that title followed by two line breaks.
            EXPECT_EQ(row.details, QStringLiteral("Project notice\n\n"));
            EXPECT_EQ(row.updatedAt, documentTime);
        }
    }
}

TEST(ProjectReviewLog, archivedOnHoldAndTenderProjectsShowWhatTheyMay) {
    ReviewLogCompany company;
    const QString archivedRecord = company.addRecord(company.archived, "open", Json{{"title", "Old snag"}});
    company.addNotices(company.archived);
    const QString onHoldRecord = company.addRecord(company.onHold, "open", Json{{"title", "Paused"}});
    company.addNotices(company.onHold);
    // For a tender project the source decides: an item from "Preconstruction" stays and one from
    // "Site meeting" is left out. The health check added below also comes from a site meeting, yet
    // it stays because of its tag.
    const QString preconstruction =
        company.addRecord(company.tender, "pre", Json{{"title", "Price check"}, {"source", "Preconstruction"}});
    company.addRecord(company.tender, "site", Json{{"title", "Site walk"}, {"source", "Site meeting"}});
    const QString check = company.addRecord(company.tender, "check",
                                            Json{{"title", "Check"}, {"source", "Site meeting"},
                                                 {"tags", Json::array({"project-health-check"})}});
    // The tender is tied to the project through planning_project_id, and its status is where the
    // admin's phase label comes from.
    company.fixture.insert(QStringLiteral("intelligence_tenders"),
                           Json{{"workspace_id", company.workspaceId.toStdString()},
                                {"planning_project_id", company.tender.toStdString()}, {"status", "Submitted"}});

    const std::unique_ptr<backend::SupabaseClient> client = company.clientFor(company.admin);
    const std::unique_ptr<ProviderContainer> container = company.containerFor(*client, company.admin);

    const DesignActionGroup archived = reviewGroupOf(*container, company.archived);
    // The same notices were saved for this project as for the one on hold, so their absence here
    // is due to the archiving alone. The stored record remains readable.
    EXPECT_EQ(reviewRowIds(archived), QStringList{archivedRecord});

    const DesignActionGroup onHold = reviewGroupOf(*container, company.onHold);
    QStringList held = reviewRowIds(onHold);
    held.sort();
    QStringList expectedHeld{QStringLiteral("notice:n-review"), QStringLiteral("notice:n-submitted"), onHoldRecord};
    expectedHeld.sort();
    EXPECT_EQ(held, expectedHeld);
    // A project on hold keeps its records and notices but has no summary, unlike the live project.
    EXPECT_FALSE(onHold.summary.has_value());

    // The admin sees commercial figures: the tender's status gives the phase.
    const DesignActionGroup tender = reviewGroupOf(*container, company.tender);
    QStringList tenderIds = reviewRowIds(tender);
    tenderIds.sort();
    QStringList expectedTender{check, preconstruction};
    expectedTender.sort();
    EXPECT_EQ(tenderIds, expectedTender);
    EXPECT_TRUE(tender.isTenderWorkspace);
    EXPECT_EQ(tender.phaseLabel, QStringLiteral("Submitted"));

    // Without commercial access the tender is not read and the phase is "Tendering".
    company.reads.clear();
    // The manager gets a new container, so nothing the admin has loaded can be reused. Both
    // clients share one proxy, which is why the counts had to be cleared first.
    const std::unique_ptr<backend::SupabaseClient> managerClient = company.clientFor(company.manager);
    const std::unique_ptr<ProviderContainer> managerContainer = company.containerFor(*managerClient, company.manager);
    const DesignActionGroup managers = reviewGroupOf(*managerContainer, company.tender);
    EXPECT_EQ(managers.phaseLabel, QStringLiteral("Tendering"));
    EXPECT_EQ(company.reads["intelligence_tenders"], 0);
}

TEST(ProjectReviewLog, anUnreadableNoticeRegisterFailsTheLog) {
    ReviewLogCompany company;
    // state_json is a piece of text here, and parsing that text would give an array, so it is not
    // an object either way.
    company.fixture.insert(QStringLiteral("delay_eot_states"),
                           Json{{"project_id", company.live.toStdString()},
                                {"state_json", "[1, 2]"}, {"updated_at", kNoticeTime}});
    const std::unique_ptr<backend::SupabaseClient> client = company.clientFor(company.manager);
    const std::unique_ptr<ProviderContainer> container = company.containerFor(*client, company.manager);
    // The project's log skips a document that is no object; the portfolio's notices fail on it.
    EXPECT_TRUE(reviewGroupOf(*container, company.live).actionItems.isEmpty());
    const auto notices = projectNoticeActionsProvider(company.live);
    const auto held = container->listen(notices, nullptr);
    const AsyncValue<QList<actions::ProjectActionItem>> value = settledReview(*container, notices);
    // The log above loaded without an error from the same row. This provider has to report the
    // problem, since an empty list would look like a project without notices.
    ASSERT_TRUE(value.hasError());
    EXPECT_EQ(reviewErrorOf(value.error()), kNoticeRegisterUnreadable);
}

TEST(ProjectReviewLog, aHealthCheckFollowingThisProjectsDesignRecordGivesWayToIt) {
    ReviewLogCompany company;
    // Design record ids get no project prefix, so new ones are made for each run to avoid a clash
    // with rows left from an earlier one. The braces are dropped because the id is also written as
    // text into the tags.
    const QString own = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString elsewhere = QUuid::createUuid().toString(QUuid::WithoutBraces);
    company.fixture.insert(QStringLiteral("project_design_records"),
                           Json{{"id", own.toStdString()}, {"project_id", company.live.toStdString()}, {"kind", "brief"},
                                {"title", "Client brief"}});
    // This design record belongs to another project of the same workspace. The log is read as the
    // admin, who may open that project too, so missing access can't explain why the check that
    // follows it stays.
    company.fixture.insert(QStringLiteral("project_design_records"),
                           Json{{"id", elsewhere.toStdString()}, {"project_id", company.unassigned.toStdString()},
                                {"kind", "brief"}, {"title", "Other brief"}});
    company.addRecord(company.live, "own-check",
                      Json{{"title", "Brief agreed"},
                           {"tags", Json::array({"project-health-check", ("health-source-design:" + own).toStdString()})}});
    const QString stays = company.addRecord(
        company.live, "other-check",
        Json{{"title", "Other brief agreed"},
             {"tags", Json::array({"project-health-check", ("health-source-design:" + elsewhere).toStdString()})}});

    const std::unique_ptr<backend::SupabaseClient> client = company.clientFor(company.admin);
    const std::unique_ptr<ProviderContainer> container = company.containerFor(*client, company.admin);
    const DesignActionGroup group = reviewGroupOf(*container, company.live);
    // own-check is gone because its design record appears in the group itself. other-check stays,
    // since the record it follows is not part of this project's log.
    EXPECT_EQ(reviewRowIds(group), QStringList{stays});
    ASSERT_EQ(group.designRecords.size(), 1);
    EXPECT_EQ(group.designRecords[0].id, own);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::design
