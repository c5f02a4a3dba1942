#pragma once

#include "core/json/json.h"

#include <QString>

#include <stdexcept>

namespace corvane::backend::auth {

// A refusal answered as the hosted auth service answers: {"code", "error_code", "msg"} with the
// HTTP status. Clients match on error_code and on the text of msg, so both stay exact.
class AuthError : public std::runtime_error {
public:
    AuthError(int status, QString errorCode, QString message)
        : std::runtime_error(message.toStdString()),
          m_status(status),
          m_errorCode(std::move(errorCode)),
          m_message(std::move(message)) {}

    int status() const { return m_status; }
    const QString& errorCode() const { return m_errorCode; }
    const QString& message() const { return m_message; }
    Json body() const {
        return Json{{"code", m_status}, {"error_code", m_errorCode.toStdString()}, {"msg", m_message.toStdString()}};
    }

private:
    int m_status;
    QString m_errorCode;
    QString m_message;
};

} // namespace corvane::backend::auth
