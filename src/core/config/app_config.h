#pragma once

#include <QString>

namespace corvane {

// The application's only configuration: settings compiled in from the build (see this folder's
// CMakeLists.txt). Values belong to the deployment; none is built into the source.
struct AppConfig {
    QString supabaseUrl;
    QString supabaseAnonKey;
    // The web application's origin ("https://app.example.com"): review links, reset returns.
    QString webOrigin;
    // The platform-operator account; empty means no account is the operator.
    QString operatorEmail;
    QString termsUrl;
    QString termsDocumentSha256;
    QString privacyUrl;
    // The training page of the product web site (the lessons' "Training Academy").
    QString trainingUrl;
    // The support e-mail address users are told to write to (withdrawing a deletion request).
    QString supportEmail;
    // The web map service's origin ("https://maps.example.com"): directions to a site address.
    QString mapSearchOrigin;
    // The professional network's web host ("www.linkedin.com"): its people and company searches.
    QString professionalNetworkHost;

    // Both backend settings are there (non-blank after trimming).
    bool hasSupabaseConfig() const;

    // Where a user is told to write (to withdraw a deletion request): the support address, else
    // the platform operator's, who works those requests; "Corvane support" only when neither is set.
    QString supportContact() const;

    // The values the build was configured with.
    static AppConfig fromBuild();
};

// Whether `email` names the platform operator's account: both trimmed, in any case; an empty
// e-mail or setting names nobody.
bool isOperatorEmail(const QString& email, const QString& operatorEmail);

// Where a mailed password link (an invitation or a reset) returns to: the web application's password
// page, `webOrigin` + "/reset-password?auth=reset-password". When the web origin is the backend's own
// address (the local backend standing in for the web application), that page is the backend's: its
// bare address with the same marker, where a mail reader sets the password. Empty for an empty origin.
QString passwordLinkReturnUrl(const QString& webOrigin, const QString& backendUrl);

// The process-wide configuration (the build's unless replaced).
const AppConfig& appConfig();
// Replaces it, for tests and tools.
void setAppConfig(AppConfig config);

} // namespace corvane
