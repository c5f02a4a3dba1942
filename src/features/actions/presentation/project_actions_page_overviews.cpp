// The records page's Snag List and Site Survey sections: what it hands their overviews.

#include "features/actions/presentation/project_actions_page.h"

#include "core/async/tasks.h"
#include "features/actions/domain/action_pdf_card_rules.h"
#include "features/actions/domain/record_kinds.h"
#include "features/actions/domain/snag_meta.h"
#include "features/actions/presentation/action_drawing_operations.h"
#include "features/actions/presentation/desktop_site_survey_overview.h"
#include "features/actions/presentation/desktop_snag_overview.h"

#include <QPointer>

namespace corvane::actions {

namespace {

// Gathers what the Snag List and Site Survey overviews need: the records to show, the drawings of
// their kind, the opened group's key and the callbacks for the user's commands.
// buildSectionOverview picks the overview, and the matching inputs method fills its struct,
// sharing the drawing and record commands between the two. Callbacks lead back into the page's own
// methods, where coroutines are started with fireAndForget, or into the drawing operations. The
// filtered list feeds the overview's records, while drawings are picked from the unfiltered one.
QList<ProjectActionItem> drawingsOfKind(const QList<ProjectActionItem>& records, ActionDrawingKind kind) {
    QList<ProjectActionItem> drawings;
    for (const ProjectActionItem& record : records) {
        if (kind == ActionDrawingKind::Snag ? isSnagDrawingItem(record) : isSiteSurveyDrawingItem(record)) {
            drawings << record;
        }
    }
    return drawings;
}

// Stands in for the drawing operation when the page is gone. The caller still gets a task to
// await, which finishes with the same "no drawing" value as an empty optional.
QCoro::Task<std::optional<ProjectActionItem>> noDrawingAnswer() { co_return std::nullopt; }

QCoro::Task<bool> noDrawingDeleted() { co_return false; }

} // namespace

// Any label other than "Snag List" gets the survey overview, so call this only for those two
// sections. The widget is created without a parent, and the caller has to take ownership of it.
QWidget* ProjectActionsPage::buildSectionOverview(const projects::Project& project, const QList<ProjectActionItem>& records,
                                                  const QList<ProjectActionItem>& filtered) {
    if (section().label == u"Snag List") {
        return new DesktopSnagOverview(snagOverviewInputs(project, records, filtered));
    }
    return new DesktopSiteSurveyOverview(siteSurveyOverviewInputs(project, records, filtered));
}

OverviewDrawingCommands ProjectActionsPage::overviewDrawingCommands(ActionDrawingKind kind, const projects::Project& project,
                                                                    const QList<ProjectActionItem>& records) {
    OverviewDrawingCommands commands;
    commands.drawings = drawingsOfKind(records, kind);
    commands.dialogHost = this;
    // The commands outlive the views that hold them; they do nothing once the page has gone.
    const QPointer<ProjectActionsPage> page(this);
    // An open dialog calls these long after this build: they read the page's records of that time.
    commands.onAdd = [page, kind, project] {
        return page ? addActionDrawing(page, page->m_container, kind, project, page->currentRecords()) : noDrawingAnswer();
    };
    commands.onRename = [page, kind, project](const ProjectActionItem& drawing) {
        return page ? renameActionDrawing(page, page->m_container, kind, project, drawing) : noDrawingAnswer();
    };
    commands.onDelete = [page, kind, project](const ProjectActionItem& drawing) {
        return page ? deleteActionDrawing(page, page->m_container, kind, project, drawing, page->currentRecords()) : noDrawingDeleted();
    };
    return commands;
}

// An empty result can mean either that no records exist or that none are loaded; a caller that
// must tell them apart has to check m_records itself.
QList<ProjectActionItem> ProjectActionsPage::currentRecords() const {
    return m_records.hasData() ? m_records.value() : QList<ProjectActionItem>();
}

// The recorder only updates m_expandedDays and does not redraw. The set is handed over at the next
// build, so a day opened now is open again after a list refresh. Opening the same day twice leaves
// one entry. The callback holds the plain page pointer and must not be called after the page is
// destroyed.
std::function<void(const QDate&, bool)> ProjectActionsPage::dayToggleRecorder() {
    return [this](const QDate& day, bool expanded) {
        if (expanded) {
            m_expandedDays.insert(day);
        } else {
            m_expandedDays.remove(day);
        }
    };
}

OverviewRecordCommands ProjectActionsPage::overviewRecordCommands() {
    OverviewRecordCommands commands;
    // The callbacks return nothing while the page's methods are coroutines, so each is started and
    // left to run. Those methods take their item by value, so the coroutine keeps its own copy
    // after the reference given to the callback has ended.
    commands.onEdit = [this](const ProjectActionItem& item) { fireAndForget(showEditDialog(item)); };
    commands.onDelete = [this](const ProjectActionItem& item) { fireAndForget(deleteItem(item)); };
    commands.onStatusChanged = [this](const ProjectActionItem& item, const QString& status) { fireAndForget(changeStatus(item, status)); };
    // Gives days such as 05 Mar 2024.
    commands.dateFormat = QStringLiteral("dd MMM yyyy");
    commands.money = [](double amount) { return actionPdfMoneyText(amount); };
    return commands;
}

DesktopSnagOverviewInputs ProjectActionsPage::snagOverviewInputs(const projects::Project& project,
                                                                 const QList<ProjectActionItem>& records,
                                                                 const QList<ProjectActionItem>& filtered) {
    DesktopSnagOverviewInputs inputs;
    inputs.records = filtered;
    inputs.onDeleteList = [this](const DesktopSnagListGroup& list) { fireAndForget(deleteSnagList(list.title, list.snags)); };
    // Takes `records`, not `filtered`: a status or category filter that narrows the snags leaves
    // the drawings complete.
    inputs.drawings = overviewDrawingCommands(ActionDrawingKind::Snag, project, records);
    inputs.selectedListKey = m_selectedSnagListKey;
    inputs.onSelectList = [this](const QString& key) { openSnagList(key); };
    inputs.onBack = [this] { openSnagList(std::nullopt); };
    inputs.onClientLink = [this](const DesktopSnagListGroup& list) {
        // The title is the same display label that exportSnagList puts on the PDF, so link and
        // document name the list alike. The key goes along separately to identify the list.
        fireAndForget(copyClientReviewLink(QStringLiteral("Snag List"), snagListDisplayLabel(list.title, list.date), list.key));
    };
    inputs.onTradeLink = [this](const DesktopSnagListGroup& list) { fireAndForget(copyTradeSnagLink(list)); };
    inputs.onListPdf = [this](const DesktopSnagListGroup& list) { fireAndForget(exportSnagList(list)); };
    inputs.recordCommands = overviewRecordCommands();
    return inputs;
}

DesktopSiteSurveyOverviewInputs ProjectActionsPage::siteSurveyOverviewInputs(const projects::Project& project,
                                                                             const QList<ProjectActionItem>& records,
                                                                             const QList<ProjectActionItem>& filtered) {
    DesktopSiteSurveyOverviewInputs inputs;
    inputs.records = filtered;
    inputs.onDeleteReport = [this](const SiteSurveyReportGroup& report) {
        fireAndForget(deleteSiteSurveyReport(report.title, report.records));
    };
    inputs.drawings = overviewDrawingCommands(ActionDrawingKind::SiteSurvey, project, records);
    inputs.selectedReportKey = m_selectedSiteSurveyReportKey;
    inputs.onSelectReport = [this](const QString& key) { openSiteSurveyReport(key); };
    // Passing no key leaves the single report and shows them all again.
    inputs.onBack = [this] { openSiteSurveyReport(std::nullopt); };
    inputs.onReportPdf = [this](const SiteSurveyReportGroup& report) { fireAndForget(exportSiteSurveyReport(report)); };
    inputs.recordCommands = overviewRecordCommands();
    // The overview gets a copy of the opened days, so its own toggles reach the page only through
    // onDayToggled. Both lines are needed: without the copy a rebuild would start with the days
    // closed, and without the callback new toggles would be forgotten.
    inputs.expandedDays = m_expandedDays;
    inputs.onDayToggled = dayToggleRecorder();
    return inputs;
}

} // namespace corvane::actions
