// Pricing a variation in the site app on the local backend, as a user reaches it (Change Control,
// a variation, "Price & Submit Variation") and over a screen: the loaded sheet and its totals,
// markups spreading, the saved line under compare-and-set, a statement saved meanwhile, the site
// record renamed and linked, a locked line revised, the site team's estimate, and sharing by link
// or PDF through a recording share sheet.
#include "features/mobile/presentation/change_control/mobile_variation_pricing_sheet.h"
#include "features/mobile/presentation/change_control/mobile_variation_status_editor.h"
#include "features/mobile/presentation/change_control/mobile_variation_status_screen.h"

#include "backend/support/backend_fixture.h"
#include "core/async/run_to_completion.h"
#include "core/async/tasks.h"
#include "core/backend/supabase_client.h"
#include "core/json/json.h"
#include "core/platform/connectivity/connectivity.h"
#include "core/platform/share/share_services.h"
#include "core/state/provider_container.h"
#include "core/storage/app_preferences.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/mobile/presentation/hub/mobile_hub_hooks.h"
#include "features/mobile/presentation/hub/mobile_project_hub.h"
#include "features/mobile/presentation/hub/mobile_site_workflow.h"
#include "features/mobile/presentation/mobile_screen_hooks.h"
#include "features/mobile/presentation/mobile_site_app_page.h"
#include "features/mobile/presentation/widgets/mobile_bottom_sheet.h"
#include "features/mobile/presentation/widgets/mobile_kit.h"
#include "features/workspaces/data/workspace_member_session.h"
#include "support/fake_clock.h"
#include "support/screenshot.h"
#include "support/temp_app_data.h"
#include "support/wait_for.h"
#include "support/widget_lookup.h"
#include "support/zone_scope.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrlQuery>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace corvane::mobile {
namespace {
namespace CORVANE_UNIT_ID {

using namespace std::chrono_literals;
using corvane::testing::BackendEnvironment;
using corvane::testing::BackendFixture;
using corvane::testing::saveScreenshotOver;
using corvane::testing::snackBarText;
using corvane::testing::TestUser;
using corvane::testing::waitFor;

// Runs queued events, then deletes widgets queued with deleteLater(). A plain processEvents()
// outside an event loop leaves those deletions pending, so they are sent by hand. The last pass
// handles whatever the deletions posted. Without this, a closed sheet could still be found by
// name.
void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Sends a real mouse press and release to the centre of the widget, so the widget must be laid out
// with a size. The ASSERT returns from this helper only: with a null widget the test is marked
// failed but its body carries on, so a caller that needs the effect must check it.
void click(QWidget* widget) {
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    settle();
}

// Stands in for the platform share sheet and finishes at once, so a test can wait for a list to
// fill and then read what was handed over. The text lists grow by one entry per share, while bytes
// keeps just the latest file. Both kinds of share add to subjects.
class RecordingShareSheet final : public ShareSheet {
public:
    QStringList texts;
    QStringList subjects;
    QStringList fileNames;
    QStringList mimeTypes;
    QByteArray bytes;
    QCoro::Task<void> shareText(QString text, QString subject, QRect) override {
        texts << text;
        subjects << subject;
        co_return;
    }
    QCoro::Task<void> shareFile(QByteArray data, QString fileName, QString mimeType, QString subject, QString,
                                QRect) override {
        bytes = data;
        fileNames << fileName;
        mimeTypes << mimeType;
        subjects << subject;
        co_return;
    }
};

class MobileVariationPricingSheetTest : public ::testing::Test {
protected:
    // The registrations, the share sheet and the shared backend client are process-wide, so they
    // are cleared or replaced here before any widget is built. Preferences are closed first so
    // that initialiseAppPlatform() starts from this test's own app data.
    void SetUp() override {
        closeAppPreferencesForTesting();
        async::runToCompletion(initialiseAppPlatform(), 30s);
        clearMobileScreenRegistrations();
        clearMobileHubRegistrations();
        MobileProjectHub::registerAsSiteProjectHub();
        MobileVariationStatusScreen::registerAsVariationsScreen();
        registerMobileVariationPricingSheet();
        ShareSheet::install(m_share);
        m_owner = m_fixture.createUser(QStringLiteral("variation-pricing"));
        m_workspace = m_fixture.createWorkspace(m_owner);
        m_project.id =
            m_fixture.createProject(m_workspace, QStringLiteral("Tannery Yard"), Json{{"status", "Active"}});
        m_project.workspaceId = m_workspace;
        m_project.projectName = QStringLiteral("Tannery Yard");
        backend::SupabaseClientOptions options;
        options.url = QUrl(BackendEnvironment::get().url);
        options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
        // Two clients are built from the same options: this one serves the provider container as a
        // workspace member, and the one below becomes the global client carrying the same owner's
        // token. Code that reaches the backend by either route therefore acts as the same user.
        m_client = std::make_unique<backend::SupabaseClient>(options);
        corvane::testing::actAsWorkspaceMember(m_container, *m_client, m_owner,
                                               {m_workspace, QStringLiteral("Acme"), {}, {}});
        auto shared = std::make_unique<backend::SupabaseClient>(options);
        corvane::testing::callAs(*shared, m_owner.token);
        backend::setSupabase(std::move(shared));
        m_network->setKinds({ConnectionKind::Wifi});
        // The connectivity override comes after the fake is set to Wi-Fi, so a reader of the
        // provider starts from an online state and does not depend on the network of the machine
        // running the tests.
        m_container.overrideWithValue(actions::connectivityProvider,
                                      std::shared_ptr<Connectivity>(m_network));
    }
    // Widgets go first: deleting the host and settling lets the sheet and its pending deletions
    // finish while the share sheet and the global client still exist. After that the process-wide
    // hooks are emptied so that the next test does not inherit them.
    void TearDown() override {
        delete m_host;
        settle();
        clearMobileScreenRegistrations();
        clearMobileHubRegistrations();
        registerMobileVariationPricing({});
        ShareSheet::install(nullptr);
        backend::setSupabase(nullptr);
        closeAppPreferencesForTesting();
    }

    // Inserts a project_action_items row and returns its id. The project, workspace and category
    // are defaults; the given columns are copied in after them, so a caller can override any of
    // the three by naming it.
    QString addRecord(const Json& columns) {
        Json row = {{"project_id", m_project.id.toStdString()},
                    {"workspace_id", m_workspace.toStdString()},
                    {"category", "Variation"}};
        for (auto it = columns.begin(); it != columns.end(); ++it)
            row[it.key()] = it.value();
        return json::textOr(
            json::member(m_fixture.insert(QStringLiteral("project_action_items"), row), "id"));
    }
    // Writes the whole statement document for the project. There is one row per project, so a
    // second call replaces the earlier JSON outright and does not merge with it. The conflict test
    // uses that to act as another device saving in between.
    void storeStatement(const Json& document) {
        m_fixture.sql(QStringLiteral("INSERT INTO public.commercial_statements (project_id, statement_json) "
                                     "VALUES ($1::uuid, $2::jsonb) "
                                     "ON CONFLICT (project_id) DO UPDATE SET statement_json = "
                                     "excluded.statement_json RETURNING project_id"),
                      {m_project.id, json::dump(document)});
    }
    // Reads the variation lines straight from the database, so assertions check what was persisted
    // and not what the sheet believes. A statement without a variations key reads as an empty
    // array.
    Json storedLines() const {
        return json::parse(m_fixture.sqlValue(
            QStringLiteral("SELECT coalesce(statement_json->'variations', '[]')::text FROM "
                           "public.commercial_statements WHERE project_id = $1::uuid"),
            {m_project.id}));
    }

    // Returns the first visible widget with this name under the host's window, or null. Visibility
    // matters because the same name can occur on hidden screens, and because several tests treat
    // null as proof that a control is not being offered.
    template <typename T = QWidget> T* shown(const QString& name) const {
        for (T* found : m_host->window()->findChildren<T*>(name)) {
            if (found->isVisible()) {
                return found;
            }
        }
        return nullptr;
    }
    // Finds the sheet whether or not it is visible, and returns null once it has been destroyed.
    // Tests use that null as the sign that a save succeeded and closed the sheet.
    MobileVariationPricingSheet* sheet() const {
        return m_host->window()->findChild<MobileVariationPricingSheet*>();
    }
    // Walks up the parents from the sheet to the shell around it, which owns the scroll area. With
    // no sheet open the loop does not run and the result is null.
    MobileBottomSheetShell* sheetShell() const {
        for (QWidget* up = sheet(); up; up = up->parentWidget())
            if (auto* shell = qobject_cast<MobileBottomSheetShell*>(up))
                return shell;
        return nullptr;
    }
    // Waits until a visible sheet has stopped working. That is weaker than loaded: a locked line
    // also ends up idle, with isLoaded() false. On a timeout the last sheet found is returned,
    // possibly null or still busy, so callers check both the pointer and isLoaded().
    MobileVariationPricingSheet* waitLoaded() {
        MobileVariationPricingSheet* found = nullptr;
        waitFor([&] { return (found = sheet()) && found->isVisible() && !found->isBusy(); }, 20000);
        settle();
        return found;
    }
    // The sheet over a plain screen, as the status editor opens it.
    MobileVariationPricingSheet* openOver(MobileVariationPricingRequest request, QSize size = {390, 844}) {
        // A test may open the sheet more than once. Dropping the old host takes its widgets with
        // it, so sheet() and shown() cannot pick up something left from the previous opening;
        // pointers into the old sheet are invalid after this.
        delete m_host;
        m_host = new QWidget();
        m_host->resize(size);
        m_host->show();
        // The project is filled in here, which is why the requests built in the tests leave it
        // out.
        request.project = m_project;
        // The task is started without waiting for it, so the test can go on to drive the sheet
        // that it shows.
        fireAndForget(showMobileVariationPricing(m_host, m_container, request));
        return waitLoaded();
    }
    // Picks the index-th field with this name inside the given widget. Cost rows share their field
    // names, so index 0 is the first row and 1 the second. It returns null when there are fewer,
    // which type() then reports as a failure.
    MobileTextField* field(QWidget* inside, const QString& name, int index = 0) const {
        QList<MobileTextField*> found;
        for (MobileTextField* each : inside->findChildren<MobileTextField*>(name)) {
            found << each;
        }
        return index < found.size() ? found[index] : nullptr;
    }
    // Selects the old content so that the first key replaces it, then sends the text key by key,
    // so the field reacts as it does to a user. An empty text sends no keys and would leave the
    // field unchanged.
    void type(MobileTextField* into, const QString& text) {
        ASSERT_NE(into, nullptr);
        into->lineEdit()->selectAll();
        QTest::keyClicks(into->lineEdit(), text);
        settle();
    }
    // Gives an empty string when no visible label has this name, so a missing label shows up as a
    // failed comparison and not as a crash.
    QString textOf(const QString& name) const {
        auto* label = shown<QLabel>(name);
        return label ? label->text() : QString();
    }
    // The markup fields of the groups share one object name, so the group is found first by its
    // suffix, such as labour or plant, and the field is looked up inside it. Fetching it anew for
    // each use avoids holding a pointer across changes to the sheet.
    MobileTextField* markupOf(const char* groupName) const {
        QWidget* group = m_host->window()->findChild<QWidget*>(QStringLiteral("mobile-pricing-group-") +
                                                               QString::fromLatin1(groupName));
        return group ? group->findChild<MobileTextField*>(QStringLiteral("mobile-pricing-markup")) : nullptr;
    }

    corvane::testing::ZoneScope m_zone{"Europe/London"};
    corvane::testing::TempAppData m_appData;
    // Fixes the date that the shared titles and file names print, so 2026-05-01 appears as
    // 01-05-2026 in the expected text.
    corvane::testing::FakeClock m_clock{DateTime::parse(QStringLiteral("2026-05-01T09:00:00")).value()};
    BackendFixture m_fixture;
    TestUser m_owner;
    QString m_workspace;
    projects::Project m_project;
    std::unique_ptr<backend::SupabaseClient> m_client;
    // Declared after m_client, so it is destroyed before it; members go in reverse order. Keep
    // this order, since the container is set up with that client.
    ProviderContainer m_container;
    std::shared_ptr<FakeConnectivity> m_network = std::make_shared<FakeConnectivity>();
    std::shared_ptr<RecordingShareSheet> m_share = std::make_shared<RecordingShareSheet>();
    // Owned by the fixture through a raw pointer: openOver() replaces it and TearDown() deletes
    // it. It stays null until a test creates a host, and deleting null is harmless.
    QWidget* m_host = nullptr;
};

// Two cost lines that several tests count on: 2 × 100 = 200 of Labour and 1 × 50 = 50 of
// Materials, 250 in total. Changing a quantity or rate here changes the expected totals in those
// tests.
const Json kWorkedLines = Json::array({Json{{"id", "l1"},
                                            {"category", "Labour"},
                                            {"description", "Joiners"},
                                            {"quantity", "2"},
                                            {"unit", "day"},
                                            {"rate", "100"}},
                                       Json{{"id", "m1"},
                                            {"category", "Materials"},
                                            {"description", "Door set"},
                                            {"quantity", "1"},
                                            {"unit", "item"},
                                            {"rate", "50"}}});

TEST_F(MobileVariationPricingSheetTest, reachedFromChangeControlThePricedLineIsSharedByLink) {
    // The line names main-works as its financial statement, and the same id is listed under
    // financial_statements. The shared link is later expected to carry that id.
    storeStatement(
        Json{{"variations", Json::array({Json{{"id", 11},
                                              {"item", "4"},
                                              {"description", "Extra door"},
                                              {"bq_ref", "VAR-4"},
                                              {"status", "Pending"},
                                              {"financial_statement_id", "main-works"},
                                              {"breakdown_items", kWorkedLines}}})},
             {"financial_statements", Json::array({Json{{"id", "main-works"}, {"name", "Main works"}}})}});
    m_host = new QWidget();
    m_host->resize(390, 844);
    auto* layout = new QVBoxLayout(m_host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new MobileSiteAppPage(
        m_container, m_project.id, [](const QString&) {}, m_host));
    m_host->show();
    MobileWorkflowCard* card = nullptr;
    // The page loads asynchronously, so the hub, its workflow and its cards may not exist at first
    // and are looked up afresh on each try. The width check waits for layout, because click() aims
    // at the centre of the card.
    ASSERT_TRUE(waitFor(
        [&] {
            auto* hub = m_host->findChild<MobileProjectHub*>();
            if (!hub || !hub->isVisible() || !hub->workflow())
                return false;
            for (MobileWorkflowCard* each : hub->workflow()->cards())
                if (each->action().title == u"Change Control" && each->isVisible() && each->width() > 0)
                    card = each;
            return card != nullptr;
        },
        20000));
    click(card);
    QWidget* row = nullptr;
    // Rows share one object name, so the right one is recognised by its variationTitle property.
    ASSERT_TRUE(waitFor(
        [&] {
            for (QWidget* each : m_host->findChildren<QWidget*>(QStringLiteral("mobile-variation-row")))
                if (each->isVisible() && each->property("variationTitle").toString() == u"Extra door")
                    row = each;
            return row != nullptr;
        },
        20000));
    click(row);
    QWidget* price = nullptr;
    ASSERT_TRUE(
        waitFor([&] { return (price = shown(QStringLiteral("mobile-variation-price"))) != nullptr; }, 20000));
    click(price);
    MobileVariationPricingSheet* pricing = waitLoaded();
    ASSERT_NE(pricing, nullptr);
    // An idle sheet may be showing an error, so loading is asserted separately and the sheet's own
    // message is printed if it failed.
    ASSERT_TRUE(pricing->isLoaded()) << pricing->errorText().toStdString();
    EXPECT_EQ(field(pricing, QStringLiteral("mobile-pricing-description"))->text(),
              QStringLiteral("Extra door"));
    EXPECT_EQ(textOf(QStringLiteral("mobile-pricing-total-cost")), QStringLiteral("Total cost: £250.00"));

    // 10 typed into Labour spreads to every section; Materials set to 0 then stays its own.
    type(markupOf("labour"), QStringLiteral("10"));
    // Plant has no cost lines here and its markup field still takes the 10.
    EXPECT_EQ(markupOf("plant")->text(), QStringLiteral("10"));
    EXPECT_EQ(markupOf("materials")->text(), QStringLiteral("10"));
    // The omit amount is typed with its pound sign, which the field must accept: the totals below
    // count it as 20.
    type(field(pricing, QStringLiteral("mobile-pricing-line-omit")), QStringLiteral("£20"));
    // Markup is worked out per section: 10% of 200 is 20 and 10% of 50 is 5, giving 25, which is
    // 10.0% of the 250 cost. The omit does not reduce it.
    EXPECT_EQ(textOf(QStringLiteral("mobile-pricing-total-markup")),
              QStringLiteral("Total markup: £25.00 (10.0%)"));
    // Cost plus markup less the omit: 250 + 25 − 20 = 255.
    EXPECT_EQ(textOf(QStringLiteral("mobile-pricing-client-value")), QStringLiteral("Client value: £255.00"));
    auto* labourGroup = m_host->window()->findChild<QWidget*>(QStringLiteral("mobile-pricing-group-labour"));
    // The group subtitle includes the group's own markup: 200 + 20 = 220. The omit belongs to the
    // whole line and is not taken off here.
    EXPECT_EQ(labourGroup->findChild<QLabel*>(QStringLiteral("mobile-pricing-group-subtitle"))->text(),
              QStringLiteral("1 items · £220.00"));
    EXPECT_EQ(field(pricing, QStringLiteral("mobile-pricing-description"))->lineEdit()->isEnabled(), true);
    EXPECT_EQ(field(pricing, QStringLiteral("mobile-pricing-line-omit"))->keyboard(),
              MobileTextField::Keyboard::Number);
    saveScreenshotOver(m_host, sheet()->window(), QStringLiteral("mobile-pricing-loaded-390x844"));
    QScrollArea* scroll = sheetShell()->scrollArea();
    // The host is phone-sized, so the summary has to be scrolled into view before the second
    // picture; the third is taken at the very end of the sheet.
    scroll->ensureWidgetVisible(shown(QStringLiteral("mobile-pricing-client-value")));
    settle();
    saveScreenshotOver(m_host, sheet()->window(), QStringLiteral("mobile-pricing-summary-390x844"));
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    settle();
    saveScreenshotOver(m_host, sheet()->window(), QStringLiteral("mobile-pricing-end-390x844"));

    click(shown(QStringLiteral("mobile-pricing-save-share")));
    QWidget* linkChoice = nullptr;
    ASSERT_TRUE(waitFor(
        [&] { return (linkChoice = shown(QStringLiteral("mobile-pricing-share-link"))) != nullptr; }));
    saveScreenshotOver(m_host, linkChoice->window(), QStringLiteral("mobile-pricing-share-choice-390x844"));
    click(linkChoice);
    // Sharing happens after the save and the issue of a link, so the wait is long and the sheet's
    // error is printed if nothing arrives.
    ASSERT_TRUE(waitFor([&] { return !m_share->texts.isEmpty(); }, 20000))
        << pricing->errorText().toStdString();
    const QStringList lines = m_share->texts.first().split(QChar(u'\n'));
    // Asserted before the lines are read by index, since a shorter text would be read out of
    // range.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("Tannery Yard - Financial Statement - 01-05-2026"));
    EXPECT_EQ(lines[1], QStringLiteral("Extra door"));
    EXPECT_EQ(lines[2], QStringLiteral("£255.00"));
    const QUrl link(lines[3]);
    const QUrlQuery query(link);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("clientReview")), m_project.id);
    // The backend issues the token, so its value cannot be predicted and the check is that one is
    // present.
    EXPECT_FALSE(query.queryItemValue(QStringLiteral("token")).isEmpty());
    EXPECT_EQ(query.queryItemValue(QStringLiteral("financialStatement")), QStringLiteral("main-works"));
    EXPECT_EQ(m_share->subjects.first(), lines[0]);
    EXPECT_TRUE(waitFor([&] {
        return snackBarText(m_host->window()) == u"Variation saved for client review.";
    })) << snackBarText(m_host->window()).toStdString();
    const Json stored = storedLines();
    ASSERT_EQ(stored.size(), 1U);
    // The stored add is cost plus markup, 250 + 25 = 275, with the omit kept in its own field. The
    // client's 255 is the difference between the two.
    EXPECT_EQ(stored[0]["add"], "275.00");
    EXPECT_EQ(stored[0]["omit"], "20.00");
    EXPECT_EQ(stored[0]["status"], "Client review");
    // The two cost lines plus one markup line each for Labour and Materials. Plant was also given
    // 10%, but with no cost there it adds no line.
    EXPECT_EQ(stored[0]["breakdown_items"].size(), 4U);
    EXPECT_EQ(stored[0]["communication_journal"][0]["comment"],
              "Variation submitted from mobile for approval.");
}

TEST_F(MobileVariationPricingSheetTest, aSiteVariationIsAppendedAndItsRecordRenamedAndLinked) {
    storeStatement(Json{{"variations", Json::array()}});
    const QString record = addRecord(Json{{"title", "Door"}, {"reference", "SN-001"}});
    MobileVariationPricingRequest request;
    // −1 means that the request points at no existing line in the statement, so saving has to
    // append one.
    request.statementIndex = -1;
    request.title = QStringLiteral("Door");
    request.description = QStringLiteral("Door");
    request.reference = QStringLiteral("SN-001");
    request.sourceActionId = record;
    MobileVariationPricingSheet* pricing = openOver(request);
    ASSERT_NE(pricing, nullptr);
    ASSERT_TRUE(pricing->isLoaded());
    // With neither stored lines nor an estimate, the sheet starts with one blank row. It has no
    // rate yet, which is what makes the first save below fail.
    ASSERT_EQ(pricing->rows().size(), 1);
    type(field(pricing, QStringLiteral("mobile-pricing-description")), QStringLiteral("Door and frame"));
    // An empty line is refused with nothing written.
    click(shown(QStringLiteral("mobile-pricing-save")));
    ASSERT_TRUE(waitFor([&] { return !pricing->errorText().isEmpty(); }));
    EXPECT_EQ(pricing->errorText(),
              QStringLiteral("Enter a description, valid quantity and rate for each line."));
    saveScreenshotOver(m_host, sheet()->window(), QStringLiteral("mobile-pricing-error-lines-390x844"));
    EXPECT_TRUE(storedLines().empty());

    type(field(pricing, QStringLiteral("mobile-pricing-row-description")), QStringLiteral("Joiner"));
    type(field(pricing, QStringLiteral("mobile-pricing-row-rate")), QStringLiteral("£1,250.50"));
    type(markupOf("labour"), QStringLiteral("10%"));
    click(shown(QStringLiteral("mobile-pricing-save")));
    // The exact text is awaited because the previous refusal may still be on show, so a non-empty
    // error would prove nothing. Unlike the rate, which is read with a pound sign and comma, the
    // markup must be a bare number: 10% is refused and 7 is accepted.
    ASSERT_TRUE(
        waitFor([&] { return pricing->errorText() == u"Enter a valid non-negative markup percentage."; }));
    saveScreenshotOver(m_host, sheet()->window(), QStringLiteral("mobile-pricing-error-markup-390x844"));
    type(markupOf("labour"), QStringLiteral("7"));
    click(shown(QStringLiteral("mobile-pricing-save")));
    // The streamed message is evaluated only if the wait fails, which is when the sheet still
    // exists. After a success the pricing pointer is dangling and must not be used.
    ASSERT_TRUE(waitFor([&] { return sheet() == nullptr; }, 20000)) << pricing->errorText().toStdString();
    EXPECT_TRUE(waitFor(
        [&] { return snackBarText(m_host->window()) == u"Pricing saved to the Financial Statement."; }));
    const Json stored = storedLines();
    ASSERT_EQ(stored.size(), 1U);
    EXPECT_TRUE(stored[0]["id"].is_number_integer());
    // The new line takes its item from the request's reference.
    EXPECT_EQ(stored[0]["item"], "SN-001");
    EXPECT_EQ(stored[0]["description"], "Door and frame");
    // The quantity is left as the sheet set it and counts as 1: 1250.50 × 1.07 = 1338.035, which
    // is stored rounded up to 1338.04.
    EXPECT_EQ(stored[0]["add"], "1338.04");
    // The markup line follows the cost line it belongs to, so it is at index 1.
    EXPECT_EQ(stored[0]["breakdown_items"][1]["description"], "Labour markup (7%)");
    // The rename uses the description typed in the sheet, not the title in the request, and the
    // link text is built from the item SN-001.
    EXPECT_EQ(m_fixture.sqlValue(QStringLiteral("SELECT title || ' / ' || linked_commercial_reference FROM "
                                                "public.project_action_items WHERE id = $1"),
                                 {record}),
              QStringLiteral("Door and frame / Variation item SN-001"));

    // Reopened: the stored markup reads 7.0, not its binary neighbour, and the line is replaced.
    MobileVariationPricingSheet* again = openOver(request);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(markupOf("labour")->text(), QStringLiteral("7.0"));
    // Only Labour was given a markup before the save, so Plant comes back blank and not as zero.
    EXPECT_EQ(markupOf("plant")->text(), QString());
    click(shown(QStringLiteral("mobile-pricing-save")));
    ASSERT_TRUE(waitFor([&] { return sheet() == nullptr; }, 20000));
    // The request still says −1, yet the count stays at one: the sheet has to recognise the line
    // it appended earlier. A second line here would mean the variation was priced twice.
    EXPECT_EQ(storedLines().size(), 1U);
    // One journal entry per save, so replacing the line keeps its history.
    EXPECT_EQ(storedLines()[0]["communication_journal"].size(), 2U);
}

TEST_F(MobileVariationPricingSheetTest, aRateOrQuantityThatDoesNotReadSaysSoOnItsLineAndNothingIsSaved) {
    storeStatement(Json{{"variations", Json::array()}});
    const QString record = addRecord(Json{{"title", "Gate"}, {"reference", "SN-002"}});
    MobileVariationPricingRequest request;
    request.statementIndex = -1;
    request.title = QStringLiteral("Gate");
    request.description = QStringLiteral("Gate");
    request.reference = QStringLiteral("SN-002");
    request.sourceActionId = record;
    MobileVariationPricingSheet* pricing = openOver(request);
    ASSERT_NE(pricing, nullptr);
    ASSERT_TRUE(pricing->isLoaded());
    type(field(pricing, QStringLiteral("mobile-pricing-row-description")), QStringLiteral("Fabricator"));
    // This label shows either the row's cost or the reason it cannot be worked out. The pointer is
    // held through the edits below, so the test relies on typing not rebuilding the row.
    auto* cost = pricing->findChild<QLabel*>(QStringLiteral("mobile-pricing-row-cost"));
    ASSERT_NE(cost, nullptr);
    type(field(pricing, QStringLiteral("mobile-pricing-row-rate")), QStringLiteral("12k"));
    EXPECT_EQ(cost->text(), QStringLiteral("Enter the rate in pounds, for example 1,250.50"));
    // The refused property marks the label as showing a message and not a cost. It must be cleared
    // again once both values read, as the last check confirms.
    EXPECT_TRUE(cost->property("refused").toBool());
    saveScreenshotOver(m_host, sheet()->window(), QStringLiteral("mobile-pricing-rate-refused-390x844"));
    click(shown(QStringLiteral("mobile-pricing-save")));
    ASSERT_TRUE(waitFor([&] { return !pricing->errorText().isEmpty(); }));
    EXPECT_TRUE(storedLines().empty()) << "nothing saved until it reads";

    type(field(pricing, QStringLiteral("mobile-pricing-row-rate")), QStringLiteral("£1,285.50"));
    type(field(pricing, QStringLiteral("mobile-pricing-row-quantity")), QStringLiteral("two"));
    // The rate is valid by now, so the message moves on to the quantity.
    EXPECT_EQ(cost->text(), QStringLiteral("Enter the quantity as a number, for example 12 or 2.5"));
    type(field(pricing, QStringLiteral("mobile-pricing-row-quantity")), QStringLiteral("2"));
    // 2 × 1285.50 = 2571.00. The comma is accepted on input but not printed in the cost.
    EXPECT_EQ(cost->text(), QStringLiteral("Cost: £2571.00"));
    EXPECT_FALSE(cost->property("refused").toBool());
}

TEST_F(MobileVariationPricingSheetTest, aStatementSavedMeanwhileIsRefusedAndNothingWritten) {
    storeStatement(Json{
        {"variations",
         Json::array({Json{{"id", 11}, {"description", "Extra door"}, {"breakdown_items", kWorkedLines}}})}});
    MobileVariationPricingRequest request;
    request.statementIndex = 0;
    request.title = QStringLiteral("Extra door");
    request.description = QStringLiteral("Extra door");
    MobileVariationPricingSheet* pricing = openOver(request);
    ASSERT_NE(pricing, nullptr);
    ASSERT_TRUE(pricing->isLoaded());
    // The replacement keeps the same id at the same position, so the line can still be found. The
    // save has to be refused because the statement changed, not because the line is missing.
    storeStatement(
        Json{{"variations", Json::array({Json{{"id", 11}, {"description", "Changed on desktop"}}})}});
    click(shown(QStringLiteral("mobile-pricing-save")));
    ASSERT_TRUE(waitFor([&] { return !pricing->isBusy() && !pricing->errorText().isEmpty(); }, 20000));
    EXPECT_TRUE(pricing->errorText().startsWith(u"This Financial Statement has changed since it was opened."))
        << pricing->errorText().toStdString();
    saveScreenshotOver(m_host, sheet()->window(), QStringLiteral("mobile-pricing-error-conflict-390x844"));
    const Json stored = storedLines();
    EXPECT_EQ(stored[0]["description"], "Changed on desktop");
    // No add was stored before, so its absence shows that the refused save did not write part of
    // the line.
    EXPECT_FALSE(stored[0].contains("add"));
    // The refusal leaves the rows in the open sheet, so what the user entered is not lost.
    EXPECT_EQ(pricing->rows().size(), 2);
}

TEST_F(MobileVariationPricingSheetTest, aDecidedLineIsLockedUntilRevisedAndTheRevisionKeepsThePrevious) {
    const QString record = addRecord(Json{{"title", "Screen"}});
    storeStatement(Json{{"variations", Json::array({Json{{"id", 21},
                                                         {"item", "9"},
                                                         {"description", "Screen"},
                                                         {"add", "90.00"},
                                                         {"status", "Approved"},
                                                         {"client_status", "Approved"},
                                                         {"client_responder", "Client"},
                                                         {"source_action_id", record.toStdString()},
                                                         {"breakdown_items", kWorkedLines}}})}});
    // The estimate is tied to the variation through source_action_key, which holds the same record
    // id as the line's source_action_id and the request's sourceActionId.
    m_fixture.sql(
        QStringLiteral("INSERT INTO public.variation_internal_resource_estimates (project_id, workspace_id, "
                       "source_action_key, items, notes) VALUES ($1::uuid, $2::uuid, $3, $4::jsonb, "
                       "'Two joiners for a day') RETURNING id"),
        {m_project.id, m_workspace, record,
         QStringLiteral(R"([{"type":"labour","description":"Joiners","quantity":3,"hours_per_person":8}])")});
    MobileVariationPricingRequest request;
    request.statementIndex = 0;
    request.title = QStringLiteral("Screen");
    request.description = QStringLiteral("Screen");
    request.sourceActionId = record;
    MobileVariationPricingSheet* pricing = openOver(request);
    ASSERT_NE(pricing, nullptr);
    // The sheet is idle but not loaded: the recorded decision stops it, and Revise is offered in
    // place of the form.
    EXPECT_FALSE(pricing->isLoaded());
    EXPECT_EQ(pricing->errorText(),
              QStringLiteral(
                  "This variation has a recorded decision. Revise its pricing to prepare a new submission. "
                  "The previous price and decision will remain in its history."));
    ASSERT_NE(shown(QStringLiteral("mobile-pricing-revise")), nullptr);
    EXPECT_EQ(shown(QStringLiteral("mobile-pricing-loaded")), nullptr);
    saveScreenshotOver(m_host, sheet()->window(), QStringLiteral("mobile-pricing-locked-390x844"));

    click(shown(QStringLiteral("mobile-pricing-revise")));
    // waitLoaded() can return before the reload has begun, because the sheet may still look idle
    // just after the click. The wait for isLoaded() on the next line closes that gap.
    pricing = waitLoaded();
    ASSERT_TRUE(waitFor([&] { return pricing->isLoaded(); }, 20000));
    EXPECT_EQ(shown(QStringLiteral("mobile-pricing-revise")), nullptr);
    auto* estimateLine = shown<QLabel>(QStringLiteral("mobile-pricing-estimate-line"));
    ASSERT_NE(estimateLine, nullptr);
    EXPECT_EQ(estimateLine->text(), QStringLiteral("Joiners: 3 people × 8 hours = 24 hours"));
    // Stored cost lines win over the estimate.
    EXPECT_EQ(pricing->rows().size(), 2);
    saveScreenshotOver(m_host, sheet()->window(), QStringLiteral("mobile-pricing-estimate-390x844"));
    click(shown(QStringLiteral("mobile-pricing-save")));
    ASSERT_TRUE(waitFor([&] { return sheet() == nullptr; }, 20000));
    const Json line = storedLines()[0];
    // Revising puts the line back to Pending and empties the client's decision. The old price of
    // 90.00 and its responder survive under previous_revision in the journal.
    EXPECT_EQ(line["status"], "Pending");
    EXPECT_EQ(line["client_status"], "");
    EXPECT_EQ(line["communication_journal"][0]["previous_revision"]["add"], "90.00");
    EXPECT_EQ(line["communication_journal"][0]["previous_revision"]["client_responder"], "Client");
}

TEST_F(MobileVariationPricingSheetTest, anEstimateStartsTheCostLinesAndThePdfIsShared) {
    const QString record = addRecord(Json{{"title", "Ramp"}});
    // This line has no breakdown_items, which is what lets the estimate supply the starting rows.
    storeStatement(Json{{"variations", Json::array({Json{{"id", 31},
                                                         {"item", "2"},
                                                         {"description", "Ramp"},
                                                         {"source_action_id", record.toStdString()}}})}});
    m_fixture.sql(
        QStringLiteral("INSERT INTO public.variation_internal_resource_estimates (project_id, workspace_id, "
                       "source_action_key, items) VALUES ($1::uuid, $2::uuid, $3, $4::jsonb) RETURNING id"),
        {m_project.id, m_workspace, record,
         QStringLiteral(R"([{"type":"labour","description":"Joiners","quantity":3,"hours_per_person":8},)"
                        R"({"type":"material","description":"Ply","quantity":4,"unit":"sheets"}])")});
    MobileVariationPricingRequest request;
    request.statementIndex = 0;
    request.title = QStringLiteral("Ramp");
    request.description = QStringLiteral("Ramp");
    request.sourceActionId = record;
    MobileVariationPricingSheet* pricing = openOver(request);
    ASSERT_NE(pricing, nullptr);
    ASSERT_TRUE(pricing->isLoaded());
    const QList<MobilePriceRow> rows = pricing->rows();
    ASSERT_EQ(rows.size(), 2);
    // Labour is turned into hours: 3 people × 8 hours = 24. The rate typed below is therefore per
    // hour, not per person.
    EXPECT_EQ(rows[0].quantity, QStringLiteral("24"));
    EXPECT_EQ(rows[0].unit, QStringLiteral("hours"));
    EXPECT_EQ(rows[1].category, QStringLiteral("Materials"));
    type(field(pricing, QStringLiteral("mobile-pricing-row-rate"), 0), QStringLiteral("30"));
    type(field(pricing, QStringLiteral("mobile-pricing-row-rate"), 1), QStringLiteral("20"));
    // A removed row goes at once.
    pricing->addRow(QStringLiteral("Plant"));
    EXPECT_EQ(pricing->rows().size(), 3);
    auto removes = pricing->findChildren<QToolButton*>(QStringLiteral("mobile-pricing-row-remove"));
    ASSERT_EQ(removes.size(), 3);
    EXPECT_EQ(removes.last()->toolTip(), QStringLiteral("Remove item"));
    // The button is triggered directly, not by a mouse event, so it need not be scrolled into
    // view; settle() then has to be called by hand.
    removes.last()->click();
    settle();
    EXPECT_EQ(pricing->rows().size(), 2);
    // 24 × 30 + 4 × 20 = 720 + 80 = 800. The removed Plant row had no cost, so this figure also
    // shows that neither of the priced rows was removed instead.
    EXPECT_EQ(pricing->clientValueText(), QStringLiteral("800.00"));

    // A quote in Subcontractors / Consultants, added by its own button, is described by company.
    auto* quotes =
        pricing->findChild<QWidget*>(QStringLiteral("mobile-pricing-group-subcontractors-consultants"));
    ASSERT_NE(quotes, nullptr);
    click(quotes->findChild<QToolButton*>(QStringLiteral("mobile-pricing-group-header")));
    auto* addQuote = quotes->findChild<MobilePrimaryButton*>(QStringLiteral("mobile-pricing-add"));
    ASSERT_NE(addQuote, nullptr);
    EXPECT_EQ(addQuote->text(), QStringLiteral("Add Quote"));
    click(addQuote);
    auto* quote = quotes->findChild<MobileTextField*>(QStringLiteral("mobile-pricing-row-description"));
    ASSERT_NE(quote, nullptr);
    EXPECT_EQ(quote->lineEdit()->placeholderText(), QStringLiteral("Company / Quote Description"));
    // The new row is counted in the group at once, although it has no rate yet and adds nothing to
    // the value.
    EXPECT_EQ(quotes->findChild<QLabel*>(QStringLiteral("mobile-pricing-group-subtitle"))->text(),
              QStringLiteral("1 items · £0.00"));
    type(quote, QStringLiteral("Acme Glazing"));
    type(field(quotes, QStringLiteral("mobile-pricing-row-rate")), QStringLiteral("100"));
    // The quote counts once at its rate, so 100 is added to the 800.
    EXPECT_EQ(pricing->clientValueText(), QStringLiteral("900.00"));

    // The first flag saves for client review and shares; the second chooses the PDF, where false
    // would send the link text as in the token test.
    pricing->save(true, true);
    ASSERT_TRUE(waitFor([&] { return !m_share->fileNames.isEmpty(); }, 30000))
        << pricing->errorText().toStdString();
    EXPECT_EQ(m_share->fileNames.first(),
              QStringLiteral("Tannery Yard - Financial Statement - 01-05-2026.pdf"));
    EXPECT_EQ(m_share->mimeTypes.first(), QStringLiteral("application/pdf"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("statement.pdf"));
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(m_share->bytes);
    // Closing flushes the file, which has to be complete on disk before qpdf opens it.
    out.close();
    QProcess qpdf;
    qpdf.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), path});
    // This is also false when qpdf cannot be started, so the test needs the tool to be on the
    // path.
    ASSERT_TRUE(qpdf.waitForFinished(30000));
    // qpdf returns 0 when it finds neither errors nor warnings, so a damaged file that still opens
    // also fails here.
    EXPECT_EQ(qpdf.exitCode(), 0) << qpdf.readAllStandardOutput().toStdString();
    EXPECT_EQ(storedLines()[0]["status"], "Client review");
    // No markup was entered, so no markup lines come between the rows and the quote is third,
    // after the two from the estimate.
    EXPECT_EQ(storedLines()[0]["breakdown_items"][2]["category"], "Subcontractors / Consultants");
}

TEST_F(MobileVariationPricingSheetTest, aMissingTokenKeepsThePriceSavedAndADeletedRecordIsSkipped) {
    const QString record = addRecord(Json{{"title", "Gate"}});
    storeStatement(Json{{"variations", Json::array({Json{{"id", 41},
                                                         {"item", "3"},
                                                         {"description", "Gate"},
                                                         {"source_action_id", record.toStdString()},
                                                         {"breakdown_items", kWorkedLines}}})}});
    // The statement line still names this record in source_action_id. Saving must cope with the
    // rename and link having nothing to update.
    m_fixture.sql(QStringLiteral("DELETE FROM public.project_action_items WHERE id = $1 RETURNING id"),
                  {record});
    // The review token has run out and cannot be issued again for this project alone.
    m_fixture.sql(QStringLiteral("UPDATE public.commercial_statements SET client_review_expires_at = now() "
                                 "WHERE project_id = $1::uuid RETURNING project_id"),
                  {m_project.id});
    // Part of the project id goes into the trigger and function names so that tests sharing the
    // database do not collide. The first 8 characters of a UUID contain no hyphen, so the names
    // need no quoting.
    const QString suffix = m_project.id.left(8);
    // The trigger rejects an update only when it changes the review token of this project. Saving
    // the price leaves the token alone and goes through, while issuing a new token raises, which
    // splits the two steps apart.
    m_fixture.execute(
        QStringLiteral("CREATE OR REPLACE FUNCTION app_private.pricing_no_token_%1() RETURNS trigger "
                       "LANGUAGE plpgsql AS $f$ BEGIN IF NEW.project_id = '%2'::uuid AND "
                       "NEW.client_review_token IS DISTINCT FROM OLD.client_review_token THEN "
                       "RAISE EXCEPTION 'no token'; END IF; RETURN NEW; END $f$; "
                       "CREATE TRIGGER pricing_no_token_%1 BEFORE UPDATE ON public.commercial_statements "
                       "FOR EACH ROW EXECUTE FUNCTION app_private.pricing_no_token_%1();")
            .arg(suffix, m_project.id));
    MobileVariationPricingRequest request;
    request.statementIndex = 0;
    request.title = QStringLiteral("Gate");
    request.description = QStringLiteral("Gate");
    request.sourceActionId = record;
    MobileVariationPricingSheet* pricing = openOver(request);
    ASSERT_NE(pricing, nullptr);
    ASSERT_TRUE(pricing->isLoaded());
    pricing->save(true, false);
    // The result is kept and asserted later, because an ASSERT here would leave the test before
    // the trigger is dropped from the shared table.
    const bool refused = waitFor(
        [&] {
            return !pricing->isBusy() &&
                   pricing->errorText() == u"Price saved, but the client link is unavailable.";
        },
        20000);
    if (refused) {
        saveScreenshotOver(m_host, sheet()->window(), QStringLiteral("mobile-pricing-error-token-390x844"));
    }
    m_fixture.execute(QStringLiteral("DROP TRIGGER pricing_no_token_%1 ON public.commercial_statements; "
                                     "DROP FUNCTION app_private.pricing_no_token_%1();")
                          .arg(suffix));
    // By now the trigger is gone, so a failure here leaves nothing behind, and the second attempt
    // below is free to obtain a token.
    ASSERT_TRUE(refused) << pricing->errorText().toStdString();
    EXPECT_TRUE(m_share->texts.isEmpty());
    EXPECT_EQ(storedLines()[0]["status"], "Client review");
    // 200 + 50 with no markup. The price and the Client review status stay stored even though no
    // link was sent.
    EXPECT_EQ(storedLines()[0]["add"], "250.00");
    // A second attempt in the same sheet saves again from the saved revision, without a conflict.
    pricing->save(true, false);
    ASSERT_TRUE(waitFor([&] { return !m_share->texts.isEmpty(); }, 20000))
        << pricing->errorText().toStdString();
    // One entry for the attempt that failed to get a link and one for the retry, which shows that
    // both saves were written.
    EXPECT_EQ(storedLines()[0]["communication_journal"].size(), 2U);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::mobile
