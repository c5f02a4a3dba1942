/*
 * Drives StoredMediaLoader against a fake storage whose downloads stay open until the test answers
 * or refuses them. Each load() that reaches the storage goes through download(), which notes the
 * path and waits on a Completion kept in FakeStorage; the test settles it there and collects the
 * outcome with runToCompletion(). A fake clock moves time-outs and pauses along, so no test really
 * waits. Between them the tests cover the download limit, sharing of one download, and how
 * failures affect one photo or all of them.
 */
#include "features/actions/data/stored_media_loader.h"

#include "core/async/completion.h"
#include "core/async/run_to_completion.h"
#include "core/backend/backend_error.h"
#include "support/fake_clock.h"

#include <gmock/gmock.h>

#include <map>
#include <vector>

namespace corvane::actions {
namespace {
namespace CORVANE_UNIT_ID {

using namespace std::chrono_literals;
using async::runToCompletion;
using Result = std::optional<QByteArray>;

// The storage as the loader sees it: each download waits until the test answers it.
struct FakeStorage {
    QStringList requested;
    // A multimap, so that a second download of the same path would be kept beside the first and
    // not be swallowed.
    std::multimap<QString, Completion<QByteArray>> open;

    void answer(const QString& path) {
        auto found = open.find(path);
        ASSERT_NE(found, open.end()) << path.toStdString();
        Completion<QByteArray> reply = found->second;
        // The entry is copied out and removed before it is settled, because settling it lets the
        // loader start the next download, which adds to this same map.
        open.erase(found);
        reply.setValue(("bytes of " + path).toUtf8());
    }
    void refuse(const QString& path, std::exception_ptr error) {
        auto found = open.find(path);
        ASSERT_NE(found, open.end()) << path.toStdString();
        Completion<QByteArray> reply = found->second;
        open.erase(found);
        reply.setError(error);
    }
};

// The path is taken by value so that it lives in the coroutine's frame while the download waits.
// An error given to refuse() is thrown from the co_await.
QCoro::Task<QByteArray> download(FakeStorage* storage, QString path) {
    storage->requested << path;
    Completion<QByteArray> reply;
    storage->open.emplace(path, reply);
    co_return co_await reply;
}

class StoredMediaLoaderTest : public ::testing::Test {
protected:
    corvane::testing::FakeClock m_clock;
    FakeStorage m_storage;
    // Declared after the storage its lambda points to, so the loader is destroyed first.
    StoredMediaLoader m_loader{[this](QString path) { return download(&m_storage, std::move(path)); }};
};

TEST_F(StoredMediaLoaderTest, tenPhotosDownloadFourAtATimeInArrivalOrder) {
    std::vector<QCoro::Task<Result>> loads;
    for (int i = 0; i < 10; ++i) {
        loads.push_back(m_loader.load(QStringLiteral("p%1.jpg").arg(i)));
    }
    // Calling load() is enough to start a download: p0 to p3 are open before any task is awaited,
    // and six wait.
    EXPECT_EQ(m_storage.requested.size(), 4);
    m_storage.answer(QStringLiteral("p2.jpg"));
    EXPECT_EQ(m_storage.requested.size(), 5);
    EXPECT_EQ(m_storage.requested.last(), QStringLiteral("p4.jpg"));
    // Each answer lets the next in line start: p0 brings p5, p1 brings p6, and so on until p5
    // brings p9. Since answer() fails for a path that is not open, the loop also checks that the
    // waiting photos start in order.
    for (int i = 0; i < 10; ++i) {
        if (i != 2) {
            m_storage.answer(QStringLiteral("p%1.jpg").arg(i));
        }
        EXPECT_LE(m_storage.open.size(), size_t(4));
    }
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(runToCompletion(std::move(loads[i])), QStringLiteral("bytes of p%1.jpg").arg(i).toUtf8());
    }
}

TEST_F(StoredMediaLoaderTest, samePhotoAskedByThreeRecordsIsDownloadedOnce) {
    std::vector<QCoro::Task<Result>> loads;
    for (int i = 0; i < 3; ++i) {
        loads.push_back(m_loader.load(QStringLiteral("shared.jpg")));
    }
    // A single answer has to complete all three loads.
    m_storage.answer(QStringLiteral("shared.jpg"));
    for (auto& load : loads) {
        EXPECT_EQ(runToCompletion(std::move(load)), QByteArray("bytes of shared.jpg"));
    }
    EXPECT_EQ(m_storage.requested.size(), 1);
}

TEST_F(StoredMediaLoaderTest, missingPhotoIsSkippedAloneForThirtySeconds) {
    auto missing = m_loader.load(QStringLiteral("gone.jpg"));
    // The status is 400 and the 404 comes only as text, yet this must count as one missing photo
    // and not as a failing storage that pauses the rest.
    m_storage.refuse(QStringLiteral("gone.jpg"),
                     std::make_exception_ptr(backend::StorageError(400, QStringLiteral("404"), QStringLiteral("not_found"),
                                                                   QStringLiteral("Object not found"))));
    EXPECT_EQ(runToCompletion(std::move(missing)), std::nullopt);

    // Nothing answers this load, so it can only finish if the loader remembers the failure and
    // asks for no download.
    EXPECT_EQ(runToCompletion(m_loader.load(QStringLiteral("gone.jpg"))), std::nullopt);
    auto other = m_loader.load(QStringLiteral("there.jpg"));
    m_storage.answer(QStringLiteral("there.jpg"));
    EXPECT_EQ(runToCompletion(std::move(other)), QByteArray("bytes of there.jpg"));
    EXPECT_EQ(m_storage.requested, QStringList({QStringLiteral("gone.jpg"), QStringLiteral("there.jpg")}));
    EXPECT_EQ(m_loader.failedPaths(), QSet<QString>{QStringLiteral("gone.jpg")});
    EXPECT_TRUE(m_loader.unansweredPaths().isEmpty()) << "a refusal is an answer";

    m_clock.advance(31s);
    auto again = m_loader.load(QStringLiteral("gone.jpg"));
    m_storage.answer(QStringLiteral("gone.jpg"));
    EXPECT_EQ(runToCompletion(std::move(again)), QByteArray("bytes of gone.jpg"));
    EXPECT_TRUE(m_loader.failedPaths().isEmpty()) << "a photo that loads leaves the failed set";
}

TEST_F(StoredMediaLoaderTest, timeOutPausesEveryPhotoUntilRetry) {
    auto slow = m_loader.load(QStringLiteral("slow.jpg"));
    // The download is never answered; moving the clock by the loader's own limit is what ends it.
    m_clock.advance(StoredMediaLoader::kTimeout);
    EXPECT_EQ(runToCompletion(std::move(slow)), std::nullopt);

    for (const char* path : {"a.jpg", "b.jpg"}) {
        EXPECT_EQ(runToCompletion(m_loader.load(QString::fromLatin1(path))), std::nullopt);
    }
    EXPECT_EQ(m_storage.requested.size(), 1) << "no photo waits for a time-out of its own";
    // The photos a.jpg and b.jpg count as failed along with slow.jpg although they were never
    // requested, so that all three can be offered for another try.
    EXPECT_EQ(m_loader.failedPaths().size(), 3);
    EXPECT_EQ(m_loader.unansweredPaths(), m_loader.failedPaths()) << "each waited out a pause no answer began";

    // Lifts the pause at once: the clock does not move before the next load goes out.
    m_loader.retry();
    EXPECT_TRUE(m_loader.failedPaths().isEmpty());
    EXPECT_TRUE(m_loader.unansweredPaths().isEmpty());
    auto retried = m_loader.load(QStringLiteral("a.jpg"));
    m_storage.answer(QStringLiteral("a.jpg"));
    EXPECT_EQ(runToCompletion(std::move(retried)), QByteArray("bytes of a.jpg"));
}

TEST_F(StoredMediaLoaderTest, aServerErrorPausesEveryPhotoButCountsAsAnAnswer) {
    auto failing = m_loader.load(QStringLiteral("a.jpg"));
    m_storage.refuse(QStringLiteral("a.jpg"), std::make_exception_ptr(backend::StorageError(
                                                  500, QStringLiteral("500"), QStringLiteral("internal"), QStringLiteral("Internal error"))));
    EXPECT_EQ(runToCompletion(std::move(failing)), std::nullopt);
    EXPECT_EQ(runToCompletion(m_loader.load(QStringLiteral("b.jpg"))), std::nullopt);
    // Here b.jpg fails only through the pause that a.jpg began. As the storage did reply, neither
    // path counts as unanswered.
    EXPECT_EQ(m_loader.failedPaths().size(), 2);
    EXPECT_TRUE(m_loader.unansweredPaths().isEmpty());

    m_clock.advance(31s);
    auto refused = m_loader.load(QStringLiteral("b.jpg"));
    // A refused connection is no answer, so b.jpg now joins the unanswered paths, while a.jpg,
    // which failed with a reply, stays out.
    m_storage.refuse(QStringLiteral("b.jpg"), std::make_exception_ptr(backend::NetworkError(backend::NetworkError::Kind::ConnectionRefused,
                                                                                            QStringLiteral("GET"), QStringLiteral("127.0.0.1"),
                                                                                            QStringLiteral("Connection refused"))));
    EXPECT_EQ(runToCompletion(std::move(refused)), std::nullopt);
    EXPECT_EQ(m_loader.unansweredPaths(), QSet<QString>{QStringLiteral("b.jpg")});
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::actions
