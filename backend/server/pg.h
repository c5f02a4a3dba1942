#pragma once

#include <QByteArray>
#include <QString>

#include <libpq-fe.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace corvane::backend {

// A failed statement, carrying PostgreSQL's own fields so the HTTP edge can report them.
class PgError : public std::runtime_error {
public:
    PgError(QString sqlState, QString message, QString detail = {}, QString hint = {});
    const QString& sqlState() const { return m_sqlState; }
    const QString& message() const { return m_message; }
    const QString& detail() const { return m_detail; }
    const QString& hint() const { return m_hint; }

private:
    QString m_sqlState;
    QString m_message;
    QString m_detail;
    QString m_hint;
};

// A bound parameter: text form, or SQL NULL.
using PgParam = std::optional<QByteArray>;
using PgParams = std::vector<PgParam>;

// Owns one PGresult. Values are the text forms PostgreSQL sends.
class PgResult {
public:
    explicit PgResult(PGresult* result) : m_result(result, &PQclear) {}
    int rows() const { return PQntuples(m_result.get()); }
    int columns() const { return PQnfields(m_result.get()); }
    bool isNull(int row, int column) const { return PQgetisnull(m_result.get(), row, column) != 0; }
    QByteArray value(int row, int column) const;
    QString text(int row, int column) const { return QString::fromUtf8(value(row, column)); }
    QString columnName(int column) const { return QString::fromUtf8(PQfname(m_result.get(), column)); }
    // Rows touched by INSERT/UPDATE/DELETE.
    int affectedRows() const;

private:
    std::shared_ptr<PGresult> m_result;
};

// One libpq connection. Not thread-safe; each owner keeps its own.
class PgConnection {
public:
    explicit PgConnection(const QByteArray& connectionInfo);
    ~PgConnection();
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    bool isOpen() const;
    // Runs one statement with bound parameters (text format, types inferred by the server).
    // Throws PgError on failure.
    PgResult exec(const QByteArray& sql, const PgParams& params = {});
    // Runs a script of several statements without parameters (migrations). Throws PgError.
    void execScript(const QByteArray& sql);
    // True when the connection sits inside an open or failed transaction.
    bool inTransaction() const;
    PGconn* handle() const { return m_connection; }

private:
    PgResult checked(PGresult* result);
    PGconn* m_connection = nullptr;
};

// Quotes an identifier for SQL ("a""b"). Only for names already checked against the catalogue.
QByteArray quoteIdentifier(const QString& name);

} // namespace corvane::backend
