#pragma once

#include <QString>
#include <QStringList>

namespace corvane::backend {

class PgConnection;

// Applies the *.sql files of `folder` in name order, each in its own transaction, skipping those
// recorded in corvane_internal.migrations (an applied file whose text changed since is reported
// as a warning). Returns the names applied now. Throws PgError naming the failing file.
QStringList applyMigrations(PgConnection& db, const QString& folder);

} // namespace corvane::backend
