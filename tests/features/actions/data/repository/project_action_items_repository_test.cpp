/*
 * Tests ProjectActionItemsRepository end to end with a real test backend, the offline queue and a
 * temporary app data folder. Rows inserted or changed through the fixture go past the repository,
 * as if another user had made them. Refusals are played back by a small local HTTP server, and a
 * closed port stands for an unreachable backend. Timed waits follow the fake clock while network
 * traffic runs in real time, so a test that needs a wait to pass has to advance the clock itself.
 * A restart is simulated by building a new repository, in places a new queue too, over the same
 * stored data.
 */
#include "features/actions/data/repository/project_action_items_repository.h"

#include "backend/support/backend_fixture.h"
#include "core/async/run_to_completion.h"
#include "core/backend/backend_error.h"
#include "core/backend/storage_bucket.h"
#include "core/backend/supabase_client.h"
#include "core/json/json.h"
#include "features/actions/data/site_records_device_copy.h"
#include "support/fake_clock.h"
#include "support/temp_app_data.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QThread>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

namespace corvane::actions {
namespace {
namespace CORVANE_UNIT_ID {

using namespace std::chrono_literals;
using corvane::testing::BackendEnvironment;
using corvane::testing::BackendFixture;
using corvane::testing::TestUser;

// Blocks until the task ends, with a limit of 30 seconds. An exception from the task comes out
// here, which the EXPECT_THROW and try blocks below depend on. It serves void tasks too.
template<typename T>
T run(QCoro::Task<T> task) {
    return async::runToCompletion(std::move(task), 30s);
}

// The address is a parameter so that the same sign-in can be pointed at the test backend, a
// CannedServer or a closed port. The token is copied into the source because requests ask for it
// after this function has returned.
std::unique_ptr<backend::SupabaseClient> clientAt(const QString& url, const QByteArray& token) {
    backend::SupabaseClientOptions options;
    options.url = QUrl(url);
    options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
    auto client = std::make_unique<backend::SupabaseClient>(options);
    const QString text = QString::fromLatin1(token);
    client->core()->setAccessTokenSource([text]() -> QCoro::Task<QString> { co_return text; });
    return client;
}

QStringList titles(const QList<ProjectActionItem>& items) {
    QStringList result;
    for (const ProjectActionItem& item : items) {
        result << item.title;
    }
    return result;
}

// Answers each request with the next canned reply, so a backend refusal that cannot be provoked
// on demand can be played back.
class CannedServer {
public:
    struct Reply {
        int status;
        QByteArray body;
    };
    explicit CannedServer(QList<Reply> replies) : m_replies(std::move(replies)) {
        // No port is given, so the system picks a free one and url() reports it. The server
        // answers from the test's own thread, so it replies while the test runs the event loop, as
        // run() does.
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this]() {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                // A request can arrive in several pieces, so each connection collects its own
                // bytes. The shared pointer keeps the buffer alive as long as the handler that
                // uses it.
                auto buffer = std::make_shared<QByteArray>();
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer]() {
                    buffer->append(socket->readAll());
                    // The blank line ends the request headers. Until it arrives nothing is counted
                    // and no reply is used up.
                    if (!buffer->contains("\r\n\r\n")) {
                        return;
                    }
                    ++requests;
                    // Once the canned replies are used up, further requests get a plain 500, so an
                    // unexpected extra request shows up as a failure as well as in the count.
                    const Reply reply = m_replies.isEmpty() ? Reply{500, "{}"} : m_replies.takeFirst();
                    socket->write("HTTP/1.1 " + QByteArray::number(reply.status) + " X\r\nContent-Type: application/json\r\n"
                                  "Connection: close\r\nContent-Length: " + QByteArray::number(reply.body.size()) +
                                  "\r\n\r\n" + reply.body);
                    // Closes after the written reply has been sent. With "Connection: close" the
                    // client has to open a new connection for its next request.
                    socket->disconnectFromHost();
                });
            }
        });
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    int requests = 0;

private:
    QTcpServer m_server;
    QList<Reply> m_replies;
};

// The error body Postgres gives for a statement cancelled by its time limit, in the JSON form the
// backend passes on.
const QByteArray kStatementTimeout =
    R"({"code":"57014","message":"canceling statement due to statement timeout","details":null,"hint":null})";

class ProjectActionItemsRepositoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_owner = m_fixture.createUser(QStringLiteral("owner"));
        m_workspace = m_fixture.createWorkspace(m_owner);
        m_project = m_fixture.createProject(m_workspace);
        m_client = clientAt(BackendEnvironment::get().url, m_owner.token);
        // Most tests start with a loaded queue; the restart test builds its own queues and leaves
        // them unloaded.
        run(m_queue.initialise());
        m_repository = std::make_unique<ProjectActionItemsRepository>(
            *m_client, m_queue,
            ProjectActionItemsRepository::Callbacks{.changed = [this]() { ++m_changes; },
                                                    .mediaUnavailable = [this](bool value) { m_mediaUnavailable = value; }});
    }

    // The project is set here, so a caller cannot place a row in another project by its columns.
    // The insert does not go through the repository and leaves m_changes alone.
    Json insertRecord(Json columns) {
        columns["project_id"] = m_project.toStdString();
        return m_fixture.insert(QStringLiteral("project_action_items"), columns);
    }

    // Stores the bytes under the project's folder and returns the reference in the form a record's
    // photo_urls column holds: the prefix followed by the path.
    QString upload(const QString& name, const QByteArray& bytes) {
        const QString path = m_project + QLatin1Char('/') + name;
        run(m_client->storage(QStringLiteral("project-media")).upload(path, bytes));
        return QString::fromLatin1(kProjectMediaReferencePrefix) + path;
    }

    corvane::testing::FakeClock m_clock;
    corvane::testing::TempAppData m_appData;
    BackendFixture m_fixture;
    TestUser m_owner;
    QString m_workspace;
    QString m_project;
    // The repository is given the client and the queue by reference, so both are declared before
    // it and outlive it.
    std::unique_ptr<backend::SupabaseClient> m_client;
    OfflineActionQueue m_queue;
    std::unique_ptr<ProjectActionItemsRepository> m_repository;
    // Counts calls of the changed callback; tests compare it exactly, so a needless notification
    // fails as well as a missing one.
    int m_changes = 0;
    bool m_mediaUnavailable = false;
};

TEST_F(ProjectActionItemsRepositoryTest, queuedUpdateIsMergedOntoTheFetchedRowAndAVanishedRowStaysAway) {
    const Json row = insertRecord(Json{{"title", "Fix gate"}, {"owner_name", "Office"}});
    ProjectActionItem local = ProjectActionItem::fromJson(row);
    local.title = QStringLiteral("Fix gate hinge");
    run(m_queue.enqueueUpdate(local));
    // Someone else changed another field since.
    m_fixture.sql(QStringLiteral("UPDATE project_action_items SET owner_name = 'Site' WHERE id = $1 RETURNING id"),
                  {local.id});
    // An update whose record does not exist on the backend. A queued create adds a row to the
    // list, but a queued update must not bring back a record that was deleted elsewhere.
    ProjectActionItem gone = local;
    gone.id = QStringLiteral("deleted-elsewhere");
    run(m_queue.enqueueUpdate(gone));

    const auto listed = run(m_repository->listForProject(m_project));
    ASSERT_EQ(listed.size(), 1);
    // The title comes from the queued edit and the owner name from the fetched row: the edit
    // changed just the title, so its old "Office" must not overwrite the newer "Site".
    EXPECT_EQ(listed[0].title, QStringLiteral("Fix gate hinge"));
    EXPECT_EQ(listed[0].ownerName, QStringLiteral("Site"));
}

TEST_F(ProjectActionItemsRepositoryTest, queuedCreateIsListedUnderItsLocalIdUntilItsRowExistsThenOnce) {
    ProjectActionItem created = ProjectActionItem::fromJson(Json{{"id", "local-1"}, {"project_id", m_project.toStdString()},
                                                                 {"title", "Offline snag"}});
    run(m_queue.enqueueCreate(created));
    auto listed = run(m_repository->listForProject(m_project));
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(listed[0].id, QStringLiteral("local-1"));

    // The tag names the queued create this row came from. The create is still in the queue, and
    // the tag is what lets the list show one record instead of two, now under the row's own id.
    const Json row = insertRecord(Json{{"title", "Offline snag"}, {"tags", Json::array({"offline-write:create:local-1"})}});
    listed = run(m_repository->listForProject(m_project));
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(listed[0].id, json::textOr(row["id"]));
}

TEST_F(ProjectActionItemsRepositoryTest, afterARestartListsAndSavesWaitForTheQueueToLoad) {
    const ProjectActionItem stored = ProjectActionItem::fromJson(insertRecord(Json{{"title", "Fix gate"}, {"status", "Open"}}));
    ProjectActionItem queuedEdit = stored;
    queuedEdit.title = QStringLiteral("Fix gate hinge");
    run(m_queue.enqueueUpdate(queuedEdit));
    const ProjectActionItem created = ProjectActionItem::fromJson(
        Json{{"id", "local-restart"}, {"project_id", m_project.toStdString()}, {"title", "Offline snag"}});
    run(m_queue.enqueueCreate(created));
    m_repository.reset();
    // Closes the queue with both writes still stored. The repository using it went first.
    m_queue.dispose();

    // Each run starts with a queue that nobody has asked to load yet.
    {
        // initialise() is deliberately not called, so the reads below pass just if the repository
        // loads the queue itself before it overlays the writes.
        OfflineActionQueue restarted;
        ProjectActionItemsRepository repository(*m_client, restarted);
        QStringList listed = titles(run(repository.listForProject(m_project)));
        listed.sort();
        EXPECT_EQ(listed, (QStringList{"Fix gate hinge", "Offline snag"}));
        QStringList summaries = titles(run(repository.listSummariesForProject(m_project)));
        summaries.sort();
        EXPECT_EQ(summaries, (QStringList{"Fix gate hinge", "Offline snag"}));
        // Released before the next queue opens the same stored writes.
        restarted.dispose();
    }
    OfflineActionQueue restarted;
    ProjectActionItemsRepository repository(*m_client, restarted);
    // An edit of the queued create is folded into it although a route is there.
    ProjectActionItem editedCreate = created;
    editedCreate.title = QStringLiteral("Offline snag, checked");
    run(repository.update(editedCreate));
    // An online edit made from the list (queued edit included) retires the queued one.
    ProjectActionItem editedRow = queuedEdit;
    // The record starts from queuedEdit, so this save carries both the queued title and the new
    // status. The row must end up with both, after which the queued update has nothing left to
    // say.
    editedRow.status = QStringLiteral("Closed");
    run(repository.update(editedRow));

    // Of the two stored writes the update is gone and the create remains, holding the edited
    // title.
    const QList<PendingActionWrite> left = restarted.pendingWrites();
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left[0].queueId, PendingActionWrite::createQueueId(QStringLiteral("local-restart")));
    EXPECT_EQ(left[0].item.title, QStringLiteral("Offline snag, checked"));
    const Json row = m_fixture.sql(QStringLiteral("SELECT title, status FROM project_action_items WHERE id = $1"), {stored.id}).at(0);
    EXPECT_EQ(json::textOr(row["title"]), QStringLiteral("Fix gate hinge"));
    EXPECT_EQ(json::textOr(row["status"]), QStringLiteral("Closed"));
    // The backend still has a single row, so the edit of the queued create was not sent as a new
    // record.
    EXPECT_EQ(m_fixture.sqlValue(QStringLiteral("SELECT count(*) FROM project_action_items WHERE project_id = $1"), {m_project}),
              QStringLiteral("1"));
}

TEST_F(ProjectActionItemsRepositoryTest, summariesLeaveOutTheHeavyColumnsButKeepTheOverlayAndOrder) {
    insertRecord(Json{{"title", "Later"}, {"details", "Long text"}, {"evidence_note", "note"},
                      {"photo_urls", Json::array({"data:image/jpeg;base64,AA=="})}, {"due_at", "2026-09-01"},
                      {"client_journal", Json::array({Json{{"type", "comment"}}})}});
    insertRecord(Json{{"title", "Sooner"}, {"due_at", "2026-06-01"}});
    const auto listed = run(m_repository->listSummariesForProject(m_project));
    // The row due in June comes before the one due in September although it was inserted later.
    // Checking the order first makes sure listed[1] is the row that has the heavy columns filled.
    ASSERT_EQ(titles(listed), (QStringList{"Sooner", "Later"}));
    EXPECT_FALSE(listed[1].details.has_value());
    EXPECT_FALSE(listed[1].evidenceNote.has_value());
    EXPECT_TRUE(listed[1].photoUrls.isEmpty());
    EXPECT_TRUE(listed[1].clientJournal.isEmpty());
}

// An address where nothing listens: every request is refused, as with the backend stopped.
QString unreachableUrl() {
    // Listening makes the system pick a free port, and closing leaves that port without a
    // listener. The port is read before close(), as a closed server reports 0.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

TEST_F(ProjectActionItemsRepositoryTest, listsReadAreKeptOnTheComputerForTheirUserAndStandInWhenTheBackendCannotBeReached) {
    insertRecord(Json{{"title", "Seal the duct"}, {"details", "Under the east slab"}, {"due_at", "2026-06-01"}});
    const QString changed = json::textOr(insertRecord(Json{{"title", "Fix gate"}, {"due_at", "2026-07-01"}})["id"]);
    // Set before the first read, since lists are kept for the user named here.
    m_repository->keepListsOnDeviceFor(m_owner.id);
    run(m_repository->listForProject(m_project));
    // Changed since; the light list read next keeps the unchanged record's details on the device.
    m_fixture.sql(QStringLiteral("UPDATE project_action_items SET title = 'Fix gate hinge' WHERE id = $1 RETURNING id"), {changed});
    run(m_repository->listSummariesForProject(m_project));
    // Ends the first start; what the next repository shows of these rows has to come from the
    // device.
    m_repository.reset();

    // A later start that cannot reach the backend: a waiting create over what was kept.
    run(m_queue.enqueueCreate(ProjectActionItem::fromJson(
        Json{{"id", "local-offline"}, {"project_id", m_project.toStdString()}, {"title", "Offline snag"}, {"due_at", "2026-08-01"}})));
    const std::unique_ptr<backend::SupabaseClient> away = clientAt(unreachableUrl(), m_owner.token);
    ProjectActionItemsRepository restarted(*away, m_queue);
    restarted.keepListsOnDeviceFor(m_owner.id);
    const QList<ProjectActionItem> held = run(restarted.listForProject(m_project));
    // Ordered by due date: June, July, then the queued create due in August. "Fix gate hinge"
    // shows that the light list refreshed the kept copy.
    EXPECT_EQ(titles(held), (QStringList{"Seal the duct", "Fix gate hinge", "Offline snag"}));
    ASSERT_FALSE(held.isEmpty());
    // The light list read last carries no details, so this text survives from the full list read
    // before it.
    EXPECT_EQ(held[0].details, QStringLiteral("Under the east slab"));
    // A caller can tell a kept list from a fresh one by this reason, which here is the offline
    // message.
    EXPECT_EQ(restarted.heldListReason(m_project), backend::offlineFailureText());
    EXPECT_EQ(titles(run(restarted.listSummariesForProject(m_project))), titles(held));

    // Another user of this computer finds nothing kept, and the read's own failure.
    ProjectActionItemsRepository other(*away, m_queue);
    // The queue still holds a create for this project, yet the read fails: queued writes alone do
    // not stand in for a list that was never kept for this user.
    other.keepListsOnDeviceFor(m_fixture.createUser(QStringLiteral("other")).id);
    EXPECT_THROW(run(other.listForProject(m_project)), backend::NetworkError);
}

// A single colour survives scaling and lossy compression nearly unchanged, so one pixel is enough
// to recognise the picture later.
QByteArray plainPng(QSize size, const QColor& colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

TEST_F(ProjectActionItemsRepositoryTest, photosOfKeptListsStandInWhenTheBackendCannotBeReachedAndASavedOneKeepsItsReference) {
    // The bytes are kept in a variable because the test later expects exactly these back.
    const QByteArray small = plainPng(QSize(40, 30), Qt::blue);
    const QString camera = upload(QStringLiteral("camera.png"), plainPng(QSize(1600, 1200), Qt::red));
    const QString plan = upload(QStringLiteral("plan.png"), small);
    const QString dropped = upload(QStringLiteral("dropped.png"), plainPng(QSize(40, 30), Qt::green));
    insertRecord(Json{{"title", "Cracked tile"}, {"photo_urls", Json::array({camera.toStdString(), plan.toStdString()})}});
    const QString other = json::textOr(insertRecord(Json{{"title", "Door stop"}, {"photo_urls", Json::array({dropped.toStdString()})}})["id"]);
    m_repository->keepListsOnDeviceFor(m_owner.id);
    run(m_repository->listForProject(m_project));
    // The photo taken off its record is no longer kept once a list reads the record without it.
    m_fixture.sql(QStringLiteral("UPDATE project_action_items SET photo_urls = '{}' WHERE id = $1 RETURNING id"), {other});
    run(m_repository->listForProject(m_project));
    m_repository.reset();
    // Opens the kept copy directly, so the check does not depend on how the repository presents
    // it.
    SiteRecordsDeviceCopy copy(m_owner.id);
    EXPECT_FALSE(copy.photo(m_project, dropped).has_value());

    // A later start that cannot reach the backend shows the kept photos: the camera's scaled to
    // what the pages show, the small one as it came.
    const std::unique_ptr<backend::SupabaseClient> away = clientAt(unreachableUrl(), m_owner.token);
    ProjectActionItemsRepository restarted(*away, m_queue);
    restarted.keepListsOnDeviceFor(m_owner.id);
    QList<ProjectActionItem> held = run(restarted.listForProject(m_project));
    ASSERT_EQ(held.size(), 2);
    // Neither record has a due date, so their order hangs on creation times; the test puts them in
    // a known order instead of relying on that.
    if (held[0].title != u"Cracked tile") {
        std::swap(held[0], held[1]);
    }
    ASSERT_EQ(held[0].title, QStringLiteral("Cracked tile"));
    ASSERT_EQ(held[0].photoUrls.size(), 2);
    const QString shown = held[0].photoUrls[0];
    ASSERT_TRUE(shown.startsWith(QStringLiteral("data:image/jpeg;base64,"))) << shown.left(40).toStdString();
    // Takes the part after the first comma, the base64 data, and decodes it as an image.
    const QImage picture = QImage::fromData(QByteArray::fromBase64(shown.section(QLatin1Char(','), 1).toLatin1()));
    // 1600 x 1200 scaled by 0.64 is 1024 x 768, so the proportions are kept.
    EXPECT_EQ(picture.size(), QSize(1024, 768));
    // The middle pixel must still be red. The limits leave room because JPEG does not keep exact
    // colour values.
    EXPECT_GT(picture.pixelColor(512, 384).red(), 200);
    EXPECT_LT(picture.pixelColor(512, 384).blue(), 60);
    // The 40 x 30 picture is neither scaled nor converted: the data URL holds the uploaded PNG
    // byte for byte.
    EXPECT_EQ(held[0].photoUrls[1], QStringLiteral("data:image/png;base64,") + QString::fromLatin1(small.toBase64()));
    // The scaled picture still leads back to the reference of the full-size original, which a
    // later save needs.
    EXPECT_EQ(restarted.storedReferenceFor(m_project, shown), camera);
    // The photo log reads the same, with a photo taken there meanwhile.
    const QString taken = QStringLiteral("data:image/png;base64,") + QString::fromLatin1(plainPng(QSize(20, 20), Qt::green).toBase64());
    // This photo exists just in the queue, as a data URL without a stored reference.
    run(m_queue.enqueueCreate(ProjectActionItem::fromJson(Json{{"id", "local-photo"}, {"project_id", m_project.toStdString()},
                                                               {"title", "Riser photo"}, {"category", "Photo evidence"},
                                                               {"photo_urls", Json::array({taken.toStdString()})}})));
    const QList<ProjectActionItem> photoLog = run(restarted.listPhotoLogForProject(m_project, 50));
    QStringList logged = titles(photoLog);
    logged.sort();
    ASSERT_EQ(logged, (QStringList{"Cracked tile", "Riser photo"}));
    for (const ProjectActionItem& item : photoLog) {
        // The queued photo comes through as it was taken, and the kept one is the same scaled
        // picture the list showed.
        EXPECT_EQ(item.photoUrls[0], item.title == u"Riser photo" ? taken : shown) << item.title.toStdString();
    }

    // The record edited there and saved once the backend answers, by a start that never loaded the
    // photo: the row keeps the photos it had, nothing is uploaded in their place.
    ProjectActionItemsRepository online(*m_client, m_queue);
    online.keepListsOnDeviceFor(m_owner.id);
    // Copied from the offline list, so photoUrls holds data URLs, not references. Saving them as
    // they are would replace the 1600 x 1200 original with the scaled picture.
    ProjectActionItem edited = held[0];
    edited.title = QStringLiteral("Cracked tile, checked");
    run(online.update(edited));
    // Both references are back in the row in their first order.
    EXPECT_EQ(m_fixture.sqlValue(QStringLiteral("SELECT array_to_string(photo_urls, ' ') FROM project_action_items "
                                                "WHERE project_id = $1 AND title = $2"),
                                 {m_project, edited.title}),
              camera + QLatin1Char(' ') + plan);
}

TEST_F(ProjectActionItemsRepositoryTest, photoLogKeepsPhotosAndSiteReportsAndLeavesOutDrawings) {
    insertRecord(Json{{"title", "Photo"}, {"photo_urls", Json::array({"data:image/jpeg;base64,AA=="})}});
    insertRecord(Json{{"title", "Report"}, {"tags", Json::array({"site-report"})}});
    insertRecord(Json{{"title", "Plain"}});
    insertRecord(Json{{"title", "Drawing category"}, {"category", "Project drawing"},
                      {"photo_urls", Json::array({"data:image/jpeg;base64,AA=="})}});
    // Carries both tags, and the drawing tag wins. As the newest row it also takes one of the two
    // places when the limit is 2: the backend returns it and "Report", it is then left out, and
    // "Report" remains alone.
    insertRecord(Json{{"title", "Drawing tag"}, {"tags", Json::array({"site-report", "snag-drawing"})}});
    auto listed = run(m_repository->listPhotoLogForProject(m_project, 50));
    QStringList shown = titles(listed);
    shown.sort();
    EXPECT_EQ(shown, (QStringList{"Photo", "Report"}));
    // The limit counts the backend's newest rows, before the drawing tags are left out.
    EXPECT_EQ(titles(run(m_repository->listPhotoLogForProject(m_project, 2))), QStringList{"Report"});
}

TEST_F(ProjectActionItemsRepositoryTest, storedPhotosLoadAsDataUrlsAndAMissingOneRaisesTheFlagUntilRetried) {
    // The contents are not real images, so the type in the data URL cannot be read from them. The
    // upper-case ending checks that "PNG" is accepted like "png".
    const QString png = upload(QStringLiteral("plan.PNG"), QByteArrayLiteral("png-bytes"));
    const QString jpeg = upload(QStringLiteral("site.jpeg"), QByteArrayLiteral("jpeg-bytes"));
    const QString missing = QString::fromLatin1(kProjectMediaReferencePrefix) + m_project + QStringLiteral("/gone.jpg");
    insertRecord(Json{{"title", "Photos"}, {"photo_urls", Json::array({png.toStdString(), jpeg.toStdString(), missing.toStdString()})}});

    // The fake clock holds the 150 ms wait, so the list waits for every photo.
    const auto listed = run(m_repository->listForProject(m_project));
    ASSERT_EQ(listed.size(), 1);
    const QString pngUrl = QStringLiteral("data:image/png;base64,") + QByteArrayLiteral("png-bytes").toBase64();
    // The two stored photos become data URLs, while the missing one stays as its reference in the
    // same position.
    EXPECT_EQ(listed[0].photoUrls, (QStringList{pngUrl, QStringLiteral("data:image/jpeg;base64,") + QByteArrayLiteral("jpeg-bytes").toBase64(), missing}));
    EXPECT_EQ(m_repository->storedReferenceFor(m_project, pngUrl), png);
    EXPECT_TRUE(m_mediaUnavailable);
    // One reference is still unresolved, which is enough for the check to refuse the list.
    EXPECT_THROW(ProjectActionItemsRepository::requireResolvedActionMedia(listed), ActionStateError);

    // Clears the flag and reports a change, so that whoever shows the list can read it again.
    m_repository->retryMedia();
    EXPECT_FALSE(m_mediaUnavailable);
    EXPECT_EQ(m_changes, 1);
}

TEST_F(ProjectActionItemsRepositoryTest, photosArrivingAfterTheListReturnedBumpTheChangeVersion) {
    const QString photo = upload(QStringLiteral("late.jpg"), QByteArrayLiteral("late-bytes"));
    insertRecord(Json{{"title", "Late"}, {"photo_urls", Json::array({photo.toStdString()})}});

    Completion<QList<ProjectActionItem>> listed;
    // Starts the list without blocking, unlike run(), so the test can move the clock while the
    // list is still waiting.
    detail::settleFrom(m_repository->listForProject(m_project), listed);
    // Let the 150 ms pass once the list waits on its photo (its wait and the download's limit are
    // scheduled then).
    while (!listed.isSettled() && m_clock.pendingCalls() < 2) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    m_clock.advance(150ms);
    ASSERT_TRUE(listed.isSettled());
    // After 150 ms the list stops waiting and returns the photo as its stored reference.
    EXPECT_EQ(listed.get().at(0).photoUrls, QStringList{photo});
    // Real time from here on: the download goes on in the background and needs the event loop, not
    // the fake clock.
    QElapsedTimer waited;
    waited.start();
    while (m_changes == 0 && waited.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(2);
    }
    // A single change is reported for the one photo that arrived late.
    EXPECT_EQ(m_changes, 1);
    // The photo is loaded by now, so the second read returns it as a data URL without the clock
    // being advanced.
    const auto again = run(m_repository->listForProject(m_project));
    EXPECT_EQ(again.at(0).photoUrls, QStringList{QStringLiteral("data:image/jpeg;base64,") + QByteArrayLiteral("late-bytes").toBase64()});
}

TEST_F(ProjectActionItemsRepositoryTest, exportResolvesStoredPhotosAndLeavesRecordsWithoutReferencesAlone) {
    const QString photo = upload(QStringLiteral("export.webp"), QByteArrayLiteral("webp-bytes"));
    ProjectActionItem item = ProjectActionItem::fromJson(insertRecord(Json{{"title", "Export"}, {"photo_urls", Json::array({photo.toStdString()})}}));
    const auto resolved = run(m_repository->resolveMediaForExport({item}));
    EXPECT_EQ(resolved.at(0).photoUrls, QStringList{QStringLiteral("data:image/webp;base64,") + QByteArrayLiteral("webp-bytes").toBase64()});

    // A record that already holds a data URL must pass through unchanged, and the count shows that
    // nothing was loaded for it.
    const int loadedBefore = m_repository->loadedPhotoCount();
    item.photoUrls = {QStringLiteral("data:image/jpeg;base64,AA==")};
    EXPECT_EQ(run(m_repository->resolveMediaForExport({item})).at(0).photoUrls, item.photoUrls);
    EXPECT_EQ(m_repository->loadedPhotoCount(), loadedBefore);
}

TEST_F(ProjectActionItemsRepositoryTest, latestRowComesWithAFreshBaselineAndAMissingOneKeepsTheDraft) {
    ProjectActionItem item = ProjectActionItem::fromJson(insertRecord(Json{{"title", "Before"}}));
    // Changed behind the repository's back, so item still has the old title and the old update
    // time.
    m_fixture.sql(QStringLiteral("UPDATE project_action_items SET title = 'After' WHERE id = $1 RETURNING id"), {item.id});
    const ProjectActionItem latest = run(m_repository->loadLatestForSync(item));
    EXPECT_EQ(latest.title, QStringLiteral("After"));
    // The baseline equals the row's own update time, so a following save is compared with the
    // version just read and not with the one the draft began from.
    EXPECT_EQ(latest.baseUpdatedAt, latest.updatedAt);

    item.id = QStringLiteral("no-such-record");
    // Caught by hand because the exact text matters too. ADD_FAILURE covers the case where nothing
    // is thrown, and another exception type would escape and fail the test.
    try {
        run(m_repository->loadLatestForSync(item));
        ADD_FAILURE() << "expected a state error";
    } catch (const ActionStateError& error) {
        EXPECT_EQ(error.text(), QStringLiteral("The record is no longer available, or access has changed. Your draft remains saved on this device."));
    }
}

TEST_F(ProjectActionItemsRepositoryTest, statementTimeOutIsRetriedOnceAndASecondOneFailsTheList) {
    const Json row = insertRecord(Json{{"title", "Slow"}});
    // The inserted row as a JSON array, the form in which a list request gets its rows, so the
    // canned reply can pass for the backend's.
    const QByteArray rows = json::dump(Json::array({row})).toUtf8();
    {
        CannedServer server({{500, kStatementTimeout}, {200, rows}});
        auto client = clientAt(server.url(), m_owner.token);
        ProjectActionItemsRepository repository(*client, m_queue);
        EXPECT_EQ(titles(run(repository.listForProject(m_project))), QStringList{"Slow"});
        // One refused request and one retry.
        EXPECT_EQ(server.requests, 2);
    }
    // The third reply would succeed. A repository that tried again after the second time-out would
    // return the list, so the exception and the count of 2 together show that it stops there.
    CannedServer server({{500, kStatementTimeout}, {500, kStatementTimeout}, {200, rows}});
    auto client = clientAt(server.url(), m_owner.token);
    ProjectActionItemsRepository repository(*client, m_queue);
    EXPECT_THROW(run(repository.listForProject(m_project)), backend::BackendError);
    EXPECT_EQ(server.requests, 2);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::actions

namespace corvane::actions {
namespace {
namespace CORVANE_UNIT_ID {

TEST_F(ProjectActionItemsRepositoryTest, deletingRecordsRefusesOtherProjectsAndQueuedEditsBeforeDeletingAnything) {
    const ProjectActionItem first = ProjectActionItem::fromJson(insertRecord(Json{{"title", "First"}}));
    const ProjectActionItem second = ProjectActionItem::fromJson(insertRecord(Json{{"title", "Second"}}));
    // Has the id of a real record but names another project. The mismatch is reported as
    // std::invalid_argument, a mistake of the caller, and not as the state error whose text is
    // checked below.
    ProjectActionItem foreign = first;
    foreign.projectId = QStringLiteral("another-project");
    EXPECT_THROW(run(m_repository->deleteRecordsForProject(m_project, {first, foreign})), std::invalid_argument);

    ProjectActionItem edited = second;
    edited.title = QStringLiteral("Second, edited offline");
    run(m_queue.enqueueUpdate(edited));
    try {
        // The first record could be deleted, but the second has a queued edit. The check has to
        // cover the whole selection before the first deletion.
        run(m_repository->deleteRecordsForProject(m_project, {first, second}));
        ADD_FAILURE() << "expected a state error";
    } catch (const ActionStateError& error) {
        EXPECT_EQ(error.text(), QStringLiteral("Sync pending edits before deleting these records."));
    }
    // Both records are still there and no change was reported, so neither refused call got as far
    // as deleting.
    EXPECT_EQ(run(m_repository->listForProject(m_project)).size(), 2);
    EXPECT_EQ(m_changes, 0);
}

TEST_F(ProjectActionItemsRepositoryTest, deletingRecordsThatAreGoneAlreadyReportsTheShortfall) {
    const ProjectActionItem first = ProjectActionItem::fromJson(insertRecord(Json{{"title", "First"}}));
    const ProjectActionItem second = ProjectActionItem::fromJson(insertRecord(Json{{"title", "Second"}}));
    // Succeeds and reports the first of the two changes counted at the end.
    run(m_repository->deleteRecordsForProject(m_project, {first}));
    EXPECT_EQ(titles(run(m_repository->listForProject(m_project))), QStringList{"Second"});
    try {
        // The first record is gone already, so just one of the two can be deleted. The call still
        // deletes the second and then fails to report the shortfall, so an error here does not
        // mean that nothing happened.
        run(m_repository->deleteRecordsForProject(m_project, {first, second}));
        ADD_FAILURE() << "expected a state error";
    } catch (const ActionStateError& error) {
        EXPECT_EQ(error.text(), QStringLiteral("Some records were unavailable or deletion was not permitted."));
    }
    EXPECT_TRUE(run(m_repository->listForProject(m_project)).isEmpty());
    // The partly successful call reports a change too, because a record did disappear and lists
    // have to be read again.
    EXPECT_EQ(m_changes, 2);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::actions
