/*
 * Brings a database up to date with a folder of SQL files. A table in that database records the
 * name and SHA-256 of each applied file; names found there are skipped, the rest run in name
 * order, and the newly applied names are returned. Each file commits on its own, so when one
 * fails, those before it stay applied.
 */
#include "migrations.h"

#include "pg.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QHash>
#include <QFile>

namespace corvane::backend {

QStringList applyMigrations(PgConnection& db, const QString& folder) {
    db.execScript("CREATE SCHEMA IF NOT EXISTS corvane_internal;"
                  "CREATE TABLE IF NOT EXISTS corvane_internal.migrations ("
                  " name text PRIMARY KEY, checksum text, applied_at timestamptz NOT NULL DEFAULT now());");
    const PgResult done = db.exec("SELECT name, coalesce(checksum, '') FROM corvane_internal.migrations");
    QHash<QString, QString> applied;
    for (int row = 0; row < done.rows(); ++row) {
        applied.insert(done.text(row, 0), done.text(row, 1));
    }
    QStringList now;
    // Names sort as text, so 10_b.sql runs before 2_a.sql unless numbers are zero-padded.
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QString& name : files) {
        QFile file(QDir(folder).filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            throw PgError(QStringLiteral("58P01"), QStringLiteral("cannot read migration %1").arg(name));
        }
        const QByteArray script = file.readAll();
        const QString checksum = QString::fromLatin1(QCryptographicHash::hash(script, QCryptographicHash::Sha256).toHex());
        if (applied.contains(name)) {
            // An applied file edited afterwards leaves this database unlike a fresh one; say so,
            // but keep serving the data that is there.
            if (applied.value(name) != checksum) {
                qWarning().noquote() << "corvane-backend:" << name
                                     << "changed after it was applied; run scripts/backend reset for a fresh database";
            }
            continue;
        }
        // The script and its row commit together, so a failed script is never recorded as applied.
        // A script must not hold its own COMMIT, nor statements PostgreSQL refuses inside a
        // transaction, such as VACUUM.
        db.execScript("BEGIN");
        try {
            db.execScript(script);
            db.exec("INSERT INTO corvane_internal.migrations(name, checksum) VALUES ($1, $2)",
                    {name.toUtf8(), checksum.toUtf8()});
            db.execScript("COMMIT");
        } catch (const PgError& error) {
            // Ends the failed transaction, which would otherwise make PostgreSQL refuse further
            // statements on this connection.
            db.execScript("ROLLBACK");
            throw PgError(error.sqlState(), QStringLiteral("%1: %2").arg(name, error.message()),
                          error.detail(), error.hint());
        }
        now << name;
    }
    return now;
}

} // namespace corvane::backend
