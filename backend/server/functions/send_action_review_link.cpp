// "send-action-review-link": mails a review link for a manager of the project's company. Only
// the project's own review pages go out: a link on the review origin (the configured web
// application's, else this service's own or the application's default) in one of the review
// forms, with nothing else in it, whose token opens a live link of that project (or a link a
// resolver below vouches for, such as a report pack's). The subject is the service's own words;
// an account, and a recipient, get only so many of these an hour.
#include "edge_function.h"

#include "auth/auth_service.h"
#include "auth/auth_settings.h"
#include "mail_outbox.h"
#include "mail_send_limit.h"
#include "pg.h"
#include "review_link.h"

#include <QSet>
#include <QUrl>
#include <QUrlQuery>

#include <vector>

namespace corvane::backend::functions {
namespace {

// The query keys that name a project's action review page; the trade form last.
const QStringList kActionQueryKeys = {QStringLiteral("clientActionsReview"), QStringLiteral("clientRfiSchedule"),
                                      QStringLiteral("clientActionTracker"), QStringLiteral("clientSnagList"),
                                      QStringLiteral("tradeSnagList")};
const QString kTradeQueryKey = QStringLiteral("tradeSnagList");
const QString kCommercialQueryKey = QStringLiteral("clientReview");
const QStringList kActionPathKinds = {QStringLiteral("client-actions-review"), QStringLiteral("client-rfi-schedule"),
                                      QStringLiteral("client-action-tracker"), QStringLiteral("client-snag-list"),
                                      QStringLiteral("trade-snag-list")};
const QString kTradePathKind = QStringLiteral("trade-snag-list");
const QString kCommercialPathKind = QStringLiteral("client-commercial-review");
// What else a review page's address may carry.
const QSet<QString> kActionExtras = {QStringLiteral("token"), QStringLiteral("type"), QStringLiteral("snagList")};
const QSet<QString> kCommercialExtras = {QStringLiteral("token"), QStringLiteral("financialStatement")};

QString origin(const QUrl& url) {
    QString text = url.scheme().toLower() + QStringLiteral("://") + url.host().toLower();
    if (url.port() != -1) {
        text += QLatin1Char(':') + QString::number(url.port());
    }
    return text;
}

enum class PageKind { None, Action, Trade, Commercial };

// A review page of the web application, as its address names it.
struct ReviewPage {
    PageKind kind = PageKind::None;
    QString projectId;
    QString token;
    bool wellFormed = false;   // nothing in the address but what the page reads
};

bool onlyKeys(const QUrlQuery& query, const QSet<QString>& allowed) {
    QSet<QString> seen;
    for (const auto& item : query.queryItems(QUrl::FullyDecoded)) {
        if (!allowed.contains(item.first) || seen.contains(item.first)) {
            return false;
        }
        seen.insert(item.first);
    }
    return true;
}

ReviewPage reviewPageOf(const QUrl& url) {
    ReviewPage page;
    const QUrlQuery query(url);
    const QString token = query.queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded).trimmed();
    const QString path = url.path();
    const QStringList segments = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (segments.isEmpty()) {
        for (const QString& key : kActionQueryKeys) {
            if (query.hasQueryItem(key)) {
                page.kind = key == kTradeQueryKey ? PageKind::Trade : PageKind::Action;
                page.projectId = query.queryItemValue(key, QUrl::FullyDecoded).trimmed();
                page.wellFormed = onlyKeys(query, kActionExtras + QSet<QString>{key});
                break;
            }
        }
        if (page.kind == PageKind::None && query.hasQueryItem(kCommercialQueryKey)) {
            page.kind = PageKind::Commercial;
            page.projectId = query.queryItemValue(kCommercialQueryKey, QUrl::FullyDecoded).trimmed();
            page.wellFormed = onlyKeys(query, kCommercialExtras + QSet<QString>{kCommercialQueryKey});
        }
    } else if (segments.size() >= 2 && (kActionPathKinds.contains(segments.at(0)) || segments.at(0) == kCommercialPathKind)) {
        const bool commercial = segments.at(0) == kCommercialPathKind;
        page.kind = commercial ? PageKind::Commercial : segments.at(0) == kTradePathKind ? PageKind::Trade : PageKind::Action;
        page.projectId = segments.at(1);
        page.wellFormed = segments.size() == 2 && onlyKeys(query, commercial ? kCommercialExtras : kActionExtras);
    }
    page.token = token;
    return page;
}

// The words a review page reads from `type`: the trade page's own, or the client pages'.
bool typeFitsPage(const QUrl& url, PageKind kind) {
    const QUrlQuery query(url);
    if (!query.hasQueryItem(QStringLiteral("type"))) {
        return true;
    }
    const QString type = query.queryItemValue(QStringLiteral("type"), QUrl::FullyDecoded);
    static const QStringList kClientTypes = {QStringLiteral("action"), QStringLiteral("rfi"), QStringLiteral("snag")};
    return kind == PageKind::Trade ? type == QLatin1String("trade-snag") : kind == PageKind::Action && kClientTypes.contains(type);
}

// Whether the page's token opens a live link of its project, of the page's own kind, and the
// address names no snag list but the link's own.
bool pageTokenIsLive(FunctionContext& context, const ReviewPage& page, const QUrl& url) {
    const QUrlQuery query(url);
    const bool namesList = query.hasQueryItem(QStringLiteral("snagList"));
    const QString namedList = query.queryItemValue(QStringLiteral("snagList"), QUrl::FullyDecoded).trimmed();
    bool live = false;
    context.asService([&](PgConnection& db) {
        if (page.kind == PageKind::Commercial) {
            live = db.exec("SELECT app_private.commercial_review_target($1, $2) IS NOT NULL",
                           {page.projectId.toUtf8(), page.token.toUtf8()}).value(0, 0) == "t";
            return;
        }
        const std::optional<ReviewLink> link = findReviewLink(db, page.projectId, page.token);
        live = link && link->isTradeLink() == (page.kind == PageKind::Trade)
            && (!namesList || (!link->snagListKey.isEmpty() && namedList == link->snagListKey));
    });
    return live;
}

std::vector<ReviewLinkResolver>& resolvers() {
    static std::vector<ReviewLinkResolver> list;
    return list;
}

FunctionReply sendReviewLink(FunctionContext& context, const FunctionRequest& request) {
    request.requireSignedIn();
    const Json refused = {{"ok", false}};
    const QString email = auth::normalisedEmail(request.text("email"));
    if (!auth::isValidEmail(email)) {
        throw FunctionError(400, QStringLiteral("Enter a valid email address."), refused);
    }
    const QString link = request.text("url");
    const QUrl url(link, QUrl::StrictMode);
    if (!url.isValid() || !url.userInfo().isEmpty()) {
        throw FunctionError(403, QStringLiteral("Only Corvane review links can be sent."), refused);
    }
    const QString notOurs = QStringLiteral("Only Corvane review links can be sent.");
    // Unconfigured, the service itself may be the review origin, so its own functions' addresses
    // (a report pack's) reach the resolvers rather than the page check.
    const bool onReviewOrigin = context.settings().acceptsReviewOrigin(origin(url));
    const ReviewPage page = onReviewOrigin ? reviewPageOf(url) : ReviewPage{};
    QString projectId;
    if (page.kind != PageKind::None) {
        if (page.projectId.isEmpty()) {
            throw FunctionError(400, QStringLiteral("The review link does not name a project."), refused);
        }
        if (!page.wellFormed || url.hasFragment() || !isUuid(page.projectId) || !typeFitsPage(url, page.kind)) {
            throw FunctionError(403, notOurs, refused);
        }
        if (!pageTokenIsLive(context, page, url)) {
            throw FunctionError(403, QStringLiteral("The review link is no longer available. Copy a fresh link and try again."), refused);
        }
        projectId = page.projectId;
    } else {
        for (const ReviewLinkResolver resolver : resolvers()) {
            projectId = resolver(context, url);
            if (!projectId.isEmpty()) {
                break;
            }
        }
        if (projectId.isEmpty()) {
            // Another page of the review origin names no project; a function address no resolver
            // knows is no review link, whatever its origin.
            if (onReviewOrigin && !url.path().startsWith(QLatin1String("/functions/"))) {
                throw FunctionError(400, QStringLiteral("The review link does not name a project."), refused);
            }
            throw FunctionError(403, notOurs, refused);
        }
    }
    if (!isUuid(projectId)) {
        throw FunctionError(400, QStringLiteral("The review link does not name a project."), refused);
    }
    QString projectName;
    context.asCaller(request, [&](PgConnection& db) {
        const PgResult project = db.exec("SELECT project_name, app_private.is_workspace_manager(workspace_id)"
                                         " FROM public.projects WHERE id = $1::uuid",
                                         {projectId.toUtf8()});
        if (project.rows() == 0) {
            throw FunctionError(403, QStringLiteral("The review link is not for a project in your workspace."), refused);
        }
        if (project.value(0, 1) != "t") {
            throw FunctionError(403, QStringLiteral("Only a company admin or manager can email review links."), refused);
        }
        projectName = project.text(0, 0);
    });
    countOutgoingMail(context, request.userId(), email, QStringLiteral("review-link"));

    const QString sender = request.email();
    OutgoingMail mail;
    mail.to = email;
    mail.kind = QStringLiteral("review-link");
    mail.subject = QStringLiteral("A secure Corvane review link has been shared with you");
    mail.textBody = QStringLiteral("%1 has shared a secure Corvane review link for %2.\n\nOpen secure review:\n%3\n")
                        .arg(sender, projectName, link);
    mail.htmlBody = QStringLiteral("<p>%1 has shared a secure Corvane review link for <strong>%2</strong>.</p>"
                                   "<p><a href=\"%3\" style=\"display:inline-block;padding:12px 20px;background:#6C63FF;"
                                   "color:#ffffff;border-radius:8px;text-decoration:none\">Open secure review</a></p>")
                        .arg(sender.toHtmlEscaped(), projectName.toHtmlEscaped(), link.toHtmlEscaped());
    const QString emailId = context.outbox().write(mail);
    return FunctionReply::json(Json{{"ok", true}, {"emailId", emailId.toStdString()}});
}

} // namespace

void addReviewLinkResolver(ReviewLinkResolver resolver) {
    resolvers().push_back(resolver);
}

CORVANE_EDGE_FUNCTION(sendActionReviewLink, "send-action-review-link", sendReviewLink);

} // namespace corvane::backend::functions
