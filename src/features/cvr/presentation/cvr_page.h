#pragma once

#include "core/state/async_value.h"
#include "features/cvr/presentation/cvr_page_body.h"
#include "features/cvr/presentation/cvr_page_controller.h"
#include "features/cvr/presentation/cvr_page_seams.h"
#include "features/permissions/domain/workspace_member.h"
#include "features/projects/domain/project.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

class QPushButton;
class QVBoxLayout;

namespace corvane {
class DesktopPortalShell;
class PageNavigator;
class ProviderContainer;
} // namespace corvane

namespace corvane::cvr {

class CvrLoadedView;

// "Cost Value Reconciliation" (route "/projects/:id/cvr"): one project's CVR in the portal shell,
// for members with commercial access. The body is chosen again on every redraw (cvrPageBodyFor);
// the page state lives in CvrPageController. `container` must outlive the page.
class CvrPage : public QWidget {
    Q_OBJECT

public:
    struct Options {
        CvrPageController::Options controller;
    };

    CvrPage(ProviderContainer& container, PageNavigator* navigator, QString projectId, Options options = {},
            QWidget* parent = nullptr);
    ~CvrPage() override;

    const QString& projectId() const { return m_projectId; }
    CvrPageController* controller() const { return m_controller; }
    DesktopPortalShell* shell() const { return m_shell; }
    CvrPageBody body() const { return m_body; }
    bool setupPrompted() const { return m_setupPrompted; }

    // The first set-up dialog; its choice is acted on while the page is still open.
    QCoro::Task<void> showInitialSetup();

private:
    enum class Form { ProjectLoading, ProjectFailed, Known };

    void onProject(const AsyncValue<projects::Project>& value);
    void redraw();
    void buildShell(Form form);
    void updateActions();
    void showBody(CvrPageBody body);
    QWidget* newBody(CvrPageBody body);
    void offerSetupOnce();
    void go(const QString& location);
    QString route() const;
    QCoro::Task<void> openFinancialStatement();
    QCoro::Task<void> duplicate(bool prelimsOnly);

    ProviderContainer& m_container;
    QPointer<PageNavigator> m_navigator;
    QString m_projectId;
    CvrPageSeams m_seams;
    CvrPageController* m_controller = nullptr;
    bool m_open = true;

    AsyncValue<projects::Project> m_projectState;
    std::optional<projects::Project> m_project;
    AsyncValue<std::optional<permissions::WorkspaceMember>> m_member;
    std::optional<Form> m_form;
    bool m_loadSeen = false;
    bool m_setupPrompted = false;

    QVBoxLayout* m_layout = nullptr;
    DesktopPortalShell* m_shell = nullptr;
    QVBoxLayout* m_bodyLayout = nullptr;
    CvrPageBody m_body = CvrPageBody::openingProject;
    QWidget* m_bodyWidget = nullptr;
    CvrLoadedView* m_loaded = nullptr;
    QPushButton* m_statementButton = nullptr;
    QPushButton* m_excelButton = nullptr;
    QPushButton* m_duplicateButton = nullptr;
    QPushButton* m_saveButton = nullptr;
};

} // namespace corvane::cvr
