/*
 * Wraps libpq so that callers get results that free themselves and a PgError in place of status
 * codes. Both exec and execScript pass the raw PGresult to checked, which either returns it
 * wrapped or throws with the server's SQLSTATE, message, detail and hint. A connection that cannot
 * be opened throws from the constructor, so isOpen on a finished object tells whether the link has
 * dropped since.
 */
#include "pg.h"

namespace corvane::backend {

PgError::PgError(QString sqlState, QString message, QString detail, QString hint)
    : std::runtime_error(message.toStdString()),
      m_sqlState(std::move(sqlState)),
      m_message(std::move(message)),
      m_detail(std::move(detail)),
      m_hint(std::move(hint)) {}

QByteArray PgResult::value(int row, int column) const {
    const char* data = PQgetvalue(m_result.get(), row, column);
    return QByteArray(data, PQgetlength(m_result.get(), row, column));
}

int PgResult::affectedRows() const {
    // libpq gives an empty string for commands without a row count, such as BEGIN, and that
    // becomes 0; "3" becomes 3.
    const char* tuples = PQcmdTuples(m_result.get());
    return tuples && *tuples ? QByteArray(tuples).toInt() : 0;
}

PgConnection::PgConnection(const QByteArray& connectionInfo) {
    m_connection = PQconnectdb(connectionInfo.constData());
    if (PQstatus(m_connection) != CONNECTION_OK) {
        const QString message = QString::fromUtf8(PQerrorMessage(m_connection)).trimmed();
        // A constructor that throws gets no destructor call, so the handle is released here, after
        // its message has been copied out.
        PQfinish(m_connection);
        m_connection = nullptr;
        throw PgError(QStringLiteral("08006"), message);
    }
    PQsetClientEncoding(m_connection, "UTF8");
    // Notices (IF NOT EXISTS skips and the like) are no errors and stay out of the log.
    PQsetNoticeProcessor(m_connection, [](void*, const char*) {}, nullptr);
}

PgConnection::~PgConnection() {
    if (m_connection) {
        PQfinish(m_connection);
    }
}

bool PgConnection::isOpen() const {
    return m_connection && PQstatus(m_connection) == CONNECTION_OK;
}

bool PgConnection::inTransaction() const {
    const auto status = PQtransactionStatus(m_connection);
    return status == PQTRANS_INTRANS || status == PQTRANS_INERROR;
}

PgResult PgConnection::checked(PGresult* raw) {
    // Ownership is taken before the status is looked at, so the result is freed on the throwing
    // path too.
    PgResult result(raw);
    const auto status = PQresultStatus(raw);
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_EMPTY_QUERY) {
        return result;
    }
    auto field = [raw](int code) {
        const char* value = raw ? PQresultErrorField(raw, code) : nullptr;
        return value ? QString::fromUtf8(value) : QString();
    };
    QString state = field(PG_DIAG_SQLSTATE);
    QString message = field(PG_DIAG_MESSAGE_PRIMARY);
    if (message.isEmpty()) {
        message = QString::fromUtf8(PQerrorMessage(m_connection)).trimmed();
    }
    // With no SQLSTATE in the result the failure was raised by libpq, as on a lost connection, and
    // gets the code the constructor uses.
    if (state.isEmpty()) {
        state = QStringLiteral("08006");
    }
    throw PgError(state, message, field(PG_DIAG_MESSAGE_DETAIL), field(PG_DIAG_MESSAGE_HINT));
}

PgResult PgConnection::exec(const QByteArray& sql, const PgParams& params) {
    std::vector<const char*> values;
    std::vector<int> lengths;
    values.reserve(params.size());
    lengths.reserve(params.size());
    for (const auto& param : params) {
        // Text parameters travel as C strings: a NUL would silently end the value there.
        if (param && param->contains('\0')) {
            throw PgError(QStringLiteral("22021"), QStringLiteral("invalid byte sequence for encoding \"UTF8\": 0x00"));
        }
        // The pointers reach into params, which the caller keeps alive until the call returns; a
        // null pointer is sent as SQL NULL.
        values.push_back(param ? param->constData() : nullptr);
        lengths.push_back(param ? int(param->size()) : 0);
    }
    return checked(PQexecParams(m_connection, sql.constData(), int(params.size()), nullptr,
                                values.data(), lengths.data(), nullptr, 0));
}

void PgConnection::execScript(const QByteArray& sql) {
    // PQexec takes several statements separated by semicolons, which PQexecParams refuses. It
    // stops at the first statement that fails, and that error is the one checked sees.
    checked(PQexec(m_connection, sql.constData()));
}

QByteArray quoteIdentifier(const QString& name) {
    QByteArray quoted = name.toUtf8();
    quoted.replace('"', "\"\"");
    return '"' + quoted + '"';
}

} // namespace corvane::backend
