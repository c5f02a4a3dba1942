#include "features/actions/data/site_records_device_copy.h"

#include <QLoggingCategory>
#include <QSet>

#include <functional>
#include <string>

Q_LOGGING_CATEGORY(lcSiteRecordsCopy, "corvane.actions.deviceCopy")

namespace corvane::actions {

namespace {

const QString kCopiesDatabaseName = QStringLiteral("corvane-site-records.db");
const QString kListsStore = QStringLiteral("record_lists");
constexpr int kCopiesDatabaseVersion = 1;

std::unique_ptr<LocalDatabase> openCopies() {
    return localDatabaseFactory().open(kCopiesDatabaseName, kCopiesDatabaseVersion, [](LocalDatabase& db, int, int) {
        if (!db.hasObjectStore(kListsStore)) {
            db.createObjectStore(kListsStore);
        }
    });
}

QString userPrefix(const QString& userId) {
    return userId + QLatin1Char('/');
}

// Users signed out in this process: a list read for one before its sign-out that answers after it
// keeps nothing. A new sign-in of the user lifts the mark.
QSet<QString>& signedOutUsers() {
    static QSet<QString> users;
    return users;
}

std::string textOf(const Json& row, const char* column) {
    const Json& value = json::member(row, column);
    return value.is_string() ? value.get<std::string>() : std::string();
}

} // namespace

SiteRecordsDeviceCopy::SiteRecordsDeviceCopy(QString userId) : m_userId(std::move(userId)) {
    signedOutUsers().remove(m_userId);
}

SiteRecordsDeviceCopy::~SiteRecordsDeviceCopy() = default;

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

void SiteRecordsDeviceCopy::keepFullRows(const QString& projectId, const Json& rows) {
    keep(projectId, json::array(rows));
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
        const bool unchanged = full != fullRows.constEnd() && textOf(*full, "updated_at") == textOf(row, "updated_at");
        merged.push_back(unchanged ? *full : row);
    }
    keep(projectId, merged);
}

void SiteRecordsDeviceCopy::keep(const QString& projectId, const Json& rows) {
    const std::string text = rows.dump();
    const size_t hash = std::hash<std::string>{}(text);
    const auto written = m_written.constFind(projectId);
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
        m_written.insert(projectId, hash);
    } catch (const std::exception& error) {
        qCWarning(lcSiteRecordsCopy) << "The site records could not be kept on this computer:" << error.what();
    }
}

void SiteRecordsDeviceCopy::forgetUser(const QString& userId) {
    if (userId.isEmpty()) {
        return;
    }
    signedOutUsers().insert(userId);
    try {
        const std::unique_ptr<LocalDatabase> db = openCopies();
        const QString prefix = userPrefix(userId);
        db->transaction([&]() {
            for (const QString& key : db->keys(kListsStore)) {
                if (key.startsWith(prefix)) {
                    db->remove(kListsStore, key);
                }
            }
        });
    } catch (const std::exception& error) {
        qCWarning(lcSiteRecordsCopy) << "The site records kept on this computer could not be removed:" << error.what();
    }
}

} // namespace corvane::actions
