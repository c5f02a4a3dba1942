// One slow request must not hold up the others: the service answers from several workers, each
// with its own database connection, while its HTTP thread only reads and writes.
#include "backend/support/backend_fixture.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>

namespace corvane::testing {
namespace {
namespace CORVANE_UNIT_ID {

void spinEventsFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// A procedure that sleeps, made for this test through the superuser and dropped afterwards.
class SlowProcedure {
public:
    explicit SlowProcedure(const BackendFixture& fixture)
        : m_fixture(fixture), m_name(QStringLiteral("slow_call_%1").arg(BackendFixture::uniqueSuffix())) {
        m_fixture.execute(QStringLiteral("CREATE FUNCTION public.%1(seconds double precision) RETURNS integer"
                                         " LANGUAGE sql AS $$ SELECT 1 FROM pg_sleep(seconds) $$;"
                                         " GRANT EXECUTE ON FUNCTION public.%1(double precision) TO authenticated;")
                              .arg(m_name));
        // A worker reads the schema again on an unknown name at most every 250 ms; past that,
        // every worker finds the new procedure.
        spinEventsFor(300);
    }
    ~SlowProcedure() { m_fixture.execute(QStringLiteral("DROP FUNCTION IF EXISTS public.%1(double precision);").arg(m_name)); }
    const QString& name() const { return m_name; }

private:
    const BackendFixture& m_fixture;
    QString m_name;
};

QNetworkRequest rpcRequest(const QString& name, const QByteArray& token) {
    const auto& env = BackendEnvironment::get();
    QNetworkRequest request(QUrl(env.url + QStringLiteral("/rest/v1/rpc/") + name));
    request.setRawHeader("apikey", env.anonKey);
    request.setRawHeader("Authorization", "Bearer " + token);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    return request;
}

class ConcurrentRequestsTest : public ::testing::Test {
protected:
    BackendFixture fixture;
    const TestUser owner = fixture.createUser(QStringLiteral("pool"));
    const QString workspace = fixture.createWorkspace(owner);
    const QString project = fixture.createProject(workspace, QStringLiteral("Quayside"));
};

TEST_F(ConcurrentRequestsTest, aSlowProcedureCallHoldsUpNoOtherRequest) {
    const SlowProcedure slow(fixture);
    const QString email = QStringLiteral("pool-%1@example.test").arg(BackendFixture::uniqueSuffix());
    // Password hashing is slow by design, so the signed-in user comes from a session made first.
    const HttpReply session = BackendClient::anon().post(QStringLiteral("/auth/v1/signup"),
                                                         Json{{"email", email.toStdString()}, {"password", "pool-secret"}});
    ASSERT_EQ(session.status, 200) << session.body.toStdString();
    const BackendClient signedIn(json::textOr(json::member(session.json(), "access_token")).toUtf8());

    QNetworkAccessManager manager;
    QElapsedTimer slowClock;
    slowClock.start();
    QNetworkReply* slowReply = manager.post(rpcRequest(slow.name(), owner.token), QByteArray("{\"seconds\": 2}"));
    spinEventsFor(300);   // the call is in the database by now
    ASSERT_FALSE(slowReply->isFinished());

    const BackendClient client = owner.client();
    const std::vector<std::function<HttpReply()>> others = {
        [] { return BackendClient::anon().get(QStringLiteral("/health")); },
        [&] { return signedIn.get(QStringLiteral("/auth/v1/user")); },
        [&] { return client.get(QStringLiteral("/rest/v1/projects?select=id,project_name&id=eq.%1").arg(project)); },
        [&] { return client.rpc(QStringLiteral("can_manage_procurement"), Json{{"p_workspace_id", workspace.toStdString()}}); },
    };
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        QElapsedTimer clock;
        clock.start();
        const HttpReply reply = others[i % others.size()]();
        EXPECT_EQ(reply.status, 200) << reply.body.toStdString();
        // Far below the slow call's two seconds, with room for a loaded machine (244 ms seen).
        EXPECT_LT(clock.elapsed(), 1000);
    }
    EXPECT_FALSE(slowReply->isFinished()) << "the other requests ran while the slow one was still working";

    QEventLoop loop;
    QObject::connect(slowReply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!slowReply->isFinished()) loop.exec();
    EXPECT_EQ(slowReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    EXPECT_EQ(slowReply->readAll(), QByteArray("1"));
    EXPECT_GE(slowClock.elapsed(), 2000);
    slowReply->deleteLater();
}

// A client may hang up while its request is still being worked on, or send its next request
// before the first is answered; neither may disturb the connection's state on the server.
TEST_F(ConcurrentRequestsTest, hangUpsAndPipelinedRequestsOnOneConnectionAreServedInOrder) {
    const SlowProcedure slow(fixture);
    const QUrl base(BackendEnvironment::get().url);
    const QByteArray call = "POST /rest/v1/rpc/" + slow.name().toUtf8() + " HTTP/1.1\r\nHost: localhost\r\napikey: "
        + BackendEnvironment::get().anonKey + "\r\nAuthorization: Bearer " + owner.token
        + "\r\nContent-Type: application/json\r\nContent-Length: 16\r\n\r\n{\"seconds\": 0.5}";

    QTcpSocket leaving;
    leaving.connectToHost(base.host(), quint16(base.port()));
    ASSERT_TRUE(leaving.waitForConnected(2000));
    leaving.write(call);
    ASSERT_TRUE(leaving.waitForBytesWritten(2000));
    spinEventsFor(100);
    leaving.abort();

    QTcpSocket pipelined;
    pipelined.connectToHost(base.host(), quint16(base.port()));
    ASSERT_TRUE(pipelined.waitForConnected(2000));
    pipelined.write(call + "GET /health HTTP/1.1\r\nHost: localhost\r\n\r\n");
    QByteArray answers;
    QElapsedTimer clock;
    clock.start();
    while (answers.count("HTTP/1.1 200") < 2 && clock.elapsed() < 5000) {
        pipelined.waitForReadyRead(100);
        answers += pipelined.readAll();
    }
    ASSERT_EQ(answers.count("HTTP/1.1 200"), 2) << answers.toStdString();
    EXPECT_LT(answers.indexOf("\r\n\r\n1"), answers.lastIndexOf("ok")) << "answers come in the order asked";

    spinEventsFor(600);   // the abandoned call has finished by now
    const HttpReply health = BackendClient::anon().get(QStringLiteral("/health"));
    EXPECT_EQ(health.status, 200);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::testing
