#pragma once

// The operator's back office at "/admin": the access gate, then in the portal frame the headline
// figures, the website activity and the usage and access panels.

#include "features/admin/data/admin_providers.h"
#include "features/admin/domain/admin_dashboard_summary.h"

#include "core/state/async_value.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace corvane {
class PageNavigator;
class ProviderContainer;
class DesktopPortalShell;
} // namespace corvane

namespace corvane::admin {

class AdminConsoleController;

// The header's metric cards stand in one row from 1000 wide, else they stack.
bool adminMetricCardsInRow(int headerWidth);

// The memberships card's caption: active rows, then the distinct people and companies they are.
QString adminMembershipsCaption(const AdminDashboardSummary& summary);
// "Updated dd MMM HH:mm · Owner access", local time.
QString adminUpdatedChipText(const std::optional<DateTime>& loadedAt);
// A usage event's time as the backend stored it (UTC), "dd MMM"; "-" without one.
QString adminUsageTimeText(const std::optional<DateTime>& createdAt);

class AdminDashboardPage : public QWidget {
    Q_OBJECT

public:
    // A panel for one summary; none (or a null widget) leaves its place empty.
    using SlotPanel =
        std::function<QWidget*(ProviderContainer&, const AdminDashboardSummary&, QWidget* parent)>;

    struct Options {
        // The notifications button of the top bar (a higher feature builds it).
        std::function<QWidget*(ProviderContainer&, QWidget* parent)> notificationsButton;
        std::function<void(ProviderContainer&)> dropNotifications;
        std::function<void(ProviderContainer&)> dropWorkspaceAndProjects;
        SlotPanel accountingPanel;
        SlotPanel deadlinesPanel;
        SlotPanel deletionRequestsPanel;
    };

    AdminDashboardPage(ProviderContainer& container, PageNavigator* navigator, Options options,
                       QWidget* parent = nullptr);
    ~AdminDashboardPage() override;

    AdminConsoleController* controller() const { return m_controller; }
    // The frame once access is granted; none before.
    DesktopPortalShell* shell() const { return m_shell; }
    // What the summary area shows now.
    QWidget* summaryView() const { return m_summaryView; }

private:
    void showAccess(const AsyncValue<bool>& access);
    void showSummary(const AsyncValue<AdminDashboardSummary>& summary);
    void replaceRoot(QWidget* root);
    void buildFrame();
    void setSummaryView(QWidget* view);

    ProviderContainer& m_container;
    QPointer<PageNavigator> m_navigator;
    Options m_options;
    AdminConsoleController* m_controller = nullptr;
    QVBoxLayout* m_layout = nullptr;
    QWidget* m_root = nullptr;
    DesktopPortalShell* m_shell = nullptr;
    QVBoxLayout* m_summaryLayout = nullptr;
    QWidget* m_summaryView = nullptr;
    QObject* m_summaryWatch = nullptr;
    std::optional<AdminDashboardSummary> m_shownSummary;
    enum class Shown { None, Loading, Denied, Frame } m_shown = Shown::None;
    QString m_deniedText;
};

} // namespace corvane::admin
