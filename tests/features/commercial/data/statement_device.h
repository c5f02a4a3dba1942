#pragma once

// A company on the local backend and one device of its, for the commercial statement storage:
// its own preferences folder and keychain, signed in as one account at a time (or not at all, as
// a client opening a review link), its requests going through a counting proxy, or cut off.

#include "backend/support/backend_fixture.h"
#include "core/async/run_to_completion.h"
#include "core/backend/supabase_client.h"
#include "core/platform/secure_storage/secure_storage.h"
#include "core/storage/app_preferences.h"
#include "features/actions/data/saving/fault_proxy.h"
#include "support/temp_app_data.h"

#include <QDateTime>
#include <QUrl>

#include <memory>

namespace corvane::testing {

template <typename T> T awaitDone(QCoro::Task<T> task) {
    return async::runToCompletion(std::move(task), std::chrono::seconds(30));
}

// The exception text of a task that must fail ("" when it did not).
template <typename T> QString failureOf(QCoro::Task<T> task) {
    try {
        awaitDone(std::move(task));
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

class StatementDevice {
public:
    StatementDevice() {
        closeAppPreferencesForTesting();
        awaitDone(initialiseAppPlatform());
        signIn(owner);
    }
    ~StatementDevice() {
        backend::setSupabase(nullptr);
        closeAppPreferencesForTesting();
    }

    void signIn(const TestUser& user, bool online = true) {
        backend::AuthSession session;
        session.accessToken = QString::fromLatin1(user.token);
        session.refreshToken = QStringLiteral("unused");
        session.expiresIn = 3600;
        session.expiresAt = QDateTime::currentSecsSinceEpoch() + 3600;
        session.user.id = user.id;
        session.user.email = user.email;
        session.user.raw = Json{{"id", user.id.toStdString()}, {"email", user.email.toStdString()}, {"aud", "authenticated"}};
        awaitDone(m_keychain->write(backend::AuthOptions().storageKey, json::dump(session.toJson())));
        connect(online);
    }
    // No session: requests carry the public key only, as a client's review page does.
    void signOut() {
        m_keychain = std::make_shared<MemorySecureStorage>();
        connect(true);
    }
    // Straight to the service, for the live stream (the proxy passes plain requests only).
    void connectDirectly() { connectTo(BackendEnvironment::get().url); }
    void connect(bool online) { connectTo(online ? proxy.url() : QStringLiteral("http://127.0.0.1:1")); }
    void connectTo(const QString& url) {
        backend::SupabaseClientOptions options;
        options.url = QUrl(url);
        options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
        options.sessionStorage = m_keychain;
        auto client = std::make_unique<backend::SupabaseClient>(options);
        awaitDone(client->initialize());
        if (const auto& session = client->auth().currentSession()) {
            const QString token = session->accessToken;
            client->core()->setAccessTokenSource([token]() -> QCoro::Task<QString> { co_return token; });
        }
        backend::setSupabase(std::move(client));
    }

    QString project(const QString& name = QStringLiteral("Statement site"), const Json& columns = Json::object()) const {
        return fixture.createProject(workspaceId, name, columns);
    }
    // A row written by the service, whatever the document's kind.
    void storeRow(const QString& projectId, const Json& statementJson) const {
        fixture.sql(QStringLiteral("INSERT INTO public.commercial_statements (project_id, statement_json) "
                                   "VALUES ($1::uuid, $2::jsonb) RETURNING project_id"),
                    {projectId, json::dump(statementJson)});
    }
    // The stored row as the database holds it: statement_json (parsed), updated_at (text),
    // client_review_token, last_client_review_at; null without a row.
    Json row(const QString& projectId) const {
        const Json rows = fixture.sql(
            QStringLiteral("SELECT statement_json::text AS doc, updated_at::text AS updated_at, client_review_token, "
                           "last_client_review_at::text AS last_client_review_at "
                           "FROM public.commercial_statements WHERE project_id = $1::uuid"),
            {projectId});
        if (rows.empty()) {
            return Json();
        }
        Json row = rows[0];
        row["doc"] = row["doc"].is_string() ? Json::parse(row["doc"].get<std::string>()) : Json();
        return row;
    }
    // Whether `revision` (as the REST service wrote it) is the row's updated_at.
    bool rowHasRevision(const QString& projectId, const QString& revision) const {
        return fixture.sqlValue(QStringLiteral("SELECT (updated_at = $2::timestamptz)::text FROM "
                                               "public.commercial_statements WHERE project_id = $1::uuid"),
                                {projectId, revision}) == QStringLiteral("true");
    }
    QString reviewToken(const QString& projectId) const {
        return row(projectId).value("client_review_token", std::string()).empty()
                   ? QString()
                   : QString::fromStdString(row(projectId)["client_review_token"].get<std::string>());
    }

    TempAppData appData;
    BackendFixture fixture;
    TestUser owner = fixture.createUser(QStringLiteral("surveyor"));
    QString workspaceId = fixture.createWorkspace(owner, QStringLiteral("Acme Build"));
    FaultProxy proxy{QUrl(BackendEnvironment::get().url)};

private:
    std::shared_ptr<MemorySecureStorage> m_keychain = std::make_shared<MemorySecureStorage>();
};

} // namespace corvane::testing
