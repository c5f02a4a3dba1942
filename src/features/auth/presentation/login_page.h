#pragma once

#include "features/auth/presentation/auth_form_parts.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class QAction;
class QLineEdit;
class QPushButton;

namespace corvane {
class ProviderContainer;
}

namespace corvane::auth {

class AuthFrame;
class AuthRepository;
class MessageSlot;

// The sign-in page: e-mail and password, then the return target (or the admin console for the
// operator account). The site variant is compact and points first-time users at the desktop product.
class LoginPage : public QWidget {
    Q_OBJECT

public:
    LoginPage(ProviderContainer& container, AuthNavigate navigate, std::optional<QString> returnTarget, bool siteMode,
              QWidget* parent = nullptr);
    ~LoginPage() override;

    // Start making the page's logos, and its field icons, on worker threads for a page about to be
    // built. The icons wait for CorvaneTheme::prepareFonts()'s faces, and while their fallback
    // faces are looked up they hold the font database: started once the screen shown before the
    // page has measured its text, they do not hold that screen up.
    static void prepareLogos();
    static void prepareFieldIcons();

    // Where a successful sign-in leads.
    static QString targetAfterSignIn(const QString& email, const std::optional<QString>& returnTarget, const QString& operatorEmail);

    AuthFrame* frame() const { return m_frame; }
    const std::optional<QString>& returnTarget() const { return m_returnTarget; }
    bool siteMode() const { return m_siteMode; }

    // What signing in says of the invitations waiting for the account's address.
    static QString pendingInvitationText(int count);

private:
    QCoro::Task<void> login();
    static QCoro::Task<void> tellOfPendingInvitations(std::shared_ptr<AuthRepository> repository, QPointer<QWidget> window);
    void startLogin();
    void setBusy(bool busy);
    void updateFieldButtons();

    ProviderContainer& m_container;
    AuthNavigate m_navigate;
    std::optional<QString> m_returnTarget;
    bool m_siteMode;
    bool m_busy = false;
    bool m_passwordHidden = true;
    AuthFrame* m_frame;
    QLineEdit* m_email;
    QLineEdit* m_password;
    QAction* m_clearEmail;
    QAction* m_clearPassword;
    QAction* m_visibility;
    QPushButton* m_signIn;
    std::unique_ptr<MessageSlot> m_message;
};

} // namespace corvane::auth
