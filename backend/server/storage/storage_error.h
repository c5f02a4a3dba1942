#pragma once

#include "core/json/json.h"

#include <QString>

#include <stdexcept>

namespace corvane::backend::storage {

// A refusal as the hosted storage service words it: {"statusCode": "404", "error": ...,
// "message": ...}, sent with the same HTTP status. Clients look at statusCode and message.
class StorageError : public std::runtime_error {
public:
    StorageError(int status, QString error, QString message)
        : std::runtime_error(message.toStdString()),
          m_status(status),
          m_error(std::move(error)),
          m_message(std::move(message)) {}

    int status() const { return m_status; }
    const QString& message() const { return m_message; }
    Json body() const {
        return Json{{"statusCode", std::to_string(m_status)},
                    {"error", m_error.toStdString()},
                    {"message", m_message.toStdString()}};
    }

    static StorageError notFound() {
        return StorageError(404, QStringLiteral("not_found"), QStringLiteral("Object not found"));
    }

private:
    int m_status;
    QString m_error;
    QString m_message;
};

} // namespace corvane::backend::storage
