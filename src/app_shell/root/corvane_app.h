#pragma once

#include "core/state/subscription.h"

#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace corvane {

class AppRouter;
class DesktopCommandsScope;
class ProviderContainer;
class RouterView;
namespace mobile {
class MobileOfflineSyncBanner;
}

// The root of the main application: the dark theme, the English (United Kingdom) locale, the
// router's pages inside the app-wide scopes (outermost first: background sync, usage, notification
// badge, project data sync, report export sync, desktop commands, update prompt, PDF preview).
// When the router is replaced (a change of user) the scopes stay and show the new router's pages.
class CorvaneApp : public QWidget {
    Q_OBJECT

public:
    explicit CorvaneApp(ProviderContainer& container, QWidget* parent = nullptr);
    ~CorvaneApp() override;

    AppRouter* router() const;
    RouterView* routerView() const { return m_view; }
    DesktopCommandsScope* desktopCommands() const { return m_desktopCommands; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showRouter(std::shared_ptr<AppRouter> router);
    void addWaitingWritesStrip();
    void holdWaitingWritesStripOnTheSiteApp();

    ProviderContainer& m_container;
    Subscription m_routerSubscription;
    DesktopCommandsScope* m_desktopCommands = nullptr;
    RouterView* m_view = nullptr;
    QPointer<mobile::MobileOfflineSyncBanner> m_waitingStrip;
    QMetaObject::Connection m_locationWatch;
};

} // namespace corvane
