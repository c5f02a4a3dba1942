/*
 * Holds what request handlers share: the signing keys, a database connection per thread, token
 * checks and transactions run under the caller's role. A token passes through authenticate, which
 * verifies it, then checks its role and its session, and yields the RequestAuth that
 * inRoleTransaction turns into transaction settings. A mutex guards the connection map, while
 * session lookups go through SessionCheck. loadOrCreateKeys has to run before its config is moved
 * into a ServiceContext, which signs and verifies with the secret held there.
 */
#include "service_context.h"

#include "http_error.h"
#include "http_util.h"
#include "jwt.h"
#include "session_check.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QHttpServerRequest>
#include <QSet>
#include <QRandomGenerator>
#include <QSaveFile>

namespace corvane::backend {
namespace {

QByteArray randomSecret() {
    // 48 bytes are exactly 12 quint32 values, so fillRange covers the whole uninitialised buffer;
    // a size that is no multiple of 4 would leave the last bytes unset.
    QByteArray bytes(48, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

QByteArray roleKey(const char* role, const QByteArray& secret) {
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // Long-lived like a hosted project's keys; rotating means deleting keys.json.
    return jwt::signHs256(Json{{"iss", "corvane-backend"}, {"role", role}, {"iat", now},
                               {"exp", now + 10LL * 365 * 24 * 3600}},
                          secret);
}

bool isKnownRole(const QString& role) {
    return role == QLatin1String("anon") || role == QLatin1String("authenticated")
        || role == QLatin1String("service_role");
}

} // namespace

void loadOrCreateKeys(ServiceConfig& config) {
    const QString path = QDir(config.dataDir).filePath(QStringLiteral("keys.json"));
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        const Json keys = json::tryParse(file.readAll());
        config.jwtSecret = json::textOr(json::member(keys, "jwt_secret")).toUtf8();
        config.anonKey = json::textOr(json::member(keys, "anon_key")).toUtf8();
        config.serviceKey = json::textOr(json::member(keys, "service_role_key")).toUtf8();
        // All three values must be present, since both keys are signed with the secret and a new
        // secret beside old keys would not verify them. If one is missing the whole set is made
        // anew, and tokens signed with an earlier secret stop verifying.
        if (!config.jwtSecret.isEmpty() && !config.anonKey.isEmpty() && !config.serviceKey.isEmpty()) {
            return;
        }
    }
    config.jwtSecret = randomSecret();
    config.anonKey = roleKey("anon", config.jwtSecret);
    config.serviceKey = roleKey("service_role", config.jwtSecret);
    QDir().mkpath(config.dataDir);
    // QSaveFile writes to a temporary file and replaces keys.json on commit, so a failed write
    // does not leave a half-written key file.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) {
        throw std::runtime_error("cannot write " + path.toStdString());
    }
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    out.write(json::dumpBytes(Json{{"jwt_secret", config.jwtSecret.toStdString()},
                                   {"anon_key", config.anonKey.toStdString()},
                                   {"service_role_key", config.serviceKey.toStdString()}}));
    if (!out.commit()) {
        throw std::runtime_error("cannot write " + path.toStdString());
    }
}

ServiceContext::ServiceContext(ServiceConfig config)
    : m_config(std::move(config)), m_sessions(std::make_unique<SessionCheck>(m_config.databaseUrl)) {}

// Defined here because the header only forward-declares SessionCheck, and unique_ptr needs the
// complete type to delete it.
ServiceContext::~ServiceContext() = default;

PgConnection& ServiceContext::database() {
    const std::thread::id thread = std::this_thread::get_id();
    {
        const std::lock_guard guard(m_databasesLock);
        const auto found = m_databases.find(thread);
        if (found != m_databases.end() && found->second && found->second->isOpen()) {
            return *found->second;
        }
    }
    // Connecting takes a while; other threads need not wait for it. Only this thread replaces
    // its own entry, so the reference stays valid.
    std::unique_ptr<PgConnection> connection = openConnection();
    const std::lock_guard guard(m_databasesLock);
    auto& slot = m_databases[thread];
    slot = std::move(connection);
    return *slot;
}

void ServiceContext::dropDatabase() {
    // Declared before the guard and so destroyed after it: the connection closes once the lock is
    // free, and other threads do not wait for that.
    std::unique_ptr<PgConnection> dropped;
    const std::lock_guard guard(m_databasesLock);
    const auto found = m_databases.find(std::this_thread::get_id());
    if (found != m_databases.end()) {
        dropped = std::move(found->second);
        m_databases.erase(found);
    }
}

std::unique_ptr<PgConnection> ServiceContext::openConnection() const {
    return std::make_unique<PgConnection>(m_config.databaseUrl);
}

QByteArray ServiceContext::signToken(const Json& claims) const {
    return jwt::signHs256(claims, m_config.jwtSecret);
}

Json ServiceContext::verifyToken(const QByteArray& token) const {
    return jwt::verifyHs256(token, m_config.jwtSecret, QDateTime::currentSecsSinceEpoch());
}

// A missing or refused token does not reject the request here; it falls through to the remote
// address, as does the anon role. The prefixes keep account ids and addresses apart, as in
// account:42 and source:127.0.0.1.
std::string ServiceContext::requestOwner(const QHttpServerRequest& request) const {
    const QByteArray authorization = header(request, "Authorization").trimmed();
    const QByteArray token = authorization.startsWith("Bearer ") || authorization.startsWith("bearer ")
        ? authorization.mid(7).trimmed()
        : header(request, "apikey").trimmed();
    if (!token.isEmpty()) {
        try {
            const Json claims = verifyToken(token);
            const QString role = json::textOr(json::member(claims, "role"));
            const QString account = json::textOr(json::member(claims, "sub"));
            if (role == QLatin1String("service_role")) {
                return {};
            }
            if (role == QLatin1String("authenticated") && !account.isEmpty()) {
                return "account:" + account.toStdString();
            }
        } catch (const JwtError&) {
            // Counted as its source below.
        }
    }
    return "source:" + request.remoteAddress().toString().toStdString();
}

RequestAuth ServiceContext::authenticate(const QHttpServerRequest& request) const {
    QByteArray token;
    const QByteArray authorization = header(request, "Authorization").trimmed();
    if (!authorization.isEmpty()) {
        // The header was trimmed, so a bare "Bearer" lacks the space and is refused here. Once
        // Authorization is present, the apikey header is not tried.
        if (!authorization.startsWith("Bearer ") && !authorization.startsWith("bearer ")) {
            throw HttpError(401, QStringLiteral("PGRST301"), QStringLiteral("Invalid authorization header"));
        }
        token = authorization.mid(7).trimmed();
    } else {
        token = header(request, "apikey").trimmed();
    }
    if (token.isEmpty()) {
        throw HttpError(401, QStringLiteral("PGRST301"), QStringLiteral("No API key found in request"),
                        {}, QStringLiteral("No `apikey` request header or url param was found."));
    }
    Json claims;
    try {
        claims = verifyToken(token);
    } catch (const JwtError& error) {
        if (error.kind() == JwtError::Kind::Expired) {
            throw HttpError(401, QStringLiteral("PGRST303"), QStringLiteral("JWT expired"));
        }
        throw HttpError(401, QStringLiteral("PGRST301"), QString::fromStdString(error.what()));
    }
    // A token without a role runs as anon; a role outside the three names is refused, because
    // inRoleTransaction makes it the database role.
    const QString role = json::textOr(json::member(claims, "role"), QStringLiteral("anon"));
    if (!isKnownRole(role)) {
        throw HttpError(401, QStringLiteral("PGRST301"),
                        QStringLiteral("role \"%1\" does not exist").arg(role));
    }
    // Asked last because it can need a database query; a token that fails the checks above costs
    // none.
    if (sessionEnded(claims)) {
        throw HttpError(401, QStringLiteral("PGRST301"), QStringLiteral("Session from session_id claim in JWT does not exist"));
    }
    return RequestAuth{role, claims};
}

// A session id or subject that is not a UUID makes isOpen return false, so such a user token
// counts as ended.
bool ServiceContext::sessionEnded(const Json& claims) const {
    // Tokens the auth service issues name their session; one that has ended counts for nothing.
    const QString sessionId = json::textOr(json::member(claims, "session_id"));
    return json::textOr(json::member(claims, "role")) == QLatin1String("authenticated") && !sessionId.isEmpty()
        && !m_sessions->isOpen(sessionId, json::textOr(json::member(claims, "sub")));
}

// Groups session ids by account, asks openAmong once per distinct account, then walks the claims
// again so the indices come out ascending. With three tokens of one account, the first session
// open, the second token naming none and the third session revoked, the result is {2}.
std::vector<std::size_t> ServiceContext::endedSessionsAmong(const std::vector<const Json*>& claims) const {
    std::vector<std::size_t> ended;
    QHash<QString, QStringList> sessionsOf;
    for (const Json* one : claims) {
        const QString sessionId = json::textOr(json::member(*one, "session_id"));
        if (json::textOr(json::member(*one, "role")) == QLatin1String("authenticated") && !sessionId.isEmpty()) {
            sessionsOf[json::textOr(json::member(*one, "sub"))] << sessionId;
        }
    }
    QHash<QString, QSet<QString>> openOf;
    for (auto account = sessionsOf.cbegin(); account != sessionsOf.cend(); ++account) {
        openOf.insert(account.key(), m_sessions->openAmong(account.value(), account.key()));
    }
    for (std::size_t i = 0; i < claims.size(); ++i) {
        const QString sessionId = json::textOr(json::member(*claims[i], "session_id"));
        const auto open = openOf.constFind(json::textOr(json::member(*claims[i], "sub")));
        // openAmong returns ids as PostgreSQL prints them, in lower case, so the token's spelling
        // is lowered too; otherwise an open session written in capitals would count as ended.
        if (!sessionId.isEmpty() && open != openOf.constEnd() && !open->contains(sessionId.toLower())) {
            ended.push_back(i);
        }
    }
    return ended;
}

// The true passed to set_config limits each setting to this transaction, so role, claims and
// timeout vanish at commit or rollback and the thread's connection can serve a different caller
// next.
void ServiceContext::inRoleTransaction(const RequestAuth& auth,
                                       const std::function<void(PgConnection&)>& work, Access access) {
    PgConnection& db = database();
    db.exec(access == Access::ReadOnly ? QByteArray("BEGIN READ ONLY") : QByteArray("BEGIN"));
    try {
        // The role name was checked against the three known roles, the rest are bound values.
        db.exec("SELECT set_config('role', $1, true), set_config('request.jwt.claims', $2, true),"
                " set_config('request.jwt.claim.sub', $3, true),"
                " set_config('request.jwt.claim.role', $1, true),"
                " set_config('statement_timeout', $4, true)",
                {auth.role.toUtf8(), json::dumpBytes(auth.claims),
                 json::textOr(json::member(auth.claims, "sub")).toUtf8(),
                 QByteArray::number(m_config.statementTimeoutMs)});
        work(db);
        db.exec("COMMIT");
    } catch (...) {
        // A lost connection needs no rollback, and database() replaces it at the next call. If
        // ROLLBACK itself fails, the connection is dropped so that no later request inherits the
        // open transaction. The first error is then rethrown.
        if (db.isOpen() && db.inTransaction()) {
            try {
                db.exec("ROLLBACK");
            } catch (const PgError&) {
                dropDatabase();
            }
        }
        throw;
    }
}

} // namespace corvane::backend
