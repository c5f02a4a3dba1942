/*
 * Reads a project's programme rows and prints them as a PDF. Rows come either from a snapshot
 * frozen in a record or from the live programme document, and the frozen ones win. Printing picks
 * that source, lays progress overrides on the rows, loads the workspace's report defaults, builds
 * the bytes and optionally passes them to the preview, which also registers them. The row loader
 * is shared with the programme update save, which freezes the live rows into its record.
 */
#include "features/mobile/data/mobile_programme_snapshots.h"

#include "core/backend/supabase_client.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/time/clock.h"
#include "features/mobile/data/mobile_pdf_preview.h"
#include "features/mobile/data/mobile_report_defaults.h"
#include "features/mobile/domain/mobile_pdf_names.h"
#include "features/programme/data/programme_state_storage_shared.h"
#include "features/programme/report/programme_pdf_service.h"

#include <QPointer>
#include <QWidget>

namespace corvane::mobile {

using programme::ProgrammeTask;

// The time is taken after the read, so a slow load does not leave the rows worked out for an
// earlier moment.
QCoro::Task<QList<MobileProgrammeTask>> loadMobileProgrammeTasks(QString projectId) {
    const std::optional<QString> text = co_await programme::loadProgrammeStateJson(projectId);
    const DateTime now = Clock::instance().now();
    co_return mobileProgrammeTasksFromStateJson(text, now);
}

QCoro::Task<QList<ProgrammeTask>>
loadMobileProgrammePdfTasks(projects::Project project, std::optional<DateTime> asOf,
                            std::optional<actions::ProjectActionItem> snapshotSource,
                            bool useLiveProgrammeFallback) {
    // Without frozen rows and without leave to use the live document the result is an empty list;
    // the print relies on that to notice a report that has no snapshot.
    const QList<ProgrammeTask> frozen = programmeTasksFromSnapshot(project, snapshotSource);
    if (!frozen.isEmpty() || !useLiveProgrammeFallback) {
        co_return QList<ProgrammeTask>(frozen);
    }
    std::optional<QString> text;
    try {
        text = co_await programme::loadProgrammeStateJson(project.id);
    } catch (const std::exception&) {
        // A failed read ends like a project without rows, so callers cannot tell the two apart
        // from the result.
        co_return QList<ProgrammeTask>();
    }
    const DateTime when = asOf ? *asOf : Clock::instance().now();
    co_return mobileProgrammePdfTasksFromStateJson(project, text, when);
}

// " a1 " becomes "A1" and gives A1, while "A2" or an empty setting falls through to A3.
reports::ProgrammePageSize mobileProgrammePageSize(const QString& text) {
    const QString size = text.trimmed().toUpper();
    if (size == QStringLiteral("A4")) {
        return reports::ProgrammePageSize::a4;
    }
    if (size == QStringLiteral("A1")) {
        return reports::ProgrammePageSize::a1;
    }
    return reports::ProgrammePageSize::a3;
}

reports::ProgrammePageOrientation mobileProgrammeOrientation(const QString& text) {
    return text.trimmed().toLower() == QStringLiteral("portrait")
               ? reports::ProgrammePageOrientation::portrait
               : reports::ProgrammePageOrientation::landscape;
}

namespace {

// Joins three sources: names and contacts from the project, titles and display switches from the
// workspace defaults, and the week number from the visit report. The rest is fixed for this print:
// a five-day week, bank holidays not worked, all columns shown, completed tasks kept and no print
// date range.
reports::ProgrammeReportOptions
mobileProgrammeReportOptions(const projects::Project& project,
                             const programme::ProgrammeTitleDefaults& defaults,
                             const std::optional<actions::ProjectActionItem>& report) {
    return reports::ProgrammeReportOptions{
        .projectName = project.projectName,
        .siteAddress = project.siteAddress,
        .subtitle = defaults.subtitle,
        .revisionReference = defaults.revisionReference,
        .weekNumber = programmePdfWeekNumber(report),
        .projectManagerTitle = defaults.projectManagerTitle,
        .projectManagerName = project.projectManagerName,
        .projectManagerPhone = project.projectManagerPhone,
        .projectManagerEmail = project.projectManagerEmail,
        .siteManagerTitle = defaults.siteManagerTitle,
        .siteManagerName = project.siteManagerName,
        .siteManagerPhone = project.siteManagerPhone,
        .siteManagerEmail = project.siteManagerEmail,
        .companyLogoBytes = defaults.companyLogoBytes(),
        .clientLogoBytes = std::nullopt,
        .printStartDate = std::nullopt,
        .printEndDate = std::nullopt,
        .startOnSiteDate = project.projectStartDate
                               ? std::optional<QDate>(project.projectStartDate->toLocal().date())
                               : std::nullopt,
        .workingWeekDays = 5,
        .workBankHolidays = false,
        .extraWorkingDates = {},
        .nonWorkingPeriods = {},
        .showProgressPanel = true,
        .showProgrammeFocus = defaults.showProgrammeFocus,
        .showTradeKey = defaults.showTradeKey,
        .hideCompletedTasks = false,
        .showStartColumn = true,
        .showDurationColumn = true,
        .showFinishColumn = true,
        .showPlannedProgressColumn = true,
        .showActualProgressColumn = true,
    };
}

} // namespace

QCoro::Task<std::optional<QByteArray>> printMobileProgrammeReport(QWidget* context, projects::Project project,
                                                                  MobileProgrammePrint print) {
    // The widget can be destroyed while the loads below are suspended; the QPointer then turns
    // null, and the message is skipped.
    QPointer<QWidget> screen = context;
    // An explicit snapshot source wins over the report. With a report the live programme is ruled
    // out even when the source is another record, so a visit's document cannot show today's rows
    // as if they were frozen then.
    const std::optional<actions::ProjectActionItem> source =
        print.snapshotSource ? print.snapshotSource : print.report;
    const bool liveAllowed = !print.report.has_value();
    // Left empty, so live rows are worked out as of the moment they are loaded.
    const std::optional<DateTime> now;
    QList<ProgrammeTask> tasks = co_await loadMobileProgrammePdfTasks(project, now, source, liveAllowed);
    for (ProgrammeTask& task : tasks) {
        // Overrides apply to frozen and live rows alike. With an override of 60 for a row, that
        // row prints 60; a row without an entry keeps its stored progress. Only this list changes,
        // and nothing is written back to the programme.
        if (const auto actual = print.actualByTaskId.constFind(task.id);
            actual != print.actualByTaskId.cend()) {
            task = task.withProgressPercentage(*actual);
        }
    }
    // Only a report stops here. Without one, an empty programme still goes on to the builder and
    // yields a document.
    if (tasks.isEmpty() && print.report) {
        if (screen) {
            showCorvaneSnackBar(screen,
                                QStringLiteral("No saved programme snapshot exists for this visit yet."));
        }
        co_return std::nullopt;
    }

    backend::SupabaseClient* client = backend::hasSupabase() ? &backend::supabase() : nullptr;
    const std::optional<QString> workspaceId = project.workspaceId;
    const programme::ProgrammeTitleDefaults defaults = co_await loadMobileReportDefaults(client, workspaceId);
    const reports::ProgrammePageSize pageSize = mobileProgrammePageSize(defaults.pageSize);
    const reports::ProgrammePageOrientation orientation = mobileProgrammeOrientation(defaults.orientation);
    const reports::ProgrammeReportOptions options =
        mobileProgrammeReportOptions(project, defaults, print.report);

    const reports::ProgrammePdfService service;
    const QByteArray bytes =
        co_await service.buildProgrammePdf(options, orientation, pageSize, project, tasks);
    if (print.preview) {
        const QString fileName = mobilePdfSlug(project.projectName) + QStringLiteral("-programme.pdf");
        const QString reportType = QStringLiteral("Adjusted Programme");
        MobilePdfOptions pdfOptions;
        // The preview needs the same sheet and orientation as the built pages; left alone, the
        // options would ask for their A4 default.
        pdfOptions.format = orientation.apply(reports::programmePageFormat(pageSize));
        co_await previewMobilePdf(bytes, fileName, project, reportType, pdfOptions);
    }
    co_return std::optional<QByteArray>(bytes);
}

} // namespace corvane::mobile
