/*
 * Gives backend tests their settings, blocking HTTP calls and rows to work on. The settings are
 * read once per process, and both the HTTP client and the fixture take them from there. The
 * fixture writes rows straight to PostgreSQL over its own libpq connection, while the client goes
 * through the service. The helpers build on one another: a user has to exist before a workspace or
 * membership can name it. Connection, SQL and missing-reply errors are non-fatal test failures, so
 * the test runs on with empty results.
 */
#include "backend_fixture.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QMessageAuthenticationCode>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <QUuid>

#include <gtest/gtest.h>
#include <libpq-fe.h>

namespace corvane::testing {
namespace {

// Fills just the fields that are still empty, so whatever was read earlier wins. A file that
// cannot be opened is skipped without a message; BackendEnvironment::get() reports a missing URL,
// service key or database URL afterwards.
void readEnvFile(const QString& path, BackendEnvironment& env) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return;
    }
    for (QByteArray line : file.readAll().split('\n')) {
        line = line.trimmed();
        if (line.startsWith("export ")) line = line.mid(7);
        // Splitting at the first '=' keeps later ones in the value, as in a database URL ending in
        // ?a=b. Blank lines and lines that start with '=' are skipped.
        const qsizetype equals = line.indexOf('=');
        if (equals <= 0) continue;
        const QByteArray key = line.left(equals);
        QByteArray value = line.mid(equals + 1);
        if (value.size() >= 2 && value.startsWith('\'') && value.endsWith('\'')) value = value.mid(1, value.size() - 2);
        if (key == "CORVANE_BACKEND_URL" && env.url.isEmpty()) env.url = QString::fromUtf8(value);
        else if (key == "CORVANE_ANON_KEY" && env.anonKey.isEmpty()) env.anonKey = value;
        else if (key == "CORVANE_SERVICE_KEY" && env.serviceKey.isEmpty()) env.serviceKey = value;
        else if (key == "CORVANE_JWT_SECRET" && env.jwtSecret.isEmpty()) env.jwtSecret = value;
        else if (key == "CORVANE_DATABASE_URL" && env.databaseUrl.isEmpty()) env.databaseUrl = value;
    }
}

BackendEnvironment loadEnvironment() {
    BackendEnvironment env;
    env.url = qEnvironmentVariable("CORVANE_BACKEND_URL");
    env.anonKey = qgetenv("CORVANE_ANON_KEY");
    env.serviceKey = qgetenv("CORVANE_SERVICE_KEY");
    env.jwtSecret = qgetenv("CORVANE_JWT_SECRET");
    env.databaseUrl = qgetenv("CORVANE_DATABASE_URL");
    if (!qEnvironmentVariableIsEmpty("CORVANE_BACKEND_ENV_FILE")) {
        readEnvFile(qEnvironmentVariable("CORVANE_BACKEND_ENV_FILE"), env);
    }
    // Test binaries live in <build dir>/bin; the backend's data folder sits beside it.
    readEnvFile(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../backend-data/backend.env")), env);
    return env;
}

// Works on UTF-8 bytes, so é becomes %C3%A9. '%' passes through, so escapes a test wrote itself
// are not encoded twice. A '+' becomes %2B because query parsers commonly read it as a space, and
// a raw '#' would start the fragment, which is not sent.
QByteArray encodePath(const QString& path) {
    // Keep the URL syntax characters; encode what a client library would (spaces, quotes, '+').
    QByteArray encoded;
    for (const char c : path.toUtf8()) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7f || c == '"' || c == '+' || c == '\'' || c == '#'
            || c == '<' || c == '>' || c == '`' || c == '{' || c == '}' || c == '|' || c == '\\'
            || c == '^' || c == '[' || c == ']' || c == ';') {
            encoded += '%' + QByteArray::number(byte, 16).rightJustified(2, '0').toUpper();
        } else {
            encoded += c;
        }
    }
    return encoded;
}

} // namespace

const BackendEnvironment& BackendEnvironment::get() {
    // Loaded at the first call and kept, so later changes to the variables have no effect. The
    // QCoreApplication must exist by then, because the default env file is found from its
    // directory. The check below runs on each call.
    static const BackendEnvironment env = loadEnvironment();
    if (env.url.isEmpty() || env.serviceKey.isEmpty() || env.databaseUrl.isEmpty()) {
        ADD_FAILURE() << "The local backend is not running: start it with scripts/backend start "
                         "(or set CORVANE_BACKEND_URL and the keys).";
    }
    return env;
}

QByteArray HttpReply::header(const QByteArray& name) const {
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
    }
    return {};
}

Json HttpReply::json() const { return json::tryParse(body); }

QString HttpReply::code() const {
    const Json value = json();
    return value.is_object() ? json::textOr(json::member(value, "code")) : QString();
}

BackendClient::BackendClient(QByteArray token) : m_token(std::move(token)) {}

BackendClient BackendClient::anon() { return BackendClient(BackendEnvironment::get().anonKey); }
BackendClient BackendClient::service() { return BackendClient(BackendEnvironment::get().serviceKey); }

// Blocks in a local event loop, which goes on serving the thread's other events. An HTTP error
// status is an ordinary result for the test to check; a reply without a status fails the test.
HttpReply BackendClient::send(const QByteArray& method, const QString& path, const QByteArray& body,
                              const HeaderList& headers) const {
    // Shared by all clients and owned by the application, which must therefore exist before the
    // first call.
    static QNetworkAccessManager* manager = new QNetworkAccessManager(QCoreApplication::instance());
    const auto& env = BackendEnvironment::get();
    QNetworkRequest request(QUrl::fromEncoded(env.url.toUtf8() + encodePath(path)));
    request.setRawHeader("apikey", env.anonKey);
    if (!m_token.isEmpty()) request.setRawHeader("Authorization", "Bearer " + m_token);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    // Set last, so a test's header replaces a default of the same name, such as apikey or
    // Authorization.
    for (const auto& [key, value] : headers) request.setRawHeader(key, value);
    // Aborts a stalled transfer, which also emits finished; without it a silent server could leave
    // loop.exec() waiting.
    request.setTransferTimeout(30000);
    QNetworkReply* reply = manager->sendCustomRequest(request, method, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    HttpReply result;
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.body = reply->readAll();
    for (const auto& pair : reply->rawHeaderPairs()) result.headers.append(pair);
    if (result.status == 0) {
        ADD_FAILURE() << "no reply from the backend: " << reply->errorString().toStdString();
    }
    reply->deleteLater();
    return result;
}

HttpReply BackendClient::get(const QString& path, const HeaderList& headers) const { return send("GET", path, {}, headers); }
HttpReply BackendClient::head(const QString& path, const HeaderList& headers) const { return send("HEAD", path, {}, headers); }
HttpReply BackendClient::post(const QString& path, const QByteArray& body, const HeaderList& headers) const { return send("POST", path, body, headers); }
HttpReply BackendClient::post(const QString& path, const Json& body, const HeaderList& headers) const { return send("POST", path, json::dumpBytes(body), headers); }
HttpReply BackendClient::patch(const QString& path, const Json& body, const HeaderList& headers) const { return send("PATCH", path, json::dumpBytes(body), headers); }
HttpReply BackendClient::remove(const QString& path, const HeaderList& headers) const { return send("DELETE", path, {}, headers); }
HttpReply BackendClient::rpc(const QString& name, const Json& arguments) const {
    return post(QStringLiteral("/rest/v1/rpc/") + name, arguments);
}

struct BackendFixture::Private {
    PGconn* connection = nullptr;
};

// libpq connections must not be used by two threads at once, and neither may a fixture. A failed
// connect still leaves an object that PQerrorMessage can read.
BackendFixture::BackendFixture() : d(std::make_unique<Private>()) {
    d->connection = PQconnectdb(BackendEnvironment::get().databaseUrl.constData());
    if (PQstatus(d->connection) != CONNECTION_OK) {
        ADD_FAILURE() << "cannot reach the backend database: " << PQerrorMessage(d->connection);
    }
    PQsetNoticeProcessor(d->connection, [](void*, const char*) {}, nullptr);
}

// libpq wants PQfinish even after a failed connect. The destructor stands here because unique_ptr
// can delete Private only where it is complete.
BackendFixture::~BackendFixture() { PQfinish(d->connection); }

// The statement becomes a CTE whose rows PostgreSQL turns into one JSON text, so it must be a
// single statement without a closing semicolon. json_agg over no rows is NULL, hence the coalesce:
// rows with id 1 and 2 give [{"id":1},{"id":2}], no rows give [].
Json BackendFixture::sql(const QString& statement, const std::vector<std::optional<QString>>& params) const {
    const QByteArray wrapped = "WITH t AS (" + statement.toUtf8() + ") SELECT coalesce(json_agg(t), '[]')::text FROM t";
    std::vector<QByteArray> storage;
    std::vector<const char*> values;
    // storage owns the bytes that values points into, so it must outlive PQexecParams. A null
    // pointer is sent as SQL NULL, unlike an empty string.
    for (const auto& param : params) storage.push_back(param ? param->toUtf8() : QByteArray());
    for (std::size_t i = 0; i < params.size(); ++i) values.push_back(params[i] ? storage[i].constData() : nullptr);
    PGresult* result = PQexecParams(d->connection, wrapped.constData(), int(values.size()), nullptr,
                                    values.data(), nullptr, nullptr, 0);
    Json rows = Json::array();
    if (PQresultStatus(result) != PGRES_TUPLES_OK) {
        ADD_FAILURE() << "SQL failed: " << PQresultErrorMessage(result) << "\n" << statement.toStdString();
    } else {
        // The aggregate yields one row with one column. QByteArray copies the text, which PQclear
        // frees below.
        rows = json::tryParse(QByteArray(PQgetvalue(result, 0, 0)));
    }
    PQclear(result);
    return rows;
}

// PQexec runs the statements as one transaction unless they contain their own BEGIN or COMMIT. It
// returns the last result or the error that stopped the run, so one check covers them all.
void BackendFixture::execute(const QString& statements) const {
    PGresult* result = PQexec(d->connection, statements.toUtf8().constData());
    if (PQresultStatus(result) != PGRES_COMMAND_OK && PQresultStatus(result) != PGRES_TUPLES_OK) {
        ADD_FAILURE() << "SQL failed: " << PQresultErrorMessage(result) << "\n" << statements.toStdString();
    }
    PQclear(result);
}

QString BackendFixture::sqlValue(const QString& statement, const std::vector<std::optional<QString>>& params) const {
    const Json rows = sql(statement, params);
    if (!rows.is_array() || rows.empty() || !rows[0].is_object() || rows[0].empty()) return {};
    return json::textOr(rows[0].begin().value());
}

QString BackendFixture::uniqueSuffix() {
    // Id128 is 32 hex digits without braces or hyphens; the first 12 are 48 random bits.
    return QUuid::createUuid().toString(QUuid::Id128).left(12);
}

// Builds header.payload.signature, each part base64url without padding as JWT requires. The HMAC
// covers the encoded text, not the JSON, so input is signed exactly as it is sent.
QByteArray BackendFixture::signToken(const Json& claims) const {
    constexpr auto base64 = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;
    const QByteArray input = json::dumpBytes(Json{{"alg", "HS256"}, {"typ", "JWT"}}).toBase64(base64) + '.'
        + json::dumpBytes(claims).toBase64(base64);
    return input + '.'
        + QMessageAuthenticationCode::hash(input, BackendEnvironment::get().jwtSecret, QCryptographicHash::Sha256)
              .toBase64(base64);
}

// The e-mail is read from the user's row. extraClaims go in last and can replace a default such as
// role or exp. With expiresIn = -60, exp lies a minute before iat.
QByteArray BackendFixture::userToken(const QString& userId, qint64 expiresIn, const Json& extraClaims) const {
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const QString email = sqlValue(QStringLiteral("SELECT email FROM auth.users WHERE id = $1::uuid"), {userId});
    Json claims = {{"aud", "authenticated"}, {"role", "authenticated"}, {"sub", userId.toStdString()},
                   {"email", email.toStdString()}, {"iat", now}, {"exp", now + expiresIn}};
    for (auto it = extraClaims.begin(); it != extraClaims.end(); ++it) claims[it.key()] = it.value();
    return signToken(claims);
}

TestUser BackendFixture::createUser(const QString& label, const QString& fullName) const {
    TestUser user;
    user.email = QStringLiteral("%1-%2@example.test").arg(label, uniqueSuffix()).toLower();
    const Json meta = {{"full_name", (fullName.isEmpty() ? label : fullName).toStdString()}};
    user.id = sqlValue(QStringLiteral("INSERT INTO auth.users (email, raw_user_meta_data, email_confirmed_at)"
                                      " VALUES ($1, $2::jsonb, now()) RETURNING id"),
                       {user.email, json::dump(meta)});
    // Needs the row inserted above, since userToken() looks up the e-mail by id.
    user.token = userToken(user.id);
    return user;
}

QString BackendFixture::createWorkspace(const TestUser& owner, const QString& name) const {
    const QString id = sqlValue(QStringLiteral("INSERT INTO public.workspaces (name, created_by) VALUES ($1, $2::uuid) RETURNING id"),
                                {name + QLatin1Char(' ') + uniqueSuffix(), owner.id});
    addMember(id, owner, Json{{"role", "owner"}, {"company_role", "company_admin"}, {"can_manage_users", true},
                              {"can_assign_projects", true}});
    return id;
}

QString BackendFixture::addMember(const QString& workspaceId, const TestUser& user, const Json& columns) const {
    Json row = {{"workspace_id", workspaceId.toStdString()}, {"user_id", user.id.toStdString()},
                {"invited_email", user.email.toStdString()}};
    // Copied over the defaults, so a key in columns wins: passing invited_email replaces the
    // user's own address.
    for (auto it = columns.begin(); it != columns.end(); ++it) row[it.key()] = it.value();
    return json::textOr(json::member(insert(QStringLiteral("workspace_members"), row), "id"));
}

QString BackendFixture::createProject(const QString& workspaceId, const QString& name, const Json& columns) const {
    Json row = {{"workspace_id", workspaceId.toStdString()}, {"project_name", name.toStdString()}};
    for (auto it = columns.begin(); it != columns.end(); ++it) row[it.key()] = it.value();
    return json::textOr(json::member(insert(QStringLiteral("projects"), row), "id"));
}

void BackendFixture::makePlatformAdmin(const TestUser& user) const {
    // A second call for the same user changes nothing. RETURNING is needed because sql() selects
    // from the statement, which PostgreSQL rejects for an INSERT without it.
    sql(QStringLiteral("INSERT INTO public.platform_admins (user_id) VALUES ($1::uuid) ON CONFLICT DO NOTHING RETURNING user_id"),
        {user.id});
}

Json BackendFixture::insert(const QString& table, const Json& row) const {
    // Only the given columns, so the others keep their defaults. Table and column names are the
    // tests' own constants; the values go in as one bound JSON value.
    QStringList columns;
    for (auto it = row.begin(); it != row.end(); ++it) {
        columns << QLatin1Char('"') + QString::fromStdString(it.key()) + QLatin1Char('"');
    }
    const QString list = columns.join(QStringLiteral(", "));
    // json_populate_record converts the values to the table's column types. For a row with
    // project_name and workspace_id both lists name these two in the same order, so values cannot
    // land in the wrong column. The row needs at least one key, as an empty column list is a
    // syntax error.
    const Json rows = sql(QStringLiteral("INSERT INTO public.%1 (%2) SELECT %2 FROM json_populate_record(NULL::public.%1, $1::json)"
                                         " RETURNING *").arg(table, list),
                          {json::dump(row)});
    return rows.is_array() && !rows.empty() ? rows[0] : Json::object();
}

} // namespace corvane::testing
