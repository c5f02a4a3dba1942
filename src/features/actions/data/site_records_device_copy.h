#pragma once

#include "core/json/json.h"
#include "core/storage/local_database.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>

namespace corvane::actions {

// The site records of each project as the last list read them from the backend, kept on this
// computer for the signed-in user (`corvane-site-records.db` in the application's data folder), so
// the lists open with them when the backend cannot be reached, after a restart as well. The rows
// are kept as the backend gave them (photos as their storage references), and beside them the
// photos the lists loaded for them, at most kKeptPhotoSide pixels a side: what the pages show,
// not the camera's original. Each copy and each photo is replaced whole in one write; signing out
// removes the user's. A copy that cannot be kept or read is logged and counts as none. UI thread
// only.
class SiteRecordsDeviceCopy {
public:
    // A photo kept smaller than this on both sides and no larger than kKeptPhotoBytes is kept as it
    // came; any other is kept as a JPEG scaled to fit this square.
    static constexpr int kKeptPhotoSide = 1024;
    static constexpr qsizetype kKeptPhotoBytes = 512 * 1024;

    struct KeptPhoto {
        QString mimeType;
        QByteArray bytes;
    };

    explicit SiteRecordsDeviceCopy(QString userId);
    ~SiteRecordsDeviceCopy();
    SiteRecordsDeviceCopy(const SiteRecordsDeviceCopy&) = delete;
    SiteRecordsDeviceCopy& operator=(const SiteRecordsDeviceCopy&) = delete;

    // The project's rows as kept, none when nothing is kept.
    std::optional<Json> rows(const QString& projectId);
    // Keeps the rows of a list read with every column.
    void keepFullRows(const QString& projectId, const Json& rows);
    // Keeps the rows of a light list: a row unchanged since the kept copy keeps its other columns,
    // so a record's details stay on the device while its summary is what was read last.
    void keepSummaryRows(const QString& projectId, const Json& rows);

    // Keeps a photo of the project's records loaded from its storage reference
    // ("storage://project-media/..."); one already kept is left as it is.
    void keepPhoto(const QString& projectId, const QString& reference, const QString& mimeType, const QByteArray& bytes);
    // The kept photo of that reference, none when none is kept.
    std::optional<KeptPhoto> photo(const QString& projectId, const QString& reference);
    // The reference of the project's kept photo whose bytes are `bytes`, empty when none: a kept
    // photo shown in a record and saved with it is written back as the reference it came from.
    QString referenceOf(const QString& projectId, const QByteArray& bytes);

    // Removes every copy and photo kept for the user on this computer.
    static void forgetUser(const QString& userId);

private:
    LocalDatabase* database();
    void keep(const QString& projectId, const Json& rows);
    // Removes the project's kept photos that none of `rows` refers to any longer.
    void forgetPhotosNotIn(const QString& projectId, const Json& rows);
    // Keys of the photos kept for the user; null when the database cannot be opened.
    QSet<QString>* keptPhotoKeys();

    QString m_userId;
    std::unique_ptr<LocalDatabase> m_database;
    bool m_unavailable = false;
    // project id -> a hash of the rows written last, so an unchanged list is not written again.
    QHash<QString, size_t> m_written;
    // Read once from the database.
    std::optional<QSet<QString>> m_keptPhotos;
};

} // namespace corvane::actions
