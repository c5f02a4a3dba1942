// "send-user-invite": a company admin or manager invites someone to the workspace. Records the
// pending invitation and mails a one-time link that signs the invitee in; opening it makes them a
// member of this workspace (the address's invitations from other companies wait for their own).
// A manager may not invite a company admin. The subject is the service's own words (the company's
// name, which its members choose, is in the body only), and invitations count against the hourly
// mail share of the inviter and of the address. An address with a live pending invitation is refused
// as the database's uniqueness of pending addresses would refuse it (the client turns that into
// its own message); an expired one is marked expired and replaced.
#include "edge_function.h"

#include "auth/auth_error.h"
#include "auth/auth_service.h"
#include "mail_outbox.h"
#include "mail_send_limit.h"
#include "pg.h"

namespace corvane::backend::functions {
namespace {

// The unique index on pending addresses, and PostgreSQL's own wording when it refuses a second one.
constexpr const char* kPendingEmailIndex = "workspace_invitations_pending_email_idx";

FunctionError pendingInvitationExists() {
    return FunctionError(409, QStringLiteral("duplicate key value violates unique constraint \"%1\"")
                                  .arg(QLatin1String(kPendingEmailIndex)));
}

FunctionReply sendInvite(FunctionContext& context, const FunctionRequest& request) {
    request.requireSignedIn();
    const QString workspaceId = request.text("workspaceId");
    const QString email = auth::normalisedEmail(request.text("email"));
    if (!isUuid(workspaceId)) {
        throw FunctionError(400, QStringLiteral("The workspace was not found."));
    }
    if (!auth::isValidEmail(email)) {
        throw FunctionError(400, QStringLiteral("Enter a valid email address."));
    }
    const QString companyRole = request.text("companyRole").isEmpty() ? QStringLiteral("user") : request.text("companyRole");
    const QString accessRole = request.text("accessRole").isEmpty() ? QStringLiteral("site_manager") : request.text("accessRole");
    auto optional = [&request](const char* key) {
        const QString value = request.text(key);
        return value.isEmpty() ? PgParam() : PgParam(value.toUtf8());
    };

    QString workspaceName;
    PgParam inviterMember;
    bool callerIsAdmin = false;
    context.asCaller(request, [&](PgConnection& db) {
        const PgResult rights = db.exec(
            "SELECT app_private.is_workspace_manager($1::uuid), app_private.is_workspace_admin($1::uuid),"
            " app_private.is_admin_row($2, NULL), (SELECT name FROM public.workspaces WHERE id = $1::uuid),"
            " (SELECT m.id::text FROM public.workspace_members m WHERE m.workspace_id = $1::uuid AND m.user_id = auth.uid()"
            "   AND app_private.is_active_status(m.status) ORDER BY m.created_at DESC LIMIT 1)",
            {workspaceId.toUtf8(), companyRole.toUtf8()});
        if (rights.value(0, 0) != "t") {
            throw FunctionError(403, QStringLiteral("Only a company admin or manager can invite team members."));
        }
        if (rights.value(0, 2) == "t" && rights.value(0, 1) != "t") {
            throw FunctionError(403, QStringLiteral("Only a company admin can invite another company admin."));
        }
        callerIsAdmin = rights.value(0, 1) == "t";
        workspaceName = rights.text(0, 3);
        inviterMember = rights.isNull(0, 4) ? PgParam() : PgParam(rights.value(0, 4));
    });
    context.asService([&](PgConnection& db) {
        const PgResult member = db.exec(
            "SELECT 1 FROM public.workspace_members m LEFT JOIN auth.users u ON u.id = m.user_id"
            " WHERE m.workspace_id = $1::uuid AND app_private.is_active_status(m.status)"
            " AND (lower(m.invited_email) = $2 OR lower(u.email) = $2)",
            {workspaceId.toUtf8(), email.toUtf8()});
        if (member.rows() > 0) {
            throw FunctionError(409, QStringLiteral("That person is already a member of this workspace."));
        }
    });
    countOutgoingMail(context, request.userId(), email, QStringLiteral("invite"));
    QString invitationId;
    context.asCaller(request, [&](PgConnection& db) {
        // Locked, so that of two requests replacing the same expired invitation the second finds
        // it gone and meets the unique index below.
        const PgResult pending = db.exec(
            "SELECT id::text, expires_at IS NULL OR expires_at > now(), app_private.is_admin_row(company_role, NULL)"
            " FROM public.workspace_invitations"
            " WHERE workspace_id = $1::uuid AND lower(invited_email) = $2 AND status = 'pending' FOR UPDATE",
            {workspaceId.toUtf8(), email.toUtf8()});
        if (pending.rows() > 0) {
            if (pending.value(0, 1) == "t") {
                throw pendingInvitationExists();
            }
            if (pending.value(0, 2) == "t" && !callerIsAdmin) {
                throw FunctionError(403, QStringLiteral("Only a company admin can replace a company admin's invitation."));
            }
            db.exec("UPDATE public.workspace_invitations SET status = 'expired', updated_at = now() WHERE id = $1::uuid",
                    {pending.value(0, 0)});
        }
        try {
            const PgResult stored = db.exec(
                "INSERT INTO public.workspace_invitations (workspace_id, invited_email, company_role, access_role,"
                " display_name, job_title, contact_phone, invited_by_member_id)"
                " VALUES ($1::uuid, $2, $3, $4, $5, $6, $7, $8::uuid) RETURNING id::text",
                {workspaceId.toUtf8(), email.toUtf8(), companyRole.toUtf8(), accessRole.toUtf8(), optional("displayName"),
                 optional("jobTitle"), optional("contactPhone"), inviterMember});
            invitationId = stored.text(0, 0);
        } catch (const PgError& error) {
            // Another request recorded the address between the check above and this insert.
            if (error.sqlState() == QLatin1String("23505") && error.message().contains(QLatin1String(kPendingEmailIndex))) {
                throw pendingInvitationExists();
            }
            throw;
        }
    });

    auth::ActionLink link;
    try {
        link = context.auth().invitationLink(email, Json{{"full_name", request.text("displayName").toStdString()}},
                                             request.text("redirectTo"), invitationId);
    } catch (const auth::AuthError& error) {
        throw FunctionError(400, error.message());
    }
    const QString inviter = request.email();
    OutgoingMail mail;
    mail.to = email;
    mail.kind = QStringLiteral("invite");
    mail.subject = QStringLiteral("You're invited to join a company on Corvane");
    mail.textBody = QStringLiteral("%1 has invited you to join %2 on Corvane.\n\nOpen this link to accept the invitation "
                                   "and set your password:\n\n%3\n\nThe link works once.\n")
                        .arg(inviter, workspaceName, link.url);
    mail.htmlBody = QStringLiteral("<p>%1 has invited you to join <strong>%2</strong> on Corvane.</p>"
                                   "<p><a href=\"%3\">Accept invitation</a></p><p>The link works once.</p>")
                        .arg(inviter.toHtmlEscaped(), workspaceName.toHtmlEscaped(), link.url.toHtmlEscaped());
    const QString emailId = context.outbox().write(mail);
    return FunctionReply::json(Json{{"ok", true}, {"emailId", emailId.toStdString()}, {"invitationId", invitationId.toStdString()}});
}

} // namespace

CORVANE_EDGE_FUNCTION(sendUserInvite, "send-user-invite", sendInvite);

} // namespace corvane::backend::functions
