#pragma once

#include "core/json/json.h"

#include <QByteArray>
#include <QString>

#include <exception>
#include <stdexcept>

namespace corvane::backend {

// A refusal from the backend: the request arrived and the service answered with an error status.
// The text reads "<message> (code: 23505, statusCode: 409, details: ..., hint: ...)", leaving out
// empty parts, so checks that look for a code ("PGRST205", "57014"), a message ("duplicate key",
// "row-level security") or a gateway status ("statusCode: 503") find it.
class BackendError : public std::runtime_error {
public:
    BackendError(int status, QString code, QString message, QString details = {}, QString hint = {});

    // The HTTP status (0 when the error did not come from a reply).
    int status() const { return m_status; }
    const QString& code() const { return m_code; }
    const QString& message() const { return m_message; }
    const QString& details() const { return m_details; }
    const QString& hint() const { return m_hint; }
    QString text() const { return QString::fromStdString(what()); }

    // A REST or remote-procedure reply with an error status: PostgREST's error body when there
    // is one, else the body's text or the status's reason phrase as the message.
    static BackendError fromRestReply(int status, const QByteArray& body);

protected:
    BackendError(const QString& text, int status, QString code, QString message, QString details, QString hint);

private:
    int m_status;
    QString m_code;
    QString m_message;
    QString m_details;
    QString m_hint;
};

// A refusal of the auth service. The message is the service's own ("Invalid login credentials",
// "User already registered"); `code` is its error code ("invalid_credentials",
// "user_already_exists").
class AuthError : public BackendError {
public:
    AuthError(int status, QString code, QString message);
    static AuthError fromReply(int status, const QByteArray& body);
};

// An auth call that needs a signed-in user was made without a session.
class AuthSessionMissingError : public AuthError {
public:
    AuthSessionMissingError();
};

// A refusal of the storage service. `statusCode()` is the status the service names in its body
// ("404", "403"), else the HTTP status as text; `code()` its error ("not_found").
class StorageError : public BackendError {
public:
    StorageError(int status, QString statusCode, QString code, QString message);
    const QString& statusCode() const { return m_statusCode; }
    static StorageError fromReply(int status, const QByteArray& body);

private:
    QString m_statusCode;
};

// An edge function answered with a status outside 2xx. `body()` is its decoded reply (JSON when
// the reply is JSON, else its text as a JSON string, null when empty); the message is the body's
// "error" (or "message") text when it has one.
class FunctionError : public BackendError {
public:
    FunctionError(QString functionName, int status, Json body);
    const QString& functionName() const { return m_functionName; }
    const Json& body() const { return m_body; }

private:
    QString m_functionName;
    Json m_body;
};

// The request did not get an answer. The text names what happened in plain words: "Connection
// refused", "Failed host lookup", "Connection reset", "Connection closed", "Network is
// unreachable", "timed out".
class NetworkError : public std::runtime_error {
public:
    enum class Kind { ConnectionRefused, HostLookupFailed, ConnectionReset, ConnectionClosed, NetworkUnreachable, TimedOut, SecureConnectionFailed, Other };

    NetworkError(Kind kind, const QString& operation, const QString& host, const QString& detail);

    Kind kind() const { return m_kind; }
    QString text() const { return QString::fromStdString(what()); }

private:
    Kind m_kind;
};

// The plain words for a failed load or save shown to a user: "You are offline..." when the request
// found no way to the backend, "The server did not answer in time..." when it waited too long, a
// refusal's own message, else the error's own text. The request itself (method and address) is
// never in it; the whole error is written to the log instead.
QString userFacingFailureText(std::exception_ptr failure);
// A failure that got no answer from the backend, none at all or none in time: what this computer
// holds may stand in for it. A refusal or a malformed answer may not.
bool gotNoAnswer(const std::exception_ptr& failure);
inline const QString& offlineFailureText() {
    static const QString text = QStringLiteral("You are offline. Corvane cannot reach the server; saved work waits on this computer "
                                               "and is sent when the connection is back.");
    return text;
}
inline const QString& timeoutFailureText() {
    static const QString text = QStringLiteral("The server did not answer in time. Please try again.");
    return text;
}

// The reason phrase of an HTTP status ("Service Unavailable"), or "HTTP <status>".
QString reasonPhrase(int status);

} // namespace corvane::backend
