#pragma once

#include "pg.h"

#include <stdexcept>
#include <type_traits>
#include <utility>

namespace corvane::backend {

// Runs `work` in one transaction on `db` as the service itself (no caller role), committing when
// it returns and rolling back when it throws. The auth, storage and function surfaces use it for
// the bookkeeping that no caller may touch directly. Never nested inside a caller's transaction.
template <typename Work>
auto inServiceTransaction(PgConnection& db, Work&& work) -> decltype(work(db)) {
    if (db.inTransaction()) {
        throw std::logic_error("a service transaction cannot run inside another transaction");
    }
    db.exec("BEGIN");
    try {
        if constexpr (std::is_void_v<decltype(work(db))>) {
            std::forward<Work>(work)(db);
            db.exec("COMMIT");
        } else {
            auto result = std::forward<Work>(work)(db);
            db.exec("COMMIT");
            return result;
        }
    } catch (...) {
        if (db.isOpen() && db.inTransaction()) {
            try {
                db.exec("ROLLBACK");
            } catch (const PgError&) {
            }
        }
        throw;
    }
}

} // namespace corvane::backend
