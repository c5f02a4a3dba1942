// Postgres changes over the realtime socket against the running local backend.
#include "backend/support/backend_fixture.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QUrl>
#include <QWebSocket>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace corvane::testing {
namespace {

const char kTable[] = "variation_internal_resource_estimates";

// One realtime connection that keeps every frame it receives.
class Subscriber {
public:
    explicit Subscriber(const QByteArray& apiKey = BackendEnvironment::get().anonKey) {
        QObject::connect(&m_socket, &QWebSocket::textMessageReceived, [this](const QString& text) {
            m_frames.push_back(json::tryParse(text.toUtf8()));
        });
        QObject::connect(&m_socket, &QWebSocket::disconnected, [this] { m_closed = true; });
        QUrl url(BackendEnvironment::get().url);
        url.setScheme(QStringLiteral("ws"));
        url.setPath(QStringLiteral("/realtime/v1/websocket"));
        url.setQuery(QStringLiteral("apikey=%1&vsn=1.0.0").arg(QString::fromLatin1(apiKey)));
        m_socket.open(url);
        waitUntil([this] { return m_socket.state() == QAbstractSocket::ConnectedState || m_closed; }, 5000);
    }

    void sendFrame(const Json& frame) { m_socket.sendTextMessage(json::dump(frame)); }
    void sendRaw(const QString& text) { m_socket.sendTextMessage(text); }

    // Joins `topic` for the estimates of `projectId` and answers the join reply.
    Json join(const QString& topic, const QByteArray& token, const QString& table, const QString& filter) {
        const std::string ref = std::to_string(++m_ref);
        sendFrame(Json{{"topic", ("realtime:" + topic).toStdString()},
                       {"event", "phx_join"},
                       {"payload", {{"config", {{"broadcast", {{"self", false}}},
                                                {"presence", {{"key", ""}}},
                                                {"postgres_changes", Json::array({Json{{"event", "*"}, {"schema", "public"},
                                                                                       {"table", table.toStdString()},
                                                                                       {"filter", filter.toStdString()}}})}}},
                                    {"access_token", token.toStdString()}}},
                       {"ref", ref},
                       {"join_ref", ref}});
        return replyTo(ref);
    }

    Json replyTo(const std::string& ref) {
        Json found;
        waitUntil([&] {
            for (const Json& frame : m_frames) {
                if (frame.value("event", std::string()) == "phx_reply" && frame.value("ref", Json()) == Json(ref)) {
                    found = frame;
                    return true;
                }
            }
            return false;
        }, 5000);
        return found;
    }

    std::vector<Json> changes() const {
        std::vector<Json> result;
        for (const Json& frame : m_frames) {
            if (frame.value("event", std::string()) == "postgres_changes") result.push_back(frame);
        }
        return result;
    }

    bool waitForChanges(size_t count, int timeoutMs = 5000) {
        return waitUntil([&] { return changes().size() >= count; }, timeoutMs);
    }

    bool closed() const { return m_closed; }
    bool waitUntilClosed() { return waitUntil([this] { return m_closed; }, 5000); }

    static bool waitUntil(const std::function<bool()>& done, int timeoutMs) {
        QElapsedTimer timer;
        timer.start();
        while (!done()) {
            if (timer.elapsed() > timeoutMs) return false;
            QEventLoop loop;
            QTimer::singleShot(20, &loop, &QEventLoop::quit);
            loop.exec();
        }
        return true;
    }

private:
    QWebSocket m_socket;
    std::vector<Json> m_frames;
    bool m_closed = false;
    int m_ref = 0;
};

class RealtimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        owner = fixture.createUser(QStringLiteral("estimator"));
        workspace = fixture.createWorkspace(owner);
        project = fixture.createProject(workspace);
        outsider = fixture.createUser(QStringLiteral("outsider"));
        fixture.createWorkspace(outsider);
    }

    HttpReply upsertEstimate(const QString& sourceKey, const QString& notes) const {
        return owner.client().post(
            QStringLiteral("/rest/v1/%1?on_conflict=project_id,source_action_key").arg(QLatin1String(kTable)),
            Json{{"project_id", project.toStdString()}, {"workspace_id", workspace.toStdString()},
                 {"source_action_key", sourceKey.toStdString()},
                 {"items", Json::array({Json{{"type", "labour"}, {"quantity", 3}, {"hours_per_person", 8}}})},
                 {"notes", notes.toStdString()}},
            {{"Prefer", "resolution=merge-duplicates,return=minimal"}});
    }

    QString projectFilter() const { return QStringLiteral("project_id=eq.") + project; }

    BackendFixture fixture;
    TestUser owner;
    TestUser outsider;
    QString workspace;
    QString project;
};

TEST_F(RealtimeTest, upsertOfAnEstimateReachesASubscriberWithRightsAndNotOneWithout) {
    Subscriber watcher;
    Subscriber intruder;
    const Json joined = watcher.join(QStringLiteral("estimates"), owner.token, QLatin1String(kTable), projectFilter());
    ASSERT_EQ(joined["payload"]["status"], "ok") << joined.dump();
    EXPECT_EQ(joined["payload"]["response"]["postgres_changes"][0]["table"], kTable);
    ASSERT_EQ(intruder.join(QStringLiteral("estimates"), outsider.token, QLatin1String(kTable), projectFilter())["payload"]["status"], "ok");

    ASSERT_EQ(upsertEstimate(QStringLiteral("VO-001"), QStringLiteral("first")).status, 201);
    ASSERT_TRUE(watcher.waitForChanges(1));
    const Json inserted = watcher.changes().at(0)["payload"];
    EXPECT_EQ(inserted["data"]["type"], "INSERT");
    EXPECT_EQ(inserted["data"]["record"]["source_action_key"], "VO-001");
    EXPECT_EQ(inserted["data"]["record"]["notes"], "first");
    EXPECT_EQ(inserted["ids"], Json::array({joined["payload"]["response"]["postgres_changes"][0]["id"]}));

    ASSERT_EQ(upsertEstimate(QStringLiteral("VO-001"), QStringLiteral("second")).status, 201);
    ASSERT_TRUE(watcher.waitForChanges(2));
    const Json updated = watcher.changes().at(1)["payload"]["data"];
    EXPECT_EQ(updated["type"], "UPDATE");
    EXPECT_EQ(updated["record"]["notes"], "second");
    EXPECT_EQ(updated["old_record"]["id"], updated["record"]["id"]);
    EXPECT_EQ(updated["old_record"]["notes"], "first");

    // Both changes reached the watcher first; the intruder has had the same time and got nothing.
    Subscriber::waitUntil([] { return false; }, 300);
    EXPECT_TRUE(intruder.changes().empty());
}

TEST_F(RealtimeTest, deletionReachesOnlySubscribersThatCouldReadTheRowAndCarriesItsOldValues) {
    ASSERT_EQ(upsertEstimate(QStringLiteral("VO-004"), QStringLiteral("to remove")).status, 201);
    const QString id = fixture.sqlValue(QStringLiteral("SELECT id FROM public.%1 WHERE project_id = $1::uuid AND source_action_key = 'VO-004'")
                                            .arg(QLatin1String(kTable)),
                                        {project});
    Subscriber watcher;
    Subscriber intruder;
    ASSERT_EQ(watcher.join(QStringLiteral("estimates"), owner.token, QLatin1String(kTable), projectFilter())["payload"]["status"], "ok");
    ASSERT_EQ(intruder.join(QStringLiteral("estimates"), outsider.token, QLatin1String(kTable), projectFilter())["payload"]["status"], "ok");

    const HttpReply removed = owner.client().remove(QStringLiteral("/rest/v1/%1?id=eq.%2").arg(QLatin1String(kTable), id));
    ASSERT_LT(removed.status, 300) << removed.body.toStdString();
    ASSERT_TRUE(watcher.waitForChanges(1));
    const Json data = watcher.changes().at(0)["payload"]["data"];
    EXPECT_EQ(data["type"], "DELETE");
    EXPECT_EQ(data["old_record"]["id"], id.toStdString());
    EXPECT_EQ(data["old_record"]["source_action_key"], "VO-004");
    EXPECT_FALSE(data.contains("record"));
    Subscriber::waitUntil([] { return false; }, 300);
    EXPECT_TRUE(intruder.changes().empty());
}

TEST_F(RealtimeTest, filterOnAnotherProjectReceivesNothingFromThisOne) {
    const QString otherProject = fixture.createProject(workspace, QStringLiteral("Other"));
    Subscriber watcher;
    ASSERT_EQ(watcher.join(QStringLiteral("other"), owner.token, QLatin1String(kTable),
                           QStringLiteral("project_id=eq.") + otherProject)["payload"]["status"], "ok");
    Subscriber control;
    ASSERT_EQ(control.join(QStringLiteral("this"), owner.token, QLatin1String(kTable), projectFilter())["payload"]["status"], "ok");
    ASSERT_EQ(upsertEstimate(QStringLiteral("VO-002"), QStringLiteral("x")).status, 201);
    ASSERT_TRUE(control.waitForChanges(1));
    EXPECT_TRUE(watcher.changes().empty());
}

TEST_F(RealtimeTest, heartbeatIsAnsweredAndBadJoinsAreRefused) {
    Subscriber client;
    client.sendFrame(Json{{"topic", "phoenix"}, {"event", "heartbeat"}, {"payload", Json::object()}, {"ref", "hb-1"}});
    EXPECT_EQ(client.replyTo("hb-1")["payload"]["status"], "ok");

    const Json expired = client.join(QStringLiteral("a"), fixture.userToken(owner.id, -60), QLatin1String(kTable), projectFilter());
    EXPECT_EQ(expired["payload"]["status"], "error");
    const Json forged = client.join(QStringLiteral("b"), owner.token + "x", QLatin1String(kTable), projectFilter());
    EXPECT_EQ(forged["payload"]["status"], "error");
    const Json unpublished = client.join(QStringLiteral("c"), owner.token, QStringLiteral("projects"), QString());
    EXPECT_EQ(unpublished["payload"]["status"], "error");
    const Json badFilter = client.join(QStringLiteral("d"), owner.token, QLatin1String(kTable), QStringLiteral("no_such_column=eq.1"));
    EXPECT_EQ(badFilter["payload"]["status"], "error");
    EXPECT_FALSE(client.closed());
}

TEST_F(RealtimeTest, malformedFramesAndUnknownKeysCloseTheSocketWhileOthersCarryOn) {
    Subscriber bystander;
    ASSERT_EQ(bystander.join(QStringLiteral("estimates"), owner.token, QLatin1String(kTable), projectFilter())["payload"]["status"], "ok");

    for (const QString& garbage : {QStringLiteral("not json"), QStringLiteral("[1,2]"), QStringLiteral("{\"topic\": 5}")}) {
        Subscriber client;
        client.sendRaw(garbage);
        EXPECT_TRUE(client.waitUntilClosed()) << garbage.toStdString();
    }
    Subscriber keyless("wrong-key");
    EXPECT_TRUE(keyless.waitUntilClosed());

    ASSERT_EQ(upsertEstimate(QStringLiteral("VO-003"), QStringLiteral("still here")).status, 201);
    EXPECT_TRUE(bystander.waitForChanges(1));
}

} // namespace
} // namespace corvane::testing
