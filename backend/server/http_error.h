#pragma once

#include "core/json/json.h"

#include <QString>

#include <stdexcept>

class QHttpServerResponse;

namespace corvane::backend {

class PgError;

// A failure answered to the client as a PostgREST-shaped body:
// {"code", "details", "hint", "message"} with the given HTTP status.
class HttpError : public std::runtime_error {
public:
    HttpError(int status, QString code, QString message, QString details = {}, QString hint = {});
    int status() const { return m_status; }
    const QString& code() const { return m_code; }
    const QString& message() const { return m_message; }
    Json body() const;

private:
    int m_status;
    QString m_code;
    QString m_message;
    QString m_details;
    QString m_hint;
};

// The HTTP status PostgREST gives a database error. `signedIn` decides 401 against 403 for
// privilege faults.
int statusForSqlState(const QString& sqlState, bool signedIn);
HttpError httpErrorFrom(const PgError& error, bool signedIn);

} // namespace corvane::backend
