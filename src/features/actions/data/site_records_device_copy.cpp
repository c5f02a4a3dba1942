/*
 * Keeps a user's record lists and photos in a local database, so that they can be shown again
 * without the backend. Keys begin with the user id and the project id, which is how reading,
 * pruning and sign-out find their entries. Lists are written through keep, which skips a text it
 * has already written, and photos through keepPhoto, which holds the in-memory key set in step
 * with the store. Database errors are logged and not passed on, and a reader then gets nothing.
 * forgetUser marks the user as signed out before it deletes, and the writing methods check that
 * mark.
 */
#include "features/actions/data/site_records_device_copy.h"

#include "core/input/photos/preparation/photo_preparation.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImageReader>
#include <QLoggingCategory>
#include <QSet>

#include <functional>
#include <string>

Q_LOGGING_CATEGORY(lcSiteRecordsCopy, "corvane.actions.deviceCopy")

namespace corvane::actions {

namespace {

const QString kCopiesDatabaseName = QStringLiteral("corvane-site-records.db");
const QString kListsStore = QStringLiteral("record_lists");
// user/project/reference -> the photo; user/project/digest of its bytes -> its reference.
const QString kPhotosStore = QStringLiteral("photos");
const QString kPhotoDigestsStore = QStringLiteral("photo_digests");
constexpr int kCopiesDatabaseVersion = 2;
// Quality of a photo scaled down to be kept: the pages show it no larger than kKeptPhotoSide.
constexpr int kKeptPhotoQuality = 80;

std::unique_ptr<LocalDatabase> openCopies() {
    return localDatabaseFactory().open(kCopiesDatabaseName, kCopiesDatabaseVersion, [](LocalDatabase& db, int, int) {
        // Stores that exist are left alone, so the same callback serves a new database and one
        // made by an earlier version.
        for (const QString& store : {kListsStore, kPhotosStore, kPhotoDigestsStore}) {
            if (!db.hasObjectStore(store)) {
                db.createObjectStore(store);
            }
        }
    });
}

// The slash closes the id: the prefix "ab/" does not match the keys of a user "abc".
QString userPrefix(const QString& userId) {
    return userId + QLatin1Char('/');
}

// Users signed out in this process: a list read for one before its sign-out that answers after it
// keeps nothing. A new sign-in of the user lifts the mark.
QSet<QString>& signedOutUsers() {
    // One set for the whole process, shared by every copy object and by forgetUser. It has no
    // lock, so all of them must be used from one thread.
    static QSet<QString> users;
    return users;
}

// An empty name gives the prefix of all the project's photos, such as "u1/p1/", which
// forgetPhotosNotIn relies on.
QString photoKey(const QString& userId, const QString& projectId, const QString& name) {
    return userPrefix(userId) + projectId + QLatin1Char('/') + name;
}

QString digestOf(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// The photo as it is kept: as it came when it is already no larger than the pages show it, else
// scaled down to a JPEG; none when the bytes are no picture.
std::optional<SiteRecordsDeviceCopy::KeptPhoto> photoToKeep(const QString& mimeType, const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    // The size comes from the image header where the format allows it, so the photo need not be
    // decoded just to be measured.
    const QSize size = reader.size();
    if (!size.isValid()) {
        return std::nullopt;
    }
    constexpr int side = SiteRecordsDeviceCopy::kKeptPhotoSide;
    // Both sides and the byte count must fit. A small picture in a heavy file is therefore encoded
    // again too, and its type becomes image/jpeg whatever it was before.
    if (size.width() <= side && size.height() <= side && bytes.size() <= SiteRecordsDeviceCopy::kKeptPhotoBytes) {
        return SiteRecordsDeviceCopy::KeptPhoto{mimeType, bytes};
    }
    const std::optional<QByteArray> scaled = uprightPhotoJpeg(bytes, side, side, kKeptPhotoQuality);
    if (!scaled) {
        return std::nullopt;
    }
    return SiteRecordsDeviceCopy::KeptPhoto{QStringLiteral("image/jpeg"), *scaled};
}

// Every short text in the rows: the photo references among them.
void collectTexts(const Json& value, QSet<QString>& texts) {
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        // The limit, counted in UTF-8 bytes, keeps long texts such as inline images out of the
        // set.
        if (text.size() < 2048) {
            texts.insert(QString::fromStdString(text));
        }
    } else if (value.is_array() || value.is_object()) {
        for (const Json& member : value) {
            collectTexts(member, texts);
        }
    }
}

// A missing or non-text column reads as an empty string, so callers can compare the results
// directly.
std::string textOf(const Json& row, const char* column) {
    const Json& value = json::member(row, column);
    return value.is_string() ? value.get<std::string>() : std::string();
}

} // namespace

// Building a copy lifts the user's sign-out mark, so one must be built only for a user who is
// signed in; otherwise writes after the sign-out would be kept again.
SiteRecordsDeviceCopy::SiteRecordsDeviceCopy(QString userId) : m_userId(std::move(userId)) {
    signedOutUsers().remove(m_userId);
}

SiteRecordsDeviceCopy::~SiteRecordsDeviceCopy() = default;

// Opens the database on first use and tries only once. After a failure this object keeps returning
// null, without logging the same error at each call, and every caller must check for it.
LocalDatabase* SiteRecordsDeviceCopy::database() {
    if (!m_database && !m_unavailable) {
        try {
            m_database = openCopies();
        } catch (const std::exception& error) {
            // The lists still show what the backend gives; only the copy is missing.
            m_unavailable = true;
            qCWarning(lcSiteRecordsCopy) << "The site records kept on this computer could not be opened:" << error.what();
        }
    }
    return m_database.get();
}

std::optional<Json> SiteRecordsDeviceCopy::rows(const QString& projectId) {
    LocalDatabase* db = database();
    if (!db) {
        return std::nullopt;
    }
    try {
        const std::optional<Json> kept = db->get(kListsStore, userPrefix(m_userId) + projectId);
        if (kept && json::member(*kept, "rows").is_array()) {
            return json::member(*kept, "rows");
        }
    } catch (const std::exception& error) {
        qCWarning(lcSiteRecordsCopy) << "The site records kept on this computer could not be read:" << error.what();
    }
    return std::nullopt;
}

// Only full rows may prune photos. A list of summaries could lack references that are still in
// use, so keepSummaryRows leaves the photos alone.
void SiteRecordsDeviceCopy::keepFullRows(const QString& projectId, const Json& rows) {
    keep(projectId, json::array(rows));
    forgetPhotosNotIn(projectId, json::array(rows));
}

void SiteRecordsDeviceCopy::keepSummaryRows(const QString& projectId, const Json& rows) {
    QHash<QString, Json> fullRows;
    if (const std::optional<Json> kept = this->rows(projectId)) {
        for (const Json& row : *kept) {
            fullRows.insert(QString::fromStdString(textOf(row, "id")), row);
        }
    }
    Json merged = Json::array();
    for (const Json& row : json::array(rows)) {
        const auto full = fullRows.constFind(QString::fromStdString(textOf(row, "id")));
        // If the kept row 7 and the summary of row 7 have the same updated_at, the kept row stays
        // with all its columns. If the time differs, the summary takes its place. A kept row that
        // is absent from the new list is dropped, because only incoming rows are walked.
        const bool unchanged = full != fullRows.constEnd() && textOf(*full, "updated_at") == textOf(row, "updated_at");
        merged.push_back(unchanged ? *full : row);
    }
    keep(projectId, merged);
}

void SiteRecordsDeviceCopy::keep(const QString& projectId, const Json& rows) {
    const std::string text = rows.dump();
    const size_t hash = std::hash<std::string>{}(text);
    const auto written = m_written.constFind(projectId);
    // The hash stands for the text this object last wrote for the project, so an unchanged list
    // costs no write. The signed-out check stops an answer that arrives late from bringing a
    // deleted list back.
    if ((written != m_written.constEnd() && *written == hash) || signedOutUsers().contains(m_userId)) {
        return;
    }
    LocalDatabase* db = database();
    if (!db) {
        return;
    }
    Json copy = Json::object();
    copy["user_id"] = m_userId.toStdString();
    copy["project_id"] = projectId.toStdString();
    copy["rows"] = rows;
    try {
        db->put(kListsStore, copy, userPrefix(m_userId) + projectId);
        // Noted only after the write succeeded, so a list that failed to be written is tried again
        // next time.
        m_written.insert(projectId, hash);
    } catch (const std::exception& error) {
        qCWarning(lcSiteRecordsCopy) << "The site records could not be kept on this computer:" << error.what();
    }
}

// Reads the user's keys from the store once and answers from memory afterwards, so any method that
// adds or removes a photo must update this set as well. An error while reading the keys goes to
// the caller and leaves the set unfilled, and the next call reads again.
QSet<QString>* SiteRecordsDeviceCopy::keptPhotoKeys() {
    if (!m_keptPhotos) {
        LocalDatabase* db = database();
        if (!db) {
            return nullptr;
        }
        QSet<QString> kept;
        for (const QString& stored : db->keys(kPhotosStore)) {
            if (stored.startsWith(userPrefix(m_userId))) {
                kept.insert(stored);
            }
        }
        m_keptPhotos = std::move(kept);
    }
    return &*m_keptPhotos;
}

void SiteRecordsDeviceCopy::keepPhoto(const QString& projectId, const QString& reference, const QString& mimeType,
                                      const QByteArray& bytes) {
    const QString key = photoKey(m_userId, projectId, reference);
    if (signedOutUsers().contains(m_userId)) {
        return;
    }
    try {
        QSet<QString>* keys = keptPhotoKeys();
        // A stored photo's path is never written again, so one kept stays right.
        if (!keys || keys->contains(key)) {
            return;
        }
        const std::optional<KeptPhoto> kept = photoToKeep(mimeType, bytes);
        // Bytes that are no readable picture are skipped without a log entry.
        if (!kept) {
            return;
        }
        // No null check is needed: a key set exists only once the database has been opened.
        LocalDatabase* db = database();
        // Taken from the bytes as kept, which may be the scaled ones. A photo read back from this
        // copy therefore has the same digest, and referenceOf can find its reference.
        const QString digest = digestOf(kept->bytes);
        Json photo = Json::object();
        photo["user_id"] = m_userId.toStdString();
        photo["project_id"] = projectId.toStdString();
        photo["reference"] = reference.toStdString();
        photo["mime_type"] = kept->mimeType.toStdString();
        photo["digest"] = digest.toStdString();
        photo["data"] = kept->bytes.toBase64().toStdString();
        Json digestEntry = Json::object();
        digestEntry["reference"] = reference.toStdString();
        // The photo and its digest entry are written in one transaction, so that neither is kept
        // without the other.
        db->transaction([&]() {
            db->put(kPhotosStore, photo, key);
            db->put(kPhotoDigestsStore, digestEntry, photoKey(m_userId, projectId, digest));
        });
        // Added after the transaction, so a failed write does not leave the photo marked as kept.
        keys->insert(key);
    } catch (const std::exception& error) {
        qCWarning(lcSiteRecordsCopy) << "A site record photo could not be kept on this computer:" << error.what();
    }
}

std::optional<SiteRecordsDeviceCopy::KeptPhoto> SiteRecordsDeviceCopy::photo(const QString& projectId, const QString& reference) {
    const QString key = photoKey(m_userId, projectId, reference);
    try {
        const QSet<QString>* keys = keptPhotoKeys();
        // A photo that was never kept is answered from memory, without reading the database.
        if (!keys || !keys->contains(key)) {
            return std::nullopt;
        }
        const std::optional<Json> kept = database()->get(kPhotosStore, key);
        const std::optional<QString> data = kept ? json::text(json::member(*kept, "data")) : std::nullopt;
        if (!data) {
            return std::nullopt;
        }
        // Strict decoding turns damaged data into no photo, where the default mode would skip the
        // bad characters and return altered bytes.
        const auto bytes = QByteArray::fromBase64Encoding(data->toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!bytes) {
            return std::nullopt;
        }
        return KeptPhoto{json::text(json::member(*kept, "mime_type")).value_or(QStringLiteral("image/jpeg")), *bytes};
    } catch (const std::exception& error) {
        qCWarning(lcSiteRecordsCopy) << "A site record photo kept on this computer could not be read:" << error.what();
    }
    return std::nullopt;
}

// Finds the stored reference of a photo by the digest of its bytes. Only bytes identical to the
// kept form match; the same picture encoded anew is unknown. An empty string means that no
// reference was found or the database could not be read.
QString SiteRecordsDeviceCopy::referenceOf(const QString& projectId, const QByteArray& bytes) {
    LocalDatabase* db = database();
    if (!db) {
        return {};
    }
    try {
        const std::optional<Json> entry = db->get(kPhotoDigestsStore, photoKey(m_userId, projectId, digestOf(bytes)));
        return entry ? json::text(json::member(*entry, "reference")).value_or(QString()) : QString();
    } catch (const std::exception& error) {
        qCWarning(lcSiteRecordsCopy) << "The site record photos kept on this computer could not be read:" << error.what();
    }
    return {};
}

void SiteRecordsDeviceCopy::forgetPhotosNotIn(const QString& projectId, const Json& rows) {
    if (signedOutUsers().contains(m_userId)) {
        return;
    }
    try {
        QSet<QString>* keys = keptPhotoKeys();
        if (!keys) {
            return;
        }
        const QString prefix = photoKey(m_userId, projectId, QString());
        // The keys are gathered first and removed later, since removing from the set while walking
        // it would invalidate the loop.
        QStringList gone;
        std::optional<QSet<QString>> texts;
        for (const QString& key : std::as_const(*keys)) {
            if (key.startsWith(prefix)) {
                // The rows are walked only when the first kept photo of this project turns up, so
                // a project without any skips that work.
                if (!texts) {
                    texts.emplace();
                    collectTexts(rows, *texts);
                }
                if (!texts->contains(key.mid(prefix.size()))) {
                    gone.append(key);
                }
            }
        }
        if (gone.isEmpty()) {
            return;
        }
        LocalDatabase* db = database();
        db->transaction([&]() {
            for (const QString& key : gone) {
                // The digest is read before the photo entry goes, because that entry is what leads
                // from the reference to its digest.
                const std::optional<Json> kept = db->get(kPhotosStore, key);
                if (const std::optional<QString> digest = kept ? json::text(json::member(*kept, "digest")) : std::nullopt) {
                    db->remove(kPhotoDigestsStore, prefix + *digest);
                }
                db->remove(kPhotosStore, key);
            }
        });
        // The set follows only after the transaction, so a failed removal leaves it matching the
        // store.
        for (const QString& key : gone) {
            keys->remove(key);
        }
    } catch (const std::exception& error) {
        qCWarning(lcSiteRecordsCopy) << "Site record photos kept on this computer could not be removed:" << error.what();
    }
}

void SiteRecordsDeviceCopy::forgetUser(const QString& userId) {
    if (userId.isEmpty()) {
        return;
    }
    // Marked before anything is deleted, so a copy object still in use cannot write the data back.
    // The mark stays even if the deletion below fails.
    signedOutUsers().insert(userId);
    try {
        // Opens the database itself, so a user can be forgotten without a copy object for that
        // user.
        const std::unique_ptr<LocalDatabase> db = openCopies();
        const QString prefix = userPrefix(userId);
        db->transaction([&]() {
            for (const QString& store : {kListsStore, kPhotosStore, kPhotoDigestsStore}) {
                for (const QString& key : db->keys(store)) {
                    if (key.startsWith(prefix)) {
                        db->remove(store, key);
                    }
                }
            }
        });
    } catch (const std::exception& error) {
        qCWarning(lcSiteRecordsCopy) << "The site records kept on this computer could not be removed:" << error.what();
    }
}

} // namespace corvane::actions
