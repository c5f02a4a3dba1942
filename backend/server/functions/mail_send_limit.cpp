/*
 * Keeps a log of outgoing mails in the database and refuses a new one once its sender or recipient
 * has reached the hourly limit. Locking, counting and inserting share one asService call, because
 * the advisory locks last only until their transaction ends.
 */
#include "mail_send_limit.h"

#include "edge_function.h"
#include "pg.h"

namespace corvane::backend::functions {

void countOutgoingMail(FunctionContext& context, const QString& senderId, const QString& recipient, const QString& kind) {
    const Json refused = {{"ok", false}};
    context.asService([&](PgConnection& db) {
        // One sender's requests, and requests to one address, count one after another, so two at
        // once cannot both take the last mail of the hour.
        db.exec("SELECT pg_advisory_xact_lock(hashtext('outgoing-mail-sender:' || $1))", {senderId.toUtf8()});
        // Every call locks sender before recipient; keep that order, and the differing prefixes
        // that separate the two kinds of key.
        db.exec("SELECT pg_advisory_xact_lock(hashtext('outgoing-mail-recipient:' || $1))", {recipient.toUtf8()});
        const PgResult counts = db.exec(
            "SELECT (SELECT count(*) FROM app_private.outgoing_mail_sends WHERE sender = $1::uuid AND sent_at > now() - interval '1 hour'),"
            " (SELECT count(*) FROM app_private.outgoing_mail_sends WHERE recipient = $2 AND sent_at > now() - interval '1 hour')",
            {senderId.toUtf8(), recipient.toUtf8()});
        // Counts earlier mails only: with 19 logged the twentieth passes, with 20 the next is
        // refused before the insert.
        if (counts.value(0, 0).toInt() >= kMailsPerSenderPerHour) {
            throw FunctionError(429, QStringLiteral("You have sent too many emails in the last hour. Please try again later."), refused);
        }
        if (counts.value(0, 1).toInt() >= kMailsPerRecipientPerHour) {
            throw FunctionError(429, QStringLiteral("That address has been sent too many emails in the last hour. Please try again later."),
                                refused);
        }
        db.exec("INSERT INTO app_private.outgoing_mail_sends (sender, recipient, kind) VALUES ($1::uuid, $2, $3)",
                {senderId.toUtf8(), recipient.toUtf8(), kind.toUtf8()});
    });
}

} // namespace corvane::backend::functions
