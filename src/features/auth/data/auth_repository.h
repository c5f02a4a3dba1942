#pragma once

#include "core/backend/auth_session.h"
#include "core/json/json.h"
#include "core/time/date_time.h"

#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <optional>
#include <stdexcept>

namespace corvane::backend {
class SupabaseClient;
}

namespace corvane::auth {

// A refusal of the repository's own (no consent; an unsaved deletion request). Backend errors
// pass through unchanged, with the backend's message, so pages can recognise them by text.
class AuthStateError : public std::runtime_error {
public:
    explicit AuthStateError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// What sign-up sends as the new user's metadata. The settings are the deployment's.
struct SignUpRecordSettings {
    QString termsUrl;
    QString termsDocumentSha256;
    QString privacyUrl;
};

// The one way to the backend's auth service: sign-in, sign-up, reset mails, new passwords,
// sign-out, the current user and account-deletion requests. Holds no session of its own.
class AuthRepository {
public:
    // `webOrigin` leads password-reset links back to the application.
    AuthRepository(backend::SupabaseClient& client, QString webOrigin, SignUpRecordSettings legal);

    static inline const QString kTermsVersion = QStringLiteral("2026-08-17");
    static inline const QString kPrivacyVersion = QStringLiteral("2026-08-17");

    // The current session's user; none signed out. Never waits.
    std::optional<backend::AuthUser> currentUser() const;

    // The caller trims the e-mail; the password goes as typed.
    QCoro::Task<void> signIn(QString email, QString password);
    QCoro::Task<void> signUp(bool consent, QString companyName, QString email, QString fullName, QString password,
                             QString contactNumber);
    QCoro::Task<void> resetPassword(QString email);
    QCoro::Task<void> updatePassword(QString password);
    // Takes the session a recovery or invitation link brought back (its code or its tokens).
    QCoro::Task<void> openPasswordLink(QUrl link);
    // Ends the session on this computer and tells the service; what features keep on this
    // computer for the user goes with it (sign_out_steps.h).
    QCoro::Task<void> signOut();
    // How many live invitations wait for the signed-in account's address in companies it has not
    // joined yet.
    QCoro::Task<int> pendingInvitationCount();
    // True when an earlier request of the same kind was still pending.
    QCoro::Task<bool> requestAccountDeletion(std::optional<QString> workspaceId, bool deleteWorkspace = false,
                                             std::optional<QString> note = std::nullopt);

    // The pieces of the calls above, for checking what is sent and how replies are read.
    QString resetPasswordRedirectUrl() const;
    Json signUpRecord(const QString& companyName, const QString& fullName, const QString& contactNumber, const DateTime& now) const;
    static Json accountDeletionBody(const std::optional<QString>& workspaceId, bool deleteWorkspace, const std::optional<QString>& note);
    // Reads a deletion reply (throws AuthStateError when it is no success).
    static bool readAccountDeletionReply(int status, const Json& body);

private:
    backend::SupabaseClient& m_client;
    QString m_webOrigin;
    SignUpRecordSettings m_legal;
};

} // namespace corvane::auth
