#pragma once

#include <QString>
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

// The report-pack token of the query value "clientReportPack", else of the fragment read as an
// address; none when blank.
std::optional<QString> clientReportPackTokenFromUri(const QUrl& address);
// A site-record review: query form, path form, then fragment form; none without an id and a token.
std::optional<ClientReviewLaunch> clientActionReviewLaunchFromUri(const QUrl& address);
// A commercial review ("clientReview" + "token", or "/client-commercial-review/<id>").
std::optional<ClientReviewLaunch> clientReviewLaunchFromUri(const QUrl& address);

// The review type a link's text names ("rfi", "action", "snag", "trade-snag"), else `fallback`.
std::optional<QString> actionReviewTypeForLaunch(const std::optional<QString>& text, const std::optional<QString>& fallback);
bool isActionReviewLaunchPath(const QString& firstSegment);
bool isActionReviewLaunchFragment(const QString& fragment);

} // namespace corvane
