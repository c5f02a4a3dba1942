// A project's hub in the site app on the local backend, used as a user from its address at phone,
// tablet and desktop sizes: the header card and its contacts, the workflow cards, the status sheet
// and project deletion, the defects review notice and sheet, returned client submissions and the
// floor plans card.
#include "features/mobile/presentation/hub/mobile_project_hub.h"

#include "backend/support/backend_fixture.h"
#include "core/async/run_to_completion.h"
#include "core/backend/supabase_client.h"
#include "core/config/app_config.h"
#include "core/json/json.h"
#include "core/platform/connectivity/connectivity.h"
#include "core/project_state/shared_project_state.h"
#include "core/state/provider_container.h"
#include "core/storage/app_preferences.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/mobile/data/mobile_defects_workflow.h"
#include "features/mobile/presentation/hub/mobile_defects_review.h"
#include "features/mobile/presentation/hub/mobile_hub_hooks.h"
#include "features/mobile/presentation/hub/mobile_hub_text.h"
#include "features/mobile/presentation/hub/mobile_project_hero.h"
#include "features/mobile/presentation/hub/mobile_site_workflow.h"
#include "features/mobile/presentation/mobile_project_picker.h"
#include "features/mobile/presentation/mobile_screen_hooks.h"
#include "features/mobile/presentation/mobile_site_app_page.h"
#include "features/projects/domain/defects_workflow_state.h"
#include "features/workspaces/data/workspace_member_session.h"
#include "support/fake_clock.h"
#include "support/platform/recording_url_launcher.h"
#include "support/screenshot.h"
#include "support/temp_app_data.h"
#include "support/wait_for.h"
#include "support/widget_lookup.h"
#include "support/zone_scope.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <stdexcept>

namespace corvane::mobile {
namespace {
namespace CORVANE_UNIT_ID {

using namespace std::chrono_literals;
using corvane::testing::BackendEnvironment;
using corvane::testing::BackendFixture;
using corvane::testing::saveScreenshot;
using corvane::testing::saveScreenshotOver;
using corvane::testing::snackBarText;
using corvane::testing::TestUser;
using corvane::testing::waitFor;
using corvane::testing::waitForDialog;
using projects::DefectsWorkflowStage;
using projects::DefectsWorkflowState;

// Gives each test its own user, workspace and four projects on the backend, a fixed clock and
// replaced connectivity and link opening. Tests open a hub with openHub, act on visible widgets
// through shown, waitShown and click, and then compare the screen with what the database holds.
class MobileProjectHubTest : public ::testing::Test {
protected:
    void SetUp() override {
        closeAppPreferencesForTesting();
        async::runToCompletion(initialiseAppPlatform(), 30s);
        // Registrations are shared by the whole process. They are cleared before the hub registers
        // itself, because clearing afterwards would take the hub away again.
        clearMobileScreenRegistrations();
        clearMobileHubRegistrations();
        MobileProjectHub::registerAsSiteProjectHub();
        m_owner = m_fixture.createUser(QStringLiteral("site-hub"));
        m_workspace = m_fixture.createWorkspace(m_owner);
        // The values are chosen for the contact tests: the site address has blanks at both ends,
        // the client address differs from it in case, and the telephone and email contain
        // characters that have a meaning in a URL.
        m_quay = m_fixture.createProject(
            m_workspace, QStringLiteral("Quay Street Apartments and Ground Floor Retail Units, Phase Two"),
            Json{{"status", "Active"},
                 {"job_number", "J-2041"},
                 {"site_address", " 4 Quay St, Leeds "},
                 {"client_name", "Harbour Homes"},
                 {"client_contact_name", "Ann Lee"},
                 {"client_phone", "+44 113 496 0000?ext=2&x"},
                 {"client_email", "ann@harbour.example?cc=boss@harbour.example"},
                 {"client_address", "4 quay st, leeds"}});
        // Has a job number but no contact field, so its header has nothing to expand.
        m_bare = m_fixture.createProject(m_workspace, QStringLiteral("Bare Yard"), Json{{"status", "Planned"}, {"job_number", "J-9"}});
        // The end date is ten days after the fixed clock's 1 May, which is near enough for the
        // defects notice to appear.
        m_defects = m_fixture.createProject(m_workspace, QStringLiteral("Cedar Lodge"),
                                            Json{{"status", "Defects Period"}, {"defects_end_date", "2026-05-11"}});
        // Its status is Active like the first project's, so it is the visibility that selects the
        // tender set of cards.
        m_tender = m_fixture.createProject(m_workspace, QStringLiteral("Tender Works"),
                                           Json{{"status", "Active"}, {"project_visibility", "tender_workspace"}});
        backend::SupabaseClientOptions options;
        options.url = QUrl(BackendEnvironment::get().url);
        options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
        m_client = std::make_unique<backend::SupabaseClient>(options);
        backend::setSupabase(nullptr);
        corvane::testing::actAsWorkspaceMember(m_container, *m_client, m_owner, {m_workspace, QStringLiteral("Acme"), {}, {}});
        // The defects document's storage reaches the backend through the process-wide client.
        auto shared = std::make_unique<backend::SupabaseClient>(options);
        // A second client object with its own sign-in: the token given to m_client does not carry
        // over to it.
        corvane::testing::callAs(*shared, m_owner.token);
        backend::setSupabase(std::move(shared));
        // Connectivity reports no network while the clients can still reach the backend. Record
        // updates therefore wait in the offline queue, yet status changes and deletions are
        // answered by the server.
        m_network->setKinds({ConnectionKind::None});
        m_container.overrideWithValue(actions::connectivityProvider, std::shared_ptr<Connectivity>(m_network));
        // Starts from the current configuration and replaces one field, so the map address is
        // predictable and the other settings keep their values.
        AppConfig config = appConfig();
        config.mapSearchOrigin = QStringLiteral("https://maps.example.com");
        setAppConfig(config);
        // Links are recorded instead of opened. The test keeps the same object in m_launcher and
        // reads the opened addresses from it.
        setUrlLauncher(m_launcher);
    }
    // The host goes first, because its page refers to the container and calls back into the
    // fixture. Afterwards the process-wide pieces are put back so that the next test does not
    // inherit the recording launcher or this user's client.
    void TearDown() override {
        delete m_host;
        clearMobileScreenRegistrations();
        clearMobileHubRegistrations();
        setUrlLauncher(std::make_shared<QtUrlLauncher>());
        backend::setSupabase(nullptr);
        closeAppPreferencesForTesting();
    }

    // The project's address opened in the site app, as the router does.
    MobileProjectHub* openHub(const QString& projectId, QSize size) {
        // Removes the previous page with everything in it, so a hub, sheet or button pointer
        // obtained before a second openHub call is dangling afterwards. Deleting null on the first
        // call does nothing.
        delete m_host;
        m_host = new QWidget();
        m_host->resize(size);
        auto* layout = new QVBoxLayout(m_host);
        layout->setContentsMargins(0, 0, 0, 0);
        // Uses m_use and not m_container, so a test can open the page for another user's session.
        // Navigation is recorded, not followed: tests compare the addresses in m_navigations.
        m_page = new MobileSiteAppPage(*m_use, projectId, [this](const QString& to) { m_navigations << to; }, m_host);
        layout->addWidget(m_page);
        m_host->show();
        MobileProjectHub* hub = nullptr;
        // A positive card width shows that the layout has run, not just that the widgets exist.
        // value(0) yields null on an empty list, so polling before the cards are built is
        // harmless.
        waitFor([&] {
            hub = m_host->findChild<MobileProjectHub*>();
            return hub && hub->isVisible() && hub->workflow() && hub->workflow()->isVisible() &&
                   hub->workflow()->cards().value(0) && hub->workflow()->cards().value(0)->width() > 0;
        }, 20000);
        // Its sources answer one after another: wait until it stops being rebuilt.
        if (hub) {
            // Waits for a quiet 150 ms. Starting from -1 forces a first round. With two rebuilds
            // in that round, seen goes from -1 to 0, then to 2, and the loop ends once a round
            // adds none. Forty rounds, about six seconds, are the limit, so a hub that keeps
            // rebuilding cannot hang the test.
            QSignalSpy rebuilds(hub, &MobileProjectHub::rebuilt);
            int seen = -1;
            for (int round = 0; round < 40 && seen != int(rebuilds.size()); ++round) {
                seen = int(rebuilds.size());
                QTest::qWait(150);
            }
        }
        settle();
        return hub;
    }
    MobileProjectHub* hub() const { return m_host ? m_host->findChild<MobileProjectHub*>() : nullptr; }
    // Several widgets can carry one name, as the value in each contact row does, so hidden matches
    // are skipped and the first visible one is returned. Null means either absent or hidden. The
    // host must exist.
    template <typename T = QWidget> T* shown(const QString& name) const {
        for (T* found : m_host->window()->findChildren<T*>(name)) {
            if (found->isVisible()) {
                return found;
            }
        }
        return nullptr;
    }
    // Polls for up to 20 seconds, as the widget may depend on backend answers. A timeout gives
    // null, which the caller must check or pass to click, where it is reported as a failure.
    template <typename T = QWidget> T* waitShown(const QString& name) const {
        T* found = nullptr;
        waitFor([&] { return (found = shown<T>(name)) != nullptr; }, 20000);
        return found;
    }
    // Returns void because a fatal assertion needs that. A null widget fails the test but ends
    // just this helper; the caller carries on unless it wraps the call in ASSERT_NO_FATAL_FAILURE.
    // The settling afterwards may delete the clicked widget, so look widgets up again if the click
    // can rebuild them.
    void click(QWidget* widget) {
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        settle();
    }
    // Processing events here does not by itself carry out deleteLater, so the deferred deletions
    // are sent explicitly. The second pass handles what those deletions posted. Without this,
    // replaced widgets would linger and still be found by name.
    static void settle() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    // Returns whatever message is showing, including one left from an earlier step. A test that
    // expects a second message waits for its exact text instead.
    QString waitSnack() const {
        QString text;
        waitFor([&] { return !(text = snackBarText(m_host->window())).isEmpty(); }, 20000);
        return text;
    }
    // Reads the row itself, so a test can tell a saved status from one that is merely displayed.
    QString storedStatus(const QString& projectId) const {
        return m_fixture.sqlValue(QStringLiteral("SELECT status FROM projects WHERE id = $1::uuid"), {projectId});
    }
    // Uses the same key as the app's shared defects state. A project without a stored document
    // reads as an empty string, which the refused completion relies on.
    QString storedDocument(const QString& projectId) const {
        return m_fixture.sqlValue(QStringLiteral("SELECT coalesce(value::text, '') FROM app_settings WHERE id = $1"),
                                  {sharedProjectStateRemoteKey(SharedProjectState::Defects, projectId)});
    }
    // Writes past the app, so a test can set up a document the hub did not produce. Storing again
    // for the same project replaces the earlier value.
    void storeDocument(const QString& projectId, const DefectsWorkflowState& state) const {
        m_fixture.sql(QStringLiteral("INSERT INTO app_settings (id, value) VALUES ($1, $2::jsonb) ON CONFLICT (id) DO UPDATE SET "
                                     "value = excluded.value RETURNING id"),
                      {sharedProjectStateRemoteKey(SharedProjectState::Defects, projectId), json::dump(state.toJson())});
    }
    // Titles come in the order of the workflow's card list, so comparing them checks order as well
    // as content. The hub must be open.
    QStringList cardTitles() const {
        QStringList titles;
        for (MobileWorkflowCard* card : hub()->workflow()->cards()) {
            titles << card->action().title;
        }
        return titles;
    }
    QWidget* sheet() const { return shown<QWidget>(QStringLiteral("mobileBottomSheet")); }
    // The key goes to the sheet itself, and the wait lasts until no visible sheet is left, so the
    // next step does not find the closing one.
    void closeSheetWithEscape() {
        QWidget* open = sheet();
        ASSERT_NE(open, nullptr);
        QTest::keyClick(open, Qt::Key_Escape);
        waitFor([&] { return sheet() == nullptr; });
        settle();
    }
    // Settles first so that the picture shows the finished layout. Passing a sheet or dialog as
    // over captures it on top of the host.
    void shoot(const QString& name, QWidget* over = nullptr) {
        settle();
        if (over) {
            saveScreenshotOver(m_host, over, name);
        } else {
            saveScreenshot(m_host, name);
        }
    }
    // A site record of the project changed while offline: it waits in this device's queue.
    void queueOfflineWrite(const QString& projectId) {
        auto queue = m_container.read(actions::offlineActionQueueProvider);
        // The queue has to be initialised before the repository adds to it.
        async::runToCompletion(queue->initialise(), 30s);
        auto repository = m_container.read(actions::projectActionItemsRepositoryProvider);
        // The row is inserted directly, so the later update refers to a record that exists on the
        // server and has a real id.
        const Json row = m_fixture.insert(QStringLiteral("project_action_items"),
                                          Json{{"project_id", projectId.toStdString()}, {"title", "Fence"}});
        actions::ProjectActionItem item = actions::ProjectActionItem::fromJson(row);
        item.title = QStringLiteral("Fence (checked)");
        // With connectivity reporting no network, the update is put in the queue instead of being
        // sent.
        async::runToCompletion(repository->update(item), 30s);
        // Checks the precondition here: if nothing were queued, the deletion test would fail later
        // for a reason that is hard to see.
        ASSERT_TRUE(queue->pendingProjectIds().contains(projectId));
    }

    corvane::testing::ZoneScope m_zone{"Europe/London"};
    corvane::testing::TempAppData m_appData;
    // The time has no offset and is read in the zone set above. It fixes today as 1 May 2026, from
    // which the distance to a defects end date and the date picker's starting day follow.
    corvane::testing::FakeClock m_clock{DateTime::parse(QStringLiteral("2026-05-01T09:00:00")).value()};
    BackendFixture m_fixture;
    TestUser m_owner;
    QString m_workspace;
    QString m_quay, m_bare, m_defects, m_tender;
    std::unique_ptr<backend::SupabaseClient> m_client;
    ProviderContainer m_container;
    // The session that openHub uses. A test that points it at a local container must delete the
    // host and point it back before that container is destroyed.
    ProviderContainer* m_use = &m_container;
    std::shared_ptr<FakeConnectivity> m_network = std::make_shared<FakeConnectivity>();
    std::shared_ptr<corvane::testing::RecordingUrlLauncher> m_launcher = std::make_shared<corvane::testing::RecordingUrlLauncher>();
    QWidget* m_host = nullptr;
    MobileSiteAppPage* m_page = nullptr;
    // Addresses the page asked to go to, oldest first. They accumulate over the openHub calls of
    // one test.
    QStringList m_navigations;
};

TEST_F(MobileProjectHubTest, headerCardFollowsTheLayoutClassAndItsContactsExpand) {
    // 480 and 520 lie on either side of the compact limit. The title is largest in the middle
    // class, 28 against 19 and 23, so its size does not simply grow with the window. The last
    // column names the widget that carries the job number in that class.
    const struct {
        QSize size;
        bool compact;
        bool wide;
        int titleSize;
        int titleLines;
        const char* job;
    } cases[] = {
        {{390, 844}, true, false, 19, 4, "mobile-project-hero-job"},
        {{480, 900}, true, false, 19, 4, "mobile-project-hero-job"},
        {{520, 900}, false, false, 28, 6, "mobile-project-hero-meta"},
        {{1280, 800}, false, true, 23, 6, "mobile-project-hero-meta"},
    };
    for (const auto& c : cases) {
        const QString size = QStringLiteral("%1x%2").arg(c.size.width()).arg(c.size.height());
        MobileProjectHub* shownHub = openHub(m_quay, c.size);
        ASSERT_NE(shownHub, nullptr) << size.toStdString();
        EXPECT_EQ(shownHub->isCompact(), c.compact) << size.toStdString();
        EXPECT_EQ(shownHub->isWide(), c.wide) << size.toStdString();
        const MobileProjectHero* hero = shownHub->hero();
        EXPECT_EQ(hero->title()->pixelSize(), c.titleSize) << size.toStdString();
        EXPECT_EQ(hero->title()->maxLines(), c.titleLines) << size.toStdString();
        // The title is long enough to wrap, and the limit is checked against the lines really
        // shown, not just against the setting.
        EXPECT_LE(hero->title()->shownLines().size(), c.titleLines);
        EXPECT_NE(shown(QString::fromLatin1(c.job)), nullptr) << size.toStdString();
        EXPECT_EQ(shown(QStringLiteral("mobile-project-hub-title")) != nullptr, c.wide) << "\"Project workspace\" only when wide";
        // The wide layout has the title and the others have the logo. Comparing with the flag
        // checks both presence and absence.
        EXPECT_EQ(shown(QStringLiteral("mobile-project-hub-logo")) != nullptr, !c.wide);
        EXPECT_EQ(shown<QAbstractButton>(QStringLiteral("mobile-project-status-button"))->text(), QStringLiteral("Active"));
        EXPECT_EQ(shown(QStringLiteral("mobile-project-contact-details")), nullptr) << "collapsed at first";
        // Content wider than the viewport would make the page scroll sideways.
        EXPECT_LE(shownHub->column()->parentWidget()->width(), shownHub->scrollArea()->viewport()->width()) << size.toStdString();
        // Everything in the column fits its width.
        for (QWidget* child : shownHub->column()->findChildren<QWidget*>()) {
            // A widget's geometry is relative to its parent, so just the direct children can be
            // compared with the column's width.
            if (child->isVisible() && child->parentWidget() == shownHub->column()) {
                EXPECT_LE(child->geometry().right(), shownHub->column()->width()) << child->objectName().toStdString();
            }
        }
        shoot(QStringLiteral("mobile-project-hub-") + size);

        click(shown(QStringLiteral("mobile-project-hero-title-row")));
        ASSERT_NE(waitShown(QStringLiteral("mobile-project-contact-details")), nullptr) << size.toStdString();
        // Asked for again, because the click may have replaced the header card and left the
        // earlier pointer stale.
        hero = shownHub->hero();
        EXPECT_TRUE(hero->isExpanded());
        EXPECT_EQ(hero->chevronAnimation()->duration(), 180);
        // The angle passes through values in between during the 180 ms, so the exact comparison
        // has to wait for the end value.
        waitFor([&] { return shownHub->hero()->chevronAngle() == 90; });
        EXPECT_DOUBLE_EQ(shownHub->hero()->chevronAngle(), 90);
        if (c.size.width() == 390) {
            shownHub->scrollArea()->ensureWidgetVisible(shown(QStringLiteral("mobile-project-contact-details")));
            shoot(QStringLiteral("mobile-project-hub-expanded-390x844"));
        }
        // A second click on the same row collapses it, which leaves the next size to start from a
        // freshly opened page.
        click(shown(QStringLiteral("mobile-project-hero-title-row")));
        waitFor([&] { return shown(QStringLiteral("mobile-project-contact-details")) == nullptr; });
        EXPECT_FALSE(shownHub->hero()->isExpanded());
    }

    // No contact details: a job number alone makes nothing tappable.
    MobileProjectHub* bare = openHub(m_bare, {390, 844});
    EXPECT_FALSE(bare->hero()->hasContactDetails());
    EXPECT_EQ(shown(QStringLiteral("mobile-project-hero-chevron")), nullptr);
    click(shown(QStringLiteral("mobile-project-hero-title-row")));
    EXPECT_EQ(shown(QStringLiteral("mobile-project-contact-details")), nullptr);
    // The stored status is \"Planned\"; the button shows the site app's own label for it.
    EXPECT_EQ(shown<QAbstractButton>(QStringLiteral("mobile-project-status-button"))->text(), QStringLiteral("Pre-start"));
}

TEST_F(MobileProjectHubTest, contactRowsOpenEncodedAddressesAndOmitTheSameClientAddress) {
    openHub(m_quay, {390, 844});
    click(shown(QStringLiteral("mobile-project-hero-title-row")));
    QWidget* details = waitShown(QStringLiteral("mobile-project-contact-details"));
    ASSERT_NE(details, nullptr);
    QStringList rows;
    // The row's label is the part of its object name after the 19 characters of the prefix, so
    // \"mobile-contact-row-Client name\" gives \"Client name\". The comparison covers the order
    // too.
    for (QWidget* row : details->findChildren<QWidget*>()) {
        if (row->objectName().startsWith(QStringLiteral("mobile-contact-row-"))) {
            rows << row->objectName().mid(19);
        }
    }
    // The client address equals the site address but for case: it is shown.
    EXPECT_EQ(rows, (QStringList{"Site address", "Client name", "Client contact", "Client telephone", "Client email", "Client address"}));

    click(details->findChild<QAbstractButton*>(QStringLiteral("mobile-contact-action-Directions")));
    click(details->findChild<QAbstractButton*>(QStringLiteral("mobile-contact-action-Call")));
    click(details->findChild<QAbstractButton*>(QStringLiteral("mobile-contact-action-Email")));
    // The clicks were made in the order directions, call, email, and the recorded addresses are
    // read by that position, so all three must have arrived first.
    ASSERT_TRUE(waitFor([&] { return m_launcher->opened.size() == 3; }));
    const QUrl map = m_launcher->opened[0];
    EXPECT_EQ(map.toString(QUrl::RemoveQuery), QStringLiteral("https://maps.example.com/maps/search/"));
    EXPECT_EQ(QUrlQuery(map).queryItemValue(QStringLiteral("api")), QStringLiteral("1"));
    // The stored address \" 4 Quay St, Leeds \" reaches the map without its outer blanks. Full
    // decoding undoes the escapes of the spaces and the comma before comparing.
    EXPECT_EQ(QUrlQuery(map).queryItemValue(QStringLiteral("query"), QUrl::FullyDecoded), QStringLiteral("4 Quay St, Leeds"));
    const QUrl tel = m_launcher->opened[1];
    EXPECT_EQ(tel.scheme(), QStringLiteral("tel"));
    // An unescaped question mark would split the number into a path and a query \"ext=2&x\".
    // Escaped as %3F it stays in the path, and path() returns the stored text unchanged.
    EXPECT_FALSE(tel.hasQuery()) << tel.toString().toStdString();
    EXPECT_EQ(tel.path(), QStringLiteral("+44 113 496 0000?ext=2&x"));
    EXPECT_TRUE(tel.toString(QUrl::FullyEncoded).contains(QStringLiteral("%3F")));
    const QUrl mail = m_launcher->opened[2];
    EXPECT_EQ(mail.scheme(), QStringLiteral("mailto"));
    // In a mailto address, text after a question mark is read as header fields, so an unescaped
    // \"cc=\" would copy in a second person. The whole stored value has to remain the path.
    EXPECT_FALSE(mail.hasQuery()) << "the address adds no recipient";
    EXPECT_EQ(mail.path(), QStringLiteral("ann@harbour.example?cc=boss@harbour.example"));

    // The tappable value opens the same address.
    QAbstractButton* value = nullptr;
    // If no row or button matches, value stays null and the click below reports it.
    for (QWidget* row : details->findChildren<QWidget*>(QStringLiteral("mobile-contact-row-Client telephone"))) {
        value = row->findChild<QAbstractButton*>(QStringLiteral("mobile-contact-value"));
    }
    click(value);
    ASSERT_TRUE(waitFor([&] { return m_launcher->opened.size() == 4; }));
    // Compares the whole address, so the value's link cannot differ from the button's in its
    // escaping.
    EXPECT_EQ(m_launcher->opened[3], tel);
}

TEST_F(MobileProjectHubTest, blankTelephoneAndEmailReadNotRecordedWithoutActions) {
    // The telephone consists of blanks and the email is missing altogether; both must count as not
    // recorded. The two addresses differ just in outer blanks, unlike the pair that differs in
    // case and is shown twice.
    const QString blank = m_fixture.createProject(m_workspace, QStringLiteral("Blank Lane"),
                                                  Json{{"status", "Active"}, {"client_name", "   "}, {"client_phone", "  "},
                                                       {"site_address", "1 Lane"}, {"client_address", " 1 Lane "}});
    openHub(blank, {390, 844});
    click(shown(QStringLiteral("mobile-project-hero-title-row")));
    QWidget* details = waitShown(QStringLiteral("mobile-project-contact-details"));
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->findChild<QAbstractButton*>(QStringLiteral("mobile-contact-action-Call")), nullptr);
    EXPECT_EQ(details->findChild<QAbstractButton*>(QStringLiteral("mobile-contact-action-Email")), nullptr);
    EXPECT_EQ(details->findChild<QWidget*>(QStringLiteral("mobile-contact-row-Client address")), nullptr)
        << "the same address after trimming";
    // Collects the values that are plain labels. A value that can be tapped is a button, so the
    // site address does not appear in this list.
    QStringList values;
    for (QLabel* label : details->findChildren<QLabel*>(QStringLiteral("mobile-contact-value"))) {
        values << label->text();
    }
    EXPECT_EQ(values, (QStringList{"Not recorded", "Not recorded", "Not recorded"}));
}

TEST_F(MobileProjectHubTest, workflowCardsPerSetAndPresentationOpenTheirScreens) {
    // Each set is opened at each size, nine hubs in total. An empty title list means that the
    // number of cards is checked instead of their names.
    const struct {
        QString project;
        const char* set;
        QStringList titles;
        QString caption;
        bool floorPlans;
    } sets[] = {
        {m_quay, "delivery", {}, QStringLiteral("Site workflow"), true},
        {m_defects, "defects", {"Site Meeting Notes", "Snag List"}, QStringLiteral("Defects close-out"), false},
        {m_tender, "tender", {"Initial Site Survey"}, QStringLiteral("Site workflow"), true},
    };
    const struct {
        QSize size;
        const char* name;
        MobileWorkflowCard::Presentation presentation;
    } sizes[] = {
        {{390, 844}, "compact", MobileWorkflowCard::Presentation::Compact},
        {{700, 900}, "regular", MobileWorkflowCard::Presentation::Regular},
        {{1280, 800}, "wide", MobileWorkflowCard::Presentation::Wide},
    };
    for (const auto& set : sets) {
        for (const auto& size : sizes) {
            const std::string where = std::string(set.set) + " " + size.name;
            // The previous hub is deleted here, so nothing found in one round may be kept for the
            // next.
            MobileProjectHub* shownHub = openHub(set.project, size.size);
            ASSERT_NE(shownHub, nullptr) << where;
            if (!set.titles.isEmpty()) {
                EXPECT_EQ(cardTitles(), set.titles) << where;
            } else {
                EXPECT_EQ(cardTitles().size(), 8) << where;
            }
            EXPECT_EQ(shown<QLabel>(QStringLiteral("mobile-project-hub-caption"))->text(), set.caption) << where;
            EXPECT_EQ(shown(QStringLiteral("mobile-project-floor-plans")) != nullptr, set.floorPlans) << where;
            EXPECT_EQ(shownHub->workflow()->presentation(), size.presentation) << where;
            // Comparing two truth values checks both directions: the tendering part appears for
            // the tender project and is missing from the other two.
            EXPECT_EQ(set.project == m_tender, shown(QStringLiteral("mobile-project-tendering")) != nullptr) << where;
            EXPECT_LE(shownHub->column()->parentWidget()->width(), shownHub->scrollArea()->viewport()->width())
                << where << ": nothing widens the page past the window";
            // Cards in one row share a y position, so the number of distinct values is the number
            // of rows. Eight cards in four rows means two to a row.
            QSet<int> rows;
            for (MobileWorkflowCard* card : shownHub->workflow()->cards()) {
                rows.insert(card->y());
                EXPECT_LE(card->geometry().right(), shownHub->workflow()->width()) << where << " clipped";
                // Long titles wrap, but to no more than four lines at each size.
                EXPECT_LE(card->titleLines().size(), 4);
            }
            if (size.presentation == MobileWorkflowCard::Presentation::Compact && cardTitles().size() == 8) {
                EXPECT_EQ(rows.size(), 4) << "eight compact cards in four rows";
                // 18 * 2.4 + 54 is 97.2, cut to 97, the least height accepted. A taller card
                // passes, since cards may be stretched.
                EXPECT_GE(shownHub->workflow()->cards().first()->height(), int(18 * 2.4 + 54)) << "stretched, never shorter";
            }
            // Of the three sets it is the tender one that has a single card, which must take the
            // whole row and not half of it.
            if (size.presentation == MobileWorkflowCard::Presentation::Compact && cardTitles().size() == 1) {
                EXPECT_EQ(shownHub->workflow()->cards().first()->width(), shownHub->workflow()->width()) << "one full-width row";
            }
            if (size.presentation == MobileWorkflowCard::Presentation::Wide) {
                MobileWorkflowCard* first = shownHub->workflow()->cards().first();
                // Wide cards carry another name prefix than the \"mobile-workflow-\" used at phone
                // size below, so a lookup by name has to match the size opened.
                EXPECT_EQ(first->objectName(), QStringLiteral("tablet-workflow-") + first->action().title);
                // The accessible name joins title and subtitle, for a screen reader to announce
                // both.
                EXPECT_EQ(first->accessibleName(), first->action().title + QStringLiteral(". ") + first->action().subtitle);
                EXPECT_EQ(first->height(), 144);
            }
            shoot(QStringLiteral("mobile-project-hub-%1-%2").arg(QString::fromLatin1(set.set), QString::fromLatin1(size.name)));
        }
    }

    // A card opens its screen (a placeholder until that screen is built), whose back returns here.
    openHub(m_quay, {390, 844});
    click(shown(QStringLiteral("mobile-workflow-Change Control")));
    QWidget* placeholder = waitShown(QStringLiteral("mobile-screen-placeholder"));
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->property("screenName").toString(), QStringLiteral("variations"));
    // The placeholder's name and the page's state are both checked, so the card cannot show one
    // screen while the page records another.
    EXPECT_EQ(m_page->state().openScreen, MobileSiteScreen::Variations);
}

TEST_F(MobileProjectHubTest, statusSheetChangesOnlyADifferentStatus) {
    openHub(m_quay, {390, 844});
    click(shown(QStringLiteral("mobile-project-status-button")));
    QWidget* body = waitShown(QStringLiteral("mobile-project-status-sheet"));
    ASSERT_NE(body, nullptr);
    QStringList tiles;
    // The sheet holds other buttons too, so tiles are picked by their name prefix. The tick
    // appended from the current property lets one comparison cover the labels, their order and
    // which status is marked.
    for (QAbstractButton* tile : body->findChildren<QAbstractButton*>()) {
        if (tile->objectName().startsWith(QStringLiteral("mobile-status-tile-"))) {
            tiles << tile->accessibleName() + (tile->property("current").toBool() ? QStringLiteral(" ✓") : QString());
        }
    }
    EXPECT_EQ(tiles, (QStringList{"Pre-start", "Active ✓", "Defects Period", "On-Hold", "Closed"}));
    EXPECT_NE(body->findChild<QWidget*>(QStringLiteral("mobile-status-verbal-signoff")), nullptr);
    EXPECT_NE(body->findChild<QWidget*>(QStringLiteral("mobile-status-delete")), nullptr) << "the owner is a company admin";
    shoot(QStringLiteral("mobile-project-status-sheet"), sheet());

    // The current status again, then a dismissal: nothing is sent.
    click(body->findChild<QAbstractButton*>(QStringLiteral("mobile-status-tile-active")));
    // The wait lets the sheet close before the status button beneath it is clicked again.
    waitFor([&] { return sheet() == nullptr; });
    click(shown(QStringLiteral("mobile-project-status-button")));
    ASSERT_NE(waitShown(QStringLiteral("mobile-project-status-sheet")), nullptr);
    closeSheetWithEscape();
    // Nothing is expected to happen, so there is no condition to poll for. The pause gives an
    // unwanted request or message time to show itself.
    QTest::qWait(200);
    EXPECT_EQ(snackBarText(m_host->window()), QString());
    EXPECT_EQ(storedStatus(m_quay), QStringLiteral("Active"));

    // "Closed" is refused by the server (no handover document): its words are shown.
    click(shown(QStringLiteral("mobile-project-status-button")));
    // The tile is looked up in the newly opened sheet. Its name uses \"completed\" although its
    // label is \"Closed\".
    click(waitShown(QStringLiteral("mobile-status-tile-completed")));
    const QString refused = waitSnack();
    // Just the opening is compared, since the reasons after the colon come from the server.
    EXPECT_TRUE(refused.startsWith(QStringLiteral("Project status could not be updated. This project cannot be completed yet:")))
        << refused.toStdString();
    EXPECT_EQ(storedStatus(m_quay), QStringLiteral("Active"));

    click(shown(QStringLiteral("mobile-project-status-button")));
    click(waitShown(QStringLiteral("mobile-status-tile-onHold")));
    // Waits for the exact text, because the refusal from the step before may still be showing and
    // waitSnack would return that at once.
    ASSERT_TRUE(waitFor([&] { return snackBarText(m_host->window()) == QStringLiteral("Project moved to On-Hold."); }, 20000))
        << snackBarText(m_host->window()).toStdString();
    EXPECT_EQ(storedStatus(m_quay), QStringLiteral("On-Hold"));
    // The hub follows the reloaded project.
    ASSERT_TRUE(waitFor([&] {
        // The button is found anew on each poll, since the reloaded project may rebuild the header
        // and replace it.
        auto* button = shown<QAbstractButton>(QStringLiteral("mobile-project-status-button"));
        return button && button->text() == QStringLiteral("On-Hold");
    }, 20000));
}

TEST_F(MobileProjectHubTest, aStatusAnswerThatDoesNotConfirmShowsItsError) {
    // The row keeps its status whatever is written, so the procedure answers with the old one.
    const QString suffix = BackendFixture::uniqueSuffix();
    // The trigger puts the old status back before the row is written. The update therefore
    // succeeds without an error but answers Active when On-Hold was asked for, and the app has to
    // notice the difference itself. The WHEN clause limits it to this one project.
    m_fixture.execute(QStringLiteral("CREATE FUNCTION public.keep_status_%1() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                                     "NEW.status := OLD.status; RETURN NEW; END $$; "
                                     "CREATE TRIGGER keep_status_%1 BEFORE UPDATE ON public.projects FOR EACH ROW "
                                     "WHEN (OLD.id = '%2'::uuid) EXECUTE FUNCTION public.keep_status_%1();")
                          .arg(suffix, m_quay));
    openHub(m_quay, {390, 844});
    click(shown(QStringLiteral("mobile-project-status-button")));
    click(waitShown(QStringLiteral("mobile-status-tile-onHold")));
    // Here the message comes from comparing the answer, not from the server, yet it follows the
    // same opening words as a refusal.
    EXPECT_EQ(waitSnack(), QStringLiteral("Project status could not be updated. Bad state: The project status was not saved. Please "
                                          "refresh and try again."));
    EXPECT_EQ(storedStatus(m_quay), QStringLiteral("Active"));
    // The trigger goes first, because PostgreSQL does not drop a function that a trigger still
    // depends on.
    m_fixture.execute(QStringLiteral("DROP TRIGGER keep_status_%1 ON public.projects; DROP FUNCTION public.keep_status_%1();").arg(suffix));
}

TEST_F(MobileProjectHubTest, statusSheetOfACompletedProjectAndOfAnOrdinaryMember) {
    const QString done = m_fixture.createProject(m_workspace, QStringLiteral("Done Place"), Json{{"status", "Completed"}});
    openHub(done, {390, 844});
    // The stored word \"Completed\" appears on the button as \"Closed\".
    EXPECT_EQ(shown<QAbstractButton>(QStringLiteral("mobile-project-status-button"))->text(), QStringLiteral("Closed"));
    click(shown(QStringLiteral("mobile-project-status-button")));
    QWidget* body = waitShown(QStringLiteral("mobile-project-status-sheet"));
    ASSERT_NE(body, nullptr);
    // A project that is already completed is not offered the verbal sign-off, while the active
    // project further down is.
    EXPECT_EQ(body->findChild<QWidget*>(QStringLiteral("mobile-status-verbal-signoff")), nullptr);
    closeSheetWithEscape();
    delete m_host;
    // Cleared because openHub deletes m_host again; a pointer left behind would be deleted twice.
    m_host = nullptr;

    ProviderContainer memberSession;
    m_use = &memberSession;
    // Overrides belong to one container, so the member's session needs its own connectivity, or it
    // would not share the fixture's fake network.
    memberSession.overrideWithValue(actions::connectivityProvider, std::shared_ptr<Connectivity>(m_network));
    const TestUser member = m_fixture.createUser(QStringLiteral("site-hub-member"));
    // The membership has to exist first, as its id goes into the assignment that gives this user
    // the project.
    const QString memberId = m_fixture.addMember(m_workspace, member, Json{{"role", "member"}, {"company_role", "user"}});
    m_fixture.sql(QStringLiteral("INSERT INTO project_assignments (project_id, user_id, workspace_id, member_id) "
                                 "VALUES ($1::uuid, $2::uuid, $3::uuid, $4::uuid) RETURNING project_id"),
                  {m_quay, member.id, m_workspace, memberId});
    backend::SupabaseClientOptions options;
    options.url = QUrl(BackendEnvironment::get().url);
    options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
    backend::SupabaseClient memberClient(options);
    corvane::testing::actAsWorkspaceMember(memberSession, memberClient, member, {m_workspace, QStringLiteral("Acme"), {}, {}});
    openHub(m_quay, {390, 844});
    click(shown(QStringLiteral("mobile-project-status-button")));
    body = waitShown(QStringLiteral("mobile-project-status-sheet"));
    ASSERT_NE(body, nullptr);
    // The sign-off is offered to the ordinary member as well; what the role takes away is the
    // deletion.
    EXPECT_NE(body->findChild<QWidget*>(QStringLiteral("mobile-status-verbal-signoff")), nullptr);
    EXPECT_EQ(body->findChild<QWidget*>(QStringLiteral("mobile-status-delete")), nullptr) << "not a company admin";
    closeSheetWithEscape();
    // The page refers to memberSession, a local that is gone before TearDown runs. The host must
    // therefore be deleted here, and m_use pointed back at the fixture's container.
    delete m_host;
    m_host = nullptr;
    m_use = &m_container;
}

TEST_F(MobileProjectHubTest, deleteIsRefusedWhileWritesAreQueuedAndGoesToTheListWhenDone) {
    // Queued before the hub opens, so the pending write already exists when the deletion is
    // confirmed.
    queueOfflineWrite(m_quay);
    openHub(m_quay, {390, 844});
    click(shown(QStringLiteral("mobile-project-status-button")));
    click(waitShown(QStringLiteral("mobile-status-delete")));
    QDialog* confirm = waitForDialog(m_host, "mobileDeleteProject");
    ASSERT_NE(confirm, nullptr);
    auto* question = confirm->findChild<QLabel*>(QStringLiteral("mobileDeleteProjectMessage"));
    ASSERT_NE(question, nullptr);
    // The question names the project in full, without shortening even this long name.
    EXPECT_EQ(question->text(), QStringLiteral("Delete “Quay Street Apartments and Ground Floor Retail Units, Phase Two” and its linked "
                                               "project records? This cannot be undone."));
    shoot(QStringLiteral("mobile-project-delete-confirm"), confirm);
    click(confirm->findChild<QAbstractButton*>(QStringLiteral("mobileDeleteProjectConfirm")));
    EXPECT_EQ(waitSnack(), QStringLiteral("Project could not be deleted. Sync pending updates and check your connection and permissions."));
    // Reading a status at all shows that the row still exists.
    EXPECT_EQ(storedStatus(m_quay), QStringLiteral("Active")) << "the project is kept";
    EXPECT_TRUE(m_navigations.isEmpty());

    // Cancel sends nothing; a confirmed delete of a project without queued writes goes to the list.
    openHub(m_bare, {390, 844});
    click(shown(QStringLiteral("mobile-project-status-button")));
    click(waitShown(QStringLiteral("mobile-status-delete")));
    confirm = waitForDialog(m_host, "mobileDeleteProject");
    ASSERT_NE(confirm, nullptr);
    click(confirm->findChild<QAbstractButton*>(QStringLiteral("mobileDeleteProjectCancel")));
    // Gives a deletion sent by mistake time to reach the database before the row is read.
    QTest::qWait(100);
    EXPECT_EQ(storedStatus(m_bare), QStringLiteral("Planned"));
    // The earlier sheet is not reused after the cancel: the whole path from the status button is
    // taken again.
    click(shown(QStringLiteral("mobile-project-status-button")));
    click(waitShown(QStringLiteral("mobile-status-delete")));
    confirm = waitForDialog(m_host, "mobileDeleteProject");
    ASSERT_NE(confirm, nullptr);
    click(confirm->findChild<QAbstractButton*>(QStringLiteral("mobileDeleteProjectConfirm")));
    ASSERT_TRUE(waitFor([&] { return m_navigations.contains(QStringLiteral("/mobile")); }, 20000));
    // Leaving for the list is not enough as proof, so the row's absence is checked in the database
    // as well.
    EXPECT_EQ(m_fixture.sqlValue(QStringLiteral("SELECT count(*) FROM projects WHERE id = $1::uuid"), {m_bare}), QStringLiteral("0"));
}

TEST_F(MobileProjectHubTest, defectsNoticeOpensTheSnagListAndTheReviewSheetsDateRules) {
    openHub(m_defects, {390, 844});
    QWidget* notice = waitShown(QStringLiteral("mobile-defects-notice"));
    ASSERT_NE(notice, nullptr) << "ten days from the end of the defects period";
    EXPECT_EQ(notice->findChild<QLabel*>(QStringLiteral("mobile-defects-notice-stage"))->text(), QStringLiteral("●  Arrange meeting"));
    // The notice adds a wide block to the column, so the fit is checked again with it present at
    // phone width.
    EXPECT_LE(hub()->column()->parentWidget()->width(), hub()->scrollArea()->viewport()->width());
    EXPECT_LE(notice->geometry().right(), hub()->column()->width());
    shoot(QStringLiteral("mobile-project-hub-defects-notice"));
    // Looked up again: the hub may have been rebuilt with a new notice as its sources answered.
    ASSERT_NO_FATAL_FAILURE(click(waitShown<QAbstractButton>(QStringLiteral("mobile-defects-notice-snags"))));
    ASSERT_TRUE(waitFor([&] { return m_page->state().openScreen == MobileSiteScreen::SnagList; }));

    // The click on the snag list moved the page away from the hub, so it is opened again for the
    // review sheet.
    openHub(m_defects, {390, 844});
    click(waitShown(QStringLiteral("mobile-defects-notice"))->findChild<QAbstractButton*>(QStringLiteral("mobile-defects-notice-review")));
    auto* body = waitShown<MobileDefectsWorkflowSheet>(QStringLiteral("mobile-defects-sheet"));
    ASSERT_NE(body, nullptr);
    // Kept through all the stage changes below, as is body. The date button is looked up again
    // after a stage change, because it disappears for stages without a date.
    QAbstractButton* save = body->saveButton();
    // Takes the stored name of a stage, such as \"meeting_scheduled\", which is also the end of
    // its button's object name.
    const auto stage = [&](const char* stored) {
        click(body->findChild<QAbstractButton*>(QStringLiteral("mobile-defects-stage-") + QString::fromLatin1(stored)));
        settle();
    };
    // The sheet starts at the arrange meeting stage, which needs no date, so it can be saved at
    // once.
    EXPECT_TRUE(save->isEnabled());
    shoot(QStringLiteral("mobile-defects-sheet-arrange-meeting"), sheet());
    stage("meeting_scheduled");
    auto* date = shown<QPushButton>(QStringLiteral("mobile-defects-date"));
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->text(), QStringLiteral("📅  Select scheduled date"));
    EXPECT_FALSE(save->isEnabled()) << "a dated stage without a date";
    shoot(QStringLiteral("mobile-defects-sheet-meeting-scheduled"), sheet());

    click(date);
    QDialog* picker = waitForDialog(m_host, "corvaneDatePicker");
    ASSERT_NE(picker, nullptr);
    auto* calendar = picker->findChild<QCalendarWidget*>(QStringLiteral("datePickerCalendar"));
    // Today comes from the fixture's fixed clock, not from the machine's date.
    EXPECT_EQ(calendar->selectedDate(), QDate(2026, 5, 1)) << "opens on today";
    EXPECT_EQ(calendar->minimumDate(), QDate(2020, 1, 1));
    EXPECT_EQ(calendar->maximumDate(), QDate(2100, 1, 1));
    QTest::mouseClick(picker->findChild<QPushButton*>(QStringLiteral("datePickerCancel")), Qt::LeftButton);
    // The cancelled picker must be out of the way before the date button beneath it is clicked
    // again.
    waitFor([&] { return !picker->isVisible(); });
    settle();
    EXPECT_FALSE(save->isEnabled()) << "a cancelled picker changes nothing";
    click(date);
    // The cancelled picker may still be a child of the host, so the pointer is cleared and a
    // visible one is searched for. Reusing the old pointer could set a date in a dialog nobody
    // sees.
    picker = nullptr;
    ASSERT_TRUE(waitFor([&] {
        for (QDialog* open : m_host->findChildren<QDialog*>(QStringLiteral("corvaneDatePicker"))) {
            if (open->isVisible()) {
                picker = open;
            }
        }
        return picker != nullptr;
    }));
    // 5 May lies inside the calendar's limits of 2020 to 2100 and differs from the day
    // preselected, so the button's text shows that the choice was taken over.
    picker->findChild<QCalendarWidget*>(QStringLiteral("datePickerCalendar"))->setSelectedDate(QDate(2026, 5, 5));
    QTest::mouseClick(picker->findChild<QPushButton*>(QStringLiteral("datePickerConfirm")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return save->isEnabled(); }));
    EXPECT_EQ(date->text(), QStringLiteral("📅  Tuesday 5 May 2026"));
    // Moving from one dated stage to another keeps the chosen day.
    stage("snagging_arranged");
    EXPECT_EQ(shown<QPushButton>(QStringLiteral("mobile-defects-date"))->text(), QStringLiteral("📅  Tuesday 5 May 2026"));
    auto* header = shown(QStringLiteral("mobileSheetHeader"));
    ASSERT_NE(header, nullptr);
    QColor badgeColour;
    // The header may hold more than one direct child with a colour, so hidden ones are passed over
    // and the badge is recognised by its stageColour property. If none matches, the colour stays
    // invalid and the comparison fails.
    for (QWidget* badge : header->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (badge->isVisible() && badge->property("stageColour").isValid()) {
            badgeColour = badge->property("stageColour").value<QColor>();
        }
    }
    EXPECT_EQ(badgeColour, QColor(0x2D, 0xD4, 0xBF)) << "the header follows the selected stage";
    shoot(QStringLiteral("mobile-defects-sheet-snagging-arranged"), sheet());
    // Going through a stage without a date drops the chosen day for good: returning to a dated
    // stage starts with nothing selected.
    stage("arrange_meeting");
    EXPECT_EQ(shown(QStringLiteral("mobile-defects-date")), nullptr);
    stage("meeting_scheduled");
    EXPECT_EQ(shown<QPushButton>(QStringLiteral("mobile-defects-date"))->text(), QStringLiteral("📅  Select scheduled date"))
        << "arrange meeting cleared the date";
    stage("completed");
    EXPECT_NE(shown(QStringLiteral("mobile-defects-completed-note")), nullptr);
    // Completion needs no date, so saving is possible right after the date was cleared.
    EXPECT_TRUE(save->isEnabled());
    shoot(QStringLiteral("mobile-defects-sheet-completed"), sheet());

    // The server refuses completion without a handover document: its words, nothing changed.
    click(save);
    const QString refused = waitSnack();
    EXPECT_TRUE(refused.startsWith(QStringLiteral("This project cannot be completed yet:"))) << refused.toStdString();
    // A refusal must leave both halves untouched, the project's status and the defects document. A
    // document written before the status was accepted would show up in the second check.
    EXPECT_EQ(storedStatus(m_defects), QStringLiteral("Defects Period"));
    EXPECT_EQ(storedDocument(m_defects), QString()) << "no document written";
}

TEST_F(MobileProjectHubTest, savingAStageKeepsTheStoredHandoverDocumentsWhenTheSourceFailed) {
    // The stored document has a dated stage and two handover files, while the hub will be told it
    // cannot read it. A save built on the hub's own state alone would lose the files.
    DefectsWorkflowState stored;
    stored.stage = DefectsWorkflowStage::MeetingScheduled;
    stored.scheduledDate = DateTime::parse(QStringLiteral("2026-04-20T00:00:00"));
    projects::ProjectCompletionEvidence certificate;
    certificate.fileName = QStringLiteral("practical-completion.pdf");
    certificate.storagePath = QStringLiteral("handover/practical-completion.pdf");
    certificate.uploadedAt = DateTime::parse(QStringLiteral("2026-04-02T10:00:00Z")).value();
    projects::ProjectCompletionEvidence manual;
    manual.fileName = QStringLiteral("om-manual.pdf");
    manual.storagePath = QStringLiteral("handover/om-manual.pdf");
    manual.uploadedAt = DateTime::parse(QStringLiteral("2026-04-03T10:00:00Z")).value();
    // The order matters, as the saved list is compared by position.
    stored.handoverDocuments = {certificate, manual};
    storeDocument(m_defects, stored);
    // The hub's source cannot read it, so the hub offers the default state.
    m_container.overrideWith(mobileDefectsWorkflowProvider, [](Ref, QString) -> QCoro::Task<DefectsWorkflowState> {
        throw std::runtime_error("offline");
        // Never reached, but a co_return makes the lambda a coroutine. The exception then arrives
        // through the task as a failed read; otherwise it would be thrown by the call itself.
        co_return DefectsWorkflowState{};
    });
    MobileProjectHub* shownHub = openHub(m_defects, {390, 844});
    // Confirms that the hub really fell back: the stored stage is MeetingScheduled, the one
    // offered is ArrangeMeeting.
    EXPECT_EQ(shownHub->workflowState().stage, DefectsWorkflowStage::ArrangeMeeting);
    click(waitShown(QStringLiteral("mobile-defects-notice"))->findChild<QAbstractButton*>(QStringLiteral("mobile-defects-notice-review")));
    auto* body = waitShown<MobileDefectsWorkflowSheet>(QStringLiteral("mobile-defects-sheet"));
    ASSERT_NE(body, nullptr);
    // Saves the offered stage without changing anything, so the files can survive just by being
    // taken from the stored document at that moment.
    click(body->saveButton());
    EXPECT_EQ(waitSnack(), QStringLiteral("Defects stage updated to Arrange meeting."));
    // Read back from the database and parsed, because the hub's own source still fails and could
    // not show the result.
    const DefectsWorkflowState saved = projects::defectsWorkflowStateFromJson(storedDocument(m_defects));
    EXPECT_EQ(saved.stage, DefectsWorkflowStage::ArrangeMeeting);
    EXPECT_FALSE(saved.scheduledDate.has_value()) << "no date for an undated stage";
    ASSERT_EQ(saved.handoverDocuments.size(), 2);
    EXPECT_EQ(saved.handoverDocuments[0].fileName, QStringLiteral("practical-completion.pdf"));
    EXPECT_EQ(saved.handoverDocuments[1].fileName, QStringLiteral("om-manual.pdf"));
}

TEST_F(MobileProjectHubTest, noNoticeOutsideTheReviewWindow) {
    // 23 May is 22 days after the fixed clock's 1 May. The project with ten days left does show
    // the notice, so the limit lies between the two.
    const QString later = m_fixture.createProject(m_workspace, QStringLiteral("Later Lodge"),
                                                  Json{{"status", "Defects Period"}, {"defects_end_date", "2026-05-23"}});
    MobileProjectHub* shownHub = openHub(later, {390, 844});
    ASSERT_NE(shownHub, nullptr);
    EXPECT_EQ(shown(QStringLiteral("mobile-defects-notice")), nullptr) << "22 days ahead";
}

// Builds one submission for the source below. The title also serves as its group key, so different
// titles stay separate entries. The time must parse, because value() is taken without a check.
MobileClientSubmission returned(const char* title, const char* at) {
    MobileClientSubmission made;
    made.title = QString::fromLatin1(title);
    made.respondedAt = DateTime::parse(QString::fromLatin1(at)).value();
    made.commercial = true;
    return made;
}

TEST_F(MobileProjectHubTest, returnedSubmissionsThroughTheChangeControlHook) {
    // Shared ownership, because the registered functions hold copies of these pointers and can be
    // called after the statement that created them.
    auto marked = std::make_shared<QStringList>();
    auto stored = std::make_shared<QSet<QString>>();
    MobileClientSubmissionSource source;
    source.forRecords = [](const QList<actions::ProjectActionItem>&) { return QList<MobileClientSubmission>(); };
    source.watchCommercial = [](ProviderContainer&, const QString&,
                                std::function<void(const AsyncValue<QList<MobileClientSubmission>>&)> callback) {
        // Answers at once, within the call, and gives six submissions with the oldest first. The
        // hub has to sort and limit them itself: it shows v6 down to v3, hence the 4 in the
        // panel's text. The empty subscription means no later update will come.
        callback(AsyncValue<QList<MobileClientSubmission>>::data(
            {returned("v1", "2026-04-01T10:00:00Z"), returned("v2", "2026-04-02T10:00:00Z"), returned("v3", "2026-04-03T10:00:00Z"),
             returned("v4", "2026-04-04T10:00:00Z"), returned("v5", "2026-04-05T10:00:00Z"), returned("v6", "2026-04-06T10:00:00Z")}));
        return Subscription();
    };
    source.groupKey = [](const MobileClientSubmission& one) { return one.title; };
    source.reviewedKeys = [stored] { return *stored; };
    // Project id and submission are taken by value, so they live in the coroutine's own frame and
    // not in the caller's variables.
    source.markReviewed = [marked, stored](ProviderContainer&, QString projectId, MobileClientSubmission one) -> QCoro::Task<void> {
        *marked << one.title;
        // The key combines project, group and response time. The reviewed set returned above holds
        // these keys, which is how the hub knows to leave the submission out next time.
        stored->insert(mobileClientSubmissionReviewKey(projectId, one.title, one.respondedAt));
        co_return;
    };
    source.panel = [](const QList<MobileClientSubmission>& shown, std::function<void(const MobileClientSubmission&)> open,
                            QWidget* parent) -> QWidget* {
        auto* panel = new QPushButton(QString::number(shown.size()) + QStringLiteral(" returned for review"), parent);
        panel->setObjectName(QStringLiteral("test-submissions"));
        // Needs at least one submission. The first is copied, since the list belongs to the caller
        // and the click comes later.
        const MobileClientSubmission first = shown.first();
        QObject::connect(panel, &QPushButton::clicked, panel, [open, first] { open(first); });
        return panel;
    };
    // Registered before the hub is opened, so the hub finds the source while it is being built.
    registerMobileClientSubmissions(source);
    MobileProjectHub* shownHub = openHub(m_quay, {390, 844});
    auto* panel = waitShown<QPushButton>(QStringLiteral("test-submissions"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->text(), QStringLiteral("4 returned for review"));
    EXPECT_EQ(shownHub->shownSubmissions().first().title, QStringLiteral("v6"));
    click(panel);
    ASSERT_TRUE(waitFor([&] { return m_page->state().openScreen == MobileSiteScreen::Variations; }));
    // One click marks one submission, the newest, and not the whole list shown.
    EXPECT_EQ(*marked, QStringList{"v6"});

    // Back on the hub the reviewed one is gone.
    shownHub = openHub(m_quay, {390, 844});
    ASSERT_NE(waitShown(QStringLiteral("test-submissions")), nullptr);
    // The registered source still delivers six, so v5 leading shows that v6 was filtered out by
    // its stored key.
    EXPECT_EQ(shownHub->shownSubmissions().first().title, QStringLiteral("v5"));
}

TEST_F(MobileProjectHubTest, floorPlansCardHandsTheRecordsToTheManager) {
    // The category and tag make this record a snag. The one inserted after it has neither, so the
    // manager should get two records but a single snag.
    m_fixture.insert(QStringLiteral("project_action_items"),
                     Json{{"project_id", m_quay.toStdString()}, {"title", "Cracked tile"}, {"category", "Snag"}, {"tags", Json::array({"snag-list"})}});
    m_fixture.insert(QStringLiteral("project_action_items"), Json{{"project_id", m_quay.toStdString()}, {"title", "Meeting note"}});
    auto seen = std::make_shared<QStringList>();
    MobileSnagDrawingManager manager;
    manager.selectableDrawings = [](const QList<actions::ProjectActionItem>&) { return QList<actions::ProjectActionItem>(); };
    // Writes down what it was handed as one flat list: project id, number of records, then each
    // snag's title. A single comparison then covers all of it.
    manager.open = [seen](QWidget*, ProviderContainer&, projects::Project project, QList<actions::ProjectActionItem> records,
                          QList<actions::ProjectActionItem>, QList<actions::ProjectActionItem> snags) -> QCoro::Task<void> {
        *seen << project.id << QString::number(records.size());
        for (const auto& snag : snags) {
            *seen << snag.title;
        }
        co_return;
    };
    registerMobileSnagDrawingManager(manager);
    openHub(m_quay, {390, 844});
    click(shown(QStringLiteral("mobile-project-floor-plans")));
    ASSERT_TRUE(waitFor([&] { return !seen->isEmpty(); }, 20000));
    EXPECT_EQ(*seen, (QStringList{m_quay, "2", "Cracked tile"}));

    // Without the records feature the card says what will open there.
    clearMobileHubRegistrations();
    openHub(m_quay, {390, 844});
    click(shown(QStringLiteral("mobile-project-floor-plans")));
    ASSERT_NE(waitShown(QStringLiteral("mobile-floor-plans-placeholder")), nullptr);
    shoot(QStringLiteral("mobile-project-floor-plans-placeholder"), sheet());
    // The placeholder is an ordinary sheet, so Escape closes it like the others.
    closeSheetWithEscape();
}

TEST_F(MobileProjectHubTest, aUserReachesTheHubFromTheProjectList) {
    MobileProjectPicker::registerAsSiteProjectPicker();
    // The page is set up by hand because openHub needs a project id and waits for a hub. Passing
    // no id starts the page at the project list.
    delete m_host;
    m_host = new QWidget();
    m_host->resize(390, 844);
    auto* layout = new QVBoxLayout(m_host);
    layout->setContentsMargins(0, 0, 0, 0);
    m_page = new MobileSiteAppPage(m_container, std::nullopt, [this](const QString& to) { m_navigations << to; }, m_host);
    layout->addWidget(m_page);
    m_host->show();
    // Choosing all projects first keeps the card from being hidden by another filter.
    click(waitShown(QStringLiteral("mobile-project-filter-all")));
    click(waitShown(QStringLiteral("mobile-project-card-") + m_quay));
    ASSERT_TRUE(waitFor([&] { return hub() && hub()->isVisible(); }, 20000));
    EXPECT_EQ(hub()->project().id, m_quay);
    // The hub appears on the page itself, and the address is also reported for the router to
    // follow.
    EXPECT_TRUE(m_navigations.contains(QStringLiteral("/mobile/projects/") + m_quay));
    // Its back button returns to the list.
    click(waitShown(QStringLiteral("mobile-project-hub-back")));
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("mobile-project-picker")) != nullptr; }, 20000));
    // The last entry is compared, since the list already holds the address of the project opened
    // before.
    EXPECT_EQ(m_navigations.last(), QStringLiteral("/mobile"));
}

TEST_F(MobileProjectHubTest, floorPlansOpenNothingWhenTheRecordsCannotBeRead) {
    m_container.overrideWith(actions::projectActionItemsProvider,
                             [](Ref, QString) -> QCoro::Task<QList<actions::ProjectActionItem>> {
                                 // The throw leaves the task failed. The co_return after it is
                                 // there to make the lambda a coroutine and is never reached.
                                 throw std::runtime_error("offline");
                                 co_return QList<actions::ProjectActionItem>{};
                             });
    // Counts openings through shared ownership, so the registered function and the test look at
    // the same number.
    auto opened = std::make_shared<int>(0);
    MobileSnagDrawingManager manager;
    manager.open = [opened](QWidget*, ProviderContainer&, projects::Project, QList<actions::ProjectActionItem>,
                            QList<actions::ProjectActionItem>, QList<actions::ProjectActionItem>) -> QCoro::Task<void> {
        ++*opened;
        co_return;
    };
    registerMobileSnagDrawingManager(manager);
    openHub(m_quay, {390, 844});
    click(shown(QStringLiteral("mobile-project-floor-plans")));
    // There is no event to wait for when nothing should open, so a fixed pause gives a wrong
    // opening or message the chance to appear.
    QTest::qWait(300);
    settle();
    EXPECT_EQ(*opened, 0);
    // Rules out the placeholder sheet too: a failed read is not treated as if no manager were
    // registered.
    EXPECT_EQ(sheet(), nullptr);
    EXPECT_EQ(snackBarText(m_host->window()), QString()) << "and nothing is said";
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::mobile
