#pragma once

// Limits on what anyone can have the auth surface do for free: mails it sends to an address of
// the caller's choice (password recovery, login change) and new accounts (each with a company of
// its own). Per address, one such mail per interval, as a hosted project allows; per source (the
// client's network address), a number of mails and of sign-ups an hour. Beyond them: 429, and
// nothing is sent or created.
//
// The limits are settings of the service (environment, read at start) and are kept in
// corvane_internal.auth_rate_limits, where the counts live too, so every worker reads the same;
// 0 turns a limit off.
//   CORVANE_AUTH_MAIL_INTERVAL_SECONDS     seconds between two such mails to one address (60)
//   CORVANE_AUTH_MAILS_PER_SOURCE_HOUR     such mails one source may ask for in an hour (30)
//   CORVANE_AUTH_SIGNUPS_PER_SOURCE_HOUR   sign-ups from one source in an hour (30)

#include <QString>

#include <functional>

namespace corvane::backend {
class PgConnection;
}

namespace corvane::backend::auth {

struct MailRateLimits {
    int mailIntervalSeconds = 60;
    int mailsPerSourcePerHour = 30;
    int signUpsPerSourcePerHour = 30;

    static MailRateLimits fromEnvironment(const std::function<QString(const char*)>& variable);
};

// Creates the tables (idempotent) and stores `limits` as the service's current ones.
void storeMailRateLimits(PgConnection& db, const MailRateLimits& limits);

// Counts one mail of `kind` to `address` asked for from `source`, or throws AuthError 429 when the
// address or the source has had its share (nothing is counted then). Runs in its own transaction.
void countAuthMail(PgConnection& db, const QString& kind, const QString& address, const QString& source);

// As countAuthMail, for a sign-up from `source`.
void countSignUp(PgConnection& db, const QString& source);

} // namespace corvane::backend::auth
