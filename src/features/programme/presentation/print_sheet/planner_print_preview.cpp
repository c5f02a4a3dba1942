/*
 * Gathers what the print options sheet needs from the planner page's State and opens the sheet
 * with it. Control starts in showPlannerPrintPreview(), which waits for the company defaults, then
 * for the stored project, and lets plannerPrintSheetArguments() bundle the result. That bundle
 * draws on the other functions here: one builds the task list, one the filter label, one the
 * header's project. These builders only read the State and finish without waiting, so the bundle
 * shows a single moment; the coroutine must check after each wait that page and State are still
 * there.
 */
#include "features/programme/presentation/print_sheet/planner_print_preview.h"

#include "core/state/provider_container.h"
#include "features/programme/presentation/planner_chart/programme_status.h"
#include "features/programme/presentation/print_sheet/programme_print_options_sheet.h"
#include "features/programme/presentation/programme_planner_page_state.h"
#include "features/programme/title_defaults/programme_title_defaults_controller.h"
#include "features/projects/data/projects_providers.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

namespace corvane::programme {

namespace {

DateTime printDay(const QDate& date) {
    return DateTime::fromDate(date);
}

// Turns the label of the row's status band into a key by lowering it and joining its words with
// underscores: a label "On plan" would give "on_plan". The key follows the label's wording, so
// rewording a band in programmeStatus() also changes what the PDF tasks carry.
QString pdfStatus(int actual, int planned, bool section) {
    return programmeStatus(actual, planned, section).label.toLower().replace(QLatin1Char(' '), QLatin1Char('_'));
}

} // namespace

// The mask removes the alpha byte before formatting; with it left in, an opaque colour would print
// eight digits. Padding to six keeps leading zeros: 0xFF00A0FF becomes 0x00A0FF and then
// "#00a0ff".
QString plannerHexColor(quint32 argb) {
    return QLatin1Char('#') + QStringLiteral("%1").arg(argb & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toLower();
}

QString plannerPrintFilterLabel(const ProgrammePlannerPageState& state) {
    // -1 stands for "no summary chosen" when the label is asked for.
    const int summary = state.document().selectedSummaryFilterId.value_or(-1);
    return state.activeTradeFilter() + QStringLiteral(" · ") + state.summaryFilterLabel(summary);
}

// Works in two passes: the first collects the summary names, the second turns each output row into
// a task and looks its summary up by id.
QList<ProgrammeTask> programmeTasksForPdf(const ProgrammePlannerPageState& state) {
    // Filled from all the rows rather than the filtered ones, so a task still finds its summary's
    // name when the summary itself is not in the output.
    QHash<int, QString> summaryNames;
    for (const PlannerItem& row : state.tasks()) {
        if (row.type() == ItemType::section) {
            summaryNames.insert(row.id(), row.name());
        }
    }
    // Read once, so that every row's planned progress is measured against the same day.
    const QDate today = state.today();
    const QString projectId = state.arguments().projectId;
    QList<ProgrammeTask> tasks;
    for (const PlannerItem& row : state.filteredOutputItems()) {
        const bool section = row.type() == ItemType::section;
        ProgrammeTask task;
        task.id = QString::number(row.id());
        task.projectId = projectId;
        task.taskName = row.name();
        task.taskType = storedName(row.type());
        task.progressPercentage = row.actual();
        task.plannedProgressPercentage = state.plannedProgress(row, today);
        task.status = pdfStatus(row.actual(), *task.plannedProgressPercentage, section);
        // A summary is its own section. Another row takes the name of the summary it points to;
        // without a section id, or with one that matches no summary, the field stays as
        // constructed.
        if (section) {
            task.summarySection = row.name();
        } else if (row.sectionId() && summaryNames.contains(*row.sectionId())) {
            task.summarySection = summaryNames.value(*row.sectionId());
        }
        task.sectionOrder = row.order();
        task.trade = row.trade();
        task.barColor = plannerHexColor(row.color());
        task.barPattern = storedName(row.pattern());
        task.startDate = printDay(row.startDate());
        task.endDate = printDay(row.endDate());
        task.baselineStartDate = printDay(row.baselineStartDate());
        task.baselineEndDate = printDay(row.baselineEndDate());
        for (const TaskSegment& bar : row.segments()) {
            task.segments.append(ProgrammeTaskSegment{printDay(bar.startDate), printDay(bar.endDate), bar.label});
        }
        // Links are copied whole, also when the filters left the predecessor out of the list. The
        // id is written the same way as task.id above, so both sides of a link compare equal as
        // text.
        for (const TaskDependency& link : row.dependencies()) {
            const QString predecessor = QString::number(link.predecessorId);
            task.predecessorIds.append(predecessor);
            task.dependencies.append(ProgrammeTaskDependency{predecessor, storedName(link.type), link.lagDays,
                                                             link.predecessorSegmentIndex, link.successorSegmentIndex});
        }
        task.isCritical = row.critical();
        tasks.append(task);
    }
    return tasks;
}

// Copies field by field into a fresh project instead of copying the whole record, so a field not
// named here keeps its default in the printed document. A field added to Project reaches the PDF
// only when it is added here too.
projects::Project previewProjectFrom(const projects::Project& project, const QString& programmeName,
                                     const QString& programmeAddress) {
    projects::Project preview;
    preview.id = project.id;
    preview.workspaceId = project.workspaceId;
    preview.status = project.status;
    preview.clientName = project.clientName;
    preview.projectStartDate = project.projectStartDate;
    preview.proposedHandoverDate = project.proposedHandoverDate;
    preview.forecastHandoverDate = project.forecastHandoverDate;
    preview.handoverStatus = project.handoverStatus;
    preview.delayNotes = project.delayNotes;
    preview.createdAt = project.createdAt;
    preview.createdBy = project.createdBy;
    preview.contractValue = project.contractValue;
    preview.originalTenderSum = project.originalTenderSum;
    preview.purchaseOrderValue = project.purchaseOrderValue;
    preview.purchaseOrderReference = project.purchaseOrderReference;
    preview.currentValuation = project.currentValuation;
    preview.retentionPercentage = project.retentionPercentage;
    preview.certifiedPercentage = project.certifiedPercentage;
    preview.projectManagerName = project.projectManagerName;
    preview.projectManagerPhone = project.projectManagerPhone;
    preview.projectManagerEmail = project.projectManagerEmail;
    preview.siteManagerName = project.siteManagerName;
    preview.siteManagerPhone = project.siteManagerPhone;
    preview.siteManagerEmail = project.siteManagerEmail;
    // From here on the values do not come from the record: name and address are the programme's
    // own, and the design values are the same for every programme.
    preview.projectName = programmeName;
    preview.siteAddress = programmeAddress;
    preview.isTenderWorkspace = false;
    preview.procurementRoute = design::ProcurementRoute::Unconfirmed;
    preview.contractorDesign = false;
    preview.designStage = QStringLiteral("Not yet confirmed");
    preview.designApproach = QStringLiteral("Not yet confirmed");
    return preview;
}

// Serves twice in showPlannerPrintPreview(): its id is the key for reading the stored project, and
// the whole object is the fallback when that reading fails.
projects::Project plannerPageProject(const ProgrammePlannerPageState& state) {
    const ProgrammePlannerPageArguments& arguments = state.arguments();
    projects::Project project;
    project.id = arguments.projectId;
    project.projectName = arguments.projectName;
    project.siteAddress = arguments.projectAddress;
    project.workspaceId = arguments.projectWorkspaceId;
    if (arguments.projectStartDate) {
        project.projectStartDate = DateTime::fromDate(*arguments.projectStartDate);
    }
    return project;
}

ProgrammePrintSheetArguments plannerPrintSheetArguments(const ProgrammePlannerPageState& state,
                                                        const projects::Project& project,
                                                        ProgrammeTitleDefaults titleDefaults) {
    const ProgrammeStateDocument& document = state.document();
    ProgrammePrintSheetArguments arguments;
    arguments.revision = document.revision;
    arguments.titleDefaults = std::move(titleDefaults);
    arguments.extraWorkingDates = document.extraWorkingDates.values();
    arguments.filterDescription = plannerPrintFilterLabel(state);
    arguments.nonWorkingPeriods = document.nonWorkingPeriods;
    // The document's name and address win over those of the project passed in, so a programme
    // renamed in the planner prints under its new name.
    arguments.project = previewProjectFrom(project, document.projectName, document.projectAddress);
    arguments.tasks = programmeTasksForPdf(state);
    arguments.workBankHolidays = document.workBankHolidays;
    arguments.workingWeekDays = document.workingWeekDays;
    return arguments;
}

// The container is held as a plain pointer and used after both waits, so it must outlive this
// coroutine; page and State are watched and may go at any time.
QCoro::Task<void> showPlannerPrintPreview(QWidget* page, ProgrammePlannerPageState* state, ProviderContainer* container,
                                          ProgrammePrintOutputs outputs) {
    QPointer<QWidget> pageGuard = page;
    QPointer<ProgrammePlannerPageState> stateGuard = state;
    // Asked after each wait, because the user can leave the page meanwhile. The pointers are
    // tested before isOpen(), which must not be called on a destroyed State.
    const auto closed = [&] { return !pageGuard || !stateGuard || !stateGuard->isOpen(); };
    try {
        QCoro::Task<void> loading = container->notifier(programmeTitleDefaultsProvider).load();
        co_await std::move(loading);
    } catch (...) {
        // The defaults already held are printed.
    }
    if (closed()) {
        co_return;
    }
    // Set before the reading starts: if the reading throws, the assignment below does not happen
    // and this project is the one printed.
    projects::Project project = plannerPageProject(*stateGuard);
    try {
        auto reading = container->future(projects::projectProvider(project.id));
        project = co_await std::move(reading);
    } catch (...) {
        // The page's own project stands in.
    }
    if (closed()) {
        co_return;
    }
    // The defaults are read only now, after load() has ended, so freshly loaded ones are used;
    // after a failed load this gives those held before.
    ProgrammePrintSheetArguments arguments =
        plannerPrintSheetArguments(*stateGuard, project, container->read(programmeTitleDefaultsProvider));
    QCoro::Task<void> showing = showProgrammePrintOptionsSheet(pageGuard, std::move(arguments), std::move(outputs));
    co_await std::move(showing);
}

} // namespace corvane::programme
