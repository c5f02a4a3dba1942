#pragma once

#include "core/json/json.h"
#include "pg.h"

#include <QByteArray>
#include <QHostAddress>
#include <QString>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class QHttpServerRequest;
class QHttpServerResponse;

namespace corvane::backend {

struct ServiceConfig {
    QString dataDir;          // keys.json and the outbox live here
    QString migrationsDir;    // backend/migrations
    QHostAddress host = QHostAddress::LocalHost;
    quint16 port = 0;
    QByteArray databaseUrl;   // libpq connection string of the cluster's superuser
    qint64 maxBodyBytes = 8 * 1024 * 1024;
    qint64 maxUploadBytes = 50 * 1024 * 1024;   // a stored object (CORVANE_STORAGE_MAX_BYTES)
    int statementTimeoutMs = 8000;
    int workers = 4;          // request workers, each with its own database connection
    // Filled from the data folder at start; never logged.
    QByteArray jwtSecret;
    QByteArray anonKey;
    QByteArray serviceKey;
};

// Who calls: the role the request runs as and the claims of its token.
struct RequestAuth {
    QString role;   // "anon", "authenticated" or "service_role"
    Json claims;    // the verified JWT payload
    bool signedIn() const { return role != QLatin1String("anon"); }
};

class SessionCheck;

// Shared by every route module: configuration, the database and the caller's identity. Handlers
// run on several workers at once; each thread gets a database connection of its own.
class ServiceContext {
public:
    explicit ServiceContext(ServiceConfig config);
    ~ServiceContext();

    const ServiceConfig& config() const { return m_config; }

    // The calling thread's connection, opened on first use and reopened when it was lost. Throws
    // PgError when the cluster is down.
    PgConnection& database();
    // A new private connection (for work that must not share the request connection).
    std::unique_ptr<PgConnection> openConnection() const;

    // The caller from `Authorization: Bearer <jwt>` (or, lacking it, the `apikey` header).
    // Throws HttpError 401 for a missing, malformed, wrongly signed or expired token, and for a
    // user's token whose session has ended (signed out, refresh token reused, login changed).
    RequestAuth authenticate(const QHttpServerRequest& request) const;
    // True for a user's token whose session the auth service has ended. Tokens without a
    // session (the project keys) never end this way.
    bool sessionEnded(const Json& claims) const;
    // Of the user tokens `claims` (all of one account), those whose session has ended, by their
    // index; one question to the database however many there are.
    std::vector<std::size_t> endedSessionsAmong(const std::vector<const Json*>& claims) const;

    // Runs `work` in one transaction as the caller's role with request.jwt.claims set (so
    // auth.uid() and row-level security see the caller). Commits when `work` returns, rolls back
    // when it throws; database errors leave as PgError. A read-only transaction refuses writes
    // (25006), as reads by GET and HEAD must.
    enum class Access { ReadWrite, ReadOnly };
    void inRoleTransaction(const RequestAuth& auth, const std::function<void(PgConnection&)>& work,
                           Access access = Access::ReadWrite);

    QByteArray signToken(const Json& claims) const;
    Json verifyToken(const QByteArray& token) const;
    // Whose the request is, for the workers' shares: the signed-in account of a valid user token,
    // else the network address it came from; nobody's for the service key. Checks only the
    // token's signature and expiry (quick, no database), so a forged token counts as its source.
    std::string requestOwner(const QHttpServerRequest& request) const;

    // Bumped whenever the schema may have changed; caches compare against it.
    int schemaVersion() const { return m_schemaVersion; }
    void schemaChanged() { ++m_schemaVersion; }

private:
    // Forgets the calling thread's connection (after a failure left it unusable).
    void dropDatabase();

    ServiceConfig m_config;
    std::mutex m_databasesLock;
    std::map<std::thread::id, std::unique_ptr<PgConnection>> m_databases;
    std::unique_ptr<SessionCheck> m_sessions;
    std::atomic<int> m_schemaVersion = 0;
};

// Loads the JWT secret and keys from <dataDir>/keys.json, creating them at first start.
void loadOrCreateKeys(ServiceConfig& config);

} // namespace corvane::backend
