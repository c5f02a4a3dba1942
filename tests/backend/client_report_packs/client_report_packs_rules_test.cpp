// Who may write and read client report packs, their file rows and their PDFs, and what a client
// without an account reaches through the token.
#include "client_report_pack_fixture.h"

using namespace corvane;
using namespace corvane::testing;

namespace {

QString text(const Json& value, const char* key) {
    return json::textOr(json::member(value, key));
}

HttpReply uploadPdf(const BackendClient& client, const QString& path) {
    return client.send("POST", QStringLiteral("/storage/v1/object/client-report-packs/") + path, QByteArray("%PDF-1.7 pack"),
                       {{"Content-Type", "application/pdf"}});
}

} // namespace

TEST_F(ClientReportPackTest, aMemberWritesAPackWhoseTokenIdAndCreatorComeFromTheBackend) {
    Json row = packRow(project, workspace);
    row["share_token"] = "chosen-by-the-client";
    row["id"] = "00000000-0000-4000-8000-000000000001";
    row["created_by"] = owner.id.toStdString();
    const HttpReply inserted = insertPack(member.client(), row);
    ASSERT_EQ(inserted.status, 201) << inserted.body.toStdString();
    const QString packId = text(inserted.json(), "id");
    const QString token = text(inserted.json(), "share_token");
    EXPECT_NE(packId, QStringLiteral("00000000-0000-4000-8000-000000000001"));
    EXPECT_NE(token, QStringLiteral("chosen-by-the-client"));
    EXPECT_GE(token.size(), 32);

    const Json second = insertPack(member.client(), packRow(project, workspace)).json();
    EXPECT_NE(text(second, "share_token"), token);

    const Json stored = fixture.sql(QStringLiteral("SELECT created_by::text AS by, selected_reports::text AS keys FROM client_report_packs WHERE id = $1::uuid"),
                                    {packId});
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(text(stored[0], "by"), member.id);
    EXPECT_EQ(text(stored[0], "keys"), QStringLiteral(R"(["site-notes", "progress"])"));

    const QString path = project + QLatin1Char('/') + token + QStringLiteral("/site-notes.pdf");
    EXPECT_EQ(insertFile(member.client(), packId, QStringLiteral("site-notes"), path).status, 201);
    EXPECT_EQ(owner.client().get(QStringLiteral("/rest/v1/client_report_pack_files?pack_id=eq.") + packId).json().size(), 1);

    // Packs are never edited; removing one takes its file rows with it.
    EXPECT_EQ(member.client().patch(QStringLiteral("/rest/v1/client_report_packs?id=eq.") + packId, Json{{"title", "Changed"}}).status / 100, 4);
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
    EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT count(*) FROM client_report_packs WHERE project_id = $1::uuid"), {project}),
              QStringLiteral("1"));

    const QString path = project + QLatin1Char('/') + token + QStringLiteral("/progress.pdf");
    EXPECT_EQ(insertFile(stranger.client(), packId, QStringLiteral("progress"), path).status / 100, 4);
    EXPECT_EQ(insertFile(BackendClient::anon(), packId, QStringLiteral("progress"), path).status / 100, 4);
    EXPECT_EQ(uploadPdf(stranger.client(), path).status / 100, 4);
    EXPECT_EQ(uploadPdf(BackendClient::anon(), path).status / 100, 4);

    for (const BackendClient& reader : {stranger.client(), BackendClient::anon()}) {
        const HttpReply packs = reader.get(QStringLiteral("/rest/v1/client_report_packs?select=id"));
        EXPECT_TRUE(packs.status / 100 == 4 || packs.json().empty()) << packs.body.toStdString();
        const HttpReply files = reader.get(QStringLiteral("/rest/v1/client_report_pack_files?select=id"));
        EXPECT_TRUE(files.status / 100 == 4 || files.json().empty()) << files.body.toStdString();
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
        ASSERT_EQ(uploadPdf(member.client(), path).status, 200);
        ASSERT_EQ(insertFile(member.client(), packId, QLatin1String(key), path).status, 201);
    }

    const HttpReply answer = BackendClient::anon().rpc(QStringLiteral("client_report_pack_for_token"), Json{{"p_token", token.toStdString()}});
    ASSERT_EQ(answer.status, 200) << answer.body.toStdString();
    const Json pack = answer.json();
    EXPECT_EQ(text(pack, "project_name"), QStringLiteral("Harbour Road"));
    EXPECT_EQ(text(pack, "site_address"), QStringLiteral("12 Mill Lane"));
    EXPECT_EQ(text(pack, "week_label"), QStringLiteral("Week 12"));
    EXPECT_FALSE(text(pack, "created_at").isEmpty());
    ASSERT_EQ(pack["files"].size(), 2);
    EXPECT_EQ(text(pack["files"][0], "report_key"), QStringLiteral("site-notes"));
    EXPECT_EQ(text(pack["files"][1], "storage_path"), project + QLatin1Char('/') + token + QStringLiteral("/progress.pdf"));

    const BackendClient nobody{QByteArray()};
    const HttpReply file = nobody.send("GET", QStringLiteral("/storage/v1/object/public/client-report-packs/") + text(pack["files"][0], "storage_path"),
                                       {}, {{"apikey", ""}});
    EXPECT_EQ(file.status, 200);

    for (const Json& unknown : {Json("not-a-token"), Json(""), Json(nullptr)}) {
        SCOPED_TRACE(unknown.dump());
        const HttpReply none = BackendClient::anon().rpc(QStringLiteral("client_report_pack_for_token"), Json{{"p_token", unknown}});
        ASSERT_EQ(none.status, 200) << none.body.toStdString();
        EXPECT_EQ(none.json(), Json::object());
    }

    const HttpReply listing = BackendClient::anon().post(QStringLiteral("/storage/v1/object/list/client-report-packs"),
                                                         Json{{"prefix", (project + QLatin1Char('/') + token).toStdString()}});
    EXPECT_TRUE(listing.status / 100 == 4 || listing.json().empty()) << listing.body.toStdString();
    const HttpReply row = BackendClient::anon().get(QStringLiteral("/rest/v1/client_report_packs?share_token=eq.") + token);
    EXPECT_TRUE(row.status / 100 == 4 || row.json().empty()) << row.body.toStdString();
}
