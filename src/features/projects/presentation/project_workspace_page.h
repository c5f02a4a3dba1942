#pragma once

#include "core/state/async_value.h"
#include "core/state/subscription.h"
#include "features/projects/domain/project.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <any>
#include <functional>
#include <optional>

class QStackedLayout;
class QPushButton;

namespace corvane {
class DesktopPortalShell;
class PageNavigator;
class ProviderContainer;
} // namespace corvane

namespace corvane::projects {

// The desktop landing page of one project ("/projects/:id"): while the project loads a loading
// frame (or the project handed in with the navigation), then the overview (hero band, four
// figures, the design workspace card and the module launcher) or an error frame with "Retry".
// It keeps no data of its own: it shows projectProvider and writes through ProjectsRepository,
// then marks the sources stale. A re-fetch keeps the last project on screen.
class ProjectWorkspacePage : public QWidget {
    Q_OBJECT

public:
    using Navigate = std::function<void(const QString& location, std::any extra)>;
    struct Options {
        // The shell's back and logo buttons move through it; may be none. Held guarded: a change
        // of user replaces it while this page may still redraw.
        QPointer<PageNavigator> navigator;
        // Replaces the current location.
        Navigate go;
        // Opens a location above this page, so that back returns here.
        Navigate push;
        // Builds the project's design management register page, shown above the overview.
        std::function<QWidget*(const QString& projectId, QWidget* parent)> designWorkspacePage;
    };
    enum class Frame { Loading, Overview, Error };

    ProjectWorkspacePage(ProviderContainer& container, QString projectId, std::optional<Project> project,
                         Options options, QWidget* parent = nullptr);
    ~ProjectWorkspacePage() override;

    Frame frame() const { return m_frame; }
    // The project the overview shows; none in the loading and error frames.
    const std::optional<Project>& shownProject() const { return m_shown; }
    DesktopPortalShell* shell() const { return m_shell; }
    // The design workspace page opened above the overview; none while it is closed.
    QWidget* designWorkspace() const { return m_designWorkspace; }
    void closeDesignWorkspace();

    QCoro::Task<void> editProject();
    QCoro::Task<void> archiveProject();
    QCoro::Task<void> deleteProject();
    QCoro::Task<void> changeStatus();

private:
    enum class Removal { Archive, Delete };

    QCoro::Task<void> removeProject(Removal removal);
    void onProject(const AsyncValue<Project>& value);
    void showFrame(Frame frame, std::optional<Project> project);
    void updateDeleteOffer();
    void openModule(const QString& route, bool handsOnProject);
    void openDesignWorkspace();
    void leaveForRegister();
    QWidget* buildOverview(const Project& project);
    QWidget* buildOverviewBody(const Project& project);
    QWidget* buildLoading();
    QWidget* buildError();
    // A frame without the project: no project actions, the register behind it.
    QWidget* buildPlainFrame(const QString& title, const QString& subtitle, QWidget* child, const QString& objectName);

    ProviderContainer& m_container;
    QString m_projectId;
    std::optional<Project> m_handedIn;
    Options m_options;
    Frame m_frame = Frame::Loading;
    std::optional<Project> m_shown;
    bool m_mayDelete = false;
    QStackedLayout* m_stack = nullptr;
    DesktopPortalShell* m_shell = nullptr;
    QPointer<QPushButton> m_deleteButton;
    QPointer<QWidget> m_designWorkspace;
    Subscription m_projectWatch;
    Subscription m_memberWatch;
};

} // namespace corvane::projects
