#pragma once

#include "core/backend/list_read_limit.h"
#include "core/json/json.h"
#include "core/time/date_time.h"
#include "features/actions/data/offline_action_queue.h"
#include "features/actions/domain/project_action_item.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace corvane {
class Connectivity;
}

namespace corvane::backend {
class SupabaseClient;
}

namespace corvane::actions {

class StoredMediaLoader;

// A record or photo the caller asked for is not available in the state it needs.
class ActionStateError : public std::runtime_error {
public:
    explicit ActionStateError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString text() const { return QString::fromStdString(what()); }
};

// A compare-and-set update found no row with the `updated_at` it was edited from: someone else
// saved first. Saves merge and retry on their own; after the last attempt the write is queued.
class ActionSaveConflict : public ActionStateError {
public:
    ActionSaveConflict()
        : ActionStateError(QStringLiteral(
              "Another save completed at the same time. This update is retained for automatic syncing.")) {}
};

// How a photo kept in the "project-media" bucket is written inside a record.
inline constexpr char kProjectMediaReferencePrefix[] = "storage://project-media/";

// True when the error's text names a statement time-out ("57014", "statement timeout").
bool isStatementTimeoutError(std::exception_ptr error);

// The one way into "project_action_items". Lists lay the still-queued writes over the fetched rows
// and sort them; stored photo references are turned into image data URLs, waiting at most 150 ms
// for a list (photos that arrive later are announced through the change callback and served from
// the cache on the next fetch). UI thread only. Loads still running when the repository goes
// finish on their own without touching it.
class ProjectActionItemsRepository {
public:
    struct Callbacks {
        // After every write, delete, replay that wrote something, media retry and late photo load.
        std::function<void()> changed;
        // True while some stored photos failed to load.
        std::function<void(bool)> mediaUnavailable;
        // The name of whoever saves through this repository, for the note a merge leaves on a
        // record when it replaces a value someone else saved meanwhile.
        std::function<QString()> editorName;
    };

    static constexpr std::chrono::milliseconds kListTimeout = backend::kListReadLimit;
    static constexpr std::chrono::milliseconds kLatestTimeout = std::chrono::seconds(20);
    static constexpr std::chrono::milliseconds kWriteTimeout = std::chrono::seconds(20);
    static constexpr std::chrono::milliseconds kListPhotoWait = std::chrono::milliseconds(150);
    static constexpr std::chrono::milliseconds kUploadTimeout = std::chrono::seconds(18);
    static constexpr std::chrono::milliseconds kReviewMarkTimeout = std::chrono::seconds(5);
    // Compare-and-set writes of one save: the first and up to two after a reload and merge.
    static constexpr int kSaveAttempts = 3;
    // Queued writes sent by one replay pass.
    static constexpr int kWritesPerPass = 4;

    // The columns of the light list: everything but "details", "evidence_note", "photo_urls" and
    // "client_journal".
    static const QString& summaryColumns();

    // `queue` must outlive the repository and every call still running; the calls hold only the
    // client's connection. Without a `connectivity` a network route is always assumed.
    ProjectActionItemsRepository(backend::SupabaseClient& client, OfflineActionQueue& queue, Callbacks callbacks = {},
                                 std::shared_ptr<Connectivity> connectivity = nullptr);
    // The same with the queue shared: calls still running when the repository and the container
    // that held the queue have gone keep it.
    ProjectActionItemsRepository(backend::SupabaseClient& client, std::shared_ptr<OfflineActionQueue> queue,
                                 Callbacks callbacks = {},
                                 std::shared_ptr<Connectivity> connectivity = nullptr);
    ~ProjectActionItemsRepository();
    ProjectActionItemsRepository(const ProjectActionItemsRepository&) = delete;
    ProjectActionItemsRepository& operator=(const ProjectActionItemsRepository&) = delete;

    // Keeps each list read from now on on this computer for `userId`, and lets the lists fall
    // back to what it kept there, after a restart too.
    void keepListsOnDeviceFor(QString userId);

    // Every record of the project, queued writes laid over, sorted. A statement time-out is
    // retried once. When the backend cannot be reached (no answer, or none in time) the held list
    // (heldListForProject) stands in, if there is one, with the photos this computer kept for it;
    // other errors reach the caller. Each photo loaded is kept on this computer with the list.
    QCoro::Task<QList<ProjectActionItem>> listForProject(QString projectId);
    // The same list without the heavy columns and without photo loading.
    QCoro::Task<QList<ProjectActionItem>> listSummariesForProject(QString projectId);
    // The project's records as the last of those two lists read them here, else as kept on this
    // computer (none when neither has any), queued writes laid over: what Site Notes shows while
    // the backend cannot be reached, photos not read from the computer's copy.
    QCoro::Task<QList<ProjectActionItem>> heldListForProject(QString projectId);
    // A list of the project was read here or is kept on this computer, so the held list is one.
    bool holdsListForProject(const QString& projectId) const;
    // Why the project's last full list (with `photoLog`, its last photo log) came from what this
    // computer holds rather than from the backend, in the words shown to a user; none when it came
    // from the backend.
    std::optional<QString> heldListReason(const QString& projectId, bool photoLog = false) const;
    // Records with photos or the "site-report" tag, drawings left out, newest created first in
    // the backend (at most `limit`), then sorted by the list order. No queued writes laid over.
    // When the backend cannot be reached, the held list's such records stand in, with the photos
    // this computer kept for them and the queued writes laid over.
    QCoro::Task<QList<ProjectActionItem>> listPhotoLogForProject(QString projectId, int limit);
    // The record's current row with every photo loaded and a fresh baseline. Throws
    // ActionStateError when the row is gone or no longer readable.
    QCoro::Task<ProjectActionItem> loadLatestForSync(ProjectActionItem item);

    // The records with every stored photo loaded, for documents; throws ActionStateError when
    // some are still missing.
    QCoro::Task<QList<ProjectActionItem>> resolveMediaForExport(QList<ProjectActionItem> items);
    static void requireResolvedActionMedia(const QList<ProjectActionItem>& items);

    // Saves. The texts changed since the record was read are tidied first. Online, inline images
    // ("data:image/...") go to the "project-media" bucket and are written as stored references,
    // and the row is written only where `updated_at` still holds the record's base time; a row
    // saved by someone else meanwhile is reloaded and the local changes are merged onto it field
    // by field, up to kSaveAttempts writes. Without a network route, on a transient network error
    // or after the last conflict the write is queued and the local record returned at once (an
    // update of a record whose create is still queued is always queued). Other errors (refusals,
    // a record gone during a reload) reach the caller with nothing queued.
    QCoro::Task<ProjectActionItem> create(ProjectActionItem item);
    QCoro::Task<ProjectActionItem> update(ProjectActionItem item);
    // The same without reading the row back.
    QCoro::Task<void> createWithoutResponse(ProjectActionItem item);
    QCoro::Task<void> updateWithoutResponse(ProjectActionItem item);

    // Sends queued writes of `workspaceId` (all workspaces when none): at most kWritesPerPass a
    // pass, oldest first, except that writes whose last replay was refused wait behind the others,
    // so a write that can never land (its record deleted on the backend) does not hold the queue
    // up; it stays stored with its error. Each is sent as its difference to the current row; a
    // queued create whose insert already reached the backend is found by its idempotency tag and
    // never inserted twice. Unless `force`, nothing is tried without a network route. A transient
    // error ends the pass. Returns how many writes left the queue; a pass already running, or an
    // empty queue, gives 0 at once.
    QCoro::Task<int> flushPendingWrites(std::optional<QString> workspaceId = std::nullopt, bool force = false);

    // Marks the client's submission reviewed unless the client answered again since
    // `clientRespondedAt` (then no row matches and nothing changes).
    QCoro::Task<void> markClientSubmissionReviewed(QString recordId, QString projectId,
                                                   std::optional<DateTime> clientRespondedAt);

    // Deletes are never queued; errors reach the caller. Each tells the lists to fetch again.
    QCoro::Task<void> deleteRecord(QString recordId);
    QCoro::Task<void> deleteForProject(QString recordId, QString projectId);
    // Several records of one project in one call. Throws std::invalid_argument when a record
    // belongs to another project and ActionStateError while any of them has a queued write (both
    // before anything is deleted) or when fewer rows were deleted than asked.
    QCoro::Task<void> deleteRecordsForProject(QString projectId, QList<ProjectActionItem> items);

    // Forgets photo failures, clears the media-unavailable flag and tells the lists to fetch again.
    void retryMedia();

    // The storage reference a data URL shown in `projectId` was loaded from, or empty.
    QString storedReferenceFor(const QString& projectId, const QString& dataUrl) const;
    // How many photos are cached.
    int loadedPhotoCount() const;

    // Shared with loads still running; opaque outside the repository's source.
    struct State;

private:
    std::shared_ptr<State> m_state;
};

} // namespace corvane::actions
