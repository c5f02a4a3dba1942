// The records page's Snag List and Site Survey sections: what it hands their overviews.

#include "features/actions/presentation/project_actions_page.h"

#include "core/async/tasks.h"
#include "features/actions/domain/action_pdf_card_rules.h"
#include "features/actions/domain/record_kinds.h"
#include "features/actions/presentation/action_drawing_operations.h"
#include "features/actions/presentation/delete_project_records.h"
#include "features/actions/presentation/section_overview_placeholder.h"

namespace corvane::actions {

namespace {

// Deletes a snag list or survey report after asking; `afterDelete` runs only while the page is
// still shown.
QCoro::Task<void> deleteOverviewGroup(QPointer<ProjectActionsPage> page, ProviderContainer& container, QString projectId,
                                      QList<ProjectActionItem> records, QString title, QString kind,
                                      std::function<void()> afterDelete) {
    const bool deleted = co_await confirmDeleteProjectRecords(page, container, projectId, records, title, kind);
    if (deleted && page) {
        afterDelete();
    }
}

QList<ProjectActionItem> drawingsWhere(const QList<ProjectActionItem>& records, bool (*isDrawing)(const ProjectActionItem&)) {
    QList<ProjectActionItem> drawings;
    for (const ProjectActionItem& record : records) {
        if (isDrawing(record)) {
            drawings << record;
        }
    }
    return drawings;
}

} // namespace

QWidget* ProjectActionsPage::buildSectionOverview(const projects::Project& project, const QList<ProjectActionItem>& records,
                                                  const QList<ProjectActionItem>& filtered) {
    // The overviews themselves come later; meanwhile their drawings are managed here.
    if (section().label == u"Snag List") {
        return new SectionOverviewPlaceholder(snagOverviewInputs(project, records, filtered));
    }
    return new SectionOverviewPlaceholder(siteSurveyOverviewInputs(project, records, filtered));
}

DesktopSnagOverviewInputs ProjectActionsPage::snagOverviewInputs(const projects::Project& project,
                                                                 const QList<ProjectActionItem>& records,
                                                                 const QList<ProjectActionItem>& filtered) {
    DesktopSnagOverviewInputs inputs;
    inputs.records = filtered;
    inputs.onDeleteList = [this, projectId = project.id](const DesktopSnagListGroup& list) {
        fireAndForget(deleteOverviewGroup(this, m_container, projectId, list.snags, list.title, QStringLiteral("list"), [this] {
            m_selectedSnagListKey.reset();
            render();
        }));
    };
    inputs.drawings.drawings = drawingsWhere(records, isSnagDrawingItem);
    inputs.drawings.onAdd = [this, project, records] { fireAndForget(addSnagDrawing(this, m_container, project, records)); };
    inputs.drawings.onRename = [this, project](const ProjectActionItem& drawing) {
        fireAndForget(renameSnagDrawing(this, m_container, project, drawing));
    };
    inputs.drawings.onDelete = [this, project, records](const ProjectActionItem& drawing) {
        fireAndForget(deleteSnagDrawing(this, m_container, project, drawing, records));
    };
    inputs.selectedListKey = m_selectedSnagListKey;
    inputs.onSelectList = [this](const QString& key) {
        m_selectedSnagListKey = key;
        render();
    };
    inputs.onBack = [this] {
        m_selectedSnagListKey.reset();
        render();
    };
    inputs.onClientLink = [this](const DesktopSnagListGroup&) { placeholder(QStringLiteral("Snag list client sign-off link")); };
    inputs.onTradeLink = [this](const DesktopSnagListGroup&) { placeholder(QStringLiteral("Trade snag link")); };
    inputs.onListPdf = [this](const DesktopSnagListGroup&) { placeholder(QStringLiteral("Snag list PDF export")); };
    inputs.onEdit = [this](const ProjectActionItem&) { placeholder(QStringLiteral("Record editor")); };
    inputs.onDelete = [this](const ProjectActionItem&) { placeholder(QStringLiteral("Record deletion")); };
    inputs.onStatusChanged = [this](const ProjectActionItem& item, const QString& status) { fireAndForget(changeStatus(item, status)); };
    inputs.dateFormat = QStringLiteral("dd MMM yyyy");
    inputs.money = [](double amount) { return actionPdfMoneyText(amount); };
    return inputs;
}

DesktopSiteSurveyOverviewInputs ProjectActionsPage::siteSurveyOverviewInputs(const projects::Project& project,
                                                                             const QList<ProjectActionItem>& records,
                                                                             const QList<ProjectActionItem>& filtered) {
    DesktopSiteSurveyOverviewInputs inputs;
    inputs.records = filtered;
    inputs.onDeleteReport = [this, projectId = project.id](const SiteSurveyReportGroup& report) {
        fireAndForget(deleteOverviewGroup(this, m_container, projectId, report.records, report.title, QStringLiteral("report"), [this] {
            m_selectedSiteSurveyReportKey.reset();
            render();
        }));
    };
    inputs.drawings.drawings = drawingsWhere(records, isSiteSurveyDrawingItem);
    inputs.drawings.onAdd = [this, project, records] { fireAndForget(addSiteSurveyDrawing(this, m_container, project, records)); };
    inputs.drawings.onRename = [this, project](const ProjectActionItem& drawing) {
        fireAndForget(renameSiteSurveyDrawing(this, m_container, project, drawing));
    };
    inputs.drawings.onDelete = [this, project, records](const ProjectActionItem& drawing) {
        fireAndForget(deleteSiteSurveyDrawing(this, m_container, project, drawing, records));
    };
    inputs.selectedReportKey = m_selectedSiteSurveyReportKey;
    inputs.onSelectReport = [this](const QString& key) {
        m_selectedSiteSurveyReportKey = key;
        render();
    };
    inputs.onBack = [this] {
        m_selectedSiteSurveyReportKey.reset();
        render();
    };
    inputs.onReportPdf = [this](const SiteSurveyReportGroup&) { placeholder(QStringLiteral("Survey report PDF export")); };
    inputs.onEdit = [this](const ProjectActionItem&) { placeholder(QStringLiteral("Record editor")); };
    inputs.onDelete = [this](const ProjectActionItem&) { placeholder(QStringLiteral("Record deletion")); };
    inputs.onStatusChanged = [this](const ProjectActionItem& item, const QString& status) { fireAndForget(changeStatus(item, status)); };
    inputs.dateFormat = QStringLiteral("dd MMM yyyy");
    inputs.money = [](double amount) { return actionPdfMoneyText(amount); };
    return inputs;
}

} // namespace corvane::actions
