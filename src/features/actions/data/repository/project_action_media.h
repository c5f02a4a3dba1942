#pragma once

// A record's photos between the database and the screen: stored references read back as data
// URLs, and inline images uploaded to storage before a save.

#include "features/actions/data/repository/project_action_items_state.h"
#include "features/actions/domain/project_action_item.h"

#include "core/json/json.h"

#include <QList>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <exception>

namespace corvane::actions {

QCoro::Task<Json> hydrateRow(StatePtr state, Json row);
// The fetched rows with their photos loaded; unless waitForAll, a slow load returns the rows as
// stored and announces itself once it has cached more.
QCoro::Task<QList<Json>> hydrateRows(StatePtr state, Json fetched, bool waitForAll);
// The row with each photo still in storage given as loaded earlier in this process, else as kept
// on this computer; others stay references. For rows shown while the backend does not answer.
Json withKeptPhotos(State& state, Json row);
// Whether the value holds a photo still in storage, not read back yet.
bool holdsStoredReference(const Json& value);

// The database form with inline images uploaded, and the paths this preparation uploaded. A
// failed walk takes back what it uploaded, unless the failure is transient (the queued write
// may still need them).
struct PreparedActionJson {
    Json databaseForm;
    QStringList uploadedPaths;
};

QCoro::Task<PreparedActionJson> prepareDatabaseJson(StatePtr state, ProjectActionItem item);
// Takes back what a failed save uploaded, unless the failure is transient; throws the failure.
QCoro::Task<void> rethrowKeepingUploadsIfTransient(StatePtr state, QStringList uploaded,
                                                   std::exception_ptr failure);

} // namespace corvane::actions
