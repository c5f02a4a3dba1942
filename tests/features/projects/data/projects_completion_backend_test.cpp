// Verbal completion sign-offs and archiving, through the repository against the local backend.
#include "features/projects/data/projects_company.h"

#include "core/backend/backend_error.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::testing;
using namespace corvane::projects;

namespace {
namespace CORVANE_UNIT_ID {

// Each call makes a different id, so a test that wants to repeat a request must keep the returned
// text and pass it again.
QString newRequestId() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Adds two probes to the shared company: a direct count of stored sign-offs, and a call through
// the repository that turns a refusal into its text. Used together they show both what the caller
// is told and that nothing was written.
struct CompletionCompany : ProjectsCompany {
    QString signoffCount(const QString& projectId) const {
        // The count comes back as text, which is why the tests compare it with "0" or "1" in
        // quotes.
        return fixture.sqlValue(
            QStringLiteral("SELECT count(*) FROM project_completion_signoffs WHERE project_id = $1::uuid"),
            {projectId});
    }
    // The message of the refusal `complete` meets; empty when it passed.
    QString refusalOf(const QString& name, const QString& comment, const QString& projectId) {
        // Only a ProjectCompletionException becomes text; another kind of error leaves this method
        // and fails the test. The request id is new on each call, so a refusal cannot be mistaken
        // for the repeat of an earlier request.
        try {
            run(repository.completeWithVerbalClientSignoff(name, comment, projectId, newRequestId()));
        } catch (const ProjectCompletionException& refusal) {
            return refusal.message();
        }
        return {};
    }
};

// Follows one sign-off from the call to the stored row, then sends it twice more under the same
// request id.
TEST(ProjectCompletionSignoffs, aSignoffCompletesTheProjectOnceAndKeepsWhoRecordedItFromTheProfile) {
    CompletionCompany company;
    const QString projectId = company.fixture.createProject(company.workspaceId, QStringLiteral("Quay"));
    // An unsigned snag would refuse a plain status change; the verbal sign-off is the approval.
    company.fixture.insert(
        QStringLiteral("project_action_items"),
        Json{{"project_id", projectId.toStdString()}, {"title", "Door"}, {"category", "Snag"}});
    // The sign-off call passes no name for the person recording it. This profile name must
    // therefore turn up in recorded_by_name by way of the signed-in owner.
    company.fixture.sql(
        QStringLiteral("UPDATE profiles SET full_name = 'Dana Site' WHERE id = $1::uuid RETURNING id"),
        {company.owner.id});
    // Kept in a variable because three calls share it: the first sign-off, the retry through the
    // repository and the direct procedure call.
    const QString requestId = newRequestId();

    // Spaces, a line break and a tab surround the two texts on purpose; the stored row is expected
    // to hold "Alex Client" and "All fine".
    run(company.repository.completeWithVerbalClientSignoff(
        QStringLiteral("  Alex Client "), QStringLiteral("\n All fine \t"), projectId, requestId));
    EXPECT_EQ(company.column(projectId, QStringLiteral("status")), QStringLiteral("Completed"));
    EXPECT_FALSE(company.column(projectId, QStringLiteral("status_changed_at")).isEmpty());
    // Looking the row up by request id also proves that the id sent is the one stored. The alias
    // timed reduces the timestamp to a boolean, so the test needs no exact time.
    const Json row = company.fixture.sql(
        QStringLiteral(
            "SELECT client_name, client_comment, recorded_by_name, method, recorded_by::text AS recorded_by, "
            "recorded_at IS NOT NULL AS timed FROM project_completion_signoffs WHERE request_id = $1::uuid"),
        {requestId});
    // Stops here when no row was stored, because the next lines index the first element.
    ASSERT_EQ(row.size(), 1u);
    EXPECT_EQ(row[0]["client_name"], "Alex Client");
    EXPECT_EQ(row[0]["client_comment"], "All fine");
    EXPECT_EQ(row[0]["recorded_by_name"], "Dana Site");
    EXPECT_EQ(row[0]["method"], "verbal");
    EXPECT_EQ(row[0]["recorded_by"], company.owner.id.toStdString());
    EXPECT_EQ(row[0]["timed"], true);

    // A reply lost after the sign-off landed: the retry with the same request records nothing more.
    run(company.repository.completeWithVerbalClientSignoff(QStringLiteral("Alex Client"),
                                                           QStringLiteral("All fine"), projectId, requestId));
    // Goes past the repository with another name and comment. The request id alone marks this as a
    // repeat: the answer still says Completed, and the count below stays at 1.
    const Json again = company.owner.client()
                           .rpc(QStringLiteral("complete_project_with_verbal_signoff"),
                                Json{{"p_project_id", projectId.toStdString()},
                                     {"p_client_name", "Someone Else"},
                                     {"p_client_comment", "Other words"},
                                     {"p_request_id", requestId.toStdString()}})
                           .json();
    EXPECT_EQ(again["status"], "Completed");
    EXPECT_EQ(company.signoffCount(projectId), QStringLiteral("1"));
}

// Each refusal changes one condition and keeps the other input acceptable, so the message can be
// tied to that condition.
TEST(ProjectCompletionSignoffs, theServerRefusesWithReadableMessagesThatReachTheCallerUnchanged) {
    CompletionCompany company;
    const QString projectId = company.fixture.createProject(company.workspaceId, QStringLiteral("Mill"));
    // Without its padding the name is a single character, which is too short to count as a name.
    EXPECT_EQ(company.refusalOf(QStringLiteral(" A "), QStringLiteral("Approved"), projectId),
              QStringLiteral("Enter the client name."));
    // The comment trims to two characters and is refused, so the length is judged after trimming
    // and "ok" is not enough of a description.
    EXPECT_EQ(company.refusalOf(QStringLiteral("Alex"), QStringLiteral(" ok   "), projectId),
              QStringLiteral("Describe the verbal approval."));
    // Called directly so that a JSON null can be sent as the request id. The error body carries
    // the code 22023, PostgreSQL's invalid_parameter_value.
    const Json noRequest = company.owner.client()
                               .rpc(QStringLiteral("complete_project_with_verbal_signoff"),
                                    Json{{"p_project_id", projectId.toStdString()},
                                         {"p_client_name", "Alex"},
                                         {"p_client_comment", "Approved"},
                                         {"p_request_id", nullptr}})
                               .json();
    EXPECT_EQ(noRequest["code"], "22023");

    // Name and comment are valid from here on; only the state of the project, archived here and a
    // tender below, can cause the refusal.
    const QString archived = company.fixture.createProject(company.workspaceId, QStringLiteral("Old"),
                                                           Json{{"archived_at", "2026-01-01T00:00:00Z"}});
    EXPECT_EQ(company.refusalOf(QStringLiteral("Alex"), QStringLiteral("Approved"), archived),
              QStringLiteral("An archived project cannot be completed."));
    const QString tender = company.fixture.createProject(company.workspaceId, QStringLiteral("Bid"),
                                                         Json{{"project_visibility", "tender_workspace"}});
    EXPECT_EQ(company.refusalOf(QStringLiteral("Alex"), QStringLiteral("Approved"), tender),
              QStringLiteral("A tender planning project cannot be completed."));

    const TestUser stranger = company.fixture.createUser(QStringLiteral("stranger"));
    company.fixture.createWorkspace(stranger, QStringLiteral("Elsewhere"));
    // The repository's client now acts as somebody from another workspace. The text they get does
    // not tell a hidden project from one that does not exist.
    callAs(*company.client, stranger.token);
    EXPECT_EQ(company.refusalOf(QStringLiteral("Alex"), QStringLiteral("Approved"), projectId),
              QStringLiteral("Project not found or not accessible."));
    // Four of the attempts above were aimed at this project: short name, short comment, null
    // request id and stranger. None may leave a row or move the status.
    EXPECT_EQ(company.signoffCount(projectId), QStringLiteral("0"));
    EXPECT_EQ(company.column(projectId, QStringLiteral("status")), QStringLiteral("Planned"));
}

TEST(ProjectCompletionSignoffs, onlyTheWorkspaceReadsTheNewestTwentyAndNobodyWritesThemDirectly) {
    CompletionCompany company;
    const QString projectId = company.fixture.createProject(company.workspaceId, QStringLiteral("Wharf"));
    // Row i is dated i hours back, so Client 0 is the newest and Client 21 the oldest. A
    // newest-first list cut at twenty must run from Client 0 to Client 19.
    for (int i = 0; i < 22; ++i) {
        company.fixture.sql(
            QStringLiteral(
                "INSERT INTO project_completion_signoffs (project_id, client_name, client_comment, "
                "recorded_at, request_id) VALUES ($1::uuid, $2, 'ok', now() - ($3 || ' hours')::interval, "
                "gen_random_uuid()) RETURNING id"),
            {projectId, QStringLiteral("Client %1").arg(i), QString::number(i)});
    }
    // PostgreSQL puts nulls first in a descending sort unless told otherwise. This undated row
    // would then take the front place, so finding Client 0 there shows that undated rows do not
    // displace dated ones.
    company.fixture.sql(
        QStringLiteral(
            "INSERT INTO project_completion_signoffs (project_id, client_name, client_comment, recorded_at, "
            "request_id) VALUES ($1::uuid, 'Untimed', 'ok', NULL, gen_random_uuid()) RETURNING id"),
        {projectId});
    const QList<Json> rows = run(company.repository.listCompletionSignoffs(projectId));
    // 23 rows exist by now, so a size of twenty can only come from the limit.
    ASSERT_EQ(rows.size(), 20);
    EXPECT_EQ(rows.front()["client_name"], "Client 0");
    EXPECT_EQ(rows.back()["client_name"], "Client 19");
    // Pins the number of fields in a listed row; a change to the selected columns shows up here,
    // with the row printed.
    EXPECT_EQ(rows.front().size(), 6u) << rows.front().dump();

    // The owner may read these rows, yet a plain insert through the REST interface must fail.
    // Sign-offs are meant to be written by the procedure.
    const HttpReply insert =
        company.owner.client().post(QStringLiteral("/rest/v1/project_completion_signoffs"),
                                    Json{{"project_id", projectId.toStdString()},
                                         {"client_name", "Forged"},
                                         {"client_comment", "Forged"},
                                         {"request_id", newRequestId().toStdString()}});
    EXPECT_GE(insert.status, 400) << insert.body.toStdString();
    // The filter matches the rows inserted above, so the refusal is not just an update that found
    // nothing.
    const HttpReply change = company.owner.client().patch(
        QStringLiteral("/rest/v1/project_completion_signoffs?project_id=eq.") + projectId,
        Json{{"client_name", "Changed"}});
    EXPECT_GE(change.status, 400) << change.body.toStdString();
    // Checks the table itself as well as the two statuses: neither the forged nor the changed name
    // may have been stored.
    EXPECT_EQ(
        company.fixture.sqlValue(
            QStringLiteral("SELECT count(*) FROM project_completion_signoffs WHERE project_id = $1::uuid "
                           "AND client_name IN ('Forged', 'Changed')"),
            {projectId}),
        QStringLiteral("0"));

    // For another workspace the list is empty and raises no error, although the project still has
    // its rows.
    const TestUser stranger = company.fixture.createUser(QStringLiteral("stranger"));
    company.fixture.createWorkspace(stranger, QStringLiteral("Elsewhere"));
    callAs(*company.client, stranger.token);
    EXPECT_TRUE(run(company.repository.listCompletionSignoffs(projectId)).isEmpty());
}

TEST(ProjectArchive, anArchivedProjectLeavesTheRegisterButStaysReadableById) {
    CompletionCompany company;
    const QString projectId = company.fixture.createProject(company.workspaceId, QStringLiteral("Dock"));
    // Archiving fills archived_at and keeps the row, which is why the lookup by id at the end can
    // still succeed.
    run(company.repository.archiveProject(projectId));
    EXPECT_FALSE(company.column(projectId, QStringLiteral("archived_at")).isEmpty());
    for (const Project& listed : run(company.repository.listProjects(company.workspaceId))) {
        EXPECT_NE(listed.id, projectId);
    }
    // Reading by id does not apply the register's filter, so a screen that holds the id can still
    // open the project and see that it is archived.
    EXPECT_TRUE(run(company.repository.getProject(projectId)).isArchived());
}

} // namespace CORVANE_UNIT_ID
} // namespace
