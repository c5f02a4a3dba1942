/*
 * Keeps the address the application was started at and reads addresses as review links,
 * report-pack links or site app routes. An argument goes through launchAddressFromArguments, is
 * stored with setLaunchAddress and comes back from launchAddress. The review and report-pack
 * readers depend only on the address they are given; they try its query first and its fragment
 * last, and the fragment is parsed as an address of its own. The shared state is the stored
 * address and the flag that its site app route was taken, and setLaunchAddress sets both together.
 */
#include "app_shell/links/launch_links.h"

#include <QDir>
#include <QRegularExpression>
#include <QStringList>
#include <QUrlQuery>

namespace corvane {

namespace {

// Empty until setLaunchAddress is called. As a static inside a function it is built on first use,
// so it does not depend on the order in which other statics start.
std::optional<QUrl>& launchSlot() {
    static std::optional<QUrl> address;
    return address;
}

// Whether the first router has already taken the launch address's site app route.
bool& siteLaunchTaken() {
    static bool taken = false;
    return taken;
}

// Both the path check and the fragment check use this list. A name added here also needs a case in
// actionReviewTypeForLaunch, unless its type is to come from the link's "type" value, as it does
// for "client-actions-review".
const QStringList& reviewPathNames() {
    static const QStringList names = {QStringLiteral("client-actions-review"), QStringLiteral("client-rfi-schedule"),
                                      QStringLiteral("client-action-tracker"), QStringLiteral("client-snag-list"),
                                      QStringLiteral("trade-snag-list")};
    return names;
}

// None means the key is absent; a key without a value gives an empty string. Callers rely on the
// difference.
std::optional<QString> queryValue(const QUrl& address, const QString& key) {
    const QUrlQuery query(address);
    if (!query.hasQueryItem(key)) {
        return std::nullopt;
    }
    // Values arrive form-encoded: "+" is a space.
    QString raw = query.queryItemValue(key, QUrl::PrettyDecoded);
    // The plus signs go before the percent decoding. QUrlQuery leaves "%2B" encoded, so "a%2Bb+c"
    // becomes "a%2Bb c" and then "a+b c"; in the other order the real plus would turn into a space
    // as well.
    raw.replace(QLatin1Char('+'), QLatin1Char(' '));
    return QUrl::fromPercentEncoding(raw.toUtf8());
}

// Absent and blank values both come out empty here, for callers that treat them alike.
QString trimmedQueryValue(const QUrl& address, const QString& key) {
    return queryValue(address, key).value_or(QString()).trimmed();
}

// "/client-snag-list/P" gives "client-snag-list" and "P". One leading slash is dropped, as it
// would otherwise make an empty first segment.
QStringList pathSegments(const QUrl& address) {
    QString path = address.path(QUrl::FullyDecoded);
    if (path.startsWith(QLatin1Char('/'))) {
        path.remove(0, 1);
    }
    if (path.isEmpty()) {
        return {};
    }
    return path.split(QLatin1Char('/'));
}

// A key that is present but blank gives an empty string, not none.
std::optional<QString> snagListKeyOf(const QUrl& address) {
    if (auto value = queryValue(address, QStringLiteral("snagList"))) {
        return value->trimmed();
    }
    return std::nullopt;
}

std::optional<ClientReviewLaunch> actionReviewFromPath(const QUrl& address) {
    const QStringList segments = pathSegments(address);
    if (segments.size() < 2 || !isActionReviewLaunchPath(segments.first())) {
        return std::nullopt;
    }
    const QString token = trimmedQueryValue(address, QStringLiteral("token"));
    if (token.isEmpty()) {
        return std::nullopt;
    }
    // The path name decides the type where it names one: "/client-snag-list/P?token=T&type=rfi" is
    // "snag". "client-actions-review" names none, so there the "type" value is used as it is
    // written.
    return ClientReviewLaunch{segments.at(1), token,
                              actionReviewTypeForLaunch(segments.first(), queryValue(address, QStringLiteral("type"))),
                              snagListKeyOf(address)};
}

std::optional<ClientReviewLaunch> commercialReviewFromPath(const QUrl& address) {
    const QStringList segments = pathSegments(address);
    if (segments.size() < 2 || segments.first() != QStringLiteral("client-commercial-review")) {
        return std::nullopt;
    }
    const QString token = trimmedQueryValue(address, QStringLiteral("token"));
    if (token.isEmpty()) {
        return std::nullopt;
    }
    // Only the project id and the token are filled; the two optional fields belong to site-record
    // reviews.
    return ClientReviewLaunch{segments.at(1), token, std::nullopt, std::nullopt};
}

// A fragment such as "/client-snag-list/P?token=T" parses as a relative address with a path and a
// query, so the readers for whole addresses work on it. An empty fragment is not a valid QUrl and
// gives none.
std::optional<QUrl> fragmentAddress(const QUrl& address) {
    const QString fragment = address.fragment(QUrl::FullyEncoded).trimmed();
    const QUrl parsed(fragment, QUrl::StrictMode);
    if (!parsed.isValid()) {
        return std::nullopt;
    }
    return parsed;
}

} // namespace

QUrl launchAddress() {
    if (const auto& address = launchSlot()) {
        return *address;
    }
    return QUrl::fromLocalFile(QDir::currentPath());
}

void setLaunchAddress(QUrl address) {
    launchSlot() = std::move(address);
    // A new address has its own site app route to give, so the flag of the old one must not block
    // it.
    siteLaunchTaken() = false;
}

std::optional<QString> siteAppRouteFromLaunch(const QUrl& address) {
    if (address.scheme().toLower() != QLatin1String(kCorvaneLinkScheme)) {
        return std::nullopt;
    }
    QString path = address.path();
    if (!address.host().isEmpty()) {
        path = QLatin1Char('/') + address.host() + path;
    }
    if (path.endsWith(QLatin1Char('/')) && path.size() > 1) {
        path.chop(1);
    }
    if (path == QLatin1String("/site") || path == QLatin1String("/mobile")) {
        return path;
    }
    // The pattern is anchored at both ends, so a further segment or an id longer than 64
    // characters gives no route.
    static const QRegularExpression projectPath(QStringLiteral("^/mobile/projects/([A-Za-z0-9-]{1,64})$"));
    const QRegularExpressionMatch match = projectPath.match(path);
    if (match.hasMatch()) {
        return QStringLiteral("/mobile/projects/") + match.captured(1);
    }
    return std::nullopt;
}

std::optional<QString> takeSiteAppLaunchRoute() {
    if (siteLaunchTaken()) {
        return std::nullopt;
    }
    // Set before the address is read, so the one chance is spent even when the address names no
    // site app route.
    siteLaunchTaken() = true;
    return siteAppRouteFromLaunch(launchAddress());
}

std::optional<QUrl> launchAddressFromArguments(const QStringList& arguments) {
    if (arguments.size() < 2) {
        return std::nullopt;
    }
    const QString argument = arguments.at(1).trimmed();
    if (argument.isEmpty() || argument.size() > kLaunchArgumentLimit) {
        return std::nullopt;
    }
    // Checked on the raw text, before QUrl parses it, so a line break or another control character
    // refuses the whole argument.
    for (const QChar c : argument) {
        if (c.category() == QChar::Other_Control) {
            return std::nullopt;
        }
    }
    QUrl address(argument, QUrl::StrictMode);
    if (!address.isValid()) {
        return std::nullopt;
    }
    const QString scheme = address.scheme().toLower();
    if (scheme == QLatin1String(kCorvaneLinkScheme)) {
        // "corvane://client-snag-list/P?token=T", as some mail programs rewrite the link, reads
        // as "corvane:/client-snag-list/P?token=T".
        if (!address.host().isEmpty()) {
            // The path is built before the authority is cleared, because clearing it empties the
            // host. QUrl keeps hosts in lower case, which suits the lower-case review path names.
            const QString path = QLatin1Char('/') + address.host() + address.path();
            address.setAuthority(QString());
            address.setPath(path);
        }
        return address;
    }
    if ((scheme == QLatin1String("https") || scheme == QLatin1String("http")) && !address.host().isEmpty()) {
        return address;
    }
    return std::nullopt;
}

QString corvaneLinkFor(const QUrl& reviewAddress) {
    QUrl link;
    link.setScheme(QString::fromLatin1(kCorvaneLinkScheme));
    // An address with no path still gets "/", which gives the form
    // "corvane:/?clientSnagList=P&token=T".
    link.setPath(reviewAddress.path().isEmpty() ? QStringLiteral("/") : reviewAddress.path());
    // Query and fragment are copied in encoded form, so an encoded "&" or "+" inside a value keeps
    // its meaning in the new link.
    link.setQuery(reviewAddress.query(QUrl::FullyEncoded), QUrl::StrictMode);
    if (reviewAddress.hasFragment()) {
        link.setFragment(reviewAddress.fragment(QUrl::FullyEncoded), QUrl::StrictMode);
    }
    return link.toString(QUrl::FullyEncoded);
}

// Path names and short forms lead to one type: "client-rfi-schedule", "RFIs" and " rfi " all give
// "rfi". Missing or unknown text gives the fallback unchanged, without bringing it to one of these
// forms.
std::optional<QString> actionReviewTypeForLaunch(const std::optional<QString>& text, const std::optional<QString>& fallback) {
    if (!text) {
        return fallback;
    }
    const QString normal = text->trimmed().toLower();
    if (normal == QStringLiteral("client-rfi-schedule") || normal == QStringLiteral("rfi") || normal == QStringLiteral("rfis")) {
        return QStringLiteral("rfi");
    }
    if (normal == QStringLiteral("client-action-tracker") || normal == QStringLiteral("action") || normal == QStringLiteral("actions")) {
        return QStringLiteral("action");
    }
    if (normal == QStringLiteral("client-snag-list") || normal == QStringLiteral("snag") || normal == QStringLiteral("snags")
        || normal == QStringLiteral("snag-list")) {
        return QStringLiteral("snag");
    }
    if (normal == QStringLiteral("trade-snag-list") || normal == QStringLiteral("trade-snag") || normal == QStringLiteral("trade-snags")) {
        return QStringLiteral("trade-snag");
    }
    return fallback;
}

bool isActionReviewLaunchPath(const QString& firstSegment) {
    return reviewPathNames().contains(firstSegment);
}

bool isActionReviewLaunchFragment(const QString& fragment) {
    const QString trimmed = fragment.trimmed();
    for (const QString& name : reviewPathNames()) {
        // The slash after the name is required, so "/client-snag-list" without an id part does not
        // count.
        if (trimmed.startsWith(QLatin1Char('/') + name + QLatin1Char('/'))) {
            return true;
        }
    }
    return false;
}

std::optional<QString> clientReportPackTokenFromUri(const QUrl& address) {
    const QString direct = trimmedQueryValue(address, QStringLiteral("clientReportPack"));
    if (!direct.isEmpty()) {
        return direct;
    }
    if (auto inner = fragmentAddress(address)) {
        const QString token = trimmedQueryValue(*inner, QStringLiteral("clientReportPack"));
        if (!token.isEmpty()) {
            return token;
        }
    }
    return std::nullopt;
}

std::optional<ClientReviewLaunch> clientActionReviewLaunchFromUri(const QUrl& address) {
    static const QStringList idKeys = {QStringLiteral("clientActionsReview"), QStringLiteral("clientRfiSchedule"),
                                       QStringLiteral("clientActionTracker"), QStringLiteral("clientSnagList"),
                                       QStringLiteral("tradeSnagList")};
    std::optional<QString> projectId;
    for (const QString& key : idKeys) {
        // The first key present ends the search, even with a blank value. A blank id then fails
        // the check below and the path and fragment forms are tried.
        if ((projectId = queryValue(address, key))) {
            break;
        }
    }
    const QString token = trimmedQueryValue(address, QStringLiteral("token"));
    if (projectId && !projectId->trimmed().isEmpty() && !token.isEmpty()) {
        // "clientActionsReview" is left out because it names no type; such a link falls through to
        // its "type" value. For "?clientSnagList=P&token=T" the type text is "client-snag-list",
        // which becomes "snag".
        static const QList<std::pair<QString, QString>> typeKeys = {
            {QStringLiteral("clientRfiSchedule"), QStringLiteral("client-rfi-schedule")},
            {QStringLiteral("clientActionTracker"), QStringLiteral("client-action-tracker")},
            {QStringLiteral("clientSnagList"), QStringLiteral("client-snag-list")},
            {QStringLiteral("tradeSnagList"), QStringLiteral("trade-snag-list")},
        };
        std::optional<QString> typeText;
        for (const auto& [key, type] : typeKeys) {
            if (queryValue(address, key)) {
                typeText = type;
                break;
            }
        }
        if (!typeText) {
            typeText = queryValue(address, QStringLiteral("type"));
        }
        return ClientReviewLaunch{projectId->trimmed(), token, actionReviewTypeForLaunch(typeText, std::nullopt),
                                  snagListKeyOf(address)};
    }
    // The path form reads its token from the same query, so an address without a token can only
    // succeed through its fragment.
    if (auto fromPath = actionReviewFromPath(address)) {
        return fromPath;
    }
    if (isActionReviewLaunchFragment(address.fragment(QUrl::FullyDecoded))) {
        if (auto inner = fragmentAddress(address)) {
            return actionReviewFromPath(*inner);
        }
    }
    return std::nullopt;
}

// Goes through the same three forms as the site-record reader, but leaves type and snag list
// unset.
std::optional<ClientReviewLaunch> clientReviewLaunchFromUri(const QUrl& address) {
    const QString projectId = trimmedQueryValue(address, QStringLiteral("clientReview"));
    const QString token = trimmedQueryValue(address, QStringLiteral("token"));
    if (!projectId.isEmpty() && !token.isEmpty()) {
        return ClientReviewLaunch{projectId, token, std::nullopt, std::nullopt};
    }
    if (auto fromPath = commercialReviewFromPath(address)) {
        return fromPath;
    }
    if (address.fragment(QUrl::FullyDecoded).trimmed().startsWith(QStringLiteral("/client-commercial-review/"))) {
        if (auto inner = fragmentAddress(address)) {
            return commercialReviewFromPath(*inner);
        }
    }
    return std::nullopt;
}

} // namespace corvane
