#pragma once

#include "pg.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <mutex>

namespace corvane::backend {

// Whether the session an access token names is still open. An access token lives on until it
// expires, but a sign-out, a reused refresh token or a changed login ends its session at once;
// every surface that accepts a user's token asks this first. Safe from any thread: it keeps one
// private connection behind a lock, apart from the connections requests use.
class SessionCheck {
public:
    explicit SessionCheck(QByteArray databaseUrl);
    ~SessionCheck();

    // True when the session is open, belongs to `userId` and the account is not deleted.
    // Throws PgError when the database cannot be asked.
    bool isOpen(const QString& sessionId, const QString& userId);
    // Which of `sessionIds` are open sessions of `userId` (as isOpen, in one query).
    QSet<QString> openAmong(const QStringList& sessionIds, const QString& userId);

private:
    QByteArray m_databaseUrl;
    std::mutex m_mutex;
    std::unique_ptr<PgConnection> m_connection;
};

} // namespace corvane::backend
