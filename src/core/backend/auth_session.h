#pragma once

#include "core/json/json.h"

#include <QString>

#include <optional>

namespace corvane::backend {

// The signed-in account as the auth service describes it.
struct AuthUser {
    QString id;
    QString email;
    Json userMetadata = Json::object();
    Json appMetadata = Json::object();
    // The whole user object as it came.
    Json raw = Json::object();

    static std::optional<AuthUser> fromJson(const Json& value);
};

struct AuthSession {
    QString accessToken;
    QString refreshToken;
    QString tokenType = QStringLiteral("bearer");
    qint64 expiresIn = 0;
    // Seconds since the epoch at which the access token expires.
    qint64 expiresAt = 0;
    AuthUser user;

    // A token reply of the auth service; `nowSeconds` fills expiresAt when the reply has none.
    static std::optional<AuthSession> fromJson(const Json& value, qint64 nowSeconds);
    Json toJson() const;
};

enum class AuthEvent { InitialSession, SignedIn, SignedOut, TokenRefreshed, UserUpdated, PasswordRecovery };

// One item of the auth state stream: what happened, and the session that follows it (none after a
// sign-out, or at start when nobody is signed in).
struct AuthState {
    AuthEvent event = AuthEvent::InitialSession;
    std::optional<AuthSession> session;

    std::optional<QString> userId() const {
        return session ? std::optional<QString>(session->user.id) : std::nullopt;
    }
};

// What a sign-up returns: a session when the account needs no e-mail confirmation, else only the
// new user.
struct AuthResponse {
    std::optional<AuthSession> session;
    std::optional<AuthUser> user;
};

} // namespace corvane::backend
