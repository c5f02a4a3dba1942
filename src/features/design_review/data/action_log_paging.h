#pragma once

// The one paged read behind every list the review and actions log reads: pages of 500 rows in an
// explicit order (nulls last), each answered within 15 s, until the first page that is not full.

#include "core/backend/client_core.h"
#include "core/backend/table_query.h"
#include "core/json/json.h"
#include "core/state/ref.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>

namespace corvane::design {

inline constexpr qint64 kActionLogPageSize = 500;
inline constexpr std::chrono::seconds kActionLogPageLimit{15};

struct ActionLogSortKey {
    QString column;
    bool ascending = true;
};

struct ActionLogRead {
    QString table;
    QString columns = QStringLiteral("*");
    // Applied to every page's request.
    std::function<void(backend::TableQuery&)> filters;
    // Must not be empty: without an order pages could overlap or skip rows.
    QList<ActionLogSortKey> order;
};

// Stops a build that was superseded while it waited for a source it watches. That source's
// arrival rebuilds this one only once the change has been handed round, after the waiting
// build resumed; so the check waits one turn of the event loop, else both builds would read.
// Await it after the build's last watch, right before its reads: a build paused between two
// watches would let the sources it watched alone be dropped, and watching them again reloads them.
QCoro::Task<void> stopIfSuperseded(Ref ref);

// All rows, page after page. A page that fails or passes its time-out fails the whole read
// (TimeoutError, BackendError, ...); a reply that is no list throws ActionLogFormatError.
QCoro::Task<QList<Json>> readActionLogPages(std::shared_ptr<backend::ClientCore> core, ActionLogRead read);

} // namespace corvane::design
