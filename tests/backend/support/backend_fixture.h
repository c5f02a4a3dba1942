#pragma once

// Test access to the running local backend (scripts/backend start; scripts/test starts it).
//
//   BackendEnvironment  where the service and the database are, and the keys
//   BackendClient       blocking HTTP calls with a bearer token (anon, service or a user's)
//   BackendFixture      creates users, workspaces, members and projects, and runs SQL as the
//                       database superuser (row rules do not apply to it)
//
// Users are inserted into auth.users directly and get a JWT signed with the project's secret, as
// the auth service would issue it. Names and e-mails carry a random suffix, so tests may run in
// parallel against one database and leave their rows behind.

#include "core/json/json.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace corvane::testing {

struct BackendEnvironment {
    QString url;              // CORVANE_BACKEND_URL
    QByteArray anonKey;       // CORVANE_ANON_KEY
    QByteArray serviceKey;    // CORVANE_SERVICE_KEY
    QByteArray jwtSecret;     // CORVANE_JWT_SECRET
    QByteArray databaseUrl;   // CORVANE_DATABASE_URL
    // From the environment, else from the file $CORVANE_BACKEND_ENV_FILE, else from
    // <build dir>/backend-data/backend.env next to the test binary. Fails the test (ADD_FAILURE)
    // and returns empty values when none is there.
    static const BackendEnvironment& get();
};

struct HttpReply {
    int status = 0;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray header(const QByteArray& name) const;
    // The body parsed; a discarded value when it is no JSON.
    Json json() const;
    // "code" of an error body ("" when none).
    QString code() const;
};

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

class BackendClient {
public:
    // `token` goes into Authorization: Bearer; the anon key is always the apikey.
    explicit BackendClient(QByteArray token);
    static BackendClient anon();
    static BackendClient service();

    // `path` is relative to the service root ("/rest/v1/projects?select=id"); spaces and the
    // characters PostgREST syntax uses are encoded as a client library would.
    HttpReply get(const QString& path, const HeaderList& headers = {}) const;
    HttpReply head(const QString& path, const HeaderList& headers = {}) const;
    HttpReply post(const QString& path, const QByteArray& body, const HeaderList& headers = {}) const;
    HttpReply post(const QString& path, const Json& body, const HeaderList& headers = {}) const;
    HttpReply patch(const QString& path, const Json& body, const HeaderList& headers = {}) const;
    HttpReply remove(const QString& path, const HeaderList& headers = {}) const;
    // POST /rest/v1/rpc/<name> with the arguments as JSON.
    HttpReply rpc(const QString& name, const Json& arguments) const;
    // Any method and raw path, for malformed requests.
    HttpReply send(const QByteArray& method, const QString& path, const QByteArray& body,
                   const HeaderList& headers) const;

    const QByteArray& token() const { return m_token; }

private:
    QByteArray m_token;
};

struct TestUser {
    QString id;
    QString email;
    QByteArray token;
    BackendClient client() const { return BackendClient(token); }
};

// Prefer headers, for readability at call sites.
inline const QPair<QByteArray, QByteArray> kReturnRepresentation{"Prefer", "return=representation"};
inline const QPair<QByteArray, QByteArray> kCountExact{"Prefer", "count=exact"};
inline const QPair<QByteArray, QByteArray> kSingleObject{"Accept", "application/vnd.pgrst.object+json"};

class BackendFixture {
public:
    BackendFixture();
    ~BackendFixture();

    // Runs SQL as the superuser with $1.. bound to `params` (NULL for std::nullopt) and returns
    // the rows as a JSON array of objects. Data-changing statements need RETURNING to give rows.
    // Fails the test (ADD_FAILURE) on a database error and returns an empty array.
    Json sql(const QString& statement, const std::vector<std::optional<QString>>& params = {}) const;
    // Runs statements without parameters and without results (DDL, several statements at once).
    void execute(const QString& statements) const;
    // The first row's first column as text ("" when there is none).
    QString sqlValue(const QString& statement, const std::vector<std::optional<QString>>& params = {}) const;

    // A user in auth.users (with its profile) and a signed token for it (role authenticated).
    TestUser createUser(const QString& label = QStringLiteral("user"), const QString& fullName = {}) const;
    // A token for `userId` with extra claims and an expiry `expiresIn` seconds from now (negative:
    // already expired).
    QByteArray userToken(const QString& userId, qint64 expiresIn = 3600, const Json& extraClaims = Json::object()) const;
    QByteArray signToken(const Json& claims) const;

    // A workspace created by `owner`, who becomes its active company admin.
    QString createWorkspace(const TestUser& owner, const QString& name = QStringLiteral("Workspace")) const;
    // An active member row; `columns` overrides any column (company_role, status, flags...).
    QString addMember(const QString& workspaceId, const TestUser& user, const Json& columns = Json::object()) const;
    QString createProject(const QString& workspaceId, const QString& name = QStringLiteral("Project"),
                          const Json& columns = Json::object()) const;
    // Makes `user` one of the platform's administrators (the operator console's readers).
    void makePlatformAdmin(const TestUser& user) const;
    // Inserts one row into a public table as the superuser and returns it.
    Json insert(const QString& table, const Json& row) const;

    // A short random text for unique names.
    static QString uniqueSuffix();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace corvane::testing
