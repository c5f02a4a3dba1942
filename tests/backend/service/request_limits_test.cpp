// Requests built to break the service rather than use it: nesting thousands of levels deep, NUL
// characters that PostgreSQL would cut a value short at, and ranges too long to count. Each must
// get a client error and leave the service answering.
#include "backend/support/backend_fixture.h"
#include "backend/support/raw_http.h"

#include <QElapsedTimer>

#include <algorithm>
#include <limits>
#include <QEventLoop>
#include <QTimer>
#include <QUrl>
#include <QWebSocket>

#include <gtest/gtest.h>

#include <functional>

namespace corvane::testing {
namespace {
namespace CORVANE_UNIT_ID {

QByteArray repeated(const QByteArray& piece, int times) {
    QByteArray out;
    out.reserve(piece.size() * times);
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

// {"a":{"a":...{"a":1}...}} nested `levels` deep.
QByteArray deepObject(int levels) {
    return repeated("{\"a\":", levels) + '1' + repeated("}", levels);
}

bool serviceAnswers() {
    const HttpReply health = BackendClient::anon().get(QStringLiteral("/health"));
    return health.status == 200 && health.body == "ok";
}

class RequestLimitsTest : public ::testing::Test {
protected:
    BackendClient client() const { return owner.client(); }

    BackendFixture fixture;
    const TestUser owner = fixture.createUser(QStringLiteral("limits"));
    const QString workspace = fixture.createWorkspace(owner);
    const QString project = fixture.createProject(workspace, QStringLiteral("Riverside"));
};

TEST_F(RequestLimitsTest, deeplyNestedRequestsAreRefusedAndTheServiceKeepsServing) {
    const BackendClient client = owner.client();
    const QByteArray deepArray = repeated("[", 100000) + repeated("]", 100000);
    struct Case {
        const char* label;
        std::function<HttpReply()> send;
        int status;
        QString code;
    };
    const std::vector<Case> cases = {
        {"REST insert body", [&] { return client.post(QStringLiteral("/rest/v1/projects"), deepArray); }, 400, QStringLiteral("PGRST102")},
        {"procedure arguments", [&] { return client.post(QStringLiteral("/rest/v1/rpc/can_manage_procurement"), deepObject(100000)); },
         400, QStringLiteral("PGRST102")},
        {"or filter", [&] {
             const QString filter = QString::fromLatin1(repeated("or(", 6000) + "id.eq.1" + repeated(")", 6000));
             return client.get(QStringLiteral("/rest/v1/projects?select=id&or=(%1)").arg(filter));
         }, 400, QStringLiteral("PGRST100")},
        {"auth sign-up body", [&] {
             const QByteArray body = "{\"email\":\"deep-" + BackendFixture::uniqueSuffix().toUtf8()
                 + "@example.test\",\"password\":\"deep-secret\",\"data\":" + deepObject(100000) + '}';
             return BackendClient::anon().post(QStringLiteral("/auth/v1/signup"), body);
         }, 400, {}},
        {"function body", [&] { return client.post(QStringLiteral("/functions/v1/account-deletion"), deepObject(100000)); }, 400, {}},
        {"storage list body", [&] { return client.post(QStringLiteral("/storage/v1/object/list/project-media"), deepObject(100000)); },
         400, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.label);
        const HttpReply reply = test.send();
        EXPECT_EQ(reply.status, test.status) << reply.body.left(300).toStdString();
        if (!test.code.isEmpty()) {
            EXPECT_EQ(reply.code(), test.code);
        }
        ASSERT_TRUE(serviceAnswers());
    }
}

// {"k0":0,"k1":1,...} with `members` keys.
QByteArray wideObject(int members) {
    QByteArray out = "{";
    for (int i = 0; i < members; ++i) {
        if (i > 0) out += ',';
        out += "\"k" + QByteArray::number(i) + "\":" + QByteArray::number(i);
    }
    return out + '}';
}

TEST_F(RequestLimitsTest, anObjectWithTooManyMembersIsRefusedAtOnceWhileAWideStoredDocumentIsKept) {
    const BackendClient client = owner.client();
    QElapsedTimer clock;
    clock.start();
    const HttpReply refused = client.post(QStringLiteral("/rest/v1/projects"), wideObject(100000));
    EXPECT_EQ(refused.status, 400) << refused.body.left(300).toStdString();
    EXPECT_EQ(refused.code(), QStringLiteral("PGRST102"));
    EXPECT_LT(clock.elapsed(), 5000);
    const HttpReply function = client.post(QStringLiteral("/functions/v1/account-deletion"), wideObject(20000));
    EXPECT_EQ(function.status, 400) << function.body.left(300).toStdString();
    ASSERT_TRUE(serviceAnswers());

    const QByteArray wideDocument = "{\"project_id\":\"" + project.toUtf8() + "\",\"settings_json\":" + wideObject(5000) + '}';
    const HttpReply stored = client.post(QStringLiteral("/rest/v1/project_contract_settings"), wideDocument);
    ASSERT_EQ(stored.status, 201) << stored.body.left(300).toStdString();
    const Json row = client.get(QStringLiteral("/rest/v1/project_contract_settings?select=settings_json&project_id=eq.") + project).json();
    ASSERT_EQ(row.size(), 1u);
    EXPECT_EQ(row[0]["settings_json"].size(), 5000u);
}

// Bodies just under the 8 MiB limit, each of a shape that once cost far more than its length:
// objects of thousands of members, a million tiny objects, millions of numbers, one long text.
struct HostileBody {
    const char* shape;
    QByteArray rows;     // for a REST insert (an array where the shape is one)
    QByteArray object;   // for the surfaces that take an object
};

std::vector<HostileBody> hostileBodies() {
    // {"k0":1,"k1":1,...}: 10,000 members in under 100 kB, so 76 of them fit in a body.
    QByteArray members = "{";
    for (int i = 0; i < 10000; ++i) members += (i > 0 ? ",\"k" : "\"k") + QByteArray::number(i) + "\":1";
    members += '}';
    QByteArray wideObjects;
    for (int i = 0; i < 76; ++i) {
        if (i > 0) wideObjects += ',';
        wideObjects += "\"a" + QByteArray::number(i) + "\":" + members;
    }
    const QByteArray tiny = repeated("{\"k\":1},", 1000000);
    const QByteArray numbers = repeated("7,", 4000000);
    const QByteArray text(8000000, 'x');
    return {
        {"76 objects of 10,000 members", '[' + repeated(members + ',', 75) + members + ']', '{' + wideObjects + '}'},
        {"a million tiny objects", '[' + tiny + "{}]", "{\"a\":[" + tiny + "{}]}"},
        {"four million numbers", '[' + numbers + "7]", "{\"a\":[" + numbers + "7]}"},
        {"one long text", "[{\"note\":\"" + text + "\"}]", "{\"note\":\"" + text + "\"}"},
    };
}

// Reading a body costs time in proportion to its length whatever its shape, and the surfaces
// that take no body do not read it at all.
TEST_F(RequestLimitsTest, aBodyOfAnyShapeUpToTheLimitIsAnsweredWithinAboutASecond) {
    const BackendClient client = owner.client();
    struct Surface {
        const char* label;
        std::function<HttpReply(const HostileBody&)> send;
    };
    const std::vector<Surface> surfaces = {
        {"REST insert", [&](const HostileBody& body) { return client.post(QStringLiteral("/rest/v1/projects"), body.rows); }},
        {"procedure call", [&](const HostileBody& body) { return client.post(QStringLiteral("/rest/v1/rpc/can_manage_procurement"), body.object); }},
        {"sign-up", [&](const HostileBody& body) { return BackendClient::anon().post(QStringLiteral("/auth/v1/signup"), body.object); }},
        {"function", [&](const HostileBody& body) { return client.post(QStringLiteral("/functions/v1/account-deletion"), body.object); }},
        {"function without a body", [&](const HostileBody& body) { return BackendClient::anon().post(QStringLiteral("/functions/v1/client-report-pack"), body.object); }},
        {"storage list", [&](const HostileBody& body) { return client.post(QStringLiteral("/storage/v1/object/list/project-media"), body.object); }},
    };
    const std::vector<HostileBody> bodies = hostileBodies();
    const auto bestOfThree = [](const Surface& surface, const HostileBody& body, qint64 enough) {
        qint64 elapsed = std::numeric_limits<qint64>::max();
        for (int attempt = 0; attempt < 3 && elapsed >= enough; ++attempt) {
            QElapsedTimer clock;
            clock.start();
            const HttpReply reply = surface.send(body);
            elapsed = std::min(elapsed, clock.elapsed());
            EXPECT_GT(reply.status, 0);
            EXPECT_LT(reply.status, 500) << reply.body.left(300).toStdString();
        }
        return elapsed;
    };
    for (const Surface& surface : surfaces) {
        // The long text is the plainest body of the same length: on a machine busy enough to slow
        // it, every shape may take as much longer. Before, the first shape held a worker for
        // minutes, far beyond either bound.
        const qint64 plain = bestOfThree(surface, bodies.back(), 0);
        const qint64 bound = std::clamp<qint64>(15 * plain, 2000, 20000);
        for (const HostileBody& body : bodies) {
            ASSERT_LT(body.rows.size(), 8 * 1024 * 1024) << body.shape;
            ASSERT_LT(body.object.size(), 8 * 1024 * 1024) << body.shape;
            SCOPED_TRACE(std::string(body.shape) + " to " + surface.label);
            // A busy machine can stall one try, so the best of three counts; a reader that is not
            // linear fails all three.
            const qint64 elapsed = bestOfThree(surface, body, bound);
            EXPECT_LT(elapsed, bound) << "the plain body took " << plain << " ms";
            RecordProperty(std::string(body.shape) + " / " + surface.label, int(elapsed));
        }
    }
    ASSERT_TRUE(serviceAnswers());
}

TEST_F(RequestLimitsTest, aFunctionThatTakesNoBodyIgnoresWhateverIsSent) {
    for (const QByteArray& body : {QByteArray("[[[ not json"), QByteArray("[1, 2, 3]"), deepObject(100000)}) {
        const HttpReply reply = BackendClient::anon().post(QStringLiteral("/functions/v1/client-report-pack?token=none"), body);
        EXPECT_EQ(reply.status, 404) << reply.body.toStdString();
        EXPECT_EQ(json::textOr(json::member(reply.json(), "error")),
                  QStringLiteral("This report-pack link is unavailable or has expired."));
    }
}

// A body over the limit is refused as soon as the headers announce it, in the surface's shape:
// the client has the answer before sending the body (here it sends a kilobyte of it and waits).
TEST_F(RequestLimitsTest, aBodyOverTheLimitIsRefusedOnItsHeadersBeforeItIsSent) {
    const QByteArray bearer = "Bearer " + owner.token;
    const HeaderList json = {{"Authorization", bearer}, {"Content-Type", "application/json"}};
    const QByteArray start(1024, ' ');
    struct Case {
        const char* label;
        QByteArray method;
        QString path;
        qint64 declared;
        const char* member;   // a member the surface's error shape has
        Json value;
    };
    const std::vector<Case> cases = {
        {"REST insert", "POST", QStringLiteral("/rest/v1/projects"), 64LL << 20, "code", "PGRST102"},
        {"procedure call", "POST", QStringLiteral("/rest/v1/rpc/can_manage_procurement"), 9LL << 20, "message", "Request body too large"},
        {"sign-up", "POST", QStringLiteral("/auth/v1/signup"), 9LL << 20, "error_code", "request_too_large"},
        {"function", "POST", QStringLiteral("/functions/v1/account-deletion"), 9LL << 20, "error", "The request is too large."},
        {"storage upload", "POST", QStringLiteral("/storage/v1/object/project-media/%1/huge.bin").arg(project), 60LL << 20,
         "statusCode", "413"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QElapsedTimer clock;
        clock.start();
        const RawResponse reply = exchangeRaw(rawRequest(c.method, c.path, json, start, c.declared), 3000, {}, 3000);
        EXPECT_EQ(reply.status, 413) << reply.head.toStdString();
        EXPECT_LT(clock.elapsed(), 3000);
        EXPECT_EQ(json::member(reply.json(), c.member), c.value) << reply.body.toStdString();
        EXPECT_TRUE(reply.head.contains("Connection: close"));
        EXPECT_TRUE(reply.closedByServer);
    }

    // A chunked body is refused once its chunks pass the limit, before it ends.
    const QByteArray chunk = QByteArray::number(1 << 20, 16) + "\r\n" + QByteArray(1 << 20, ' ') + "\r\n";
    const RawResponse chunked = exchangeRaw(
        rawRequest("POST", QStringLiteral("/rest/v1/projects"), {{"Authorization", bearer}, {"Transfer-Encoding", "chunked"}},
                   chunk.repeated(9)),
        3000);
    EXPECT_EQ(chunked.status, 413) << chunked.head.toStdString();

    // A client library sending a whole body over the limit reads the refusal too.
    const HttpReply whole = client().post(QStringLiteral("/rest/v1/projects"), QByteArray(9 << 20, ' '));
    EXPECT_EQ(whole.status, 413);
    EXPECT_EQ(whole.code(), QStringLiteral("PGRST102"));
    // Storage takes objects beyond the request limit of the other surfaces.
    const HttpReply upload = client().send("POST", QStringLiteral("/storage/v1/object/project-media/%1/large.bin").arg(project),
                                           QByteArray(9 << 20, 'x'), {{"Content-Type", "application/octet-stream"}});
    EXPECT_EQ(upload.status, 200) << upload.body.left(300).toStdString();
    ASSERT_TRUE(serviceAnswers());
}

TEST_F(RequestLimitsTest, deeplyNestedSelectIsRefusedAtOnce) {
    const QString select = QString::fromLatin1(repeated("workspaces(", 4000) + "id" + repeated(")", 4000));
    QElapsedTimer clock;
    clock.start();
    const HttpReply reply = owner.client().get(QStringLiteral("/rest/v1/projects?select=%1").arg(select));
    EXPECT_LT(clock.elapsed(), 1000) << "refused without parsing level after level";
    EXPECT_EQ(reply.status, 400);
    EXPECT_EQ(reply.code(), QStringLiteral("PGRST100"));
    // Nesting an app would use still works.
    const HttpReply usual = owner.client().get(
        QStringLiteral("/rest/v1/projects?select=id,workspaces(id,name)&id=eq.%1").arg(project));
    ASSERT_EQ(usual.status, 200) << usual.body.toStdString();
    EXPECT_EQ(usual.json().size(), 1u);
}

TEST_F(RequestLimitsTest, deeplyNestedRealtimeFrameClosesOnlyThatSocket) {
    QWebSocket socket;
    bool closed = false;
    QObject::connect(&socket, &QWebSocket::disconnected, [&] { closed = true; });
    QUrl url(BackendEnvironment::get().url);
    url.setScheme(QStringLiteral("ws"));
    url.setPath(QStringLiteral("/realtime/v1/websocket"));
    url.setQuery(QStringLiteral("apikey=%1&vsn=1.0.0").arg(QString::fromLatin1(BackendEnvironment::get().anonKey)));
    socket.open(url);
    auto waitFor = [](const std::function<bool()>& done) {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < 5000) {
            QEventLoop loop;
            QTimer::singleShot(20, &loop, &QEventLoop::quit);
            loop.exec();
        }
        return done();
    };
    ASSERT_TRUE(waitFor([&] { return socket.state() == QAbstractSocket::ConnectedState; }));
    socket.sendTextMessage(QString::fromLatin1("{\"topic\":\"phoenix\",\"event\":\"heartbeat\",\"ref\":\"1\",\"payload\":"
                                               + deepObject(100000) + '}'));
    EXPECT_TRUE(waitFor([&] { return closed; }));
    EXPECT_EQ(socket.closeCode(), QWebSocketProtocol::CloseCodeProtocolError);
    EXPECT_TRUE(serviceAnswers());
}

// Text reaches PostgreSQL as C strings: a value with a NUL would be cut short there after every
// check had seen all of it, so an address or a password would turn into another one.
TEST_F(RequestLimitsTest, nulCharactersAreRefusedWhereverTextComesIn) {
    const QString victim = QStringLiteral("nul-victim-%1@example.test").arg(BackendFixture::uniqueSuffix());
    const QString attacker = QStringLiteral("nul-short-%1@example.test").arg(BackendFixture::uniqueSuffix());
    const BackendClient anon = BackendClient::anon();
    ASSERT_EQ(anon.post(QStringLiteral("/auth/v1/signup"),
                        Json{{"email", victim.toStdString()}, {"password", "victim-secret"}}).status, 200);
    const std::string withNul = std::string("Ab") + '\0' + "zzzzzzzz";
    struct Case {
        const char* label;
        std::function<HttpReply()> send;
    };
    const std::vector<Case> cases = {
        {"reset mail for a longer address", [&] {
             return anon.post(QStringLiteral("/auth/v1/recover"),
                              Json{{"email", victim.toStdString() + '\0' + ".attacker.example"}});
         }},
        {"sign-up address", [&] {
             return anon.post(QStringLiteral("/auth/v1/signup"),
                              Json{{"email", victim.toStdString() + '\0' + "x"}, {"password", "other-secret"}});
         }},
        {"sign-up password", [&] {
             return anon.post(QStringLiteral("/auth/v1/signup"), Json{{"email", attacker.toStdString()}, {"password", withNul}});
         }},
        {"REST filter value", [&] {
             return owner.client().get(QStringLiteral("/rest/v1/projects?select=id&project_name=eq.Riverside%00tail"));
         }},
        {"procedure argument in the query", [&] {
             return owner.client().get(QStringLiteral("/rest/v1/rpc/can_manage_procurement?p_workspace_id=") + workspace + "%00");
         }},
        {"function body text", [&] {
             return owner.client().post(QStringLiteral("/functions/v1/account-deletion"),
                                        Json{{"action", "request"}, {"scope", "personal_account"},
                                             {"note", std::string("Leaving") + '\0' + " for good"}});
         }},
        {"storage object name", [&] {
             return owner.client().send("POST", QStringLiteral("/storage/v1/object/project-media/") + project + "/plan%00.pdf",
                                        QByteArray("%PDF-1.4"), {{"Content-Type", "application/pdf"}});
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.label);
        const HttpReply reply = test.send();
        EXPECT_EQ(reply.status, 400) << reply.body.left(300).toStdString();
    }
    // The shortened password opens nothing, and no shortened name was stored.
    const HttpReply shortSignIn = anon.post(QStringLiteral("/auth/v1/token?grant_type=password"),
                                            Json{{"email", attacker.toStdString()}, {"password", "Ab"}});
    EXPECT_EQ(shortSignIn.status, 400);
    EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT count(*) FROM storage.objects WHERE name = $1"),
                               {QStringLiteral("%1/plan").arg(project)}),
              QStringLiteral("0"));
}

TEST_F(RequestLimitsTest, rangeTooLongToCountReadsToTheEnd) {
    const HttpReply reply = owner.client().get(QStringLiteral("/rest/v1/projects?select=id&id=eq.%1").arg(project),
                                               {{"Range", "0-9223372036854775807"}});
    ASSERT_EQ(reply.status, 200) << reply.body.toStdString();
    EXPECT_EQ(reply.json().size(), 1u);
    EXPECT_EQ(owner.client().get(QStringLiteral("/rest/v1/projects?select=id"), {{"Range", "0-99999999999999999999"}}).status, 416);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::testing
