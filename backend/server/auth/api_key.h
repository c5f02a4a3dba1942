#pragma once

#include "core/json/json.h"

#include <QString>

#include <stdexcept>

class QHttpServerRequest;

namespace corvane::backend {

class ServiceContext;

// A request without the project's anon or service key, answered as the hosted gateway does:
// 401 {"message": ..., "hint": ...}.
class ApiKeyError : public std::runtime_error {
public:
    ApiKeyError(QString message, QString hint)
        : std::runtime_error(message.toStdString()), m_message(std::move(message)), m_hint(std::move(hint)) {}
    Json body() const { return Json{{"message", m_message.toStdString()}, {"hint", m_hint.toStdString()}}; }
    const QString& message() const { return m_message; }

private:
    QString m_message;
    QString m_hint;
};

enum class ApiKeyRole { Anon, Service };

// The `apikey` header (or query parameter) must be one of the project's two keys.
ApiKeyRole requireApiKey(const ServiceContext& context, const QHttpServerRequest& request);

} // namespace corvane::backend
