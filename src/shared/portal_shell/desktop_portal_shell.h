#pragma once

#include "core/state/provider.h"

#include <QFrame>
#include <QList>
#include <QMargins>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QLabel;
class QScrollArea;

namespace corvane {

class PageNavigator;
class ProviderContainer;
class TrainingVideoHelpButton;

namespace portal_shell_detail {
class PortalTopBar;
class PortalSidebar;
} // namespace portal_shell_detail

// The frame of every desktop page: the page background, for project pages a navigation sidebar,
// a top bar (logo or back button, title and subtitle, refresh and training help, the page's
// actions) and the page body in a padded area that scrolls. A page builds one as its outermost
// widget:
//
//     auto* shell = new DesktopPortalShell(container, navigator,
//         {.title = QStringLiteral("Settings"), .currentRoute = QStringLiteral("/settings"), .child = body,
//          .homeRoute = QStringLiteral("/dashboard")}, page);
//
// The shell fetches nothing: it navigates through `router` (may be none, then taps go nowhere)
// and reads only the portfolio-review access of the current member from `container`, through the
// provider bound with bindPortfolioReviewAccess.
class DesktopPortalShell : public QWidget {
    Q_OBJECT

public:
    struct Options {
        QString title;
        // Hidden when blank.
        QString subtitle;
        // The page's own route: the back target, the lessons, the dashboard look and the selected
        // sidebar entry follow it.
        QString currentRoute;
        // The page body; the shell takes it over.
        QWidget* child = nullptr;
        // The page's buttons in the top bar; the shell takes them over.
        QList<QWidget*> actions;
        std::optional<QString> projectId;
        std::optional<QString> projectName;
        // Shown only together with a project id.
        bool showProjectSidebar = false;
        bool compactHeader = false;
        bool showBackButton = true;
        // Where a tap on the top bar's logo leads ("/dashboard"); none: the logo does nothing.
        std::optional<QString> homeRoute;
        std::optional<QString> backRoute;
        std::optional<QString> backTooltip;
        // Replaces the back navigation.
        std::function<void()> onBack;
        // Draws in the dark theme whatever the ambient theme.
        bool forceDark = false;
        // The share of the top bar's width the actions may take beside the title.
        double actionsWidthFactor = 0.48;
        // Below this inner top bar width the actions move under the title.
        int actionsBreakpoint = 980;
        bool scrollable = true;
        // Replaces the responsive body padding.
        std::optional<QMargins> contentPadding;
    };

    DesktopPortalShell(ProviderContainer& container, PageNavigator* router, Options options,
                       QWidget* parent = nullptr);
    ~DesktopPortalShell() override;

    const Options& options() const { return m_options; }
    bool showsSidebar() const;
    QWidget* sidebar() const;
    QWidget* topBar() const;
    // The scroll area of a scrollable body; none otherwise.
    QScrollArea* scrollArea() const { return m_scroll; }
    // The padding the body has now.
    QMargins bodyPadding() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateBodyPadding();

    Options m_options;
    portal_shell_detail::PortalTopBar* m_topBar = nullptr;
    portal_shell_detail::PortalSidebar* m_sidebar = nullptr;
    QWidget* m_bodyArea = nullptr;
    QWidget* m_paddedBody = nullptr;
    QScrollArea* m_scroll = nullptr;
};

// The shell knows no roles: the application binds, once at start-up, the provider that says
// whether the signed-in member may see "Portfolio Review & Actions" in the project sidebar.
// Unbound, the entry stays hidden.
void bindPortfolioReviewAccess(std::optional<Provider<bool>> access);

// The standard rounded panel pages place in the shell's body: the panel background with a
// divider border and a soft shadow, in light colours when `forceLight`.
class PortalPanel : public QFrame {
    Q_OBJECT

public:
    PortalPanel(QWidget* child, QMargins padding, bool forceLight = false, QWidget* parent = nullptr);

    bool forceLight() const { return m_forceLight; }
    QColor fillColour() const;
    QColor borderColour() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_forceLight;
};

} // namespace corvane
