#pragma once

#include <QString>
#include <QStringList>

namespace corvane::backend {

class PgConnection;

// Applies the *.sql files of `folder` in name order, each in its own transaction, skipping those
// recorded in corvane_internal.migrations. Returns the names applied now. Throws PgError naming
// the failing file in its message.
QStringList applyMigrations(PgConnection& db, const QString& folder);

} // namespace corvane::backend
