#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace corvane {

// What a review link carries. Commercial review links fill only the project id and the token.
struct ClientReviewLaunch {
    QString projectId;
    QString token;
    std::optional<QString> reviewType;
    std::optional<QString> snagListKey;

    bool operator==(const ClientReviewLaunch&) const = default;
};

// The address the application was started at. On the desktop it is the working directory as a
// file address: no query, no fragment, so it carries no review link and the main application starts.
QUrl launchAddress();
// Replaces it (tests; a host that is started at a review link's address).
void setLaunchAddress(QUrl address);

// The scheme of the links that open a review address in the desktop application.
inline constexpr char kCorvaneLinkScheme[] = "corvane";
// Longer arguments are not taken as a launch address: no review link comes near it.
inline constexpr int kLaunchArgumentLimit = 8192;

// The launch address a host was given: the first argument when it is a web address (http or
// https) or a corvane: link, read as the review readers below read any launch address. Anything
// else (a file path, an option, nothing, text that is no address) gives none, and the launch
// address stays the working directory. `arguments` are the host's, program name first.
std::optional<QUrl> launchAddressFromArguments(const QStringList& arguments);
// The corvane: link of a review address: its path, query and fragment under the corvane: scheme
// ("corvane:/?clientSnagList=P&token=T"), which the readers below read as the address itself.
QString corvaneLinkFor(const QUrl& reviewAddress);

// The report-pack token of the query value "clientReportPack", else of the fragment read as an
// address; none when blank.
std::optional<QString> clientReportPackTokenFromUri(const QUrl& address);
// A site-record review: query form, path form, then fragment form; none without an id and a token.
std::optional<ClientReviewLaunch> clientActionReviewLaunchFromUri(const QUrl& address);
// A commercial review ("clientReview" + "token", or "/client-commercial-review/<id>").
std::optional<ClientReviewLaunch> clientReviewLaunchFromUri(const QUrl& address);

// The site app's address that a corvane: link names: "corvane://site", "corvane://mobile" or
// "corvane://mobile/projects/<id>" (an id of letters, digits and hyphens); none for any other
// address. Phone builds start at the site app; on the desktop such a link is the way into it.
std::optional<QString> siteAppRouteFromLaunch(const QUrl& address);
// The launch address's site app route the first time it is asked for, then none: the start of
// the first router only, not of the routers that later sign-ins build. setLaunchAddress starts
// it afresh.
std::optional<QString> takeSiteAppLaunchRoute();

// The review type a link's text names ("rfi", "action", "snag", "trade-snag"), else `fallback`.
std::optional<QString> actionReviewTypeForLaunch(const std::optional<QString>& text, const std::optional<QString>& fallback);
bool isActionReviewLaunchPath(const QString& firstSegment);
bool isActionReviewLaunchFragment(const QString& fragment);

} // namespace corvane
