#pragma once

#include <QByteArray>
#include <QString>

namespace corvane::backend::auth {

// The service's own password page, for invitation and recovery links opened on a machine without
// the web application. Everything it shows from a request is HTML-escaped.
struct LinkPage {
    QByteArray html;
    // The Content-Security-Policy that goes with it: no scripts, no frames, only its own style.
    QByteArray contentSecurityPolicy;
};

// The form that chooses a password for the link `token` of `kind` ("invite" or "recovery"), with
// an error line above it when `error` is not empty.
LinkPage passwordFormPage(const QString& kind, const QString& token, const QString& error = {});
// The link was used, has expired or was never one.
LinkPage spentLinkPage(const QString& kind);
// The password is saved: the user goes back to the desktop application.
LinkPage passwordSavedPage(const QString& kind);

} // namespace corvane::backend::auth
