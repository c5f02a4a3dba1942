#pragma once

#include "auth_settings.h"
#include "login_throttle.h"
#include "mail_outbox.h"

#include "core/json/json.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace corvane::backend {
class PgConnection;
class ServiceContext;
}

namespace corvane::backend::auth {

// The signed-in caller behind a bearer token whose session is still live.
struct AuthenticatedUser {
    QString userId;
    QString sessionId;
    QString role;
    Json claims;
};

// A one-time link mailed to a user (invitation, reset, confirmation).
struct ActionLink {
    QString userId;
    QString url;
};

// Accounts, sessions and mail links: the behaviour behind /auth/v1, also called directly by the
// edge functions for their privileged steps. Every method runs its own service transaction and
// throws AuthError for a refusal the caller should see.
class AuthService {
public:
    explicit AuthService(ServiceContext& context);

    // The one instance of the running service (created on first use).
    static AuthService& instance(ServiceContext& context);

    const AuthSettings& settings() const { return m_settings; }
    const MailOutbox& outbox() const { return m_outbox; }

    void ensureSchema();

    // Answers a session object (access_token, refresh_token, user, ...) when the account is
    // usable at once, or the bare user when its address must be confirmed first.
    // `source`: the client's network address, for the limits of mail_rate_limit.h.
    Json signUp(const Json& body, const QString& redirectTo, const QString& source);
    // `source` is the client's network address, which the sign-in throttle counts by.
    Json passwordGrant(const Json& body, const QString& source);
    Json refreshGrant(const Json& body);
    Json pkceGrant(const Json& body);
    // Mails a reset link when the address belongs to an account; says nothing either way.
    void recover(const Json& body, const QString& redirectTo, const QString& source);
    // Consumes a mailed link and answers where the browser goes next (with the session in the
    // fragment, a PKCE code in the query, or the error in the fragment).
    QString verifyLink(const QString& token, const QString& type, const QString& redirectTo);
    // The same for a client posting the link's token: answers a session.
    Json verifyToken(const Json& body);

    // The service's own password page (when it stands in for the web application): whether the
    // link is still usable, without spending it, and spending it to set the account's password.
    bool linkUsable(const QString& token, const QString& type);
    void finishLinkWithPassword(const QString& token, const QString& type, const QString& password);

    // The caller of `Authorization: Bearer ...`; throws AuthError 401/403 otherwise.
    AuthenticatedUser authenticate(const QByteArray& authorizationHeader);
    Json user(const QString& userId);
    Json updateUser(const AuthenticatedUser& caller, const Json& body, const QString& source);
    void logout(const AuthenticatedUser& caller, const QString& scope);

    // Privileged steps (service key on the admin routes, or the edge functions).
    Json adminCreateUser(const Json& body);
    Json adminUpdateUser(const QString& userId, const Json& body);
    void adminDeleteUser(const QString& userId);
    Json adminListUsers(int page, int perPage);
    std::optional<QString> userIdByEmail(const QString& email);
    // Ends every open session of the account (their refresh tokens stop working), except
    // `keepSessionId` when given.
    void endSessions(const QString& userId, const QString& keepSessionId = {});
    // Creates the account when the address has none (unconfirmed, no password) and returns a
    // one-time link that signs the invitee in and lands on `redirectTo`. Opening it accepts the
    // workspace invitation `invitationId` (none when empty) and no other.
    ActionLink invitationLink(const QString& email, const Json& data, const QString& redirectTo,
                              const QString& invitationId = {});

private:
    Json issueSession(PgConnection& db, const QString& userId, const QString& method);
    // The token grant's answer for an open session: a fresh access token and the given refresh token.
    Json sessionReply(PgConnection& db, const QString& userId, const QString& sessionId, const QString& method,
                      const QByteArray& refreshToken);
    Json userJson(PgConnection& db, const QString& userId);
    // `invitationId`: the workspace invitation the link accepts (invitations and an invited
    // address's sign-up), else empty.
    QString createLink(PgConnection& db, const QString& userId, const QString& kind,
                       const QString& redirectTo, const QString& challenge, const QString& method,
                       const QString& invitationId = {});
    struct ConsumedLink {
        QString userId;
        QString kind;
        QString redirectTo;
        QString challenge;
        QString challengeMethod;
        QString invitationId;
    };
    ConsumedLink consumeLink(PgConnection& db, const QString& tokenHash, const QString& type);
    // The link behind `tokenHash` when it is of `type`, unused and unexpired; locked with FOR UPDATE.
    std::optional<ConsumedLink> usableLink(PgConnection& db, const QString& tokenHash, const QString& type);
    // A new password was stored: an account handed over by an invitation joins its workspaces now.
    void passwordWasSet(PgConnection& db, const QString& userId);
    void sendLinkMail(const QString& to, const QString& kind, const QString& link);

    ServiceContext& m_context;
    const AuthSettings& m_settings;
    MailOutbox m_outbox;
    LoginThrottle m_throttle;
};

// Helpers shared with the routes and functions.
QString normalisedEmail(const QString& email);
bool isValidEmail(const QString& email);
QString sha256Hex(const QByteArray& data);
QByteArray randomToken(int bytes = 32);

} // namespace corvane::backend::auth
