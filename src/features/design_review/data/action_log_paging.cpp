/*
 * Supplies the two steps the log's loaders end with: a check that the build is still wanted, and a
 * read that gathers all pages into one list.
 */
#include "features/design_review/data/action_log_paging.h"

#include "features/design_review/domain/action_log_rows.h"

#include "core/async/completion.h"

#include <QTimer>

#include <stdexcept>

namespace corvane::design {

QCoro::Task<void> stopIfSuperseded(Ref ref) {
    Completion<void> turn;
    // A zero timer fires from the event loop, not inside this call, so events already under way
    // can dispose of the build before it is checked.
    QTimer::singleShot(0, [turn]() mutable { turn.setValue(); });
    co_await turn;
    if (!ref.isAlive()) {
        throw ProviderDisposedError();
    }
}

QCoro::Task<QList<Json>> readActionLogPages(std::shared_ptr<backend::ClientCore> core, ActionLogRead read) {
    if (read.order.isEmpty()) {
        throw std::invalid_argument("A paged read needs an order.");
    }
    QList<Json> rows;
    // Ranges include both ends: 1200 rows are read as 0-499, 500-999 and 1000-1499, and the 200
    // rows of the last page end the loop. Exactly 1000 rows cost a third, empty request.
    for (qint64 offset = 0;; offset += kActionLogPageSize) {
        backend::TableQuery query(core, read.table, backend::TableQuery::Kind::Table);
        query.select(read.columns);
        if (read.filters) {
            read.filters(query);
        }
        for (const ActionLogSortKey& key : read.order) {
            query.order(key.column, {.ascending = key.ascending, .nullsFirst = false});
        }
        query.range(offset, offset + kActionLogPageSize - 1).timeout(kActionLogPageLimit);
        const Json page = co_await query.execute();
        if (!page.is_array()) {
            throw ActionLogFormatError("The reply of " + read.table.toStdString() + " is not a list.");
        }
        for (const Json& row : page) {
            rows.append(row);
        }
        if (static_cast<qint64>(page.size()) < kActionLogPageSize) {
            break;
        }
    }
    co_return rows;
}

} // namespace corvane::design
