/*
 * Reads and writes workspace members, project assignments and invitations through table queries
 * and two server functions. Replies arrive as JSON rows, which the helpers filter, rank or merge
 * before they become records. Writes that row rules may refuse ask for the changed row back and
 * throw PermissionsError when none comes. Methods that wait more than once mostly take the
 * client's shared core first and build later queries on it. The current member's rows are also
 * copied to device settings, which currentMemberFor reads when the backend gives no answer.
 */
#include "features/permissions/data/permissions_repository.h"

#include "core/async/tasks.h"
#include "core/async/timeout.h"
#include "core/backend/backend_error.h"
#include "core/backend/supabase_client.h"
#include "core/storage/app_preferences.h"
#include "core/time/clock.h"
#include "features/permissions/domain/row_fields.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>

namespace corvane::permissions {

namespace {

const QString kMembers = QStringLiteral("workspace_members");
const QString kAssignments = QStringLiteral("project_assignments");
const QString kInvitations = QStringLiteral("workspace_invitations");

QString nowText() {
    return Clock::instance().nowUtc().toUtcIsoString();
}

// None becomes JSON null, which clears the column when sent in an update. text() below has no such
// case: an empty string is sent as an empty string.
Json textOrNull(const std::optional<QString>& value) {
    return value ? Json(value->toStdString()) : Json(nullptr);
}

Json text(const QString& value) {
    return Json(value.toStdString());
}

// A value without text becomes an empty string, so callers test missing and empty in one step.
QString textOf(const Json& value) {
    return json::text(value).value_or(QString());
}

// Trimmed; blank is none.
std::optional<QString> cleanText(const QString& value) {
    const QString trimmed = value.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

// Case and outer spaces are ignored, so " Removed " counts as well. Any other status keeps the
// row.
bool isRemovedRow(const Json& row) {
    return textOf(json::member(row, "status")).trimmed().toLower() == QLatin1String("removed");
}

// Lower numbers win. Activity is tested before any right, so an inactive company admin gets 10 and
// ranks below an active member without special rights, who gets 3.
int memberPriority(const WorkspaceMember& member) {
    if (!member.isActive()) {
        return 10;
    }
    if (member.isCompanyAdmin()) {
        return 0;
    }
    if (member.canAllocateCompanyProjects()) {
        return 1;
    }
    if (member.isManager()) {
        return 2;
    }
    return 3;
}

// Keeps the order of the reply and converts every row without filtering, so any filter belongs in
// the query.
template<typename Record>
QList<Record> readRows(const Json& rows) {
    QList<Record> records;
    for (const Json& row : json::array(rows)) {
        records.append(Record::fromJson(row));
    }
    return records;
}

// The "error" text of a reply body that is a map and has one.
std::optional<QString> bodyError(const Json& body) {
    const Json& error = json::member(body, "error");
    if (error.is_null()) {
        return std::nullopt;
    }
    // Text is passed on as it is and anything else is dumped as JSON. An empty object therefore
    // becomes "{}", which functionErrorMessage treats as no message.
    return error.is_string() ? json::toQString(error.get<std::string>()) : json::toQString(error.dump());
}

// Rethrows the stored exception so that catch clauses can sort it by type. A FunctionError gives
// the text from its reply body, or the general sentence when that is missing, blank or "{}". Other
// standard exceptions give their own text. The outer try also covers the inner handler, so an
// exception raised while reading the body still ends in a message.
QString functionErrorMessage(std::exception_ptr failure) {
    try {
        try {
            std::rethrow_exception(failure);
        } catch (const backend::FunctionError& error) {
            if (const auto message = bodyError(error.body()); message && !message->trimmed().isEmpty() &&
                                                              message->trimmed() != QLatin1String("{}")) {
                return *message;
            }
            return QStringLiteral("The invitation email could not be sent. Please try again.");
        }
    } catch (const std::exception& other) {
        return QString::fromUtf8(other.what());
    } catch (...) {
    }
    return QStringLiteral("The invitation email could not be sent. Please try again.");
}

// ILIKE with the pattern characters of the address taken literally.
QString literalLikePattern(const QString& text) {
    // The backslash has to be escaped first; done later, it would double the backslashes added for
    // the other two characters. As an example, a_b%c becomes a\_b\%c.
    QString pattern = text;
    pattern.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    pattern.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    pattern.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return pattern;
}

// A coroutine that goes on after a wait builds its queries on the client's shared core: a page
// closed mid-load lets its loads finish after the process-wide client may have been replaced.
using ClientCorePtr = std::shared_ptr<backend::ClientCore>;

backend::TableQuery permissionsTable(const ClientCorePtr& core, const QString& table) {
    return backend::TableQuery(core, table, backend::TableQuery::Kind::Table);
}

// Returns profile rows keyed by user id. No ids means no query. Users without a profile row are
// absent from the result, so callers must look them up rather than index blindly.
QCoro::Task<QHash<QString, Json>> profilesForMembers(ClientCorePtr core, QStringList userIds) {
    QHash<QString, Json> profiles;
    if (userIds.isEmpty()) {
        co_return profiles;
    }
    QList<backend::FilterValue> ids;
    for (const QString& id : userIds) {
        ids.append(id);
    }
    try {
        const Json rows = co_await permissionsTable(core, QStringLiteral("profiles"))
                              .select(QStringLiteral("id, full_name"))
                              .in(QStringLiteral("id"), ids)
                              .execute();
        for (const Json& row : json::array(rows)) {
            const QString id = textOf(json::member(row, "id"));
            if (row.is_object() && !id.isEmpty()) {
                profiles.insert(id, row);
            }
        }
    } catch (...) {
        // Names are a nicety: the members are listed without them.
        profiles.clear();
    }
    co_return profiles;
}

// The member of the user's rows that counts: removed rows left out, the most senior kept.
std::optional<WorkspaceMember> chooseCurrentMember(const Json& rows) {
    // Rows that are not objects are skipped, and no usable row gives none, which callers must tell
    // apart from a failed load.
    QList<WorkspaceMember> members;
    for (const Json& row : json::array(rows)) {
        if (row.is_object() && !isRemovedRow(row)) {
            members.append(WorkspaceMember::fromJson(row));
        }
    }
    // The sort must be stable: rows come newest first, so of two members with the same priority
    // the newer one wins. An older active manager (2) still beats a newer inactive admin (10).
    std::stable_sort(members.begin(), members.end(), [](const WorkspaceMember& a, const WorkspaceMember& b) {
        return memberPriority(a) < memberPriority(b);
    });
    if (members.isEmpty()) {
        return std::nullopt;
    }
    return members.first();
}

// Both ids are part of the key, so accounts sharing a device keep separate copies. Workspace w1
// and user u7 give "corvane.currentMember.v1.w1.u7". Changing the format orphans the copies
// already stored.
QString memberCopyKey(const QString& workspaceId, const QString& userId) {
    return QStringLiteral("corvane.currentMember.v1.") + workspaceId + QLatin1Char('.') + userId;
}

// Stores the whole reply rather than the chosen member, so a later offline read applies the same
// choice to the same rows. An empty reply is stored too and replaces earlier rows, so lost
// membership is not revived offline. The write is not awaited, so the answer does not depend on
// it.
QCoro::Task<std::optional<WorkspaceMember>> lookUpCurrentMember(backend::SupabaseClient* client, QString workspaceId,
                                                                QString userId) {
    const Json rows = co_await client->from(kMembers)
                          .select()
                          .eq(QStringLiteral("workspace_id"), workspaceId)
                          .eq(QStringLiteral("user_id"), userId)
                          .order(QStringLiteral("created_at"), {.ascending = false})
                          .limit(20)
                          .execute();
    // Kept on the device, so the user's rights are known while the backend cannot be reached.
    fireAndForget(writeAppSetting(memberCopyKey(workspaceId, userId), json::dump(rows)));
    co_return chooseCurrentMember(rows);
}

// The prefix picks the three columns: "site_manager" fills site_manager_name, site_manager_phone
// and site_manager_email. A missing phone or email is written as null, so an old value does not
// survive.
Json contactSnapshot(const QString& column, const QString& name, const std::optional<QString>& phone,
                     const std::optional<QString>& email) {
    Json values = Json::object();
    values[(column + QStringLiteral("_name")).toStdString()] = name.toStdString();
    values[(column + QStringLiteral("_phone")).toStdString()] = textOrNull(phone);
    values[(column + QStringLiteral("_email")).toStdString()] = textOrNull(email);
    return values;
}

// Projects hold copies of a contact's name, phone and email and are matched here by name, not by
// id. Searching under both names catches projects not yet renamed and those already carrying the
// new name. A change from "Sam" to "Samuel" runs six updates, two names by three roles; an
// unchanged name runs three, and two blank names run none.
QCoro::Task<void> syncProjectContactSnapshots(ClientCorePtr core, QString workspaceId,
                                              QString previousName, QString newName,
                                              std::optional<QString> phone, std::optional<QString> email) {
    QStringList names;
    const QStringList candidates{previousName.trimmed(), newName.trimmed()};
    const QStringList prefixes{QStringLiteral("project_manager"), QStringLiteral("quantity_surveyor"),
                               QStringLiteral("site_manager")};
    for (const QString& name : candidates) {
        if (!name.isEmpty() && !names.contains(name)) {
            names.append(name);
        }
    }
    for (const QString& name : names) {
        for (const QString& column : prefixes) {
            co_await permissionsTable(core, QStringLiteral("projects"))
                .update(contactSnapshot(column, newName, phone, email))
                .eq(QStringLiteral("workspace_id"), workspaceId)
                .eq(column + QStringLiteral("_name"), name)
                .execute();
        }
    }
}

// Serves insert and update alike, so it carries no row id. Viewing, editing and report generation
// are granted whatever the draft says. The null revoked_at means that saving over a revoked
// assignment makes it active again.
Json assignmentBody(const ProjectAssignmentDraft& draft) {
    return Json{
        {"project_id", text(draft.projectId)},
        {"workspace_id", text(draft.workspaceId)},
        {"member_id", text(draft.memberId)},
        {"user_id", text(draft.userId)},
        {"assignment_role", text(databaseValue(draft.accessRole))},
        {"assignment_company_role", text(databaseValue(draft.companyRole))},
        {"assignment_scope", text(databaseValue(draft.scope))},
        {"can_view", true},
        {"can_edit", true},
        {"can_view_commercial", draft.canViewCommercial},
        {"can_update_programme", draft.canUpdateProgramme},
        {"can_manage_variations", draft.canManageVariations},
        {"can_manage_delays", draft.canManageDelays},
        {"can_assign_users", draft.canAssignUsers},
        {"can_generate_reports", true},
        {"can_send_client_links", draft.canSendClientLinks},
        // No assigning member (none is known yet) is null: the column holds member ids only.
        {"assigned_by_member_id", draft.assignedByMemberId.isEmpty() ? Json(nullptr) : text(draft.assignedByMemberId)},
        {"notes", textOrNull(draft.notes)},
        {"revoked_at", nullptr},
    };
}

Json auditRow(const ProjectAssignmentAuditEntry& entry) {
    return Json{
            {"project_assignment_id", text(entry.projectAssignmentId)},
            {"project_id", text(entry.projectId)},
            {"workspace_id", text(entry.workspaceId)},
            {"member_id", text(entry.memberId)},
            {"user_id", text(entry.userId)},
            {"action", text(entry.action)},
            {"assignment_scope", text(databaseValue(entry.scope))},
            {"changed_by_member_id", text(entry.changedByMemberId)},
            {"notes", textOrNull(entry.notes)},
        };
}

// These keys are the server function's parameter names, not table columns. Blank optional details
// are sent as null, and the address comes in already trimmed and in lower case from the caller.
Json invitationBody(const WorkspaceInvitationRequest& request, const QString& email, const QString& redirect) {
    return Json{
        {"workspaceId", text(request.workspaceId)},
        {"email", text(email)},
        {"displayName", textOrNull(cleanText(request.displayName))},
        {"jobTitle", textOrNull(cleanText(request.jobTitle))},
        {"contactPhone", textOrNull(cleanText(request.contactPhone))},
        {"companyRole", text(databaseValue(request.companyRole))},
        {"accessRole", text(databaseValue(request.accessRole))},
        {"redirectTo", text(redirect)},
    };
}

Json loginBody(const WorkspaceMemberUpdate& update) {
    return Json{{"workspaceId", text(update.workspaceId)},
             {"memberId", text(update.memberId)},
             {"email", text(update.email.trimmed().toLower())},
             {"displayName", textOrNull(cleanText(update.displayName))}};
}

// Sends the contact fields as typed, so a cleared phone is stored as an empty string and the email
// keeps its case. The checks in updateWorkspaceMember trim and lower the values for that reason.
Json memberRow(const WorkspaceMemberUpdate& update) {
    return Json{{"company_role", text(databaseValue(update.companyRole))},
                                  {"role", text(update.role)},
                                  {"access_role", text(databaseValue(update.accessRole))},
                                  {"display_name", text(update.displayName)},
                                  {"job_title", text(update.jobTitle)},
                                  {"contact_phone", text(update.contactPhone)},
                                  {"invited_email", text(update.email)},
                                  {"can_assign_projects", update.canAssignProjects},
                                  {"can_manage_users", update.canManageUsers}};
}

Json single(const char* column, const QString& value) {
    Json row = Json::object();
    row[column] = value.toStdString();
    return row;
}

Json cancellation(const QString& now) {
    return Json{{"status", "cancelled"}, {"updated_at", now.toStdString()}};
}

// Removing a member keeps the row and changes its status, which isRemovedRow later filters on.
// Both rights flags are cleared in the same write.
Json removal() {
    return Json{{"status", "removed"}, {"can_assign_projects", false}, {"can_manage_users", false}};
}

// Row rules that refuse an update leave the row alone and answer with no row, not an error: no
// changed row is a refusal.
void requireChangedRow(const Json& changed, const QString& refusal) {
    // Works only if the update also selects a column, because the reply then lists the changed
    // rows: [{"id":"a"}] passes, while [] throws. Without the select, successful updates could be
    // taken for refusals.
    if (!changed.is_array() || changed.empty()) {
        throw PermissionsError(refusal);
    }
}

// A plain function, so no default argument of the client's call lives in a coroutine frame.
QCoro::Task<backend::FunctionResponse> invokeFunction(backend::SupabaseClient* client, const QString& name, const Json& body) {
    return client->functions().invoke(name, body, backend::InvokeOptions{});
}

// One exact address, case aside: "_" and "%" in an address are no wildcards, and a row whose
// address only resembles this one is never taken. It works on the client's shared core, so a
// caller that has already waited once may use it after its repository or client is gone.
QCoro::Task<std::optional<WorkspaceInvitation>> findInvitation(ClientCorePtr core, QString workspaceId, QString email) {
    const QString wanted = email.trimmed().toLower();
    const Json rows = co_await permissionsTable(core, kInvitations)
                          .select()
                          .eq(QStringLiteral("workspace_id"), workspaceId)
                          .ilike(QStringLiteral("invited_email"), literalLikePattern(wanted))
                          .order(QStringLiteral("created_at"), {.ascending = false})
                          .execute();
    // The query only narrows the candidates and this comparison decides. Rows come newest first,
    // so the first match is the latest invitation to that address.
    for (const Json& row : json::array(rows)) {
        if (textOf(json::member(row, "invited_email")).toLower() == wanted) {
            co_return WorkspaceInvitation::fromJson(row);
        }
    }
    co_return std::nullopt;
}

} // namespace

// A setting that is not blank wins and is used trimmed. Otherwise an http or https base with a
// host gets the reset page's path, keeping any port but dropping its own path and query. Any other
// base comes back unchanged as text, which is empty for an empty address.
QString inviteRedirectUrl(const QString& setting, const QUrl& baseAddress) {
    if (!setting.trimmed().isEmpty()) {
        return setting.trimmed();
    }
    const QString scheme = baseAddress.scheme().toLower();
    if ((scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !baseAddress.authority().isEmpty()) {
        return scheme + QStringLiteral("://") + baseAddress.authority() + QStringLiteral("/reset-password?auth=reset-password");
    }
    return baseAddress.toString();
}

// The client is referenced and not owned, so it has to outlive every call that reads m_client.
PermissionsRepository::PermissionsRepository(backend::SupabaseClient& client, QString inviteRedirect)
    : m_client(&client), m_inviteRedirect(std::move(inviteRedirect)) {}

// Runs two queries, first the member rows and then the profiles for their user ids. The core is
// taken before the first wait, so the second query needs neither this repository nor its client.
QCoro::Task<QList<WorkspaceMember>> PermissionsRepository::listWorkspaceMembers(QString workspaceId) const {
    const ClientCorePtr core = m_client->core();
    const Json rows = co_await permissionsTable(core, kMembers)
                          .select()
                          .eq(QStringLiteral("workspace_id"), workspaceId)
                          .order(QStringLiteral("created_at"), {.ascending = false})
                          .execute();
    QList<Json> kept;
    QStringList userIds;
    for (const Json& row : json::array(rows)) {
        if (!row.is_object() || isRemovedRow(row)) {
            continue;
        }
        kept.append(row);
        const QString userId = textOf(json::member(row, "user_id"));
        // Rows without a user id stay in the list but are not looked up, and a user with several
        // rows is asked for once.
        if (!userId.isEmpty() && !userIds.contains(userId)) {
            userIds.append(userId);
        }
    }
    const QHash<QString, Json> profiles = co_await profilesForMembers(core, userIds);
    QList<WorkspaceMember> members;
    // The loop copies each row because profile fields are added to it before fromJson reads it. A
    // member without a profile keeps the plain row.
    for (Json row : kept) {
        const auto profile = profiles.constFind(textOf(json::member(row, "user_id")));
        if (profile != profiles.constEnd()) {
            row["profile_full_name"] = json::member(*profile, "full_name");
            row["profile_business_name"] = json::member(*profile, "business_name");
        }
        members.append(WorkspaceMember::fromJson(row));
    }
    co_return members;
}

// Takes the user from the client's current session and leaves the rest to currentMemberFor; with
// no session the answer is none.
QCoro::Task<std::optional<WorkspaceMember>> PermissionsRepository::currentMember(QString workspaceId) const {
    const auto user = m_client->auth().currentUser();
    co_return co_await currentMemberFor(std::move(workspaceId), user ? std::optional<QString>(user->id) : std::nullopt);
}

// Without a user id the answer is none and no request is made. Only a network failure or a timeout
// leads to the device copy; any other error, such as a refusal by the backend, goes to the caller,
// so old rights do not hide it.
QCoro::Task<std::optional<WorkspaceMember>> PermissionsRepository::currentMemberFor(QString workspaceId,
                                                                                    std::optional<QString> userId) const {
    if (!userId || userId->isEmpty()) {
        co_return std::nullopt;
    }
    const QString user = *userId;
    // A coroutine may not wait inside a catch handler, so the failure is kept here and the
    // fallback runs after the try block.
    std::exception_ptr failure;
    try {
        std::optional<WorkspaceMember> member = co_await withTimeout(lookUpCurrentMember(m_client, workspaceId, user), kTimeout,
                                                                     QStringLiteral("Loading the current team member"));
        co_return member;
    } catch (const backend::NetworkError&) {
        failure = std::current_exception();
    } catch (const TimeoutError&) {
        failure = std::current_exception();
    }
    // No answer from the backend: the member as last read on this device, when there is one.
    co_await initialiseAppPlatform();
    // The kept rows go through the same choice as a live reply. A stored "[]" therefore answers
    // none, while a missing copy or text that is not an array rethrows the original failure.
    if (const std::optional<QString> kept = readAppSetting(memberCopyKey(workspaceId, user))) {
        const Json rows = json::tryParse(kept->toUtf8());
        if (rows.is_array()) {
            co_return chooseCurrentMember(rows);
        }
    }
    std::rethrow_exception(failure);
}

// Asks for viewable assignments only; listProjectAssignments has no such condition and also
// returns those with can_view false. Both leave out revoked rows.
QCoro::Task<QList<ProjectAssignment>> PermissionsRepository::listWorkspaceProjectAssignments(QString workspaceId) const {
    const Json rows = co_await m_client->from(kAssignments)
                          .select()
                          .eq(QStringLiteral("workspace_id"), workspaceId)
                          .eq(QStringLiteral("can_view"), true)
                          .is(QStringLiteral("revoked_at"), nullptr)
                          .order(QStringLiteral("created_at"), {.ascending = false})
                          .execute();
    co_return readRows<ProjectAssignment>(rows);
}

QCoro::Task<QList<ProjectAssignment>> PermissionsRepository::listProjectAssignments(QString projectId) const {
    const Json rows = co_await m_client->from(kAssignments)
                          .select()
                          .eq(QStringLiteral("project_id"), projectId)
                          .is(QStringLiteral("revoked_at"), nullptr)
                          .order(QStringLiteral("created_at"), {.ascending = false})
                          .execute();
    co_return readRows<ProjectAssignment>(rows);
}

// An assignment can match by member id, by user id or by both, so two queries are run and their
// replies merged by row id.
QCoro::Task<QList<ProjectAssignment>> PermissionsRepository::listVisibleProjectAssignmentsForMember(
    QString memberId, QString userId, QString workspaceId) const {
    const ClientCorePtr core = m_client->core();
    // Captures its values by copy, since the second query is built after a wait.
    auto visibleBy = [core, workspaceId](const QString& column, const QString& value) {
        return permissionsTable(core, kAssignments)
            .select()
            .eq(QStringLiteral("workspace_id"), workspaceId)
            .eq(column, value)
            .eq(QStringLiteral("can_view"), true)
            .is(QStringLiteral("revoked_at"), nullptr);
    };
    QList<Json> replies;
    replies.append(co_await visibleBy(QStringLiteral("member_id"), memberId).execute());
    // An empty user id is no identity, so it is not searched for.
    if (!userId.isEmpty()) {
        replies.append(co_await visibleBy(QStringLiteral("user_id"), userId).execute());
    }
    // order keeps the first place of each id while byId keeps the last row seen. Replies of A, B
    // and then B, C give A, B, C, with B taken from the second reply.
    QStringList order;
    QHash<QString, Json> byId;
    for (const Json& reply : replies) {
        for (const Json& row : json::array(reply)) {
            if (!row.is_object()) {
                continue;
            }
            const QString id = rows::requiredText(row, "id");
            if (!byId.contains(id)) {
                order.append(id);
            }
            byId.insert(id, row);
        }
    }
    QList<ProjectAssignment> assignments;
    for (const QString& id : order) {
        assignments.append(ProjectAssignment::fromJson(byId.value(id)));
    }
    co_return assignments;
}

// The draft's id decides between updating that row and inserting a new one. single() demands
// exactly one row back, so an update that changes nothing ends as an error instead of an empty
// record.
QCoro::Task<ProjectAssignment> PermissionsRepository::saveProjectAssignment(ProjectAssignmentDraft draft) const {
    const Json body = assignmentBody(draft);
    backend::TableQuery query = m_client->from(kAssignments);
    if (draft.id) {
        query.update(body).eq(QStringLiteral("id"), *draft.id);
    } else {
        query.insert(body);
    }
    const Json row = co_await query.select().single().execute();
    co_return ProjectAssignment::fromJson(row);
}

// Revoking stamps the row instead of deleting it; the listing methods hide it because they ask for
// a null revoked_at.
QCoro::Task<void> PermissionsRepository::revokeProjectAssignment(QString assignmentId) const {
    const Json changed = co_await m_client->from(kAssignments)
                             .update(single("revoked_at", nowText()))
                             .eq(QStringLiteral("id"), assignmentId)
                             .select(QStringLiteral("id"))
                             .execute();
    requireChangedRow(changed, QStringLiteral("Project access was not revoked. Check your company admin permissions."));
}

// Neither saveProjectAssignment nor revokeProjectAssignment writes this entry, so a caller that
// wants the change recorded must make this call as well.
QCoro::Task<void> PermissionsRepository::recordProjectAssignmentAudit(ProjectAssignmentAuditEntry entry) const {
    co_await m_client->from(QStringLiteral("project_assignment_audit"))
        .insert(auditRow(entry))
        .execute();
}

QCoro::Task<QList<WorkspaceInvitation>> PermissionsRepository::listWorkspaceInvitations(QString workspaceId) const {
    const Json rows = co_await m_client->from(kInvitations)
                          .select()
                          .eq(QStringLiteral("workspace_id"), workspaceId)
                          .order(QStringLiteral("created_at"), {.ascending = false})
                          .execute();
    co_return readRows<WorkspaceInvitation>(rows);
}

// The server function sends the invitation, after which the stored row is looked up as proof that
// it exists. The client pointer and its core are copied first, because the code after the wait
// must not read members of a repository that may be gone.
QCoro::Task<InvitationSendResult> PermissionsRepository::createWorkspaceInvitation(WorkspaceInvitationRequest request) const {
    auto* client = m_client;
    const ClientCorePtr core = client->core();
    const QString email = request.email.trimmed().toLower();
    const Json body = invitationBody(request, email, m_inviteRedirect);
    backend::FunctionResponse reply;
    std::exception_ptr failure;
    try {
        reply = co_await invokeFunction(client, QStringLiteral("send-user-invite"), body);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        throw PermissionsError(functionErrorMessage(failure));
    }
    // A status of 0 is taken as 200, so 0 and 204 pass while 422 throws. The body's own error text
    // is preferred to the general sentence.
    if ((reply.status == 0 ? 200 : reply.status) >= 400) {
        throw PermissionsError(bodyError(reply.data).value_or(QStringLiteral("The invitation email could not be sent.")));
    }

    // The message differs from the earlier ones because the email has already gone out by now;
    // only reading the row back has failed.
    const std::optional<WorkspaceInvitation> stored = co_await findInvitation(core, request.workspaceId, email);
    if (!stored) {
        throw PermissionsError(QStringLiteral("The invitation was sent, but could not be loaded."));
    }
    InvitationSendResult result;
    const Json& emailId = json::member(reply.data, "emailId");
    // A blank or missing id leaves the result's emailId unset, and the call still succeeds.
    if (json::trimmedText(emailId)) {
        result.emailId = json::text(emailId);
    }
    co_return result;
}

QCoro::Task<std::optional<WorkspaceInvitation>> PermissionsRepository::findWorkspaceInvitation(QString workspaceId,
                                                                                              QString email) const {
    co_return co_await findInvitation(m_client->core(), workspaceId, email);
}

// The row stays with a new status, so listWorkspaceInvitations goes on returning it.
QCoro::Task<void> PermissionsRepository::cancelWorkspaceInvitation(QString invitationId) const {
    const Json changed = co_await m_client->from(kInvitations)
                             .update(cancellation(nowText()))
                             .eq(QStringLiteral("id"), invitationId)
                             .select(QStringLiteral("id"))
                             .execute();
    requireChangedRow(changed, QStringLiteral("The invitation was not cancelled. Check your company admin permissions."));
}

// Works in a fixed order: login email, member row, check of the stored values, then the contact
// copies on projects. With the login first, a refusal there leaves the row and the projects
// untouched. The copies come last so that they only ever repeat details confirmed as stored.
QCoro::Task<void> PermissionsRepository::updateWorkspaceMember(WorkspaceMemberUpdate update) const {
    auto* client = m_client;
    const ClientCorePtr core = client->core();
    const backend::FunctionResponse reply =
        co_await invokeFunction(client, QStringLiteral("update-team-member-login"), loginBody(update));
    if ((reply.status == 0 ? 200 : reply.status) >= 400) {
        throw PermissionsError(bodyError(reply.data).value_or(QStringLiteral("The Corvane login email could not be updated.")));
    }

    // Stays null when the swallowed error means that no row matched, so the check below reports
    // the refusal in words the user can act on. Other backend errors are rethrown.
    Json stored;
    try {
        stored = co_await permissionsTable(core, kMembers)
                     .update(memberRow(update))
                     .eq(QStringLiteral("id"), update.memberId)
                     .select(QStringLiteral("id, contact_phone, invited_email, display_name"))
                     .single()
                     .execute();
    } catch (const backend::BackendError& error) {
        // No row came back: the row rules kept the caller from changing it.
        if (error.code() != QLatin1String("PGRST116")) {
            throw;
        }
    }
    if (!stored.is_object() || textOf(json::member(stored, "id")) != update.memberId) {
        throw PermissionsError(QStringLiteral("Team member update was not saved. Check your company admin permissions."));
    }
    // Both sides are trimmed and blank counts as none, so a phone typed as " 0123 " matches a
    // stored "0123", and a cleared phone matches an empty or null column.
    const std::optional<QString> phone = cleanText(update.contactPhone);
    if (json::trimmedText(json::member(stored, "contact_phone")) != phone) {
        throw PermissionsError(QStringLiteral(
            "The contact phone number was not saved. Apply the latest team contact database update before continuing."));
    }
    const auto lowered = [](std::optional<QString> value) {
        return value ? std::optional<QString>(value->toLower()) : std::nullopt;
    };
    // The row holds the address as typed while the login got it in lower case, so the comparison
    // ignores case.
    const std::optional<QString> email = lowered(cleanText(update.email));
    if (lowered(json::trimmedText(json::member(stored, "invited_email"))) != email) {
        throw PermissionsError(QStringLiteral("The contact email address was not saved."));
    }
    // A blank new name falls back to the previous one, which keeps project contacts from being
    // renamed to nothing.
    const QString contactName = cleanText(update.displayName).value_or(update.previousDisplayName.trimmed());
    co_await syncProjectContactSnapshots(core, update.workspaceId, update.previousDisplayName, contactName, phone, email);
}

// Revokes the assignments before marking the member removed, so a failure on the way leaves a
// member with less access, not a removed one with open assignments. All stamps share one time, and
// the null filter preserves the times of earlier revocations.
QCoro::Task<void> PermissionsRepository::removeWorkspaceMember(QString memberId, QString userId, QString workspaceId) const {
    const ClientCorePtr core = m_client->core();
    const QString now = nowText();
    co_await permissionsTable(core, kAssignments)
        .update(single("revoked_at", now))
        .eq(QStringLiteral("workspace_id"), workspaceId)
        .eq(QStringLiteral("member_id"), memberId)
        .is(QStringLiteral("revoked_at"), nullptr)
        .execute();
    // The second pass catches assignments that carry the user's id under a different member id in
    // this workspace. It is skipped for members without a user.
    if (!userId.isEmpty()) {
        co_await permissionsTable(core, kAssignments)
            .update(single("revoked_at", now))
            .eq(QStringLiteral("workspace_id"), workspaceId)
            .eq(QStringLiteral("user_id"), userId)
            .is(QStringLiteral("revoked_at"), nullptr)
            .execute();
    }
    // Only this update is checked for a changed row, because having no assignments to revoke is
    // normal.
    const Json changed = co_await permissionsTable(core, kMembers)
                             .update(removal())
                             .eq(QStringLiteral("id"), memberId)
                             .select(QStringLiteral("id"))
                             .execute();
    requireChangedRow(changed, QStringLiteral("Team member was not removed. Check your company admin permissions."));
}

} // namespace corvane::permissions
