// Postgres changes over the realtime socket against the running local backend.
#include "backend/support/backend_fixture.h"
#include "backend/support/backend_process.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QUrl>
#include <QWebSocket>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace corvane::testing {
namespace {
namespace CORVANE_UNIT_ID {

// The table the tests write to and subscribe to; the channel tests differ in token, filter or
// topic around it.
const char kTable[] = "variation_internal_resource_estimates";
// How long a frame the service owes may take: generous, for a machine busy with the whole suite;
// each wait ends as soon as the frame is there.
constexpr int kFrameWaitMs = 15000;

// One realtime connection that keeps every frame it receives.
class Subscriber {
public:
    // Blocks until the socket is connected, has closed or kFrameWaitMs has run out, and does not
    // say which. A caller that expects the key to be refused follows up with waitUntilClosed().
    explicit Subscriber(const QByteArray& apiKey = BackendEnvironment::get().anonKey) {
        // Frames are stored from the event loop, so nothing arrives while a test runs straight
        // through; they come in during waitUntil().
        QObject::connect(&m_socket, &QWebSocket::textMessageReceived, [this](const QString& text) {
            m_frames.push_back(json::tryParse(text.toUtf8()));
        });
        QObject::connect(&m_socket, &QWebSocket::disconnected, [this] { m_closed = true; });
        QUrl url(BackendEnvironment::get().url);
        url.setScheme(QStringLiteral("ws"));
        url.setPath(QStringLiteral("/realtime/v1/websocket"));
        // The key is part of the address, while the user's token goes into each join. vsn=1.0.0
        // selects the Phoenix framing in which a message is a JSON object with topic, event,
        // payload and ref, the shape the methods here build and read.
        url.setQuery(QStringLiteral("apikey=%1&vsn=1.0.0").arg(QString::fromLatin1(apiKey)));
        m_socket.open(url);
        waitUntil([this] { return m_socket.state() == QAbstractSocket::ConnectedState || m_closed; }, kFrameWaitMs);
    }

    void sendFrame(const Json& frame) { m_socket.sendTextMessage(json::dump(frame)); }
    // Sends text as it stands, for frames that json::dump could not produce.
    void sendRaw(const QString& text) { m_socket.sendTextMessage(text); }

    // Joins `topic` for the estimates of `projectId` and answers the join reply.
    Json join(const QString& topic, const QByteArray& token, const QString& table, const QString& filter) {
        // The counter is shared by join, joinAll and leave and is not reset, so a ref names one
        // request on this socket: the first is "1", the next "2". That lets replyTo() search all
        // kept frames without picking up the answer to an earlier request.
        const std::string ref = std::to_string(++m_ref);
        // The "realtime:" prefix is added here and again in framesOf(), so callers pass the short
        // topic in both places. The token belongs to the channel and not to the socket, which
        // allows one socket to hold channels of different accounts.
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
        // A reply that does not come in time gives a null Json.
        return replyTo(ref);
    }

    // Sends a join for each topic at once, then waits for every reply; answers the replies'
    // statuses in topic order ("" for a reply that never came).
    std::vector<std::string> joinAll(const QStringList& topics, const QByteArray& token, const QString& table,
                                     const QString& filter) {
        // The refs are kept in topic order because replies may arrive in another order. All joins
        // go out before the first wait, so 101 joins do not cost 101 round trips one after the
        // other.
        std::vector<std::string> refs;
        for (const QString& topic : topics) {
            const std::string ref = std::to_string(++m_ref);
            refs.push_back(ref);
            sendFrame(Json{{"topic", ("realtime:" + topic).toStdString()},
                           {"event", "phx_join"},
                           {"payload", {{"config", {{"postgres_changes", Json::array({Json{{"event", "*"}, {"schema", "public"},
                                                                                           {"table", table.toStdString()},
                                                                                           {"filter", filter.toStdString()}}})}}},
                                        {"access_token", token.toStdString()}}},
                           {"ref", ref},
                           {"join_ref", ref}});
        }
        std::vector<std::string> statuses;
        for (const std::string& ref : refs) {
            // A reply that came while an earlier one was awaited is already among the frames, and
            // the call returns without a delay.
            const Json reply = replyTo(ref);
            statuses.push_back(reply.is_object() ? reply["payload"].value("status", std::string()) : std::string());
            // Reasons are gathered for joins made through joinAll; join() hands its whole reply to
            // the caller instead.
            if (statuses.back() == "error") m_refusals.push_back(reply["payload"]["response"].value("reason", std::string()));
        }
        return statuses;
    }

    // Waits for the answer before returning, so that a join sent next comes after the service has
    // dealt with the leave. The answer itself is not passed on.
    void leave(const QString& topic) {
        const std::string ref = std::to_string(++m_ref);
        sendFrame(Json{{"topic", ("realtime:" + topic).toStdString()}, {"event", "phx_leave"}, {"payload", Json::object()},
                       {"ref", ref}});
        replyTo(ref);
    }

    const std::vector<std::string>& refusals() const { return m_refusals; }

    // Frames of `event` on `topic`.
    std::vector<Json> framesOf(const QString& topic, const char* event) const {
        // Gives copies in order of arrival, so back() is the latest frame of that kind.
        std::vector<Json> result;
        for (const Json& frame : m_frames) {
            if (frame.value("topic", std::string()) == ("realtime:" + topic).toStdString() && frame.value("event", std::string()) == event) {
                result.push_back(frame);
            }
        }
        return result;
    }

    // Finds the reply by its ref among everything received so far, waiting up to kFrameWaitMs for
    // it to turn up.
    Json replyTo(const std::string& ref) {
        Json found;
        waitUntil([&] {
            for (const Json& frame : m_frames) {
                // The ref is compared as Json because a frame pushed by the service may carry a
                // null one. Read as a string, a null would throw; compared this way it is merely
                // unequal.
                if (frame.value("event", std::string()) == "phx_reply" && frame.value("ref", Json()) == Json(ref)) {
                    found = frame;
                    return true;
                }
            }
            return false;
        }, kFrameWaitMs);
        return found;
    }

    // Collects the changes of all channels on this socket, oldest first, so at(0) and at(1) follow
    // the order of arrival.
    std::vector<Json> changes() const {
        std::vector<Json> result;
        for (const Json& frame : m_frames) {
            if (frame.value("event", std::string()) == "postgres_changes") result.push_back(frame);
        }
        return result;
    }

    // The count is a total since the socket was opened, not a number of new frames: after
    // waitForChanges(1), the next change is awaited with waitForChanges(2). More frames than asked
    // for also satisfy it, so a test that needs an exact number must compare changes().size()
    // itself.
    bool waitForChanges(size_t count, int timeoutMs = kFrameWaitMs) {
        return waitUntil([&] { return changes().size() >= count; }, timeoutMs);
    }

    bool closed() const { return m_closed; }
    bool waitUntilClosed() { return waitUntil([this] { return m_closed; }, kFrameWaitMs); }

    // Runs the event loop in turns of 20 ms and checks the condition between them, the first time
    // before any waiting. The loop serves all sockets of the thread, so while one subscriber is
    // waited for the others receive their frames too. A condition that stays false makes this a
    // plain pause during which frames still come in, which is how the tests give an unwanted
    // change time to appear.
    static bool waitUntil(const std::function<bool()>& done, int timeoutMs) {
        QElapsedTimer timer;
        timer.start();
        while (!done()) {
            // The limit is checked between turns, so a wait can last a little longer than
            // timeoutMs.
            if (timer.elapsed() > timeoutMs) return false;
            QEventLoop loop;
            QTimer::singleShot(20, &loop, &QEventLoop::quit);
            loop.exec();
        }
        return true;
    }

private:
    // The lambdas connected to the socket hold this. A QWebSocket cannot be copied, so neither can
    // a Subscriber, and the pointer stays valid for as long as the socket lives.
    QWebSocket m_socket;
    // Frames are not removed once read; the lookups above depend on finding older ones.
    std::vector<Json> m_frames;
    bool m_closed = false;
    int m_ref = 0;
    // Grows over all joinAll calls on this socket, with the latest reason last.
    std::vector<std::string> m_refusals;
};

// Numbers from 0: topics("cap-a", 3) gives cap-a0, cap-a1 and cap-a2, so 101 topics end with
// cap-a100.
QStringList topics(const QString& prefix, int count) {
    QStringList list;
    for (int i = 0; i < count; ++i) list << prefix + QString::number(i);
    return list;
}

size_t countOf(const std::vector<std::string>& statuses, const std::string& status) {
    return size_t(std::count(statuses.begin(), statuses.end(), status));
}

class RealtimeTest : public ::testing::Test {
protected:
    // Runs before each test, so the accounts start without channels, which the counting in the cap
    // test needs. The outsider gets a workspace of its own: an ordinary account that has no part
    // in this project.
    void SetUp() override {
        owner = fixture.createUser(QStringLiteral("estimator"));
        workspace = fixture.createWorkspace(owner);
        project = fixture.createProject(workspace);
        outsider = fixture.createUser(QStringLiteral("outsider"));
        fixture.createWorkspace(outsider);
    }

    // The pair of project and source key decides what happens: the first call with VO-001 inserts
    // a row, the second updates it, and a new key inserts again. The tests use this to choose
    // between an INSERT and an UPDATE event. The service answers 201 in both cases.
    HttpReply upsertEstimate(const QString& sourceKey, const QString& notes) const {
        return owner.client().post(
            QStringLiteral("/rest/v1/%1?on_conflict=project_id,source_action_key").arg(QLatin1String(kTable)),
            Json{{"project_id", project.toStdString()}, {"workspace_id", workspace.toStdString()},
                 {"source_action_key", sourceKey.toStdString()},
                 {"items", Json::array({Json{{"type", "labour"}, {"quantity", 3}, {"hours_per_person", 8}}})},
                 {"notes", notes.toStdString()}},
            {{"Prefer", "resolution=merge-duplicates,return=minimal"}});
    }

    // Depends on the project made in SetUp and uses the column=operator.value form of the REST
    // queries.
    QString projectFilter() const { return QStringLiteral("project_id=eq.") + project; }

    BackendFixture fixture;
    TestUser owner;
    TestUser outsider;
    QString workspace;
    QString project;
};

// Both subscribers ask for the same topic, table and filter and differ only in their token, so a
// difference in what they receive comes from their rights.
TEST_F(RealtimeTest, upsertOfAnEstimateReachesASubscriberWithRightsAndNotOneWithout) {
    Subscriber watcher;
    Subscriber intruder;
    const Json joined = watcher.join(QStringLiteral("estimates"), owner.token, QLatin1String(kTable), projectFilter());
    ASSERT_EQ(joined["payload"]["status"], "ok") << joined.dump();
    EXPECT_EQ(joined["payload"]["response"]["postgres_changes"][0]["table"], kTable);
    // The outsider's join is accepted; rights show in the changes delivered, not in the reply to
    // the join.
    ASSERT_EQ(intruder.join(QStringLiteral("estimates"), outsider.token, QLatin1String(kTable), projectFilter())["payload"]["status"], "ok");

    ASSERT_EQ(upsertEstimate(QStringLiteral("VO-001"), QStringLiteral("first")).status, 201);
    ASSERT_TRUE(watcher.waitForChanges(1));
    const Json inserted = watcher.changes().at(0)["payload"];
    EXPECT_EQ(inserted["data"]["type"], "INSERT");
    EXPECT_EQ(inserted["data"]["record"]["source_action_key"], "VO-001");
    EXPECT_EQ(inserted["data"]["record"]["notes"], "first");
    // The join reply gave the subscription an id, and the change names it, which tells a client
    // which of its subscriptions a frame belongs to.
    EXPECT_EQ(inserted["ids"], Json::array({joined["payload"]["response"]["postgres_changes"][0]["id"]}));

    // Same source key as before, so this write arrives as an UPDATE.
    ASSERT_EQ(upsertEstimate(QStringLiteral("VO-001"), QStringLiteral("second")).status, 201);
    ASSERT_TRUE(watcher.waitForChanges(2));
    const Json updated = watcher.changes().at(1)["payload"]["data"];
    EXPECT_EQ(updated["type"], "UPDATE");
    EXPECT_EQ(updated["record"]["notes"], "second");
    EXPECT_EQ(updated["old_record"]["id"], updated["record"]["id"]);
    // The earlier notes are present as well, so the old record holds more than the row's key.
    EXPECT_EQ(updated["old_record"]["notes"], "first");

    // Both changes reached the watcher first; the intruder has had the same time and got nothing.
    Subscriber::waitUntil([] { return false; }, 300);
    EXPECT_TRUE(intruder.changes().empty());
}

TEST_F(RealtimeTest, deletionReachesOnlySubscribersThatCouldReadTheRowAndCarriesItsOldValues) {
    ASSERT_EQ(upsertEstimate(QStringLiteral("VO-004"), QStringLiteral("to remove")).status, 201);
    // The id is read while the row still exists; it is needed for the delete and to check the
    // event afterwards.
    const QString id = fixture.sqlValue(QStringLiteral("SELECT id FROM public.%1 WHERE project_id = $1::uuid AND source_action_key = 'VO-004'")
                                            .arg(QLatin1String(kTable)),
                                        {project});
    // Both join after the insert, so the deletion is the first change they can be sent.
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

// The same user may read both projects, so only the filter can keep the change away from the
// watcher. The control subscriber proves that the change was sent out, which makes the watcher's
// empty list meaningful.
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

// All requests use one socket, so the last check shows that a refused join ends neither the
// connection nor the chance to try again.
TEST_F(RealtimeTest, heartbeatIsAnsweredAndBadJoinsAreRefused) {
    Subscriber client;
    client.sendFrame(Json{{"topic", "phoenix"}, {"event", "heartbeat"}, {"payload", Json::object()}, {"ref", "hb-1"}});
    EXPECT_EQ(client.replyTo("hb-1")["payload"]["status"], "ok");

    // The negative argument yields a token that has already expired.
    const Json expired = client.join(QStringLiteral("a"), fixture.userToken(owner.id, -60), QLatin1String(kTable), projectFilter());
    EXPECT_EQ(expired["payload"]["status"], "error");
    // One extra character at the end is enough for the token to be refused.
    const Json forged = client.join(QStringLiteral("b"), owner.token + "x", QLatin1String(kTable), projectFilter());
    EXPECT_EQ(forged["payload"]["status"], "error");
    // A real table, but one the service does not offer for subscription; the filter is left empty
    // so that it cannot be the cause.
    const Json unpublished = client.join(QStringLiteral("c"), owner.token, QStringLiteral("projects"), QString());
    EXPECT_EQ(unpublished["payload"]["status"], "error");
    const Json badFilter = client.join(QStringLiteral("d"), owner.token, QLatin1String(kTable), QStringLiteral("no_such_column=eq.1"));
    EXPECT_EQ(badFilter["payload"]["status"], "error");
    EXPECT_FALSE(client.closed());
}

TEST_F(RealtimeTest, malformedFramesAndUnknownKeysCloseTheSocketWhileOthersCarryOn) {
    Subscriber bystander;
    ASSERT_EQ(bystander.join(QStringLiteral("estimates"), owner.token, QLatin1String(kTable), projectFilter())["payload"]["status"], "ok");

    // Three ways to be malformed: no JSON at all, JSON that is not an object, and an object whose
    // topic is not a string. Each needs its own connection because the service closes it.
    for (const QString& garbage : {QStringLiteral("not json"), QStringLiteral("[1,2]"), QStringLiteral("{\"topic\": 5}")}) {
        Subscriber client;
        client.sendRaw(garbage);
        EXPECT_TRUE(client.waitUntilClosed()) << garbage.toStdString();
    }
    Subscriber keyless("wrong-key");
    EXPECT_TRUE(keyless.waitUntilClosed());

    // The bystander joined before the bad connections were made, so its change shows that closing
    // them left other sockets working.
    ASSERT_EQ(upsertEstimate(QStringLiteral("VO-003"), QStringLiteral("still here")).status, 201);
    EXPECT_TRUE(bystander.waitForChanges(1));
}

// Channels cost the service a check per change each: a socket holds at most 100 and an account
// at most 200 over all its sockets; others' accounts are not affected.
TEST_F(RealtimeTest, channelsAreCappedPerSocketAndPerAccount) {
    // The topics are cap-a0 to cap-a100; the first 100 fit and the last is refused.
    Subscriber first;
    const std::vector<std::string> firstJoins = first.joinAll(topics(QStringLiteral("cap-a"), 101), owner.token,
                                                              QLatin1String(kTable), projectFilter());
    EXPECT_EQ(countOf(firstJoins, "ok"), 100u);
    EXPECT_EQ(firstJoins.back(), "error") << "the socket's 101st channel";
    ASSERT_FALSE(first.refusals().empty());
    EXPECT_EQ(first.refusals().back(), "Too many channels");
    // cap-a7 is among the 100 held, so the socket is full before and after; counted as a new
    // channel, it would be refused.
    EXPECT_EQ(first.joinAll({QStringLiteral("cap-a7")}, owner.token, QLatin1String(kTable), projectFilter()).front(), "ok")
        << "a join again on a held topic replaces that channel";

    // These bring the owner's account to 200 channels, 100 on each of two sockets.
    Subscriber second;
    EXPECT_EQ(countOf(second.joinAll(topics(QStringLiteral("cap-b"), 100), owner.token, QLatin1String(kTable), projectFilter()), "ok"),
              100u);
    // This socket holds nothing yet, so a refusal here can only stem from the account's total.
    Subscriber third;
    EXPECT_EQ(third.joinAll({QStringLiteral("cap-c0")}, owner.token, QLatin1String(kTable), projectFilter()).front(), "error")
        << "the account's 201st channel";
    // The same socket accepts a channel under the outsider's token: the total is kept by the
    // token's account.
    EXPECT_EQ(third.joinAll({QStringLiteral("cap-c1")}, outsider.token, QLatin1String(kTable), projectFilter()).front(), "ok");

    // The owner drops from 200 to 199, and cap-c2 takes the free place.
    first.leave(QStringLiteral("cap-a0"));
    EXPECT_EQ(third.joinAll({QStringLiteral("cap-c2")}, owner.token, QLatin1String(kTable), projectFilter()).front(), "ok")
        << "a channel left frees its place";
    EXPECT_FALSE(first.closed() || second.closed() || third.closed());
}

// Tests that start a service of their own run it over the shared database beside the shared
// service: every service is told of every change, and none takes a change away from another's
// subscribers.
TEST_F(RealtimeTest, everyChangeReachesItsSubscriberWhileAnotherServiceRunsOverTheSameDatabase) {
    BackendProcess second;
    ASSERT_TRUE(second.start());
    Subscriber watcher;
    ASSERT_EQ(watcher.join(QStringLiteral("estimates"), owner.token, QLatin1String(kTable), projectFilter())["payload"]["status"], "ok");
    constexpr int kChanges = 20;
    // The keys run from VO-100 to VO-119, with i = 7 giving VO-107. As they all differ, there are
    // 20 inserts and thus 20 separate changes to count.
    for (int i = 0; i < kChanges; ++i) {
        ASSERT_EQ(upsertEstimate(QStringLiteral("VO-1%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("one of many")).status, 201);
    }
    // Twice the usual limit, for the whole batch and with two services at work.
    EXPECT_TRUE(watcher.waitForChanges(kChanges, 30000)) << watcher.changes().size() << " of " << kChanges;
}

// A sign-out ends the session's channels at once: the client is told and no change reaches it.
TEST_F(RealtimeTest, aChannelEndsWhenItsSessionIsSignedOut) {
    // This account is made through the signup endpoint, so its token comes from a session that the
    // logout call below can end.
    const QString email = QStringLiteral("watch-%1@example.test").arg(BackendFixture::uniqueSuffix()).toLower();
    const HttpReply session = BackendClient::anon().post(QStringLiteral("/auth/v1/signup"),
                                                         Json{{"email", email.toStdString()}, {"password", "watch-secret"}});
    ASSERT_EQ(session.status, 200) << session.body.toStdString();
    const QByteArray token = json::textOr(json::member(session.json(), "access_token")).toUtf8();
    TestUser watcher;
    watcher.id = json::textOr(json::member(json::member(session.json(), "user"), "id"));
    watcher.email = email;
    watcher.token = token;
    // Without membership the channel would stay silent from the start, and silence after the
    // logout would prove nothing.
    fixture.addMember(workspace, watcher, Json{{"company_role", "user"}, {"access_role", "site_manager"}});

    Subscriber signedIn;
    Subscriber control;
    ASSERT_EQ(signedIn.join(QStringLiteral("mine"), token, QLatin1String(kTable), projectFilter())["payload"]["status"], "ok");
    // The owner stays signed in and serves as the sign that the second change was sent.
    ASSERT_EQ(control.join(QStringLiteral("control"), owner.token, QLatin1String(kTable), projectFilter())["payload"]["status"], "ok");
    ASSERT_EQ(upsertEstimate(QStringLiteral("VO-010"), QStringLiteral("before")).status, 201);
    ASSERT_TRUE(signedIn.waitForChanges(1)) << "the session's channel works while it is open";

    ASSERT_EQ(BackendClient(token).post(QStringLiteral("/auth/v1/logout"), QByteArray()).status, 204);
    ASSERT_TRUE(Subscriber::waitUntil([&] { return !signedIn.framesOf(QStringLiteral("mine"), "phx_close").empty(); }, kFrameWaitMs))
        << "the channel is closed without waiting for a change";
    // Looked up without a further wait, so the notice has to be there by the time phx_close is.
    const std::vector<Json> notices = signedIn.framesOf(QStringLiteral("mine"), "system");
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices.back()["payload"]["status"], "error");
    EXPECT_EQ(notices.back()["payload"]["message"], "Session has ended");

    ASSERT_EQ(upsertEstimate(QStringLiteral("VO-011"), QStringLiteral("after")).status, 201);
    // Two in total: VO-010 from before the logout and VO-011 from after it.
    ASSERT_TRUE(control.waitForChanges(2));
    Subscriber::waitUntil([] { return false; }, 300);
    // The one change is VO-010, received while the session was open.
    EXPECT_EQ(signedIn.changes().size(), 1u) << "nothing reaches an ended session";
    EXPECT_FALSE(signedIn.closed()) << "only the channel ends, not the socket";
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::testing
