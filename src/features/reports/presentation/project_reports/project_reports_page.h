#pragma once

#include "core/state/async_value.h"
#include "features/actions/domain/project_action_item.h"
#include "features/projects/domain/project.h"
#include "features/reports/domain/project_reports_tabs.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <map>
#include <optional>

class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace corvane {
class PageNavigator;
class ProviderContainer;
} // namespace corvane

namespace corvane::issued_documents {
class ReportExportRegister;
}

namespace corvane::reports {

class PdfIssueLog;
class ProjectReportsController;
class ReportSetupCard;
enum class ReportsProducer;

// The page of "/projects/:id/reports": the project's report producers and registers of what was
// issued, on an Operations and a Commercial tab. The section of the address chooses the tab (and
// hides the tab bar); the producers and panels of other subsystems come from
// projectReportsHooks(). The page's state lives in its ProjectReportsController.
class ProjectReportsPage : public QWidget {
    Q_OBJECT

public:
    // `returnRoute` is where the back arrow leads ("/dashboard?breakdown=site"), else the shell's
    // own rule. `reg` is the register of issued documents (the process-wide one when none).
    ProjectReportsPage(ProviderContainer& container, PageNavigator* navigator, QString projectId,
                       std::optional<QString> section, std::optional<QString> returnRoute,
                       QWidget* parent = nullptr, issued_documents::ReportExportRegister* reg = nullptr);
    ~ProjectReportsPage() override;

    ProjectReportsController& controller() { return *m_controller; }
    // A rebuild with another section: a section that changes resets the tab choice.
    void setSection(std::optional<QString> section);
    ReportsTab shownTab() const { return m_tabs.shown(); }

    // The tab bar's own width from which its two tabs stand side by side.
    static constexpr int kTabsSideBySideWidth = 720;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void renderFrame();
    void buildBody(const projects::Project& project);
    QWidget* buildOperations(const projects::Project& project);
    QWidget* buildCommercial(const projects::Project& project);
    QWidget* buildTabBar();
    ReportSetupCard* producerCard(ReportsProducer producer, const projects::Project& project);
    void showTab();
    void refreshBusy();
    void layoutTabBar();
    QString pageRoute() const;

    ProviderContainer& m_container;
    QPointer<PageNavigator> m_navigator;
    QString m_projectId;
    std::optional<QString> m_returnRoute;
    issued_documents::ReportExportRegister& m_register;
    ReportsTabChoice m_tabs;
    AsyncValue<projects::Project> m_project;
    ProjectReportsController* m_controller = nullptr;
    QVBoxLayout* m_layout = nullptr;
    QWidget* m_shell = nullptr;
    QWidget* m_heading = nullptr;
    QWidget* m_tabBar = nullptr;
    QPushButton* m_operationsTab = nullptr;
    QPushButton* m_commercialTab = nullptr;
    QStackedWidget* m_stack = nullptr;
    PdfIssueLog* m_log = nullptr;
    std::map<ReportsProducer, ReportSetupCard*> m_cards;
    // The frame shown: 0 loading, 1 failed, 2 the project's (with its name).
    std::optional<std::pair<int, QString>> m_shownFrame;
};

} // namespace corvane::reports
