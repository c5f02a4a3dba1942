/*
 * Turns a caught exception into text, and such text into the sentence a page shows. Each friendly
 * function looks for case-sensitive fragments in a fixed order; the first match decides, and
 * unrecognised text comes back unchanged.
 */
#include "features/auth/presentation/auth_error_texts.h"

#include <stdexcept>

namespace corvane::auth {

namespace {

const QString kInvalidKey = QStringLiteral(
    "Corvane is using an invalid Supabase anon key. Please restart the desktop preview with the latest anon/public key from Supabase.");

// The backend's own sentence of a refusal, without the codes the client adds in brackets
// ("Password should be at least 6 characters. (statusCode: 422, code: weak_password)").
QString backendSentence(const QString& error) {
    // Searched from the end, so only the last bracketed suffix is cut. Without one the index is
    // -1, and at index 0 a cut would leave nothing; both cases return the whole text.
    const qsizetype codes = error.lastIndexOf(QStringLiteral(" (statusCode: "));
    return codes > 0 ? error.left(codes) : error;
}

bool isWeakPassword(const QString& error) {
    return error.contains(QStringLiteral("weak_password"));
}

} // namespace

QString errorText(std::exception_ptr error) {
    try {
        // Rethrowing is how the object behind the pointer is reached; the pointer must not be
        // null.
        std::rethrow_exception(error);
    } catch (const std::exception& caught) {
        return QString::fromUtf8(caught.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

QString friendlySignInError(const QString& error) {
    if (error.contains(QStringLiteral("Invalid login credentials"))) {
        return QStringLiteral("Email or password is incorrect. If this is a new email, create an account first.");
    }
    if (error.contains(QStringLiteral("Email not confirmed"))) {
        return QStringLiteral("Please confirm your email address first, then log in again.");
    }
    if (error.contains(QStringLiteral("Invalid API key"))) {
        return kInvalidKey;
    }
    return error;
}

QString friendlySignUpError(const QString& error) {
    // Either the error code or the wording is enough.
    if (error.contains(QStringLiteral("user_already_exists")) || error.contains(QStringLiteral("already registered"))) {
        return QStringLiteral("That email is already registered. Please log in instead.");
    }
    if (error.contains(QStringLiteral("Invalid API key"))) {
        return kInvalidKey;
    }
    if (isWeakPassword(error)) {
        // The backend's sentence is kept because it states the rule the password missed, such as
        // its minimum length.
        return backendSentence(error);
    }
    return error;
}

QString friendlyResetError(const QString& error) {
    if (error.contains(QStringLiteral("Invalid API key"))) {
        return kInvalidKey;
    }
    if (error.contains(QStringLiteral("AuthSessionMissingException")) || error.contains(QStringLiteral("Auth session missing"))) {
        return QStringLiteral("Open the latest password reset link from your email, then set your new password here.");
    }
    // The address check's refusal says "invalid format"; it is no verdict on a link.
    if (error.contains(QStringLiteral("Unable to validate email address"))) {
        return QStringLiteral("Enter a valid email address.");
    }
    if (isWeakPassword(error)) {
        return backendSentence(error);
    }
    // These fragments are broad, so they are tested last: a weak-password text containing
    // "invalid" would otherwise be reported as a dead link. The match is case-sensitive, so
    // "Invalid" alone does not count.
    if (error.contains(QStringLiteral("expired")) || error.contains(QStringLiteral("invalid"))) {
        return QStringLiteral("This reset link has expired or is no longer valid. Send a new reset email and try again.");
    }
    return error;
}

} // namespace corvane::auth
