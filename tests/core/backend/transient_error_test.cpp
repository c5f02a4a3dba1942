// The errors the client raises, read by the offline queue's transient-error test: network
// failures, gateway statuses and time-outs are transient; refusals are not.
#include "backend_test_client.h"

#include "core/async/timeout.h"
#include "core/backend/backend_error.h"
#include "core/backend/batch_ids.h"
#include "core/backend/refused_for_good.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <functional>

using namespace corvane;
using namespace corvane::backend;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// The words the offline write queue looks for in an error's lower-cased text.
bool looksTransient(const std::exception& error) {
    // The type check comes first, so a TimeoutError counts as transient whatever its text says.
    if (dynamic_cast<const TimeoutError*>(&error)) {
        return true;
    }
    // Each marker is written in lower case because it is compared with lowered text. A message
    // holding "statusCode: 503" is therefore found by "statuscode: 503"; a capital letter in a
    // marker would keep it from ever matching.
    static const char* const markers[] = {"socketexception", "clientexception", "failed host lookup", "network is unreachable",
                                          "network request failed", "connection refused", "connection reset", "connection closed",
                                          "xmlhttprequest error", "timed out", "timeout", "statuscode: 502", "statuscode: 503",
                                          "statuscode: 504"};
    const QString text = QString::fromUtf8(error.what()).toLower();
    return std::any_of(std::begin(markers), std::end(markers), [&](const char* marker) { return text.contains(QLatin1String(marker)); });
}

// A loopback server that answers every connection with `reply` (none: keeps silent), then closes.
class RawServer {
public:
    // There are three behaviours: a reply and then a close, silence when the reply is empty, and a
    // close before the request is read. closeAtOnce is tested first, so with it set the reply is
    // never used. listen() is given no port, so the system picks a free one and several servers
    // can run side by side.
    explicit RawServer(QByteArray reply, bool closeAtOnce = false) {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this, reply, closeAtOnce]() {
            // One signal may stand for more than one waiting connection, so the loop drains the
            // queue until it yields null.
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                if (closeAtOnce) {
                    socket->close();
                    continue;
                }
                // The socket is also the context object, so the handler goes away with it. The
                // handler runs from this thread's event loop, so a reply leaves only while the
                // waiting call keeps that loop turning.
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, reply]() {
                    socket->readAll();
                    // With an empty reply the connection stays open and nothing is sent, so the
                    // client sees neither an answer nor a close and only its own time limit can
                    // end the call.
                    if (!reply.isEmpty()) {
                        socket->write(reply);
                        // disconnectFromHost() lets the bytes already written go out before the
                        // socket closes.
                        socket->disconnectFromHost();
                    }
                });
            }
        });
    }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort())); }

private:
    QTcpServer m_server;
};

std::unique_ptr<SupabaseClient> clientAt(const QUrl& url) {
    SupabaseClientOptions options;
    options.url = url;
    options.anonKey = QStringLiteral("anon");
    return std::make_unique<SupabaseClient>(options);
}

// One failing call with the verdict expected from looksTransient. The calls are stored as
// functions so that nothing runs until the loop reaches the case, inside its try block.
struct ErrorCase {
    const char* name;
    std::function<void()> call;
    bool transient;
    // Matched with its case as written, unlike the markers above. The cases that leave it out
    // check only the transient verdict, since every text contains an empty one.
    QString mustSay = {};
};

TEST(TransientErrorTest, networkFailuresAndGatewayStatusesAreTransientAndRefusalsAreNot) {
    RawServer unavailable("HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    RawServer badGateway("HTTP/1.1 502 Bad Gateway\r\nContent-Type: text/html\r\nContent-Length: 11\r\nConnection: close\r\n\r\n<html></html>");
    RawServer silent({});
    RawServer closing({}, true);

    // A port nobody listens on: bind one, then let it go.
    QTcpServer probe;
    // The port number has to be read before close(), as a closed server no longer reports one.
    probe.listen(QHostAddress::LocalHost);
    const QUrl refused(QStringLiteral("http://127.0.0.1:%1").arg(probe.serverPort()));
    probe.close();

    // The two refusals need real rows: a project in the owner's workspace, and a second user who
    // is given no part in it.
    BackendFixture fixture;
    const TestUser owner = fixture.createUser(QStringLiteral("transient-owner"));
    const QString project = fixture.createProject(fixture.createWorkspace(owner));
    const TestUser outsider = fixture.createUser(QStringLiteral("transient-outsider"));
    // Each call makes a fresh client acting as the given user, so the outsider's request can't
    // pick up the owner's token.
    auto backendAs = [](const TestUser& user) {
        auto client = makeClient();
        callAs(*client, user.token);
        return client;
    };
    const std::string projectId = project.toStdString();

    // The lambdas capture by reference, which holds because they run inside this test while the
    // servers and users are alive. A client made within a call is a temporary that lasts to the
    // end of the full expression, so it outlives the run() that waits on it.
    const std::vector<ErrorCase> cases = {
        {"refused port", [&] { run(clientAt(refused)->from(QStringLiteral("projects")).select().execute()); }, true, QStringLiteral("Connection refused")},
        {"unknown host", [&] { run(clientAt(QUrl(QStringLiteral("http://no-such-host.invalid")))->from(QStringLiteral("projects")).select().execute()); }, true,
         QStringLiteral("Failed host lookup")},
        {"503", [&] { run(clientAt(unavailable.url())->from(QStringLiteral("projects")).select().execute()); }, true, QStringLiteral("statusCode: 503")},
        {"502 with a page", [&] { run(clientAt(badGateway.url())->rpc(QStringLiteral("anything")).execute()); }, true},
        {"time-out", [&] { run(clientAt(silent.url())->from(QStringLiteral("projects")).select().timeout(std::chrono::milliseconds(200)).execute()); }, true},
        {"closed connection", [&] { run(clientAt(closing.url())->from(QStringLiteral("projects")).select().execute()); }, true},
        {"row-level security refusal",
         [&] { run(backendAs(outsider)->from(QStringLiteral("project_action_items")).insert(Json{{"project_id", projectId}, {"title", "Intruder"}}).execute()); },
         false, QStringLiteral("row-level security")},
        {"constraint violation",
         [&] {
             // The first insert must succeed, as its returned id is used again by the second,
             // which then collides on the key. Should the first fail instead, its error would lack
             // "duplicate key" and the case would not pass by accident.
             auto client = backendAs(owner);
             const Json row = run(client->from(QStringLiteral("project_action_items")).insert(Json{{"project_id", projectId}}).select(QStringLiteral("id")).single().execute());
             run(client->from(QStringLiteral("project_action_items")).insert(Json{{"id", row.at("id")}, {"project_id", projectId}}).execute());
         },
         false, QStringLiteral("duplicate key")},
    };
    for (const ErrorCase& item : cases) {
        SCOPED_TRACE(item.name);
        try {
            item.call();
            // ADD_FAILURE records the failure without leaving the test, so the remaining cases
            // still run.
            ADD_FAILURE() << "the call should have failed";
        } catch (const std::exception& error) {
            EXPECT_EQ(looksTransient(error), item.transient) << error.what();
            EXPECT_TRUE(QString::fromUtf8(error.what()).contains(item.mustSay)) << error.what();
        }
    }
}

// Checks the limit from both sides: the message must name the 300 ms asked for, and the clock must
// show that the call did not linger on the open connection.
TEST(TransientErrorTest, aTimedOutCallIsAbandonedAtItsLimit) {
    RawServer silent({});
    auto client = clientAt(silent.url());
    QElapsedTimer elapsed;
    elapsed.start();
    try {
        run(client->from(QStringLiteral("projects")).select().timeout(std::chrono::milliseconds(300)).execute());
        FAIL() << "a silent server times out";
    } catch (const TimeoutError& error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QStringLiteral("timed out after 300 ms")));
    }
    // Ten times the limit, which leaves room for a slow machine but still catches a call that
    // ignores its time-out.
    EXPECT_LT(elapsed.elapsed(), 3000);
}

} // namespace CORVANE_UNIT_ID
} // namespace

// Which failures a write must stop waiting on: refusals that no resend can change.
TEST(RefusedForGood, fourHundredsButAuthTimeOutAndRateLimitAreForGood) {
    // Within the 400s, only 401, 408 and 429 are expected to be worth another try; the 500s are
    // never for good.
    const struct {
        int status;
        bool forGood;
    } cases[] = {{400, true}, {401, false}, {403, true}, {404, true}, {408, false}, {409, true},
                 {422, true}, {429, false}, {500, false}, {503, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(refusedForGood(BackendError(c.status, QStringLiteral("x"), QStringLiteral("refused"))), c.forGood) << c.status;
    }
    // Errors that carry no backend status are not for good either, so a write that met one keeps
    // waiting.
    EXPECT_FALSE(refusedForGood(NetworkError(NetworkError::Kind::ConnectionRefused, QStringLiteral("GET"), QStringLiteral("h"), {})));
    EXPECT_FALSE(refusedForGood(std::runtime_error("other")));
}

// A batch read's ids: trimmed, uuids only, each asked for once, each caller's id kept.
TEST(BatchIds, padsAreTrimmedAndWhatIsNoUuidIsNotAskedFor) {
    const QString a = QStringLiteral("6f1c2d3e-4b5a-4c6d-8e7f-9a0b1c2d3e4f");
    const QString b = QStringLiteral("0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D");
    // Nine entries go in: one id plain, padded and repeated, two blanks, an upper-case id, and
    // three that are not uuids (a name, one a digit short, one a character too long).
    const BatchIds batch = batchIds({a, QStringLiteral("  ") + a + QStringLiteral(" "), QString(), QStringLiteral(" \t"), b, a,
                                     QStringLiteral("project-1"), QStringLiteral("6f1c2d3e-4b5a-4c6d-8e7f-9a0b1c2d3e4"), b + QStringLiteral("x")});
    // The ids to query come out trimmed, lower-cased and in order of first appearance, so the
    // three spellings of the first id give one query entry.
    EXPECT_EQ(batch.queried, (QStringList{a, b.toLower()}));
    // Callers get back the exact strings they passed, padding and capitals included; the repeated
    // plain id is listed once.
    EXPECT_EQ(batch.callersOf(a), (QStringList{a, QStringLiteral("  ") + a + QStringLiteral(" ")}));
    EXPECT_EQ(batch.callersOf(b.toLower()), QStringList{b});
    EXPECT_EQ(batch.unqueried, (QStringList{QStringLiteral("project-1"), QStringLiteral("6f1c2d3e-4b5a-4c6d-8e7f-9a0b1c2d3e4"), b + QStringLiteral("x")}));
    // Nine entries less two blanks and one exact repeat leave six: two spellings of the first id,
    // the second id and the three that are not queried.
    EXPECT_EQ(batch.given.size(), 6);
    EXPECT_TRUE(batchIds({QString(), QStringLiteral(" ")}).given.isEmpty());
}

