/*
 * Limits mails and sign-ups by counting event rows in PostgreSQL against a single row of settings.
 * storeMailRateLimits has to run first, since it creates both tables and writes that row.
 * countAuthMail and countSignUp then follow one path, each inside a transaction: take the shared
 * lock, compare recent events with the limits, and either throw or insert a new event. A refusal
 * leaves before the insert, so refused requests do not lengthen the wait.
 */
#include "mail_rate_limit.h"

#include "auth_error.h"
#include "pg.h"
#include "service_schema.h"
#include "service_transaction.h"

namespace corvane::backend::auth {
namespace {

// The primary key on a column that must be true allows at most one settings row. Sign-up events
// carry no address, so the partial index on addresses holds mail events only.
constexpr char kRateLimitSchemaSql[] = R"SQL(
CREATE TABLE IF NOT EXISTS corvane_internal.auth_rate_limits (
  singleton boolean PRIMARY KEY DEFAULT true CHECK (singleton),
  mail_interval_seconds integer NOT NULL,
  mails_per_source_hour integer NOT NULL,
  signups_per_source_hour integer NOT NULL
);
CREATE TABLE IF NOT EXISTS corvane_internal.auth_rate_events (
  id bigserial PRIMARY KEY,
  kind text NOT NULL,
  address text,
  source text NOT NULL,
  at timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX IF NOT EXISTS auth_rate_events_address_idx ON corvane_internal.auth_rate_events (address, at) WHERE address IS NOT NULL;
CREATE INDEX IF NOT EXISTS auth_rate_events_source_idx ON corvane_internal.auth_rate_events (source, kind, at);
)SQL";

// Zero is accepted as well, because it switches a limit off. Empty text, "abc" and "-5" give the
// fallback, while " 0 " gives 0.
int positiveOr(const QString& text, int fallback) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok && value >= 0 ? value : fallback;
}

// One check and count at a time, so two requests at once cannot both take the last allowance.
void lockCounts(PgConnection& db) {
    // The lock lasts until the transaction ends, so it covers the insert as well as the check. It
    // must therefore be taken inside the transaction and before counting. Mails and sign-ups share
    // one key and wait for each other.
    db.exec("SELECT pg_advisory_xact_lock(hashtext('corvane-auth-rate-events'))");
}

[[noreturn]] void tooMany(const QString& code, const QString& message) {
    throw AuthError(429, code, message);
}

} // namespace

MailRateLimits MailRateLimits::fromEnvironment(const std::function<QString(const char*)>& variable) {
    MailRateLimits limits;
    // Each member's default is its own fallback, so one unusable variable leaves the other limits
    // as configured.
    limits.mailIntervalSeconds = positiveOr(variable("CORVANE_AUTH_MAIL_INTERVAL_SECONDS"), limits.mailIntervalSeconds);
    limits.mailsPerSourcePerHour = positiveOr(variable("CORVANE_AUTH_MAILS_PER_SOURCE_HOUR"), limits.mailsPerSourcePerHour);
    limits.signUpsPerSourcePerHour = positiveOr(variable("CORVANE_AUTH_SIGNUPS_PER_SOURCE_HOUR"), limits.signUpsPerSourcePerHour);
    return limits;
}

void storeMailRateLimits(PgConnection& db, const MailRateLimits& limits) {
    applyServiceSchema(db, "auth rate limits", kRateLimitSchemaSql);
    inServiceTransaction(db, [&](PgConnection& tx) {
        // The counts per source look back one hour, so rows a day old no longer affect them.
        tx.exec("DELETE FROM corvane_internal.auth_rate_events WHERE at < now() - interval '1 day'");
        // The first run inserts the row; later runs meet the conflict on singleton and overwrite
        // all three limits.
        tx.exec("INSERT INTO corvane_internal.auth_rate_limits AS l"
                " (singleton, mail_interval_seconds, mails_per_source_hour, signups_per_source_hour)"
                " VALUES (true, $1::integer, $2::integer, $3::integer)"
                " ON CONFLICT (singleton) DO UPDATE SET mail_interval_seconds = excluded.mail_interval_seconds,"
                " mails_per_source_hour = excluded.mails_per_source_hour, signups_per_source_hour = excluded.signups_per_source_hour",
                {QByteArray::number(limits.mailIntervalSeconds), QByteArray::number(limits.mailsPerSourcePerHour),
                 QByteArray::number(limits.signUpsPerSourcePerHour)});
    });
}

void countAuthMail(PgConnection& db, const QString& kind, const QString& address, const QString& source) {
    inServiceTransaction(db, [&](PgConnection& tx) {
        lockCounts(tx);
        // The first column tells whether the address had a mail within the interval, the second
        // whether the source has used up its hour. With a limit of 30, the 30th mail passes
        // because 29 are counted, and the 31st is refused. Every kind except 'signup' counts
        // together, so switching between kinds of mail gains nothing. A limit of 0 makes its
        // column false.
        const PgResult found = tx.exec(
            "SELECT"
            " l.mail_interval_seconds > 0 AND EXISTS (SELECT 1 FROM corvane_internal.auth_rate_events e"
            "   WHERE e.address = $1 AND e.kind <> 'signup' AND e.at > now() - make_interval(secs => l.mail_interval_seconds)),"
            " l.mails_per_source_hour > 0 AND (SELECT count(*) FROM corvane_internal.auth_rate_events e"
            "   WHERE e.source = $2 AND e.kind <> 'signup' AND e.at > now() - interval '1 hour') >= l.mails_per_source_hour"
            " FROM corvane_internal.auth_rate_limits l",
            {address.toUtf8(), source.toUtf8()});
        // PostgreSQL writes a true boolean as "t". Without a settings row there is no result row,
        // and nothing is refused.
        if (found.rows() > 0 && (found.value(0, 0) == "t" || found.value(0, 1) == "t")) {
            tooMany(QStringLiteral("over_email_send_rate_limit"), QStringLiteral("Email rate limit exceeded"));
        }
        // Events are stored even while a limit is off, so one switched on later already sees the
        // recent ones.
        tx.exec("INSERT INTO corvane_internal.auth_rate_events (kind, address, source) VALUES ($1, $2, $3)",
                {kind.toUtf8(), address.toUtf8(), source.toUtf8()});
    });
}

void countSignUp(PgConnection& db, const QString& source) {
    inServiceTransaction(db, [&](PgConnection& tx) {
        lockCounts(tx);
        // Only 'signup' rows count here, so mails asked for by the same source do not use up its
        // sign-ups.
        const PgResult found = tx.exec(
            "SELECT l.signups_per_source_hour > 0 AND (SELECT count(*) FROM corvane_internal.auth_rate_events e"
            "   WHERE e.source = $1 AND e.kind = 'signup' AND e.at > now() - interval '1 hour') >= l.signups_per_source_hour"
            " FROM corvane_internal.auth_rate_limits l",
            {source.toUtf8()});
        if (found.rows() > 0 && found.value(0, 0) == "t") {
            tooMany(QStringLiteral("over_request_rate_limit"), QStringLiteral("Request rate limit reached"));
        }
        tx.exec("INSERT INTO corvane_internal.auth_rate_events (kind, source) VALUES ('signup', $1)", {source.toUtf8()});
    });
}

} // namespace corvane::backend::auth
