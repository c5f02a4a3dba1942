// One account flooding the service with slow requests while another company's reads are timed:
// the flood holds at most its share of the workers, and a read that would embed without bound is
// refused instead of running to the statement time-out. Run apart from the other tests (timed).
#include "backend/support/backend_fixture.h"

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

// Keeps `lanes` GETs of `path` in flight with `token` from a thread of its own, each sent again
// as soon as it is answered, until stopped.
class Flood {
public:
    Flood(QString path, QByteArray token, int lanes) {
        m_thread.start();
        m_sender = new Sender(std::move(path), std::move(token), m_counts);
        m_sender->moveToThread(&m_thread);
        QMetaObject::invokeMethod(m_sender, [sender = m_sender, lanes] { sender->start(lanes); }, Qt::QueuedConnection);
    }
    ~Flood() {
        QMetaObject::invokeMethod(m_sender, [sender = m_sender] { delete sender; }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
    void stop() {
        QMetaObject::invokeMethod(m_sender, [sender = m_sender] { sender->stop(); }, Qt::QueuedConnection);
    }
    bool drained() const { return m_counts.inFlight == 0 && m_counts.started > 0; }
    int started() const { return m_counts.started; }
    int answered() const { return m_counts.answered; }
    int lastStatus() const { return m_counts.lastStatus; }

private:
    struct Counts {
        std::atomic<int> started = 0;
        std::atomic<int> inFlight = 0;
        std::atomic<int> answered = 0;
        std::atomic<int> lastStatus = 0;
    };
    class Sender : public QObject {
    public:
        Sender(QString path, QByteArray token, Counts& counts) : m_path(std::move(path)), m_token(std::move(token)), m_counts(counts) {}
        ~Sender() override {
            m_stopped = true;
            if (m_manager) {
                for (QNetworkReply* reply : m_manager->findChildren<QNetworkReply*>()) reply->abort();
            }
        }
        void start(int lanes) {
            m_manager = std::make_unique<QNetworkAccessManager>();
            for (int lane = 0; lane < lanes; ++lane) send();
        }
        void stop() { m_stopped = true; }

    private:
        void send() {
            const auto& env = BackendEnvironment::get();
            QNetworkRequest request(QUrl(env.url + m_path));
            request.setRawHeader("apikey", env.anonKey);
            request.setRawHeader("Authorization", "Bearer " + m_token);
            request.setTransferTimeout(30000);
            QNetworkReply* reply = m_manager->get(request);
            ++m_counts.started;
            ++m_counts.inFlight;
            QObject::connect(reply, &QNetworkReply::finished, this, [this, reply] {
                m_counts.lastStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
                ++m_counts.answered;
                reply->deleteLater();
                if (!m_stopped) send();
                --m_counts.inFlight;
            });
        }
        std::unique_ptr<QNetworkAccessManager> m_manager;
        QString m_path;
        QByteArray m_token;
        Counts& m_counts;
        bool m_stopped = false;
    };

    QThread m_thread;
    Counts m_counts;
    Sender* m_sender = nullptr;
};

class AccountShareTest : public ::testing::Test {
protected:
    void SetUp() override {
        flooder = fixture.createUser(QStringLiteral("share-flood"));
        flooderProject = fixture.createProject(fixture.createWorkspace(flooder), QStringLiteral("Flood Wharf"));
        reader = fixture.createUser(QStringLiteral("share-read"));
        fixture.createProject(fixture.createWorkspace(reader), QStringLiteral("Quiet Lane"));
    }

    static QString otherRead() { return QStringLiteral("/rest/v1/projects?select=id&limit=1"); }

    // The other company's read with nothing running (a busy machine is slow anyway): the median
    // of five, after a few rounds that let each worker read the schema.
    qint64 quietRead() const {
        const BackendClient client = reader.client();
        for (int i = 0; i < 8; ++i) client.get(otherRead());
        std::vector<qint64> times;
        for (int i = 0; i < 5; ++i) {
            QElapsedTimer clock;
            clock.start();
            client.get(otherRead());
            times.push_back(clock.elapsed());
        }
        std::sort(times.begin(), times.end());
        return times[times.size() / 2];
    }

    // Ten reads by the other company while `flood` runs, each timed against `quiet`.
    void expectReadsStayQuick(const Flood& flood, qint64 quiet) {
        const BackendClient client = reader.client();
        const QString read = otherRead();
        ASSERT_TRUE(waitUntil([&] { return flood.started() > 0; }, 5000));
        // The flood's first requests hold their workers before anything is measured.
        waitUntil([] { return false; }, 300);
        std::vector<qint64> times;
        for (int i = 0; i < 10; ++i) {
            QElapsedTimer clock;
            clock.start();
            const HttpReply reply = client.get(read);
            times.push_back(clock.elapsed());
            EXPECT_EQ(reply.status, 200) << reply.body.left(300).toStdString();
            waitUntil([] { return false; }, 50);
        }
        std::sort(times.begin(), times.end());
        RecordProperty("slowest_read_ms", int(times.back()));
        RecordProperty("quiet_read_ms", int(quiet));
        EXPECT_LT(times[times.size() / 2], 200 + 2 * quiet) << "median of the other company's reads";
        EXPECT_LT(times.back(), 400 + 2 * quiet) << "the other company's slowest read";
    }

    BackendFixture fixture;
    TestUser flooder;
    QString flooderProject;
    TestUser reader;
};

// A procedure that takes a second stands for any slow request: six of them at once from one
// account hold only that account's share of the workers.
TEST_F(AccountShareTest, oneAccountsSlowRequestsLeaveWorkersForAnotherCompany) {
    fixture.execute(QStringLiteral("CREATE OR REPLACE FUNCTION public.account_share_slow_read() RETURNS integer"
                               " LANGUAGE sql STABLE AS 'SELECT 1 FROM pg_sleep(1)'"));
    struct DropAfter {
        const BackendFixture& fixture;
        ~DropAfter() { fixture.execute(QStringLiteral("DROP FUNCTION IF EXISTS public.account_share_slow_read()")); }
    } dropAfter{fixture};
    ASSERT_EQ(flooder.client().get(QStringLiteral("/rest/v1/rpc/account_share_slow_read")).status, 200);

    const qint64 quiet = quietRead();
    Flood flood(QStringLiteral("/rest/v1/rpc/account_share_slow_read"), flooder.token, 6);
    expectReadsStayQuick(flood, quiet);
    flood.stop();
    ASSERT_TRUE(waitUntil([&] { return flood.drained(); }, 20000)) << "every slow request gets its answer";
    EXPECT_EQ(flood.lastStatus(), 200);
}

// 4,000 records read back through the project, each embedding all 4,000 again: refused as too
// large at once, where it ran to the statement time-out and five of them held every worker.
TEST_F(AccountShareTest, anEmbeddingWithoutBoundIsRefusedAndLeavesAnotherCompanysReadsQuick) {
    Json rows = Json::array();
    for (int i = 0; i < 4000; ++i) {
        rows.push_back(Json{{"project_id", flooderProject.toStdString()}, {"title", "Flood " + std::to_string(i)}});
    }
    const HttpReply stored = flooder.client().post(QStringLiteral("/rest/v1/project_action_items"), rows);
    ASSERT_EQ(stored.status, 201) << stored.body.left(300).toStdString();
    const QString nested = QStringLiteral("/rest/v1/project_action_items?select=id,projects(id,project_action_items(id,title))&project_id=eq.")
        + flooderProject;

    QElapsedTimer clock;
    clock.start();
    const HttpReply refused = flooder.client().get(nested);
    EXPECT_EQ(refused.status, 413) << refused.body.left(300).toStdString();
    EXPECT_LT(clock.elapsed(), 4000) << "refused long before the statement time-out";
    // One level of the same records is still read whole.
    const HttpReply flat = flooder.client().get(QStringLiteral("/rest/v1/projects?select=id,project_action_items(id)&id=eq.") + flooderProject);
    ASSERT_EQ(flat.status, 200) << flat.body.left(300).toStdString();
    EXPECT_EQ(flat.json()[0]["project_action_items"].size(), 4000u);

    const qint64 quiet = quietRead();
    Flood flood(nested, flooder.token, 5);
    expectReadsStayQuick(flood, quiet);
    flood.stop();
    ASSERT_TRUE(waitUntil([&] { return flood.drained(); }, 30000));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::testing
