#pragma once

#include "core/async/serial_chain.h"
#include "core/async/shared_future.h"
#include "core/backend/auth_session.h"
#include "core/backend/client_core.h"
#include "core/backend/http_transport.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace corvane {
class ScheduledCall;
class SecureStorage;
}

namespace corvane::backend {

struct AuthOptions {
    // Where the session is kept in the secure store.
    QString storageKey = QStringLiteral("corvane.auth.session.v1");
    // Refresh the access token by itself shortly before it expires.
    bool autoRefresh = true;
};

// Ends a listener's subscription to the auth state when destroyed.
class AuthSubscription {
public:
    AuthSubscription() = default;
    AuthSubscription(std::function<void()> cancel) : m_cancel(std::move(cancel)) {}
    AuthSubscription(AuthSubscription&& other) noexcept : m_cancel(std::exchange(other.m_cancel, nullptr)) {}
    AuthSubscription& operator=(AuthSubscription&& other) noexcept;
    ~AuthSubscription() { cancel(); }
    void cancel();

private:
    std::function<void()> m_cancel;
};

// The auth service: password sign-in and sign-up, recovery with a return address (PKCE), password
// update, sign-out, the session and its automatic refresh, and the auth state stream. The session
// is kept in a secure store and restored by initialize(); where the store cannot be used the
// session is kept in memory only. Refusals throw AuthError with the service's message unchanged.
class AuthClient : public QObject {
    Q_OBJECT

public:
    AuthClient(std::shared_ptr<ClientCore> core, std::shared_ptr<SecureStorage> storage, AuthOptions options = {}, QObject* parent = nullptr);
    ~AuthClient() override;

    // Restores the kept session (refreshing it when it has expired) and announces the initial
    // state. Call once, before the first data call.
    QCoro::Task<void> initialize();

    const std::optional<AuthSession>& currentSession() const { return m_session; }
    std::optional<AuthUser> currentUser() const;
    // False once the secure store failed: the session then lives in memory only.
    bool persistsSession() const { return m_persistent; }

    QCoro::Task<AuthSession> signInWithPassword(QString email, QString password);
    // `data` becomes the new user's metadata; `emailRedirectTo` the confirmation link's target.
    QCoro::Task<AuthResponse> signUp(QString email, QString password, Json data = Json::object(), QString emailRedirectTo = {});
    // Sends the recovery e-mail; its link leads to `redirectTo`.
    QCoro::Task<void> resetPasswordForEmail(QString email, QString redirectTo = {});
    // Changes the signed-in user ({"password": ...}, {"data": {...}}); AuthSessionMissingError
    // without a session.
    QCoro::Task<AuthUser> updateUser(Json attributes);
    // Ends the session on the service and on this device. The device's session is removed even
    // when the service cannot be told.
    QCoro::Task<void> signOut();
    QCoro::Task<AuthSession> refreshSession();
    // The PKCE code of a confirmation or recovery link, exchanged with the verifier kept here.
    QCoro::Task<AuthSession> exchangeCodeForSession(QString authCode);
    // A link the auth service redirected to: "?code=..." (PKCE) or "#access_token=...".
    QCoro::Task<AuthSession> getSessionFromUrl(QUrl url);

    // A valid access token (refreshed first when it is about to expire), or empty signed out.
    QCoro::Task<QString> accessToken();

    // Calls `listener` with the latest state at once (when there is one) and with every later
    // one, until the subscription is gone.
    [[nodiscard]] AuthSubscription onAuthStateChange(std::function<void(const AuthState&)> listener);
    const std::optional<AuthState>& latestState() const { return m_latest; }

signals:
    void authStateChanged(const corvane::backend::AuthState& state);

private:
    struct Listeners;

    QCoro::Task<HttpReply> call(QByteArray method, QString path, Json body, QString bearer = {});
    QCoro::Task<AuthSession> tokenGrant(QString grantType, Json body);
    QCoro::Task<AuthSession> runRefresh(QString refreshToken);
    QCoro::Task<void> persist();
    QCoro::Task<void> persistVerifier(std::optional<QString> verifier);
    // Writes `text` under `key` in the secure store, or removes the key when there is none.
    QCoro::Task<void> storeOrRemove(QString key, std::optional<QString> text);
    QCoro::Task<std::optional<QString>> readStored(QString key);
    QCoro::Task<QString> newCodeChallenge();
    void setSession(AuthSession session, AuthEvent event);
    void clearSession();
    void emitState(AuthEvent event);
    void scheduleRefresh();
    qint64 nowSeconds() const;
    bool isExpiring(const AuthSession& session) const;

    std::shared_ptr<ClientCore> m_core;
    std::shared_ptr<SecureStorage> m_storage;
    AuthOptions m_options;
    bool m_persistent = true;
    std::optional<AuthSession> m_session;
    std::optional<QString> m_codeVerifier;
    std::optional<AuthState> m_latest;
    std::shared_ptr<Listeners> m_listeners;
    SharedFuture<AuthSession> m_refreshing;
    bool m_refreshInFlight = false;
    std::unique_ptr<ScheduledCall> m_refreshTimer;
    SerialChain m_writes;
};

} // namespace corvane::backend
