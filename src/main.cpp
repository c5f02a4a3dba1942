#include "main.h"

#include "app_shell/links/launch_channel.h"
#include "app_shell/links/launch_links.h"
#include "app_shell/pages/app_pages.h"
#include "app_shell/startup/startup_app.h"
#include "core/async/run_to_completion.h"
#include "core/storage/app_preferences.h"
#include "core/theme/corvane_style.h"
#include "core/theme/corvane_theme.h"
#include "core/theme/font_configuration.h"
#include "features/checklist_templates/presentation/bid_gate_templates.h"
#include "features/commercial/data/master_programme_statement_storage.h"
#include "features/cvr/data/cvr_project_payload.h"
#include "features/cvr/domain/cvr_procurement_posting.h"
#include "features/cvr/labour/labour_cvr_sync.h"
#include "features/design_register/presentation/health_check_registration.h"
#include "features/labour/data/retained_record_readers.h"
#include "features/mobile/domain/site_visit_reports.h"
#include "features/mobile/presentation/mobile_project_picker.h"
#include "features/mobile/presentation/drawings/mobile_snag_drawing_manager.h"
#include "features/mobile/presentation/hub/mobile_project_hub.h"
#include "features/mobile/presentation/change_control/mobile_client_submissions_panel.h"
#include "features/mobile/presentation/change_control/mobile_variation_status_screen.h"
#include "features/mobile/presentation/change_control/mobile_variation_pricing_sheet.h"
#include "features/mobile/presentation/mobile_site_items_screen.h"
#include "features/mobile/presentation/mobile_daily_diary_screen.h"
#include "features/mobile/presentation/survey/mobile_site_survey_screen.h"
#include "features/mobile/presentation/mobile_programme_screen.h"
#include "features/mobile/presentation/mobile_photo_log_screen.h"
#include "features/mobile/presentation/mobile_site_report_detail.h"
#include "features/mobile/presentation/snags/mobile_snag_list_screen.h"
#include "features/preconstruction/presentation/tender_stage/tender_stage_operations.h"
#include "features/reports/domain/mobile_programme_snapshot_readers.h"
#include "features/preconstruction/presentation/tender_team/tender_team_dialog.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/actions/data/tender_ga_drawings/tender_ga_drawing_store.h"
#include "features/preconstruction/presentation/lead_dossier/lead_dossier_operations.h"
#include "features/reports/domain/site_visit_programme_snapshots.h"
#include "features/reports/site_app/mobile_reports_screen.h"
#include "features/reports/presentation/pdf/site_visit_notes_pdf.h"
#include "features/reports/data/master_programme_report_reading.h"
#include "features/reports/presentation/early_warning_notice_sheet/early_warning_notice_sheet.h"
#include "features/reports/presentation/early_warning_notice_sheet/event_record_pdf_hooks.h"
#include "features/reports/presentation/project_reports/close_out_review_producer.h"
#include "features/reports/presentation/project_reports/progress_report_producer.h"
#include "features/reports/presentation/project_reports/evidence_report_producer.h"
#include "features/reports/presentation/project_reports/event_record_producers.h"
#include "features/reports/presentation/project_reports/weather_report_producer.h"
#include "features/reports/presentation/site_visits/site_visit_history.h"
#include "features/reports/presentation/site_visits/site_visit_report_opener.h"
#include "features/reports/presentation/site_visits/visit_report_pack_builder.h"
#include "features/mobile/presentation/workforce/mobile_programme_resources_host.h"
#include "features/mobile/presentation/workforce/mobile_programme_workforce.h"
#include "features/team_plan/site_app/team_plan_site_app_allowance.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>

namespace corvane {

namespace {

// The channel of this process's window, once acceptLaunch has started listening.
QPointer<LaunchChannel>& launchChannel() {
    static QPointer<LaunchChannel> channel;
    return channel;
}

} // namespace

void prepareStartup() {
    startReadingFontConfiguration();
}

bool acceptLaunch(const QStringList& arguments, const QString& channel) {
    const std::optional<QUrl> address = launchAddressFromArguments(arguments);
    const QString name = channel.isEmpty() ? LaunchChannel::defaultName() : channel;
    if (LaunchChannel::handOver(name, address)) {
        return false;
    }
    if (address) {
        setLaunchAddress(*address);
    }
    delete launchChannel().data();
    auto* listening = new LaunchChannel(name, QCoreApplication::instance());
    // Without the channel this window still runs; later launches then open windows of their own.
    listening->listen();
    launchChannel() = listening;
    return true;
}

QWidget* createRootWidget(QWidget* parent) {
    // First, so the theme's faces load on their worker while the style and the preferences store
    // are set up; the first screen waits for them.
    CorvaneTheme::prepareFonts();
    // Before the first screen, so even a failure's text shows as written.
    CorvaneStyle::installOnApplication();
    // The preferences store opens before any screen; a store that cannot be read is reported in
    // place of the application rather than started without it.
    try {
        async::runToCompletion(initialiseAppPlatform(), std::chrono::seconds(30));
    } catch (const std::exception& error) {
        auto* failure = new QLabel(QString::fromUtf8(error.what()), parent);
        failure->setObjectName(QStringLiteral("preferencesFailure"));
        failure->setAlignment(Qt::AlignCenter);
        failure->setWordWrap(true);
        return failure;
    }
    // The reports page holds none of the producers and panels of other features; they join it here.
    reports::registerProgressReportProducer();
    reports::registerWeatherReportProducer();
    reports::registerCloseOutReviewProducer();
    reports::registerEvidenceReportProducer();
    reports::registerEventRecordProducers();
    reports::registerSiteVisitHistoryPanel();
    reports::registerSiteVisitReportOpener();
    reports::registerVisitReportPackBuilder();
    // The delay log's Potential Event Record dialog and its two record documents.
    reports::registerEarlyWarningNoticeSheet();
    reports::registerProjectEventRecordPdfs();
    // The master programme's rows show each project's last progress report, kept by the reports.
    reports::registerMasterProgrammeReportReading();
    // The master programme records LOI and PO statements in the commercial statement document.
    commercial::registerMasterProgrammeStatementStorage();
    // The CVR's part in the labour and commercial pages, none of whose code those features hold:
    // a saved labour model moves its labour lines, placed orders post into it, and the commercial
    // page reads its records.
    cvr::registerLabourCvrSync();
    cvr::registerProcurementCvrPosting();
    cvr::registerStatementCvrReading();
    // The site app's narrow home screen: its project list.
    mobile::MobileProjectPicker::registerAsSiteProjectPicker();
    // A project's home screen in the site app: its hub.
    mobile::MobileProjectHub::registerAsSiteProjectHub();
    mobile::registerMobileSnagDrawingManagerHook();
    // The hub's panel of client answers returned for review.
    mobile::registerMobileChangeControlSubmissions();
    // The site app's Change Control screen, and the variations site notes raise.
    mobile::MobileVariationStatusScreen::registerAsVariationsScreen();
    mobile::registerMobileVariationCaptureHook();
    mobile::registerMobileVariationPricingSheet();
    // The site app's site notes screen, and the site notes document its visit reports print.
    mobile::MobileSiteItemsScreen::registerAsSiteNotesScreen();
    // The site app's daily site diary screen.
    mobile::MobileDailyDiaryScreen::registerAsDailyDiaryScreen();
    mobile::MobileSiteSurveyScreen::registerAsSiteSurveyScreen();
    // The site app's snag list screen.
    mobile::MobileSnagListScreen::registerAsSnagListScreen();
    // The site app's programme screen: the rows, their date adjustments and the programme document.
    mobile::MobileProgrammeScreen::registerAsProgrammeScreen();
    // The programme screen's labour and procurement areas, the team plan notice, the labour model.
    mobile::MobileProgrammeResourcesHost::registerAsProgrammeAreas();
    mobile::MobileTeamPlanNotice::registerAsSiteTeamPlanNotice();
    team_plan::registerSiteAppLabourModel();
    // The site app's photo log screen.
    mobile::MobilePhotoLogScreen::registerAsPhotoLogScreen();
    // The site app's reports screen: each visit's report pack and the progress report draft.
    reports::MobileReportsScreen::registerAsReportsScreen();
    mobile::registerMobileSiteNotesPdfBuilder(reports::buildSharedSiteVisitNotesPdf);
    mobile::registerMobileDraftProgrammeSnapshot([](const QList<actions::ProjectActionItem>& records, const DateTime& visitDate,
                                                    const QString& siteReportId, std::optional<int> weekNumber) {
        const auto source = reports::desktopProgrammeSnapshotSourceForMeta(records, visitDate, siteReportId, weekNumber, true);
        return reports::linkedProgrammeSnapshotEntry(source, siteReportId, weekNumber, visitDate);
    });
    // The site app finds and reads a visit's frozen programme as the desktop's visit pages do.
    reports::registerMobileProgrammeSnapshotReaders();
    // The director's bid gate offers the company's checklist templates, kept by that feature.
    checklist_templates::registerBidGateTemplates();
    // A won project's retained tender record reads its frozen programme and labour model.
    labour::registerRetainedRecordReaders();
    // A tender's dashboards open the project tools of its planning project.
    pages::registerTenderModulePages();
    // The project health check reads the review and actions log and opens the design register.
    design::registerHealthCheckHooks();
    // A tender moves through its stages behind the director's bid gate.
    preconstruction::registerTenderStageOperations();
    // The tender team keeps its GA plans as site records; a secured tender is handed over.
    preconstruction::registerTenderTeamOperations();
    actions::registerTenderGaDrawingStore();
    // A lead becomes a tender when its documents arrive; a discovered lead opens its dossier.
    preconstruction::registerLeadDossierOperations();
    // Signing out removes the site records this computer kept for the user.
    actions::registerSiteRecordsRemovalAtSignOut();
    auto* startup = new StartupApp(parent);
    if (LaunchChannel* channel = launchChannel().data()) {
        QObject::connect(channel, &LaunchChannel::launched, startup, &StartupApp::openLaunch);
    }
    return startup;
}

} // namespace corvane
