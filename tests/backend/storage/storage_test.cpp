// Buckets and objects over HTTP against the running local backend.
#include "backend/support/backend_fixture.h"

#include <QDateTime>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace corvane::testing {
namespace {
namespace CORVANE_UNIT_ID {

// Exercises the storage endpoints over HTTP and compares the answers with the rows in
// storage.objects. SetUp makes two users with separate workspaces and one project; each test puts
// its objects under that project's id, writes through upload() or a hand-built multipart request,
// and reads back through download(), a public path or a signed address. objectCount() looks past
// the HTTP layer, so a refusal can be told from a refusal that still left a row behind. GoogleTest
// builds a new fixture object for every test, so no test sees another's project.
class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        owner = fixture.createUser(QStringLiteral("owner"));
        workspace = fixture.createWorkspace(owner);
        project = fixture.createProject(workspace);
        outsider = fixture.createUser(QStringLiteral("outsider"));
        // The outsider gets a workspace too, so the refusals it meets later come from not
        // belonging to this project's workspace, not from having no workspace at all.
        fixture.createWorkspace(outsider);
    }

    // The default Content-Type stays in the list and extra is appended after it, so a caller's own
    // type is a second entry and not a replacement; the first test expects that later entry to
    // win. Method is a parameter so that the same request can go out as PUT.
    static HttpReply upload(const BackendClient& client, const QString& bucket, const QString& name,
                            const QByteArray& bytes, const HeaderList& extra = {}, const QByteArray& method = "POST") {
        HeaderList headers = {{"Content-Type", "application/octet-stream"}};
        headers += extra;
        // Both places are filled by one arg() call, in a single pass. With chained calls, a name
        // holding %2e would have its %2 taken for a place marker and the unsafe-name test would
        // send something else.
        return client.send(method, QStringLiteral("/storage/v1/object/%1/%2").arg(bucket, name), bytes, headers);
    }

    static HttpReply download(const BackendClient& client, const QString& bucket, const QString& name) {
        return client.get(QStringLiteral("/storage/v1/object/%1/%2").arg(bucket, name));
    }

    static QString message(const HttpReply& reply) { return json::textOr(json::member(reply.json(), "message")); }

    // Compares the leading characters with left() rather than LIKE, so an underscore or percent
    // sign in a name counts as itself and not as a wildcard.
    int objectCount(const QString& bucket, const QString& namePrefix) const {
        return fixture.sqlValue(QStringLiteral("SELECT count(*) FROM storage.objects WHERE bucket_id = $1 AND left(name, length($2)) = $2"),
                                {bucket, namePrefix}).toInt();
    }

    // Returns the address as the service gives it, beginning with /object/sign/, so callers must
    // put /storage/v1 in front before fetching. The status check is an EXPECT because GoogleTest's
    // ASSERT macros return without a value and cannot be used in a function that returns one.
    QString signedPath(const BackendClient& client, const QString& bucket, const QString& name, int expiresIn) const {
        const HttpReply reply = client.post(QStringLiteral("/storage/v1/object/sign/%1/%2").arg(bucket, name),
                                            Json{{"expiresIn", expiresIn}});
        EXPECT_EQ(reply.status, 200) << reply.body.toStdString();
        return json::textOr(json::member(reply.json(), "signedURL"));
    }

    BackendFixture fixture;
    TestUser owner;
    TestUser outsider;
    QString workspace;
    QString project;
};

// Because 31 and 256 share no factor, any 256 bytes in a row hold each byte value once: 0, 31, 62
// and so on up to 248, then 279 wraps to 23. The data therefore includes NUL, CR, LF and bytes
// above 127, which a text conversion or a C-string copy on the way would damage.
QByteArray binaryBytes() {
    QByteArray bytes;
    for (int i = 0; i < 3000; ++i) {
        bytes.append(char((i * 31) % 256));
    }
    return bytes;
}

TEST_F(StorageTest, uploadedBytesComeBackEqualAndASecondUploadNeedsUpsert) {
    // The space in the name is deliberate: the object must be stored and found again under the
    // same name, and the Key in the answer must show it as a space.
    const QString name = project + QStringLiteral("/mobile-evidence/photo 1.jpg");
    const QByteArray bytes = binaryBytes();
    const HttpReply stored = upload(owner.client(), QStringLiteral("project-media"), name, bytes,
                                    {{"Content-Type", "image/jpeg"}, {"cache-control", "max-age=3600"}});
    ASSERT_EQ(stored.status, 200) << stored.body.toStdString();
    EXPECT_EQ(json::textOr(json::member(stored.json(), "Key")), QStringLiteral("project-media/") + name);

    const HttpReply fetched = download(owner.client(), QStringLiteral("project-media"), name);
    ASSERT_EQ(fetched.status, 200);
    EXPECT_EQ(fetched.body, bytes);
    EXPECT_EQ(fetched.header("Content-Type"), QByteArray("image/jpeg"));

    const HttpReply again = upload(owner.client(), QStringLiteral("project-media"), name, QByteArray("other"));
    EXPECT_EQ(again.status, 409);
    EXPECT_EQ(message(again), QStringLiteral("The resource already exists"));
    // The 409 alone would not show that the stored bytes were left as they were, so they are read
    // again.
    EXPECT_EQ(download(owner.client(), QStringLiteral("project-media"), name).body, bytes);

    ASSERT_EQ(upload(owner.client(), QStringLiteral("project-media"), name, QByteArray("second"), {{"x-upsert", "true"}}).status, 200);
    EXPECT_EQ(download(owner.client(), QStringLiteral("project-media"), name).body, QByteArray("second"));
    // PUT replaces an existing object without the x-upsert header that POST needs.
    ASSERT_EQ(upload(owner.client(), QStringLiteral("project-media"), name, QByteArray("third"), {}, "PUT").status, 200);
    EXPECT_EQ(download(owner.client(), QStringLiteral("project-media"), name).body, QByteArray("third"));
    // Three successful writes to one name must leave a single row: replacing updates the object
    // and does not add another.
    EXPECT_EQ(objectCount(QStringLiteral("project-media"), name), 1);
}

TEST_F(StorageTest, multipartUploadStoresTheFilePartWithItsType) {
    const QString name = project + QStringLiteral("/plan.png");
    // The file data has line breaks of its own, so the part may end only at the boundary; the CRLF
    // just before the closing --XyZ-- belongs to the delimiter and must not be stored. The file
    // part is the one with a filename, its field name being empty. The plain field cacheControl
    // comes first, and its bare 600 is served as max-age=600.
    const QByteArray body = "--XyZ\r\nContent-Disposition: form-data; name=\"cacheControl\"\r\n\r\n600\r\n"
                            "--XyZ\r\nContent-Disposition: form-data; name=\"\"; filename=\"plan.png\"\r\n"
                            "Content-Type: image/png\r\n\r\n\x89PNG\r\n\x1a\nrest\r\n--XyZ--\r\n";
    // Sent directly because upload() would put application/octet-stream in front of the header
    // that carries the boundary.
    const HttpReply stored = owner.client().send("POST", QStringLiteral("/storage/v1/object/project-media/") + name, body,
                                                 {{"Content-Type", "multipart/form-data; boundary=XyZ"}});
    ASSERT_EQ(stored.status, 200) << stored.body.toStdString();
    const HttpReply fetched = download(owner.client(), QStringLiteral("project-media"), name);
    EXPECT_EQ(fetched.body, QByteArray("\x89PNG\r\n\x1a\nrest"));
    EXPECT_EQ(fetched.header("Content-Type"), QByteArray("image/png"));
    EXPECT_EQ(fetched.header("Cache-Control"), QByteArray("max-age=600"));
}

// Type and cache-control are sent back as headers of every download (public ones too), so a value
// that could start a header of its own, or is no media type, is refused; pages and images that a
// browser would run come back sandboxed.
TEST_F(StorageTest, uploadHeadersMustBeHeaderSafeAndActiveContentComesBackSandboxed) {
    // Both values go in unescaped. A line break in cacheControl is thus part of the field's value,
    // while one in type lands inside the part's own header lines.
    const auto multipart = [](const QByteArray& cacheControl, const QByteArray& type) {
        return "--XyZ\r\nContent-Disposition: form-data; name=\"cacheControl\"\r\n\r\n" + cacheControl
            + "\r\n--XyZ\r\nContent-Disposition: form-data; name=\"\"; filename=\"f\"\r\nContent-Type: " + type
            + "\r\n\r\nbytes\r\n--XyZ--\r\n";
    };
    // The NUL case passes its length, 9 characters plus NUL plus x making 11, since without it
    // QByteArray would stop at the NUL and the case would send a harmless max-age=1.
    const struct {
        const char* name;
        QByteArray cacheControl;
        QByteArray type;
    } refused[] = {
        {"set-cookie in cacheControl", "max-age=1\r\nSet-Cookie: session=stolen", "text/plain"},
        {"bare line feed in cacheControl", "max-age=1\nX-Evil: 1", "text/plain"},
        {"NUL in cacheControl", QByteArray("max-age=1\0x", 11), "text/plain"},
        {"type without subtype", "600", "texthtml"},
        {"type with a header after it", "600", "text/plain\rSet-Cookie: a=b"},
        {"type with a space in it", "600", "text/html <script>"},
    };
    int index = 0;
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        // Each case has a name of its own under one folder, so no case can collide with another
        // and the single count after the loop covers them all.
        const QString name = project + QStringLiteral("/headers/refused-%1").arg(index++);
        const HttpReply reply = owner.client().send("POST", QStringLiteral("/storage/v1/object/client-report-packs/") + name,
                                                    multipart(c.cacheControl, c.type), {{"Content-Type", "multipart/form-data; boundary=XyZ"}});
        EXPECT_EQ(reply.status, 400) << reply.body.toStdString();
    }
    EXPECT_EQ(objectCount(QStringLiteral("client-report-packs"), project + QStringLiteral("/headers/")), 0);

    const BackendClient nobody{QByteArray()};
    // The first type carries a parameter, which must be accepted and come back whole, unlike the
    // refused type with a space and no semicolon. Here cacheControl is already a directive,
    // max-age=60, and is served unchanged.
    const struct {
        const char* name;
        QByteArray type;
        bool sandboxed;
    } served[] = {
        {"page.html", "text/html; charset=utf-8", true},
        {"drawing.svg", "image/svg+xml", true},
        {"feed.xml", "application/xml", true},
        {"photo.png", "image/png", false},
    };
    for (const auto& c : served) {
        SCOPED_TRACE(c.name);
        const QString name = project + QStringLiteral("/served/") + QLatin1String(c.name);
        ASSERT_EQ(owner.client().send("POST", QStringLiteral("/storage/v1/object/client-report-packs/") + name,
                                      multipart("max-age=60", c.type), {{"Content-Type", "multipart/form-data; boundary=XyZ"}}).status,
                  200);
        const HttpReply open = nobody.send("GET", QStringLiteral("/storage/v1/object/public/client-report-packs/") + name, {}, {{"apikey", ""}});
        ASSERT_EQ(open.status, 200);
        EXPECT_EQ(open.header("Content-Type"), c.type);
        EXPECT_EQ(open.header("Cache-Control"), QByteArray("max-age=60"));
        EXPECT_EQ(open.header("X-Content-Type-Options"), QByteArray("nosniff"));
        EXPECT_TRUE(open.header("Set-Cookie").isEmpty());
        // A missing header reads as empty and does not start with sandbox, so photo.png passes
        // with no policy at all.
        EXPECT_EQ(open.header("Content-Security-Policy").startsWith("sandbox"), c.sandboxed) << open.header("Content-Security-Policy").toStdString();
    }
}

TEST_F(StorageTest, signedUrlWorksUntilItExpiresAndOnlyForItsObject) {
    const QString name = project + QStringLiteral("/report.pdf");
    const QString other = project + QStringLiteral("/other.pdf");
    ASSERT_EQ(upload(owner.client(), QStringLiteral("report-exports"), name, QByteArray("%PDF-1")).status, 200);
    // The second object really exists, so when the first one's token is tried on it the refusal
    // comes from the signature's url and not from a missing object.
    ASSERT_EQ(upload(owner.client(), QStringLiteral("report-exports"), other, QByteArray("%PDF-2")).status, 200);

    const QString path = signedPath(owner.client(), QStringLiteral("report-exports"), name, 120);
    ASSERT_TRUE(path.startsWith(QStringLiteral("/object/sign/report-exports/"))) << path.toStdString();
    // Anyone holding the address may fetch it: no key, no token.
    const BackendClient nobody{QByteArray()};
    const HttpReply fetched = nobody.send("GET", QStringLiteral("/storage/v1") + path, {}, {{"apikey", ""}});
    EXPECT_EQ(fetched.status, 200);
    EXPECT_EQ(fetched.body, QByteArray("%PDF-1"));

    const QString token = QUrlQuery(QUrl(path)).queryItemValue(QStringLiteral("token"));
    const HttpReply elsewhere = nobody.get(QStringLiteral("/storage/v1/object/sign/report-exports/%1?token=%2").arg(other, token));
    EXPECT_EQ(elsewhere.status, 400);
    EXPECT_EQ(message(elsewhere), QStringLiteral("The url do not match the signature"));

    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // Signing the claims here avoids waiting for a real address to run out: issued 120 seconds
    // ago, ended one second ago. The url claim is bucket/name without a leading slash and must
    // match the requested object, or the answer would be the mismatch message instead of jwt
    // expired.
    const QByteArray expired = fixture.signToken(Json{{"url", ("report-exports/" + name).toStdString()},
                                                      {"iat", now - 120}, {"exp", now - 1}});
    const HttpReply late = nobody.get(QStringLiteral("/storage/v1/object/sign/report-exports/%1?token=%2")
                                          .arg(name, QString::fromLatin1(expired)));
    EXPECT_EQ(late.status, 400);
    EXPECT_EQ(message(late), QStringLiteral("jwt expired"));
}

// A signed address works for whoever holds it, long after its signer may have left the company:
// it lives a week at most.
TEST_F(StorageTest, signedUrlsLiveAWeekAtMost) {
    const QString name = project + QStringLiteral("/week.pdf");
    ASSERT_EQ(upload(owner.client(), QStringLiteral("report-exports"), name, QByteArray("%PDF-7")).status, 200);
    const qint64 week = 7 * 24 * 3600;
    // The limit is inclusive: 604800 seconds is granted and 604801 refused. Zero is refused too,
    // so a lifetime must be positive.
    const struct {
        qint64 expiresIn;
        int status;
    } cases[] = {{week, 200}, {week + 1, 400}, {10LL * 365 * 24 * 3600, 400}, {0, 400}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expiresIn);
        const HttpReply one = owner.client().post(QStringLiteral("/storage/v1/object/sign/report-exports/") + name,
                                                  Json{{"expiresIn", c.expiresIn}});
        EXPECT_EQ(one.status, c.status) << one.body.toStdString();
        // The form that signs a list of paths must keep the same limit, and a bad lifetime fails
        // the whole request with 400.
        const HttpReply many = owner.client().post(QStringLiteral("/storage/v1/object/sign/report-exports"),
                                                   Json{{"expiresIn", c.expiresIn}, {"paths", Json::array({name.toStdString()})}});
        EXPECT_EQ(many.status, c.status) << many.body.toStdString();
    }
    // An address signed for ten years before the limit opens nothing now.
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // The exp claim is still years ahead, so an ordinary expiry check would let this token
    // through; the refusal has to come from the length of the lifetime itself.
    const QByteArray decade = fixture.signToken(Json{{"url", ("report-exports/" + name).toStdString()},
                                                     {"iat", now - 60}, {"exp", now + 10LL * 365 * 24 * 3600}});
    const HttpReply old = BackendClient::anon().get(QStringLiteral("/storage/v1/object/sign/report-exports/%1?token=%2")
                                                        .arg(name, QString::fromLatin1(decade)));
    EXPECT_EQ(old.status, 400);
    EXPECT_EQ(message(old), QStringLiteral("jwt expired"));
}

TEST_F(StorageTest, memberOfAnotherWorkspaceCannotReachAProjectsMedia) {
    const QString name = project + QStringLiteral("/mobile-evidence/private.jpg");
    ASSERT_EQ(upload(owner.client(), QStringLiteral("project-media"), name, QByteArray("private")).status, 200);
    const BackendClient intruder = outsider.client();

    // Reading and signing answer 404, as for an object that does not exist, so the outsider does
    // not learn that the name is taken. Writing answers 403.
    const HttpReply read = download(intruder, QStringLiteral("project-media"), name);
    EXPECT_EQ(read.status, 404);
    EXPECT_EQ(message(read), QStringLiteral("Object not found"));
    EXPECT_EQ(upload(intruder, QStringLiteral("project-media"), project + QStringLiteral("/planted.jpg"), QByteArray("x")).status, 403);
    // With x-upsert set, the existing name is no reason for a 409, so this shows that overwriting
    // is checked for permission as well.
    EXPECT_EQ(upload(intruder, QStringLiteral("project-media"), name, QByteArray("x"), {{"x-upsert", "true"}}).status, 403);
    EXPECT_EQ(intruder.post(QStringLiteral("/storage/v1/object/sign/project-media/") + name, Json{{"expiresIn", 60}}).status, 404);
    const HttpReply listed = intruder.post(QStringLiteral("/storage/v1/object/list/project-media"),
                                           Json{{"prefix", project.toStdString()}});
    EXPECT_EQ(listed.json(), Json::array());
    // Removal reports what it deleted, so for names the caller may not touch the answer is an
    // empty list and not an error. The owner's read afterwards proves that the object and its
    // bytes survived.
    const HttpReply removed = intruder.send("DELETE", QStringLiteral("/storage/v1/object/project-media"),
                                            json::dumpBytes(Json{{"prefixes", {name.toStdString()}}}), {});
    EXPECT_EQ(removed.json(), Json::array());
    EXPECT_EQ(download(owner.client(), QStringLiteral("project-media"), name).body, QByteArray("private"));
}

TEST_F(StorageTest, listShowsFoldersAndFilesAndRemoveTakesAListOfNames) {
    const QString base = project + QStringLiteral("/exports");
    for (const QString& leaf : {QStringLiteral("a.pdf"), QStringLiteral("b.pdf"), QStringLiteral("old/c.pdf")}) {
        ASSERT_EQ(upload(owner.client(), QStringLiteral("report-exports"), base + QLatin1Char('/') + leaf, QByteArray("x")).status, 200);
    }
    const HttpReply listed = owner.client().post(QStringLiteral("/storage/v1/object/list/report-exports"),
                                                 Json{{"prefix", base.toStdString()}});
    ASSERT_EQ(listed.status, 200);
    QStringList names;
    for (const Json& entry : listed.json()) names << json::textOr(json::member(entry, "name"));
    // Names are relative to the prefix and one level deep: old/c.pdf shows up as the folder old.
    // Folders come before files, since by name alone old would be last.
    EXPECT_EQ(names, (QStringList{QStringLiteral("old"), QStringLiteral("a.pdf"), QStringLiteral("b.pdf")}));

    // Entries are full object names, so a file in a subfolder is removed by its whole path. Two of
    // the three go, leaving b.pdf for the count of 1.
    const HttpReply removed = owner.client().send(
        "DELETE", QStringLiteral("/storage/v1/object/report-exports"),
        json::dumpBytes(Json{{"prefixes", {(base + QStringLiteral("/a.pdf")).toStdString(), (base + QStringLiteral("/old/c.pdf")).toStdString()}}}), {});
    ASSERT_EQ(removed.status, 200);
    EXPECT_EQ(removed.json().size(), 2u);
    EXPECT_EQ(download(owner.client(), QStringLiteral("report-exports"), base + QStringLiteral("/a.pdf")).status, 404);
    EXPECT_EQ(objectCount(QStringLiteral("report-exports"), base), 1);
}

TEST_F(StorageTest, publicBucketServesWithoutCredentialsAndPrivateOnesDoNot) {
    const QString name = project + QStringLiteral("/pack/index.html");
    ASSERT_EQ(upload(owner.client(), QStringLiteral("client-report-packs"), name, QByteArray("<html>")).status, 200);
    // The same name is stored in both buckets, so the different answers below can come only from
    // the bucket.
    ASSERT_EQ(upload(owner.client(), QStringLiteral("project-media"), name, QByteArray("<secret>")).status, 200);
    const BackendClient nobody{QByteArray()};
    const HttpReply open = nobody.send("GET", QStringLiteral("/storage/v1/object/public/client-report-packs/") + name, {}, {{"apikey", ""}});
    EXPECT_EQ(open.status, 200);
    EXPECT_EQ(open.body, QByteArray("<html>"));
    EXPECT_EQ(nobody.get(QStringLiteral("/storage/v1/object/public/project-media/") + name).status, 404);
    EXPECT_EQ(BackendClient::anon().get(QStringLiteral("/storage/v1/object/project-media/") + name).status, 404);
}

TEST_F(StorageTest, unsafeNamesAndOversizedUploadsAreRefusedAndNothingIsStored) {
    // Some names are already percent-encoded: %2e%2e stands for two dots, %5C for a backslash and
    // %00 for NUL. They check that a name is judged after decoding too.
    const std::vector<QString> names = {
        project + QStringLiteral("/../escape.txt"),   project + QStringLiteral("/%2e%2e/escape.txt"),
        project + QStringLiteral("//double.txt"),
        project + QStringLiteral("/back%5Cslash.txt"), project + QStringLiteral("/nul%00.txt"),
        project + QStringLiteral("/trailing/"),
    };
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const HttpReply reply = upload(owner.client(), QStringLiteral("project-media"), name, QByteArray("x"));
        // Any 4xx will do, but a 5xx would mean that the name got far enough to break something.
        EXPECT_GE(reply.status, 400);
        EXPECT_LT(reply.status, 500);
    }
    EXPECT_EQ(objectCount(QStringLiteral("project-media"), project), 0);
    // If the two dots were resolved, the object would land at escape.txt, outside the project's
    // prefix, where the count above would miss it.
    EXPECT_EQ(objectCount(QStringLiteral("project-media"), QStringLiteral("escape")), 0);

    // A bucket of its own, with a limit of 1024 bytes, keeps the size check apart from the shared
    // buckets. Exactly 1024 bytes is accepted and 2048 is refused, and the final count of 1 shows
    // that the refused upload left no row.
    const QString bucket = QStringLiteral("limited-") + BackendFixture::uniqueSuffix();
    fixture.sql(QStringLiteral("INSERT INTO storage.buckets (id, name, file_size_limit) VALUES ($1, $1, 1024) RETURNING id"), {bucket});
    const HttpReply big = upload(BackendClient::service(), bucket, QStringLiteral("big.bin"), QByteArray(2048, 'x'));
    EXPECT_EQ(big.status, 413);
    EXPECT_EQ(message(big), QStringLiteral("The object exceeded the maximum allowed size"));
    EXPECT_EQ(upload(BackendClient::service(), bucket, QStringLiteral("small.bin"), QByteArray(1024, 'x')).status, 200);
    EXPECT_EQ(objectCount(bucket, QString()), 1);

    EXPECT_EQ(upload(owner.client(), QStringLiteral("no-such-bucket"), project + QStringLiteral("/a"), QByteArray("x")).status, 404);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::testing
