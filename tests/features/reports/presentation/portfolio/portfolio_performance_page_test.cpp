// The portfolio performance page over the local backend, used as an administrator and as a plain
// member would.
#include "features/reports/data/portfolio/portfolio_performance_data_provider.h"
#include "features/reports/presentation/portfolio/portfolio_performance_page.h"
#include "features/reports/data/portfolio_pdf/preconstruction_report_pdf_service.h"

#include "features/actions/presentation/pdf/record_pdf_checks.h"
#include "support/platform/fake_file_dialogs.h"

#include "features/actions/data/saving/fault_proxy.h"
#include "features/workspaces/data/workspace_member_session.h"

#include "portfolio_view_lookup.h"

#include "backend/support/backend_fixture.h"
#include "core/async/run_to_completion.h"
#include "core/backend/backend_test_client.h"
#include "core/backend/supabase_client.h"
#include "core/navigation/page_navigator.h"
#include "core/state/provider_container.h"
#include "core/storage/app_preferences.h"
#include "core/theme/corvane_theme.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "support/screenshot.h"
#include "support/temp_app_data.h"
#include "support/wait_for.h"
#include "support/widget_lookup.h"
#include "support/zone_scope.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QFile>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <qcoro/qcorotimer.h>

#include "support/qstring_printer.h"

using namespace corvane;
using namespace corvane::reports;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// Records where the page navigates instead of opening anything, so a test can read the target from
// `shown`. The extra argument of go() is dropped, and there is no history to pop.
class PortfolioAddress final : public PageNavigator {
public:
    void go(const QString& location, std::any) override { shown = location; }
    bool pop() override { return false; }
    bool canPop() const override { return false; }
    QString location() const override { return shown; }
    QString shown = QStringLiteral("/portfolio-performance");
};

// What the page handed to the report producer in one call, copied so that it can still be checked
// after the producer's coroutine has ended.
struct ProducedReport {
    QList<PortfolioLeadReportSummary> leads;
    preconstruction::PreconstructionReportOptions options;
    QList<PortfolioProjectReportSummary> projects;
    QList<preconstruction::PreconstructionTenderSummary> tenders;
};

// Dates relative to the day of the run, negative for the past, so the seeded project stays under
// way whenever the tests run.
std::string isoDaysFromToday(int days) {
    return QDate::currentDate().addDays(days).toString(Qt::ISODate).toStdString();
}

// Runs the real page against the local backend, with FaultProxy between the two. Requests of both
// clients go through the proxy, so a test can fail or count reads of a table without touching the
// page. The usual order is seed(), then any proxy rule or observer, then open(), then
// waitForView(), because the page starts loading as soon as it opens.
class PortfolioPerformancePageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Closed here and again in TearDown(), so preferences opened by one test are not still
        // open in the next.
        closeAppPreferencesForTesting();
        m_client = clientThroughProxy();
        // A second client, signed in as the owner, becomes the application-wide one. The token has
        // to be set before the move, which leaves `shared` empty. m_client stays with the fixture
        // and gets its user in open().
        auto shared = clientThroughProxy();
        callAs(*shared, m_owner.token);
        backend::setSupabase(std::move(shared));
        CorvaneTheme::apply(&m_window, CorvaneTheme::light());
        m_window.resize(1280, 1000);
        // A layout constructed with a widget installs itself there and belongs to it, so the
        // pointer need not be kept.
        new QVBoxLayout(&m_window);
        m_window.layout()->setContentsMargins(0, 0, 0, 0);
        m_window.show();
    }
    void TearDown() override {
        // The page holds references to the container and the navigator, so it goes first. In a
        // test that never opened a page the pointer is null, and deleting null does nothing.
        delete m_page.data();
        m_container.reset();
        backend::setSupabase(nullptr);
        // A request still on its way when a test ends must find its client.
        static std::vector<std::unique_ptr<backend::SupabaseClient>> finished;
        // The list is static: it keeps one client per test until the program ends, and m_client is
        // empty from here on.
        finished.push_back(std::move(m_client));
        closeAppPreferencesForTesting();
    }

    // Needs m_proxy to be running already; as a member it is built before SetUp().
    std::unique_ptr<backend::SupabaseClient> clientThroughProxy() {
        backend::SupabaseClientOptions options;
        options.url = QUrl(m_proxy.url());
        options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
        return std::make_unique<backend::SupabaseClient>(options);
    }

    // Two tenders of this year and one of two years ago, a lead, an active project with its
    // statement and a project completed long ago.
    void seed() {
        const std::string ws = m_workspaceId.toStdString();
        const int year = QDate::currentDate().year();
        const std::string january = QDate(year, 1, 1).toString(Qt::ISODate).toStdString();
        // Dated 1 January because the page's default period starts there, so the tender is inside
        // it on any day of the year. It was submitted at 09:00 for a return at 12:00, which makes
        // it on time.
        m_fixture.insert(QStringLiteral("intelligence_tenders"),
                         Json{{"workspace_id", ws}, {"tender_name", "Quay Street"}, {"client_name", "Harbour Trust"}, {"status", "won"},
                              {"tender_value", 600000}, {"tender_margin", 12.5}, {"tender_return_at", january + "T12:00:00Z"},
                              {"submitted_at", january + "T09:00:00Z"}, {"lead_estimator_name", "Dana"}});
        // Has an outcome date but no return date, submission date or margin. It still counts in
        // the year's value and win rates, but leaves the on-time share and the margin to Quay
        // Street.
        m_fixture.insert(QStringLiteral("intelligence_tenders"),
                         Json{{"workspace_id", ws}, {"tender_name", "Mill Race"}, {"client_name", "Northgate"}, {"status", "lost"},
                              {"tender_value", 200000}, {"outcome_at", january + "T15:00:00Z"}});
        // Lies two years back, so it is loaded but falls outside the year to date.
        m_fixture.insert(QStringLiteral("intelligence_tenders"),
                         Json{{"workspace_id", ws}, {"tender_name", "Old Depot"}, {"status", "lost"}, {"tender_value", 900000},
                              {"tender_return_at", QDate(year - 2, 5, 1).toString(Qt::ISODate).toStdString() + "T12:00:00Z"}});
        // Has neither a status text nor an owner, which brings out the fallbacks "No status
        // recorded" and "Unassigned".
        m_fixture.insert(QStringLiteral("intelligence_opportunities"),
                         Json{{"workspace_id", ws}, {"canonical_name", "Canal Basin"}, {"client_name", "Basin Homes"},
                              {"origin", "manual_client"}, {"stage", "qualified"}, {"estimated_value", 1500000}});
        const QString active = m_fixture.createProject(
            m_workspaceId, QStringLiteral("Station Yard"),
            Json{{"client_name", "Rail Estates"}, {"status", "Active"}, {"project_start_date", isoDaysFromToday(-200)},
                 {"purchase_order_value", 400000}});
        // No client and no statement: the case for the fallback client name and for a project
        // without financial figures.
        m_fixture.createProject(m_workspaceId, QStringLiteral("Finished Lane"),
                                Json{{"status", "Completed"}, {"project_start_date", "2019-01-01"}, {"forecast_handover_date", "2019-12-01"}});
        // The invoiced value is text with a thousands separator and has to be read as 150000. The
        // cost of 320000 against the order value of 400000 gives the forecast profit of 80000.
        m_fixture.insert(QStringLiteral("commercial_statements"),
                         Json{{"project_id", active.toStdString()},
                              {"statement_json", Json::parse(R"({"valuation_invoice_entries": [{"value": "150,000.00"}],
                                  "cvr_records": [{"financial_statement_id": "combined-project", "lines": [{"actual_cost": 320000}]}]})")}});
    }

    void open(const TestUser& user, PortfolioPerformancePage::Options options = {}) {
        m_container = std::make_unique<ProviderContainer>();
        // The member has to be in place before the page is built, since the page takes its form
        // from that user's role. On return the form is decided, but the report may still be
        // loading; waitForView() covers that.
        actAsWorkspaceMember(*m_container, *m_client, user, m_workspace);
        m_page = new PortfolioPerformancePage(*m_container, &m_address, std::move(options), &m_window);
        m_window.layout()->addWidget(m_page);
        m_page->show();
        ASSERT_TRUE(waitFor([&] { return m_page->form() != PortfolioPerformancePage::Form::Loading; }));
    }
    // The view widget is missing until the data has arrived, so its existence is the sign of a
    // finished load. The result is returned for the test to assert on, as an ASSERT in here would
    // not stop the test.
    bool waitForView() {
        return waitFor([&] { return find<QWidget>("portfolioPerformanceView") != nullptr; });
    }
    template<typename T = QWidget>
    T* find(const char* name) const {
        // m_page is a QPointer, so a deleted page gives null here instead of a dangling access.
        return m_page ? m_page->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    }
    // Texts of the page's own action buttons in child order. The retry button is skipped, so the
    // list does not depend on whether an error is showing.
    QStringList actionTexts() const {
        QStringList texts;
        for (QPushButton* button : m_page->findChildren<QPushButton*>()) {
            if (button->objectName().startsWith(QLatin1String("portfolio")) && button->objectName() != QLatin1String("portfolioRetry") &&
                button->isVisibleTo(m_page)) {
                texts.append(button->text());
            }
        }
        return texts;
    }
    // Needs the whole text of a label to match, not a part of it.
    bool shellShows(const QString& text) const {
        for (const QLabel* label : m_page->findChildren<QLabel*>()) {
            if (label->isVisibleTo(m_page) && shownText(label) == text) return true;
        }
        return false;
    }
    void click(const char* name) {
        auto* button = find<QPushButton>(name);
        ASSERT_NE(button, nullptr) << name;
        // A click on a disabled button would simply have no effect and the test would fail later
        // for an unclear reason, so it stops here.
        ASSERT_TRUE(button->isEnabled()) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // The date picker now shown (a closed one may linger until its deferred deletion).
    QDialog* shownPicker() {
        QDialog* shown = nullptr;
        // The result of the wait is not used: after a timeout `shown` is still null, and pick()
        // asserts on that.
        waitFor([&] {
            for (QDialog* dialog : m_window.findChildren<QDialog*>(QStringLiteral("corvaneDatePicker"))) {
                // Choosing a period opens two pickers in a row under one object name. The one just
                // answered can still be visible while the second opens, so it is skipped by its
                // pointer.
                if (dialog->isVisible() && dialog != m_closedPicker) shown = dialog;
            }
            return shown != nullptr;
        });
        return shown;
    }
    // Picks `date` in the shown date picker and confirms it (or cancels it).
    void pick(std::optional<QDate> date, const char* screenshot = nullptr) {
        QDialog* picker = shownPicker();
        ASSERT_NE(picker, nullptr);
        if (screenshot) {
            saveScreenshotOver(&m_window, picker, QString::fromLatin1(screenshot));
        }
        auto* calendar = picker->findChild<QCalendarWidget*>(QStringLiteral("datePickerCalendar"));
        // This is the object name Qt gives the day grid inside QCalendarWidget; there is no public
        // accessor for it.
        auto* days = calendar->findChild<QAbstractItemView*>(QStringLiteral("qt_calendar_calendarview"));
        const QRect lastRow = days->visualRect(days->model()->index(days->model()->rowCount() - 1, 0));
        EXPECT_LE(lastRow.bottom(), days->viewport()->rect().bottom()) << "the last row of days shows whole";
        // Read before the click, because the picker may be gone afterwards. The tests look at
        // these two dates once pick() has returned.
        m_lastPickerMinimum = calendar->minimumDate();
        m_lastPickerInitial = calendar->selectedDate();
        // Set before the click, since the click itself may open the next picker. As a QPointer it
        // turns null when the dialog is deleted, so a later dialog at the same address is not
        // mistaken for it.
        m_closedPicker = picker;
        if (!date) {
            QTest::mouseClick(picker->findChild<QPushButton*>(QStringLiteral("datePickerCancel")), Qt::LeftButton);
        } else {
            // Qt keeps the selection within the calendar's minimum and maximum, so `date` has to
            // lie inside the limits the page set.
            calendar->setSelectedDate(*date);
            QTest::mouseClick(picker->findChild<QPushButton*>(QStringLiteral("datePickerConfirm")), Qt::LeftButton);
        }
        QApplication::processEvents();
    }
    int tenderReads() const { return m_tenderReads; }
    // Counting starts with this call, so it comes before open() if the first load is to be
    // included. Requests that the proxy refuses should count too, as they are attempts to read.
    void countTenderReads() {
        m_proxy.setObserver([this](const FaultProxy::Exchange& exchange) {
            if (exchange.request.isTable("intelligence_tenders")) ++m_tenderReads;
        });
    }

    // The order of these members matters, as they are built from top to bottom: the owner needs
    // the fixture, the workspace id needs the owner, and the workspace needs the id. Moving one up
    // would use an object that does not exist yet.
    BackendFixture m_fixture;
    TempAppData m_appData;
    TestUser m_owner = m_fixture.createUser(QStringLiteral("portfolio-admin"));
    QString m_workspaceId = m_fixture.createWorkspace(m_owner, QStringLiteral("Portfolio Co"));
    workspaces::Workspace m_workspace{m_workspaceId, QStringLiteral("Portfolio Co"), {}, {}};
    FaultProxy m_proxy{QUrl(BackendEnvironment::get().url)};
    std::unique_ptr<backend::SupabaseClient> m_client;
    std::unique_ptr<ProviderContainer> m_container;
    PortfolioAddress m_address;
    QWidget m_window;
    // The window is the page's parent and would delete it too; the QPointer notices a deletion by
    // either way.
    QPointer<PortfolioPerformancePage> m_page;
    QPointer<QDialog> m_closedPicker;
    QDate m_lastPickerMinimum;
    QDate m_lastPickerInitial;
    int m_tenderReads = 0;
};

// Uses the provider without a page, so it shows what is loaded before any period is applied: all
// three tenders and both projects, old ones included.
TEST_F(PortfolioPerformancePageTest, theDataSourceLoadsTheWorkspacesListsAndStatements) {
    const ZoneScope london("Europe/London");
    seed();
    m_container = std::make_unique<ProviderContainer>();
    actAsWorkspaceMember(*m_container, *m_client, m_owner, m_workspace);
    const PortfolioPerformanceData data =
        async::runToCompletion(m_container->future(portfolioPerformanceDataProvider(m_workspaceId)), std::chrono::seconds(30));
    ASSERT_EQ(data.tenders.size(), 3);
    ASSERT_EQ(data.leads.size(), 1);
    EXPECT_EQ(data.leads[0].name, QStringLiteral("Canal Basin"));
    EXPECT_EQ(data.leads[0].currentStatus, QStringLiteral("No status recorded"));
    EXPECT_EQ(data.leads[0].estimatedValue, 1500000);
    ASSERT_EQ(data.projects.size(), 2);
    // Looked up by name, so the test does not depend on the order in which projects are returned.
    const auto station = std::find_if(data.projects.begin(), data.projects.end(),
                                      [](const PortfolioProjectReportSummary& p) { return p.projectName == QLatin1String("Station Yard"); });
    ASSERT_NE(station, data.projects.end());
    EXPECT_TRUE(station->hasFinancialStatement);
    EXPECT_EQ(station->approvedValue, 400000);
    EXPECT_EQ(station->valuedToDate, 150000);
    // 400000 approved less 320000 actual cost is 80000, and 80000 of 400000 is 20 percent.
    EXPECT_EQ(station->forecastProfit, 80000);
    EXPECT_EQ(station->forecastMarginPercent, 20);
    EXPECT_EQ(station->clientName, QStringLiteral("Rail Estates"));
    const auto finished = std::find_if(data.projects.begin(), data.projects.end(),
                                       [](const PortfolioProjectReportSummary& p) { return p.projectName == QLatin1String("Finished Lane"); });
    ASSERT_NE(finished, data.projects.end());
    EXPECT_FALSE(finished->hasFinancialStatement);
    EXPECT_EQ(finished->clientName, QStringLiteral("Client not recorded"));
    EXPECT_EQ(finished->statusLabel, QStringLiteral("Completed"));
}

TEST_F(PortfolioPerformancePageTest, anAdministratorReadsTheReportOfTheYearToDate) {
    const ZoneScope london("Europe/London");
    seed();
    open(m_owner);
    ASSERT_EQ(m_page->form(), PortfolioPerformancePage::Form::Administrator);
    ASSERT_TRUE(waitForView());
    // The zone scope above is set before seeding, so the seeded dates, the page and this line
    // share one idea of today.
    const QDate today = QDate::currentDate();
    EXPECT_EQ(m_page->period(), (ReportingPeriod{QDate(today.year(), 1, 1), today}));
    EXPECT_TRUE(shellShows(QStringLiteral("Portfolio Performance")));
    EXPECT_TRUE(shellShows(QStringLiteral("Leads, tenders, delivery and commercial performance in one reconciled view.")));
    // On 15 July 2026 this reads "1 Jan 26 – 15 Jul 26". The C locale gives English month names
    // whatever the machine is set to.
    const QString periodText = QStringLiteral("1 Jan ") + today.toString(QStringLiteral("yy")) + QStringLiteral(" \u2013 ") +
                               QLocale::c().toString(today, QStringLiteral("d MMM yy"));
    EXPECT_EQ(actionTexts(), (QStringList{QStringLiteral("Dashboard"), periodText, QStringLiteral("Report settings"),
                                          QStringLiteral("Generate report")}));
    // No report producer yet.
    EXPECT_FALSE(find<QPushButton>("portfolioGenerate")->isEnabled());

    QWidget* view = find("portfolioPerformanceView");
    EXPECT_EQ(metricValue(view, "Leads"), QStringLiteral("1"));
    // Quay Street's 600000 and Mill Race's 200000 make 800000. One of two decided tenders is won,
    // so 50 percent by count, and 600000 of 800000 is 75 percent by value. Old Depot would change
    // all three figures if the period let it in.
    EXPECT_EQ(metricValue(view, "Tender value"), QStringLiteral("£800,000"));
    EXPECT_EQ(metricValue(view, "Secured value"), QStringLiteral("£600,000"));
    EXPECT_EQ(metricValue(view, "Count win rate"), QStringLiteral("50.0%"));
    EXPECT_EQ(metricValue(view, "Value win rate"), QStringLiteral("75.0%"));
    EXPECT_EQ(metricValue(view, "On-time submissions"), QStringLiteral("100.0%"));
    EXPECT_EQ(metricValue(view, "Weighted tender margin"), QStringLiteral("12.5%"));
    EXPECT_EQ(metricValue(view, "Approved final account"), QStringLiteral("£400,000"));
    EXPECT_EQ(metricValue(view, "Valued / invoiced"), QStringLiteral("£150,000"));
    EXPECT_EQ(metricValue(view, "Forecast margin"), QStringLiteral("20.0%"));
    QTableWidget* leads = reportTable(view, "leads");
    ASSERT_NE(leads, nullptr);
    EXPECT_EQ(cell(leads, 0, 0), QStringLiteral("Canal Basin"));
    EXPECT_EQ(cell(leads, 0, 4), QStringLiteral("Unassigned"));
    saveScreenshot(&m_window, QStringLiteral("portfolio-performance-admin-1280"));
    // The second picture shows the page in a narrower window, after the resize has been laid out.
    m_window.resize(900, 1000);
    QApplication::processEvents();
    saveScreenshot(&m_window, QStringLiteral("portfolio-performance-admin-900"));

    // The page asks the navigator and nothing more; the recorded address is the proof.
    click("portfolioDashboard");
    EXPECT_EQ(m_address.shown, QStringLiteral("/dashboard"));
}

TEST_F(PortfolioPerformancePageTest, aMemberWhoIsNoAdministratorSeesOnlyTheNotice) {
    seed();
    const TestUser member = m_fixture.createUser(QStringLiteral("portfolio-member"));
    // The role has to be stored before open(), where the page decides between the report and the
    // notice.
    m_fixture.addMember(m_workspaceId, member, Json{{"company_role", "user"}});
    open(member);
    ASSERT_EQ(m_page->form(), PortfolioPerformancePage::Form::Notice);
    // The shell takes the notice's texts once it has laid them out, which a busy machine delays.
    ASSERT_TRUE(waitFor([&] { return shellShows(QStringLiteral("Portfolio Performance is available to company administrators only.")); }));
    EXPECT_TRUE(shellShows(QStringLiteral("Company-wide management reporting.")));
    EXPECT_TRUE(shellShows(QStringLiteral("Portfolio Performance is available to company administrators only.")));
    EXPECT_EQ(actionTexts(), QStringList{QStringLiteral("Dashboard")});
    // Gives a view that was still due a chance to appear; checked at once, its absence would prove
    // little.
    QApplication::processEvents();
    EXPECT_EQ(find("portfolioPerformanceView"), nullptr);
    saveScreenshot(&m_window, QStringLiteral("portfolio-performance-notice"));
}

TEST_F(PortfolioPerformancePageTest, aFailedReadShowsTheErrorAndOnlyRetryReadsAgain) {
    const ZoneScope london("Europe/London");
    seed();
    // Set up before open(), together with the rule, so the first load is both counted and refused.
    countTenderReads();
    // One table fails and the others answer normally: a single missing list is enough for the page
    // to show the error instead of a partial report.
    m_proxy.setRule([](const FaultProxy::Request& request) {
        return request.isTable("intelligence_tenders") ? FaultProxy::Fault::Unavailable : FaultProxy::Fault::None;
    });
    open(m_owner);
    ASSERT_TRUE(waitFor([&] { return find<QLabel>("portfolioErrorText") != nullptr; }, 30000));
    EXPECT_TRUE(find<QLabel>("portfolioErrorText")->text().startsWith(QStringLiteral("Portfolio data could not be loaded. ")));
    EXPECT_FALSE(find<QPushButton>("portfolioGenerate")->isEnabled());
    // The baseline is taken once the error shows, so reads after this point were started by later
    // steps.
    const int readsBefore = tenderReads();

    // A start after the current end: the end picker opens on it and offers nothing earlier.
    const QDate today = QDate::currentDate();
    // The current end is today, so a start 20 days on lies after it.
    const QDate laterStart = today.addDays(20);
    click("portfolioPeriod");
    pick(laterStart, "portfolio-performance-start-picker");
    // Still the start picker's values: it opened on the period's current start and goes back to
    // 2020. After the next pick() the same members hold those of the end picker.
    EXPECT_EQ(m_lastPickerInitial, QDate(today.year(), 1, 1));
    EXPECT_EQ(m_lastPickerMinimum, QDate(2020, 1, 1));
    pick(std::nullopt, "portfolio-performance-end-picker");
    EXPECT_EQ(m_lastPickerMinimum, laterStart);
    EXPECT_EQ(m_lastPickerInitial, laterStart);
    // Cancelling the end keeps the old period.
    EXPECT_EQ(m_page->period(), (ReportingPeriod{QDate(today.year(), 1, 1), today}));

    // From 1 April last year to 10 February this year, 40 days after 1 January. The period spans
    // the new year, so the seeded tenders of 1 January stay inside it.
    const QDate april(today.year() - 1, 4, 1);
    click("portfolioPeriod");
    pick(april);
    pick(QDate(today.year(), 1, 1).addDays(40));
    ASSERT_TRUE(waitFor([&] { return m_page->period().start == april; }));
    EXPECT_EQ(m_page->period().end, QDate(today.year(), 1, 1).addDays(40));
    // That no read happens cannot be waited for, so a wrongly started one gets 200 ms to reach the
    // proxy. A new period applies to data already loaded and must not read again, not even while
    // the error shows.
    QTest::qWait(200);
    EXPECT_EQ(tenderReads(), readsBefore);
    EXPECT_NE(find<QLabel>("portfolioErrorText"), nullptr);

    // The planning months now run from April.
    click("portfolioReportSettings");
    QDialog* dialog = waitForDialog(&m_window, "planningBasisDialog");
    ASSERT_NE(dialog, nullptr);
    const QList<QLabel*> months = dialog->findChildren<QLabel*>(QStringLiteral("planningMonthLabel"));
    ASSERT_EQ(months.size(), 12);
    // The twelve months start with the month and year of the period's start, not with January or
    // the current month.
    EXPECT_EQ(months[0]->text(), QStringLiteral("April %1").arg(april.year()));
    // Closing may delete the dialog, so the wait goes through a QPointer and accepts either a
    // deleted or a hidden one.
    const QPointer<QDialog> closing(dialog);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("planningCancel")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !closing || !closing->isVisible(); }));

    // The empty rule lifts the fault. Nothing reloads by itself; the read comes with the click on
    // retry.
    m_proxy.setRule({});
    click("portfolioRetry");
    ASSERT_TRUE(waitForView());
    EXPECT_GT(tenderReads(), readsBefore);
    EXPECT_EQ(metricValue(find("portfolioPerformanceView"), "Tender value"), QStringLiteral("£800,000"));
    // The period chosen during the error survives the reload.
    EXPECT_TRUE(find<QPushButton>("portfolioPeriod")->text().endsWith(
        QLocale::c().toString(m_page->period().end, QStringLiteral("d MMM yy"))));
}

TEST_F(PortfolioPerformancePageTest, generateHandsEveryLoadedListAndTheOptionsToTheProducer) {
    const ZoneScope london("Europe/London");
    seed();
    // Shared with the producer, which is moved into the page with the options: the test steers it
    // through `release` and `fail` and reads its calls from `produced`.
    auto produced = std::make_shared<QList<ProducedReport>>();
    auto fail = std::make_shared<bool>(false);
    auto release = std::make_shared<bool>(false);
    PortfolioPerformancePage::Options options;
    // A coroutine lambda reads its captures through the closure, not from its own frame, so the
    // function object has to stay alive until the task has ended. The parameters are taken by
    // value and do live in the frame.
    options.produceReport = [produced, fail, release](QList<PortfolioLeadReportSummary> leads, preconstruction::PreconstructionReportOptions o,
                                                      QList<PortfolioProjectReportSummary> projects,
                                                      QList<preconstruction::PreconstructionTenderSummary> tenders) -> QCoro::Task<void> {
        // Recorded before the wait, so the test can tell that the producer was called while the
        // report is still being built.
        produced->append(ProducedReport{leads, o, projects, tenders});
        // Holds the page in its building state until the test sets `release`, which gives time to
        // check the button. The sleep returns control to the event loop; a plain loop would block
        // it.
        while (!*release) {
            co_await QCoro::sleepFor(std::chrono::milliseconds(10));
        }
        if (*fail) {
            throw std::runtime_error("The disk is full.");
        }
    };
    open(m_owner, std::move(options));
    ASSERT_TRUE(waitForView());

    // A new planning basis first: the dialog refuses a bad turnover, then applies.
    click("portfolioReportSettings");
    QDialog* dialog = waitForDialog(&m_window, "planningBasisDialog");
    ASSERT_NE(dialog, nullptr);
    auto* turnover = dialog->findChild<QLineEdit*>(QStringLiteral("planningTurnover"));
    // Empties the field. The dialog then has to stay open with its error, because the corrected
    // amount is typed into the same field.
    turnover->selectAll();
    turnover->del();
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("planningApply")), Qt::LeftButton);
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("planningError"))->text(),
              QStringLiteral("Enter an annual turnover target above £0."));
    saveScreenshotOver(&m_window, dialog, QStringLiteral("portfolio-performance-planning-basis-error"));
    // Typed with separators, it has to arrive as 1250000.
    QTest::keyClicks(turnover, QStringLiteral("1,250,000"));
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("planningApply")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return m_page->planningBasis().turnoverTarget == 1250000; }));
    ASSERT_TRUE(waitForView());
    EXPECT_EQ(metricValue(find("portfolioPerformanceView"), "Turnover target"), QStringLiteral("£1,250,000.00"));

    click("portfolioGenerate");
    ASSERT_TRUE(waitFor([&] { return !produced->isEmpty(); }, 20000));
    // The same button is followed through both runs: it changes its text and enabled state rather
    // than being replaced.
    auto* generate = find<QPushButton>("portfolioGenerate");
    EXPECT_EQ(generate->text(), QStringLiteral("Building report\u2026"));
    EXPECT_FALSE(generate->isEnabled());
    *release = true;
    ASSERT_TRUE(waitFor([&] { return !m_page->isGenerating(); }));
    EXPECT_EQ(generate->text(), QStringLiteral("Generate report"));

    const ProducedReport& report = produced->first();
    // Unfiltered: the tender of two years ago and the long-completed project go too.
    EXPECT_EQ(report.tenders.size(), 3);
    EXPECT_EQ(report.leads.size(), 1);
    EXPECT_EQ(report.projects.size(), 2);
    // The seed gives the workspace the name "Portfolio Co", yet the report options carry this one.
    EXPECT_EQ(report.options.companyName, QStringLiteral("Corvane"));
    EXPECT_EQ(report.options.periodStart, m_page->period().start);
    EXPECT_EQ(report.options.periodEnd, m_page->period().end);
    EXPECT_EQ(report.options.turnoverTarget, 1250000);
    // The dialog changed the turnover and nothing else, so the margin target and the phasing are
    // the values the page started with. The twelve monthly shares add up to 100.
    EXPECT_EQ(report.options.grossMarginTarget, 19);
    EXPECT_EQ(report.options.monthlyPhasing, (QList<int>{7, 7, 9, 8, 9, 9, 8, 5, 10, 10, 10, 8}));
    EXPECT_EQ(report.options.companyLogoBytes, std::nullopt);

    *fail = true;
    click("portfolioGenerate");
    // isGenerating() could still be false just after the click, so the second recorded call is
    // needed to know that this run took place. `release` is still set, so the producer does not
    // pause again.
    ASSERT_TRUE(waitFor([&] { return !m_page->isGenerating() && produced->size() == 2; }));
    // The exception's own text is added to the page's sentence, and the button is usable again for
    // another try.
    EXPECT_EQ(snackBarText(&m_window), QStringLiteral("The report could not be created. The disk is full."));
    EXPECT_EQ(generate->text(), QStringLiteral("Generate report"));
    EXPECT_TRUE(generate->isEnabled());
}

TEST_F(PortfolioPerformancePageTest, generateReportSavesTheSeededWorkspacesDocument) {
    const ZoneScope london("Europe/London");
    seed();
    // Declared before the fake is installed, and as a local object it ends with the test even when
    // an assertion returns early.
    InstalledDialogs restore;
    auto saves = FakeFileSaveDialog::install();
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("portfolio.pdf"));
    // The answer is given in advance, since the request for a file name comes in the middle of
    // generating.
    saves->answer(target);
    PortfolioPerformancePage::Options options;
    // The real service takes the place of the lambda used above, so this test runs from the click
    // to the file on disk.
    options.produceReport = &PreconstructionReportPdfService::share;
    open(m_owner, std::move(options));
    ASSERT_TRUE(waitForView());

    click("portfolioGenerate");
    // The dialog is answered before the file is written, so a recorded request alone is too early;
    // the page must have finished generating as well.
    ASSERT_TRUE(waitFor([&] { return saves->requests().size() == 1 && !m_page->isGenerating(); }, 60000));
    // No message means that no failure was reported to the user.
    EXPECT_EQ(snackBarText(&m_window), QString());
    EXPECT_EQ(saves->requests()[0].suggestedName,
              PreconstructionReportPdfService::fileName(m_page->period().start, m_page->period().end));
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    expectCleanPdfAndKeepPages(pdf, QStringLiteral("portfolio-generated"), QStringLiteral("portfolio-performance-page"));
    // Lines are joined with a space, so a phrase that wraps onto a second line in the PDF is still
    // found.
    const QString text = pdfTextLines(pdf).join(u' ');
    // This year's tenders, the lead and the active project; the old tender and project stay out.
    EXPECT_TRUE(text.contains(QStringLiteral("1 secured from 2 decided tenders")));
    EXPECT_TRUE(text.contains(QStringLiteral("Quay Street")));
    EXPECT_TRUE(text.contains(QStringLiteral("Canal Basin")));
    EXPECT_TRUE(text.contains(QStringLiteral("Station Yard")));
    // The page passes on every list unfiltered, so leaving out the tender of two years ago and the
    // project finished in 2019 is the work of the report. "1 secured from 2 decided" above rests
    // on it too: with Old Depot it would be 3.
    EXPECT_FALSE(text.contains(QStringLiteral("Old Depot")));
    EXPECT_FALSE(text.contains(QStringLiteral("Finished Lane")));
}

} // namespace CORVANE_UNIT_ID
} // namespace
