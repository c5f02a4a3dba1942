#pragma once

#include "core/state/async_value.h"
#include "features/labour/presentation/labour_model_controller.h"
#include "features/permissions/domain/workspace_member.h"
#include "features/projects/domain/project.h"
#include "features/workspaces/domain/workspace.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class QPushButton;
class QVBoxLayout;

namespace corvane {
class DesktopPortalShell;
class PageNavigator;
class ProviderContainer;
} // namespace corvane

namespace corvane::labour {

// Whether the member may open the commercial labour view: active, and a company administrator or
// holding the commercial right. No member may not.
bool canOpenCommercialLabour(const std::optional<permissions::WorkspaceMember>& member);

// The labour model of one project in its operational or commercial view: the access check of the
// commercial view, the frame with its actions, and the view of the model the controller holds
// (locked while it loads or after a failed load).
class ProjectLabourModelPage : public QWidget {
    Q_OBJECT

public:
    struct Fields {
        QString projectId;
        bool commercial = false;
        // Given by a caller that pushed the page itself: the project source is not watched and the
        // back controls close the pushed page (through `closePushed`).
        std::optional<projects::Project> project;
        std::optional<QString> backLabel;
        std::optional<QString> backRoute;
        std::function<void()> closePushed;
    };

    ProjectLabourModelPage(ProviderContainer& container, PageNavigator* navigator, Fields fields, QWidget* parent = nullptr);
    ~ProjectLabourModelPage() override;

    LabourModelController& controller() { return *m_controller; }
    DesktopPortalShell* shell() const { return m_shell; }
    // The content of the view shown with a model (none in the other build steps).
    QWidget* view() const { return m_view; }
    QString route() const;

private:
    enum class Form { ProjectLoading, ProjectFailed, CheckingAccess, NoAccess, Reconciling, Content, LoadFailed };

    Form currentForm() const;
    void render();
    void buildShell(Form form);
    void refreshActions();
    void goBack();
    QWidget* contentFor(Form form);

    ProviderContainer& m_container;
    QPointer<PageNavigator> m_navigator;
    Fields m_fields;
    LabourModelController* m_controller = nullptr;
    AsyncValue<projects::Project> m_projectState;
    std::optional<projects::Project> m_project;
    AsyncValue<std::optional<permissions::WorkspaceMember>> m_member;
    std::optional<QString> m_activeWorkspaceId;
    QVBoxLayout* m_layout = nullptr;
    DesktopPortalShell* m_shell = nullptr;
    std::optional<std::pair<Form, QString>> m_shownForm;
    QPointer<QPushButton> m_pdfButton;
    QPointer<QPushButton> m_saveButton;
    QPointer<QWidget> m_view;
};

} // namespace corvane::labour
