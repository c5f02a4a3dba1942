#pragma once

// The register page's own reads and writes: a project's design stage settings, the design
// change history and the names of who made the changes.

#include "core/json/json.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <memory>

namespace corvane::backend {
class ClientCore;
}

namespace corvane::design {

inline constexpr int kDesignHistoryLimit = 100;

// Sets both design_stage and design_approach of the project row (10 s). Throws when the row
// did not come back (no such project, or no right to change it).
QCoro::Task<void> saveProjectDesignStage(std::shared_ptr<backend::ClientCore> core, QString projectId,
                                         QString stage, QString approach);

// The project's newest 100 design changes, newest first (10 s): changed_at, changed_by,
// previous, current.
QCoro::Task<QList<Json>> readDesignHistory(std::shared_ptr<backend::ClientCore> core, QString projectId);

// Display names by user id (8 s); a blank name gives no entry, and a failed read no names at all.
QCoro::Task<QMap<QString, QString>> readProfileNames(std::shared_ptr<backend::ClientCore> core,
                                                     QStringList userIds);

} // namespace corvane::design
