#pragma once

#include "core/state/async_value.h"
#include "features/actions/domain/project_action_item.h"
#include "features/commercial/domain/project_financial_statement.h"
#include "features/commercial/domain/statement_line_operations.h"
#include "features/commercial/presentation/commercial_page_commands.h"
#include "features/commercial/presentation/project_page_form.h"
#include "features/projects/domain/project.h"
#include "features/variations/data/variation_resource_estimate.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <exception>
#include <functional>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace corvane {
class DesktopPortalShell;
class PageNavigator;
class ProviderContainer;
} // namespace corvane

namespace corvane::commercial {

class CommercialPageController;
class CommercialStatementView;
struct SiteVariationDecision;

// "Financial Statement" (route "/projects/:id/commercial"): one project's commercial statement
// in the portal shell, kept safe while the user works (CommercialPageController). The shell shows
// the project's loading and failed forms, then the statement with the page's commands; the body
// shows the statement, or why it could not be read, under the banner of a refused save.
// `container` must outlive the page.
class CommercialPage : public QWidget {
    Q_OBJECT

public:
    // `returnRoute` (set when the page was opened from the dashboard's breakdown) is the back
    // button's target; `navigator` (may be none) takes the commands and the shell's navigation.
    CommercialPage(ProviderContainer& container, PageNavigator* navigator, QString projectId,
                   std::optional<QString> returnRoute = std::nullopt, QWidget* parent = nullptr);
    ~CommercialPage() override;

    const QString& projectId() const { return m_projectId; }
    const std::optional<QString>& returnRoute() const { return m_returnRoute; }
    CommercialPageController* controller() const { return m_controller; }
    DesktopPortalShell* shell() const { return m_shell; }
    const CommercialPageCommands& commands() const { return m_commands; }

    // "Export failed: " / "Import failed: " and the error's text, while the page is open.
    void showExportError(std::exception_ptr error);
    void showImportError(std::exception_ptr error);

    // The financial statement dialog, its result applied while the page is still open.
    QCoro::Task<void> addFinancialStatement();
    QCoro::Task<void> editFinancialStatement(ProjectFinancialStatement statement);
    // Asks first; discarding drops the draft and opens the backend's statement afresh.
    QCoro::Task<void> reloadLatest();
    // The line's cost breakdown dialog; its result is applied and saved at once.
    QCoro::Task<void> openCommercialBreakdown(CommercialSectionType section, qint64 lineId);
    // A variation's evidence dialog; its lists are applied and saved at once. Other sections and
    // unknown lines open nothing.
    QCoro::Task<void> openVariationEvidence(CommercialSectionType section, qint64 lineId);
    // The pending site variations' three decisions. Taking one in saves the statement at once and
    // links the site record only once the backend holds the new line.
    QCoro::Task<void> addVariationFromAction(actions::ProjectActionItem record);
    QCoro::Task<void> markVariationNotRequired(actions::ProjectActionItem record);
    QCoro::Task<void> requestVariationResourceBreakdown(actions::ProjectActionItem record);
    // A variation's internal site estimate; copying it into the draft breakdown opens the cost
    // breakdown. Lines without an estimate open nothing.
    QCoro::Task<void> reviewInternalEstimate(CommercialSectionType section, qint64 lineId);
    // A variation's split across the CVR rows of its statement's CVR; a saved split replaces the
    // line's allocations and is saved at once. Unknown lines open nothing; without a CVR record or
    // rows the page says so instead.
    QCoro::Task<void> openCvrAllocations(qint64 lineId);

private:
    using Form = ProjectPageForm;

    void onProject(const AsyncValue<projects::Project>& value);
    void render();
    void buildShell(Form form);
    void refreshBody();
    CommercialStatementView* buildStatementView();
    void updateStatementView();
    bool isOnTop() const;
    void go(const QString& location);
    QString route() const;
    // Writes the site record and reloads the project's records; the error's text on failure.
    static QCoro::Task<std::optional<QString>> updateSiteRecord(ProviderContainer& container, actions::ProjectActionItem record);
    // Asks `decision`; on an answer writes the record `answer` makes of the text and says how it went.
    using SiteVariationAnswer = std::function<actions::ProjectActionItem(const QString& text, const projects::Project& project)>;
    QCoro::Task<void> decideOnSiteVariation(SiteVariationDecision decision, SiteVariationAnswer answer,
                                            QString failurePrefix, QString success);

    ProviderContainer& m_container;
    QPointer<PageNavigator> m_navigator;
    QString m_projectId;
    std::optional<QString> m_returnRoute;
    CommercialPageController* m_controller = nullptr;

    AsyncValue<projects::Project> m_projectState;
    std::optional<projects::Project> m_project;
    // What the shell was built for: its form and the texts it shows.
    std::optional<std::pair<Form, QString>> m_shownForm;

    QVBoxLayout* m_layout = nullptr;
    DesktopPortalShell* m_shell = nullptr;
    CommercialPageCommands m_commands;
    QVBoxLayout* m_bodyLayout = nullptr;
    // Above everything else while what the page shows is the device's (statement_notices.h).
    QLabel* m_deviceCopyNote = nullptr;
    QWidget* m_banner = nullptr;
    std::optional<QString> m_bannerText;
    QWidget* m_content = nullptr;
    // The statement view, while it is the content: kept across redraws so its rows and fields
    // stay with what is being typed.
    QPointer<CommercialStatementView> m_view;
    // The project's site records and internal estimates, as the statement view shows them.
    AsyncValue<QList<actions::ProjectActionItem>> m_records;
    variations::VariationResourceEstimates m_estimates;
};

} // namespace corvane::commercial
