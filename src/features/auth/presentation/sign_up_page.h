#pragma once

#include "features/auth/presentation/auth_form_parts.h"

#include <QWidget>

#include <qcoro/qcorotask.h>

#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace corvane {
class ProviderContainer;
}

namespace corvane::auth {

class MessageSlot;

// Creates the account of a person setting up their company, with their consent to the terms and
// the privacy notice, then opens the company settings.
class SignUpPage : public QWidget {
    Q_OBJECT

public:
    SignUpPage(ProviderContainer& container, AuthNavigate navigate, QWidget* parent = nullptr);
    ~SignUpPage() override;

private:
    QCoro::Task<void> create();
    void setBusy(bool busy);

    ProviderContainer& m_container;
    AuthNavigate m_navigate;
    bool m_busy = false;
    QLineEdit* m_fullName;
    QLineEdit* m_companyName;
    QLineEdit* m_email;
    QLineEdit* m_contactNumber;
    QLineEdit* m_password;
    QLineEdit* m_confirmation;
    QCheckBox* m_consent;
    QPushButton* m_create;
    std::unique_ptr<MessageSlot> m_message;
};

} // namespace corvane::auth
