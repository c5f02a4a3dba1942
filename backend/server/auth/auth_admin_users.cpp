// The admin surface of the auth service: users created, changed, deleted and listed with the
// service key, and the invitation links sent to new members.

#include "auth_service.h"

#include "auth_body_checks.h"
#include "auth_error.h"
#include "auth_schema.h"
#include "password_hash.h"
#include "pg.h"
#include "service_context.h"
#include "service_transaction.h"

#include <algorithm>

namespace corvane::backend::auth {

// Checks the body and hashes the password before the transaction opens, so a refused body touches
// no table and hashing takes up no transaction time.
Json AuthService::adminCreateUser(const Json& body) {
    const QString email = normalisedEmail(bodyText(body, "email"));
    checkEmail(email);
    const auto password = json::text(json::member(body, "password"));
    if (password) {
        checkPasswordStrength(*password, m_settings.minimumPasswordLength);
    }
    const bool confirmed = json::boolean(json::member(body, "email_confirm")).value_or(false);
    const Json userData = json::object(json::member(body, "user_metadata"));
    Json appData = json::object(json::member(body, "app_metadata"));
    // Set after the caller's app_metadata is copied, so these two keys overwrite whatever the body
    // sent for them.
    appData["provider"] = "email";
    appData["providers"] = Json::array({"email"});
    const QByteArray hash = password ? hashPassword(*password) : QByteArray();
    return inServiceTransaction(m_context.database(), [&](PgConnection& db) {
        if (db.exec("SELECT 1 FROM auth.users WHERE lower(email) = $1", {email.toUtf8()}).rows() > 0) {
            throw AuthError(422, QStringLiteral("email_exists"),
                            QStringLiteral("A user with this email address has already been registered"));
        }
        // Without a password the hash column gets SQL NULL rather than empty text. The CASE has no
        // ELSE, so an unconfirmed account gets a null confirmation time.
        const PgResult inserted = db.exec(
            "INSERT INTO auth.users (email, encrypted_password, raw_user_meta_data, raw_app_meta_data, email_confirmed_at)"
            " VALUES ($1, $2, $3::jsonb, $4::jsonb, CASE WHEN $5::boolean THEN now() END) RETURNING id::text",
            {email.toUtf8(), hash.isEmpty() ? PgParam() : PgParam(hash), json::dumpBytes(userData),
             json::dumpBytes(appData), confirmed ? "true" : "false"});
        return userJson(db, inserted.text(0, 0));
    });
}

// Applies just the fields the body carries, one UPDATE each in a single transaction, so a refusal
// halfway undoes the earlier ones. The id is compared as text, so a malformed id ends in the 404
// instead of a uuid cast error.
Json AuthService::adminUpdateUser(const QString& userId, const Json& body) {
    const QString email = normalisedEmail(bodyText(body, "email"));
    if (!email.isEmpty()) {
        checkEmail(email);
    }
    const auto password = json::text(json::member(body, "password"));
    if (password) {
        checkPasswordStrength(*password, m_settings.minimumPasswordLength);
    }
    return inServiceTransaction(m_context.database(), [&](PgConnection& db) {
        // The row lock lasts until the transaction ends, so two edits of one account merge their
        // metadata one after the other and neither writes back a stale copy.
        const PgResult current = db.exec(
            "SELECT raw_user_meta_data::text, raw_app_meta_data::text FROM auth.users WHERE id::text = $1 FOR UPDATE",
            {userId.toUtf8()});
        if (current.rows() == 0) {
            throw AuthError(404, QStringLiteral("user_not_found"), QStringLiteral("User not found"));
        }
        if (!email.isEmpty()) {
            // The account's own row is left out, so sending its present address again is accepted.
            if (db.exec("SELECT 1 FROM auth.users WHERE lower(email) = $1 AND id::text <> $2",
                        {email.toUtf8(), userId.toUtf8()}).rows() > 0) {
                throw AuthError(422, QStringLiteral("email_exists"),
                                QStringLiteral("A user with this email address has already been registered"));
            }
            // Clearing email_change also disarms a confirmation link mailed earlier: consumeLink
            // moves the login only while that column is not null.
            db.exec("UPDATE auth.users SET email = $2, email_change = NULL, updated_at = now() WHERE id::text = $1",
                    {userId.toUtf8(), email.toUtf8()});
        }
        if (password) {
            db.exec("UPDATE auth.users SET encrypted_password = $2, updated_at = now() WHERE id::text = $1",
                    {userId.toUtf8(), hashPassword(*password)});
        }
        // Merged, not replaced: stored {"a":1,"b":2} with {"b":null,"c":3} in the body becomes
        // {"a":1,"c":3}.
        if (json::member(body, "user_metadata").is_object()) {
            db.exec("UPDATE auth.users SET raw_user_meta_data = $2::jsonb, updated_at = now() WHERE id::text = $1",
                    {userId.toUtf8(),
                     json::dumpBytes(mergedMetadata(json::tryParse(current.value(0, 0)), body["user_metadata"]))});
        }
        if (json::member(body, "app_metadata").is_object()) {
            db.exec("UPDATE auth.users SET raw_app_meta_data = $2::jsonb, updated_at = now() WHERE id::text = $1",
                    {userId.toUtf8(),
                     json::dumpBytes(mergedMetadata(json::tryParse(current.value(0, 1)), body["app_metadata"]))});
        }
        if (json::boolean(json::member(body, "email_confirm")).value_or(false)) {
            // The coalesce keeps the first confirmation time. A false or missing email_confirm
            // changes nothing, so this call cannot take a confirmation back.
            db.exec("UPDATE auth.users SET email_confirmed_at = coalesce(email_confirmed_at, now()) WHERE id::text = $1",
                    {userId.toUtf8()});
        }
        return userJson(db, userId);
    });
}

// The account's sessions, refresh tokens, links and PKCE codes go with it through ON DELETE
// CASCADE. Zero affected rows means that no account has this id.
void AuthService::adminDeleteUser(const QString& userId) {
    inServiceTransaction(m_context.database(), [&](PgConnection& db) {
        if (db.exec("DELETE FROM auth.users WHERE id::text = $1", {userId.toUtf8()}).affectedRows() == 0) {
            throw AuthError(404, QStringLiteral("user_not_found"), QStringLiteral("User not found"));
        }
    });
}

Json AuthService::adminListUsers(int page, int perPage) {
    page = std::max(page, 1);
    perPage = std::clamp(perPage, 1, 1000);
    return inServiceTransaction(m_context.database(), [&](PgConnection& db) {
        // The id breaks ties between equal creation times, so the order is the same for each page.
        // Pages count from 1: page 3 with 50 per page gives LIMIT 50 OFFSET 100.
        const PgResult rows = db.exec(
            "SELECT corvane_internal.auth_user_json(u)::text FROM auth.users u ORDER BY u.created_at, u.id"
            " LIMIT $1::int OFFSET $2::int",
            {QByteArray::number(perPage), QByteArray::number((page - 1) * perPage)});
        Json users = Json::array();
        for (int row = 0; row < rows.rows(); ++row) {
            users.push_back(json::parse(rows.value(row, 0)));
        }
        return Json{{"users", users}, {"aud", "authenticated"}};
    });
}

// Ends the account's open sessions except keepSessionId. When that is empty the parameter is null,
// and IS DISTINCT FROM NULL holds for each id, so all of them end; a plain <> would yield null and
// end none.
void AuthService::endSessions(const QString& userId, const QString& keepSessionId) {
    inServiceTransaction(m_context.database(), [&](PgConnection& db) {
        db.exec("UPDATE corvane_internal.auth_sessions SET revoked_at = now()"
                " WHERE user_id::text = $1 AND revoked_at IS NULL AND id::text IS DISTINCT FROM $2",
                {userId.toUtf8(), keepSessionId.isEmpty() ? PgParam() : PgParam(keepSessionId.toUtf8())});
    });
}

std::optional<QString> AuthService::userIdByEmail(const QString& email) {
    return inServiceTransaction(m_context.database(), [&](PgConnection& db) -> std::optional<QString> {
        const PgResult found = db.exec("SELECT id::text FROM auth.users WHERE lower(email) = $1",
                                       {normalisedEmail(email).toUtf8()});
        if (found.rows() == 0) {
            return std::nullopt;
        }
        return found.text(0, 0);
    });
}

// Finds or creates the account of an invited address and returns its link; mailing it is left to
// the caller. `data` is used only for a new row, so an existing account keeps its metadata. A new
// account has no password until the link's holder sets one.
ActionLink AuthService::invitationLink(const QString& rawEmail, const Json& data, const QString& redirectTo,
                                      const QString& invitationId) {
    const QString email = normalisedEmail(rawEmail);
    checkEmail(email);
    return inServiceTransaction(m_context.database(), [&](PgConnection& db) {
        PgResult found = db.exec("SELECT id::text FROM auth.users WHERE lower(email) = $1", {email.toUtf8()});
        QString userId;
        if (found.rows() > 0) {
            userId = found.text(0, 0);
        } else {
            const PgResult inserted = db.exec(
                "INSERT INTO auth.users (email, raw_user_meta_data, raw_app_meta_data, invited_at)"
                " VALUES ($1, $2::jsonb, '{\"provider\":\"email\",\"providers\":[\"email\"]}'::jsonb, now())"
                " RETURNING id::text",
                {email.toUtf8(), json::dumpBytes(json::object(data))});
            userId = inserted.text(0, 0);
        }
        // Made in the same transaction as the account, so a failure to store the link leaves no
        // new account behind.
        return ActionLink{userId, createLink(db, userId, QStringLiteral("invite"), redirectTo, QString(), QString(), invitationId)};
    });
}

} // namespace corvane::backend::auth
