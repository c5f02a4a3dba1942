// "project-evidence-file": a supporting document of an issued cost breakdown, opened by a client
// from the statement review link. The reviewer carries no session, only the link's token, so the
// function serves exactly the files that link offers and answers every other request alike.
#include "edge_function.h"

#include "pg.h"
#include "storage/object_headers.h"
#include "storage/storage_service.h"

#include <QHttpServerRequest>
#include <QUrl>
#include <QUrlQuery>

namespace corvane::backend::functions {
namespace {

constexpr char kEvidenceBucket[] = "commercial-breakdown-attachments";

[[noreturn]] void fileNotAvailable() {
    throw FunctionError(404, QStringLiteral("This file is not available."));
}

// Only "<project>/..." paths without empty, "." or ".." segments name a file of that project.
bool pathBelongsTo(const QString& path, const QString& projectId) {
    const QStringList segments = path.split(QLatin1Char('/'));
    if (segments.size() < 2 || segments.first().compare(projectId, Qt::CaseInsensitive) != 0) {
        return false;
    }
    for (const QString& segment : segments) {
        if (segment.isEmpty() || segment == QLatin1String(".") || segment == QLatin1String("..")) {
            return false;
        }
    }
    return true;
}

bool isIssuedBreakdownFile(const Json& document, const std::string& path) {
    for (const char* section : {"provisional_sums", "variations"}) {
        const Json& lines = json::member(document, section);
        if (!lines.is_array()) {
            continue;
        }
        for (const Json& line : lines) {
            const Json& attachments = json::member(line, "breakdown_attachments");
            if (json::textOr(json::member(line, "breakdown_issued_at")).trimmed().isEmpty() || !attachments.is_array()) {
                continue;
            }
            for (const Json& attachment : attachments) {
                const Json& storagePath = json::member(attachment, "storage_path");
                if (storagePath.is_string() && storagePath.get_ref<const std::string&>() == path) {
                    return true;
                }
            }
        }
    }
    return false;
}

FunctionReply evidenceFile(FunctionContext& context, const FunctionRequest& request) {
    const QUrlQuery query(request.http.url());
    const QString projectId = query.queryItemValue(QStringLiteral("projectId"), QUrl::FullyDecoded).trimmed();
    const QString token = query.queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded).trimmed();
    const QString path = query.queryItemValue(QStringLiteral("path"), QUrl::FullyDecoded);
    if (!isUuid(projectId) || token.isEmpty() || !pathBelongsTo(path, projectId)) {
        fileNotAvailable();
    }
    QByteArray documentText;
    context.asService([&](PgConnection& db) {
        const PgResult rows = db.exec(
            "SELECT app_private.commercial_document_object(s.statement_json)::text FROM public.commercial_statements s"
            " WHERE s.project_id = app_private.commercial_review_target($1, $2)",
            {projectId.toUtf8(), token.toUtf8()});
        if (rows.rows() > 0) {
            documentText = rows.value(0, 0);
        }
    });
    const Json document = json::tryParse(documentText);
    if (!document.is_object() || !isIssuedBreakdownFile(document, path.toStdString())) {
        fileNotAvailable();
    }
    storage::StoredObject object;
    try {
        object = context.storage().downloadUnchecked(QString::fromLatin1(kEvidenceBucket), path);
    } catch (const std::exception&) {
        fileNotAvailable();
    }
    // Served on the service's own origin, beside the review and password pages: the storage
    // download's headers, so an uploaded page or drawing never runs there.
    FunctionReply reply;
    reply.contentType = storage::downloadMediaType(object.contentType);
    reply.headers = storage::downloadSafetyHeaders(reply.contentType);
    reply.body = std::move(object.content);
    return reply;
}

} // namespace

CORVANE_EDGE_FUNCTION(projectEvidenceFile, "project-evidence-file", evidenceFile, false);

} // namespace corvane::backend::functions
