// The Reports screen reached as a user reaches it (project -> hub -> "Progress Reports"): visit
// cards, the report pack builder opened once for a double tap, the preview enabling sharing, and
// the client link dialog.
#include "features/reports/site_app/mobile_reports_screen.h"

#include "backend/support/backend_fixture.h"
#include "core/async/run_to_completion.h"
#include "core/backend/supabase_client.h"
#include "core/pdf/pdf_output.h"
#include "core/pdf/pdf_preview_host.h"
#include "core/platform/connectivity/connectivity.h"
#include "core/platform/share/share_services.h"
#include "core/state/provider_container.h"
#include "core/storage/app_preferences.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/mobile/presentation/hub/mobile_project_hub.h"
#include "features/mobile/presentation/mobile_screen_hooks.h"
#include "features/mobile/presentation/mobile_site_app_page.h"
#include "features/reports/domain/mobile_programme_snapshot_readers.h"
#include "features/reports/site_app/mobile_report_pack_builder.h"
#include "features/workspaces/data/workspace_member_session.h"
#include "support/fake_clock.h"
#include "support/record_ids.h"
#include "support/screenshot.h"
#include "support/temp_app_data.h"
#include "support/wait_for.h"
#include "support/widget_lookup.h"
#include "support/zone_scope.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace corvane::reports {
namespace {
namespace CORVANE_UNIT_ID {

using namespace std::chrono_literals;
using actions::ProjectActionItem;
using corvane::testing::BackendEnvironment;
using corvane::testing::BackendFixture;
using corvane::testing::TestUser;
using corvane::testing::waitFor;

// The token is copied into the source, so the client does not depend on the TestUser. SetUp calls
// this twice, because one client is handed over to the process and the other stays with the
// fixture.
std::unique_ptr<backend::SupabaseClient> clientFor(const TestUser& user) {
    backend::SupabaseClientOptions options;
    options.url = QUrl(BackendEnvironment::get().url);
    options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
    auto client = std::make_unique<backend::SupabaseClient>(options);
    const QString token = QString::fromLatin1(user.token);
    client->core()->setAccessTokenSource([token]() -> QCoro::Task<QString> { co_return token; });
    return client;
}

// Accepts each review at once and counts it, so a test can tell that the preview was really asked
// for.
class SilentPreview final : public PdfPreviewHost {
public:
    bool isMounted() const override { return true; }
    QCoro::Task<std::optional<bool>> showReview(PdfReviewRequest) override {
        ++shown;
        co_return true;
    }
    int shown = 0;
};

// Keeps every text in order, so an automatic copy and a later one by button show up as two
// entries.
class RecordingClipboard final : public Clipboard {
public:
    QCoro::Task<void> setText(QString text) override {
        texts << text;
        co_return;
    }
    QStringList texts;
};

// Records each shared file as one line of name, type and text. With fail set it throws before
// recording, as a refusal by the platform would look to the caller.
class CountingShareSheet final : public ShareSheet {
public:
    QCoro::Task<void> shareText(QString, QString, QRect) override { co_return; }
    QCoro::Task<void> shareFile(QByteArray, QString fileName, QString mimeType, QString, QString text, QRect) override {
        if (fail) {
            throw std::runtime_error("share refused");
        }
        files << fileName + QStringLiteral(" | ") + mimeType + QStringLiteral(" | ") + text;
        co_return;
    }
    QStringList files;
    bool fail = false;
};

class MobileReportsScreenTest : public ::testing::Test {
protected:
    // Old screen registrations are cleared before the hub and the reports screen are registered,
    // so that only these two are in place when a page is opened. The backend records come next,
    // and the container is set up last because it needs the user, the workspace and a client.
    void SetUp() override {
        closeAppPreferencesForTesting();
        async::runToCompletion(initialiseAppPlatform(), 30s);
        mobile::clearMobileScreenRegistrations();
        mobile::MobileProjectHub::registerAsSiteProjectHub();
        MobileReportsScreen::registerAsReportsScreen();
        registerMobileProgrammeSnapshotReaders();
        // The link button's availability is fixed here, so the tests do not depend on how it is
        // otherwise decided.
        setMobileClientLinkAvailableForTesting(true);
        // The questions asked before a preview are answered without a dialog: the pack comes back
        // unchanged and asked counts the call. The lambda holds this, so TearDown must replace it
        // before the fixture goes.
        setMobileProgressQuestionnaireForTesting(
            [this](QWidget*, ProgressReportPack pack) -> QCoro::Task<std::optional<ProgressReportPack>> {
                ++asked;
                co_return pack;
            });
        Clipboard::install(clipboard);
        ShareSheet::install(share);
        owner = fixture.createUser(QStringLiteral("site-reports"));
        workspace = fixture.createWorkspace(owner);
        project = fixture.createProject(workspace, QStringLiteral("Riverside Flats"),
                                        Json{{"status", "Active"}, {"site_manager_name", "Sam Site"}});
        backend::setSupabase(clientFor(owner));
        client = clientFor(owner);
        corvane::testing::actAsWorkspaceMember(container, *client, owner, {workspace, QStringLiteral("Acme"), {}, {}});
        // The fake network reports Wi-Fi before it is put into the container, and the offline
        // queue is started only after that, so it sees a connected device from the beginning.
        network->setKinds({ConnectionKind::Wifi});
        container.overrideWithValue(actions::connectivityProvider, std::shared_ptr<Connectivity>(network));
        async::runToCompletion(container.read(actions::offlineActionQueueProvider)->initialise(), 30s);
    }
    void TearDown() override {
        // The page goes first, while the services, registrations and container it may still use
        // are in place.
        delete host;
        // Deletions asked for with deleteLater are carried out now. Otherwise they would wait for
        // an event loop, perhaps in the next test, when this fixture no longer exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        mobile::clearMobileScreenRegistrations();
        mobile::registerMobileProgrammeSnapshotReaders({});
        setMobileClientLinkAvailableForTesting(std::nullopt);
        setMobileProgressQuestionnaireForTesting({});
        Clipboard::install(nullptr);
        ShareSheet::install(nullptr);
        backend::setSupabase(nullptr);
        closeAppPreferencesForTesting();
    }

    // The category and the two tags make the row a mobile site report. The owner company supplies
    // the client line on the card, so an empty one tests that the line is hidden.
    void insertVisit(const QString& title, const char* raised, const QString& ownerCompany) {
        fixture.insert(QStringLiteral("project_action_items"),
                       Json{{"project_id", project.toStdString()},
                            {"workspace_id", workspace.toStdString()},
                            {"category", "Site meeting report"},
                            {"source", "Mobile site visit"},
                            {"title", title.toStdString()},
                            {"owner_company", ownerCompany.toStdString()},
                            {"raised_by", "Sam Site"},
                            {"raised_at", raised},
                            {"tags", Json::array({"mobile", "site-report"})}});
    }

    // All top-level windows are searched, because sheets and dialogs are windows of their own and
    // not just parts of the host. Hidden widgets of the same name are passed over. The result is
    // the first visible match, or null, which lets the tests wait for a widget to appear or check
    // that it is gone.
    template <typename T = QWidget> T* find(const QString& name) const {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            for (T* found : window->findChildren<T*>(name)) {
                if (found->isVisible()) {
                    return found;
                }
            }
        }
        return nullptr;
    }
    // A widget can be reached from more than one top-level window, so each is taken once. Without
    // that check, a single sheet could be counted as two.
    QList<QWidget*> visible(const QString& name) const {
        QList<QWidget*> all;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            for (QWidget* found : window->findChildren<QWidget*>(name)) {
                // A sheet is a window of its own and a child of the page's window.
                if (found->isVisible() && !all.contains(found)) {
                    all << found;
                }
            }
        }
        return all;
    }
    // The hub names its cards differently in the phone and tablet layouts; the phone name is tried
    // first.
    QAbstractButton* reportsCard() const {
        auto* card = find<QAbstractButton>(QStringLiteral("mobile-workflow-Progress Reports"));
        return card ? card : find<QAbstractButton>(QStringLiteral("tablet-workflow-Progress Reports"));
    }
    void tap(QWidget* widget) {
        // A failed assertion here leaves only this helper. The calling test is marked as failed
        // but carries on with its next line.
        ASSERT_NE(widget, nullptr);
        // The widget may lie outside the visible part of a scrolling page. The nearest scroll area
        // is moved to show it, and events are processed so that the new position holds before the
        // click.
        for (QWidget* up = widget->parentWidget(); up; up = up->parentWidget()) {
            if (auto* scroll = qobject_cast<QScrollArea*>(up)) {
                scroll->ensureWidgetVisible(widget);
                QCoreApplication::processEvents();
                break;
            }
        }
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        QCoreApplication::processEvents();
    }
    // Each call starts from a new page, so a test can open several sizes in turn. It goes in by
    // the hub, as a user does, and returns once the create button is visible, which shows that the
    // reports screen has opened.
    void openReports(QSize size) {
        delete host;
        host = new QWidget();
        host->resize(size);
        auto* layout = new QVBoxLayout(host);
        // Without margins the page gets the full size given, and the layout is chosen for exactly
        // that width.
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new mobile::MobileSiteAppPage(container, project, [](const QString&) {}, host));
        host->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host));
        ASSERT_TRUE(waitFor([&] { return reportsCard() != nullptr; }, 20000));
        tap(reportsCard());
        ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("reports-create-progress")) != nullptr; }, 20000));
    }
    // A missing label and a hidden one both give an empty text, so an empty result means that the
    // user sees no such line.
    static QString textIn(QWidget* card, const char* name) {
        auto* label = card->findChild<QLabel*>(QString::fromLatin1(name));
        return label && label->isVisible() ? label->text() : QString();
    }

    // The zone is set before the clock parses its start time. The container is declared after the
    // client and so is destroyed before it.
    corvane::testing::ZoneScope zone{"Europe/London"};
    corvane::testing::TempAppData appData;
    corvane::testing::FakeClock clock{DateTime::parse(QStringLiteral("2026-03-04T16:00:00")).value()};
    BackendFixture fixture;
    TestUser owner;
    QString workspace;
    QString project;
    std::unique_ptr<backend::SupabaseClient> client;
    ProviderContainer container;
    std::shared_ptr<FakeConnectivity> network = std::make_shared<FakeConnectivity>();
    std::shared_ptr<RecordingClipboard> clipboard = std::make_shared<RecordingClipboard>();
    std::shared_ptr<CountingShareSheet> share = std::make_shared<CountingShareSheet>();
    std::shared_ptr<SilentPreview> preview = std::make_shared<SilentPreview>();
    // Holds the preview in place for as long as the fixture lives; the separate pointer lets tests
    // read its count.
    PdfOutputPreviewScope previewScope{preview};
    int asked = 0;
    QWidget* host = nullptr;
};

// Only a full date with a year at the very end is cut, together with the dash before it; a long
// dash and trailing spaces are handled too. 03/04 has no year and stays, as does a date followed
// by more words. A title that is nothing but a date is kept, since the card would otherwise be
// blank.
TEST(MobileReportsScreenRules, VisitTitlesLoseATrailingDateUnlessNothingIsLeft) {
    struct Case {
        const char* title;
        const char* shown;
    } cases[] = {
        {"Week 7 - 03/04/26", "Week 7"},
        {"Week 7 \u2013 3/4/2026 ", "Week 7"},
        {"03/04/26", "03/04/26"},
        {"Week 7 - 03/04", "Week 7 - 03/04"},
        {"Roof - 03/04/26 check", "Roof - 03/04/26 check"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mobileVisitCardTitle(QString::fromUtf8(c.title)), QString::fromUtf8(c.shown)) << c.title;
    }
}

TEST(MobileReportsScreenRules, TheProgressDraftTakesTheSiteManagerAndLinksNoProgrammeWithoutOne) {
    projects::Project p;
    p.id = QStringLiteral("p1");
    p.workspaceId = QStringLiteral("w1");
    p.projectManagerName = QStringLiteral("Pat");
    const DateTime now = DateTime::parse(QStringLiteral("2026-03-04T16:00:00")).value();
    // The empty second argument means no programme tasks, which is why the journal is empty below.
    ProjectActionItem draft = mobileProgressDraftReport(p, {}, now);
    EXPECT_TRUE(corvane::testing::isPrefixedUuid(draft.id, QStringLiteral("progress-draft-"))) << draft.id.toStdString();
    // The same project and moment are passed again, so only the generated part of the id can
    // differ.
    EXPECT_NE(mobileProgressDraftReport(p, {}, now).id, draft.id) << "two drafts made at one moment are two drafts";
    EXPECT_EQ(draft.category, QStringLiteral("Progress report draft"));
    EXPECT_EQ(draft.raisedBy, QStringLiteral("Pat")) << "no site manager at all";
    EXPECT_TRUE(draft.clientJournal.isEmpty());
    EXPECT_EQ(draft.workspaceId, QStringLiteral("w1"));
    // Set to a blank text, not left unset: only a name that was never given falls back to the
    // project manager, Pat.
    p.siteManagerName = QString();
    EXPECT_EQ(mobileProgressDraftReport(p, {}, now).raisedBy, QString()) << "a blank name is kept";
}

TEST_F(MobileReportsScreenTest, anEmptyProjectShowsTheCreateButtonAndThePanel) {
    // The first size is a phone and the second a wide screen, so both layouts of the hub are
    // passed through.
    for (const QSize size : {QSize(390, 844), QSize(1280, 800)}) {
        openReports(size);
        ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("reports-empty")) != nullptr; }, 20000));
        EXPECT_TRUE(visible(QStringLiteral("reports-visit-card")).isEmpty());
        corvane::testing::saveScreenshot(
            host, QStringLiteral("mobile-reports-empty-%1x%2").arg(size.width()).arg(size.height()));
    }
}

TEST_F(MobileReportsScreenTest, aVisitsPackOpensOnceThePreviewEnablesSharingAndALinkShowsItsDialog) {
    // The title carries its date so that the card, the file name and the share text can each be
    // seen to treat it in their own way.
    insertVisit(QStringLiteral("Week 7 - 04/03/26"), "2026-03-04", QStringLiteral("Harbour Homes"));
    insertVisit(QStringLiteral("Week 6"), "2026-02-25", QString());
    openReports(QSize(390, 844));
    // Both cards are awaited before any is read, as the rows arrive from the backend after the
    // screen is shown.
    ASSERT_TRUE(waitFor([&] { return visible(QStringLiteral("reports-visit-card")).size() == 2; }, 20000));
    QList<QWidget*> cards = visible(QStringLiteral("reports-visit-card"));
    EXPECT_EQ(textIn(cards[0], "reports-visit-title"), QStringLiteral("Week 7"));
    EXPECT_EQ(textIn(cards[0], "reports-visit-date"), QStringLiteral("4 March 2026"));
    EXPECT_EQ(textIn(cards[0], "reports-visit-client"), QStringLiteral("Client: Harbour Homes"));
    EXPECT_EQ(textIn(cards[0], "reports-visit-prepared-by"), QStringLiteral("Prepared by: Sam Site"));
    EXPECT_EQ(textIn(cards[1], "reports-visit-client"), QString()) << "a blank client hides its line";
    EXPECT_EQ(cards[0]->findChild<QLabel*>(QStringLiteral("reports-visit-notes"))->text(), QStringLiteral("0 notes"));
    EXPECT_EQ(cards[0]->findChild<QLabel*>(QStringLiteral("reports-visit-photos"))->text(), QStringLiteral("0 photos"));
    corvane::testing::saveScreenshot(host, QStringLiteral("mobile-reports-visits-390x844"));

    // The two clicks below are sent directly rather than through tap, which processes events after
    // each click and could let the builder load before the second one.
    auto* button = cards[0]->findChild<MobileReportPackButton*>();
    ASSERT_NE(button, nullptr);
    // A quick double tap: the second lands before the builder has loaded.
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    // The busy state must be set within the click itself, before any event is processed, or the
    // second click would open another builder.
    EXPECT_TRUE(button->isBusy());
    EXPECT_EQ(button->text(), QStringLiteral("Opening report pack\u2026"));
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    QDialog* sheet = corvane::testing::waitForDialog(host, "mobileBottomSheet");
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("report-pack-sheet")) != nullptr; }, 20000));
    EXPECT_EQ(visible(QStringLiteral("report-pack-sheet")).size(), 1) << "one builder for two taps";
    EXPECT_FALSE(button->isBusy()) << "free again while the sheet is up";

    auto* programme = find<QCheckBox>(QStringLiteral("report-pack-check-programme"));
    ASSERT_NE(programme, nullptr);
    EXPECT_FALSE(programme->isEnabled()) << "no frozen programme for this visit";
    EXPECT_FALSE(programme->isChecked());
    EXPECT_TRUE(find<QCheckBox>(QStringLiteral("report-pack-check-site-notes"))->isChecked());
    EXPECT_TRUE(find<QCheckBox>(QStringLiteral("report-pack-check-progress"))->isChecked());
    // These pointers are used again after previewing and sharing, so the sheet has to keep the
    // same buttons and only change their state.
    auto* zip = find<QAbstractButton>(QStringLiteral("report-pack-zip"));
    auto* link = find<QAbstractButton>(QStringLiteral("report-pack-link"));
    ASSERT_NE(zip, nullptr);
    ASSERT_NE(link, nullptr);
    // The progress report is ticked by default and has not been previewed, so neither way of
    // sharing is open yet.
    EXPECT_FALSE(zip->isEnabled());
    EXPECT_FALSE(link->isEnabled());
    EXPECT_NE(find(QStringLiteral("report-pack-preview-warning")), nullptr);
    corvane::testing::saveScreenshotOver(host, sheet, QStringLiteral("mobile-report-pack-not-previewed-390x844"));

    tap(find(QStringLiteral("report-pack-preview")));
    ASSERT_TRUE(waitFor([&] { return zip->isEnabled(); }, 30000));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(preview->shown, 1);
    EXPECT_EQ(find<QAbstractButton>(QStringLiteral("report-pack-preview"))->text(),
              QStringLiteral("Progress Report previewed"));
    EXPECT_EQ(find(QStringLiteral("report-pack-preview-warning")), nullptr);
    corvane::testing::saveScreenshotOver(host, sheet, QStringLiteral("mobile-report-pack-previewed-390x844"));

    tap(zip);
    // The file is recorded while the builder is still at work, so the wait also asks for the
    // button to be enabled again. The next taps would otherwise meet a busy sheet.
    ASSERT_TRUE(waitFor([&] { return share->files.size() == 1 && zip->isEnabled(); }, 30000));
    // The two PDFs are the site notes and the progress report. The file name uses the short week
    // label, while the text keeps the visit's full title with its date.
    EXPECT_EQ(share->files.first(), QStringLiteral("Riverside Flats - Progress Report - 04-03-2026 - Week 7.zip | "
                                                   "application/zip | Week 7 - 04/03/26 report pack containing 2 PDFs."));
    EXPECT_EQ(find(QStringLiteral("report-pack-error")), nullptr);
    EXPECT_NE(find(QStringLiteral("report-pack-sheet")), nullptr) << "the sheet stays open";

    // A change of selection asks for a new preview.
    tap(find(QStringLiteral("report-pack-check-site-notes")));
    EXPECT_FALSE(zip->isEnabled());
    // Ticking the notes again restores the selection that was previewed, but the earlier preview
    // does not count any more. Any change uses it up.
    tap(find(QStringLiteral("report-pack-check-site-notes")));
    EXPECT_FALSE(zip->isEnabled());
    tap(find(QStringLiteral("report-pack-preview")));
    ASSERT_TRUE(waitFor([&] { return link->isEnabled(); }, 30000));

    tap(link);
    QDialog* dialog = corvane::testing::waitForDialog(host, "client-report-link-dialog");
    ASSERT_NE(dialog, nullptr);
    auto* linkText = dialog->findChild<QPlainTextEdit*>(QStringLiteral("client-link-text"));
    ASSERT_NE(linkText, nullptr);
    const QString shown = linkText->toPlainText();
    EXPECT_TRUE(shown.contains(QStringLiteral("/functions/v1/client-report-pack?token="))) << shown.toStdString();
    EXPECT_NE(dialog->findChild<QLabel*>(QStringLiteral("client-link-copied")), nullptr);
    // The link is on the clipboard as soon as the dialog opens, before any button is pressed.
    EXPECT_EQ(clipboard->texts, QStringList{shown});
    EXPECT_LE(dialog->width(), host->width()) << "fits the phone";
    tap(dialog->findChild<QWidget*>(QStringLiteral("client-link-copy")));
    // The copy button adds a second entry, so waiting for two shows that the press itself copied.
    ASSERT_TRUE(waitFor([&] { return clipboard->texts.size() == 2; }));
    corvane::testing::saveScreenshotOver(host, dialog, QStringLiteral("mobile-report-pack-link-dialog-390x844"));
    // One tap on the link button makes one pack. The parameter is sent as text and cast, as the
    // column is a uuid.
    EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT count(*) FROM client_report_packs WHERE project_id = $1::uuid"),
                               {project}),
              QStringLiteral("1"));
    // The dialog is closed here so that it is not still open when TearDown deletes the page
    // beneath it.
    dialog->reject();
}

TEST_F(MobileReportsScreenTest, aProgressDraftWithoutProgrammeOffersTheNotesUntickedAndTheProgrammeGreyed) {
    // No visit is inserted, so the pack can only come from the create button and its progress
    // draft.
    openReports(QSize(1280, 800));
    tap(find(QStringLiteral("reports-create-progress")));
    QDialog* sheet = corvane::testing::waitForDialog(host, "mobileBottomSheet");
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("report-pack-sheet")) != nullptr; }, 20000));
    auto* programme = find<QCheckBox>(QStringLiteral("report-pack-check-programme"));
    auto* notes = find<QCheckBox>(QStringLiteral("report-pack-check-site-notes"));
    ASSERT_NE(programme, nullptr);
    ASSERT_NE(notes, nullptr);
    // The project has no programme tasks, so there is nothing to offer for this option. For a
    // draft in that state the notes are left unticked as well, leaving the progress report as the
    // only default.
    EXPECT_FALSE(programme->isEnabled());
    EXPECT_FALSE(notes->isChecked());
    EXPECT_TRUE(notes->isEnabled()) << "the notes can still be ticked";
    EXPECT_TRUE(find<QCheckBox>(QStringLiteral("report-pack-check-progress"))->isChecked());
    corvane::testing::saveScreenshotOver(host, sheet, QStringLiteral("mobile-report-pack-draft-1280x800"));
    // The notes are ticked before the progress report is taken out, so the selection is never
    // empty on the way.
    tap(notes);
    EXPECT_TRUE(notes->isChecked());

    // Without the progress report no preview is asked for; a refused share keeps the sheet and says so.
    tap(find(QStringLiteral("report-pack-check-progress")));
    auto* zip = find<QAbstractButton>(QStringLiteral("report-pack-zip"));
    ASSERT_NE(zip, nullptr);
    // With only the notes left, sharing needs no preview, and the preview button is gone from the
    // sheet.
    EXPECT_TRUE(zip->isEnabled());
    EXPECT_EQ(find(QStringLiteral("report-pack-preview")), nullptr);
    // Set only now, so that everything up to the share itself runs as usual and the refusal comes
    // at the last step.
    share->fail = true;
    tap(zip);
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("report-pack-error")) != nullptr; }, 30000));
    // The user gets a general message; the text of the exception, share refused, is not shown.
    EXPECT_EQ(find<QLabel>(QStringLiteral("report-pack-error"))->text(),
              QStringLiteral("The report pack could not be prepared or shared. Please try again."));
    EXPECT_TRUE(notes->isChecked()) << "the selection survives";
    // The button is free again after the failure, so the same selection can be tried once more
    // without opening a new sheet.
    EXPECT_TRUE(zip->isEnabled());
    corvane::testing::saveScreenshotOver(host, sheet, QStringLiteral("mobile-report-pack-share-failed-1280x800"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::reports
