// The CVR page opened through the application's routes in a shown window and used as a person
// would, against the local backend: who may see it, the first set-up, saving, a failed load, the
// scope and period selectors, the metrics, the proposed margin, the risks panel, and the transfers
// and line histories the page opens.
#include "features/commercial/presentation/statement_page_company.h"

#include "app_shell/router/app_router.h"
#include "app_shell/router/app_routes.h"
#include "core/theme/corvane_theme.h"
#include "features/auth/data/auth_providers.h"
#include "features/cvr/presentation/cvr_metric_grid.h"
#include "features/cvr/presentation/cvr_page.h"
#include "features/cvr/presentation/cvr_page_controller.h"
#include "features/cvr/presentation/table/cvr_table_cells.h"
#include "features/design_review/data/action_log_portfolio.h"
#include "features/design_review/data/global_design_actions.h"
#include "features/permissions/data/permissions_providers.h"
#include "features/workspaces/data/workspace_providers.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "shared/widgets/corvane_logo.h"
#include "shared/widgets/modal_shade.h"
#include "support/layout_fit.h"
#include "support/screenshot.h"
#include "support/widget_lookup.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace corvane::cvr {
namespace {
namespace CORVANE_UNIT_ID {

using namespace Qt::Literals::StringLiterals;
using corvane::testing::StatementPageCompany;
using corvane::testing::waitFor;
using corvane::testing::TestUser;
using corvane::testing::waitForDialog;

// Gives the smallest stored record the page treats as live: a blank one with a period end and no
// closed_at. A project that already holds such a record opens straight onto the loaded CVR, so the
// tests that use it need not answer the first set-up dialog.
Json storedLiveRecord(const char* statementId) {
    CvrRecord record = CvrRecord::blank(QString::fromUtf8(statementId));
    record.periodEnding = QDate(2024, 4, 30);
    return record.toJson();
}

// A live record with two lines of £900 budget each, since the transfer dialogs need two lines to
// move value between. The ids matter as well as the descriptions: the page names a row after its
// line, so "walls" is found later as cvr-figures-line-walls.
Json storedTwoLineRecord(const char* statementId) {
    CvrRecord record = CvrRecord::blank(QString::fromUtf8(statementId));
    record.periodEnding = QDate(2024, 4, 30);
    for (const auto& [id, description] : {std::pair{"roof", "Roofing"}, std::pair{"walls", "Brickwork"}}) {
        CvrCostLine line;
        line.id = QString::fromUtf8(id);
        line.section = CvrSection::subcontractors;
        line.description = QString::fromUtf8(description);
        line.originalBudget = CvrMoney::fromPence(90000);
        record.lines.append(line);
    }
    return record.toJson();
}

// Builds the record as a live one and then writes closed_at straight into its JSON, which is what
// makes the page read it as closed. Its single line is what the closed view later counts as "1
// line".
Json storedClosedRecord(const char* statementId) {
    CvrRecord record = CvrRecord::blank(QString::fromUtf8(statementId));
    record.periodEnding = QDate(2024, 3, 31);
    CvrCostLine line;
    line.id = u"roof"_s;
    line.section = CvrSection::subcontractors;
    line.description = u"Roofing"_s;
    line.clientValue = CvrMoney::fromPence(120000);
    line.originalBudget = CvrMoney::fromPence(90000);
    record.lines = {line};
    Json json = record.toJson();
    json["closed_at"] = "2024-04-01T09:00:00.000Z";
    return json;
}

// Holds one page at a time in a shown host window. A test stores what the project should contain,
// calls open, waits for the body or dialog it expects, and then acts through real widgets found by
// object name. The company supplies the workspace, the provider container and the stored rows that
// the assertions read back.
class CvrPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Pins the clock between the two period ends used by the stored records, 31 March and 30
        // April 2024, so the results do not depend on the day the tests run.
        m_company.clock.setNow(DateTime::parse(u"2024-04-10T09:00:00"_s).value());
        CorvaneTheme::apply(&m_host, CorvaneTheme::dark());
        m_host.resize(1600, 1000);
        m_host.show();
    }
    // The page goes first, while the router and the company it was built from still exist. Closing
    // an edited page starts a final save that outlives the widget, so the wait lets that finish
    // before the fixture's members are destroyed under it.
    void TearDown() override {
        delete m_page;
        m_router.reset();
        waitFor([] { return !hasRunningFinalCvrSaves(); });
    }

    // Replaces any page already open, which lets a test open a second project or the same one
    // again. The order matters: the old page is deleted before the router that built it is
    // replaced. The result is null if the route builds something other than a CvrPage, so callers
    // assert on it.
    CvrPage* open(const QString& projectId, ProviderContainer* container = nullptr) {
        delete m_page;
        // The redirect callback returns no location, so the route is taken as asked and access is
        // decided by the page itself, not by the router.
        m_router = std::make_unique<AppRouter>(appRoutes(), [](const RouteState&) { return std::optional<QString>(); });
        m_router->setContainer(container ? container : &m_company.container);
        m_router->go(u"/projects/%1/cvr"_s.arg(projectId));
        // Builds the top entry of the navigation stack, the one go has just put there. The host
        // has no layout, so the page has to be sized and shown by hand below.
        m_page = qobject_cast<CvrPage*>(m_router->buildPage(m_router->stackSize() - 1, &m_host));
        if (m_page) {
            m_page->resize(m_host.size());
            m_page->show();
        }
        return m_page;
    }
    // The null check matters because m_page is a QPointer and clears itself when the page is
    // deleted.
    bool loaded() const { return m_page && m_page->body() == CvrPageBody::loaded; }
    // With the default type this answers whether any widget of that name exists, which the tests
    // use for panels that should be present or absent. It dereferences m_page, so a page must be
    // open.
    template <typename T = QWidget> T* find(const QString& name) const { return m_page->findChild<T*>(name); }
    QPushButton* button(const QString& name) const { return find<QPushButton>(name); }
    // Searches from the host window, not the page, and waits, because the dialogs appear some time
    // after the action that asks for them.
    QDialog* dialog(const char* name) { return waitForDialog(&m_host, name); }
    // A missing target is recorded as a failure and the click is skipped, but the ASSERT returns
    // from this helper alone: the calling test carries on to its next line.
    void click(QAbstractButton* target) const {
        ASSERT_TRUE(target);
        QTest::mouseClick(target, Qt::LeftButton);
    }
    // A combo box that does not exist gives an empty list, so a comparison with the expected items
    // fails with a readable difference instead of a crash.
    QStringList itemsOf(const QString& box) const {
        QStringList items;
        auto* combo = find<QComboBox>(box);
        for (int index = 0; combo && index < combo->count(); ++index) {
            items << combo->itemText(index);
        }
        return items;
    }
    // Tiles share one object name, so the right one is picked by its metricLabel property. An
    // unknown label gives an empty string, which differs from the dash a tile shows when it has no
    // figure.
    QString metricValue(const QString& label) const {
        for (QWidget* tile : m_page->findChildren<QWidget*>(u"cvrMetricTile"_s)) {
            if (tile->property("metricLabel").toString() == label) {
                return tile->findChild<QLabel*>(u"cvrMetricValue"_s)->text();
            }
        }
        return {};
    }
    // A session of the same workspace whose member record is that of `userId`.
    std::unique_ptr<ProviderContainer> sessionOf(const QString& userId) const {
        // Kept apart from the company's own container, so the page resolves the member record of
        // the given user while still using the same backend client and workspace. The caller owns
        // the result and must keep it alive for as long as a page opened with it.
        auto container = std::make_unique<ProviderContainer>();
        container->overrideWithValue(auth::supabaseProvider, &backend::supabase());
        container->overrideWithValue(auth::currentUserIdProvider, std::optional<QString>(userId));
        container->overrideWithValue(workspaces::activeWorkspaceProvider,
                                     std::optional<workspaces::Workspace>(
                                         workspaces::Workspace{m_company.workspaceId, u"Acme Build"_s, {}, {}}));
        return container;
    }

    // Members are destroyed in reverse order, so the host window goes before the router, and the
    // router before the company whose container it points to. Keep the company first.
    StatementPageCompany m_company;
    std::unique_ptr<AppRouter> m_router;
    QWidget m_host;
    QPointer<CvrPage> m_page;
};

// Runs the same project through six sessions that differ in who is asking. Access needs an active
// member record with commercial rights or the company admin's standing; the remaining cases,
// including a lookup that throws, must end on the denied panel.
TEST_F(CvrPageTest, commercialAccessDecidesBetweenTheCvrAndTheDeniedPanel) {
    const QString site = m_company.project();
    // With a record already stored, a granted user reaches the loaded page without the set-up
    // dialog coming into it.
    m_company.storeRow(site, Json{{"cvr_records", Json::array({storedLiveRecord("project-statement")})}});
    const TestUser commercial = m_company.fixture.createUser(u"commercial"_s);
    m_company.fixture.addMember(m_company.workspaceId, commercial, Json{{"can_view_commercial", true}});
    const TestUser plain = m_company.fixture.createUser(u"plain"_s);
    m_company.fixture.addMember(m_company.workspaceId, plain, Json{{"can_view_commercial", false}});
    const TestUser inactive = m_company.fixture.createUser(u"inactive"_s);
    // The commercial flag is deliberately true here, so a refusal can come from nothing but the
    // inactive status.
    m_company.fixture.addMember(m_company.workspaceId, inactive, Json{{"can_view_commercial", true}, {"status", "inactive"}});
    // Exists as a user but is not added to the workspace, which gives the case with no member
    // record at all.
    const TestUser outsider = m_company.fixture.createUser(u"outsider"_s);

    struct Case {
        const char* who;
        QString userId;
        bool failedLookup;
        bool granted;
    };
    // The failed lookup uses the admin's id, the same one that is granted in the first case, so
    // the thrown error is the sole difference between the two and an error must count as a
    // refusal.
    const Case cases[] = {
        {"company admin", m_company.owner.id, false, true},   {"commercial member", commercial.id, false, true},
        {"member without access", plain.id, false, false},    {"inactive member", inactive.id, false, false},
        {"no member record", outsider.id, false, false},      {"failed lookup", m_company.owner.id, true, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.who);
        std::unique_ptr<ProviderContainer> session = sessionOf(each.userId);
        if (each.failedLookup) {
            session->overrideWith(permissions::currentWorkspaceMemberProvider,
                                  [](Ref) -> QCoro::Task<std::optional<permissions::WorkspaceMember>> {
                                      throw std::runtime_error("The member lookup failed.");
                                      // Not reached, but its co_return makes the lambda a
                                      // coroutine. The exception is therefore carried by the
                                      // returned task and surfaces when that is awaited, as a
                                      // failing query would, instead of being thrown at the call.
                                      co_return std::nullopt;
                                  });
        }
        ASSERT_TRUE(open(site, session.get()));
        // Waits for either outcome, so a wrong decision fails at the comparison below with the
        // case named, not as a timeout here.
        ASSERT_TRUE(waitFor([&] {
            return m_page->body() == CvrPageBody::loaded || m_page->body() == CvrPageBody::accessDenied;
        }));
        EXPECT_EQ(m_page->body() == CvrPageBody::loaded, each.granted);
        if (!each.granted) {
            auto* title = find<QLabel>(u"cvrAccessDeniedTitle"_s);
            ASSERT_TRUE(title);
            EXPECT_EQ(title->text(), u"Commercial access required"_s);
            if (QString::fromUtf8(each.who) == u"member without access"_s) {
                QTest::qWait(100);
                corvane::testing::saveScreenshot(&m_host, u"cvr-page-access-denied"_s);
            }
            click(button(u"cvrReturnToDashboard"_s));
            EXPECT_EQ(m_router->location(), u"/dashboard"_s);
        }
        // The page and router point into this round's session, which is destroyed at the end of
        // the loop body, so both have to go before it does.
        delete m_page;
        m_router.reset();
    }
}

// Follows a project with no CVR through its first visit: the loading header, the set-up dialog
// over the drawn page, the default choice and its save. A second visit then has to find the stored
// record and ask nothing.
TEST_F(CvrPageTest, aFirstOpeningOffersTheSetUpOnceAndTheDefaultIsSavedForNextTime) {
    const QString site = m_company.project();
    ASSERT_TRUE(open(site));
    // Read immediately after open, before any wait lets events run, so these checks catch the
    // header in its loading state. Any wait placed above them could let the load finish first.
    const DesktopPortalShell::Options& opening = m_page->shell()->options();
    EXPECT_EQ(opening.title, u"Cost Value Reconciliation"_s);
    EXPECT_EQ(opening.subtitle, u"Loading project profitability."_s);
    EXPECT_TRUE(opening.actions.isEmpty());

    QDialog* setup = dialog("cvrInitialSetupDialog");
    ASSERT_TRUE(setup);
    EXPECT_TRUE(loaded()) << "the dialog comes over the drawn CVR";
    EXPECT_EQ(setup->width(), 560);
    EXPECT_EQ(m_page->shell()->options().subtitle, u"Riverside Depot / CVR"_s);
    EXPECT_EQ(button(u"cvrSave"_s)->text(), u"Save"_s);
    QTest::qWait(100);
    corvane::testing::saveScreenshotOver(&m_host, setup, u"cvr-page-set-up"_s);
    // The page waits dimmed under the question, its headline figures read whole.
    EXPECT_TRUE(modalShadeOf(&m_host));
    auto* headline = m_page->findChild<CvrMetricGrid*>();
    ASSERT_TRUE(headline);
    const QStringList cut = corvane::testing::cutOrElidedText(headline);
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();

    // Choosing the default both closes the question and starts the save. The shade and the
    // "Saving" label are checked with no wait in between, so both must change within the click
    // itself.
    click(setup->findChild<QPushButton*>(u"cvrInitialSetupDefault"_s));
    EXPECT_FALSE(modalShadeOf(&m_host)) << "the shade goes with the question";
    EXPECT_EQ(button(u"cvrSave"_s)->text(), u"Saving"_s);
    ASSERT_TRUE(waitFor([&] { return button(u"cvrSave"_s)->text() == u"Saved"_s; }));
    EXPECT_EQ(button(u"cvrSave"_s)->toolTip(),
              u"Saved securely to Supabase. Linked Financial Statement and Labour Model values are reconciled."_s);
    // Reads the backend instead of the page, so the "Saved" label is backed by exactly one stored
    // record.
    EXPECT_EQ(m_company.storedDocument(site)["cvr_records"].size(), 1u);

    ASSERT_TRUE(open(site));
    ASSERT_TRUE(waitFor([&] { return loaded(); }));
    // Lets anything still queued run first; otherwise a prompt that was about to appear would be
    // missed by the two checks that it did not.
    QApplication::processEvents();
    EXPECT_FALSE(m_page->setupPrompted());
    EXPECT_FALSE(m_host.findChild<QDialog*>(u"cvrInitialSetupDialog"_s));
    EXPECT_EQ(button(u"cvrSave"_s)->text(), u"Saved"_s);
}

// Three visits to the set-up: dismissed and left alone, dismissed and then edited, and finally
// answered with a duplicate in another project. Merely looking at a project must store nothing,
// while an edit must survive the page being closed without a save.
TEST_F(CvrPageTest, aDismissedSetUpLeavesTheCvrUnsavedAndDuplicatingStartsTheCopy) {
    const QString site = m_company.project();
    ASSERT_TRUE(open(site));
    QDialog* setup = dialog("cvrInitialSetupDialog");
    ASSERT_TRUE(setup);
    setup->reject();
    ASSERT_TRUE(waitFor([&] { return !m_host.findChild<QDialog*>(u"cvrInitialSetupDialog"_s); }));
    // Any change that makes the page draw again would do. Without one, the check that the dialog
    // is not offered a second time on the same page would have nothing to provoke it.
    m_page->controller()->toggleRisksExpanded();
    QApplication::processEvents();
    EXPECT_FALSE(m_host.findChild<QDialog*>(u"cvrInitialSetupDialog"_s)) << "offered once per page";
    EXPECT_FALSE(m_page->controller()->isSaved());
    EXPECT_TRUE(m_company.row(site).is_null()) << "nothing was stored";

    // Nor does the page closing: the dismissed set-up is offered again next time.
    delete m_page;
    // Reading the row straight after the close could miss a save still on its way, so the absence
    // is checked once no final save is running.
    ASSERT_TRUE(waitFor([] { return !hasRunningFinalCvrSaves(); }));
    EXPECT_TRUE(m_company.row(site).is_null()) << "closing stored nothing";
    ASSERT_TRUE(open(site));
    setup = dialog("cvrInitialSetupDialog");
    ASSERT_TRUE(setup) << "offered again";
    setup->reject();
    ASSERT_TRUE(waitFor([&] { return !m_host.findChild<QDialog*>(u"cvrInitialSetupDialog"_s); }));

    // Edited, the record is stored as the page closes, so the next project offers it to copy from.
    m_page->controller()->openRecord()->proposedMarginPercent = 12;
    // The line above edits the record in place, and this call tells the controller about it. It is
    // what separates this close, which stores a row, from the earlier one, which did not.
    m_page->controller()->changed();
    delete m_page;
    // Both conditions are needed: no save left running, and a row to show for it. The next project
    // is opened after this so that there is a stored CVR to copy from.
    ASSERT_TRUE(waitFor([&] { return !hasRunningFinalCvrSaves() && !m_company.row(site).is_null(); }));
    const QString next = m_company.project(Json::object(), u"Harbour Works"_s);
    ASSERT_TRUE(open(next));
    setup = dialog("cvrInitialSetupDialog");
    ASSERT_TRUE(setup);
    click(setup->findChild<QPushButton*>(u"cvrInitialSetupDuplicate"_s));
    QDialog* chooser = dialog("cvrDuplicateDialog");
    ASSERT_TRUE(chooser) << "the duplication started";
    EXPECT_EQ(chooser->findChild<QLabel*>(u"cvrDuplicateProject"_s)->text(), u"Riverside Depot"_s);
    chooser->reject();
}

// The load is made to fail by the shape of the stored document, then the document is mended behind
// the open page. The retry has to read it afresh on the same page, with no reopening.
TEST_F(CvrPageTest, aFailedLoadShowsItsErrorAndTryAgainLoadsOnceTheDocumentIsReadable) {
    const QString site = m_company.project();
    // The records are stored as an object where the other tests store an array, so the row exists
    // but cannot be read as a list of CVRs.
    m_company.storeRow(site, Json{{"cvr_records", Json{{"oops", 1}}}});
    ASSERT_TRUE(open(site));
    ASSERT_TRUE(waitFor([&] { return m_page->body() == CvrPageBody::loadFailed; }));
    auto* error = find<QLabel>(u"cvrLoadError"_s);
    ASSERT_TRUE(error);
    EXPECT_FALSE(error->text().isEmpty());

    // Overwrites the whole stored document in place for the row already there; $1 is the project
    // and $2 the new JSON.
    m_company.fixture.sql(u"UPDATE public.commercial_statements SET statement_json = $2::jsonb WHERE project_id = $1::uuid "
                          "RETURNING project_id"_s,
                          {site, json::dump(Json{{"cvr_records", Json::array({storedLiveRecord("project-statement")})}})});
    click(button(u"cvrTryAgain"_s));
    ASSERT_TRUE(waitFor([&] { return loaded(); }));
    EXPECT_EQ(button(u"cvrSave"_s)->text(), u"Saved"_s);
}

// Covers both selectors. A project with one statement lists that one alone, while two statements
// add "Combined project" after them. Choosing the closed period then swaps the editable page for a
// review that cannot be changed.
TEST_F(CvrPageTest, theScopeOffersCombinedOnlyWithTwoStatementsAndAClosedPeriodIsReadOnly) {
    const QString single = m_company.project(Json::object(), u"Single Works"_s);
    m_company.storeRow(single, Json{{"financial_statements", Json::array({Json{{"id", "fs-a"}, {"name", "Phase A"}}})},
                                    {"cvr_records", Json::array({storedLiveRecord("fs-a")})}});
    ASSERT_TRUE(open(single));
    ASSERT_TRUE(waitFor([&] { return loaded(); }));
    EXPECT_EQ(itemsOf(u"cvrScope"_s), (QStringList{u"Phase A"_s}));

    const QString site = m_company.project();
    // The closed record is stored ahead of the live one, yet the period box must list the live
    // period first, so the order shown does not simply follow storage. Both records belong to
    // Phase A, which is the scope the page opens on.
    m_company.storeRow(site, Json{{"financial_statements", Json::array({Json{{"id", "fs-a"}, {"name", "Phase A"}},
                                                                        Json{{"id", "fs-b"}, {"name", "Phase B"}}})},
                                  {"cvr_records", Json::array({storedClosedRecord("fs-a"), storedLiveRecord("fs-a")})}});
    ASSERT_TRUE(open(site));
    ASSERT_TRUE(waitFor([&] { return loaded(); }));
    EXPECT_EQ(itemsOf(u"cvrScope"_s), (QStringList{u"Phase A"_s, u"Phase B"_s, u"Combined project"_s}));
    EXPECT_EQ(itemsOf(u"cvrPeriod"_s), (QStringList{u"LIVE · 30 Apr 2024"_s, u"CLOSED · 31 Mar 2024"_s}));
    EXPECT_TRUE(find(u"cvrRiskPanel"_s));
    EXPECT_TRUE(find(u"cvrClosePeriod"_s));

    auto* period = find<QComboBox>(u"cvrPeriod"_s);
    period->setCurrentIndex(1);
    // Changing the index from code does not emit activated, which Qt sends for a user's choice.
    // The test sends it so that the page hears the selection as it would from a person.
    emit period->activated(1);
    ASSERT_TRUE(waitFor([&] { return find(u"cvrClosedBanner"_s) != nullptr; }));
    // The banner appearing does not prove that the live panels have already gone, so a short pause
    // comes before the checks for their absence.
    QTest::qWait(100);
    EXPECT_FALSE(find(u"cvrRiskPanel"_s));
    EXPECT_FALSE(find(u"cvrSections"_s));
    EXPECT_FALSE(find(u"cvrClosePeriod"_s));
    // The margin stays on show in a closed period but takes no input, unlike the risks panel, the
    // sections and the close button, which are absent.
    EXPECT_TRUE(find<QLineEdit>(u"cvrProposedMargin"_s)->isReadOnly());
    EXPECT_EQ(find<QLabel>(u"cvrClosedBannerTitle"_s)->text(), u"Closed CVR period · 31 March 2024"_s);
    EXPECT_EQ(find<QLabel>(u"cvrReviewLineCount"_s)->text(), u"1 line"_s);
    EXPECT_EQ(button(u"cvrSave"_s)->text(), u"Closed period"_s);
    EXPECT_FALSE(button(u"cvrSave"_s)->isEnabled());
    corvane::testing::saveScreenshot(&m_host, u"cvr-page-closed-period"_s);
}

// Checks the tiles inside the real page, where the shell around them takes part of the width. The
// expectation does not stop the loop, so one run reports the faults at each width together with
// the column count in use.
TEST_F(CvrPageTest, theMetricTilesReadWholeAtEveryWidth) {
    const QString site = m_company.project();
    m_company.storeRow(site, Json{{"cvr_records", Json::array({storedLiveRecord("project-statement")})}});
    ASSERT_TRUE(open(site));
    ASSERT_TRUE(waitFor([&] { return loaded(); }));
    for (const int width : {700, 720, 960, 1280, 1600}) {
        m_host.resize(width, 1000);
        // The page was sized by hand when opened and does not follow the host, so both have to be
        // resized.
        m_page->resize(width, 1000);
        QTest::qWait(100);
        auto* grid = m_page->findChild<CvrMetricGrid*>();
        ASSERT_TRUE(grid);
        const QString name = QStringLiteral("cvr-page-metrics-%1").arg(width);
        corvane::testing::saveScreenshot(&m_host, name);
        // Two separate faults are collected: text cut or elided within its label, and content
        // running past the right edge.
        QStringList faults = corvane::testing::cutOrElidedText(grid);
        faults << corvane::testing::clippedOnTheRight(grid);
        EXPECT_TRUE(faults.isEmpty()) << name.toStdString() << " (" << grid->columns() << " columns):\n"
                                      << faults.join(QLatin1Char('\n')).toStdString();
    }
}

// Tests the grid alone, without a page or backend, so that it can be held at eight columns. Every
// tile gets the same long amount, £1,245,000.00, so that labels and values are under pressure
// together.
TEST(CvrMetricGridFit, eightToARowFromTheNarrowestWidthKeepEveryLabelWhole) {
    QWidget host;
    auto* grid = new CvrMetricGrid(&host);
    QList<CvrMetric> metrics;
    for (const char* label : {"Current agreed value", "CVR client income", "Income difference", "Approved variations",
                              "Pending variations", "Forecast final cost", "Forecast profit", "Overall profit %"}) {
        metrics.append({QString::fromLatin1(label), QStringLiteral("\u00A31,245,000.00"), QString(), QStringLiteral("payments"),
                        QColor(0x0EA5E9), CvrRag::green});
    }
    grid->display(metrics);
    host.show();
    for (const int width : {1500, 1600}) {
        host.resize(width, 300);
        // No layout manages the grid here, so its height is asked for at the new width; a height
        // left from another width could cut the tiles for a reason unrelated to the labels.
        grid->resize(width, grid->heightForWidth(width));
        QApplication::processEvents();
        // Stops the test if the grid chose fewer columns, since text that fits in wider tiles
        // would say nothing about eight to a row.
        ASSERT_EQ(grid->columns(), 8);
        const QStringList faults = corvane::testing::cutOrElidedText(grid);
        EXPECT_TRUE(faults.isEmpty()) << width << ":\n" << faults.join(QLatin1Char('\n')).toStdString();
        corvane::testing::saveScreenshot(&host, QStringLiteral("cvr-metric-grid-8-columns-%1").arg(width));
    }
}

// First checks that the grid narrows with the page, then types a series of margins into one field.
// Text that is refused shows its error but leaves the record on the last percentage accepted.
TEST_F(CvrPageTest, theMetricsFollowTheWidthAndTheProposedMarginKeepsTheLastAcceptedValue) {
    const QString site = m_company.project();
    m_company.storeRow(site, Json{{"cvr_records", Json::array({storedLiveRecord("project-statement")})}});
    ASSERT_TRUE(open(site));
    ASSERT_TRUE(waitFor([&] { return loaded(); }));
    QTest::qWait(100);
    EXPECT_EQ(metricValue(u"Forecast final cost"_s), u"£0.00"_s);
    EXPECT_EQ(metricValue(u"Overall profit %"_s), u"\u2014"_s) << "no margin without a cost";
    corvane::testing::saveScreenshot(&m_host, u"cvr-page-live-1600"_s);
    m_host.resize(900, 1000);
    m_page->resize(900, 1000);
    QTest::qWait(100);
    auto* grid = m_page->findChild<CvrMetricGrid*>();
    ASSERT_TRUE(grid);
    // The comparison with cvrMetricColumns ties the grid to the shared rule at its own width,
    // which may be less than the page's 900. The bound below it holds whatever that rule returns.
    EXPECT_EQ(grid->columns(), cvrMetricColumns(grid->width()));
    EXPECT_LE(grid->columns(), 2);
    corvane::testing::saveScreenshot(&m_host, u"cvr-page-live-900"_s);

    auto* margin = find<QLineEdit>(u"cvrProposedMargin"_s);
    auto* error = find<QLabel>(u"cvrProposedMarginError"_s);
    EXPECT_EQ(margin->text(), u"15"_s);
    // "kept" is the value the record must hold after the typing, which for refused text is the one
    // from before. The cases run in order on one page, so "abc" and the empty text still expect
    // the 100 left by earlier rows.
    struct Typed {
        const char* text;
        bool refused;
        double kept;
    };
    // Typed key by key, "100.5" passes through "100", the last value accepted.
    for (const Typed& each : {Typed{"-100", false, -100}, Typed{"100", false, 100}, Typed{"100.5", true, 100},
                              Typed{"abc", true, 100}, Typed{"", true, 100}}) {
        SCOPED_TRACE(each.text);
        margin = find<QLineEdit>(u"cvrProposedMargin"_s);
        error = find<QLabel>(u"cvrProposedMarginError"_s);
        margin->selectAll();
        // Empties the field as a person would, so each case starts from nothing. For the last case
        // this key press is the entire edit, as no characters follow it.
        QTest::keyClick(margin, Qt::Key_Backspace);
        QTest::keyClicks(margin, QString::fromUtf8(each.text));
        // Asks whether the label is shown relative to the page, so the answer does not depend on
        // the state of the window around it.
        EXPECT_EQ(error->isVisibleTo(m_page), each.refused);
        if (each.refused) {
            EXPECT_EQ(error->text(), u"Enter a percentage from -100 to 100"_s);
        }
        EXPECT_EQ(m_page->controller()->record()->proposedMarginPercent, each.kept);
    }
    EXPECT_EQ(find<QLineEdit>(u"cvrProposedMargin"_s), margin) << "the field is kept while typing";
}

// Income with no cost forecast is no margin: the page shows none rather than a green 100%.
TEST_F(CvrPageTest, anEmptyCvrShowsNoMarginAndACostBringsItBack) {
    // The contract value is in pounds and becomes the £45,000.00 agreed value, giving the page
    // income while the stored record has no cost lines.
    const QString site = m_company.project(Json{{"contract_value", 45000}});
    m_company.storeRow(site, Json{{"cvr_records", Json::array({storedLiveRecord("project-statement")})}});
    ASSERT_TRUE(open(site));
    ASSERT_TRUE(waitFor([&] { return loaded(); }));
    QTest::qWait(100);
    EXPECT_EQ(metricValue(u"Current agreed value"_s), u"£45,000.00"_s);
    EXPECT_EQ(metricValue(u"Forecast final cost"_s), u"£0.00"_s);
    EXPECT_EQ(metricValue(u"Overall profit %"_s), u"\u2014"_s);
    EXPECT_EQ(find<QLabel>(u"cvrForecastMargin"_s)->text(), u"Forecast margin: \u2014"_s);
    EXPECT_EQ(find<QLabel>(u"cvrMarginDistance"_s)->text(), u"No costs recorded yet"_s);
    // A missing margin must not be coloured as good news, so the distance label is checked for its
    // colour as well as its words.
    EXPECT_NE(find<QLabel>(u"cvrMarginDistance"_s)->property("colour").toString(), cvr_colours::green.name());
    corvane::testing::saveScreenshot(&m_host, u"cvr-page-empty-margin"_s);

    CvrCostLine roofing;
    roofing.id = u"roof"_s;
    roofing.section = CvrSection::subcontractors;
    roofing.description = u"Roofing"_s;
    roofing.actualCost = CvrMoney::fromPounds(9000);
    m_page->controller()->openRecord()->lines.append(roofing);
    m_page->controller()->changed();
    // With £45,000 of income and £9,000 of cost, profit is £36,000, which is 80.0%. Against the
    // default proposed margin of 15% that is 65.0 points ahead. The wait is for the page to redraw
    // after the controller is told of the change.
    ASSERT_TRUE(waitFor([&] { return metricValue(u"Overall profit %"_s) == u"80.0%"_s; })) << metricValue(u"Overall profit %"_s).toStdString();
    EXPECT_EQ(find<QLabel>(u"cvrMarginDistance"_s)->text(), u"65.0 percentage points ahead of proposed"_s);
}

// Works through the life of the list on one page, so each step relies on the items left by the one
// before: an opportunity of £150, then a risk of £400, an edit cancelled, an edit saved and a
// deletion.
TEST_F(CvrPageTest, risksAreAddedEditedAndDeletedFromThePanel) {
    const QString site = m_company.project();
    m_company.storeRow(site, Json{{"cvr_records", Json::array({storedLiveRecord("project-statement")})}});
    ASSERT_TRUE(open(site));
    ASSERT_TRUE(waitFor([&] { return loaded(); }));
    EXPECT_EQ(find<QLabel>(u"cvrRiskSummaryLine"_s)->text(), u"0 items · risk £0.00 · opportunity £0.00"_s);
    click(button(u"cvrRiskToggle"_s));
    ASSERT_TRUE(waitFor([&] { return button(u"cvrAddOpportunity"_s) != nullptr; }));
    EXPECT_TRUE(find(u"cvrRiskEmpty"_s));

    click(button(u"cvrAddOpportunity"_s));
    QDialog* editor = dialog("cvrRiskEditorDialog");
    ASSERT_TRUE(editor);
    auto* type = editor->findChild<QComboBox*>(u"cvrRiskEditorType"_s);
    EXPECT_EQ(type->currentText(), u"Opportunity · increases projected profit"_s);
    // Spaces alone must count as no description. The value typed beside them is valid, so the
    // refusal can come from the description and nothing else, and the editor stays open for the
    // correction below.
    QTest::keyClicks(editor->findChild<QLineEdit*>(u"cvrRiskEditorDescription"_s), u"   "_s);
    QTest::keyClicks(editor->findChild<QLineEdit*>(u"cvrRiskEditorValue"_s), u"150"_s);
    click(editor->findChild<QPushButton*>(u"cvrRiskEditorConfirm"_s));
    auto* error = editor->findChild<QLabel*>(u"cvrRiskEditorError"_s);
    EXPECT_TRUE(error->isVisible());
    EXPECT_EQ(error->text(), u"Enter a description and an impact value above zero."_s);
    QTest::qWait(100);
    corvane::testing::saveScreenshotOver(&m_host, editor, u"cvr-page-risk-editor-error"_s);
    QTest::keyClicks(editor->findChild<QLineEdit*>(u"cvrRiskEditorDescription"_s), u"Value engineering"_s);
    click(editor->findChild<QPushButton*>(u"cvrRiskEditorConfirm"_s));
    ASSERT_TRUE(waitFor([&] { return m_page->controller()->record()->risksAndOpportunities.size() == 1; }));

    click(button(u"cvrAddRisk"_s));
    editor = dialog("cvrRiskEditorDialog");
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor->findChild<QLineEdit*>(u"cvrRiskEditorDescription"_s), u"Delay"_s);
    QTest::keyClicks(editor->findChild<QLineEdit*>(u"cvrRiskEditorValue"_s), u"400"_s);
    click(editor->findChild<QPushButton*>(u"cvrRiskEditorConfirm"_s));
    ASSERT_TRUE(waitFor([&] { return m_page->controller()->record()->risksAndOpportunities.size() == 2; }));
    QApplication::processEvents();
    QStringList totals;
    for (QWidget* tile : m_page->findChildren<QWidget*>(u"cvrRiskTotal"_s)) {
        if (tile->property("totalLabel").toString() == u"Net difference"_s) {
            auto* value = tile->findChild<QLabel*>(u"cvrRiskTotalValue"_s);
            // The opportunity adds and the risk takes away: £150 less £400 is -£250, shown in red
            // because it is below zero.
            EXPECT_EQ(value->text(), u"-£250.00"_s);
            EXPECT_EQ(value->property("colour").toString(), cvr_colours::red.name());
        }
    }
    QTest::qWait(100);
    corvane::testing::saveScreenshot(&m_host, u"cvr-page-risks-expanded"_s);

    // A type changed in the editor and cancelled leaves the item as it was, in its place.
    const CvrRiskOpportunity first = m_page->controller()->record()->risksAndOpportunities.first();
    QList<QToolButton*> edits = m_page->findChildren<QToolButton*>(u"cvrRiskEdit"_s);
    ASSERT_EQ(edits.size(), 2);
    click(edits.first());
    editor = dialog("cvrRiskEditorDialog");
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->findChild<QLineEdit*>(u"cvrRiskEditorValue"_s)->text(), u"150.00"_s);
    editor->findChild<QComboBox*>(u"cvrRiskEditorType"_s)->setCurrentIndex(0);
    click(editor->findChild<QPushButton*>(u"cvrRiskEditorCancel"_s));
    ASSERT_TRUE(waitFor([&] { return !m_host.findChild<QDialog*>(u"cvrRiskEditorDialog"_s); }));
    EXPECT_EQ(m_page->controller()->record()->risksAndOpportunities.first(), first);

    // Saving an edit keeps the item's id and place; the value is rounded to the penny.
    const CvrRiskOpportunity second = m_page->controller()->record()->risksAndOpportunities.last();
    // Looked up again because the panel may have been drawn anew since the last dialog, which
    // would leave the earlier pointers stale.
    edits = m_page->findChildren<QToolButton*>(u"cvrRiskEdit"_s);
    ASSERT_EQ(edits.size(), 2);
    click(edits.last());
    editor = dialog("cvrRiskEditorDialog");
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->findChild<QPushButton*>(u"cvrRiskEditorConfirm"_s)->text(), u"Save changes"_s);
    auto* value = editor->findChild<QLineEdit*>(u"cvrRiskEditorValue"_s);
    value->clear();
    QTest::keyClicks(value, u"12.505"_s);
    click(editor->findChild<QPushButton*>(u"cvrRiskEditorConfirm"_s));
    // 12.505 pounds is 1250.5 pence and the half penny rounds up, giving 1251. The wait matters
    // because the record changes after the confirming click has returned.
    ASSERT_TRUE(waitFor([&] { return m_page->controller()->record()->risksAndOpportunities.last().value.pence() == 1251; }));
    EXPECT_EQ(m_page->controller()->record()->risksAndOpportunities.last().id, second.id);
    EXPECT_EQ(m_page->controller()->record()->risksAndOpportunities.size(), 2);

    QList<QToolButton*> deletes = m_page->findChildren<QToolButton*>(u"cvrRiskDelete"_s);
    ASSERT_EQ(deletes.size(), 2);
    // The click removes the item with no question to answer. Deleting the first leaves the risk,
    // which shows that the button acts on its own row.
    click(deletes.first());
    ASSERT_TRUE(waitFor([&] { return m_page->controller()->record()->risksAndOpportunities.size() == 1; }));
    EXPECT_EQ(m_page->controller()->record()->risksAndOpportunities.first().description, u"Delay"_s);
}

// Checks that the page's own buttons and cells reach the dialogs; what the dialogs then do to the
// lines is not exercised here, and each one opened is dismissed.
TEST_F(CvrPageTest, transfersAndALinesCostHistoryOpenTheirDialogsFromThePage) {
    const QString site = m_company.project();
    m_company.storeRow(site, Json{{"cvr_records", Json::array({storedTwoLineRecord("project-statement")})}});
    ASSERT_TRUE(open(site));
    ASSERT_TRUE(waitFor([&] { return loaded() && button(u"cvrTransfers"_s) != nullptr; }));
    QPushButton* transfers = button(u"cvrTransfers"_s);
    EXPECT_TRUE(transfers->isEnabled());
    click(transfers);
    QDialog* menu = dialog("cvrTransferMenuDialog");
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->windowTitle(), u"What would you like to transfer?"_s);
    click(menu->findChild<QPushButton*>(u"cvrTransferMenuBudget"_s));
    ASSERT_TRUE(waitFor([&] { return !m_host.findChild<QDialog*>(u"cvrTransferMenuDialog"_s); }));
    QDialog* budget = nullptr;
    ASSERT_TRUE(waitFor([&] {
        // Accepts any visible dialog other than the menu and then recognises it by its line
        // picker. If that is missing, the failure prints the name of the dialog that did open.
        for (QDialog* each : m_host.findChildren<QDialog*>()) {
            if (each->isVisible() && each->objectName() != u"cvrTransferMenuDialog"_s) {
                budget = each;
            }
        }
        return budget != nullptr;
    }));
    EXPECT_TRUE(budget->findChild<QWidget*>(u"cvrTransferLinePicker"_s)) << budget->objectName().toStdString();
    budget->reject();
    // Waits until no dialog is left at all, so that nothing stands over the page when the cost
    // cell is clicked.
    ASSERT_TRUE(waitFor([&] { return m_host.findChildren<QDialog*>().isEmpty(); }));

    QWidget* row = find(u"cvr-figures-line-walls"_s);
    ASSERT_TRUE(row);
    auto* costHistory = row->findChild<CostHistoryCell*>();
    ASSERT_TRUE(costHistory);
    // The click is aimed at the box inside the history cell, because that inner widget is the one
    // that answers the mouse.
    auto* costCell = costHistory->findChild<CvrCellBox*>();
    ASSERT_TRUE(costCell);
    QTest::mouseClick(costCell, Qt::LeftButton);
    QDialog* history = dialog("cvrHistoryDialog");
    ASSERT_TRUE(history);
    EXPECT_EQ(history->windowTitle(), u"Brickwork \u00b7 cost history"_s);
    history->reject();
}

// Watches two providers that other screens read and requires both to change after a save from this
// page. Without that, those screens would go on showing figures from before the save.
TEST_F(CvrPageTest, aSaveMarksTheReviewLogsStatementsAndSummariesStale) {
    const QString site = m_company.project();
    const projects::Project project = m_company.loadProject(site);
    const auto statements = design::portfolioStateBatchProvider(u"commercial_statements"_s);
    const auto summary = design::actionProjectSummaryProvider(design::ActionSummaryProject{project});
    int statementChanges = 0;
    int summaryChanges = 0;
    // Both handles stay in scope to the end of the test, so the listeners remain attached while
    // the page opens and saves.
    const auto heldStatements = m_company.container.listen(statements, [&](const auto&) { ++statementChanges; });
    const auto heldSummary = m_company.container.listen(summary, [&](const auto&) { ++summaryChanges; });
    // Lets the first loads settle, with a longer limit than the other waits, since their own
    // notifications would otherwise be mistaken for the effect of the save.
    ASSERT_TRUE(waitFor([&] {
        return !m_company.container.read(statements).isBusy() && !m_company.container.read(summary).isBusy();
    }, 20000));

    ASSERT_TRUE(open(site));
    QDialog* setup = dialog("cvrInitialSetupDialog");
    ASSERT_TRUE(setup);
    // Counting restarts immediately before the save, so that changes caused by loading or by
    // opening the page do not satisfy the final check.
    statementChanges = 0;
    summaryChanges = 0;
    click(setup->findChild<QPushButton*>(u"cvrInitialSetupDefault"_s));
    ASSERT_TRUE(waitFor([&] { return button(u"cvrSave"_s)->text() == u"Saved"_s; }));
    EXPECT_TRUE(waitFor([&] { return statementChanges > 0 && summaryChanges > 0; }));
}

} // namespace CORVANE_UNIT_ID
} // namespace

} // namespace corvane::cvr
