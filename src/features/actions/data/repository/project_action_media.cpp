/*
 * Translates the photos inside a record's JSON between two forms: a stored reference, as the
 * database row holds it, and an image data URL, as the app shows it. Reading walks the JSON and
 * swaps references for data URLs from the cache, the bucket or the copy on this computer; saving
 * walks it the other way and uploads only images that no known reference covers. Both directions
 * meet in the shared State: reading records which reference each data URL came from, and saving
 * looks it up there, so an unchanged photo goes back as the reference it had. A list may be
 * answered before its photos arrive, and the loads then finish in the background and announce
 * themselves.
 */
#include "features/actions/data/repository/project_action_media.h"

#include "core/async/completion.h"
#include "core/backend/backend_error.h"
#include "core/backend/storage_bucket.h"
#include "core/time/clock.h"
#include "features/actions/data/action_write_errors.h"

#include <QLoggingCategory>
#include <QSet>

#include <algorithm>
#include <stdexcept>
#include <string_view>

namespace corvane::actions {

namespace {

// sizeof also counts the closing NUL, so the 24 characters of the prefix measure 25 and one is
// taken off.
constexpr qsizetype kPrefixLength = sizeof(kProjectMediaReferencePrefix) - 1;

QString mediaPrefix() {
    return QString::fromLatin1(kProjectMediaReferencePrefix);
}

// The connection and path are taken by value: they live in the coroutine's frame until the
// download ends, whatever happens to the caller.
QCoro::Task<QByteArray> downloadProjectMedia(std::shared_ptr<backend::ClientCore> core, QString path) {
    const backend::StorageBucket bucket(core, QStringLiteral("project-media"));
    co_return co_await bucket.download(path);
}

// The type is judged by the file ending alone, ignoring case: "p1/a.PNG" gives image/png, and any
// ending other than .png or .webp counts as JPEG.
QString mimeTypeForPath(const QString& path) {
    const QString lower = path.toLower();
    if (lower.endsWith(QLatin1String(".png"))) {
        return QStringLiteral("image/png");
    }
    if (lower.endsWith(QLatin1String(".webp"))) {
        return QStringLiteral("image/webp");
    }
    return QStringLiteral("image/jpeg");
}

QString dataUrlOf(const QString& mimeType, const QByteArray& bytes) {
    return QStringLiteral("data:") + mimeType + QStringLiteral(";base64,") + QString::fromLatin1(bytes.toBase64());
}

// The project a record's photo belongs to: its row's, else the first folder of its path.
QString photoProject(const QString& rowProjectId, const QString& path) {
    // With an empty row project, "p1/mobile-evidence/x.jpg" gives "p1".
    return rowProjectId.isEmpty() ? path.section(QLatin1Char('/'), 0, 0) : rowProjectId;
}

// The photo kept on this computer for the reference, as a data URL remembered as loaded from it;
// none when none is kept.
std::optional<QString> keptPhotoDataUrl(State& state, const QString& projectId, const QString& reference) {
    if (!state.deviceCopy) {
        return std::nullopt;
    }
    const QString path = reference.mid(kPrefixLength);
    const std::optional<SiteRecordsDeviceCopy::KeptPhoto> kept =
        state.deviceCopy->photo(photoProject(projectId, path), reference);
    if (!kept) {
        return std::nullopt;
    }
    const QString dataUrl = dataUrlOf(kept->mimeType, kept->bytes);
    // Not cached: once the backend answers again the photo itself is loaded.
    state.storedReferences.insert(path.section(QLatin1Char('/'), 0, 0) + QLatin1Char(':') + dataUrl, reference);
    return dataUrl;
}

// Returns the value with each loadable reference replaced. One that cannot be loaded stays in
// place as the reference, which is how holdsStoredReference can later tell that a photo is still
// missing.
QCoro::Task<Json> hydrateStoredMedia(StatePtr state, QString projectId, Json value) {
    if (value.is_string()) {
        const QString text = json::toQString(value.get<std::string>());
        if (!text.startsWith(mediaPrefix())) {
            co_return value;
        }
        // The iterator is used up before the first co_await; across one, another load could insert
        // into the hash and invalidate it.
        const auto cached = state->photoCache.constFind(text);
        if (cached != state->photoCache.constEnd()) {
            co_return json::fromText(*cached);
        }
        const QString path = text.mid(kPrefixLength);
        const std::optional<QByteArray> bytes = co_await state->mediaLoader().load(path);
        if (!bytes) {
            // Only a path the loader lists as unanswered falls back to the copy on this computer.
            // After any other failure the reference stays visible as unresolved.
            if (state->mediaLoader().unansweredPaths().contains(path)) {
                if (const std::optional<QString> kept = keptPhotoDataUrl(*state, projectId, text)) {
                    co_return json::fromText(*kept);
                }
            }
            co_return value;
        }
        const QString dataUrl = dataUrlOf(mimeTypeForPath(path), *bytes);
        // The two maps are filled as a pair, one for each direction: reference to data URL for the
        // next read, and "p1:data:image/png;base64,..." to reference for the next save. The second
        // key starts with the path's first folder, and a save searches with the record's project
        // id, so the two must be equal for a match.
        state->photoCache.insert(text, dataUrl);
        state->storedReferences.insert(path.section(QLatin1Char('/'), 0, 0) + QLatin1Char(':') + dataUrl,
                                       text);
        if (state->deviceCopy) {
            state->deviceCopy->keepPhoto(photoProject(projectId, path), text, mimeTypeForPath(path), *bytes);
        }
        co_return json::fromText(dataUrl);
    }
    if (value.is_array()) {
        // All members are started before the first is awaited, so the photos of one array load
        // side by side. Awaiting them in their original order keeps the array's order, whichever
        // finishes first.
        std::vector<Completion<Json>> members;
        members.reserve(value.size());
        for (const Json& member : value) {
            Completion<Json> loaded;
            detail::settleFrom(hydrateStoredMedia(state, projectId, member), loaded);
            members.push_back(loaded);
        }
        Json result = Json::array();
        for (const Completion<Json>& member : members) {
            result.push_back(co_await member);
        }
        co_return result;
    }
    if (value.is_object()) {
        Json result = Json::object();
        // Keys are loaded one after another. The iterator stays valid across the co_await because
        // `value` is this coroutine's own copy.
        for (auto entry = value.begin(); entry != value.end(); ++entry) {
            result[entry.key()] = co_await hydrateStoredMedia(state, projectId, entry.value());
        }
        co_return result;
    }
    co_return value;
}

// The counterpart of hydrateStoredMedia that never waits: it edits the value in place from the
// cache, then from the copy on this computer, and starts no download. References found in neither
// stay as they are.
void replaceWithKeptPhotos(State& state, const QString& projectId, Json& value) {
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        if (text.compare(0, kPrefixLength, kProjectMediaReferencePrefix) != 0) {
            return;
        }
        // Copied before `value` is assigned below, since `text` refers to the string inside it.
        const QString reference = QString::fromStdString(text);
        const auto cached = state.photoCache.constFind(reference);
        if (cached != state.photoCache.constEnd()) {
            value = json::fromText(*cached);
        } else if (const std::optional<QString> kept = keptPhotoDataUrl(state, projectId, reference)) {
            value = json::fromText(*kept);
        }
    } else if (value.is_array() || value.is_object()) {
        for (Json& member : value) {
            replaceWithKeptPhotos(state, projectId, member);
        }
    }
}

} // namespace

// The project id is read first because the row is moved into the walk on the next step.
QCoro::Task<Json> hydrateRow(StatePtr state, Json row) {
    const QString projectId = json::text(json::member(row, "project_id")).value_or(QString());
    Json loaded = co_await hydrateStoredMedia(state, projectId, std::move(row));
    // The flag covers every failed path the loader currently holds, not just this row's, so a row
    // that loaded fully can still report photos as unavailable.
    state->notifyMediaUnavailable(!state->mediaLoader().failedPaths().isEmpty());
    co_return loaded;
}

namespace {

// Rows load side by side, each as its own task, and are collected in the order they came in.
QCoro::Task<QList<Json>> hydrateAll(StatePtr state, QList<Json> rows) {
    std::vector<Completion<Json>> loads;
    loads.reserve(size_t(rows.size()));
    for (const Json& row : rows) {
        Completion<Json> loaded;
        detail::settleFrom(hydrateRow(state, row), loaded);
        loads.push_back(loaded);
    }
    QList<Json> result;
    result.reserve(rows.size());
    for (const Completion<Json>& load : loads) {
        result.append(co_await load);
    }
    co_return result;
}

} // namespace

// The rows with their photos loaded. Unless `waitForAll`, gives up waiting after 150 ms and
// returns the rows as stored; the load goes on and announces itself once it has cached more.
QCoro::Task<QList<Json>> hydrateRows(StatePtr state, Json fetched, bool waitForAll) {
    // Anything but an array gives an empty list, and array members that are not objects are
    // dropped.
    QList<Json> rows;
    if (fetched.is_array()) {
        for (const Json& row : fetched) {
            if (row.is_object()) {
                rows.append(row);
            }
        }
    }
    // Measured before the loads start, so photos cached during the short wait count as new too.
    // With 10 cached before, 12 when the wait ends and 12 at the end, the late load is still
    // announced, because the caller was given the rows without them.
    const qsizetype cachedBefore = state->photoCache.size();
    Completion<QList<Json>> all;
    detail::settleFrom(hydrateAll(state, rows), all);
    if (waitForAll) {
        co_return co_await all;
    }
    if (!all.isSettled()) {
        // The gate opens on whichever comes first, the loads settling or the timer. If everything
        // was cached, the loads may already be settled and no wait is needed.
        Completion<void> gate;
        all.onSettled([gate]() { gate.setValue(); });
        const auto timer = Clock::instance().schedule(ProjectActionItemsRepository::kListPhotoWait,
                                                      [gate]() { gate.setValue(); });
        co_await gate;
    }
    // A load that settled with an error falls through to the stored rows, so a list still appears.
    // With `waitForAll` the same error reaches the caller through the co_await above.
    if (all.isSettled() && !all.hasError()) {
        co_return all.get();
    }
    if (!all.isSettled()) {
        // The callback holds the state weakly and stays silent once it is gone. It announces only
        // when the cache grew: a change makes lists fetch again, and announcing loads that brought
        // nothing could repeat that fetch without end.
        std::weak_ptr<State> weak = state;
        all.onSettled([weak, all, cachedBefore]() {
            const StatePtr alive = weak.lock();
            if (alive && !all.hasError() && alive->photoCache.size() > cachedBefore) {
                alive->notifyChanged();
            }
        });
    }
    co_return rows;
}

// Fills in what can be had without the network. A row with no project id passes an empty one, and
// the photo's own path then names the project.
Json withKeptPhotos(State& state, Json row) {
    const QString projectId = json::text(json::member(row, "project_id")).value_or(QString());
    replaceWithKeptPhotos(state, projectId, row);
    return row;
}

// Searches nested arrays and the values of objects, not their keys, and stops at the first
// reference found.
bool holdsStoredReference(const Json& value) {
    if (value.is_string()) {
        // Compared as the UTF-8 it is stored in: a record's photo text runs to megabytes.
        const std::string& text = value.get_ref<const std::string&>();
        const std::string_view prefix(kProjectMediaReferencePrefix);
        return text.compare(0, prefix.size(), prefix) == 0;
    }
    if (value.is_array() || value.is_object()) {
        for (const Json& member : value) {
            if (holdsStoredReference(member)) {
                return true;
            }
        }
    }
    return false;
}

namespace {

// Only image data URLs are uploaded; any other string passes through a save unchanged.
const QString kInlineImagePrefix = QStringLiteral("data:image/");

// Distinct file names for uploads of one process; only its increase per upload matters.
qint64 uploadCounter = 0;

// What one preparation uploaded, so the same data URL met again is written as the same reference
// and a refused save can take its files back.
struct UploadWalk {
    // Serves as the first folder of each upload and as the project half of the storedReferences
    // key.
    QString projectId;
    QHash<QString, QString> references;
    QStringList paths;
};

// Pairs with mimeTypeForPath: a reference carries no type, so the ending chosen here is what lets
// a PNG or WebP be read back as such.
QString extensionFor(const QString& mimeType) {
    if (mimeType == QLatin1String("image/png")) {
        return QStringLiteral("png");
    }
    if (mimeType == QLatin1String("image/webp")) {
        return QStringLiteral("webp");
    }
    return QStringLiteral("jpg");
}

// Looks for an existing reference in order of cost: this walk's uploads, the photos loaded by this
// repository, then the copy on this computer, which needs the decoded bytes. Only when all three
// miss is a file uploaded.
QCoro::Task<Json> uploadInlineMedia(StatePtr state, std::shared_ptr<UploadWalk> walk, Json value) {
    if (value.is_string()) {
        const QString text = json::toQString(value.get<std::string>());
        if (!text.startsWith(kInlineImagePrefix)) {
            co_return value;
        }
        if (const auto known = walk->references.constFind(text); known != walk->references.constEnd()) {
            co_return json::fromText(*known);
        }
        const QString stored = state->storedReferences.value(walk->projectId + QLatin1Char(':') + text);
        if (!stored.isEmpty()) {
            co_return json::fromText(stored);
        }
        const qsizetype comma = text.indexOf(QLatin1Char(','));
        if (comma < 0) {
            co_return value;
        }
        // Skips the 5 characters of "data:" and drops the parameters: in
        // "data:image/png;base64,AAAA" the comma is at 21, the cut gives "image/png;base64", and
        // the part before the semicolon is "image/png".
        const QString mimeType = text.mid(5, comma - 5).section(QLatin1Char(';'), 0, 0);
        // Decoding stops at the first invalid character instead of skipping it, so a damaged text
        // is kept as it is and never uploaded as a broken image.
        const auto decoded = QByteArray::fromBase64Encoding(text.mid(comma + 1).toLatin1(),
                                                            QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded) {
            co_return value;
        }
        // A photo shown from this computer's copy, in a record saved after a restart, is the one
        // already in storage: its smaller copy is never uploaded in its place.
        const QString kept = state->deviceCopy ? state->deviceCopy->referenceOf(walk->projectId, *decoded) : QString();
        if (!kept.isEmpty()) {
            co_return json::fromText(kept);
        }
        // The project id must come first, since the read side takes the first folder as the
        // project. The counter separates two uploads within the same microsecond; the time
        // separates those of different runs, as the counter starts at 0 in each process.
        const QString path = walk->projectId + QStringLiteral("/mobile-evidence/") +
                             QString::number(Clock::instance().nowUtc().microsecondsSinceEpoch()) +
                             QLatin1Char('-') + QString::number(uploadCounter++) + QLatin1Char('.') +
                             extensionFor(mimeType);
        const backend::StorageBucket bucket =
            backend::StorageBucket(state->core, QStringLiteral("project-media"));
        backend::UploadOptions options;
        options.contentType = mimeType;
        options.cacheControl = QStringLiteral("3600");
        // A name already taken is refused instead of replacing the file that holds it.
        options.upsert = false;
        co_await bucket.upload(
            path, *decoded, options,
            backend::TransferOptions{.timeout = ProjectActionItemsRepository::kUploadTimeout});
        // Reached only once the upload has succeeded, so a failed one leaves neither a path nor a
        // reference behind.
        walk->paths.append(path);
        const QString reference = mediaPrefix() + path;
        walk->references.insert(text, reference);
        co_return json::fromText(reference);
    }
    if (value.is_array()) {
        std::vector<Completion<Json>> members;
        members.reserve(value.size());
        for (const Json& member : value) {
            Completion<Json> uploaded;
            detail::settleFrom(uploadInlineMedia(state, walk, member), uploaded);
            members.push_back(uploaded);
        }
        Json result = Json::array();
        std::exception_ptr failure;
        for (const Completion<Json>& member : members) {
            // Every member finishes before the walk reports, so no upload is left unaccounted.
            try {
                result.push_back(co_await member);
            } catch (...) {
                // The first failure in array order is the one reported: if the second and fourth
                // members fail, the caller sees the second's.
                if (!failure) {
                    failure = std::current_exception();
                }
            }
        }
        if (failure) {
            std::rethrow_exception(failure);
        }
        co_return result;
    }
    if (value.is_object()) {
        Json result = Json::object();
        // One key at a time, so a photo that appears again under a later key finds the reference
        // recorded for the earlier one.
        for (auto entry = value.begin(); entry != value.end(); ++entry) {
            result[entry.key()] = co_await uploadInlineMedia(state, walk, entry.value());
        }
        co_return result;
    }
    co_return value;
}

// Removal is best effort: an exception is logged and goes no further, so the failure that led here
// is the one the caller gets.
QCoro::Task<void> removeUploaded(StatePtr state, QStringList paths) {
    if (paths.isEmpty()) {
        co_return;
    }
    try {
        const backend::StorageBucket bucket =
            backend::StorageBucket(state->core, QStringLiteral("project-media"));
        co_await bucket.remove(
            paths, backend::TransferOptions{.timeout = ProjectActionItemsRepository::kUploadTimeout});
    } catch (const std::exception& error) {
        qCDebug(lcActionSaves) << "Uploaded photos could not be removed:" << error.what();
    }
}

} // namespace

// Rethrows `failure` of a write that uploaded `uploaded`; a failure for good takes them back first,
// a transient one keeps them for the queued write.
QCoro::Task<void> rethrowKeepingUploadsIfTransient(StatePtr state, QStringList uploaded,
                                                   std::exception_ptr failure) {
    if (!isTransientActionWriteError(failure)) {
        co_await removeUploaded(state, std::move(uploaded));
    }
    // Ends by throwing in either case, so a caller never continues past its co_await.
    std::rethrow_exception(failure);
}

// Turns a record into the JSON to write, with its inline images uploaded first. The uploaded paths
// are returned beside it so that, if the row write then fails, they can be handed to
// rethrowKeepingUploadsIfTransient.
QCoro::Task<PreparedActionJson> prepareDatabaseJson(StatePtr state, ProjectActionItem item) {
    auto walk = std::make_shared<UploadWalk>();
    walk->projectId = item.projectId;
    // The exception is carried out of the handler because C++ does not allow co_await inside a
    // catch block, and the cleanup has to be awaited.
    std::exception_ptr failure;
    Json form;
    try {
        form = co_await uploadInlineMedia(state, walk, item.toDatabaseJson());
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        co_await rethrowKeepingUploadsIfTransient(state, walk->paths, failure);
    }
    co_return PreparedActionJson{std::move(form), walk->paths};
}

// Created on first use. The loader's callback captures the connection alone and not the state: the
// state owns the loader, so a shared pointer back to it would keep both alive for good.
StoredMediaLoader& State::mediaLoader() {
    if (!loader) {
        loader = std::make_unique<StoredMediaLoader>(
            [shared = core](QString path) { return downloadProjectMedia(shared, std::move(path)); });
    }
    return *loader;
}

} // namespace corvane::actions
