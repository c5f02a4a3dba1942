/*
 * Holds one process-wide configuration and derives a few answers from such settings. The first
 * appConfig() call fills the shared slot from build-time constants unless setAppConfig() has put a
 * value there before; later reads return the slot as it stands. The other functions work only on
 * their arguments or their own object's fields, and trim blanks before they decide.
 */
#include "core/config/app_config.h"

#include <QUrl>

#include "core/config/build_settings.h"

#include <optional>

namespace corvane {

namespace {
std::optional<AppConfig>& configSlot() {
    static std::optional<AppConfig> config;
    return config;
}
} // namespace

bool AppConfig::hasSupabaseConfig() const {
    return !supabaseUrl.trimmed().isEmpty() && !supabaseAnonKey.trimmed().isEmpty();
}

QString AppConfig::supportContact() const {
    if (!supportEmail.trimmed().isEmpty()) {
        return supportEmail.trimmed();
    }
    if (!operatorEmail.trimmed().isEmpty()) {
        return operatorEmail.trimmed();
    }
    return QStringLiteral("Corvane support");
}

AppConfig AppConfig::fromBuild() {
    AppConfig config;
    config.supabaseUrl = QStringLiteral(CORVANE_BUILD_SUPABASE_URL);
    config.supabaseAnonKey = QStringLiteral(CORVANE_BUILD_SUPABASE_ANON_KEY);
    config.webOrigin = QStringLiteral(CORVANE_BUILD_WEB_ORIGIN);
    config.operatorEmail = QStringLiteral(CORVANE_BUILD_OPERATOR_EMAIL);
    config.termsUrl = QStringLiteral(CORVANE_BUILD_TERMS_URL);
    config.termsDocumentSha256 = QStringLiteral(CORVANE_BUILD_TERMS_SHA256);
    config.privacyUrl = QStringLiteral(CORVANE_BUILD_PRIVACY_URL);
    config.trainingUrl = QStringLiteral(CORVANE_BUILD_TRAINING_URL);
    config.supportEmail = QStringLiteral(CORVANE_BUILD_SUPPORT_EMAIL);
    config.mapSearchOrigin = QStringLiteral(CORVANE_BUILD_MAP_SEARCH_ORIGIN);
    config.professionalNetworkHost = QStringLiteral(CORVANE_BUILD_PROFESSIONAL_NETWORK_HOST);
    return config;
}

bool isOperatorEmail(const QString& email, const QString& operatorEmail) {
    const QString account = email.trimmed();
    const QString operatorAccount = operatorEmail.trimmed();
    return !account.isEmpty() && !operatorAccount.isEmpty() &&
           account.compare(operatorAccount, Qt::CaseInsensitive) == 0;
}

QString passwordLinkReturnUrl(const QString& webOrigin, const QString& backendUrl) {
    QString origin = webOrigin.trimmed();
    // Strips trailing slashes because the suffix added below begins with one. An origin made only
    // of slashes ends up empty and gives an empty result, as a blank one does.
    while (origin.endsWith(QLatin1Char('/'))) {
        origin.chop(1);
    }
    if (origin.isEmpty()) {
        return {};
    }
    const QUrl web(origin);
    const QUrl backend(backendUrl.trimmed());
    // Scheme, host and port must agree and the origin must have no path of its own. With the web
    // on port 8000 and the backend on port 9000 of one host, the result ends in
    // /reset-password?auth=reset-password. The first test keeps two URLs without a host from
    // matching.
    const bool backendServesIt = !backend.host().isEmpty() && web.scheme().toLower() == backend.scheme().toLower() &&
                                 web.host().toLower() == backend.host().toLower() && web.port() == backend.port() &&
                                 (web.path().isEmpty() || web.path() == QLatin1String("/"));
    return origin + (backendServesIt ? QStringLiteral("/?auth=reset-password") : QStringLiteral("/reset-password?auth=reset-password"));
}

const AppConfig& appConfig() {
    auto& slot = configSlot();
    if (!slot) {
        slot = AppConfig::fromBuild();
    }
    return *slot;
}

// Assigns into the existing slot, so a reference obtained earlier from appConfig() shows the new
// values.
void setAppConfig(AppConfig config) {
    configSlot() = std::move(config);
}

} // namespace corvane
