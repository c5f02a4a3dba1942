#pragma once

#include "core/state/async_value.h"
#include "features/actions/domain/project_action_item.h"
#include "features/actions/domain/record_sections.h"
#include "features/actions/presentation/project_actions_frame.h"
#include "features/actions/presentation/quick_capture_form.h"
#include "features/projects/domain/project.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QPushButton;
class QVBoxLayout;

namespace corvane {
class PageNavigator;
class ProviderContainer;
} // namespace corvane

namespace corvane::actions {

struct DesktopSnagListGroup;
struct RecordPdfRequest;
struct SiteSurveyReportGroup;
struct DesktopSnagOverviewInputs;
struct DesktopSiteSurveyOverviewInputs;
struct OverviewDrawingCommands;
struct OverviewRecordCommands;
enum class ActionDrawingKind;

// The desktop workspace of one project's site records: one section at a time, its counts, tabs
// and filters, with the records from the project's watched lists. Nothing of its state is stored;
// the lists belong to their sources, which fetch again after every change.
class ProjectActionsPage : public QWidget {
    Q_OBJECT

public:
    ProjectActionsPage(ProviderContainer& container, PageNavigator* navigator, ProjectActionsOpening opening,
                       std::optional<projects::Project> project, QWidget* parent = nullptr);
    ~ProjectActionsPage() override;

    const ProjectActionsOpening& opening() const { return m_opening; }
    const RecordSection& section() const { return recordSectionForLabel(m_selectedSection); }
    QString statusFilter() const { return m_statusFilter; }
    QString categoryFilter() const { return m_categoryFilter; }
    QString quickCategory() const { return m_quickCategory; }
    QString quickRag() const { return m_quickRag; }
    DateTime quickDueDate() const { return m_quickDueDate; }
    QString quickTitle() const { return m_quickTitle; }
    QString quickOwner() const { return m_quickOwner; }
    bool quickSaving() const { return m_quickSaving; }
    int photoLimit() const { return m_photoLimit; }
    // The snag list and the survey report open in their sections (none: all are listed).
    std::optional<QString> selectedSnagListKey() const { return m_selectedSnagListKey; }
    std::optional<QString> selectedSiteSurveyReportKey() const { return m_selectedSiteSurveyReportKey; }

    void selectSection(const RecordSection& section);
    void setStatusFilter(const QString& filter);
    void setCategoryFilter(const QString& filter);
    // The quick-add type; a real change moves the due date to now (Weather) or a week from now.
    void chooseQuickCategory(const QString& category);
    void chooseQuickRag(const QString& rag);
    // Set while a quick add is being saved, so a second one cannot start.
    void setQuickSaving(bool saving);
    // Saves the record with the new status: closed now for exactly "Closed", cleared otherwise.
    QCoro::Task<void> changeStatus(ProjectActionItem item, QString status);

    // The daily site diary dialog for a new entry (prompt 1 from the quick-add title, which a
    // saved entry clears) or for `editing`.
    QCoro::Task<void> addDailyDiaryEntry(std::optional<ProjectActionItem> editing = std::nullopt);
    // Asks, deletes the record and renumbers the rest of its series.
    QCoro::Task<void> deleteItem(ProjectActionItem item);
    // The command bar's add: a record from the typed title, type, RAG and due date (the diary
    // type opens the diary dialog instead). A failed create keeps what was typed and chosen.
    QCoro::Task<void> addQuickItem();
    // After a quick add: where a record of a kind this tab does not list can be found.
    void tellWhereTheRecordWent(const QString& category, const QString& reference);
    // Opens a record in the record editor (a diary record in the diary dialog) and saves or
    // deletes it as the editor answers.
    QCoro::Task<void> showEditDialog(ProjectActionItem item);
    // Adds picked company template entries as the project's records; failures are thrown on to
    // the templates control, which reports them.
    QCoro::Task<void> importTemplateEntries(QList<Json> entries);
    // Opens a snag list or survey report in its overview; none shows them all.
    void openSnagList(std::optional<QString> key);
    void openSiteSurveyReport(std::optional<QString> key);
    // Whole groups, after asking; a deleted group's key is cleared so all of them show again.
    QCoro::Task<void> deleteSnagList(QString title, QList<ProjectActionItem> records);
    QCoro::Task<void> deleteSiteSurveyReport(QString title, QList<ProjectActionItem> records);
    // Review links (project_actions_page_review_links.cpp). A client link is ignored while
    // another is being prepared; the busy flag is shown and cleared whatever happens.
    QCoro::Task<void> copyClientReviewLink(QString section, std::optional<QString> snagListTitle = std::nullopt,
                                           std::optional<QString> snagListKey = std::nullopt);
    QCoro::Task<void> copyTradeSnagLink(DesktopSnagListGroup group);
    bool busy() const { return m_busy; }

    // Site record exports (project_actions_page_exports.cpp). Every PDF export clears the busy
    // flag when it ends, whatever happened.
    QCoro::Task<void> exportPdf(RecordPdfRequest request);
    // The "PDF" button: the section's records as loaded.
    QCoro::Task<void> exportSectionPdf();
    // The section's records as loaded: the page's filters do not apply.
    QCoro::Task<void> exportCsv(QString section);
    QCoro::Task<void> exportDailyDiaryDateRange();
    QCoro::Task<void> exportPhotoLogDateRange();
    // A register day prints as a Daily Site Diary when all its records are diary records.
    QCoro::Task<void> exportRegisterDay(QDate date, QList<ProjectActionItem> dayRecords);
    QCoro::Task<void> exportGalleryDay(QDate date, QList<ProjectActionItem> dayRecords);
    QCoro::Task<void> exportSnagList(DesktopSnagListGroup list);
    QCoro::Task<void> exportSiteSurveyReport(SiteSurveyReportGroup report);

private:
    void watchRecords();
    void render();
    QWidget* buildProjectBody(const projects::Project& project);
    QList<QWidget*> buildActions(const projects::Project& project, const ProjectActionsFrame& frame);
    QWidget* buildRegister(const QList<ProjectActionItem>& filtered);
    // The Snag List and Site Survey sections' overviews (project_actions_page_overviews.cpp).
    QWidget* buildSectionOverview(const projects::Project& project, const QList<ProjectActionItem>& records,
                                  const QList<ProjectActionItem>& filtered);
    DesktopSnagOverviewInputs snagOverviewInputs(const projects::Project& project, const QList<ProjectActionItem>& records,
                                                 const QList<ProjectActionItem>& filtered);
    DesktopSiteSurveyOverviewInputs siteSurveyOverviewInputs(const projects::Project& project,
                                                             const QList<ProjectActionItem>& records,
                                                             const QList<ProjectActionItem>& filtered);
    OverviewDrawingCommands overviewDrawingCommands(ActionDrawingKind kind, const projects::Project& project,
                                                    const QList<ProjectActionItem>& records);
    OverviewRecordCommands overviewRecordCommands();
    // The project's records as last fetched; empty while none are.
    QList<ProjectActionItem> currentRecords() const;
    // Keeps a register day's opening across rebuilds.
    std::function<void(const QDate&, bool)> dayToggleRecorder();
    // The section's company template control, kept across rebuilds while the sheet stays the
    // same so a running apply and its message outlive the list refreshes it causes.
    QWidget* templatesControl(const projects::Project& project, const RecordSection& section, QList<Json> entries);
    QuickCaptureInputs quickCaptureInputs();
    QCoro::Task<void> pickQuickDueDate();
    void retryRecords();
    void takeRecords(const AsyncValue<QList<ProjectActionItem>>& value);

    ProviderContainer& m_container;
    QPointer<PageNavigator> m_navigator;
    ProjectActionsOpening m_opening;
    std::optional<projects::Project> m_givenProject;
    AsyncValue<projects::Project> m_project;
    AsyncValue<QList<ProjectActionItem>> m_records;
    // Why the list shown is the one loaded earlier (its latest refresh failed); empty otherwise.
    QString m_refreshFailure;
    // True while the list shown is what this computer holds, the backend out of reach.
    bool m_recordsFromDevice = false;
    QObject* m_recordsWatch = nullptr;
    std::optional<std::tuple<bool, int>> m_watchedSource;
    QVBoxLayout* m_layout = nullptr;
    QWidget* m_shell = nullptr;

    QString m_selectedSection = QStringLiteral("All");
    QString m_statusFilter = QStringLiteral("All");
    QString m_categoryFilter = QStringLiteral("All");
    QString m_quickCategory = QStringLiteral("Action");
    QString m_quickRag = QStringLiteral("Amber");
    QString m_quickTitle;
    QString m_quickOwner;
    DateTime m_quickDueDate;
    bool m_quickSaving = false;
    int m_photoLimit = 200;
    bool m_busy = false;
    // The register's days the user has opened; they stay open while the section does.
    QSet<QDate> m_expandedDays;
    // The section the tabs were last shown for ("" when they were not shown).
    QString m_tabsShownFor;
    std::optional<QString> m_selectedSnagListKey;
    std::optional<QString> m_selectedSiteSurveyReportKey;
    QPointer<QWidget> m_templates;
    QString m_templatesSheet;
};

} // namespace corvane::actions
