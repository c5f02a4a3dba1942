#pragma once

#include "pg.h"

#include <QByteArray>

namespace corvane::backend {

// Sets up one of the service's own schema scripts (tables and procedures the migrations do not
// hold), once per version of the script. Its statements are idempotent, but even when there is
// nothing to do they lock live tables (ALTER TABLE ... IF NOT EXISTS takes an exclusive lock), and
// a second service started over a database in use then deadlocks with the first one's requests.
// So a script whose checksum is recorded already is not run again; starts that run scripts queue
// behind each other.
void applyServiceSchema(PgConnection& db, const QByteArray& name, const QByteArray& script);

} // namespace corvane::backend
