// Who may read and write the register of issued documents: its rows over REST and its PDFs in
// bucket "report-exports".
#include "backend/support/backend_fixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace corvane;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// The fingerprint that row() writes; the second value serves the attempts to change it.
const QString kSha = QStringLiteral("9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08");
const QString kOtherSha = QStringLiteral("60303ae22b998861bce3b28f33eec1be758a213c86c93c076dbe9f558c11c752");

class ReportExportsRulesTest : public ::testing::Test {
protected:
    // Builds two separate workspaces with a project each: owner and colleague share the first, the
    // outsider has the second. The tests can then tell the rights of a creator, a fellow member
    // and a stranger apart.
    void SetUp() override {
        owner = fixture.createUser(QStringLiteral("register-owner"));
        colleague = fixture.createUser(QStringLiteral("register-colleague"));
        outsider = fixture.createUser(QStringLiteral("register-outsider"));
        workspace = fixture.createWorkspace(owner);
        fixture.addMember(workspace, colleague);
        project = fixture.createProject(workspace);
        otherWorkspace = fixture.createWorkspace(outsider);
        otherProject = fixture.createProject(otherWorkspace);
    }

    // A complete row for the first project. The workspace is a parameter so that a test can name
    // one that does not match the project; a test that needs another project overwrites the field
    // afterwards. The file size is beyond the 32-bit limit of 4294967295, so a narrower column
    // could not hold it.
    Json row(const QString& entryId, const QString& workspaceId) const {
        return Json{{"client_entry_id", entryId.toStdString()},
                    {"project_id", project.toStdString()},
                    {"workspace_id", workspaceId.toStdString()},
                    {"report_type", "Snag List"},
                    {"title", "Snag list"},
                    {"revision_reference", "Issue 1"},
                    {"revision_sequence", 1},
                    {"file_name", "Snag-list.pdf"},
                    {"file_size_bytes", 5000000000LL},
                    {"file_sha256", kSha.toStdString()},
                    {"storage_path", (project + QLatin1Char('/') + entryId + QStringLiteral("/Snag-list.pdf")).toStdString()},
                    {"generated_at", "2026-05-01T08:00:00.000Z"}};
    }

    // Inserts as `user` and returns the row's id ("" when refused).
    QString insertAs(const TestUser& user, const Json& body) const {
        // Asking for a single object makes the reply the row itself and not an array of one, so
        // the id can be read from it directly.
        const HttpReply reply = user.client().post(QStringLiteral("/rest/v1/report_exports?select=id"), body,
                                                   {kReturnRepresentation, kSingleObject});
        // Only 201 counts as an insert; any other status gives an empty id, which the tests read
        // as a refusal.
        return reply.status == 201 ? json::textOr(json::member(reply.json(), "id")) : QString();
    }

    // The row as stored, whatever the row rules let callers see.
    QString stored(const QString& id) const {
        // The whole row comes back as one text, so a single comparison notices a change in any
        // column. A deleted row gives an empty string.
        return fixture.sqlValue(QStringLiteral("SELECT row_to_json(r)::text FROM report_exports r WHERE id = $1::uuid"), {id});
    }

    static QString rowPath(const QString& id) { return QStringLiteral("/rest/v1/report_exports?id=eq.") + id; }

    // The extra headers and the method let one helper cover a plain upload, an upsert through
    // x-upsert and a replacement through PUT. The name starts with the project's id as its folder.
    static HttpReply upload(const BackendClient& client, const QString& name, const QByteArray& bytes,
                            const HeaderList& extra = {}, const QByteArray& method = "POST") {
        HeaderList headers = {{"Content-Type", "application/pdf"}};
        headers += extra;
        return client.send(method, QStringLiteral("/storage/v1/object/report-exports/") + name, bytes, headers);
    }
    static HttpReply download(const BackendClient& client, const QString& name) {
        return client.get(QStringLiteral("/storage/v1/object/report-exports/") + name);
    }
    // Tries both ways to delete an object, the list of prefixes in a body and the object's own
    // address, so that neither is left untested. The replies are dropped; callers download the
    // object afterwards to see whether it is still there.
    static void removeObject(const BackendClient& client, const QString& name) {
        client.send("DELETE", QStringLiteral("/storage/v1/object/report-exports"),
                    json::dumpBytes(Json{{"prefixes", {name.toStdString()}}}), {});
        client.remove(QStringLiteral("/storage/v1/object/report-exports/") + name);
    }

    BackendFixture fixture;
    TestUser owner;
    TestUser colleague;
    TestUser outsider;
    QString workspace;
    QString project;
    QString otherWorkspace;
    QString otherProject;
};

TEST_F(ReportExportsRulesTest, membersReadAndAddRowsTheirCreatorComesFromTheTokenAndRetriesAddRows) {
    Json claimed = row(QStringLiteral("pdf-1"), workspace);
    // The owner sends the row but names the colleague as creator; the stored value must still be
    // the owner.
    claimed["created_by"] = colleague.id.toStdString();
    const QString id = insertAs(owner, claimed);
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT created_by::text FROM report_exports WHERE id = $1::uuid"), {id}), owner.id);
    // Compared as text, so the digits are checked without passing through a number type on the
    // way.
    EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT file_size_bytes::text FROM report_exports WHERE id = $1::uuid"), {id}),
              QStringLiteral("5000000000"));

    // Read by the colleague, who did not write the row, to show that membership is enough for
    // reading.
    const HttpReply seen = colleague.client().get(rowPath(id) + QStringLiteral("&select=id,client_entry_id"));
    ASSERT_EQ(seen.status, 200);
    ASSERT_EQ(seen.json().size(), 1u);
    EXPECT_EQ(json::textOr(json::member(seen.json()[0], "id")), id);

    // A retry after a lost reply adds a second row for the entry rather than failing.
    EXPECT_FALSE(insertAs(owner, row(QStringLiteral("pdf-1"), workspace)).isEmpty());
    // Both rows carry the entry id pdf-1, so an entry id is not unique within a project.
    EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT count(*) FROM report_exports WHERE project_id = $1::uuid"), {project}),
              QStringLiteral("2"));
}

// Covers the ways in which user, workspace and project can fail to belong together. The final
// count over both projects would also reveal a row that was stored although the reply did not say
// so.
TEST_F(ReportExportsRulesTest, insertsOutsideTheProjectsWorkspaceAreRefused) {
    struct Case {
        const char* name;
        const TestUser* user;
        Json body;
    };
    // Project and workspace agree with each other here; what is wrong is that the owner belongs to
    // neither.
    Json intoOtherProject = row(QStringLiteral("pdf-3"), otherWorkspace);
    intoOtherProject["project_id"] = otherProject.toStdString();
    const std::vector<Case> cases = {
        {"a member naming another workspace", &owner, row(QStringLiteral("pdf-1"), otherWorkspace)},
        {"a member of another workspace", &outsider, row(QStringLiteral("pdf-2"), workspace)},
        {"a member of another workspace naming its own", &outsider, row(QStringLiteral("pdf-2"), otherWorkspace)},
        {"a member into a project of another workspace", &owner, intoOtherProject},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(insertAs(*c.user, c.body).isEmpty()) << c.name;
    }
    // Sent directly because insertAs needs a TestUser and an anonymous caller has none.
    const HttpReply anon = BackendClient::anon().post(QStringLiteral("/rest/v1/report_exports"), row(QStringLiteral("pdf-4"), workspace));
    EXPECT_NE(anon.status / 100, 2);
    EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT count(*) FROM report_exports WHERE project_id IN ($1::uuid, $2::uuid)"),
                               {project, otherProject}),
              QStringLiteral("0"));
}

TEST_F(ReportExportsRulesTest, onlyTheCreatorCompletesARowAndItsIdentityAndFingerprintNeverChange) {
    const QString id = insertAs(owner, row(QStringLiteral("pdf-1"), workspace));
    ASSERT_FALSE(id.isEmpty());
    // The reference for all refused changes: the stored text must be the same after each of them.
    const QString before = stored(id);

    struct Case {
        const char* name;
        // Holds a client and not a user, so the anonymous caller fits into the same table.
        const BackendClient client;
        Json change;
    };
    // The first three fail because of who asks, with a harmless change of title; the rest come
    // from the creator and fail because of the column they touch.
    const std::vector<Case> refused = {
        {"another member", colleague.client(), Json{{"title", "Renamed"}}},
        {"a member of another workspace", outsider.client(), Json{{"title", "Renamed"}}},
        {"anon", BackendClient::anon(), Json{{"title", "Renamed"}}},
        {"the creator changing the fingerprint", owner.client(), Json{{"file_sha256", kOtherSha.toStdString()}}},
        {"the creator clearing the fingerprint", owner.client(), Json{{"file_sha256", nullptr}}},
        {"the creator changing the entry id", owner.client(), Json{{"client_entry_id", "pdf-2"}}},
        {"the creator moving the project", owner.client(), Json{{"project_id", otherProject.toStdString()}}},
        {"the creator changing the workspace", owner.client(), Json{{"workspace_id", otherWorkspace.toStdString()}}},
        {"the creator handing the row on", owner.client(), Json{{"created_by", colleague.id.toStdString()}}},
    };
    for (const Case& c : refused) {
        // The reply is left aside because a refused patch may simply match no row; the stored row
        // decides. Comparing inside the loop ties a failure to the case that caused it.
        c.client.patch(rowPath(id), c.change);
        EXPECT_EQ(stored(id), before) << c.name;
    }
    // The two are turned away differently: the outsider gets an empty list, the anonymous caller
    // gets no 200 at all.
    EXPECT_EQ(outsider.client().get(rowPath(id)).json().size(), 0u);
    const HttpReply anonRead = BackendClient::anon().get(rowPath(id));
    EXPECT_NE(anonRead.status, 200) << anonRead.body.toStdString();

    // The app's own update: the same identity and fingerprint, a new object path.
    Json completed = row(QStringLiteral("pdf-1"), workspace);
    // The rest of the row is resent with its old values, which shows that naming a fixed column is
    // accepted as long as its value stays the same.
    completed["storage_path"] = "elsewhere/pdf-1/Snag-list.pdf";
    const HttpReply updated = owner.client().patch(rowPath(id) + QStringLiteral("&select=id"), completed,
                                                   {kReturnRepresentation});
    ASSERT_EQ(updated.status, 200) << updated.body.toStdString();
    EXPECT_EQ(updated.json().size(), 1u);
}

// Follows a row through two patches: the first fills the empty entry id and fingerprint, the
// second tries to replace them and must leave both as they were.
TEST_F(ReportExportsRulesTest, aRowWrittenWithoutEntryIdOrFingerprintGetsThemOnceAndKeepsThem) {
    // Leaves out client_entry_id and file_sha256, and the insert still succeeds.
    const Json metadataOnly{{"project_id", project.toStdString()},
                            {"workspace_id", workspace.toStdString()},
                            {"report_type", "Snag List"},
                            {"storage_path", "corvane-log-json:e30="},
                            {"generated_at", "2026-05-01T08:00:00.000Z"}};
    const QString id = insertAs(owner, metadataOnly);
    ASSERT_FALSE(id.isEmpty());

    ASSERT_EQ(owner.client().patch(rowPath(id), row(QStringLiteral("pdf-1"), workspace)).status / 100, 2);
    // In SQL, joining text with a null gives null, so this one value shows that both columns are
    // filled.
    EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT client_entry_id || ' ' || file_sha256 FROM report_exports WHERE id = $1::uuid"), {id}),
              QStringLiteral("pdf-1 ") + kSha);
    // The status is not checked; the query after it must find the first pair again.
    owner.client().patch(rowPath(id), Json{{"client_entry_id", "pdf-2"}, {"file_sha256", kOtherSha.toStdString()}});
    EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT client_entry_id || ' ' || file_sha256 FROM report_exports WHERE id = $1::uuid"), {id}),
              QStringLiteral("pdf-1 ") + kSha);
}

TEST_F(ReportExportsRulesTest, nobodyButTheServiceRoleDeletesARow) {
    const QString id = insertAs(owner, row(QStringLiteral("pdf-1"), workspace));
    ASSERT_FALSE(id.isEmpty());
    for (const TestUser* user : {&owner, &colleague, &outsider}) {
        // The reply is ignored, and the stored row is read by SQL, where the caller's own view of
        // it plays no part.
        user->client().remove(rowPath(id));
        EXPECT_FALSE(stored(id).isEmpty()) << user->email.toStdString();
    }
    BackendClient::anon().remove(rowPath(id));
    EXPECT_FALSE(stored(id).isEmpty());
    // The same request succeeds for the service role, so the earlier attempts failed because of
    // the caller and not because of the address.
    ASSERT_EQ(BackendClient::service().remove(rowPath(id)).status / 100, 2);
    EXPECT_TRUE(stored(id).isEmpty());
}

// The original is uploaded once and then checked by its bytes after the attempts to overwrite or
// remove it, so a refusal that still changed the object would be noticed.
TEST_F(ReportExportsRulesTest, storedPdfsAreReadByMembersNeverOverwrittenAndRemovedOnlyByTheirUploader) {
    const QString name = project + QStringLiteral("/pdf-1/Snag-list.pdf");
    const QByteArray original("%PDF-1.7 original");
    ASSERT_EQ(upload(owner.client(), name, original).status, 200);
    EXPECT_EQ(download(colleague.client(), name).body, original);

    struct Attempt {
        const char* name;
        // Wrapped in a function so that the request goes out when the loop reaches it and not
        // while the list is being built.
        std::function<HttpReply()> send;
    };
    // The first five aim at the existing object; the last two aim at a new name in the project's
    // folder, to show that strangers cannot add files either.
    const std::vector<Attempt> overwrites = {
        {"a second upload", [&] { return upload(owner.client(), name, "%PDF other"); }},
        {"an upsert by the uploader", [&] { return upload(owner.client(), name, "%PDF other", {{"x-upsert", "true"}}); }},
        {"a replacement by the uploader", [&] { return upload(owner.client(), name, "%PDF other", {}, "PUT"); }},
        {"an upsert by another member", [&] { return upload(colleague.client(), name, "%PDF other", {{"x-upsert", "true"}}); }},
        {"an upsert by a member of another workspace", [&] { return upload(outsider.client(), name, "%PDF other", {{"x-upsert", "true"}}); }},
        {"an upload by anon", [&] { return upload(BackendClient::anon(), project + QStringLiteral("/pdf-9/x.pdf"), "%PDF"); }},
        {"an upload by a member of another workspace",
         [&] { return upload(outsider.client(), project + QStringLiteral("/pdf-9/x.pdf"), "%PDF"); }},
    };
    for (const Attempt& attempt : overwrites) {
        EXPECT_NE(attempt.send().status, 200) << attempt.name;
    }
    // The plain second upload once more, this time for its exact status: 409, a conflict with the
    // existing object.
    EXPECT_EQ(upload(owner.client(), name, "%PDF other").status, 409);
    EXPECT_EQ(download(owner.client(), name).body, original);
    // Compares the start of the name with the project's id by length, which avoids LIKE and its
    // wildcards. A count of 1 means that no pdf-9 object was stored.
    EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT count(*) FROM storage.objects WHERE bucket_id = 'report-exports' "
                                              "AND left(name, length($1)) = $1"),
                               {project}),
              QStringLiteral("1"));

    EXPECT_NE(download(outsider.client(), name).status, 200);
    EXPECT_NE(download(BackendClient::anon(), name).status, 200);
    // The colleague is the telling case: a member who may read the file but did not upload it.
    for (const BackendClient& client : {colleague.client(), outsider.client(), BackendClient::anon()}) {
        removeObject(client, name);
        EXPECT_EQ(download(owner.client(), name).body, original);
    }
    removeObject(owner.client(), name);
    // Read by the uploader, who could download it a moment ago, so 404 means that the object is
    // gone.
    EXPECT_EQ(download(owner.client(), name).status, 404);

    // Other project buckets keep their shared rules: a member replaces a colleague's media.
    const QString media = project + QStringLiteral("/mobile-evidence/photo.jpg");
    ASSERT_EQ(owner.client().send("POST", QStringLiteral("/storage/v1/object/project-media/") + media, "a",
                                  {{"Content-Type", "image/jpeg"}}).status, 200);
    // The same kind of upsert by a colleague that is refused in report-exports succeeds in this
    // bucket.
    EXPECT_EQ(colleague.client().send("POST", QStringLiteral("/storage/v1/object/project-media/") + media, "b",
                                      {{"Content-Type", "image/jpeg"}, {"x-upsert", "true"}}).status, 200);
}

} // namespace CORVANE_UNIT_ID
} // namespace
