#pragma once

#include "features/auth/presentation/auth_form_parts.h"

#include <QString>
#include <QUrl>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class QLineEdit;
class QPushButton;

namespace corvane {
class ProviderContainer;
}

namespace corvane::auth {

class AuthFrame;
class MessageSlot;

// One address for three situations: asking for a reset mail, setting a new password with the
// session a recovery or invitation link gave, and telling a user whose link was spent or expired
// to get a fresh one. The mode follows the auth state.
class ResetPasswordPage : public QWidget {
    Q_OBJECT

public:
    enum class Mode { RequestLink, NewPassword, LinkExpired, OpeningLink };

    // `launchAddress` is where the application was started; its query says whether it came from a
    // password link.
    ResetPasswordPage(ProviderContainer& container, AuthNavigate navigate, QUrl launchAddress, QWidget* parent = nullptr);
    ~ResetPasswordPage() override;

    Mode mode() const { return m_mode; }
    // Called once the link the application was started with has served (a new password saved, or
    // "Back to sign in"), so the start-up address no longer leads here.
    void setLinkDone(std::function<void()> done) { m_linkDone = std::move(done); }
    // A launch address that brings a session back: the tokens in its fragment or a code.
    static bool holdsLinkSession(const QUrl& launchAddress);
    // A launch address carrying one of the password-link markers.
    static bool isPasswordLink(const QUrl& launchAddress);

private:
    void showMode(Mode mode);
    QWidget* requestForm();
    QWidget* newPasswordForm();
    void showMessage(const QString& text, bool isError = false);
    void clearMessage();
    void renderMessage();
    void setBusy(bool busy);
    QCoro::Task<void> sendResetEmail();
    QCoro::Task<void> saveNewPassword();
    QCoro::Task<void> backToSignIn();
    QCoro::Task<void> openLink(QUrl link);
    void chooseMode(bool hasSession);

    ProviderContainer& m_container;
    AuthNavigate m_navigate;
    bool m_linkMode;
    bool m_openingLink = false;
    std::function<void()> m_linkDone;
    std::optional<Mode> m_shownMode;
    Mode m_mode = Mode::RequestLink;
    bool m_busy = false;
    bool m_newHidden = true;
    bool m_confirmationHidden = true;
    std::optional<QString> m_message;
    bool m_messageIsError = false;
    AuthFrame* m_frame;
    QLineEdit* m_email = nullptr;
    QLineEdit* m_newPassword = nullptr;
    QLineEdit* m_confirmation = nullptr;
    QPushButton* m_action = nullptr;
    QWidget* m_messageArea = nullptr;
    std::unique_ptr<MessageSlot> m_messageSlot;
};

} // namespace corvane::auth
