#pragma once

#include "features/programme/title_defaults/programme_title_defaults.h"
#include "features/settings/data/company_branding_form.h"

#include "core/state/subscription.h"

#include <QByteArray>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace corvane {
class PageNavigator;
class ProviderContainer;
}

namespace corvane::settings {

class AdminManagedPanel;

// "Settings": the company's branding and report defaults (company administrators only; locked
// for everyone else), the company project workflow card, the legal links and the account
// deletion request, in the desktop portal shell (whose back and home buttons use `router`, which
// may be none). A save leaves for "/dashboard" or "/team-access" through `navigate`.
class SettingsPage : public QWidget {
    Q_OBJECT

public:
    using Navigate = std::function<void(const QString& location)>;

    SettingsPage(ProviderContainer& container, PageNavigator* router, Navigate navigate, QWidget* parent = nullptr);
    ~SettingsPage() override;

    // Whether the user changed anything since the last fill or save.
    bool isEdited() const { return m_edited; }
    // Whether the branding and defaults panels are locked (not a company administrator).
    bool isLocked() const;
    const std::optional<QByteArray>& logoBytes() const { return m_logo; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void applyThemeColours();
    void onDefaults(const programme::ProgrammeTitleDefaults& defaults);
    void fill(const programme::ProgrammeTitleDefaults& defaults);
    void markEdited();
    void showLogo();
    void updateAccess();
    void updateDeletionButton();
    bool memberIsCompanyAdmin() const;
    std::optional<QString> activeWorkspaceId() const;
    CompanyBrandingForm form() const;

    QCoro::Task<void> chooseLogo();
    QCoro::Task<void> save();
    QCoro::Task<bool> askAboutTeam();
    QCoro::Task<void> requestAccountDeletion(bool isCompanyAdmin);

    ProviderContainer& m_container;
    Navigate m_navigate;

    QLineEdit* m_companyName = nullptr;
    QLineEdit* m_programmeTitle = nullptr;
    QLineEdit* m_firstContactTitle = nullptr;
    QLineEdit* m_secondContactTitle = nullptr;
    QCheckBox* m_showProgrammeFocus = nullptr;
    QCheckBox* m_showTradeKey = nullptr;
    QLabel* m_logoPreview = nullptr;
    QPushButton* m_removeLogo = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_deletion = nullptr;
    AdminManagedPanel* m_branding = nullptr;
    AdminManagedPanel* m_defaults = nullptr;

    std::optional<QByteArray> m_logo;
    bool m_loaded = false;
    bool m_edited = false;
    bool m_submitting = false;
    bool m_saving = false;
    std::optional<programme::ProgrammeTitleDefaults> m_lastDefaults;

    Subscription m_defaultsWatch;
    Subscription m_memberWatch;
};

} // namespace corvane::settings
