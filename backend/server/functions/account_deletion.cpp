// "account-deletion": stores a request to delete the caller's account or, for a company admin,
// the whole company workspace. The deletion itself is the operator's work.
#include "edge_function.h"

#include "pg.h"

namespace corvane::backend::functions {
namespace {

// Checks the request's fields before touching the database, then does the rest as the caller, so
// auth.uid() in the SQL is the person asking. Repeating an open request succeeds with
// alreadyPending true and adds no second row.
FunctionReply requestDeletion(FunctionContext& context, const FunctionRequest& request) {
    request.requireSignedIn();
    const Json refused = Json{{"ok", false}};
    if (request.text("action") != QLatin1String("request")) {
        throw FunctionError(400, QStringLiteral("Unknown account deletion action."), refused);
    }
    const QString scope = request.text("scope");
    if (scope != QLatin1String("personal_account") && scope != QLatin1String("company_workspace")) {
        throw FunctionError(400, QStringLiteral("Choose the personal account or the company workspace."), refused);
    }
    const QString workspaceId = request.text("workspaceId");
    // A personal request may leave the workspace out, but one that is given must be a UUID, or the
    // ::uuid casts below would raise a database error instead of this reply.
    if (!workspaceId.isEmpty() && !isUuid(workspaceId)) {
        throw FunctionError(400, QStringLiteral("The workspace was not found."), refused);
    }
    if (scope == QLatin1String("company_workspace") && workspaceId.isEmpty()) {
        throw FunctionError(400, QStringLiteral("Choose the company workspace to delete."), refused);
    }
    const QString note = request.text("note");

    bool alreadyPending = false;
    context.asCaller(request, [&](PgConnection& db) {
        // Membership is required for either scope once a workspace is named; admin rights only for
        // the company scope. Anything but a plain true is refused.
        if (!workspaceId.isEmpty()) {
            const PgResult rights = db.exec("SELECT app_private.is_workspace_member($1::uuid), app_private.is_workspace_admin($1::uuid)",
                                            {workspaceId.toUtf8()});
            if (rights.value(0, 0) != "t") {
                throw FunctionError(403, QStringLiteral("The workspace was not found."), refused);
            }
            if (scope == QLatin1String("company_workspace") && rights.value(0, 1) != "t") {
                throw FunctionError(403, QStringLiteral("Only a company admin can request the deletion of the company workspace."),
                                    refused);
            }
        }
        // A personal request matches whatever workspace it was filed with, while a company request
        // matches only the same workspace. Requests in any other status do not count as open.
        const PgResult open = db.exec(
            "SELECT 1 FROM public.account_deletion_requests WHERE user_id = auth.uid() AND scope = $1"
            " AND status IN ('pending', 'identity_check', 'scheduled')"
            " AND ($1 = 'personal_account' OR workspace_id IS NOT DISTINCT FROM $2::uuid)",
            {scope.toUtf8(), workspaceId.isEmpty() ? PgParam() : PgParam(workspaceId.toUtf8())});
        if (open.rows() > 0) {
            alreadyPending = true;
            // Leaves only the callback; the reply below is still sent.
            return;
        }
        try {
            // An empty workspace or note is stored as NULL, not as empty text.
            db.exec("INSERT INTO public.account_deletion_requests (user_id, workspace_id, scope, note)"
                    " VALUES (auth.uid(), $1::uuid, $2, $3)",
                    {workspaceId.isEmpty() ? PgParam() : PgParam(workspaceId.toUtf8()), scope.toUtf8(),
                     note.isEmpty() ? PgParam() : PgParam(note.toUtf8())});
        } catch (const PgError& error) {
            // One open request per person and kind: another workspace's request is still open.
            if (error.sqlState() == QLatin1String("23505")) {
                throw FunctionError(409, QStringLiteral("Another deletion request of this kind is still open."), refused);
            }
            // Other database errors go on unchanged.
            throw;
        }
    });
    return FunctionReply::json(Json{{"ok", true}, {"alreadyPending", alreadyPending}});
}

} // namespace

CORVANE_EDGE_FUNCTION(accountDeletion, "account-deletion", requestDeletion);

} // namespace corvane::backend::functions
