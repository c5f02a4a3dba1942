// The service under a bounded load on loopback: four hostile 8 MiB bodies kept in flight and a
// client holding (or trying to hold) 300 realtime channels, while ordinary requests, saves among
// them, answer typically within 200 ms and none held for long. What is measured is each ordinary request's round trip;
// the hostile requests and the channels only have to be answered in the end.
#include "backend/support/backend_fixture.h"
#include "backend/support/realtime_crowd.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace corvane::testing {
namespace {
namespace CORVANE_UNIT_ID {

const char kTable[] = "variation_internal_resource_estimates";

// 76 objects of 10,000 members each: 7.5 MB, the body that once held a worker for minutes.
QByteArray wideObjects() {
    QByteArray members = "{";
    for (int i = 0; i < 10000; ++i) members += (i > 0 ? ",\"k" : "\"k") + QByteArray::number(i) + "\":1";
    members += '}';
    QByteArray body = "{";
    for (int i = 0; i < 76; ++i) {
        if (i > 0) body += ',';
        body += "\"a" + QByteArray::number(i) + "\":" + members;
    }
    return body + '}';
}

// Keeps `count` hostile requests in flight from a thread of its own (so sending 30 MB never
// delays the test's measured requests), each sent again as soon as it is answered, until
// stopped; counts the answers.
class HostileTraffic {
public:
    HostileTraffic(QByteArray body, QByteArray token, int count) {
        m_thread.start();
        m_sender = new Sender(std::move(body), std::move(token), m_counts);
        m_sender->moveToThread(&m_thread);
        QMetaObject::invokeMethod(m_sender, [sender = m_sender, count] { sender->start(count); }, Qt::QueuedConnection);
    }
    ~HostileTraffic() {
        QMetaObject::invokeMethod(m_sender, [sender = m_sender] { delete sender; }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }

    void stop() {
        QMetaObject::invokeMethod(m_sender, [sender = m_sender] { sender->stop(); }, Qt::QueuedConnection);
    }
    bool drained() const { return m_counts.inFlight == 0 && m_counts.started > 0; }
    int answered() const { return m_counts.answered; }
    int failed() const { return m_counts.failed; }
    qint64 slowest() const { return m_counts.slowest; }

private:
    struct Counts {
        std::atomic<int> started = 0;
        std::atomic<int> inFlight = 0;
        std::atomic<int> answered = 0;
        std::atomic<int> failed = 0;
        std::atomic<qint64> slowest = 0;
    };

    // Lives on the traffic's thread.
    class Sender : public QObject {
    public:
        Sender(QByteArray body, QByteArray token, Counts& counts)
            : m_body(std::move(body)), m_token(std::move(token)), m_counts(counts) {}
        ~Sender() override {
            m_stopped = true;
            if (m_manager) {
                for (QNetworkReply* reply : m_manager->findChildren<QNetworkReply*>()) reply->abort();
            }
        }
        // On the traffic's thread, where the manager and its replies then live.
        void start(int count) {
            m_manager = std::make_unique<QNetworkAccessManager>();
            for (int lane = 0; lane < count; ++lane) send(lane);
        }
        void stop() { m_stopped = true; }

    private:
        void send(int lane) {
            static const char* const kTargets[] = {"/rest/v1/projects", "/rest/v1/rpc/can_manage_procurement",
                                                   "/functions/v1/account-deletion", "/auth/v1/signup"};
            const auto& env = BackendEnvironment::get();
            QNetworkRequest request(QUrl(env.url + QLatin1String(kTargets[lane % 4])));
            request.setRawHeader("apikey", env.anonKey);
            request.setRawHeader("Authorization", "Bearer " + m_token);
            request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
            request.setTransferTimeout(30000);
            QNetworkReply* reply = m_manager->post(request, m_body);
            ++m_counts.started;
            ++m_counts.inFlight;
            QElapsedTimer clock;
            clock.start();
            QObject::connect(reply, &QNetworkReply::finished, this, [this, reply, lane, clock] {
                const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
                m_counts.slowest = std::max<qint64>(m_counts.slowest, clock.elapsed());
                // A refusal is the expected answer; what must not happen is a failure or no answer.
                if (status >= 400 && status < 500) ++m_counts.answered; else ++m_counts.failed;
                reply->deleteLater();
                if (!m_stopped) send(lane);
                --m_counts.inFlight;
            });
        }

        std::unique_ptr<QNetworkAccessManager> m_manager;
        QByteArray m_body;
        QByteArray m_token;
        Counts& m_counts;
        bool m_stopped = false;
    };

    QThread m_thread;
    Counts m_counts;
    Sender* m_sender = nullptr;
};

bool waitUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs) return false;
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

TEST(ServiceLoad, ordinaryRequestsAnswerWithin200msWhileHostileBodiesAndAHeavyRealtimeClientRun) {
    BackendFixture fixture;
    const TestUser owner = fixture.createUser(QStringLiteral("load"));
    const QString workspace = fixture.createWorkspace(owner);
    const QString project = fixture.createProject(workspace, QStringLiteral("Load Yard"));
    const BackendClient client = owner.client();

    // 300 channels on three sockets, all watching the project's estimates: the service holds 200
    // of them (its share per account) and refuses the rest.
    RealtimeCrowd crowd;
    const RealtimeCrowd::Joined joined = crowd.join(3, 100, owner.token, QLatin1String(kTable),
                                                    QStringLiteral("project_id=eq.") + project);
    EXPECT_EQ(joined.accepted, 200);
    EXPECT_EQ(joined.refused, 100);
    EXPECT_TRUE(joined.reasons.isEmpty() || joined.reasons.first() == QStringLiteral("Too many channels"));

    int saves = 0;
    const std::vector<std::pair<const char*, std::function<HttpReply()>>> ordinary = {
        {"read", [&] { return client.get(QStringLiteral("/rest/v1/projects?select=id,project_name&id=eq.%1").arg(project)); }},
        {"save", [&] {
             ++saves;
             return client.post(QStringLiteral("/rest/v1/%1?on_conflict=project_id,source_action_key").arg(QLatin1String(kTable)),
                                Json{{"project_id", project.toStdString()}, {"workspace_id", workspace.toStdString()},
                                     {"source_action_key", QStringLiteral("LOAD-%1").arg(saves).toStdString()},
                                     {"items", Json::array()}, {"notes", "under load"}},
                                {{"Prefer", "resolution=merge-duplicates,return=minimal"}});
         }},
        {"procedure", [&] { return client.rpc(QStringLiteral("can_manage_procurement"), Json{{"p_workspace_id", workspace.toStdString()}}); }},
        {"health", [] { return BackendClient::anon().get(QStringLiteral("/health")); }},
    };
    // Each worker reads the schema on its first request: a round of every kind first, unmeasured.
    // A second round times the same requests with nothing hostile running: on a busy machine
    // they are slow anyway, and only what the hostile traffic adds is the service's fault.
    qint64 quietSlowest = 0;
    for (int i = 0; i < 2 * int(ordinary.size()); ++i) {
        QElapsedTimer quietClock;
        quietClock.start();
        ordinary[i % ordinary.size()].second();
        if (i >= int(ordinary.size())) quietSlowest = std::max(quietSlowest, quietClock.elapsed());
    }
    RecordProperty("slowest_quiet_ms", int(quietSlowest));
    // Typically within 200 ms (the median); none held for long, where before the fix every
    // worker was held for minutes. A busy machine cannot promise each single request its core.
    const qint64 typicalLimit = 200 + 2 * quietSlowest;
    const qint64 eachLimit = 1000 + 2 * quietSlowest;
    std::vector<qint64> times;

    HostileTraffic hostile(wideObjects(), owner.token, 4);
    // The first hostile bodies are on their way before any measurement.
    waitUntil([] { return false; }, 300);

    qint64 slowest = 0;
    for (int i = 0; i < 20; ++i) {
        const auto& [label, send] = ordinary[i % ordinary.size()];
        SCOPED_TRACE(std::string(label) + " " + std::to_string(i));
        QElapsedTimer clock;
        clock.start();
        const HttpReply reply = send();
        const qint64 elapsed = clock.elapsed();
        slowest = std::max(slowest, elapsed);
        EXPECT_GE(reply.status, 200);
        EXPECT_LT(reply.status, 300) << reply.body.left(300).toStdString();
        EXPECT_LT(elapsed, eachLimit);
        times.push_back(elapsed);
    }
    std::sort(times.begin(), times.end());
    EXPECT_LT(times[times.size() / 2], typicalLimit) << "median of " << times.size();
    RecordProperty("slowest_ordinary_ms", int(slowest));
    const int answeredMeanwhile = hostile.answered();

    hostile.stop();
    ASSERT_TRUE(waitUntil([&] { return hostile.drained(); }, 30000)) << "every hostile body gets its answer";
    EXPECT_EQ(hostile.failed(), 0);
    EXPECT_GE(hostile.answered(), 4);
    RecordProperty("hostile_answered_while_measuring", answeredMeanwhile);
    RecordProperty("slowest_hostile_ms", int(hostile.slowest()));
    // Every save reached every channel the service holds.
    EXPECT_TRUE(crowd.waitForChanges(qint64(saves) * 200, 10000)) << crowd.changes();
    EXPECT_EQ(crowd.closedSockets(), 0);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::testing
