// "send-action-review-link": mails a formatted review link for the caller. Only links on the
// configured web application's origin whose project lies in the caller's workspace are sent, so
// the service cannot be used to mail arbitrary addresses to arbitrary people.
#include "edge_function.h"

#include "auth/auth_service.h"
#include "auth/auth_settings.h"
#include "mail_outbox.h"
#include "pg.h"

#include <QUrl>
#include <QUrlQuery>

#include <vector>

namespace corvane::backend::functions {
namespace {

const QStringList kQueryKeys = {QStringLiteral("clientActionsReview"), QStringLiteral("clientRfiSchedule"),
                                QStringLiteral("clientActionTracker"), QStringLiteral("clientSnagList"),
                                QStringLiteral("tradeSnagList"), QStringLiteral("clientReview")};
const QStringList kPathKinds = {QStringLiteral("client-actions-review"), QStringLiteral("client-rfi-schedule"),
                                QStringLiteral("client-action-tracker"), QStringLiteral("client-snag-list"),
                                QStringLiteral("trade-snag-list"), QStringLiteral("client-commercial-review")};

QString origin(const QUrl& url) {
    QString text = url.scheme().toLower() + QStringLiteral("://") + url.host().toLower();
    if (url.port() != -1) {
        text += QLatin1Char(':') + QString::number(url.port());
    }
    return text;
}

// The project a review link on the web application names, by query key or by path form.
QString linkedProject(const QUrl& url) {
    const QUrlQuery query(url);
    for (const QString& key : kQueryKeys) {
        const QString value = query.queryItemValue(key, QUrl::FullyDecoded).trimmed();
        if (!value.isEmpty()) {
            return value;
        }
    }
    const QStringList segments = url.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (segments.size() >= 2 && kPathKinds.contains(segments.at(0))) {
        return segments.at(1);
    }
    return {};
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
    const bool onReviewOrigin = context.settings().acceptsReviewOrigin(origin(url));
    QString projectId = onReviewOrigin ? linkedProject(url) : QString();
    if (projectId.isEmpty()) {
        // Links on the service's own functions (a report pack's) are read by their resolvers; the
        // service may be the review origin too.
        for (const ReviewLinkResolver resolver : resolvers()) {
            projectId = resolver(context, url);
            if (!projectId.isEmpty()) {
                break;
            }
        }
        // A function address no resolver knows is no review link, whatever its origin.
        if (projectId.isEmpty() && (!onReviewOrigin || url.path().startsWith(QLatin1String("/functions/")))) {
            throw FunctionError(403, QStringLiteral("Only Corvane review links can be sent."), refused);
        }
    }
    if (!isUuid(projectId)) {
        throw FunctionError(400, QStringLiteral("The review link does not name a project."), refused);
    }
    QString projectName;
    context.asCaller(request, [&](PgConnection& db) {
        const PgResult project = db.exec("SELECT project_name FROM public.projects WHERE id = $1::uuid", {projectId.toUtf8()});
        if (project.rows() == 0) {
            throw FunctionError(403, QStringLiteral("The review link is not for a project in your workspace."), refused);
        }
        projectName = project.text(0, 0);
    });

    const QString sender = request.email();
    OutgoingMail mail;
    mail.to = email;
    mail.kind = QStringLiteral("review-link");
    mail.subject = QStringLiteral("Secure review link: %1").arg(projectName);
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
