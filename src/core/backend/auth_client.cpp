/*
 * Keeps one user session alive against an HTTP auth service and tells listeners when it changes. A
 * session won by signing in, refreshing or opening a link goes through setSession(), which
 * replaces m_session, re-arms the refresh timer, queues a store write and then notifies.
 * initialize() should finish before other calls, since it overwrites m_session with what the store
 * held. Store writes run in turn through m_writes, and the first store failure turns m_persistent
 * off, after which the session lives in memory. Coroutines that may outlast the client check a
 * QPointer before touching it again.
 */
#include "core/backend/auth_client.h"

#include "core/async/tasks.h"
#include "core/backend/backend_error.h"
#include "core/platform/secure_storage/secure_storage.h"
#include "core/time/clock.h"

#include <QCryptographicHash>
#include <QLoggingCategory>
#include <QPointer>
#include <QRandomGenerator>
#include <QUrlQuery>

#include <algorithm>
#include <map>

Q_LOGGING_CATEGORY(lcAuth, "corvane.backend.auth")

namespace corvane::backend {

namespace {

// Applies when a refresh fails without being refused, for example on a lost connection; a refused
// refresh token is not tried again.
constexpr auto retryAfterFailedRefresh = std::chrono::seconds(10);

// The verifier sits beside the session under a derived key: a storageKey of "auth" gives
// "auth-code-verifier".
QString verifierKey(const AuthOptions& options) {
    return options.storageKey + QStringLiteral("-code-verifier");
}

// Refresh this long before expiry: a minute for the usual hour-long tokens, half the lifetime of
// very short ones.
qint64 refreshMargin(const AuthSession& session) {
    // An expiresIn of 3600 gives 60, 100 gives 50, and 0 or 1 gives 1, so the margin stays between
    // 1 and 60 seconds.
    return std::min<qint64>(60, std::max<qint64>(1, session.expiresIn / 2));
}

// Separates "the service said no" from "the service could not be asked". An AuthError with status
// 400 is a refusal; a 503, a status of 0 or another exception type is not, and the session is then
// kept.
bool isRefusal(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const AuthError& refusal) {
        return refusal.status() >= 400 && refusal.status() < 500;
    } catch (...) {
        return false;
    }
}

Json refreshBody(const QString& refreshToken) {
    Json body = Json::object();
    body["refresh_token"] = refreshToken.toStdString();
    return body;
}

// The URL alphabet without padding can go into a link or a JSON field as it is; 32 bytes become 43
// characters.
QByteArray base64Url(const QByteArray& bytes) {
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

} // namespace

// Held through a shared_ptr so that a subscription can refer to it weakly and outlive the client.
// Ids only grow, so the map walks listeners in the order they subscribed.
struct AuthClient::Listeners {
    std::map<int, std::function<void(const AuthState&)>> byId;
    int nextId = 0;
};

// The subscription held so far is cancelled before the new one is taken over, and `other` is left
// with nothing to cancel.
AuthSubscription& AuthSubscription::operator=(AuthSubscription&& other) noexcept {
    if (this != &other) {
        cancel();
        m_cancel = std::exchange(other.m_cancel, nullptr);
    }
    return *this;
}

void AuthSubscription::cancel() {
    if (m_cancel) {
        // The callback is taken out before it runs, so a second or nested cancel() does nothing.
        std::exchange(m_cancel, nullptr)();
    }
}

AuthClient::AuthClient(std::shared_ptr<ClientCore> core, std::shared_ptr<SecureStorage> storage, AuthOptions options, QObject* parent)
    : QObject(parent)
    , m_core(std::move(core))
    , m_storage(std::move(storage))
    , m_options(std::move(options))
    , m_listeners(std::make_shared<Listeners>()) {
    // A null store is replaced by one in memory, so the rest of the class can use m_storage
    // without a check.
    if (!m_storage) {
        m_storage = std::make_shared<MemorySecureStorage>();
    }
}

AuthClient::~AuthClient() = default;

qint64 AuthClient::nowSeconds() const {
    return Clock::instance().nowUtc().millisecondsSinceEpoch() / 1000;
}

// With expiresAt 10000 and a margin of 60, this turns true at second 9940.
bool AuthClient::isExpiring(const AuthSession& session) const {
    return nowSeconds() >= session.expiresAt - refreshMargin(session);
}

std::optional<AuthUser> AuthClient::currentUser() const {
    return m_session ? std::optional<AuthUser>(m_session->user) : std::nullopt;
}

// A failed read looks to the caller like a missing key. It also clears m_persistent, so later
// reads and writes skip the store instead of failing again.
QCoro::Task<std::optional<QString>> AuthClient::readStored(QString key) {
    if (!m_persistent) {
        co_return std::nullopt;
    }
    try {
        co_return co_await m_storage->read(key);
    } catch (const std::exception& error) {
        qCInfo(lcAuth) << "The secure store is unavailable; the session is kept in memory only:" << error.what();
        m_persistent = false;
    }
    co_return std::nullopt;
}

QCoro::Task<void> AuthClient::initialize() {
    const std::optional<QString> stored = co_await readStored(m_options.storageKey);
    m_codeVerifier = co_await readStored(verifierKey(m_options));
    if (stored) {
        const Json parsed = json::tryParse(stored->toUtf8());
        m_session = AuthSession::fromJson(parsed, nowSeconds());
        // Stored text that yields no session, or one without a user id, is dropped; persist() then
        // finds m_session empty and removes the entry.
        if (!m_session || m_session->user.id.isEmpty()) {
            m_session.reset();
            co_await persist();
        }
    }
    // The refresh calls tokenGrant() directly instead of refreshSession(), so no TokenRefreshed or
    // SignedOut is sent from here: listeners get one InitialSession event with the final outcome.
    if (m_session && isExpiring(*m_session)) {
        std::exception_ptr failure;
        try {
            Json body = refreshBody(m_session->refreshToken);
            AuthSession fresh = co_await tokenGrant(QStringLiteral("refresh_token"), std::move(body));
            m_session = std::move(fresh);
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure && isRefusal(failure)) {
            m_session.reset();
        }
        // Otherwise the network failed: keep the session and let the timer try again.
        co_await persist();
    }
    // A session kept although it is expiring gets a delay of 0, so with autoRefresh on the next
    // attempt is due at once.
    scheduleRefresh();
    // Sent without a session too, so listeners learn that restoring has ended.
    emitState(AuthEvent::InitialSession);
}

QCoro::Task<HttpReply> AuthClient::call(QByteArray method, QString path, Json body, QString bearer) {
    QUrl url = m_core->endpoint(path.section(QLatin1Char('?'), 0, 0));
    // The query is split off at the first '?' and set in strict mode, because callers have already
    // percent-encoded its values.
    if (path.contains(QLatin1Char('?'))) {
        url.setQuery(path.section(QLatin1Char('?'), 1), QUrl::StrictMode);
    }
    HttpRequest request;
    request.method = method;
    request.url = url;
    request.setHeader("apikey", m_core->anonKey().toUtf8());
    // Without a user's token the anonymous key also serves as the bearer.
    request.setHeader("Authorization", "Bearer " + (bearer.isEmpty() ? m_core->anonKey() : bearer).toUtf8());
    request.setHeader("Accept", "application/json");
    // A null body marks a request without content, such as the GET in getSessionFromUrl().
    if (!body.is_null()) {
        request.setHeader("Content-Type", "application/json");
        request.body = json::dumpBytes(body);
    }
    co_return co_await m_core->transport().send(std::move(request));
}

// Trades a credential for a session but leaves m_session alone; the caller decides whether to
// adopt the result and which event to send. A successful reply without a session throws, so a
// returned session was really parsed.
QCoro::Task<AuthSession> AuthClient::tokenGrant(QString grantType, Json body) {
    const HttpReply reply = co_await call("POST", QStringLiteral("/auth/v1/token?grant_type=") + grantType, std::move(body));
    if (!reply.isSuccess()) {
        throw AuthError::fromReply(reply.status, reply.body);
    }
    auto session = AuthSession::fromJson(json::tryParse(reply.body), nowSeconds());
    if (!session) {
        throw AuthError(reply.status, QStringLiteral("unexpected_reply"), QStringLiteral("The auth service answered without a session."));
    }
    co_return *session;
}

// Starts a PKCE exchange: the challenge goes out with the request now, and the verifier follows in
// exchangeCodeForSession(). The verifier is stored as well, so the emailed link can still be used
// after a restart. Each call replaces the verifier before it.
QCoro::Task<QString> AuthClient::newCodeChallenge() {
    QByteArray random(32, Qt::Uninitialized);
    QRandomGenerator::system()->generate(random.begin(), random.end());
    const QString verifier = QString::fromLatin1(base64Url(random));
    m_codeVerifier = verifier;
    co_await persistVerifier(verifier);
    // The hash covers the verifier's text, not the 32 random bytes, because the service receives
    // that text and hashes it for the comparison.
    co_return QString::fromLatin1(base64Url(QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256)));
}

QCoro::Task<AuthSession> AuthClient::signInWithPassword(QString email, QString password) {
    Json body = Json::object();
    body["email"] = email.toStdString();
    body["password"] = password.toStdString();
    AuthSession session = co_await tokenGrant(QStringLiteral("password"), std::move(body));
    // Listeners are told before the caller resumes with the session.
    setSession(session, AuthEvent::SignedIn);
    co_return session;
}

QCoro::Task<AuthResponse> AuthClient::signUp(QString email, QString password, Json data, QString emailRedirectTo) {
    const QString challenge = co_await newCodeChallenge();
    Json body = Json::object();
    body["email"] = email.toStdString();
    body["password"] = password.toStdString();
    body["data"] = data.is_object() ? data : Json::object();
    body["code_challenge"] = challenge.toStdString();
    body["code_challenge_method"] = "s256";
    QString path = QStringLiteral("/auth/v1/signup");
    if (!emailRedirectTo.isEmpty()) {
        // Encoding keeps a '?' or '&' inside the redirect address from being read as part of this
        // request's own query.
        path += QStringLiteral("?redirect_to=") + QString::fromLatin1(QUrl::toPercentEncoding(emailRedirectTo));
    }
    const HttpReply reply = co_await call("POST", path, std::move(body));
    if (!reply.isSuccess()) {
        throw AuthError::fromReply(reply.status, reply.body);
    }
    const Json parsed = json::tryParse(reply.body);
    AuthResponse response;
    // A reply with a session means the user is signed in at once. Otherwise no event is sent, and
    // the user is read from the reply's top level or, failing that, from its "user" member.
    response.session = AuthSession::fromJson(parsed, nowSeconds());
    if (response.session) {
        response.user = response.session->user;
        setSession(*response.session, AuthEvent::SignedIn);
    } else {
        response.user = AuthUser::fromJson(parsed);
        if (!response.user) {
            response.user = AuthUser::fromJson(json::member(parsed, "user"));
        }
    }
    co_return response;
}

// Leaves the session untouched. The link in the email leads back to getSessionFromUrl(), which
// needs the verifier made here.
QCoro::Task<void> AuthClient::resetPasswordForEmail(QString email, QString redirectTo) {
    const QString challenge = co_await newCodeChallenge();
    QString path = QStringLiteral("/auth/v1/recover");
    if (!redirectTo.isEmpty()) {
        path += QStringLiteral("?redirect_to=") + QString::fromLatin1(QUrl::toPercentEncoding(redirectTo));
    }
    Json body = Json::object();
    body["email"] = email.toStdString();
    body["code_challenge"] = challenge.toStdString();
    body["code_challenge_method"] = "s256";
    const HttpReply reply = co_await call("POST", path, std::move(body));
    if (!reply.isSuccess()) {
        throw AuthError::fromReply(reply.status, reply.body);
    }
}

QCoro::Task<AuthUser> AuthClient::updateUser(Json attributes) {
    if (!m_session) {
        throw AuthSessionMissingError();
    }
    const QString token = co_await accessToken();
    if (token.isEmpty()) {
        throw AuthSessionMissingError();
    }
    const HttpReply reply = co_await call("PUT", QStringLiteral("/auth/v1/user"), std::move(attributes), token);
    if (!reply.isSuccess()) {
        throw AuthError::fromReply(reply.status, reply.body);
    }
    auto user = AuthUser::fromJson(json::tryParse(reply.body));
    if (!user) {
        throw AuthError(reply.status, QStringLiteral("unexpected_reply"), QStringLiteral("The auth service answered without a user."));
    }
    // The user may have signed out while the request ran, so the session is checked again. Copying
    // the current one keeps tokens that were refreshed in the meantime.
    if (m_session) {
        AuthSession updated = *m_session;
        updated.user = *user;
        setSession(std::move(updated), AuthEvent::UserUpdated);
    }
    co_return *user;
}

// Ends the session locally first, so signing out works without a network. The old session is
// copied beforehand because its access token is still needed for the request.
QCoro::Task<void> AuthClient::signOut() {
    const std::optional<AuthSession> ending = m_session;
    clearSession();
    emitState(AuthEvent::SignedOut);
    if (!ending) {
        co_return;
    }
    try {
        HttpRequest request;
        request.method = "POST";
        request.url = m_core->endpoint(QStringLiteral("/auth/v1/logout"));
        request.url.setQuery(QStringLiteral("scope=local"));
        request.setHeader("apikey", m_core->anonKey().toUtf8());
        request.setHeader("Authorization", "Bearer " + ending->accessToken.toUtf8());
        const HttpReply reply = co_await m_core->transport().send(std::move(request));
        // With 401, 403 or 404 the service no longer accepts or knows the session, so there is
        // nothing worth logging.
        if (!reply.isSuccess() && reply.status != 401 && reply.status != 403 && reply.status != 404) {
            qCInfo(lcAuth) << "The auth service did not end the session:" << reply.status;
        }
    } catch (const std::exception& error) {
        // The device's session is gone; the service's ends with its token's lifetime.
        qCInfo(lcAuth) << "The auth service could not be told of the sign-out:" << error.what();
    }
}

QCoro::Task<AuthSession> AuthClient::refreshSession() {
    if (!m_session) {
        throw AuthSessionMissingError();
    }
    // Callers that arrive during a refresh share it, so the same refresh token is not sent twice
    // at once. A finished future, failed or not, is replaced by a new attempt.
    if (!m_refreshing.isValid() || m_refreshing.isReady()) {
        m_refreshing = SharedFuture<AuthSession>(runRefresh(m_session->refreshToken));
    }
    co_return co_await m_refreshing;
}

QCoro::Task<AuthSession> AuthClient::runRefresh(QString refreshToken) {
    QPointer<AuthClient> self(this);
    std::exception_ptr failure;
    try {
        Json body = refreshBody(refreshToken);
        AuthSession session = co_await tokenGrant(QStringLiteral("refresh_token"), std::move(body));
        // If the client is gone, the new session still goes to whoever awaits it, but nothing is
        // stored or announced.
        if (self) {
            setSession(session, AuthEvent::TokenRefreshed);
        }
        co_return session;
    } catch (...) {
        failure = std::current_exception();
    }
    // A sign-in or sign-out during the request changes m_session. The failure then concerns an old
    // token and must not end the newer session.
    if (self && m_session && m_session->refreshToken == refreshToken) {
        if (isRefusal(failure)) {
            // The refresh token is spent or revoked: the session cannot come back.
            clearSession();
            emitState(AuthEvent::SignedOut);
        } else if (m_options.autoRefresh) {
            m_refreshTimer = Clock::instance().schedule(retryAfterFailedRefresh, [self]() {
                if (self && self->m_session) {
                    fireAndForget(self->refreshSession());
                }
            });
        }
    }
    // Rethrown after the clean-up, so callers sharing this refresh all see the failure.
    std::rethrow_exception(failure);
}

QCoro::Task<AuthSession> AuthClient::exchangeCodeForSession(QString authCode) {
    // Falls back to the store when the verifier is not in memory.
    if (!m_codeVerifier) {
        m_codeVerifier = co_await readStored(verifierKey(m_options));
    }
    if (!m_codeVerifier) {
        throw AuthError(0, QStringLiteral("pkce_verifier_missing"),
                        QStringLiteral("The link's code cannot be used: it was not requested from this device."));
    }
    Json body = Json::object();
    body["auth_code"] = authCode.toStdString();
    body["code_verifier"] = m_codeVerifier->toStdString();
    AuthSession session = co_await tokenGrant(QStringLiteral("pkce"), std::move(body));
    // Dropped only after the grant succeeded; a failed exchange leaves the verifier in place for
    // another try.
    m_codeVerifier.reset();
    co_await persistVerifier(std::nullopt);
    setSession(session, AuthEvent::SignedIn);
    co_return session;
}

// Turns the link a user opened into a session. Parameters may come in the query or the fragment,
// so both are parsed; an error wins over a code, and a code over tokens.
QCoro::Task<AuthSession> AuthClient::getSessionFromUrl(QUrl url) {
    const QUrlQuery query(url);
    const QUrlQuery fragment(url.fragment());
    const bool recovery = query.queryItemValue(QStringLiteral("type")) == QLatin1String("recovery")
                          || fragment.queryItemValue(QStringLiteral("type")) == QLatin1String("recovery");
    for (const QUrlQuery* part : {&query, &fragment}) {
        if (part->hasQueryItem(QStringLiteral("error_description")) || part->hasQueryItem(QStringLiteral("error"))) {
            QString message = part->queryItemValue(QStringLiteral("error_description"), QUrl::FullyDecoded);
            // QUrlQuery does not read '+' as a space, so "Link+expired" is turned into "Link
            // expired" here.
            message.replace(QLatin1Char('+'), QLatin1Char(' '));
            throw AuthError(0, part->queryItemValue(QStringLiteral("error_code")),
                            message.isEmpty() ? part->queryItemValue(QStringLiteral("error")) : message);
        }
    }
    if (query.hasQueryItem(QStringLiteral("code"))) {
        AuthSession session = co_await exchangeCodeForSession(query.queryItemValue(QStringLiteral("code")));
        // The exchange has already sent SignedIn, so a recovery link by code produces two events,
        // SignedIn and then PasswordRecovery. The token path below sends just one.
        if (recovery) {
            emitState(AuthEvent::PasswordRecovery);
        }
        co_return session;
    }
    const QString token = fragment.queryItemValue(QStringLiteral("access_token"));
    if (token.isEmpty()) {
        throw AuthError(0, QStringLiteral("invalid_link"), QStringLiteral("The link holds no session: it is invalid or has expired."));
    }
    // The fragment holds tokens but no user. Asking for the user supplies one and shows that the
    // service accepts the token before it is adopted.
    const HttpReply reply = co_await call("GET", QStringLiteral("/auth/v1/user"), Json(), token);
    if (!reply.isSuccess()) {
        throw AuthError::fromReply(reply.status, reply.body);
    }
    Json tokens = Json::object();
    tokens["access_token"] = token.toStdString();
    tokens["refresh_token"] = fragment.queryItemValue(QStringLiteral("refresh_token")).toStdString();
    tokens["token_type"] = fragment.queryItemValue(QStringLiteral("token_type")).toStdString();
    tokens["user"] = json::tryParse(reply.body);
    bool ok = false;
    // A missing or non-numeric value leaves its key out instead of storing a misleading 0.
    if (const qint64 expiresIn = fragment.queryItemValue(QStringLiteral("expires_in")).toLongLong(&ok); ok) {
        tokens["expires_in"] = expiresIn;
    }
    if (const qint64 expiresAt = fragment.queryItemValue(QStringLiteral("expires_at")).toLongLong(&ok); ok) {
        tokens["expires_at"] = expiresAt;
    }
    auto session = AuthSession::fromJson(tokens, nowSeconds());
    setSession(*session, recovery ? AuthEvent::PasswordRecovery : AuthEvent::SignedIn);
    co_return *session;
}

// Gives an empty string when nobody is signed in. Near expiry it waits for the shared refresh,
// whose failure is thrown to the caller.
QCoro::Task<QString> AuthClient::accessToken() {
    if (!m_session) {
        co_return QString();
    }
    if (isExpiring(*m_session)) {
        const AuthSession fresh = co_await refreshSession();
        co_return fresh.accessToken;
    }
    // A copy, never the session's own field: co_return moves out of a non-const lvalue, which
    // would empty the kept token after its first use.
    QString token = m_session->accessToken;
    co_return token;
}

AuthSubscription AuthClient::onAuthStateChange(std::function<void(const AuthState&)> listener) {
    const int id = m_listeners->nextId++;
    m_listeners->byId[id] = listener;
    // A late subscriber gets the latest state at once, before it holds its subscription. Before
    // the first event there is nothing to replay.
    if (m_latest) {
        listener(*m_latest);
    }
    std::weak_ptr<Listeners> weak = m_listeners;
    return AuthSubscription([weak, id]() {
        if (auto listeners = weak.lock()) {
            listeners->byId.erase(id);
        }
    });
}

// m_session is replaced first because the three steps after it read it. The write is queued before
// listeners run, so it carries this session even if one of them signs out.
void AuthClient::setSession(AuthSession session, AuthEvent event) {
    m_session = std::move(session);
    scheduleRefresh();
    fireAndForget(persist());
    emitState(event);
}

// Sends no event itself; callers follow it with emitState(). With m_session empty, persist()
// removes the stored entry.
void AuthClient::clearSession() {
    m_session.reset();
    m_refreshTimer.reset();
    fireAndForget(persist());
}

void AuthClient::emitState(AuthEvent event) {
    m_latest = AuthState{event, m_session};
    const AuthState state = *m_latest;
    const auto listeners = m_listeners;
    // Listeners may subscribe or cancel while being called, so the loop walks a snapshot of ids
    // and looks each one up again. One cancelled midway is skipped, and one added midway is not
    // called by this loop.
    std::vector<int> ids;
    for (const auto& entry : listeners->byId) {
        ids.push_back(entry.first);
    }
    for (const int id : ids) {
        const auto found = listeners->byId.find(id);
        if (found != listeners->byId.end()) {
            // The function is copied because a listener may cancel itself, which erases the map
            // entry it is running from.
            auto listener = found->second;
            listener(state);
        }
    }
    emit authStateChanged(state);
}

void AuthClient::scheduleRefresh() {
    m_refreshTimer.reset();
    if (!m_options.autoRefresh || !m_session) {
        return;
    }
    // With expiresAt 10000, a margin of 60 and the time at 6400, the refresh is due in 3540
    // seconds. A moment already past gives 0.
    const qint64 dueIn = std::max<qint64>(0, m_session->expiresAt - refreshMargin(*m_session) - nowSeconds());
    QPointer<AuthClient> self(this);
    m_refreshTimer = Clock::instance().schedule(std::chrono::seconds(dueIn), [self]() {
        if (self && self->m_session) {
            fireAndForget(self->refreshSession());
        }
    });
}

QCoro::Task<void> AuthClient::persist() {
    if (!m_persistent) {
        co_return;
    }
    // The text is made now, not when the write's turn comes, so each queued write holds the
    // session as it was at this call.
    const std::optional<QString> text = m_session ? std::optional<QString>(json::dump(m_session->toJson())) : std::nullopt;
    co_await storeOrRemove(m_options.storageKey, text);
}

QCoro::Task<void> AuthClient::persistVerifier(std::optional<QString> verifier) {
    if (!m_persistent) {
        co_return;
    }
    co_await storeOrRemove(verifierKey(m_options), std::move(verifier));
}

QCoro::Task<void> AuthClient::storeOrRemove(QString key, std::optional<QString> text) {
    // The queued change can outlive the client, so it owns the store and key and reaches the
    // client only through the guard.
    auto storage = m_storage;
    QPointer<AuthClient> self(this);
    // Named, not a temporary of the co_await expression: the compiler mishandles such
    // temporaries' lifetimes across the suspension.
    std::function<QCoro::Task<void>()> change = [storage, key, text, self]() -> QCoro::Task<void> {
        try {
            // No text means the entry is to be removed.
            if (text) {
                co_await storage->write(key, *text);
            } else {
                co_await storage->remove(key);
            }
        } catch (const std::exception& error) {
            qCInfo(lcAuth) << "The secure store is unavailable; the session is kept in memory only:" << error.what();
            if (self) {
                self->m_persistent = false;
            }
        }
    };
    // Session and verifier writes share one chain, so the removal after a sign-out cannot be
    // overtaken by an earlier, slower write.
    co_await m_writes.run(std::move(change));
}

} // namespace corvane::backend
