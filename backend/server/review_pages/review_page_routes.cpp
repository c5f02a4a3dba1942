// The review links' web origin when no web application origin is configured: the service is its
// own origin (as for the password page), so a mailed review link opens here, in any browser, a page
// that checks the link and hands it to the desktop application as a corvane: link. With a web
// origin configured these addresses belong to the web application and are not served.
#include "review_link.h"
#include "review_link_check.h"
#include "review_page_html.h"

#include "auth/auth_settings.h"
#include "pg.h"
#include "http_util.h"
#include "request_dispatcher.h"
#include "route_module.h"
#include "service_context.h"

#include <QDebug>
#include <QHttpServerRequest>
#include <QHttpServerResponse>

namespace corvane::backend::review_pages {
namespace {

using Method = QHttpServerRequest::Method;

// Longer addresses are no review link of ours; they are not read at all.
constexpr qsizetype kReviewAddressLimit = 8192;

QHttpServerResponse reviewPageResponse(const ReviewPage& page, int status) {
    QHttpServerResponse response("text/html; charset=utf-8", page.html, static_cast<QHttpServerResponse::StatusCode>(status));
    response.setHeader("Content-Security-Policy", page.contentSecurityPolicy);
    // The page carries the token: no cache may keep it, no other site may frame or be told it.
    response.setHeader("Cache-Control", "no-store");
    response.setHeader("Referrer-Policy", "no-referrer");
    response.setHeader("X-Content-Type-Options", "nosniff");
    response.setHeader("X-Frame-Options", "DENY");
    return response;
}

// The link the desktop application opens: this address's path and query under corvane:.
QString corvaneLinkOf(const QUrl& address) {
    QString link = QStringLiteral("corvane:") + (address.path(QUrl::FullyEncoded).isEmpty() ? QStringLiteral("/") : address.path(QUrl::FullyEncoded));
    if (address.hasQuery()) {
        link += QLatin1Char('?') + address.query(QUrl::FullyEncoded);
    }
    return link;
}

QHttpServerResponse answerReviewAddress(ServiceContext& context, const QHttpServerRequest& request) {
    if (request.method() != Method::Get && request.method() != Method::Head) {
        return reviewPageResponse(noReviewPage(), 405);
    }
    const QUrl& address = request.url();
    if (address.toString(QUrl::FullyEncoded).size() > kReviewAddressLimit) {
        return reviewPageResponse(unusableReviewPage(false), 414);
    }
    const ReadReviewLink read = readReviewLink(address.path(QUrl::FullyDecoded), queryPairs(request));
    if (read.reading == ReviewLinkReading::NoReview) {
        return reviewPageResponse(noReviewPage(), 404);
    }
    if (read.reading == ReviewLinkReading::Malformed) {
        return reviewPageResponse(unusableReviewPage(false), 400);
    }
    try {
        const ReviewLinkCheck check = checkReviewLink(context.database(), read.link);
        if (check.state == ReviewLinkState::Usable) {
            return reviewPageResponse(openReviewPage(read.link, check.projectName, corvaneLinkOf(address)), 200);
        }
        const bool ended = check.state == ReviewLinkState::Ended;
        return reviewPageResponse(unusableReviewPage(ended), ended ? 410 : 404);
    } catch (const PgError& error) {
        // The address (and its token) stays out of the log.
        qWarning().noquote() << "review page: database error" << error.sqlState();
        return reviewPageResponse(unusableReviewPage(false), 500);
    }
}

void registerReviewPageRoutes(RequestDispatcher& server, ServiceContext& context) {
    if (!auth::AuthSettings::get(context).servesLinkPage) {
        return;
    }
    const auto plain = [&context](const QHttpServerRequest& request) { return answerReviewAddress(context, request); };
    server.route(QStringLiteral("/"), plain);
    server.route(QStringLiteral("/client-review"), plain);
    QList<QString> paths = siteRecordReviewPaths();
    paths << QString::fromLatin1(kCommercialReviewPath);
    for (const QString& path : paths) {
        server.route(QLatin1Char('/') + path + QStringLiteral("/<arg>"),
                     [&context](const QString&, const QHttpServerRequest& request) { return answerReviewAddress(context, request); });
    }
}

} // namespace

CORVANE_BACKEND_ROUTE_MODULE(reviewPages, registerReviewPageRoutes);

} // namespace corvane::backend::review_pages
