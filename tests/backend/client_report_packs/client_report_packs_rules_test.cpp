// Who may write and read client report packs, their file rows and their PDFs, and what a client
// without an account reaches through the token.
#include "client_report_pack_fixture.h"

using namespace corvane;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// Turns one member of a reply or of an SQL row into a QString, so ids and tokens compare directly
// with the fixture's values.
QString text(const Json& value, const char* key) {
    return json::textOr(json::member(value, key));
}

// The path is the object's name inside the bucket and starts with the project's id. The reply is
// returned unchecked because the tests use this for refused uploads as well as accepted ones.
HttpReply uploadPdf(const BackendClient& client, const QString& path) {
    return client.send("POST", QStringLiteral("/storage/v1/object/client-report-packs/") + path, QByteArray("%PDF-1.7 pack"),
                       {{"Content-Type", "application/pdf"}});
}

TEST_F(ClientReportPackTest, aMemberWritesAPackWhoseTokenIdAndCreatorComeFromTheBackend) {
    Json row = packRow(project, workspace);
    row["share_token"] = "chosen-by-the-client";
    row["id"] = "00000000-0000-4000-8000-000000000001";
    // The owner is a real account of the same workspace, so finding the member in the stored row
    // shows that the creator is taken from the caller, not from the row.
    row["created_by"] = owner.id.toStdString();
    const HttpReply inserted = insertPack(member.client(), row);
    // The insert succeeds in spite of the three claimed values: they are replaced, not refused.
    ASSERT_EQ(inserted.status, 201) << inserted.body.toStdString();
    const QString packId = text(inserted.json(), "id");
    const QString token = text(inserted.json(), "share_token");
    EXPECT_NE(packId, QStringLiteral("00000000-0000-4000-8000-000000000001"));
    EXPECT_NE(token, QStringLiteral("chosen-by-the-client"));
    EXPECT_GE(token.size(), 32);

    // The same row posted again gets another token, so a token cannot be worked out from a pack's
    // contents.
    const Json second = insertPack(member.client(), packRow(project, workspace)).json();
    EXPECT_NE(text(second, "share_token"), token);

    // The stored text pins both the entries and their order; the space after the comma is how
    // jsonb prints an array.
    const Json stored = fixture.sql(QStringLiteral("SELECT created_by::text AS by, selected_reports::text AS keys FROM client_report_packs WHERE id = $1::uuid"),
                                    {packId});
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(text(stored[0], "by"), member.id);
    EXPECT_EQ(text(stored[0], "keys"), QStringLiteral(R"(["site-notes", "progress"])"));

    const QString path = project + QLatin1Char('/') + token + QStringLiteral("/site-notes.pdf");
    EXPECT_EQ(insertFile(member.client(), packId, QStringLiteral("site-notes"), path).status, 201);
    // The owner reads a file row the member wrote: reading goes by the workspace, not by who
    // created the pack.
    EXPECT_EQ(owner.client().get(QStringLiteral("/rest/v1/client_report_pack_files?pack_id=eq.") + packId).json().size(), 1);

    // Packs are never edited; removing one takes its file rows with it.
    EXPECT_EQ(member.client().patch(QStringLiteral("/rest/v1/client_report_packs?id=eq.") + packId, Json{{"title", "Changed"}}).status / 100, 4);
    // Dividing by 100 keeps only the class of the status, so 200 and 204 both give 2, and any 4xx
    // counts as a refusal.
    EXPECT_EQ(member.client().remove(QStringLiteral("/rest/v1/client_report_packs?id=eq.") + packId).status / 100, 2);
    EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT count(*) FROM client_report_pack_files WHERE pack_id = $1::uuid"), {packId}),
              QStringLiteral("0"));
}

TEST_F(ClientReportPackTest, outsidersCannotWriteOrReadPacksOfAnotherWorkspace) {
    const HttpReply mine = insertPack(member.client(), packRow(project, workspace));
    ASSERT_EQ(mine.status, 201);
    const QString packId = text(mine.json(), "id");
    const QString token = text(mine.json(), "share_token");

    struct Case {
        const char* name;
        BackendClient client;
        Json row;
    };
    // Each case breaks one condition. The stranger names a matching project and workspace but is
    // no member; the member then pairs their own project with a foreign workspace, and a foreign
    // project with their own workspace; the last has no account at all.
    const std::vector<Case> refused = {
        {"stranger on the project", stranger.client(), packRow(project, workspace)},
        {"member naming another workspace", member.client(), packRow(project, otherWorkspace)},
        {"member on another workspace's project", member.client(), packRow(otherProject, workspace)},
        {"anon", BackendClient::anon(), packRow(project, workspace)},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(insertPack(c.client, c.row).status / 100, 4);
    }
    // The one row is the member's own pack from the start of the test, so no refused insert left a
    // row under this project.
    EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT count(*) FROM client_report_packs WHERE project_id = $1::uuid"), {project}),
              QStringLiteral("1"));

    // Project and token are the real ones, so the refusals below are due to the caller and not to
    // a malformed path.
    const QString path = project + QLatin1Char('/') + token + QStringLiteral("/progress.pdf");
    EXPECT_EQ(insertFile(stranger.client(), packId, QStringLiteral("progress"), path).status / 100, 4);
    EXPECT_EQ(insertFile(BackendClient::anon(), packId, QStringLiteral("progress"), path).status / 100, 4);
    EXPECT_EQ(uploadPdf(stranger.client(), path).status / 100, 4);
    EXPECT_EQ(uploadPdf(BackendClient::anon(), path).status / 100, 4);

    for (const BackendClient& reader : {stranger.client(), BackendClient::anon()}) {
        const HttpReply packs = reader.get(QStringLiteral("/rest/v1/client_report_packs?select=id"));
        // Row rules may hide rows instead of raising an error, so an empty list is as good as a
        // refusal. The body is looked at only when the status is not 4xx.
        EXPECT_TRUE(packs.status / 100 == 4 || packs.json().empty()) << packs.body.toStdString();
        const HttpReply files = reader.get(QStringLiteral("/rest/v1/client_report_pack_files?select=id"));
        EXPECT_TRUE(files.status / 100 == 4 || files.json().empty()) << files.body.toStdString();
        // The reply is ignored because a delete that matches no visible row can still report
        // success; the count below decides.
        reader.remove(QStringLiteral("/rest/v1/client_report_packs?id=eq.") + packId);
        EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT count(*) FROM client_report_packs WHERE id = $1::uuid"), {packId}),
                  QStringLiteral("1"));
    }
}

TEST_F(ClientReportPackTest, aClientWithoutAccountReadsAPackOnlyThroughItsToken) {
    const HttpReply inserted = insertPack(member.client(), packRow(project, workspace));
    ASSERT_EQ(inserted.status, 201);
    const QString packId = text(inserted.json(), "id");
    const QString token = text(inserted.json(), "share_token");
    // Written in the opposite order to the selection: the answer follows the selection.
    for (const char* key : {"progress", "site-notes"}) {
        const QString path = project + QLatin1Char('/') + token + QLatin1Char('/') + QLatin1String(key) + QStringLiteral(".pdf");
        // Both steps are needed for each file: the upload stores the PDF, and the row ties it to
        // the pack under its report key.
        ASSERT_EQ(uploadPdf(member.client(), path).status, 200);
        ASSERT_EQ(insertFile(member.client(), packId, QLatin1String(key), path).status, 201);
    }

    const HttpReply answer = BackendClient::anon().rpc(QStringLiteral("client_report_pack_for_token"), Json{{"p_token", token.toStdString()}});
    ASSERT_EQ(answer.status, 200) << answer.body.toStdString();
    const Json pack = answer.json();
    // Project name and address come from the project the fixture made, the week from the pack row,
    // so the answer joins both.
    EXPECT_EQ(text(pack, "project_name"), QStringLiteral("Harbour Road"));
    EXPECT_EQ(text(pack, "site_address"), QStringLiteral("12 Mill Lane"));
    EXPECT_EQ(text(pack, "week_label"), QStringLiteral("Week 12"));
    EXPECT_FALSE(text(pack, "created_at").isEmpty());
    ASSERT_EQ(pack["files"].size(), 2);
    // "site-notes" was inserted second but stands first in selected_reports, so an answer in order
    // of insertion would fail here.
    EXPECT_EQ(text(pack["files"][0], "report_key"), QStringLiteral("site-notes"));
    EXPECT_EQ(text(pack["files"][1], "storage_path"), project + QLatin1Char('/') + token + QStringLiteral("/progress.pdf"));

    const BackendClient nobody{QByteArray()};
    // The path is used just as the pack returned it, so the answer to the token is all a client
    // needs to fetch the PDF.
    const HttpReply file = nobody.send("GET", QStringLiteral("/storage/v1/object/public/client-report-packs/") + text(pack["files"][0], "storage_path"),
                                       {}, {{"apikey", ""}});
    EXPECT_EQ(file.status, 200);

    // A wrong, an empty and a null token all get status 200 with an empty object, so the caller
    // has to look at the body to tell that there is no pack.
    for (const Json& unknown : {Json("not-a-token"), Json(""), Json(nullptr)}) {
        SCOPED_TRACE(unknown.dump());
        const HttpReply none = BackendClient::anon().rpc(QStringLiteral("client_report_pack_for_token"), Json{{"p_token", unknown}});
        ASSERT_EQ(none.status, 200) << none.body.toStdString();
        EXPECT_EQ(none.json(), Json::object());
    }

    // Even the right folder lists nothing: the public bucket hands out an object to whoever knows
    // its full path, but does not name its objects.
    const HttpReply listing = BackendClient::anon().post(QStringLiteral("/storage/v1/object/list/client-report-packs"),
                                                         Json{{"prefix", (project + QLatin1Char('/') + token).toStdString()}});
    EXPECT_TRUE(listing.status / 100 == 4 || listing.json().empty()) << listing.body.toStdString();
    // The token opens the pack through the function only; as a filter on the table it finds
    // nothing.
    const HttpReply row = BackendClient::anon().get(QStringLiteral("/rest/v1/client_report_packs?share_token=eq.") + token);
    EXPECT_TRUE(row.status / 100 == 4 || row.json().empty()) << row.body.toStdString();
}

// A deleted pack's PDFs leave the public bucket with it, as does one file row removed on its own;
// a row naming another project's object, or an object another pack still names, removes nothing.
TEST_F(ClientReportPackTest, aDeletedPacksPdfsLeaveThePublicBucketWithIt) {
    const BackendClient nobody{QByteArray()};
    // A status of 200 means the object is still public. The later checks accept any other status
    // as gone, without relying on a particular code.
    const auto publicStatus = [&](const QString& path) {
        return nobody.send("GET", QStringLiteral("/storage/v1/object/public/client-report-packs/") + path, {}, {{"apikey", ""}}).status;
    };
    const HttpReply kept = insertPack(member.client(), packRow(project, workspace));
    const HttpReply removed = insertPack(member.client(), packRow(project, workspace));
    ASSERT_EQ(kept.status, 201);
    ASSERT_EQ(removed.status, 201);
    const QString keptId = text(kept.json(), "id");
    const QString removedId = text(removed.json(), "id");
    // Only the removed pack's token is in this base, so the notes and the progress PDF belong to
    // that pack alone. The shared cover lies in the same project but outside any token's folder.
    const QString base = project + QLatin1Char('/') + text(removed.json(), "share_token");
    const QString notes = base + QStringLiteral("/site-notes.pdf");
    const QString progress = base + QStringLiteral("/progress.pdf");
    const QString shared = project + QStringLiteral("/shared/cover.pdf");
    const QString foreign = otherProject + QStringLiteral("/theirs/report.pdf");
    for (const QString& path : {notes, progress, shared}) {
        ASSERT_EQ(uploadPdf(member.client(), path).status, 200) << path.toStdString();
    }
    ASSERT_EQ(uploadPdf(stranger.client(), foreign).status, 200);
    ASSERT_EQ(insertFile(member.client(), removedId, QStringLiteral("site-notes"), notes).status, 201);
    ASSERT_EQ(insertFile(member.client(), removedId, QStringLiteral("progress"), progress).status, 201);
    ASSERT_EQ(insertFile(member.client(), removedId, QStringLiteral("cover"), shared).status, 201);
    // The row is accepted although its path lies in another project. That sets up the later check
    // that removing the pack leaves this object in place.
    ASSERT_EQ(insertFile(member.client(), removedId, QStringLiteral("other"), foreign).status, 201);
    ASSERT_EQ(insertFile(member.client(), keptId, QStringLiteral("cover"), shared).status, 201);
    for (const QString& path : {notes, progress, shared, foreign}) {
        // Without this starting point, a later status other than 200 would prove nothing, since
        // the object might never have been public.
        ASSERT_EQ(publicStatus(path), 200) << path.toStdString();
    }

    // One file row on its own (the clean-up after a failed upload).
    const HttpReply oneFile = member.client().remove(QStringLiteral("/rest/v1/client_report_pack_files?pack_id=eq.%1&report_key=eq.progress").arg(removedId));
    ASSERT_LT(oneFile.status, 300) << oneFile.body.toStdString();
    EXPECT_NE(publicStatus(progress), 200);

    // Three file rows are left and go with the pack, but only the notes PDF disappears: the kept
    // pack still names the cover, and the last object is under another project.
    const HttpReply pack = member.client().remove(QStringLiteral("/rest/v1/client_report_packs?id=eq.") + removedId);
    ASSERT_LT(pack.status, 300) << pack.body.toStdString();
    EXPECT_NE(publicStatus(notes), 200);
    EXPECT_EQ(publicStatus(shared), 200) << "the other pack still shows it";
    EXPECT_EQ(publicStatus(foreign), 200) << "another project's object is never touched";
    // Looks at the storage table as well, so the objects are gone and not merely unreachable. The
    // parameter is a Postgres array literal such as {a,b}, which works unquoted only while the
    // paths hold no comma, quote or brace.
    EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT count(*) FROM storage.objects WHERE bucket_id = 'client-report-packs' AND name = ANY($1::text[])"),
                               {QStringLiteral("{%1,%2}").arg(notes, progress)}),
              QStringLiteral("0"));

    // With the project go its packs and their PDFs.
    fixture.sql(QStringLiteral("DELETE FROM public.projects WHERE id = $1::uuid RETURNING id"), {project});
    // The kept pack was the last to name the cover, and it went with the project. The other
    // object's own project still exists, so that one stays.
    EXPECT_NE(publicStatus(shared), 200);
    EXPECT_EQ(publicStatus(foreign), 200);
}

} // namespace CORVANE_UNIT_ID
} // namespace
