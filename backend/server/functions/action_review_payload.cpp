// "action-review-payload": what a client or trade reviewer may see through a review link: the
// project, its branding, its site records and short-lived signed addresses for the records'
// photos. Only a valid token of that project opens it.
#include "edge_function.h"

#include "auth/auth_settings.h"
#include "pg.h"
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
    bool valid = false;
    context.asService([&](PgConnection& db) {
        if (db.exec("SELECT app_private.review_token_matches($1, $2)", {projectId.toUtf8(), token.toUtf8()}).value(0, 0) != "t") {
            return;
        }
        valid = true;
        project = json::parse(db.exec("SELECT row_to_json(p)::text FROM public.projects p WHERE p.id = $1::uuid",
                                      {projectId.toUtf8()}).value(0, 0));
        const PgResult branding = db.exec(
            "SELECT b.settings::text FROM public.workspace_branding b JOIN public.projects p ON p.workspace_id = b.workspace_id"
            " WHERE p.id = $1::uuid AND b.settings IS NOT NULL",
            {projectId.toUtf8()});
        settings = branding.rows() > 0 ? json::parse(branding.value(0, 0)) : Json(nullptr);
        const PgResult rows = db.exec(
            "SELECT row_to_json(a)::text FROM public.project_action_items a WHERE a.project_id = $1::uuid"
            " ORDER BY a.created_at, a.id",
            {projectId.toUtf8()});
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
                                    {"media", media}});
}

} // namespace

CORVANE_EDGE_FUNCTION(actionReviewPayload, "action-review-payload", reviewPayload);

} // namespace corvane::backend::functions
