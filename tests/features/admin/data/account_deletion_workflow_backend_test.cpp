// Account deletion requests worked through their workflow against the local backend: the rules
// over REST (only platform admins change a request, only its status and resolution, the resolver
// and time from the token and the server) and the console's update of each transition.
#include "features/admin/data/admin_dashboard_repository.h"

#include "core/backend/backend_test_client.h"

#include <QUuid>

#include <crypt.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace corvane::admin {
namespace {

using testing::BackendClient;
using testing::BackendFixture;
using testing::HttpReply;
using testing::TestUser;

// Gives the user a known password directly in the auth table and signs in with it. The repository
// works on a SupabaseClient with a session of its own, which the REST client of a TestUser does
// not provide. The password has to be stored before the sign-in, or the sign-in fails.
std::unique_ptr<backend::SupabaseClient> signedInAs(const BackendFixture& fixture, const TestUser& user) {
    // The prefix selects yescrypt, the zero cost means the default, and the null random bytes make
    // the library fetch its own. The returned setting is allocated by the library, hence the free
    // below.
    char* setting = crypt_gensalt_ra("$y$", 0, nullptr, 0);
    // crypt_r returns a pointer into this state, so the QByteArray takes a copy of the hash.
    crypt_data state{};
    const QByteArray hash(crypt_r("Workflow-pass-1", setting, &state));
    free(setting);
    fixture.sql(
        QStringLiteral("UPDATE auth.users SET encrypted_password = $2 WHERE id = $1::uuid RETURNING id"),
        {user.id, QString::fromLatin1(hash)});
    auto client = testing::makeClient();
    testing::run(client->auth().signInWithPassword(user.email, QStringLiteral("Workflow-pass-1")));
    return client;
}

// Each test starts with one stored request, the user who made it and a platform admin who may work
// on it. The tests change the request over REST or through the repository and then read the row
// again to see what was really stored.
class AccountDeletionWorkflowBackend : public ::testing::Test {
protected:
    void SetUp() override {
        requester = fixture.createUser(QStringLiteral("deletion-requester"));
        operatorUser = fixture.createUser(QStringLiteral("deletion-operator"));
        fixture.makePlatformAdmin(operatorUser);
        // Just the user and the scope are given. The tests rely on the database to fill in the
        // rest, including the starting status "pending".
        requestId = json::textOr(fixture.insert(
            QStringLiteral("account_deletion_requests"),
            Json{{"user_id", requester.id.toStdString()}, {"scope", "personal_account"}})["id"]);
    }

    // Reads the row with SQL, so what the check sees does not depend on the rights of the user
    // under test. The extra resolved_text column serves failure messages. A row that no longer
    // exists gives a null Json, which the deletion check relies on.
    Json stored() const {
        const Json rows = fixture.sql(
            QStringLiteral(
                "SELECT *, to_json(resolved_at)::text AS resolved_text FROM public.account_deletion_requests"
                " WHERE id = $1::uuid"),
            {requestId});
        return rows.empty() ? Json() : rows[0];
    }
    // Sends the body as the given user and asks for the changed rows back. An update that the
    // database filters out then shows as status 200 with an empty array.
    HttpReply patch(const TestUser& who, const Json& body) const {
        return who.client().patch(QStringLiteral("/rest/v1/account_deletion_requests?id=eq.") + requestId,
                                  body, {testing::kReturnRepresentation});
    }

    // Declared first, so it is built before the users created through it and destroyed after them.
    BackendFixture fixture;
    TestUser requester;
    TestUser operatorUser;
    QString requestId;
};

// Walks one request through an open state, a final state and back to pending. The resolver and
// time in the body are ignored: "identity_check" leaves both null, "declined" fills them in, and
// "pending" clears them again.
TEST_F(AccountDeletionWorkflowBackend, theResolverAndTimeComeFromTheTokenAndTheServerWhateverTheBodySays) {
    HttpReply reply = patch(operatorUser, Json{{"status", "identity_check"},
                                               {"resolved_by", operatorUser.id.toStdString()},
                                               {"resolved_at", "2020-01-01T00:00:00Z"}});
    ASSERT_EQ(reply.status, 200) << reply.body.toStdString();
    Json row = stored();
    EXPECT_EQ(json::textOr(row["status"]), QStringLiteral("identity_check"));
    EXPECT_TRUE(row["resolved_by"].is_null());
    EXPECT_TRUE(row["resolved_at"].is_null());

    // A second real user is named as resolver, so a stored operator id can only have come from the
    // token.
    const TestUser someoneElse = fixture.createUser(QStringLiteral("deletion-bystander"));
    // Stores a note first, so that the null sent with the next patch has something to clear.
    fixture.sql(QStringLiteral("UPDATE public.account_deletion_requests SET resolution_note = 'earlier' "
                               "WHERE id = $1::uuid RETURNING id"),
                {requestId});
    reply = patch(operatorUser, Json{{"status", "declined"},
                                     {"resolved_by", someoneElse.id.toStdString()},
                                     {"resolved_at", "2020-01-01T00:00:00Z"},
                                     {"resolution_note", nullptr}});
    ASSERT_EQ(reply.status, 200) << reply.body.toStdString();
    row = stored();
    EXPECT_EQ(json::textOr(row["status"]), QStringLiteral("declined"));
    EXPECT_EQ(json::textOr(row["resolved_by"]), operatorUser.id);
    EXPECT_TRUE(row["resolution_note"].is_null());
    // The database compares the time with its own clock, so the test does not depend on the two
    // clocks agreeing. The 2020 date from the body would fall outside the one-minute window.
    EXPECT_EQ(fixture.sqlValue(
                  QStringLiteral("SELECT resolved_at > now() - interval '1 minute' AND resolved_at <= now()"
                                 " FROM public.account_deletion_requests WHERE id = $1::uuid"),
                  {requestId}),
              QStringLiteral("true"))
        << json::textOr(row["resolved_text"]).toStdString();

    reply = patch(operatorUser, Json{{"status", "pending"}});
    ASSERT_EQ(reply.status, 200) << reply.body.toStdString();
    row = stored();
    EXPECT_EQ(json::textOr(row["status"]), QStringLiteral("pending"));
    EXPECT_TRUE(row["resolved_by"].is_null());
    EXPECT_TRUE(row["resolved_at"].is_null());
    EXPECT_TRUE(row["resolution_note"].is_null());
}

// The patch with extra columns succeeds, but just the status changes; the other columns keep their
// stored values instead of causing an error.
TEST_F(AccountDeletionWorkflowBackend, otherColumnsStayAsStoredAndAnEighthStatusIsRefused) {
    const Json before = stored();
    // A real user's id is sent, so an unchanged user_id cannot be put down to the id being
    // unknown.
    const TestUser other = fixture.createUser(QStringLiteral("deletion-other"));
    HttpReply reply = patch(operatorUser, Json{{"status", "scheduled"},
                                               {"requester_email", "someone@elsewhere.example"},
                                               {"user_id", other.id.toStdString()},
                                               {"scope", "company_workspace"},
                                               {"note", "rewritten"},
                                               {"requested_at", "2001-01-01T00:00:00Z"}});
    ASSERT_EQ(reply.status, 200) << reply.body.toStdString();
    Json row = stored();
    EXPECT_EQ(json::textOr(row["status"]), QStringLiteral("scheduled"));
    for (const char* kept :
         {"requester_email", "user_id", "scope", "request_scope", "note", "requested_at", "created_at"}) {
        EXPECT_EQ(row[kept], before[kept]) << kept;
    }
    // The address comes from the requester's account in lower case, not from the body.
    EXPECT_EQ(json::textOr(row["requester_email"]), requester.email.toLower());

    // A status outside the workflow is an error, and the row must keep the "scheduled" it had
    // before.
    reply = patch(operatorUser, Json{{"status", "archived"}});
    EXPECT_GE(reply.status, 400) << reply.body.toStdString();
    EXPECT_EQ(json::textOr(stored()["status"]), QStringLiteral("scheduled"));
}

TEST_F(AccountDeletionWorkflowBackend, aCompanyAdminsAndTheRequestersOwnUpdatesChangeNothing) {
    const TestUser companyAdmin = fixture.createUser(QStringLiteral("deletion-company-admin"));
    const QString workspace = fixture.createWorkspace(companyAdmin);
    // Makes the requester a member of the admin's own workspace, so the test covers an admin of
    // the requester's company and not a stranger.
    fixture.addMember(workspace, requester);
    // The list holds pointers so that the users are not copied into it.
    for (const TestUser* who : std::initializer_list<const TestUser*>{&companyAdmin, &requester}) {
        const HttpReply reply = patch(*who, Json{{"status", "completed"}});
        // Two kinds of refusal are accepted: an error status, or a 200 whose list of changed rows
        // is empty. Either way the stored row decides.
        EXPECT_TRUE(reply.status == 200 || reply.status >= 400) << reply.body.toStdString();
        if (reply.status == 200) {
            EXPECT_EQ(reply.json().size(), 0u) << reply.body.toStdString();
        }
        EXPECT_EQ(json::textOr(stored()["status"]), QStringLiteral("pending"));
        EXPECT_TRUE(stored()["resolved_at"].is_null());
    }
    const HttpReply removed =
        requester.client().remove(QStringLiteral("/rest/v1/account_deletion_requests?id=eq.") + requestId);
    // The status of the deletion is left open as well. What counts is that the row is still there,
    // and the reply is printed if it is not.
    EXPECT_FALSE(stored().is_null()) << removed.body.toStdString();
}

// The request must outlive its workspace. After the delete the row is still found, with its
// workspace_id set to null.
TEST_F(AccountDeletionWorkflowBackend, aDeletedWorkspaceStillClearsItsRequestsWorkspace) {
    const TestUser owner = fixture.createUser(QStringLiteral("deletion-workspace-owner"));
    const QString workspace = fixture.createWorkspace(owner);
    const QString companyRequest = json::textOr(fixture.insert(QStringLiteral("account_deletion_requests"),
                                                               Json{{"user_id", owner.id.toStdString()},
                                                                    {"workspace_id", workspace.toStdString()},
                                                                    {"scope", "company_workspace"}})["id"]);
    fixture.execute(QStringLiteral("DELETE FROM public.workspaces WHERE id = '") + workspace +
                    QStringLiteral("'"));
    // coalesce turns the null into the text "none", so the check can compare plain text.
    EXPECT_EQ(
        fixture.sqlValue(
            QStringLiteral("SELECT coalesce(workspace_id::text, 'none') FROM public.account_deletion_requests"
                           " WHERE id = $1::uuid"),
            {companyRequest}),
        QStringLiteral("none"));
}

// Runs the repository with a real session through an open, a final and again an open status, then
// through updates that match no row. Those must fail with a message and not pass silently.
TEST_F(AccountDeletionWorkflowBackend, theConsolesUpdateWritesEachTransitionAndFailsWhenNoRowChanged) {
    const auto client = signedInAs(fixture, operatorUser);
    const AdminDashboardRepository repository(*client);
    const BackendClient service = BackendClient::service();
    // Reads with the service client, apart from the repository being tested. The auto return type
    // copies the row, so it outlives the temporary reply.
    const auto read = [&] {
        return service
            .get(QStringLiteral("/rest/v1/"
                                "account_deletion_requests?select=status,resolution_note,resolved_at,"
                                "resolved_by&id=eq.") +
                 requestId)
            .json()[0];
    };

    testing::run(repository.updateAccountDeletionRequestStatus(requestId, QStringLiteral("identity_check")));
    Json row = read();
    EXPECT_EQ(json::textOr(row["status"]), QStringLiteral("identity_check"));
    EXPECT_TRUE(row["resolved_at"].is_null());
    EXPECT_TRUE(row["resolved_by"].is_null());
    EXPECT_TRUE(row["resolution_note"].is_null());

    testing::run(repository.updateAccountDeletionRequestStatus(requestId, QStringLiteral("completed")));
    row = read();
    EXPECT_EQ(json::textOr(row["status"]), QStringLiteral("completed"));
    EXPECT_FALSE(row["resolved_at"].is_null());
    EXPECT_EQ(json::textOr(row["resolved_by"]), operatorUser.id);

    // Leaving "completed" must clear both the time and the resolver that the step before had set.
    testing::run(repository.updateAccountDeletionRequestStatus(requestId, QStringLiteral("scheduled")));
    row = read();
    EXPECT_EQ(json::textOr(row["status"]), QStringLiteral("scheduled"));
    EXPECT_TRUE(row["resolved_at"].is_null());
    EXPECT_TRUE(row["resolved_by"].is_null());

    // Returns the error text of an update, or an empty string when it succeeds, so an update that
    // wrongly went through would not match the expected message.
    const auto refusal = [](const AdminDashboardRepository& by, const QString& id) {
        try {
            testing::run(by.updateAccountDeletionRequestStatus(id, QStringLiteral("declined")));
        } catch (const std::exception& error) {
            return QString::fromUtf8(error.what());
        }
        return QString();
    };
    // An unknown id, an empty id and a user without the right all give the same message, so the
    // caller cannot tell these cases apart.
    const QString notChanged = QStringLiteral("The request was not found or could not be changed.");
    EXPECT_EQ(refusal(repository, QUuid::createUuid().toString(QUuid::WithoutBraces)), notChanged);
    EXPECT_EQ(refusal(repository, QString()), notChanged);
    // This user administers a workspace but is no platform admin, which separates the two kinds of
    // admin.
    const TestUser companyAdmin = fixture.createUser(QStringLiteral("deletion-console-company-admin"));
    fixture.createWorkspace(companyAdmin);
    const auto outsiderClient = signedInAs(fixture, companyAdmin);
    EXPECT_EQ(refusal(AdminDashboardRepository(*outsiderClient), requestId), notChanged);
    EXPECT_EQ(json::textOr(read()["status"]), QStringLiteral("scheduled"));
}

// The client points at a local address where no backend is expected to answer. An invalid_argument
// therefore shows that the status was checked before any request went out; a connection failure
// would be another kind of error.
TEST_F(AccountDeletionWorkflowBackend, aStatusOutsideTheWorkflowFailsBeforeAnyRequest) {
    backend::SupabaseClientOptions nowhere;
    nowhere.url = QUrl(QStringLiteral("http://127.0.0.1:9"));
    nowhere.anonKey = QStringLiteral("anon");
    backend::SupabaseClient unreachable(nowhere);
    const AdminDashboardRepository repository(unreachable);
    try {
        testing::run(repository.updateAccountDeletionRequestStatus(requestId, QStringLiteral("archived")));
        // Reached when the call returns normally, which would otherwise let the test pass without
        // checking anything.
        ADD_FAILURE() << "an unknown status was sent";
    } catch (const std::invalid_argument& error) {
        const QString text = QString::fromUtf8(error.what());
        // The message has to name both the field and the refused value.
        EXPECT_TRUE(text.contains(QStringLiteral("status")) && text.contains(QStringLiteral("archived")))
            << error.what();
    }
    EXPECT_EQ(json::textOr(stored()["status"]), QStringLiteral("pending"));
}

} // namespace
} // namespace corvane::admin
