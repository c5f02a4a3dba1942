// "action-review-payload": what a client or trade reviewer may see through a review link: the
// project's name and addresses, its branding, the records the link holds and short-lived signed
// addresses for their photos. Only a live token of that project opens it, and it opens only its
// own link: never the project's other records, nor its commercial or contact columns.
#include "edge_function.h"

#include "auth/auth_settings.h"
#include "pg.h"
#include "review_link.h"
#include "storage/storage_service.h"

#include <set>

namespace corvane::backend::functions {
namespace {

constexpr char kMediaPrefix[] = "storage://project-media/";
constexpr qint64 kMediaSeconds = 3600;

void collectReferences(const Json& value, std::set<std::string>& references) {
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        if (text.rfind(kMediaPrefix, 0) == 0) {
            references.insert(text);
        }
    } else if (value.is_array() || value.is_object()) {
        for (const Json& member : value) {
            collectReferences(member, references);
        }
    }
}

FunctionReply reviewPayload(FunctionContext& context, const FunctionRequest& request) {
    const QString projectId = request.text("projectId");
    const QString token = request.text("token");
    const Json refused = {{"ok", false}, {"message", "This action review link is invalid or no longer available."}};
    if (!isUuid(projectId) || token.isEmpty()) {
        return FunctionReply::json(refused);
    }
    Json project;
    Json settings;
    Json actions = Json::array();
    Json linkInfo;
    bool valid = false;
    context.asService([&](PgConnection& db) {
        const std::optional<ReviewLink> link = findReviewLink(db, projectId, token);
        if (!link) {
            return;
        }
        valid = true;
        linkInfo = Json{{"kind", link->kind.toStdString()}, {"snagList", link->snagListKey.toStdString()},
                        {"expiresAt", link->expiresAt.toStdString()}};
        // The columns the review page and its PDF show, nothing more.
        project = json::parse(db.exec(
            "SELECT json_build_object('id', p.id, 'workspace_id', p.workspace_id, 'project_name', p.project_name,"
            " 'job_number', p.job_number, 'client_name', p.client_name, 'client_address', p.client_address,"
            " 'site_address', p.site_address, 'status', p.status)::text FROM public.projects p WHERE p.id = $1::uuid",
            {projectId.toUtf8()}).value(0, 0));
        const PgResult branding = db.exec(
            "SELECT b.settings::text FROM public.workspace_branding b JOIN public.projects p ON p.workspace_id = b.workspace_id"
            " WHERE p.id = $1::uuid AND b.settings IS NOT NULL",
            {projectId.toUtf8()});
        settings = branding.rows() > 0 ? json::parse(branding.value(0, 0)) : Json(nullptr);
        Json held = Json::array();
        for (const QString& id : link->recordIds) {
            held.push_back(id.toStdString());
        }
        const PgResult rows = db.exec(
            "SELECT row_to_json(a)::text FROM public.project_action_items a WHERE a.project_id = $1::uuid"
            " AND a.id IN (SELECT json_array_elements_text($2::json))"
            " AND app_private.review_link_may_hold($3, a.category, a.tags)"
            " ORDER BY a.created_at, a.id",
            {projectId.toUtf8(), json::dumpBytes(held), link->kind.toUtf8()});
        for (int row = 0; row < rows.rows(); ++row) {
            actions.push_back(json::parse(rows.value(row, 0)));
        }
    });
    if (!valid) {
        return FunctionReply::json(refused);
    }
    std::set<std::string> references;
    collectReferences(actions, references);
    Json media = Json::object();
    const QString storageUrl = context.settings().publicUrl + QStringLiteral("/storage/v1");
    const QString ownFolder = projectId.toLower() + QLatin1Char('/');
    for (const std::string& reference : references) {
        const QString name = QString::fromStdString(reference).mid(int(sizeof(kMediaPrefix)) - 1);
        // A record may only expose photos filed under its own project.
        if (!name.toLower().startsWith(ownFolder)) {
            continue;
        }
        try {
            media[reference] = (storageUrl + context.storage().signedPathUnchecked(QStringLiteral("project-media"), name,
                                                                                   kMediaSeconds)).toStdString();
        } catch (const std::exception&) {
            // An unusable name gets no address; the review page reports the photo as unavailable.
        }
    }
    return FunctionReply::json(Json{{"ok", true}, {"project", project}, {"settings", settings}, {"actions", actions},
                                    {"media", media}, {"link", linkInfo}});
}

} // namespace

CORVANE_EDGE_FUNCTION(actionReviewPayload, "action-review-payload", reviewPayload);

} // namespace corvane::backend::functions
