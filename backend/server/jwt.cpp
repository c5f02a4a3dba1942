/*
 * Signs and checks HS256 tokens of the form header.claims.signature. Both directions compute the
 * signature with the same helper, so a token made here verifies under the same secret.
 * Verification goes in a fixed order: part count, algorithm, signature, then claims. The first
 * step that fails throws a JwtError, whose kind tells the caller what sort of refusal it was.
 */
#include "jwt.h"

#include <QMessageAuthenticationCode>

namespace corvane::backend::jwt {
namespace {

constexpr auto kBase64Url = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

// Returns the MAC as token text: its 32 bytes become 43 base64url characters without padding.
QByteArray signature(const QByteArray& signingInput, const QByteArray& secret) {
    return QMessageAuthenticationCode::hash(signingInput, secret, QCryptographicHash::Sha256)
        .toBase64(kBase64Url);
}

Json decodePart(const QByteArray& part) {
    const auto decoded = QByteArray::fromBase64Encoding(part, kBase64Url);
    if (!decoded) {
        throw JwtError(JwtError::Kind::Malformed, "JWT part is not base64url");
    }
    Json value = json::tryParse(*decoded);
    if (value.is_discarded() || !value.is_object()) {
        throw JwtError(JwtError::Kind::Malformed, "JWT part is not a JSON object");
    }
    return value;
}

// Compares without an early exit so the time taken says nothing about the expected signature.
bool constantTimeEquals(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size()) {
        return false;
    }
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i) {
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    }
    return difference == 0;
}

} // namespace

QByteArray signHs256(const Json& claims, const QByteArray& secret) {
    const Json header = {{"alg", "HS256"}, {"typ", "JWT"}};
    const QByteArray input = json::dumpBytes(header).toBase64(kBase64Url) + '.'
        + json::dumpBytes(claims).toBase64(kBase64Url);
    return input + '.' + signature(input, secret);
}

Json verifyHs256(const QByteArray& token, const QByteArray& secret, qint64 nowSeconds) {
    const auto parts = token.split('.');
    if (parts.size() != 3) {
        throw JwtError(JwtError::Kind::Malformed, "Expected 3 parts in JWT; got " + std::to_string(parts.size()));
    }
    const Json header = decodePart(parts[0]);
    if (header.value("alg", std::string()) != "HS256") {
        throw JwtError(JwtError::Kind::BadSignature, "Wrong or unsupported encoding algorithm");
    }
    // The MAC covers the two parts exactly as received, so key order and spacing in the JSON do
    // not matter. The claims are decoded only once this has passed.
    if (!constantTimeEquals(signature(parts[0] + '.' + parts[1], secret), parts[2])) {
        throw JwtError(JwtError::Kind::BadSignature, "JWSInvalidSignature");
    }
    Json claims = decodePart(parts[1]);
    // A token is already expired in the second its exp names: with exp 1000 it passes at 999 and
    // fails at 1000.
    if (const auto exp = json::wholeNumber(json::member(claims, "exp")); exp && *exp <= nowSeconds) {
        throw JwtError(JwtError::Kind::Expired, "JWT expired");
    } else if (claims.contains("exp") && !exp) {
        throw JwtError(JwtError::Kind::Malformed, "JWT exp claim is not a number");
    }
    return claims;
}

} // namespace corvane::backend::jwt
