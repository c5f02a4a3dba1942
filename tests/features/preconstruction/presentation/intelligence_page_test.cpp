// The pre-construction page as its users meet it: the preview without signing in on its
// demonstration records, the live page loading the company's rows from the local backend (and a
// tender asked for by the route), its failure view, and the restricted screen of a site manager.
#include "features/preconstruction/presentation/intelligence_page/intelligence_page.h"

#include "backend/support/backend_fixture.h"
#include "core/backend/backend_test_client.h"
#include "core/backend/supabase_client.h"
#include "core/config/app_config.h"
#include "core/navigation/page_navigator.h"
#include "core/state/provider_container.h"
#include "core/sync/sync_pulses.h"
#include "core/async/run_to_completion.h"
#include "core/storage/app_preferences.h"
#include "features/preconstruction/data/preconstruction_providers.h"
#include "support/temp_app_data.h"
#include "features/actions/data/saving/fault_proxy.h"
#include "core/theme/corvane_theme.h"
#include "features/auth/data/auth_providers.h"
#include "features/permissions/data/permissions_providers.h"
#include "features/workspaces/data/workspace_providers.h"
#include "features/design/data/tender_workflow_providers.h"
#include "support/zone_scope.h"
#include "support/screenshot.h"
#include "support/widget_lookup.h"

#include <QHostAddress>
#include <QLabel>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>

#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <stdexcept>

namespace corvane::preconstruction {
namespace {
namespace CORVANE_UNIT_ID {

using corvane::testing::waitFor;

// Records where the page sends the user; reports the address it was opened at.
class RecordingNavigator : public PageNavigator {
public:
    explicit RecordingNavigator(QString location) : m_location(std::move(location)) {}
    // Recording is all this does: the stored address stays as it was, so a click in a test cannot
    // move the page by itself. Tests that need another address call setLocation.
    void go(const QString& location, std::any) override { visited << location; }
    bool pop() override { return false; }
    bool canPop() const override { return false; }
    QString location() const override { return m_location; }
    void setLocation(QString location) { m_location = std::move(location); }
    // Addresses in the order the page asked for them, repeats included. Comparing it with a list
    // of one entry therefore also proves that the page navigated exactly once.
    QStringList visited;

private:
    QString m_location;
};

// Hidden labels are included here, unlike in the helpers below that filter on isVisible. An exact
// comparison of the result therefore also fails when a hidden label of the same name is still in
// the widget tree.
QStringList textsOf(QWidget* root, const char* name) {
    QStringList texts;
    for (QLabel* label : root->findChildren<QLabel*>(QString::fromLatin1(name))) {
        texts << label->text();
    }
    return texts;
}

QStringList segmentsOf(QWidget* root) {
    QStringList texts;
    for (QPushButton* segment : root->findChildren<QPushButton*>(QStringLiteral("sectionSegment"))) {
        // isVisible is true only when the ancestors are shown too, so the page must have been
        // shown before this helper can return anything.
        if (segment->isVisible()) {
            texts << segment->text();
        }
    }
    return texts;
}

// Gives the first visible button of that name or null, so it serves both as a presence check and
// as a click target. Wait for a non-null result before passing it to QTest::mouseClick, which
// needs a real widget.
QPushButton* shown(QWidget* root, const char* name) {
    for (QPushButton* button : root->findChildren<QPushButton*>(QString::fromLatin1(name))) {
        if (button->isVisible()) {
            return button;
        }
    }
    return nullptr;
}

// Rows come back in the order of the object tree, not by their position on screen. The order
// checks made through rowNames rest on that.
QList<QWidget*> visibleRows(QWidget* root) {
    QList<QWidget*> rows;
    for (QWidget* row : root->findChildren<QWidget*>(QStringLiteral("tenderListRow"))) {
        if (row->isVisible()) {
            rows << row;
        }
    }
    return rows;
}

QStringList rowNames(QWidget* root) {
    QStringList names;
    for (QWidget* row : visibleRows(root)) {
        // The text is looked up inside the name cell, so a label with the same object name
        // elsewhere in the row cannot be taken by mistake. The chain expects every visible row to
        // hold both widgets.
        names << row->findChild<QWidget*>(QStringLiteral("tenderListName"))->findChild<QLabel*>(QStringLiteral("tenderListValueText"))->text();
    }
    return names;
}

// Matches the section number kept in the button's "section" property rather than its text, because
// the text also carries a glyph and a count that change with the records.
QPushButton* segment(QWidget* root, PreconstructionSection section) {
    for (QPushButton* candidate : root->findChildren<QPushButton*>(QStringLiteral("sectionSegment"))) {
        if (candidate->isVisible() && candidate->property("section").toInt() == int(section)) {
            return candidate;
        }
    }
    return nullptr;
}

TEST(IntelligencePageTest, thePreviewShowsItsDemonstrationRecordsWithoutSigningIn) {
    ProviderContainer container;
    // The container and the navigator are declared before the page so that they are destroyed
    // after it; the page still calls the navigator when its buttons are clicked.
    RecordingNavigator navigator(QStringLiteral("/pre-construction-preview"));
    // The last argument selects the preview. Nothing is overridden in the container, so the page
    // has to fill itself without a client, a user or a workspace from the test.
    IntelligencePage page(container, &navigator, false);
    CorvaneTheme::apply(&page, CorvaneTheme::dark());
    page.resize(1280, 900);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    ASSERT_TRUE(waitFor([&] { return segmentsOf(&page).size() == 3; }));
    // The count is part of the segment's text, after two spaces, so this one comparison covers the
    // names, their order and the numbers 3, 2 and 1. The lead names and the rows checked further
    // down must agree with them.
    EXPECT_EQ(segmentsOf(&page), (QStringList{QStringLiteral("\u270E  Leads  3"), QStringLiteral("\u25A6  Tenders  2"),
                                              QStringLiteral("\u27A4  Tender Submitted  1")}));
    EXPECT_EQ(textsOf(&page, "preconstructionLeadName").size(), 3);
    EXPECT_TRUE(shown(&page, "preconstructionDashboard"));
    EXPECT_TRUE(shown(&page, "preconstructionTeamAccess"));
    EXPECT_FALSE(shown(&page, "preconstructionMasterProgramme")) << "not in the leads section";
    corvane::testing::saveScreenshot(&page, QStringLiteral("preconstruction-preview-leads"));

    QTest::mouseClick(segment(&page, PreconstructionSection::tenders), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return shown(&page, "preconstructionMasterProgramme") != nullptr; }));
    EXPECT_EQ(rowNames(&page), (QStringList{QStringLiteral("Riverside Clinic Extension"), QStringLiteral("Millbrook Lodge Care Home")}))
        << "earliest return first";
    // Each demonstration tender has its site address: project information is ready.
    EXPECT_EQ(textsOf(&page, "tenderListReady"), (QStringList{QStringLiteral("1 of 4 records ready"), QStringLiteral("1 of 4 records ready")}));
    EXPECT_EQ(textsOf(&page, "tenderStagePill").size(), 2);
    corvane::testing::saveScreenshot(&page, QStringLiteral("preconstruction-preview-tenders"));

    // A submitted tender opened from its list, then "All pre-construction" back to that list.
    QTest::mouseClick(segment(&page, PreconstructionSection::submitted), Qt::LeftButton);
    // The tenders list had two rows, so a single row is the sign that the submitted list has taken
    // its place. It also makes the at(0) used for the click below valid.
    ASSERT_TRUE(waitFor([&] { return rowNames(&page).size() == 1; }));
    ASSERT_EQ(textsOf(&page, "tenderListTiming").size(), 1);
    // Only the two ends of the text are compared, which leaves the month's abbreviation open: both
    // "5 Sep 2026" and "5 Sept 2026" start and end as asked.
    EXPECT_TRUE(textsOf(&page, "tenderListTiming").at(0).startsWith(QStringLiteral("Submitted 5 Sep")));
    EXPECT_TRUE(textsOf(&page, "tenderListTiming").at(0).endsWith(QStringLiteral(" 2026 \u00b7 09:30 \u00b7 46 days early")));
    EXPECT_EQ(textsOf(&page, "tenderListMargin"), QStringList{QStringLiteral("Proposed margin \u00b7 Not set")});
    EXPECT_EQ(textsOf(&page, "tenderListLikelihood"), QStringList{QStringLiteral("0%")});
    corvane::testing::saveScreenshot(&page, QStringLiteral("preconstruction-preview-submitted"));
    QTest::mouseClick(visibleRows(&page).at(0), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return shown(&page, "allPreconstruction") != nullptr; }));
    EXPECT_EQ(textsOf(&page, "tenderPlaceName"), QStringList{QStringLiteral("Harbour Yard Workshops")});
    QTest::mouseClick(shown(&page, "allPreconstruction"), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return segment(&page, PreconstructionSection::submitted) != nullptr; }));
    EXPECT_TRUE(segment(&page, PreconstructionSection::submitted)->isChecked());

    QTest::mouseClick(shown(&page, "preconstructionDashboard"), Qt::LeftButton);
    // One entry in the whole list means that switching sections, opening the tender and going back
    // did not go through the navigator; only the dashboard button did.
    EXPECT_EQ(navigator.visited, QStringList{QStringLiteral("/dashboard")});
}

TEST(IntelligencePageTest, allPreconstructionReturnsToTheListOfTheTenderItLeft) {
    ProviderContainer container;
    RecordingNavigator navigator(QStringLiteral("/pre-construction-preview"));
    IntelligencePage page(container, &navigator, false);
    page.resize(1280, 900);
    page.show();
    ASSERT_TRUE(waitFor([&] { return segment(&page, PreconstructionSection::tenders) != nullptr; }));
    // The first pass ends in the tenders section and the second expects the submitted one, so the
    // second result cannot be left over from the first.
    for (const auto& [id, own] : {std::pair{"tender-riverside-clinic", PreconstructionSection::tenders},
                                  std::pair{"tender-harbour-yard", PreconstructionSection::submitted}}) {
        // A plain copy for the waitFor lambda below: before C++20 a lambda may not capture a
        // structured binding. The id is used only outside the lambda and needs no copy.
        const PreconstructionSection section = own;
        // Opened from the other list, it still returns to its own.
        page.controller().openTender(QString::fromLatin1(id), PreconstructionSection::leads);
        ASSERT_TRUE(waitFor([&] { return shown(&page, "allPreconstruction") != nullptr; })) << id;
        QTest::mouseClick(shown(&page, "allPreconstruction"), Qt::LeftButton);
        ASSERT_TRUE(waitFor([&] { return segment(&page, section) != nullptr; })) << id;
        EXPECT_TRUE(segment(&page, section)->isChecked()) << id;
    }
}

TEST(IntelligencePageTest, theSearchNeedsEveryWordAndTheCountStaysAllVisibleLeads) {
    ProviderContainer container;
    // The search is checked on the controller alone, with no page and no navigator. The address
    // the page would have reported is handed to start instead.
    IntelligencePageController controller(container, nullptr, false);
    controller.start(QStringLiteral("/pre-construction-preview"));
    // A fixed day, so the leads returned do not depend on when the test runs.
    const DateTime now = DateTime::fromDate(QDate(2026, 9, 1));
    // The first query has its words in another order than a name would and extra blanks between
    // and around them. Neither "North" nor "refurbishment" occurs in the names expected for it, so
    // the search looks beyond the name. "offices eastbridge" finds nothing although "Offices"
    // matched in the first case: one matching word is not enough. A query of blanks counts as no
    // query and gives the three leads back.
    const struct {
        const char* query;
        QStringList names;
    } cases[] = {
        {"  Offices   North  ", {QStringLiteral("Quayside Offices Refresh")}},
        {"refurbishment", {QStringLiteral("Quayside Offices Refresh"), QStringLiteral("Lakeside Hotel Upgrade")}},
        {"offices eastbridge", {}},
        {"   ", {QStringLiteral("Quayside Offices Refresh"), QStringLiteral("Market Arcade Fit Out"), QStringLiteral("Lakeside Hotel Upgrade")}},
    };
    // One controller serves the whole table, so each query must replace the one before it. The
    // blank query at the end follows one that found nothing and so also shows that the filter can
    // be lifted.
    for (const auto& c : cases) {
        controller.setLeadSearchQuery(QString::fromLatin1(c.query));
        QStringList names;
        for (const IntelligenceOpportunity& lead : controller.matchingLeads(now)) {
            names << lead.canonicalName;
        }
        EXPECT_EQ(names, c.names) << c.query;
        // This list must ignore the query. For "offices eastbridge" the matching list is empty
        // while this one still has three leads.
        EXPECT_EQ(controller.visibleLeads().size(), 3) << c.query;
    }
}

TEST(IntelligencePageTest, theSectionSelectorStandsSideBySideFrom720Pixels) {
    // One width on each side of the limit, and the limit itself: 700 must stack the segments and
    // 720 must already put them side by side, so the comparison in the selector has to include
    // 720.
    for (const int width : {700, 720}) {
        QWidget frame;
        CorvaneTheme::apply(&frame, CorvaneTheme::light());
        // The frame is passed as the parent and deletes the selector when it goes out of scope at
        // the end of each pass.
        auto* selector = new PreconstructionSectionSelector(PreconstructionSection::leads, 3, 2, 1, nullptr, &frame);
        frame.resize(width, 160);
        // The frame has no layout that would size its child, so the selector is given the width
        // under test directly.
        selector->resize(width, 160);
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
        EXPECT_EQ(selector->isSideBySide(), width >= 720) << width;
        corvane::testing::saveScreenshot(&frame, QStringLiteral("preconstruction-selector-%1").arg(width));
    }
}

// Base of the tests that talk to a running local backend. Each test gets a user and a workspace of
// its own from the fixture, an app configuration pointing at that backend and a client acting as
// the user. Pages and containers live inside the test bodies, so they are gone before TearDown
// runs and before the client they use is destroyed.
class LivePreconstructionPage : public ::testing::Test {
protected:
    void SetUp() override {
        AppConfig config = appConfig();
        // The configuration is shared by the whole process, so the original is kept before the
        // copy is changed and is put back in TearDown.
        m_savedConfig = config;
        config.supabaseUrl = corvane::testing::BackendEnvironment::get().url;
        config.supabaseAnonKey = QString::fromLatin1(corvane::testing::BackendEnvironment::get().anonKey);
        setAppConfig(config);
        backend::SupabaseClientOptions options;
        options.url = QUrl(corvane::testing::BackendEnvironment::get().url);
        options.anonKey = config.supabaseAnonKey;
        m_client = std::make_unique<backend::SupabaseClient>(options);
        // The client is simply given the owner's token. There is no sign-in here, which is why the
        // test that needs the user's e-mail from a session creates its own client.
        corvane::testing::callAs(*m_client, m_owner.token);
    }
    // GoogleTest also runs this after a failed ASSERT in the test body, so a failing test does not
    // leave its backend address behind for the next one.
    void TearDown() override { setAppConfig(m_savedConfig); }

    // Call this before creating the page or controller, so that they read these values from the
    // start. Without a workspaceId the app has no active workspace, and without me the user has no
    // member row. A test with its own client or user calls bind first and overrides those
    // providers again afterwards; the later value is the one it relies on.
    void bind(ProviderContainer& container, std::optional<QString> workspaceId, std::optional<permissions::WorkspaceMember> me) {
        container.overrideWithValue(auth::supabaseProvider, m_client.get());
        container.overrideWithValue(auth::currentUserIdProvider, std::optional<QString>(m_owner.id));
        std::optional<workspaces::Workspace> workspace;
        if (workspaceId) {
            workspace = workspaces::Workspace{*workspaceId, QStringLiteral("Live Precon Co")};
        }
        container.overrideWithValue(workspaces::activeWorkspaceProvider, workspace);
        container.overrideWithValue(permissions::currentWorkspaceMemberProvider, me);
    }

    // Must stay the first of these members: the user and the workspace below are created through
    // it in their initialisers, and members are initialised in the order of declaration. For the
    // same reason the user has to come before the workspace.
    corvane::testing::BackendFixture m_fixture;
    corvane::testing::TestUser m_owner = m_fixture.createUser(QStringLiteral("live-precon"));
    QString m_workspaceId = m_fixture.createWorkspace(m_owner, QStringLiteral("Live Precon Co"));
    std::unique_ptr<backend::SupabaseClient> m_client;
    AppConfig m_savedConfig;
};

TEST_F(LivePreconstructionPage, theFirstLoadShowsTheCompanysRecordsAndOpensTheTenderTheRouteNames) {
    m_fixture.insert(QStringLiteral("intelligence_opportunities"),
                     Json{{"workspace_id", m_workspaceId.toStdString()}, {"canonical_name", "Canal Street Offices"},
                          {"origin", "manual_client"}, {"stage", "qualified"}});
    const QString submitted = json::textOr(json::member(
        m_fixture.insert(QStringLiteral("intelligence_tenders"),
                         Json{{"workspace_id", m_workspaceId.toStdString()}, {"tender_name", "Dockside Library"}, {"status", "submitted"},
                              {"submitted_at", "2026-09-05T09:30:00Z"}, {"tender_return_at", "2026-10-21T12:00:00Z"}}),
        "id"));
    m_fixture.insert(QStringLiteral("intelligence_tenders"),
                     Json{{"workspace_id", m_workspaceId.toStdString()}, {"tender_name", "Harbour School"}, {"status", "estimating"},
                          {"tender_return_at", "2026-11-02T12:00:00Z"}});
    ProviderContainer container;
    bind(container, m_workspaceId, std::nullopt);
    // The route names a tender but no section. The page is expected to take the section from the
    // tender's own status, which is submitted.
    RecordingNavigator navigator(QStringLiteral("/pre-construction?tender=") + submitted);
    IntelligencePage page(container, &navigator, true);
    CorvaneTheme::apply(&page, CorvaneTheme::dark());
    page.resize(1280, 900);
    page.show();
    // This has to come before the first waitFor, which lets the replies in and so ends the loading
    // view.
    EXPECT_TRUE(page.findChild<QWidget*>(QStringLiteral("preconstructionLoading")));
    corvane::testing::saveScreenshot(&page, QStringLiteral("preconstruction-live-loading"));

    ASSERT_TRUE(waitFor([&] { return !page.controller().isLoading(); }, 15000));
    EXPECT_EQ(page.controller().persistenceError(), std::nullopt);
    EXPECT_EQ(page.controller().workspaceId(), m_workspaceId);
    EXPECT_EQ(page.controller().visibleLeads().size(), 1);
    // The status column decides the list: Harbour School at "estimating" is the one being
    // tendered, and Dockside Library at "submitted" is the one in the submitted records.
    EXPECT_EQ(page.controller().tenderingRecords().size(), 1);
    EXPECT_EQ(page.controller().submittedRecords().size(), 1);
    EXPECT_EQ(page.controller().selectedTenderId(), submitted);
    EXPECT_EQ(page.controller().section(), PreconstructionSection::submitted);
    ASSERT_TRUE(waitFor([&] { return !textsOf(&page, "tenderPlaceName").isEmpty(); }));
    EXPECT_EQ(textsOf(&page, "tenderPlaceName"), QStringList{QStringLiteral("Dockside Library")});
    // The backend made each tender's planning project once the records were shown.
    ASSERT_TRUE(waitFor([&] {
        const auto& tenders = page.controller().tenders();
        // all_of is also true for an empty list. The counts checked above have already shown that
        // there are two tenders to look at.
        return std::all_of(tenders.cbegin(), tenders.cend(), [](const TenderRecord& t) { return t.planningProjectId.has_value(); });
    }));
    corvane::testing::saveScreenshot(&page, QStringLiteral("preconstruction-live-submitted-tender"));
}

TEST_F(LivePreconstructionPage, estimatorsAreReconciledAndTheRoutesAddIsAskedForOnceNotOnRefresh) {
    const corvane::testing::TestUser erin = m_fixture.createUser(QStringLiteral("erin-estimator"));
    const QString erinMember = m_fixture.addMember(m_workspaceId, erin, Json{{"job_title", "Senior Estimator"}, {"display_name", "Erin Vale"}});
    // The member id saved in workflow_exceptions takes precedence over the stored name, so "E.
    // Vale (old)" must come out as that member's present name, "Erin Vale".
    m_fixture.insert(QStringLiteral("intelligence_tenders"),
                     Json{{"workspace_id", m_workspaceId.toStdString()}, {"tender_name", "Chosen"}, {"lead_estimator_name", "E. Vale (old)"},
                          {"workflow_exceptions", Json{{"lead_estimator_member_id", erinMember.toStdString()}}}});
    // No member id and a name that fits no member of the workspace: the estimator is expected to
    // be emptied rather than shown.
    m_fixture.insert(QStringLiteral("intelligence_tenders"),
                     Json{{"workspace_id", m_workspaceId.toStdString()}, {"tender_name", "Departed"}, {"lead_estimator_name", "Gone Person"}});
    // No member id here either, but the stored name equals Erin's display name, so it stays as it
    // is.
    m_fixture.insert(QStringLiteral("intelligence_tenders"),
                     Json{{"workspace_id", m_workspaceId.toStdString()}, {"tender_name", "Kept"}, {"lead_estimator_name", "Erin Vale"}});
    ProviderContainer container;
    bind(container, m_workspaceId, std::nullopt);
    IntelligencePageController controller(container, nullptr, true);
    QList<PreconstructionAddRequest> asked;
    // Set before start, because the request named by the route is raised from the load that start
    // begins.
    controller.onAddRequested = [&](PreconstructionAddRequest request) { asked << request; };
    controller.start(QStringLiteral("/pre-construction?add=submitted"));
    // The request also serves as the sign that the first load is through: the tenders are read
    // straight after it, without a further wait.
    ASSERT_TRUE(waitFor([&] { return !asked.isEmpty(); }, 15000));
    // value() gives nullopt for a name that is absent as well, so it is the count of three tenders
    // at the end that shows "Departed" was really loaded.
    QHash<QString, std::optional<QString>> estimators;
    for (const TenderRecord& tender : controller.tenders()) {
        estimators.insert(tender.name, tender.estimator);
    }
    EXPECT_EQ(estimators.value(QStringLiteral("Chosen")), QStringLiteral("Erin Vale"));
    EXPECT_EQ(estimators.value(QStringLiteral("Departed")), std::nullopt);
    EXPECT_EQ(estimators.value(QStringLiteral("Kept")), QStringLiteral("Erin Vale"));
    EXPECT_EQ(asked, QList<PreconstructionAddRequest>{PreconstructionAddRequest::submitted});
    EXPECT_EQ(controller.section(), PreconstructionSection::submitted);

    // A sync pulse refreshes in the background and asks for nothing again.
    container.set(backgroundSyncPulseProvider, container.read(backgroundSyncPulseProvider) + 1);
    // Checked without waiting: the refresh must already be marked as running when set returns.
    EXPECT_TRUE(controller.isBackgroundRefreshing());
    ASSERT_TRUE(waitFor([&] { return !controller.isBackgroundRefreshing(); }, 15000));
    // A request that should not come offers no condition to wait for, so a late second one is
    // given a short time to turn up before the count is checked.
    QTest::qWait(50);
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(controller.persistenceError(), std::nullopt);
    EXPECT_EQ(controller.tenders().size(), 3);
}

TEST_F(LivePreconstructionPage, aLeadsDeviceOnlyJournalEntrySurvivesTheBackendJournal) {
    const corvane::testing::TempAppData appData;
    // Preferences opened earlier in the process are closed first, so that the initialisation on
    // the next line opens them afresh while the temporary app data is in place.
    closeAppPreferencesForTesting();
    async::runToCompletion(initialiseAppPlatform(), std::chrono::seconds(10));
    const QString leadId = json::textOr(json::member(
        m_fixture.insert(QStringLiteral("intelligence_opportunities"),
                         Json{{"workspace_id", m_workspaceId.toStdString()}, {"canonical_name", "Journal Lead"},
                              {"origin", "manual_client"}, {"stage", "qualified"}}),
        "id"));
    m_fixture.insert(QStringLiteral("intelligence_pursuit_activities"),
                     Json{{"workspace_id", m_workspaceId.toStdString()}, {"opportunity_id", leadId.toStdString()},
                          {"activity_type", "status_update"}, {"summary", "Backend note"}, {"created_at", "2026-05-01T09:00:00Z"}});
    ProviderContainer container;
    bind(container, m_workspaceId, std::nullopt);
    LeadActionJournalEntry deviceOnly;
    deviceOnly.id = QStringLiteral("local-typed-offline"); // made on this device, never sent
    deviceOnly.summary = QStringLiteral("Typed offline");
    deviceOnly.recordedAt = DateTime::fromDate(QDate(2026, 5, 2));
    // The device's entry is in the journal before the controller starts, so the backend's journal
    // arrives on top of it and has to be merged in, not put in its place.
    container.set(leadActionJournalProvider, LeadJournal{{leadId, {deviceOnly}}});

    IntelligencePageController controller(container, nullptr, true);
    controller.start(QStringLiteral("/pre-construction"));
    // Two entries can only come from a merge. If the backend's journal replaced the device's, the
    // lead would stay at one entry and this wait would run out.
    ASSERT_TRUE(waitFor([&] { return container.read(leadActionJournalProvider).value(leadId).size() == 2; }, 5000))
        << controller.leads().size() << " leads, journal " << container.read(leadActionJournalProvider).value(leadId).size() << " "
        << controller.persistenceError().value_or(QString()).toStdString();
    QStringList summaries;
    for (const LeadActionJournalEntry& entry : container.read(leadActionJournalProvider).value(leadId)) {
        summaries << entry.summary;
    }
    // The backend's entry is dated 1 May and the device's 2 May, and the merged journal is
    // expected in that order.
    EXPECT_EQ(summaries, (QStringList{QStringLiteral("Backend note"), QStringLiteral("Typed offline")}));
    EXPECT_EQ(controller.persistenceError(), std::nullopt);
    // Closed while the temporary app data still exists, since it is removed when this scope ends.
    // A later test that wants preferences has to initialise them again, as this one does.
    closeAppPreferencesForTesting();
}

TEST_F(LivePreconstructionPage, aFailingBackgroundRefreshKeepsTheRecordsAndTheNextClearsItsNotice) {
    const QString tenderId = json::textOr(json::member(
        m_fixture.insert(QStringLiteral("intelligence_tenders"),
                         Json{{"workspace_id", m_workspaceId.toStdString()}, {"tender_name", "Dockside Library"}, {"status", "estimating"},
                              {"tender_value", 780000}}),
        "id"));
    // The proxy stands between the client and the real backend, so the test can make single
    // requests fail while the others are answered as usual.
    corvane::testing::FaultProxy proxy{QUrl(corvane::testing::BackendEnvironment::get().url)};
    // The rule below holds this and the counter by reference, so a change in the middle of the
    // test applies from the next request on.
    bool failing = false;
    int tenderReads = 0;
    proxy.setRule([&](const corvane::testing::FaultProxy::Request& request) {
        // Writes to the table and requests for other tables pass untouched; just the reads are
        // counted and, when asked, refused. A refused read is counted too.
        if (request.isTable("intelligence_tenders") && request.method == "GET") {
            ++tenderReads;
            return failing ? corvane::testing::FaultProxy::Fault::Unavailable : corvane::testing::FaultProxy::Fault::None;
        }
        return corvane::testing::FaultProxy::Fault::None;
    });
    backend::SupabaseClientOptions options;
    options.url = QUrl(proxy.url());
    options.anonKey = QString::fromLatin1(corvane::testing::BackendEnvironment::get().anonKey);
    backend::SupabaseClient proxied(options);
    corvane::testing::callAs(proxied, m_owner.token);
    ProviderContainer container;
    bind(container, m_workspaceId, std::nullopt);
    // Takes the place of the direct client that bind has just put in. It must happen before the
    // page is created, or the first load would go round the proxy.
    container.overrideWithValue(auth::supabaseProvider, &proxied);
    RecordingNavigator navigator(QStringLiteral("/pre-construction?tender=") + tenderId);
    IntelligencePage page(container, &navigator, true);
    CorvaneTheme::apply(&page, CorvaneTheme::dark());
    page.resize(1280, 800);
    page.show();
    // Searches every visible label of the page instead of a named one, so a negative result means
    // that the text stands nowhere on the page.
    const auto subtitleHas = [&](const QString& text) {
        for (QLabel* label : page.findChildren<QLabel*>()) {
            if (label->isVisible() && label->text().contains(text)) {
                return true;
            }
        }
        return false;
    };
    const QString notice = QStringLiteral(" \u00b7 Refresh unavailable \u2014 showing saved records");
    ASSERT_TRUE(waitFor([&] { return page.controller().selectedTender() != nullptr; }, 15000));
    // The tender's value of 780000 is shown with a pound sign and a thousands separator. It proves
    // that the record itself is drawn, before the refresh is made to fail.
    ASSERT_TRUE(waitFor([&] { return subtitleHas(QStringLiteral("\u00a3780,000")); }));
    EXPECT_FALSE(subtitleHas(notice));

    const auto pulse = [&] { container.set(backgroundSyncPulseProvider, container.read(backgroundSyncPulseProvider) + 1); };
    failing = true;
    pulse();
    // The error is the same controller field that a failed first load sets. With records already
    // on show, the page must add a notice to them instead of giving way to the retry view.
    ASSERT_TRUE(waitFor([&] { return page.controller().persistenceError().has_value(); }, 15000));
    EXPECT_EQ(page.controller().tenders().size(), 1) << "the records of the shown workspace stay";
    ASSERT_TRUE(waitFor([&] { return subtitleHas(notice); }));
    corvane::testing::saveScreenshot(&page, QStringLiteral("preconstruction-refresh-unavailable"));

    // While something stands over the page (another address on top) no refresh runs.
    failing = false;
    navigator.setLocation(QStringLiteral("/team-access"));
    const int before = tenderReads;
    pulse();
    // Nothing is supposed to happen, so a fixed time is given for an unwanted read to reach the
    // proxy. The proxy answers normally again by now, so a refresh that did run would show twice:
    // in the count of reads and by clearing the error checked below.
    QTest::qWait(300);
    EXPECT_EQ(tenderReads, before);
    EXPECT_TRUE(page.controller().persistenceError().has_value());

    navigator.setLocation(QStringLiteral("/pre-construction?tender=") + tenderId);
    // With the page's own address back, a fresh pulse is raised. Its refresh succeeds and must
    // remove both the error and the notice.
    pulse();
    ASSERT_TRUE(waitFor([&] { return !page.controller().persistenceError().has_value(); }, 15000));
    ASSERT_TRUE(waitFor([&] { return !subtitleHas(notice); }));
}

TEST_F(LivePreconstructionPage, aFailedFirstLoadOffersRetryAndASiteManagerSeesOnlyTheRestrictedScreen) {
    {
        ProviderContainer container;
        // No active workspace is enough to make the first load fail, so the failure view can be
        // tested with the backend up and running.
        bind(container, std::nullopt, std::nullopt);
        RecordingNavigator navigator(QStringLiteral("/pre-construction"));
        IntelligencePage page(container, &navigator, true);
        CorvaneTheme::apply(&page, CorvaneTheme::dark());
        page.resize(1280, 800);
        page.show();
        ASSERT_TRUE(waitFor([&] { return page.controller().persistenceError().has_value(); }));
        EXPECT_EQ(page.controller().persistenceError(),
                  QStringLiteral("Pre-construction records could not be loaded. Check the connection and retry."));
        ASSERT_TRUE(waitFor([&] { return shown(&page, "preconstructionRetry") != nullptr; }));
        EXPECT_EQ(textsOf(&page, "preconstructionErrorMessage"),
                  QStringList{QStringLiteral("Pre-construction records could not be loaded. Check the connection and retry.")});
        corvane::testing::saveScreenshot(&page, QStringLiteral("preconstruction-live-error"));
        QTest::mouseClick(shown(&page, "preconstructionRetry"), Qt::LeftButton);
        // There is still no workspace, so the retry fails like the first load and must end in the
        // same view. A visible button alone could be the one just clicked, hence the look at
        // isLoading as well.
        ASSERT_TRUE(waitFor([&] { return shown(&page, "preconstructionRetry") != nullptr && !page.controller().isLoading(); }));
    }
    // Tested directly on the static function, as it needs no page: a table missing from the schema
    // cache gets a message of its own, which asks the user to wait instead of checking the
    // connection.
    EXPECT_EQ(IntelligencePageController::persistenceMessage(std::make_exception_ptr(
                  std::runtime_error("Could not find the table 'public.intelligence_tenders' in the schema cache"))),
              QStringLiteral("The Pre-construction database update has not finished applying. Retry in a moment."));

    // The member row carries the id of the user who owns the workspace, so the restriction has to
    // come from this row and its job title, not from who created the workspace.
    permissions::WorkspaceMember siteManager;
    siteManager.id = QStringLiteral("m-site");
    siteManager.workspaceId = m_workspaceId;
    siteManager.userId = m_owner.id;
    siteManager.jobTitle = QStringLiteral("Site Manager");
    ProviderContainer container;
    bind(container, m_workspaceId, siteManager);
    // The route asks for a tender on purpose: the restricted screen must stand even when the
    // address points at a record.
    RecordingNavigator navigator(QStringLiteral("/pre-construction?tender=x"));
    IntelligencePage page(container, &navigator, true);
    CorvaneTheme::apply(&page, CorvaneTheme::dark());
    page.resize(1280, 800);
    page.show();
    ASSERT_TRUE(waitFor([&] { return shown(&page, "returnToDashboard") != nullptr; }));
    EXPECT_EQ(textsOf(&page, "preconstructionRestrictedText"),
              QStringList{QStringLiteral("Only Preconstruction team members, Estimators, company managers and administrators can view "
                                         "Leads and Pre-construction.")});
    EXPECT_FALSE(shown(&page, "preconstructionTeamAccess"));
    corvane::testing::saveScreenshot(&page, QStringLiteral("preconstruction-restricted"));
    QTest::mouseClick(shown(&page, "returnToDashboard"), Qt::LeftButton);
    EXPECT_EQ(navigator.visited, QStringList{QStringLiteral("/dashboard")});
}

// The signed-in user's own member row with no name of its own reads "User ..."; the lead it owns
// shows the user's e-mail instead. The device journal's lines and dates stand with the lead.
// A first load whose tender read fails for want of a connection asks the user to check it, although
// the request's address names the tenders table; only a table not there yet reads as the update.
TEST_F(LivePreconstructionPage, aTenderReadWithoutAnAnswerAsksToCheckTheConnectionNotToWaitForTheUpdate) {
    using Fault = corvane::testing::FaultProxy::Fault;
    corvane::testing::FaultProxy proxy{QUrl(corvane::testing::BackendEnvironment::get().url)};
    // Listening without a port number lets the system pick a free one. The number has to be read
    // before close, which resets it; afterwards nothing listens there and a connection is refused.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const QUrl nobody(QStringLiteral("http://127.0.0.1:%1").arg(probe.serverPort()));
    probe.close();
    struct Case {
        const char* name;
        // When set, the client is pointed at the closed port instead of the proxy, so the case's
        // fault plays no part; that is why the refused connection carries Fault::None.
        bool noRoute;
        Fault fault;
    };
    const Case cases[] = {{"connection refused", true, Fault::None},
                          {"gateway error", false, Fault::Unavailable},
                          {"reply lost", false, Fault::LoseReply}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rule stays in the proxy after this pass has ended, so it captures a copy of the
        // fault by value and not a reference to a local.
        const Fault fault = c.fault;
        proxy.setRule([fault](const corvane::testing::FaultProxy::Request& request) {
            return request.isTable("intelligence_tenders") && request.method == "GET" ? fault : Fault::None;
        });
        backend::SupabaseClientOptions options;
        options.url = c.noRoute ? nobody : QUrl(proxy.url());
        options.anonKey = QString::fromLatin1(corvane::testing::BackendEnvironment::get().anonKey);
        // A new client for each case, declared before the container and the page that use it so
        // that it is destroyed after them.
        backend::SupabaseClient client(options);
        corvane::testing::callAs(client, m_owner.token);
        ProviderContainer container;
        bind(container, m_workspaceId, std::nullopt);
        container.overrideWithValue(auth::supabaseProvider, &client);
        RecordingNavigator navigator(QStringLiteral("/pre-construction"));
        IntelligencePage page(container, &navigator, true);
        page.resize(1280, 800);
        page.show();
        ASSERT_TRUE(waitFor([&] { return shown(&page, "preconstructionRetry") != nullptr; }, 30000));
        // The three failures must give the same general message. The other one, about the
        // unfinished database update, would be wrong here since the table exists.
        EXPECT_EQ(textsOf(&page, "preconstructionErrorMessage"),
                  QStringList{QStringLiteral("Pre-construction records could not be loaded. Check the connection and retry.")});
    }
}

TEST_F(LivePreconstructionPage, aUserOwnerIsShownByEmailWithTheLeadsJournalLines) {
    // The dates below are shown in local time, so the zone is fixed. London is one hour ahead of
    // UTC in May: 16:30 UTC on 3 May is 17:30 on the same day. In a zone eight hours ahead it
    // would be 00:30 on 4 May, and the expected text would not match.
    const corvane::testing::ZoneScope london("Europe/London");
    const corvane::testing::TempAppData appData;
    closeAppPreferencesForTesting();
    async::runToCompletion(initialiseAppPlatform(), std::chrono::seconds(10));
    // The suffix gives each run an address of its own, because the backend would already know a
    // fixed one from an earlier run.
    const QString email = QStringLiteral("nameless-%1@example.com").arg(corvane::testing::BackendFixture::uniqueSuffix());
    const QString password = QStringLiteral("correct horse 1");
    // Signed in for real: the repository knows the user's e-mail from the session.
    backend::SupabaseClientOptions options;
    options.url = QUrl(corvane::testing::BackendEnvironment::get().url);
    options.anonKey = QString::fromLatin1(corvane::testing::BackendEnvironment::get().anonKey);
    backend::SupabaseClient client(options);
    corvane::testing::run(client.auth().signUp(email, password));
    corvane::testing::run(client.auth().signInWithPassword(email, password));
    ASSERT_TRUE(client.auth().currentUser().has_value());
    corvane::testing::TestUser me;
    // This user signed up through the client and not through the fixture, so the record the
    // fixture's calls expect is put together by hand, with the id taken from the session.
    me.id = client.auth().currentUser()->id;
    me.email = email;
    me.token = m_fixture.userToken(me.id);
    const QString workspace = m_fixture.createWorkspace(me, QStringLiteral("Nameless Co"));
    // Removes what the member row could offer as a name. The statement returns the row's id, which
    // becomes the lead's owner below; it is empty if no row was updated, which the assertion
    // further down catches.
    const QString memberId = m_fixture.sqlValue(
        QStringLiteral("update workspace_members set display_name = null, invited_email = null, job_title = null "
                       "where workspace_id = $1 and user_id = $2 returning id"),
        {workspace, me.id});
    // The profile's names have to go as well, or the owner could still be shown by one of them
    // instead of by e-mail.
    m_fixture.sql(QStringLiteral("update profiles set full_name = null, business_name = null where id = $1 returning id"), {me.id});
    ASSERT_FALSE(memberId.isEmpty());
    const QString leadId = json::textOr(json::member(
        m_fixture.insert(QStringLiteral("intelligence_opportunities"),
                         Json{{"workspace_id", workspace.toStdString()}, {"canonical_name", "Owned Lead"}, {"origin", "manual_client"},
                              {"stage", "qualified"}, {"owner_member_id", memberId.toStdString()}}),
        "id"));
    ProviderContainer container;
    bind(container, workspace, std::nullopt);
    // bind has put in the shared client and its owner. Both are replaced together, so that the
    // session and the current user id belong to the same person.
    container.overrideWithValue(auth::supabaseProvider, &client);
    container.overrideWithValue(auth::currentUserIdProvider, std::optional<QString>(me.id));
    LeadActionJournalEntry called;
    called.id = QStringLiteral("local-called");
    called.summary = QStringLiteral("Called the client");
    called.contacted = true;
    // parse gives an optional; it is dereferenced unchecked because the text is a fixed, valid
    // time.
    called.recordedAt = *DateTime::parse(QStringLiteral("2026-05-01T08:05:00Z"));
    called.nextFollowUpAt = DateTime::fromDate(QDate(2026, 5, 8));
    container.set(leadActionJournalProvider, LeadJournal{{leadId, {called}}});
    RecordingNavigator navigator(QStringLiteral("/pre-construction"));
    IntelligencePage page(container, &navigator, true);
    CorvaneTheme::apply(&page, CorvaneTheme::dark());
    page.resize(1280, 800);
    page.show();
    ASSERT_TRUE(waitFor([&] { return textsOf(&page, "preconstructionLeadName") == QStringList{QStringLiteral("Owned Lead")}; }, 15000))
        << page.controller().persistenceError().value_or(QString()).toStdString();
    EXPECT_EQ(page.controller().leadMaps().ownerNames.value(leadId), email);
    // The register's row reads the owner by e-mail and the journal's contact and follow-up.
    const auto visibleNamed = [&](const char* name) -> QWidget* {
        for (QWidget* widget : page.findChildren<QWidget*>(QString::fromLatin1(name))) {
            if (widget->isVisible()) {
                return widget;
            }
        }
        return nullptr;
    };
    // An empty text stands for a link that is not there yet, so waitFor can poll this from before
    // the row is drawn.
    const auto ownerLink = [&] {
        auto* link = qobject_cast<QPushButton*>(visibleNamed("leadOwnerLink"));
        return link ? link->text() : QString();
    };
    const auto contextValue = [&](const char* block) {
        // The value label is searched inside the named block, since the blocks use the same object
        // name for it.
        QWidget* box = visibleNamed(block);
        return box ? box->findChild<QLabel*>(QStringLiteral("leadValueText"))->text() : QString();
    };
    const auto journalBadge = [&] {
        auto* badge = qobject_cast<QLabel*>(visibleNamed("leadJournalBadge"));
        return badge ? badge->text() : QString();
    };
    ASSERT_TRUE(waitFor([&] { return ownerLink() == email + QStringLiteral("  \u25BE"); }));
    // The last contact is the day on which the entry marked as contacted was recorded, 1 May. The
    // follow-up comes from the same entry's nextFollowUpAt, and the badge counts the entries, so
    // far one.
    EXPECT_EQ(contextValue("leadContextLastContact"), QStringLiteral("1 May 2026"));
    EXPECT_EQ(contextValue("leadContextNextFollowUp"), QStringLiteral("8 May 2026"));
    EXPECT_EQ(journalBadge(), QStringLiteral("1"));
    corvane::testing::saveScreenshot(&page, QStringLiteral("preconstruction-lead-owner-journal"));

    // A journal entry added while the page is open shows at once.
    LeadActionJournalEntry status;
    status.id = QStringLiteral("local-status");
    status.summary = QStringLiteral("Drawings issued");
    status.recordedAt = *DateTime::parse(QStringLiteral("2026-05-03T16:30:00Z"));
    // set replaces the lead's whole list, so the earlier entry is passed again together with the
    // new one; the badge can then go from 1 to 2.
    container.set(leadActionJournalProvider, LeadJournal{{leadId, {called, status}}});
    ASSERT_TRUE(waitFor([&] { return journalBadge() == QStringLiteral("2"); }));
    // The block takes the entry of 3 May rather than that of 1 May, with its summary on the first
    // line and its date on the second.
    EXPECT_EQ(contextValue("leadContextStatus"), QStringLiteral("Drawings issued\nUpdated 3 May 2026"));
    closeAppPreferencesForTesting();
}

// A workspace without tenders: each section's empty card, "Add first tender" only while tendering.
TEST_F(LivePreconstructionPage, bothEmptyStatesAndARowThatFollowsTheSharedWorkflowMap) {
    {
        // This container and its page end with the block, before the tender is inserted. The first
        // page therefore sees an empty workspace, and the second one finds the tender in its first
        // load.
        ProviderContainer container;
        bind(container, m_workspaceId, std::nullopt);
        // A tender the workspace does not hold: the route's section applies instead.
        RecordingNavigator navigator(QStringLiteral("/pre-construction?tender=00000000-0000-0000-0000-000000000000&section=tenders"));
        IntelligencePage page(container, &navigator, true);
        CorvaneTheme::apply(&page, CorvaneTheme::dark());
        page.resize(1280, 800);
        page.show();
        ASSERT_TRUE(waitFor([&] { return page.findChild<QWidget*>(QStringLiteral("portfolioEmpty")) != nullptr; }, 15000));
        EXPECT_EQ(page.controller().selectedTenderId(), std::nullopt);
        EXPECT_EQ(textsOf(&page, "portfolioEmptyTitle"), QStringList{QStringLiteral("No tenders being prepared")});
        // The empty card can show before the page has drawn its last load: wait for the button and
        // look the segment up once it stands.
        EXPECT_TRUE(waitFor([&] { return shown(&page, "addFirstTender"); }));
        corvane::testing::saveScreenshot(&page, QStringLiteral("preconstruction-empty-tenders"));
        ASSERT_TRUE(waitFor([&] { return segment(&page, PreconstructionSection::submitted) != nullptr; }));
        QTest::mouseClick(segment(&page, PreconstructionSection::submitted), Qt::LeftButton);
        ASSERT_TRUE(waitFor([&] { return textsOf(&page, "portfolioEmptyTitle") == QStringList{QStringLiteral("No submitted tenders")}; }));
        EXPECT_FALSE(shown(&page, "addFirstTender"));
        EXPECT_FALSE(shown(&page, "addExternalTender"));
        corvane::testing::saveScreenshot(&page, QStringLiteral("preconstruction-empty-submitted"));
    }

    // A site address is the one thing recorded for this tender besides its name and status, and it
    // accounts for the one ready record of four expected in its row.
    const QString tenderId = json::textOr(json::member(
        m_fixture.insert(QStringLiteral("intelligence_tenders"),
                         Json{{"workspace_id", m_workspaceId.toStdString()}, {"tender_name", "Mill Lane Depot"}, {"status", "estimating"},
                              {"site_address", "1 Mill Lane"}}),
        "id"));
    ProviderContainer container;
    bind(container, m_workspaceId, std::nullopt);
    RecordingNavigator navigator(QStringLiteral("/pre-construction?section=tenders"));
    IntelligencePage page(container, &navigator, true);
    page.resize(1280, 800);
    page.show();
    ASSERT_TRUE(waitFor([&] { return textsOf(&page, "tenderListReady") == QStringList{QStringLiteral("1 of 4 records ready")}; }, 15000));
    // A step status saved elsewhere (the workflow dashboard) reaches the row without a reload.
    m_fixture.sql(QStringLiteral("update intelligence_tenders set workflow_exceptions = '{\"step:programme:status\": \"na\"}'::jsonb "
                                 "where id = $1 returning id"),
                  {tenderId});
    // The update went straight to the database, past the app, so this tender's workflow is
    // invalidated to have it read again. The programme step marked "na" counts as ready, which
    // takes the row from 1 of 4 to 2 of 4.
    container.invalidate(design::tenderWorkflowProvider(tenderId));
    ASSERT_TRUE(waitFor([&] { return textsOf(&page, "tenderListReady") == QStringList{QStringLiteral("2 of 4 records ready")}; }, 10000))
        << textsOf(&page, "tenderListReady").join(QLatin1Char('|')).toStdString();
}

// While a dialog stands over the page, the sync pulse does not reload it.
TEST_F(LivePreconstructionPage, noRefreshRunsWhileADialogIsOpen) {
    m_fixture.insert(QStringLiteral("intelligence_tenders"),
                     Json{{"workspace_id", m_workspaceId.toStdString()}, {"tender_name", "Quay Pavilion"}, {"status", "estimating"}});
    corvane::testing::FaultProxy proxy{QUrl(corvane::testing::BackendEnvironment::get().url)};
    int tenderReads = 0;
    proxy.setRule([&](const corvane::testing::FaultProxy::Request& request) {
        // The register's read joins the leads; the rows' workflow reads do not.
        if (request.isTable("intelligence_tenders") && request.method == "GET" && request.target.contains("intelligence_opportunities")) {
            ++tenderReads;
        }
        return corvane::testing::FaultProxy::Fault::None;
    });
    backend::SupabaseClientOptions options;
    options.url = QUrl(proxy.url());
    options.anonKey = QString::fromLatin1(corvane::testing::BackendEnvironment::get().anonKey);
    backend::SupabaseClient proxied(options);
    corvane::testing::callAs(proxied, m_owner.token);
    ProviderContainer container;
    bind(container, m_workspaceId, std::nullopt);
    container.overrideWithValue(auth::supabaseProvider, &proxied);
    RecordingNavigator navigator(QStringLiteral("/pre-construction?section=tenders"));
    IntelligencePage page(container, &navigator, true);
    page.resize(1280, 800);
    page.show();
    ASSERT_TRUE(waitFor([&] { return shown(&page, "addExternalTender") != nullptr; }, 15000));
    // The button can stand before the records do. Waiting for a row as well makes sure the first
    // load has come through before reads are counted.
    ASSERT_TRUE(waitFor([&] { return !rowNames(&page).isEmpty(); }));
    QTest::mouseClick(shown(&page, "addExternalTender"), Qt::LeftButton);
    QDialog* dialog = corvane::testing::waitForDialog(&page, "addExternalTenderDialog");
    ASSERT_TRUE(dialog);
    // Taken once the dialog stands, so the reads of the first load are already in the number and a
    // difference can only come from what follows.
    const int before = tenderReads;
    container.set(backgroundSyncPulseProvider, container.read(backgroundSyncPulseProvider) + 1);
    QTest::qWait(300);
    EXPECT_EQ(tenderReads, before);
    EXPECT_FALSE(page.controller().isBackgroundRefreshing());
    dialog->reject();
    // Waits until the dialog has left the page's object tree, not merely until it is hidden,
    // before the next pulse is raised.
    ASSERT_TRUE(waitFor([&] { return page.findChild<QDialog*>(QStringLiteral("addExternalTenderDialog")) == nullptr; }));
    container.set(backgroundSyncPulseProvider, container.read(backgroundSyncPulseProvider) + 1);
    // The same kind of pulse now leads to a read, which shows that the open dialog was what held
    // the earlier one back. Waiting for the refresh to finish also keeps the page from being
    // destroyed in the middle of it.
    ASSERT_TRUE(waitFor([&] { return tenderReads > before && !page.controller().isBackgroundRefreshing(); }, 10000));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::preconstruction
