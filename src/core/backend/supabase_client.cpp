/*
 * Ties the backend parts to one shared ClientCore and holds the process-wide client. Queries and
 * buckets are made on request and share the core, which asks the auth client for a token through a
 * callback. The realtime client is created on first use and then follows sign-ins and token
 * refreshes.
 */
#include "core/backend/supabase_client.h"

#include "core/backend/realtime_client.h"

namespace corvane::backend {

namespace {

std::unique_ptr<SupabaseClient>& sharedClient() {
    static std::unique_ptr<SupabaseClient> client;
    return client;
}

} // namespace

SupabaseClient::SupabaseClient(SupabaseClientOptions options, QObject* parent)
    : QObject(parent)
    , m_core(std::make_shared<ClientCore>(options.url, options.anonKey))
    , m_auth(new AuthClient(m_core, options.sessionStorage, options.auth, this))
    , m_functions(m_core) {
    QPointer<AuthClient> auth(m_auth);
    m_core->setAccessTokenSource([auth]() -> QCoro::Task<QString> {
        if (!auth) {
            co_return QString();
        }
        co_return co_await auth->accessToken();
    });
}

SupabaseClient::~SupabaseClient() {
    // Queries and buckets share the core and may outlive this client, so the callback into auth is
    // taken out first.
    m_core->setAccessTokenSource(nullptr);
}

QCoro::Task<void> SupabaseClient::initialize() {
    co_await m_auth->initialize();
}

TableQuery SupabaseClient::from(const QString& table) const {
    return TableQuery(m_core, table, TableQuery::Kind::Table);
}

TableQuery SupabaseClient::rpc(const QString& function, Json arguments) const {
    TableQuery query(m_core, function, TableQuery::Kind::Procedure);
    // insert() merely stores the arguments as the body here; for a procedure, method() ignores the
    // action it sets.
    query.insert(std::move(arguments));
    return query;
}

StorageBucket SupabaseClient::storage(const QString& bucketId) const {
    return StorageBucket(m_core, bucketId);
}

RealtimeClient& SupabaseClient::realtime() {
    if (!m_realtime) {
        m_realtime = new RealtimeClient(m_core, this);
        QPointer<RealtimeClient> realtime(m_realtime);
        connect(m_auth, &AuthClient::authStateChanged, m_realtime, [realtime](const AuthState& state) {
            if (realtime && state.session && (state.event == AuthEvent::TokenRefreshed || state.event == AuthEvent::SignedIn)) {
                realtime->setAuth(state.session->accessToken);
            }
        });
    }
    return *m_realtime;
}

SupabaseClient& supabase() {
    // The assertion is gone in release builds, so a client must be installed before this is
    // called.
    Q_ASSERT(sharedClient());
    return *sharedClient();
}

bool hasSupabase() {
    return sharedClient() != nullptr;
}

void setSupabase(std::unique_ptr<SupabaseClient> client) {
    // Replacing the client destroys the previous one, and references taken from supabase() with
    // it.
    sharedClient() = std::move(client);
}

} // namespace corvane::backend
