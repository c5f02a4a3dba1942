#pragma once

#include "core/backend/auth_client.h"
#include "core/backend/client_core.h"
#include "core/backend/functions_client.h"
#include "core/backend/storage_bucket.h"
#include "core/backend/table_query.h"
#include "core/json/json.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <memory>

namespace corvane {
class SecureStorage;
}

namespace corvane::backend {

class RealtimeClient;

struct SupabaseClientOptions {
    // The backend's base address ("https://<project>.supabase.co") and publishable key.
    QUrl url;
    QString anonKey;
    AuthOptions auth;
    // Where the session is kept; none keeps it in memory only.
    std::shared_ptr<SecureStorage> sessionStorage;
};

// The application's one backend client: auth, tables and remote procedures, storage, edge
// functions and realtime. Data calls carry the signed-in user's token, refreshed as needed.
//
//     SupabaseClient client({.url = url, .anonKey = key, .sessionStorage = keychain});
//     co_await client.initialize();                     // restores the kept session
//     co_await client.auth().signInWithPassword(email, password);
//     Json rows = co_await client.from(QStringLiteral("projects")).select().eq(QStringLiteral("id"), id).execute();
//     Json token = co_await client.rpc(QStringLiteral("ensure_project_action_review_token"),
//                                      Json{{"p_project_id", id.toStdString()}}).timeout(20s).execute();
class SupabaseClient : public QObject {
    Q_OBJECT

public:
    explicit SupabaseClient(SupabaseClientOptions options, QObject* parent = nullptr);
    ~SupabaseClient() override;

    // Restores the kept session; start-up awaits it (with its own limit).
    QCoro::Task<void> initialize();

    AuthClient& auth() { return *m_auth; }
    TableQuery from(const QString& table) const;
    TableQuery rpc(const QString& function, Json arguments = Json::object()) const;
    StorageBucket storage(const QString& bucketId) const;
    const FunctionsClient& functions() const { return m_functions; }
    RealtimeClient& realtime();

    const QUrl& url() const { return m_core->baseUrl(); }
    const QString& anonKey() const { return m_core->anonKey(); }
    std::shared_ptr<ClientCore> core() const { return m_core; }

private:
    std::shared_ptr<ClientCore> m_core;
    AuthClient* m_auth;
    FunctionsClient m_functions;
    RealtimeClient* m_realtime = nullptr;
};

// The process-wide client, created at start-up and kept until exit. Features reach it here (or
// through the state layer's provider over it).
SupabaseClient& supabase();
bool hasSupabase();
// Installs the process-wide client (taking ownership); tests install their own.
void setSupabase(std::unique_ptr<SupabaseClient> client);

} // namespace corvane::backend
