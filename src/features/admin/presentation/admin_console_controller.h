#pragma once

// The console's two actions of its own, Refresh and Logout, apart from any window: what they drop,
// await and say.

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>

namespace corvane {
class ProviderContainer;
}

namespace corvane::admin {

class AdminConsoleController : public QObject {
    Q_OBJECT

public:
    struct Hooks {
        // Drops the notifications list (a higher feature keeps it).
        std::function<void(ProviderContainer&)> dropNotifications;
        // Drops the active workspace and the project list.
        std::function<void(ProviderContainer&)> dropWorkspaceAndProjects;
        // Whether the console is still on screen.
        std::function<bool()> isShown;
        // A snack bar of 4 s.
        std::function<void(const QString&)> showMessage;
        std::function<void(const QString&)> go;
    };

    AdminConsoleController(ProviderContainer& container, Hooks hooks, QObject* parent = nullptr);

    // Reloads access, notifications, every usage report and the summary; says how it went.
    QCoro::Task<void> refresh();
    // Drops the signed-in account's sources, signs out and goes to "/login". A failed sign-out
    // changes and shows nothing.
    QCoro::Task<void> logout();

private:
    bool shown() const;
    ProviderContainer& m_container;
    Hooks m_hooks;
};

} // namespace corvane::admin
