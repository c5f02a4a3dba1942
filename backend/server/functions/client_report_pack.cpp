// "client-report-pack": the address a client report pack link opens. A client carries no session,
// only the pack's share token; a known token is sent on to the web application, which shows the
// pack, and every other request gets the same 404. Pack links are mailed by
// "send-action-review-link" too, so this file tells it which project a pack link opens.
#include "edge_function.h"

#include "auth/auth_settings.h"
#include "pg.h"

#include <QHttpServerRequest>
#include <QUrl>
#include <QUrlQuery>

namespace corvane::backend::functions {
namespace {

constexpr char kPackFunctionPath[] = "/functions/v1/client-report-pack";

QString packTokenOf(const QUrl& url) {
    return QUrlQuery(url).queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded).trimmed();
}

// The project of the pack with this token, "" when no pack has it.
QString packProject(FunctionContext& context, const QString& token) {
    QString projectId;
    if (token.isEmpty()) {
        return projectId;
    }
    context.asService([&](PgConnection& db) {
        const PgResult rows = db.exec("SELECT project_id::text FROM public.client_report_packs WHERE share_token = $1",
                                      {token.toUtf8()});
        if (rows.rows() > 0) {
            projectId = rows.text(0, 0);
        }
    });
    return projectId;
}

FunctionReply openClientReportPack(FunctionContext& context, const FunctionRequest& request) {
    const QString token = packTokenOf(request.http.url());
    if (packProject(context, token).isEmpty()) {
        throw FunctionError(404, QStringLiteral("This report-pack link is unavailable or has expired."));
    }
    const QByteArray target = context.settings().reviewOriginOnly().toUtf8() + "/?clientReportPack=" + QUrl::toPercentEncoding(token);
    FunctionReply reply;
    reply.status = 303;
    reply.contentType = "text/plain; charset=utf-8";
    reply.headers.append({QByteArrayLiteral("Location"), target});
    reply.headers.append({QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("no-store")});
    return reply;
}

// A pack link is the service's own address with this function's path and `?token=` alone (no
// other query, no fragment: mail must not carry text of the sender's choice); anything else is
// not ours.
QString projectOfPackLink(FunctionContext& context, const QUrl& link) {
    const QUrlQuery query(link);
    if (link.hasFragment() || query.queryItems(QUrl::FullyDecoded).size() != 1 || !query.hasQueryItem(QStringLiteral("token"))) {
        return {};
    }
    const QUrl service(context.settings().publicUrl);
    if (link.scheme().compare(service.scheme(), Qt::CaseInsensitive) != 0
        || link.host().compare(service.host(), Qt::CaseInsensitive) != 0
        || link.port(service.scheme() == QLatin1String("https") ? 443 : 80) != service.port(service.scheme() == QLatin1String("https") ? 443 : 80)
        || link.path() != service.path() + QLatin1String(kPackFunctionPath)) {
        return {};
    }
    return packProject(context, packTokenOf(link));
}

const ReviewLinkResolverRegistrar kPackLinkResolver(projectOfPackLink);

} // namespace

CORVANE_EDGE_FUNCTION(clientReportPack, "client-report-pack", openClientReportPack, false);

} // namespace corvane::backend::functions
