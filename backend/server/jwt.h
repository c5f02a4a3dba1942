#pragma once

#include "core/json/json.h"

#include <QByteArray>

#include <stdexcept>

namespace corvane::backend {

class JwtError : public std::runtime_error {
public:
    enum class Kind { Malformed, BadSignature, Expired };
    JwtError(Kind kind, const std::string& message) : std::runtime_error(message), m_kind(kind) {}
    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

// HS256 tokens as the hosted auth service issues them.
namespace jwt {

QByteArray signHs256(const Json& claims, const QByteArray& secret);
// The claims of a token whose HS256 signature matches and whose "exp" (when present) lies after
// nowSeconds. Throws JwtError otherwise.
Json verifyHs256(const QByteArray& token, const QByteArray& secret, qint64 nowSeconds);

} // namespace jwt
} // namespace corvane::backend
