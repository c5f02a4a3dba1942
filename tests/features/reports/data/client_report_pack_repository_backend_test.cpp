// Client report packs written and probed through the local backend.
#include "backend/support/backend_fixture.h"
#include "core/async/timeout.h"
#include "core/backend/backend_test_client.h"
#include "features/reports/data/client_report_pack_repository.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::reports;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// The key goes into the content, so files with different keys have different bytes. The title only
// shapes the display name: "Site notes PDF" gives "Site notes PDF.pdf", while the storage path is
// built from the key.
ClientReportPackFile pdfFile(const QString& key, const QString& title) {
    return ClientReportPackFile{key, title, title + QStringLiteral(".pdf"), QByteArrayLiteral("%PDF-1.7 ") + key.toUtf8()};
}

// Gives each test its own user, workspace and project. The helpers filter by that project, so
// packs left in the shared database by other tests do not affect the counts.
class ClientReportPackRepositoryTest : public ::testing::Test {
protected:
    // The order matters: the workspace needs its owner, the project its workspace, and the client
    // the owner's token. Repository calls then run as the owner, while the checks query the
    // database through the fixture.
    void SetUp() override {
        owner = fixture.createUser(QStringLiteral("pack-repo-owner"));
        workspace = fixture.createWorkspace(owner);
        project = fixture.createProject(workspace);
        client = makeClient();
        callAs(*client, owner.token);
    }

    // The repository is given a function that returns the client, not the client itself. The
    // lambda holds a plain pointer, so a repository must not outlive this fixture's client member.
    ClientReportPackRepository repository() const {
        backend::SupabaseClient* held = client.get();
        return ClientReportPackRepository([held]() -> backend::SupabaseClient& { return *held; });
    }
    // Waits for the whole write and lets its exception through, which the failure test relies on.
    // The temporary repository lives until the end of the full expression, so it is still there
    // while run() works.
    ClientReportPackResult create(QList<ClientReportPackFile> files) const {
        return run(repository().createPack(std::move(files), project, QStringLiteral("visit-7"), QStringLiteral("Site visit 7"),
                                           QStringLiteral("Week 7"), workspace));
    }
    QString packCount() const {
        return fixture.sqlValue(QStringLiteral("SELECT count(*) FROM client_report_packs WHERE project_id = $1::uuid"), {project});
    }
    // Lists storage paths below "<project>/" sorted by name, so the result says nothing about
    // upload order.
    QStringList objects() const {
        const Json rows = fixture.sql(QStringLiteral("SELECT name FROM storage.objects WHERE bucket_id = 'client-report-packs'"
                                                     " AND name LIKE $1 ORDER BY name"),
                                      {project + QStringLiteral("/%")});
        QStringList names;
        for (const Json& row : rows) {
            names.append(json::textOr(row["name"]));
        }
        return names;
    }

    BackendFixture fixture;
    TestUser owner;
    QString workspace;
    QString project;
    std::unique_ptr<backend::SupabaseClient> client;
};

TEST_F(ClientReportPackRepositoryTest, onePdfWritesItsRowObjectAndFileRowAndReturnsTheRowsToken) {
    const ClientReportPackResult result = create({pdfFile(QStringLiteral("site-notes"), QStringLiteral("Site notes PDF"))});
    const Json packs = fixture.sql(QStringLiteral("SELECT id::text AS id, share_token, site_report_id, title, week_label, workspace_id::text AS ws"
                                                  " FROM client_report_packs WHERE project_id = $1::uuid"),
                                   {project});
    ASSERT_EQ(packs.size(), 1);
    EXPECT_EQ(result.shareToken, json::textOr(packs[0]["share_token"]));
    EXPECT_EQ(json::textOr(packs[0]["site_report_id"]), QStringLiteral("visit-7"));
    EXPECT_EQ(json::textOr(packs[0]["week_label"]), QStringLiteral("Week 7"));
    EXPECT_EQ(json::textOr(packs[0]["ws"]), workspace);

    // The path is project, share token, then key. The token in it must be the one the database row
    // holds, which ties the stored object to its pack.
    const QString path = project + QLatin1Char('/') + result.shareToken + QStringLiteral("/site-notes.pdf");
    EXPECT_EQ(objects(), QStringList{path});
    const Json files = fixture.sql(QStringLiteral("SELECT report_key, title, file_name, storage_path FROM client_report_pack_files"
                                                  " WHERE pack_id = $1::uuid"),
                                   {json::textOr(packs[0]["id"])});
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(json::textOr(files[0]["storage_path"]), path);
    EXPECT_EQ(json::textOr(files[0]["file_name"]), QStringLiteral("Site notes PDF.pdf"));

    // Looks the pack up by token alone, so the returned token has to be enough to reach the file
    // list.
    const Json answer = fixture.sql(QStringLiteral("SELECT public.client_report_pack_for_token($1) AS pack"), {result.shareToken});
    EXPECT_EQ(json::textOr(answer[0]["pack"]["files"][0]["title"]), QStringLiteral("Site notes PDF"));
}

// The keys are chosen so that sorting would show: alphabetically photo-log would come first, but
// it was passed last and must stay last.
TEST_F(ClientReportPackRepositoryTest, selectedReportsKeepTheOrderThePdfsCameIn) {
    const ClientReportPackResult result = create({pdfFile(QStringLiteral("progress"), QStringLiteral("Progress report PDF")),
                                                  pdfFile(QStringLiteral("programme"), QStringLiteral("Programme PDF")),
                                                  pdfFile(QStringLiteral("photo-log"), QStringLiteral("Photo log PDF"))});
    EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT selected_reports::text FROM client_report_packs WHERE share_token = $1"),
                               {result.shareToken}),
              QStringLiteral(R"(["progress", "programme", "photo-log"])"));
    EXPECT_EQ(objects().size(), 3);
}

TEST_F(ClientReportPackRepositoryTest, aFailureAtTheSecondOfThreeFilesLeavesNoObjectAndNoPackRow) {
    // Refuses one file row of this test's project only, so other tests' packs are untouched.
    const QString failingKey = QStringLiteral("refused-") + BackendFixture::uniqueSuffix().toLower();
    // CREATE OR REPLACE and DROP IF EXISTS let this setup run again after a run that ended before
    // its cleanup. Raising in a BEFORE INSERT trigger aborts the insert of that file row.
    fixture.execute(QStringLiteral("CREATE OR REPLACE FUNCTION public.test_refuse_pack_file() RETURNS trigger LANGUAGE plpgsql AS $$"
                                   " BEGIN IF NEW.report_key LIKE 'refused-%' THEN RAISE EXCEPTION 'test refused %', NEW.report_key; END IF;"
                                   " RETURN NEW; END $$;"
                                   "DROP TRIGGER IF EXISTS test_refuse_pack_file ON public.client_report_pack_files;"
                                   "CREATE TRIGGER test_refuse_pack_file BEFORE INSERT ON public.client_report_pack_files"
                                   " FOR EACH ROW EXECUTE FUNCTION public.test_refuse_pack_file();"));
    QString failure;
    try {
        // The refused file stands second, so there is already a pack row and a first file to take
        // back when the error comes.
        create({pdfFile(QStringLiteral("programme"), QStringLiteral("Programme PDF")), pdfFile(failingKey, QStringLiteral("Site notes PDF")),
                pdfFile(QStringLiteral("progress"), QStringLiteral("Progress report PDF"))});
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    // Dropped before the expectations, and after the catch, so the trigger goes whether or not the
    // create failed. The function stays and is replaced by the next run.
    fixture.execute(QStringLiteral("DROP TRIGGER IF EXISTS test_refuse_pack_file ON public.client_report_pack_files;"));
    // The caller must get the error that caused the failure, not one from the clean-up that
    // follows it.
    EXPECT_TRUE(failure.contains(QStringLiteral("test refused"))) << failure.toStdString();
    EXPECT_TRUE(objects().isEmpty()) << objects().join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(packCount(), QStringLiteral("0"));
}

TEST_F(ClientReportPackRepositoryTest, anEmptySelectionIsRefusedBeforeAnyCall) {
    // Fails the test as soon as the repository asks for its client, so the check on the selection
    // has to come before that. The return only satisfies the signature.
    ClientReportPackRepository offline([]() -> backend::SupabaseClient& {
        ADD_FAILURE() << "the backend was asked";
        return backend::supabase();
    });
    try {
        run(offline.createPack({}, project, QStringLiteral("visit-7"), QStringLiteral("Visit"), QStringLiteral("Week 7"), workspace));
        ADD_FAILURE() << "an empty pack was accepted";
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "Select at least one report for the client pack.");
    }
    EXPECT_EQ(packCount(), QStringLiteral("0"));
}

TEST_F(ClientReportPackRepositoryTest, isAvailableAnswersTrueForAnEmptyTableAndFalseOnceThreeSecondsPass) {
    EXPECT_TRUE(run(repository().isAvailable()));

    // A server that takes the connection and never answers.
    QTcpServer silent;
    // The system completes the connection for a listening socket even though the test never
    // accepts it, so the request hangs instead of being refused. The port is picked by the system
    // and read back below.
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    backend::SupabaseClientOptions options;
    options.url = QUrl(QStringLiteral("http://127.0.0.1:%1").arg(silent.serverPort()));
    options.anonKey = QStringLiteral("key");
    backend::SupabaseClient stalled(options);
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(run(ClientReportPackRepository([&stalled]() -> backend::SupabaseClient& { return stalled; }).isAvailable()));
    // The query's time-out timer is a coarse one, which may fire up to 5 % early.
    EXPECT_GE(clock.elapsed(), 2800);
    // Three seconds less 5 % is 2850 ms, so the lower bound leaves another 50 ms. The upper bound
    // is wide for slow machines and only shows that the wait does end.
    EXPECT_LT(clock.elapsed(), 10000);

    // Nothing is expected to listen on port 1, so the connection fails outright. That must also
    // come back as false and not as an exception.
    options.url = QUrl(QStringLiteral("http://127.0.0.1:1"));
    backend::SupabaseClient closed(options);
    EXPECT_FALSE(run(ClientReportPackRepository([&closed]() -> backend::SupabaseClient& { return closed; }).isAvailable()));
}

TEST(ClientReportPackLink, carriesTheTokenAsOneEncodedQueryValue) {
    // The token holds characters that would break a query: a bare & would cut it to "a b" and
    // start a second parameter named c. The base address ends in a slash, which must not be
    // doubled in the link.
    const QUrl link = clientReportPackLink(QUrl(QStringLiteral("https://backend.example/")), QStringLiteral("a b&c=d/é"));
    EXPECT_EQ(link.toString(QUrl::FullyEncoded),
              QStringLiteral("https://backend.example/functions/v1/client-report-pack?token=a%20b%26c%3Dd%2F%C3%A9"));
    EXPECT_EQ(QUrlQuery(link).queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded), QStringLiteral("a b&c=d/é"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
