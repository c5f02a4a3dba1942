#include "core/backend/auth_session.h"

namespace corvane::backend {

std::optional<AuthUser> AuthUser::fromJson(const Json& value) {
    const auto id = json::trimmedText(json::member(value, "id"));
    if (!id) {
        return std::nullopt;
    }
    AuthUser user;
    user.id = *id;
    user.email = json::textOr(json::member(value, "email"));
    user.userMetadata = json::object(json::member(value, "user_metadata"));
    user.appMetadata = json::object(json::member(value, "app_metadata"));
    user.raw = value;
    return user;
}

std::optional<AuthSession> AuthSession::fromJson(const Json& value, qint64 nowSeconds) {
    const auto accessToken = json::trimmedText(json::member(value, "access_token"));
    if (!accessToken) {
        return std::nullopt;
    }
    AuthSession session;
    session.accessToken = *accessToken;
    session.refreshToken = json::textOr(json::member(value, "refresh_token"));
    session.tokenType = json::textOr(json::member(value, "token_type"), QStringLiteral("bearer"));
    session.expiresIn = json::wholeNumber(json::member(value, "expires_in")).value_or(3600);
    session.expiresAt = json::wholeNumber(json::member(value, "expires_at")).value_or(nowSeconds + session.expiresIn);
    if (auto user = AuthUser::fromJson(json::member(value, "user"))) {
        session.user = std::move(*user);
    }
    return session;
}

Json AuthSession::toJson() const {
    return Json{{"access_token", accessToken.toStdString()},
                {"token_type", tokenType.toStdString()},
                {"expires_in", expiresIn},
                {"expires_at", expiresAt},
                {"refresh_token", refreshToken.toStdString()},
                {"user", user.raw}};
}

} // namespace corvane::backend
