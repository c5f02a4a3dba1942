#pragma once

#include "app_shell/desktop/desktop_route_history.h"
#include "app_shell/updates/desktop_update_dialog.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMenuBar;

namespace corvane {

class AppRouter;
class Connectivity;
namespace backend {
class OfflineState;
}
class DesktopChannel;
enum class ConnectionKind;

// The command layer of the desktop window, around every page: the in-app menu bar, the keyboard
// shortcuts, one dispatcher (`command`) that the menu, the shortcuts and the host's calls feed, the
// back/forward history of visited locations, the offline banner, "Find on this screen", the Help
// and About dialogs and the application's side of the desktop channel. It follows the router it
// is given; a new router (a change of user) keeps the history.
//
// Leaving the screen (back, forward, settings, close) is refused while a page holds unsaved
// changes (BackgroundSync's draft guards); refresh goes to the enclosing BackgroundSyncScope.
class DesktopCommandsScope : public QWidget {
    Q_OBJECT

public:
    struct Options {
        // The desktop channel; by default the process-wide one (desktopChannel()).
        std::shared_ptr<DesktopChannel> channel;
        // The network state for the offline banner; by default this machine's interfaces.
        std::shared_ptr<Connectivity> connectivity;
        // Where the pages read whether the user is offline: told here when the network goes and
        // comes back, and what the banner shows (so it also shows while the backend does not answer
        // on a network that is up). None: the interfaces alone decide.
        std::shared_ptr<backend::OfflineState> offlineState;
        // What the update dialog reads; an empty appInfo asks the channel's "appInfo".
        DesktopUpdateDialog::Sources updateSources;
        // The product web site's downloads page; by default the build's setting.
        QString downloadsUrl;
    };

    explicit DesktopCommandsScope(QWidget* parent = nullptr);
    DesktopCommandsScope(Options options, QWidget* parent);
    ~DesktopCommandsScope() override;

    // Puts `strip` (the waiting writes) under the offline banner, above the pages.
    void addStatusStrip(QWidget* strip);

    // Puts `child` (the rest of the scopes and the pages) below the menu, replacing the previous one.
    void setChild(QWidget* child);
    QWidget* child() const { return m_child; }

    // Follows `router` from now on and records its current location.
    void setRouter(std::shared_ptr<AppRouter> router);
    AppRouter* router() const { return m_router.get(); }

    // Runs the named command ("back", "forward", "refresh", "settings", "find", "help", "about",
    // "updates", "close", "minimize", "maximize", "fullscreen"); any other name does nothing.
    QCoro::Task<void> command(QString name);

    const DesktopRouteHistory& history() const { return m_history; }
    bool isOffline() const { return m_offline; }
    QMenuBar* menuBar() const { return m_menuBar; }
    // The menu item of `command` ("back", ..., and the Edit items "undo", "redo", "cut", "copy",
    // "paste", "selectAll"); none for unknown names.
    QAction* menuAction(const QString& command) const;
    // What Find searches: the subtree holding the child.
    QWidget* pageArea() const { return m_pageArea; }
    const std::shared_ptr<DesktopChannel>& channel() const { return m_channel; }

    static QString leaveRefusedText();

private:
    void buildMenu();
    void buildShortcuts();
    QAction* addCommandShortcut(const QString& name, const QList<QKeySequence>& keys);
    void recordRoute();
    void updateMenuStates();
    bool canNavigate();
    QCoro::Task<void> native(QString method);
    void find();
    void help();
    QCoro::Task<void> about();
    void openUpdates();
    void refresh();
    void setNetwork(const QList<ConnectionKind>& kinds);
    void showOfflineState();
    QCoro::Task<void> startConnectivity();
    void rememberEditingFocus(QWidget* now);
    void sendEditIntent(const QString& intent);
    QWidget* pageContext();

    Options m_options;
    std::shared_ptr<DesktopChannel> m_channel;
    std::shared_ptr<Connectivity> m_connectivity;
    std::shared_ptr<AppRouter> m_router;
    QMetaObject::Connection m_routeListener;
    // Cut in the destructor: the application reports focus changes while this widget is being
    // taken apart, after its own part is gone.
    QMetaObject::Connection m_focusListener;
    DesktopRouteHistory m_history;
    bool m_offline = false;
    bool m_noInterfaces = false;
    QPointer<QWidget> m_editingTarget;

    QMenuBar* m_menuBar = nullptr;
    QLabel* m_offlineBanner = nullptr;
    QWidget* m_statusArea = nullptr;
    QWidget* m_pageArea = nullptr;
    QPointer<QWidget> m_child;
    QMap<QString, QAction*> m_menuActions;
};

} // namespace corvane
