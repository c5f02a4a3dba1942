// "update-team-member-login": a company admin or manager changes a member's sign-in e-mail (and
// display name). A manager may not change a company admin's login. The login is the whole
// account's, so it is changed here only for an active member whose account takes part in no other
// workspace: otherwise one company could take over what the person holds in another. For anyone
// else a change of e-mail is refused and the account is left alone (the member row's own details
// are still the company's to edit). A changed login ends the account's sessions, and both the old
// and the new address are told, so a hijacked change does not go unnoticed.
#include "edge_function.h"

#include "auth/auth_error.h"
#include "auth/auth_service.h"
#include "mail_outbox.h"
#include "pg.h"

namespace corvane::backend::functions {
namespace {

FunctionReply updateLogin(FunctionContext& context, const FunctionRequest& request) {
    request.requireSignedIn();
    const QString workspaceId = request.text("workspaceId");
    const QString memberId = request.text("memberId");
    const QString email = auth::normalisedEmail(request.text("email"));
    const QString displayName = request.text("displayName");
    if (!isUuid(workspaceId) || !isUuid(memberId)) {
        throw FunctionError(404, QStringLiteral("That team member was not found."));
    }
    if (!auth::isValidEmail(email)) {
        throw FunctionError(400, QStringLiteral("Enter a valid email address."));
    }

    bool callerIsAdmin = false;
    context.asCaller(request, [&](PgConnection& db) {
        const PgResult rights = db.exec("SELECT app_private.is_workspace_manager($1::uuid), app_private.is_workspace_admin($1::uuid)",
                                        {workspaceId.toUtf8()});
        if (rights.value(0, 0) != "t") {
            throw FunctionError(403, QStringLiteral("Only a company admin or manager can change a team member's login."));
        }
        callerIsAdmin = rights.value(0, 1) == "t";
    });

    QString userId;
    QString oldEmail;
    QString workspaceName;
    bool accountIsOurs = false;
    context.asService([&](PgConnection& db) {
        const PgResult member = db.exec(
            "SELECT m.user_id::text, lower(coalesce(u.email, '')), app_private.is_admin_row(m.company_role, m.role), w.name,"
            " app_private.is_active_status(m.status), app_private.account_in_other_workspace(m.user_id, m.workspace_id)"
            " FROM public.workspace_members m JOIN public.workspaces w ON w.id = m.workspace_id"
            " LEFT JOIN auth.users u ON u.id = m.user_id"
            " WHERE m.id = $1::uuid AND m.workspace_id = $2::uuid",
            {memberId.toUtf8(), workspaceId.toUtf8()});
        if (member.rows() == 0) {
            throw FunctionError(404, QStringLiteral("That team member was not found."));
        }
        if (member.value(0, 2) == "t" && !callerIsAdmin) {
            throw FunctionError(403, QStringLiteral("Only a company admin can change a company admin's login."));
        }
        userId = member.text(0, 0);
        oldEmail = member.text(0, 1);
        workspaceName = member.text(0, 3);
        accountIsOurs = member.value(0, 4) == "t" && member.value(0, 5) != "t";
        if (email == oldEmail || accountIsOurs) {
            return;
        }
        if (member.value(0, 4) != "t") {
            throw FunctionError(403, QStringLiteral("Only an active team member's login can be changed."));
        }
        throw FunctionError(403, QStringLiteral("This login is also used in another company workspace, "
                                                "so only its owner can change the email address."));
    });
    if (!accountIsOurs) {
        return FunctionReply::json(Json{{"ok", true}});
    }

    Json change = Json::object();
    if (email != oldEmail) {
        change["email"] = email.toStdString();
    }
    if (!displayName.isEmpty()) {
        change["user_metadata"] = Json{{"full_name", displayName.toStdString()}};
    }
    if (!change.empty()) {
        try {
            context.auth().adminUpdateUser(userId, change);
        } catch (const auth::AuthError& error) {
            if (error.errorCode() == QLatin1String("email_exists")) {
                throw FunctionError(409, QStringLiteral("That email is already used by another Corvane login."));
            }
            throw FunctionError(400, error.message());
        }
        context.asService([&](PgConnection& db) {
            db.exec("UPDATE public.profiles SET email = $2, full_name = coalesce($3, full_name) WHERE id = $1::uuid",
                    {userId.toUtf8(), email.toUtf8(), displayName.isEmpty() ? PgParam() : PgParam(displayName.toUtf8())});
        });
    }
    if (email != oldEmail) {
        // Whoever is signed in as the old login is signed out; the caller keeps the session making
        // this change when it is their own login.
        const bool ownLogin = userId == request.userId();
        context.auth().endSessions(userId, ownLogin ? json::textOr(json::member(request.caller.claims, "session_id")) : QString());
        QStringList recipients{email};
        if (!oldEmail.isEmpty()) {
            recipients << oldEmail;
        }
        for (const QString& to : recipients) {
            OutgoingMail mail;
            mail.to = to;
            mail.kind = QStringLiteral("login-change");
            mail.subject = QStringLiteral("Your Corvane login email was changed");
            mail.textBody = QStringLiteral("The Corvane login for %1 was changed from %2 to %3 by %4.\n\n"
                                           "Sign in with %3 from now on. If you did not expect this, contact your "
                                           "company admin at once.\n")
                                .arg(workspaceName, oldEmail, email, request.email());
            context.outbox().write(mail);
        }
    }
    return FunctionReply::json(Json{{"ok", true}});
}

} // namespace

CORVANE_EDGE_FUNCTION(updateTeamMemberLogin, "update-team-member-login", updateLogin);

} // namespace corvane::backend::functions
