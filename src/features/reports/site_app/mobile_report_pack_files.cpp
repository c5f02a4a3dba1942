/*
 * Turns a visit's records into a list of report options, each with a closure that can build its
 * PDF later, and turns the ticked ones into files. The files then go out as a ZIP through the
 * share sheet or as an uploaded pack with a public link. Both ways follow the same order: build,
 * hand over, log the exports, then save the progress snapshot. The option's key runs through it
 * all, from the tick to the file and back to the option when logging.
 */
#include "features/reports/site_app/mobile_report_pack_files.h"

#include "core/backend/supabase_client.h"
#include "core/config/app_config.h"
#include "core/platform/share/share_services.h"
#include "core/zip/zip_writer.h"
#include "features/actions/presentation/pdf/daily_site_diary/daily_site_diary_pdf.h"
#include "features/actions/presentation/pdf/site_survey_report_pdf.h"
#include "features/actions/presentation/pdf/snag_list_pdf/project_snag_list_pdf.h"
#include "features/issued_documents/data/report_export_register.h"
#include "features/mobile/data/mobile_photo_log_pdf.h"
#include "features/mobile/data/mobile_programme_snapshots.h"
#include "features/mobile/data/mobile_report_defaults.h"
#include "features/mobile/domain/mobile_daily_diary.h"
#include "features/mobile/domain/mobile_drawings.h"
#include "features/mobile/domain/mobile_pdf_names.h"
#include "features/mobile/domain/mobile_programme.h"
#include "features/mobile/domain/mobile_site_reports.h"
#include "features/mobile/domain/mobile_site_survey.h"
#include "features/mobile/domain/mobile_snag_lists.h"
#include "features/mobile/domain/site_capture_kinds.h"
#include "features/mobile/domain/site_visit_reports.h"
#include "features/programme/domain/programme_progress_calculation.h"
#include "features/reports/data/progress_report_draft_storage.h"
#include "features/reports/data/progress_report_pdf_service.h"
#include "features/reports/presentation/pdf/site_visit_notes_pdf.h"
#include "features/reports/site_app/mobile_progress_report.h"

#include <QWidget>

#include <stdexcept>

namespace corvane::reports {

namespace {

using actions::ProjectActionItem;

// Null when the app runs without Supabase, so the pointer is passed on without being dereferenced
// here.
backend::SupabaseClient* packClient() { return backend::hasSupabase() ? &backend::supabase() : nullptr; }

// Strips the drawings down to their records, in the same order, since the survey and snag PDF
// builders below are given plain records.
QList<ProjectActionItem> drawingRecords(const QList<mobile::MobileSnagDrawing>& drawings) {
    QList<ProjectActionItem> records;
    for (const mobile::MobileSnagDrawing& drawing : drawings) {
        records.append(drawing.record);
    }
    return records;
}

// Fills what diary, survey and snag options have in common. The caller still has to set `build`:
// an option without it is passed over when the files are made.
MobileReportPackOption groupOption(const projects::Project& project, const ProjectActionItem& report,
                                   const QString& prefix, const QString& key, const QString& title, const QDate& date,
                                   const QString& subtitle) {
    MobileReportPackOption option;
    // The prefix keeps the kinds apart: a diary and a snag list with the same group key get
    // "diary-" and "snag-" before the same slug. Equal keys would be ticked together and mixed up
    // when logging.
    option.key = prefix + mobile::mobilePdfSlug(key);
    option.title = mobileReportPackGroupTitle(title, DateTime::fromDate(date));
    option.subtitle = subtitle;
    option.fileName = mobileClientReportFileName(project, report, title, DateTime::fromDate(date));
    return option;
}

} // namespace

// The order of the appends below is the order of the rows on the sheet and of the files in the
// ZIP. Loading the export register is the one step that suspends, and its failure reaches the
// caller.
QCoro::Task<QList<MobileReportPackOption>>
mobileReportPackOptions(QPointer<QWidget> context, QList<ProjectActionItem> records,
                        MobilePreparedPackGetter preparedPack, QList<mobile::MobilePhotoLogEntry> photoEntries,
                        projects::Project project, ProjectActionItem report) {
    // The visit's own items and those carried forward are worked out now and kept in the notes
    // closure, so the notes show the records as they were when the sheet opened.
    const QList<ProjectActionItem> own = mobile::siteReportItems(records, report);
    const QList<ProjectActionItem> carried = mobile::carriedForwardItems(records, report);

    const std::optional<ProjectActionItem> source = mobile::programmeSnapshotSourceForReport(report, records);
    // When no separate record holds the programme snapshot, the report itself is examined for one.
    const ProjectActionItem snapshotFrom = source ? *source : report;
    const bool hasProgramme = !mobile::programmeTasksFromSnapshot(project, snapshotFrom).isEmpty();

    // Drawings are picked from all the records handed in, not just from this visit's groups, and
    // are passed whole to each survey or snag PDF.
    const QList<ProjectActionItem> snagDrawings = drawingRecords(mobile::mobileSelectableSnagDrawings(records));
    const QList<ProjectActionItem> surveyDrawings = drawingRecords(mobile::mobileSelectableSiteSurveyDrawings(records));
    QList<ProjectActionItem> diaries;
    QList<ProjectActionItem> surveys;
    QList<ProjectActionItem> snags;
    // The three tests are independent, so a record that meets two of them goes into both lists.
    for (const ProjectActionItem& record : records) {
        if (mobile::isMobileDailyDiaryRecord(record)) {
            diaries.append(record);
        }
        if (mobile::isMobileSiteSurveyRecord(record)) {
            surveys.append(record);
        }
        if (mobile::isMobileSnagRecord(record)) {
            snags.append(record);
        }
    }
    const QString projectId = project.id;
    // The trailing underscore is needed because `register` is a reserved word in C++.
    const QList<issued_documents::ReportExportLogEntry> register_ =
        co_await issued_documents::loadReportExportLog(projectId);
    // Decides which dated groups and saved reports belong to this visit's update. The four fixed
    // options below are not subject to it.
    const MobileReportPackWindow window = mobileReportPackWindow(records, report);

    QList<MobileReportPackOption> options;

    MobileReportPackOption programmeOption;
    programmeOption.key = QStringLiteral("programme");
    programmeOption.title = QStringLiteral("Adjusted programme");
    // Without a snapshot the row stays on the sheet, greyed, and its subtitle gives the reason.
    programmeOption.subtitle = hasProgramme ? QStringLiteral("Programme at this visit")
                                            : QStringLiteral("No saved programme snapshot for this visit");
    programmeOption.fileName = mobileClientReportFileName(project, report, QStringLiteral("Adjusted Programme"));
    programmeOption.available = hasProgramme;
    // Captures by value, like the other builders below: they run after this coroutine has
    // returned, when its locals no longer exist.
    programmeOption.build = [context, project, report, source]() -> QCoro::Task<QByteArray> {
        mobile::MobileProgrammePrint print;
        print.preview = false;
        print.report = report;
        print.snapshotSource = source;
        const std::optional<QByteArray> bytes = co_await mobile::printMobileProgrammeReport(context.data(), project, print);
        // None and empty bytes both count as no programme. The exception ends the whole pack,
        // since the loop over the options doesn't catch it.
        if (!bytes || bytes->isEmpty()) {
            throw std::runtime_error("No programme snapshot exists for this visit.");
        }
        co_return *bytes;
    };
    options.append(programmeOption);

    MobileReportPackOption notesOption;
    notesOption.key = QStringLiteral("site-notes");
    notesOption.title = QStringLiteral("Site Meeting Notes");
    notesOption.subtitle = QStringLiteral("Meeting notes and carried-forward actions");
    notesOption.fileName = mobileClientReportFileName(project, report, QStringLiteral("Site Meeting Notes"));
    notesOption.build = [carried, own, project, report]() -> QCoro::Task<QByteArray> {
        const std::optional<QString> workspaceId = project.workspaceId;
        // Loaded when the PDF is built and not when the sheet opens, so a change to the workspace
        // defaults made in between is used.
        const programme::ProgrammeTitleDefaults defaults = co_await mobile::loadMobileReportDefaults(packClient(), workspaceId);
        co_return co_await buildSharedSiteVisitNotesPdf(carried, defaults, own, project, report);
    };
    options.append(notesOption);

    MobileReportPackOption photoOption;
    photoOption.key = QStringLiteral("photo-log");
    photoOption.title = QStringLiteral("Photo log");
    photoOption.subtitle = mobilePhotoLogOptionSubtitle(photoEntries.size());
    photoOption.fileName = mobileClientReportFileName(project, report, QStringLiteral("Photo Log"));
    // With no photos the row is still listed but can't be ticked.
    photoOption.available = !photoEntries.isEmpty();
    photoOption.build = [project, photoEntries, report]() -> QCoro::Task<QByteArray> {
        const std::optional<ProjectActionItem> visit = report;
        co_return co_await mobile::buildSharedMobilePhotoLogPdf(project, photoEntries, visit, false);
    };
    options.append(photoOption);

    MobileReportPackOption progressOption;
    progressOption.key = QStringLiteral("progress");
    progressOption.title = QStringLiteral("Full Progress Report");
    progressOption.subtitle = QStringLiteral("Progress summary with selected supporting reports");
    progressOption.fileName = mobileClientReportFileName(project, report, QStringLiteral("Progress Report"));
    // Takes the pack through the getter at build time, because the preview that produces it
    // happens long after this option is made.
    progressOption.build = [preparedPack]() -> QCoro::Task<QByteArray> {
        const std::optional<ProgressReportPack> pack = preparedPack ? preparedPack() : std::nullopt;
        // Reached when there is no getter, no preview yet, or a preview discarded by a later tick.
        // The sheet turns it into its own failure message.
        if (!pack) {
            throw std::runtime_error("Answer the Progress Report questions and preview the PDF first.");
        }
        const ProgressReportPdfService service;
        co_return co_await service.buildProgressReportPdf(*pack);
    };
    options.append(progressOption);

    for (const mobile::MobileDailyDiaryReportGroup& group : mobile::mobileDailyDiaryReportGroups(diaries)) {
        // A group outside the window gets no row at all, unlike the programme and photo options,
        // which stay visible when unavailable.
        if (!window.belongsToThisUpdate(DateTime::fromDate(group.date))) {
            continue;
        }
        MobileReportPackOption option = groupOption(project, report, QStringLiteral("diary-"), group.key, group.title,
                                                    group.date, QStringLiteral("Live Daily Site Diary PDF"));
        // The title printed in the diary comes from its own function and can differ from the row's
        // title set in groupOption.
        const QString title = mobile::mobileDailyDiaryReportTitle(group);
        option.build = [group, project, title]() -> QCoro::Task<QByteArray> {
            co_return co_await actions::buildProjectDailySiteDiaryPdf(group.items, project, title);
        };
        options.append(option);
    }
    for (const mobile::MobileSiteSurveyReportGroup& group : mobile::mobileSiteSurveyReportGroups(surveys)) {
        if (!window.belongsToThisUpdate(DateTime::fromDate(group.date))) {
            continue;
        }
        MobileReportPackOption option = groupOption(project, report, QStringLiteral("survey-"), group.key, group.title,
                                                    group.date, QStringLiteral("Live Site Survey PDF"));
        // Surveys print the option's title, so this has to follow groupOption, which sets it.
        const QString title = option.title;
        option.build = [surveyDrawings, project, group, title]() -> QCoro::Task<QByteArray> {
            // The drawings cover the whole record list, while the items are those of this one
            // group.
            co_return co_await actions::buildProjectSiteSurveyPdf(packClient(), surveyDrawings, project, group.items, title);
        };
        options.append(option);
    }
    for (const mobile::MobileSnagListGroup& group : mobile::mobileSnagListGroups(snags)) {
        if (!window.belongsToThisUpdate(DateTime::fromDate(group.date))) {
            continue;
        }
        MobileReportPackOption option = groupOption(project, report, QStringLiteral("snag-"), group.key, group.title,
                                                    group.date, QStringLiteral("Live Snag List PDF"));
        // As with diaries, the printed title is worked out from the group and not taken from the
        // row.
        const QString title = mobile::mobileSnagReportTitle(group);
        option.build = [snagDrawings, project, group, title]() -> QCoro::Task<QByteArray> {
            co_return co_await actions::buildProjectSnagListPdf(packClient(), snagDrawings, project, group.items, title);
        };
        options.append(option);
    }
    for (const issued_documents::ReportExportLogEntry& entry : register_) {
        // The bytes are read here just to leave out entries with no stored PDF. An entry is also
        // left out when it was generated outside this update's window.
        const std::optional<QByteArray> bytes = entry.pdfBytes();
        if (!bytes || bytes->isEmpty() || !window.belongsToThisUpdate(entry.generatedAt())) {
            continue;
        }
        options.append(mobileSavedDesktopReportOption(project, report, entry));
    }
    co_return options;
}

// Builds the ticked options one after another. The first failure abandons the files already built,
// so a caller gets a complete pack or an exception. The options are taken by value for a reason: a
// builder is a coroutine lambda that reads its captures from the closure stored in this list,
// which must live until that build has ended.
QCoro::Task<QList<ClientReportPackFile>> buildMobileClientReportPackFiles(QList<MobileReportPackOption> options,
                                                                          QSet<QString> selected) {
    QList<ClientReportPackFile> files;
    for (const MobileReportPackOption& option : options) {
        // A key in the selection is not enough: the option must also be available and have a
        // builder. The loop follows the options and not the set, as a QSet has no fixed order. If
        // nothing qualifies, the result is an empty list.
        if (!option.available || !selected.contains(option.key) || !option.build) {
            continue;
        }
        QByteArray bytes = co_await option.build();
        // The key goes with the file so that the logging step can find the option it came from.
        files.append(ClientReportPackFile{option.key, option.title, option.fileName, bytes});
    }
    co_return files;
}

// Logs the files in the project's export register. Call it after the hand-over has succeeded, so
// that a failed share or upload leaves no entry.
QCoro::Task<void> recordMobileReportPackExports(QList<ClientReportPackFile> files,
                                                QList<MobileReportPackOption> options, projects::Project project,
                                                ProjectActionItem report) {
    const QString reference = mobileReportPackReference(report);
    for (const ClientReportPackFile& file : files) {
        const auto option = std::find_if(options.cbegin(), options.cend(), [&](const MobileReportPackOption& o) {
            return o.key == file.reportKey;
        });
        // An option flagged as a saved copy is not logged a second time, and a file whose key
        // matches no option is left out as well.
        if (option == options.cend() || option->savedCopy) {
            continue;
        }
        issued_documents::PdfReportExport issue;
        issue.bytes = file.bytes;
        issue.fileName = file.fileName;
        issue.issuedTo = project.clientName;
        issue.projectId = project.id;
        issue.reference = reference;
        // The register's type and title are both the row's title, so a renamed option appears
        // under its new name in later entries.
        issue.reportType = option->title;
        issue.title = option->title;
        issue.workspaceId = project.workspaceId;
        co_await issued_documents::recordPdfReportExport(issue);
    }
}

// Stores the planned and actual progress of the report just handed over. It does nothing unless
// the progress report was among the ticked ones.
QCoro::Task<void> saveMobileProgressReportSnapshot(QList<ProjectActionItem> records,
                                                   QList<mobile::MobilePhotoLogEntry> photoEntries,
                                                   std::optional<ProgressReportPack> prepared,
                                                   projects::Project project, ProjectActionItem report,
                                                   QSet<QString> selected) {
    if (!selected.contains(QStringLiteral("progress"))) {
        co_return;
    }
    // Without a previewed pack one is gathered here for the default period, which ends on the day
    // the report was raised.
    if (!prepared) {
        prepared = co_await buildMobileFullProgressReportPack(records, photoEntries, project, report, selected);
    }
    const QDate endDate = prepared->fields().reportEndDate;
    const DateTime end = DateTime::fromDate(endDate);
    // Progress is measured at the period's end and not today: for a period ending on 14 March,
    // planned and actual are the values for 14 March, even if the pack is shared on the 20th.
    const programme::ProgrammeProgressPosition position =
        programme::programmeProgressPosition(prepared->fields().tasks, end);
    const QString projectId = project.id;
    co_await saveLatestProgressReportSnapshot(projectId, position.planned, position.actual, end);
}

// The archive is put together wholly in memory, with the entries in the order of the files. The
// bytes are read once all the entries are in.
QByteArray mobileReportPackZipBytes(const QList<ClientReportPackFile>& files) {
    zip::ZipWriter writer;
    for (const ClientReportPackFile& file : files) {
        writer.add(file.fileName, file.bytes);
    }
    return writer.bytes();
}

// Builds, shares, logs and saves, in that order. An exception at any step skips the steps after it
// and reaches the sheet.
QCoro::Task<void> shareMobileReportPackZip(MobileReportPackRequest request, QPointer<QWidget> sheet, QRect anchor) {
    const QList<ClientReportPackFile> files = co_await buildMobileClientReportPackFiles(request.options, request.selected);
    // The sheet was closed while the PDFs were being built: stop quietly, with nothing shared or
    // logged.
    if (!sheet) {
        co_return;
    }
    const QByteArray zipBytes = mobileReportPackZipBytes(files);
    const QString name = mobileClientZipFileName(request.project, request.report);
    const QString subject = mobileReportPackShareSubject(request.project, request.report);
    // The count is of files built, which can be lower than the number of keys selected.
    const QString text = mobileReportPackShareText(request.report, files.size());
    const QString mime = QStringLiteral("application/zip");
    // Logging and the snapshot wait for the share call to end, so when it throws, neither is
    // written.
    co_await ShareSheet::current().shareFile(zipBytes, name, mime, subject, text, anchor);
    co_await recordMobileReportPackExports(files, request.options, request.project, request.report);
    co_await saveMobileProgressReportSnapshot(request.records, request.photoEntries, request.prepared, request.project,
                                              request.report, request.selected);
}

// The counterpart of the ZIP share for a public link. It takes no sheet, so it runs to its end
// whether or not the sheet is still open.
QCoro::Task<QUrl> createMobileClientReportPack(MobileReportPackRequest request, ClientReportPackRepository repository) {
    const QList<ClientReportPackFile> files = co_await buildMobileClientReportPackFiles(request.options, request.selected);
    // A missing id and one of blanks are treated alike, and both stop the pack before anything is
    // sent to the repository.
    const QString workspaceId = request.project.workspaceId.value_or(QString()).trimmed();
    if (workspaceId.isEmpty()) {
        throw std::runtime_error("This project is not linked to a workspace.");
    }
    const std::optional<qint64> week = mobile::mobileSiteReportWeekNumber(request.report);
    // The label is "Week 7" when the report has week number 7, and the report's own title when it
    // has none.
    const QString weekLabel = week ? QStringLiteral("Week ") + QString::number(*week) : request.report.title;
    const QString projectId = request.project.id;
    const QString reportId = request.report.id;
    const QString title = request.report.title;
    const ClientReportPackResult result =
        co_await repository.createPack(files, projectId, reportId, title, weekLabel, workspaceId);
    // Placed after createPack, so the register gets no entries for a pack that could not be
    // created. If logging fails, the caller receives the exception in place of the link.
    co_await recordMobileReportPackExports(files, request.options, request.project, request.report);
    co_await saveMobileProgressReportSnapshot(request.records, request.photoEntries, request.prepared, request.project,
                                              request.report, request.selected);
    // The link is put together from the configured backend address and the token returned for this
    // pack.
    const QUrl base(appConfig().supabaseUrl);
    co_return clientReportPackLink(base, result.shareToken);
}

} // namespace corvane::reports
