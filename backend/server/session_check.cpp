/*
 * Answers whether a user's sessions are still open by querying the session and user tables over
 * one connection, opened at the first query. Both methods turn away malformed ids before taking
 * the mutex, then hold it through the query because they share the connection.
 */
#include "session_check.h"

#include <QUuid>

namespace corvane::backend {
namespace {

bool isUuidText(const QString& text) {
    // The length of 36 admits the plain hyphenated form, not the braced one QUuid also parses.
    // Other text could make the ::uuid casts raise an error.
    return text.size() == 36 && !QUuid::fromString(text).isNull();
}

} // namespace

SessionCheck::SessionCheck(QByteArray databaseUrl) : m_databaseUrl(std::move(databaseUrl)) {}

SessionCheck::~SessionCheck() = default;

bool SessionCheck::isOpen(const QString& sessionId, const QString& userId) {
    if (!isUuidText(sessionId) || !isUuidText(userId)) {
        return false;
    }
    const std::lock_guard lock(m_mutex);
    if (!m_connection || !m_connection->isOpen()) {
        // Reset first, so that if connecting throws, the member stays empty and the next call
        // tries again.
        m_connection.reset();
        m_connection = std::make_unique<PgConnection>(m_databaseUrl);
    }
    const PgResult found = m_connection->exec(
        "SELECT 1 FROM corvane_internal.auth_sessions s JOIN auth.users u ON u.id = s.user_id"
        " WHERE s.id = $1::uuid AND s.user_id = $2::uuid AND s.revoked_at IS NULL AND u.deleted_at IS NULL",
        {sessionId.toUtf8(), userId.toUtf8()});
    return found.rows() > 0;
}

QSet<QString> SessionCheck::openAmong(const QStringList& sessionIds, const QString& userId) {
    QSet<QString> open;
    QStringList wellFormed;
    for (const QString& id : sessionIds) {
        if (isUuidText(id)) wellFormed << id;
    }
    if (wellFormed.isEmpty() || !isUuidText(userId)) {
        return open;
    }
    const std::lock_guard lock(m_mutex);
    if (!m_connection || !m_connection->isOpen()) {
        m_connection.reset();
        m_connection = std::make_unique<PgConnection>(m_databaseUrl);
    }
    // Checked ids hold only hex digits and hyphens, so joining them with commas forms a valid
    // array literal.
    const PgResult found = m_connection->exec(
        "SELECT s.id::text FROM corvane_internal.auth_sessions s JOIN auth.users u ON u.id = s.user_id"
        " WHERE s.id = ANY ($1::uuid[]) AND s.user_id = $2::uuid AND s.revoked_at IS NULL AND u.deleted_at IS NULL",
        {("{" + wellFormed.join(QLatin1Char(',')) + "}").toUtf8(), userId.toUtf8()});
    for (int row = 0; row < found.rows(); ++row) {
        open.insert(found.text(row, 0));
    }
    return open;
}

} // namespace corvane::backend
