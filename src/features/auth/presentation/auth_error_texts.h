#pragma once

#include <QString>

#include <exception>

namespace corvane::auth {

// The text of a caught error as the backend worded it.
QString errorText(std::exception_ptr error);

// What the signed-out pages show for a failed call, recognised by the backend's wording.
QString friendlySignInError(const QString& error);
QString friendlySignUpError(const QString& error);
QString friendlyResetError(const QString& error);

} // namespace corvane::auth
