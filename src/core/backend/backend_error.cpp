#include "core/backend/backend_error.h"

#include "core/async/timeout.h"

#include <QLoggingCategory>
#include <QStringList>

Q_LOGGING_CATEGORY(lcFailures, "corvane.backend.failures")

namespace corvane::backend {

namespace {

QString composeText(const QString& message, const QStringList& parts) {
    QStringList present;
    for (const QString& part : parts) {
        if (!part.isEmpty()) {
            present << part;
        }
    }
    if (present.isEmpty()) {
        return message;
    }
    return QStringLiteral("%1 (%2)").arg(message, present.join(QStringLiteral(", ")));
}

QString labelled(const char* label, const QString& value) {
    return value.isEmpty() ? QString() : QStringLiteral("%1: %2").arg(QLatin1String(label), value);
}

QString statusPart(int status) {
    return status > 0 ? QStringLiteral("statusCode: %1").arg(status) : QString();
}

QString restText(int status, const QString& code, const QString& message, const QString& details, const QString& hint) {
    return composeText(message, {labelled("code", code), statusPart(status), labelled("details", details), labelled("hint", hint)});
}

// The body's text for a message when it is short enough to be one.
QString bodyText(const QByteArray& body) {
    const QString text = QString::fromUtf8(body).trimmed();
    return text.size() <= 300 ? text : QString();
}

QString textMember(const Json& body, std::string_view key) {
    const Json& value = json::member(body, key);
    if (value.is_string()) {
        return json::toQString(value.get<std::string>());
    }
    if (value.is_number()) {
        return json::text(value).value_or(QString());
    }
    return {};
}

QString firstText(const Json& body, std::initializer_list<std::string_view> keys) {
    for (const auto key : keys) {
        const QString text = textMember(body, key);
        if (!text.trimmed().isEmpty()) {
            return text;
        }
    }
    return {};
}

} // namespace

QString reasonPhrase(int status) {
    switch (status) {
    case 400: return QStringLiteral("Bad Request");
    case 401: return QStringLiteral("Unauthorized");
    case 403: return QStringLiteral("Forbidden");
    case 404: return QStringLiteral("Not Found");
    case 406: return QStringLiteral("Not Acceptable");
    case 409: return QStringLiteral("Conflict");
    case 413: return QStringLiteral("Payload Too Large");
    case 422: return QStringLiteral("Unprocessable Entity");
    case 429: return QStringLiteral("Too Many Requests");
    case 500: return QStringLiteral("Internal Server Error");
    case 502: return QStringLiteral("Bad Gateway");
    case 503: return QStringLiteral("Service Unavailable");
    case 504: return QStringLiteral("Gateway Timeout");
    default: return QStringLiteral("HTTP %1").arg(status);
    }
}

BackendError::BackendError(int status, QString code, QString message, QString details, QString hint)
    : BackendError(restText(status, code, message, details, hint), status, code, message, details, hint) {}

BackendError::BackendError(const QString& text, int status, QString code, QString message, QString details, QString hint)
    : std::runtime_error(text.toStdString())
    , m_status(status)
    , m_code(std::move(code))
    , m_message(std::move(message))
    , m_details(std::move(details))
    , m_hint(std::move(hint)) {}

BackendError BackendError::fromRestReply(int status, const QByteArray& body) {
    const Json parsed = json::tryParse(body);
    if (parsed.is_object()) {
        QString message = firstText(parsed, {"message", "msg", "error_description", "error"});
        if (message.isEmpty()) {
            message = reasonPhrase(status);
        }
        return BackendError(status, firstText(parsed, {"code", "error_code"}), message, textMember(parsed, "details"),
                            textMember(parsed, "hint"));
    }
    const QString text = bodyText(body);
    return BackendError(status, {}, text.isEmpty() ? reasonPhrase(status) : text);
}

AuthError::AuthError(int status, QString code, QString message)
    : BackendError(composeText(message, {statusPart(status), labelled("code", code)}), status, code, message, {}, {}) {}

AuthError AuthError::fromReply(int status, const QByteArray& body) {
    const Json parsed = json::tryParse(body);
    if (parsed.is_object()) {
        QString message = firstText(parsed, {"msg", "message", "error_description", "error"});
        QString code = firstText(parsed, {"error_code"});
        if (code.isEmpty() && json::member(parsed, "code").is_string()) {
            code = textMember(parsed, "code");
        }
        if (code.isEmpty() && !textMember(parsed, "error_description").isEmpty()) {
            code = textMember(parsed, "error");
        }
        return AuthError(status, code, message.isEmpty() ? reasonPhrase(status) : message);
    }
    const QString text = bodyText(body);
    return AuthError(status, {}, text.isEmpty() ? reasonPhrase(status) : text);
}

AuthSessionMissingError::AuthSessionMissingError()
    : AuthError(0, QStringLiteral("session_not_found"), QStringLiteral("Auth session missing!")) {}

StorageError::StorageError(int status, QString statusCode, QString code, QString message)
    : BackendError(composeText(message, {labelled("statusCode", statusCode), labelled("error", code)}), status, code, message, {}, {})
    , m_statusCode(std::move(statusCode)) {}

StorageError StorageError::fromReply(int status, const QByteArray& body) {
    const Json parsed = json::tryParse(body);
    QString statusCode = QString::number(status);
    QString code;
    QString message;
    if (parsed.is_object()) {
        const QString named = textMember(parsed, "statusCode");
        if (!named.isEmpty()) {
            statusCode = named;
        }
        code = textMember(parsed, "error");
        message = firstText(parsed, {"message", "error"});
    } else {
        message = bodyText(body);
    }
    return StorageError(status, statusCode, code, message.isEmpty() ? reasonPhrase(status) : message);
}

namespace {

QString functionMessage(const Json& body) {
    if (body.is_object()) {
        return firstText(body, {"error", "message", "msg"});
    }
    if (body.is_string()) {
        const QString text = json::toQString(body.get<std::string>()).trimmed();
        return text.size() <= 300 ? text : QString();
    }
    return {};
}

QString functionText(const QString& name, int status, const QString& message) {
    const QString lead = message.isEmpty() ? QStringLiteral("Edge function %1 failed").arg(name) : message;
    return composeText(lead, {statusPart(status), labelled("function", name)});
}

} // namespace

FunctionError::FunctionError(QString functionName, int status, Json body)
    : BackendError(functionText(functionName, status, functionMessage(body)), status, {}, functionMessage(body), {}, {})
    , m_functionName(std::move(functionName))
    , m_body(std::move(body)) {}

namespace {

QString networkText(NetworkError::Kind kind, const QString& operation, const QString& host, const QString& detail) {
    QString phrase;
    switch (kind) {
    case NetworkError::Kind::ConnectionRefused: phrase = QStringLiteral("Connection refused"); break;
    case NetworkError::Kind::HostLookupFailed: phrase = QStringLiteral("Failed host lookup: '%1'").arg(host); break;
    case NetworkError::Kind::ConnectionReset: phrase = QStringLiteral("Connection reset by peer"); break;
    case NetworkError::Kind::ConnectionClosed: phrase = QStringLiteral("Connection closed before the reply was complete"); break;
    case NetworkError::Kind::NetworkUnreachable: phrase = QStringLiteral("Network is unreachable"); break;
    case NetworkError::Kind::TimedOut: phrase = QStringLiteral("Connection timed out"); break;
    case NetworkError::Kind::SecureConnectionFailed: phrase = QStringLiteral("Secure connection failed"); break;
    case NetworkError::Kind::Other: phrase = QStringLiteral("Request failed"); break;
    }
    QString text = QStringLiteral("%1: %2").arg(operation, phrase);
    if (!detail.isEmpty() && !phrase.contains(detail, Qt::CaseInsensitive)) {
        text += QStringLiteral(" (%1)").arg(detail);
    }
    return text;
}

} // namespace

NetworkError::NetworkError(Kind kind, const QString& operation, const QString& host, const QString& detail)
    : std::runtime_error(networkText(kind, operation, host, detail).toStdString())
    , m_kind(kind) {}

QString userFacingFailureText(std::exception_ptr failure) {
    if (!failure) {
        return {};
    }
    try {
        std::rethrow_exception(failure);
    } catch (const NetworkError& error) {
        qCInfo(lcFailures).noquote() << error.what();
        return error.kind() == NetworkError::Kind::TimedOut ? timeoutFailureText() : offlineFailureText();
    } catch (const TimeoutError& error) {
        qCInfo(lcFailures).noquote() << error.what();
        return timeoutFailureText();
    } catch (const std::exception& error) {
        // Rules of this application word their own failures for the user.
        return QString::fromUtf8(error.what());
    } catch (...) {
    }
    return QStringLiteral("Something went wrong. Please try again.");
}

bool gotNoAnswer(const std::exception_ptr& failure) {
    if (!failure) {
        return false;
    }
    try {
        std::rethrow_exception(failure);
    } catch (const NetworkError&) {
        return true;
    } catch (const TimeoutError&) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace corvane::backend
