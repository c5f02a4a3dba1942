/*
 * Turns auth requests into calls on the shared backend client. The request coroutines catch
 * nothing themselves, so a backend failure reaches whoever awaits them. Sign-up and account
 * deletion build their JSON in separate methods without network access, and the deletion reply
 * goes through a reader of its own that either answers or throws. Sign-out also runs the
 * registered local steps between starting the backend call and awaiting it.
 */
#include "features/auth/data/auth_repository.h"

#include "core/backend/supabase_client.h"
#include "core/config/app_config.h"
#include "core/time/clock.h"
#include "features/auth/data/sign_out_steps.h"

namespace corvane::auth {

namespace {
std::string utf8(const QString& text) {
    return text.toStdString();
}
} // namespace

// Keeps only a reference to the client, which must outlive the repository; the origin and the
// legal settings are owned here.
AuthRepository::AuthRepository(backend::SupabaseClient& client, QString webOrigin, SignUpRecordSettings legal)
    : m_client(client), m_webOrigin(std::move(webOrigin)), m_legal(std::move(legal)) {}

std::optional<backend::AuthUser> AuthRepository::currentUser() const {
    return m_client.auth().currentUser();
}

QCoro::Task<void> AuthRepository::signIn(QString email, QString password) {
    co_await m_client.auth().signInWithPassword(email, password);
}

// The time is a parameter, so equal arguments give an equal record. Typed values are trimmed,
// while the configured addresses and hash go in unchanged.
Json AuthRepository::signUpRecord(const QString& companyName, const QString& fullName, const QString& contactNumber,
                                  const DateTime& now) const {
    Json record = Json::object();
    record["full_name"] = utf8(fullName.trimmed());
    record["business_name"] = utf8(companyName.trimmed());
    record["phone_number"] = utf8(contactNumber.trimmed());
    record["terms_url"] = utf8(m_legal.termsUrl);
    record["terms_version"] = utf8(kTermsVersion);
    record["terms_document_sha256"] = utf8(m_legal.termsDocumentSha256);
    record["privacy_url"] = utf8(m_legal.privacyUrl);
    record["privacy_version"] = utf8(kPrivacyVersion);
    record["legal_acceptance_client_recorded_at"] = utf8(now.toUtcIsoString());
    return record;
}

QCoro::Task<void> AuthRepository::signUp(bool consent, QString companyName, QString email, QString fullName, QString password,
                                         QString contactNumber) {
    if (!consent) {
        // Thrown inside a coroutine, so the refusal surfaces when the task is awaited, not at the
        // call. No record is built and no request starts.
        throw AuthStateError(QStringLiteral("Accept the Corvane Terms and Conditions before creating an account."));
    }
    Json record = signUpRecord(companyName, fullName, contactNumber, Clock::instance().now());
    co_await m_client.auth().signUp(email, password, std::move(record));
}

QString AuthRepository::resetPasswordRedirectUrl() const {
    const QString address = passwordLinkReturnUrl(m_webOrigin, m_client.url().toString());
    // An empty return address falls back to a path without an origin.
    return address.isEmpty() ? QStringLiteral("/reset-password?auth=reset-password") : address;
}

QCoro::Task<void> AuthRepository::resetPassword(QString email) {
    co_await m_client.auth().resetPasswordForEmail(email, resetPasswordRedirectUrl());
}

QCoro::Task<void> AuthRepository::updatePassword(QString password) {
    Json attributes = Json::object();
    attributes["password"] = utf8(password);
    co_await m_client.auth().updateUser(std::move(attributes));
}

QCoro::Task<void> AuthRepository::openPasswordLink(QUrl link) {
    co_await m_client.auth().getSessionFromUrl(std::move(link));
}

QCoro::Task<int> AuthRepository::pendingInvitationCount() {
    const Json arguments = Json::object();
    const Json result = co_await m_client.rpc(QStringLiteral("pending_invitation_count"), arguments).execute();
    // A reply that is no JSON integer, such as null or text, counts as 0; an exception from the
    // call itself is not caught.
    co_return result.is_number_integer() ? result.get<int>() : 0;
}

QCoro::Task<void> AuthRepository::signOut() {
    // Read before the sign-out starts, because the steps below need the id and the session may no
    // longer give it afterwards.
    const std::optional<backend::AuthUser> user = m_client.auth().currentUser();
    // The session ends on this computer at once; the service is told while the user's kept data
    // goes, so neither waits for a slow or absent network.
    QCoro::Task<void> ending = m_client.auth().signOut();
    // Without a user the steps are skipped, but the sign-out is still awaited.
    if (user) {
        runSignOutSteps(user->id);
    }
    // Awaited last, so an error held by the task reaches the caller only after the local steps
    // have run.
    co_await std::move(ending);
}

// A given workspace id is sent for either scope, while a note that is empty or only spaces is left
// out.
Json AuthRepository::accountDeletionBody(const std::optional<QString>& workspaceId, bool deleteWorkspace,
                                         const std::optional<QString>& note) {
    Json body = Json::object();
    body["action"] = "request";
    body["scope"] = deleteWorkspace ? "company_workspace" : "personal_account";
    if (workspaceId) {
        body["workspaceId"] = utf8(*workspaceId);
    }
    if (note && !note->trimmed().isEmpty()) {
        body["note"] = utf8(note->trimmed());
    }
    return body;
}

// For example, status 200 with ok true and alreadyPending true returns true, and with ok true
// alone returns false. Status 200 with ok false and error "x" throws "x".
bool AuthRepository::readAccountDeletionReply(int status, const Json& body) {
    if (status < 400 && body.is_object()) {
        const auto ok = body.find("ok");
        // A status below 400 is not enough: ok must be the boolean true. The number 1 or the text
        // "true" falls through to the error handling below.
        if (ok != body.end() && ok->is_boolean() && ok->get<bool>()) {
            const auto pending = body.find("alreadyPending");
            return pending != body.end() && pending->is_boolean() && pending->get<bool>();
        }
    }
    if (body.is_object()) {
        const auto error = body.find("error");
        if (error != body.end() && !error->is_null()) {
            // An error that is an object or a number is shown as its JSON text, since
            // get<std::string>() would throw on it.
            throw AuthStateError(error->is_string() ? QString::fromStdString(error->get<std::string>())
                                                    : QString::fromStdString(error->dump()));
        }
    }
    throw AuthStateError(QStringLiteral("The account deletion request could not be saved."));
}

QCoro::Task<bool> AuthRepository::requestAccountDeletion(std::optional<QString> workspaceId, bool deleteWorkspace,
                                                         std::optional<QString> note) {
    // Named, not temporaries inside the co_await: GCC 12 frees those while the call still runs.
    const QString function = QStringLiteral("account-deletion");
    const Json body = accountDeletionBody(workspaceId, deleteWorkspace, note);
    const backend::InvokeOptions options;
    // A copy: it holds the client's connection, which outlives a sign-out during the call.
    const backend::FunctionsClient functions = m_client.functions();
    const backend::FunctionResponse reply = co_await functions.invoke(function, body, options);
    co_return readAccountDeletionReply(reply.status, reply.data);
}

} // namespace corvane::auth
