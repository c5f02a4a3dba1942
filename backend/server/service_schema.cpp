/*
 * Applies a schema script once per content version, found by name and SHA-256 checksum, with the
 * script and its record in a single transaction. A script that fails is therefore not recorded and
 * runs again at the next call.
 */
#include "service_schema.h"

#include "service_transaction.h"

#include <QCryptographicHash>

namespace corvane::backend {

void applyServiceSchema(PgConnection& db, const QByteArray& name, const QByteArray& script) {
    const QByteArray checksum = QCryptographicHash::hash(script, QCryptographicHash::Sha256).toHex();
    inServiceTransaction(db, [&](PgConnection& tx) {
        // Taken before the first CREATE and held until the transaction ends, so two starts cannot
        // create the schema or table at once.
        tx.exec("SELECT pg_advisory_xact_lock(hashtext('corvane-service-schemas'))");
        tx.execScript("CREATE SCHEMA IF NOT EXISTS corvane_internal;"
                      "CREATE TABLE IF NOT EXISTS corvane_internal.service_schemas ("
                      " name text PRIMARY KEY, checksum text NOT NULL, applied_at timestamptz NOT NULL DEFAULT now());");
        if (tx.exec("SELECT 1 FROM corvane_internal.service_schemas WHERE name = $1 AND checksum = $2", {name, checksum})
                .rows() > 0) {
            return;
        }
        tx.execScript(script);
        tx.exec("INSERT INTO corvane_internal.service_schemas (name, checksum) VALUES ($1, $2)"
                " ON CONFLICT (name) DO UPDATE SET checksum = excluded.checksum, applied_at = now()",
                {name, checksum});
    });
}

} // namespace corvane::backend
