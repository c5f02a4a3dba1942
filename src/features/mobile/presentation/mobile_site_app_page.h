#pragma once

#include "core/state/async_value.h"
#include "core/state/subscription.h"
#include "features/mobile/domain/mobile_site_navigation.h"
#include "features/projects/domain/project.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLineEdit;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace corvane {
class ProviderContainer;
class ScheduledCall;
} // namespace corvane

namespace corvane::mobile {

class MobileSyncLoop;
class MobileTwoPaneLayout;

// What the shell shows and where it stands, in the order the site app keeps it. The search text
// lives in the page's own search field.
struct MobileSiteAppState {
    std::optional<QString> selectedProjectId;
    MobileProjectFilter projectFilter = MobileProjectFilter::All;
    std::optional<QString> selectedReportId;
    MobileSiteScreen openScreen = MobileSiteScreen::ProjectHub;
    bool projectBrowserOpen = false;
};

// The site app at "/site", "/mobile" and "/mobile/projects/:id": the project list, a project's hub
// or one of its screens in the site app's dark layout, with a navigation pane from 720 wide. While
// open it runs its own replay of writes queued on this device, shows the offline sync banner and
// the photos banner, and on narrow windows a top bar with the logo and "Log out".
class MobileSiteAppPage : public QWidget {
    Q_OBJECT

public:
    using Navigate = std::function<void(const QString& location)>;

    MobileSiteAppPage(ProviderContainer& container, std::optional<QString> projectId, Navigate navigate,
                      QWidget* parent = nullptr);
    ~MobileSiteAppPage() override;

    // The route gave the page another project id: it opens that project's hub; the same id
    // changes nothing.
    void setProjectId(std::optional<QString> projectId);
    std::optional<QString> projectId() const { return m_projectId; }

    const MobileSiteAppState& state() const { return m_state; }
    QString searchText() const;
    MobileSyncLoop* syncLoop() const { return m_syncLoop.get(); }
    bool isTopBarShown() const;
    // The content pane's current view (the project list, a placeholder, a screen).
    QWidget* content() const;
    QSet<QString> warmedProjectIds() const { return m_warmedProjectIds; }

signals:
    // A project's records were fetched ahead (or the fetch failed, which is ignored).
    void projectWarmed(const QString& projectId);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class BodyKind { None, Loading, Failed, Empty, Panes };

    void change(const std::function<void(MobileSiteAppState&)>& update);
    void refresh();
    void refreshTopBar();
    void refreshNavigation(const QList<projects::Project>& projects);
    void refreshContent(const QList<projects::Project>& projects);
    void setBody(BodyKind kind, QWidget* body);
    int availableWidth() const;

    QWidget* buildWideNavigation(const QList<projects::Project>& projects);
    QWidget* buildBrowserNavigation(const QList<projects::Project>& paneProjects);
    QWidget* buildShortNavigation(const QList<projects::Project>& paneProjects);
    QWidget* buildProjectContent(const QList<projects::Project>& projects, bool wide);
    std::optional<projects::Project> selectedProject(const QList<projects::Project>& projects) const;
    void warmSelectedProjectAfterPaint(const QString& projectId, QWidget* hub);
    void warm(const QString& projectId);
    void signOut();

    // Transitions of the selection and the open screen.
    void chooseProject(const projects::Project& project);
    void openProjectFromPane(const QString& projectId);
    void openScreen(MobileSiteScreen screen);

    ProviderContainer& m_container;
    Navigate m_navigate;
    std::optional<QString> m_projectId;
    MobileSiteAppState m_state;
    QLineEdit* m_search;
    QSet<QString> m_warmedProjectIds;
    std::unique_ptr<MobileSyncLoop> m_syncLoop;
    std::vector<std::unique_ptr<ScheduledCall>> m_warmUps;
    QPointer<QWidget> m_warmPending;
    QString m_warmPendingId;

    AsyncValue<QList<projects::Project>> m_projects;
    Subscription m_projectsSubscription;
    Subscription m_mediaSubscription;

    QWidget* m_topBar;
    QWidget* m_photosBanner;
    QWidget* m_syncBannerSlot;
    QVBoxLayout* m_bodyLayout;
    QWidget* m_bodyHost;
    BodyKind m_bodyKind = BodyKind::None;
    QWidget* m_body = nullptr;
    MobileTwoPaneLayout* m_panes = nullptr;
    QWidget* m_navigationHost = nullptr;
    QString m_navigationSignature;
    QString m_contentSignature;
    bool m_refreshing = false;
};

} // namespace corvane::mobile
