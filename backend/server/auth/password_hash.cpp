/*
 * Hashes and checks passwords through crypt_r, which keeps its working data in a state owned by
 * each call, so concurrent calls share no buffer.
 */
#include "password_hash.h"

#include <crypt.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace corvane::backend::auth {
namespace {

// Differences are gathered over the full length instead of stopping at the first, so the time does
// not show where two equally long strings part.
bool constantTimeEquals(const char* a, const char* b) {
    const size_t length = std::strlen(a);
    if (length != std::strlen(b)) {
        return false;
    }
    unsigned char difference = 0;
    for (size_t i = 0; i < length; ++i) {
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    }
    return difference == 0;
}

// crypt_r's state is large; keep it off the stack.
std::unique_ptr<crypt_data> freshState() {
    auto state = std::make_unique<crypt_data>();
    std::memset(state.get(), 0, sizeof(crypt_data));
    return state;
}

} // namespace

QByteArray hashPassword(const QString& password) {
    // The null and zero arguments leave cost and random salt to the library. The returned string
    // is allocated and must be freed here.
    char* setting = crypt_gensalt_ra("$y$", 0, nullptr, 0);
    if (!setting) {
        throw std::runtime_error("the password hash could not be salted");
    }
    auto state = freshState();
    const char* hash = crypt_r(password.toUtf8().constData(), setting, state.get());
    std::free(setting);
    // A failed crypt_r may return a string starting with '*' instead of null. The result can point
    // into state, so it is copied before state is destroyed.
    if (!hash || hash[0] == '*') {
        throw std::runtime_error("the password could not be hashed");
    }
    return QByteArray(hash);
}

bool verifyPassword(const QString& password, const QByteArray& hash) {
    if (hash.isEmpty() || hash.startsWith('*')) {
        return false;
    }
    auto state = freshState();
    // The stored hash doubles as the setting: its method, cost and salt are reused, so the right
    // password reproduces it.
    const char* computed = crypt_r(password.toUtf8().constData(), hash.constData(), state.get());
    return computed && computed[0] != '*' && constantTimeEquals(computed, hash.constData());
}

void spendVerificationTime(const QString& password) {
    // Made once, on first use, and kept for later calls.
    static const QByteArray dummy = hashPassword(QStringLiteral("corvane-unknown-account"));
    verifyPassword(password, dummy);
}

} // namespace corvane::backend::auth
