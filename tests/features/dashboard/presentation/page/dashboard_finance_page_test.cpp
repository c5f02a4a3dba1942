// The finance panels reached as users reach them, on the dashboard over the local backend: a
// company admin reads the Financial Period panel of his saved period and exports its PDF and
// workbook; another member gets the CVR profitability panel instead.
#include "features/dashboard/presentation/content/portal_dashboard_content.h"
#include "features/dashboard/presentation/finance/financial_period_panel.h"
#include "features/dashboard/presentation/finance/financial_period_tiles.h"
#include "features/dashboard/presentation/finance/profitability_panel.h"
#include "features/dashboard/presentation/insight/financial_breakdown_dialog.h"
#include "features/dashboard/presentation/insight/financial_statement_snapshot.h"
#include "features/dashboard/presentation/insight/portfolio_insight_panel.h"
#include "features/dashboard/presentation/page/dashboard_page_fixture.h"

#include "core/backend/backend_test_client.h"
#include "core/backend/supabase_provider.h"
#include "features/dashboard/data/commercial_portfolio_summary_provider.h"
#include "core/pdf/pdf_preview_host.h"
#include "core/storage/app_preferences.h"
#include "core/xlsx/support/workbook_inspection.h"
#include "features/actions/presentation/pdf/record_pdf_reading.h"
#include "features/dashboard/domain/reporting_period.h"
#include "support/platform/fake_file_dialogs.h"
#include "support/screenshot.h"
#include "support/wait_for.h"
#include "support/widget_lookup.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <stdexcept>

namespace corvane::testing {
namespace {
namespace CORVANE_UNIT_ID {

using namespace Qt::Literals::StringLiterals;
using dashboard::DashboardFinancialPeriodPanel;
using dashboard::DashboardProfitabilityPanel;

// The application's preview: it records what it is shown and closes, or fails to open.
class FinancePreview final : public PdfPreviewHost {
public:
    bool isMounted() const override { return true; }
    // The bytes are recorded before the failure check, so a preview that refuses to open still
    // adds an entry to `shown`. The co_return makes this a coroutine, which means the exception is
    // stored in the task and comes out where the task is awaited, not at the call itself.
    QCoro::Task<std::optional<bool>> showReview(PdfReviewRequest request) override {
        shown.push_back(request.bytes);
        if (failure) {
            throw std::runtime_error("The preview could not open.");
        }
        co_return std::nullopt;
    }
    // Read anew on each call, so a test can let one export succeed and make the next one fail on
    // the same installed preview.
    bool failure = false;
    std::vector<QByteArray> shown;
};

// A CVR whose one labour line has cost 30,000 and has 10,000 still to come.
Json financeCvrStatement() {
    // Labour is the only section and the only line, so every cost figure the tests expect comes
    // from here: 30,000 spent plus 10,000 to come gives the 40,000 they look for in tiles and
    // tables.
    return Json::parse(R"({"cvr_records": [{"financial_statement_id": "combined-project",
        "updated_at": "2025-09-01T12:00:00Z", "sections": [{"id": "labour", "name": "Labour"}],
        "lines": [{"section": "labour", "actual_cost": 30000, "forecast_to_complete": 10000}]}]})");
}

// Sets up two projects that differ in status, dates and commercial data, and puts a fake save
// dialog and a recording preview in place for the exports. The tests then vary only who opens the
// dashboard and which period is stored.
class DashboardFinancePageTest : public DashboardPageTest {
protected:
    void SetUp() override {
        // The project's dates coincide with the period the admin tests store, 1 April 2025 to 31
        // March 2026, so it falls inside that period. Its contract value of 100,000 is the one the
        // value card lists under Active.
        m_harbour = m_fixture.createProject(m_workspaceId, u"Harbour Flats"_s,
                                            Json{{"status", "Active"},
                                                 {"project_start_date", "2025-04-01"},
                                                 {"forecast_handover_date", "2026-03-31"},
                                                 {"contract_value", 100000}});
        // Only this project gets a commercial statement. That is why coverage reads 1 of 1 when
        // the period leaves the other project out, and 1 of 2 when both are counted.
        m_fixture.insert(
            u"commercial_statements"_s,
            Json{{"project_id", m_harbour.toStdString()},
                 {"statement_json", financeCvrStatement()},
                 {"client_review_token", QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString()}});
        // This project ended in June 2019, years before the stored period, and has no statement.
        // It should vanish from period figures, count towards the full portfolio, and stay out of
        // the breakdown that lists live projects only.
        m_oldMill = m_fixture.createProject(m_workspaceId, u"Old Mill"_s,
                                            Json{{"status", "Completed"},
                                                 {"project_start_date", "2019-01-01"},
                                                 {"forecast_handover_date", "2019-06-30"},
                                                 {"contract_value", 5000}});
    }

    // A manager who sees the projects he is assigned to: both of them.
    TestUser assignedManager(const char* label) {
        // Three records build on each other: the user, the membership in the workspace, and one
        // assignment per project. The assignments refer to the id that addMember returns, not to
        // the user, so the membership has to be created first.
        const TestUser user = m_fixture.createUser(QString::fromLatin1(label));
        const QString memberId = m_fixture.addMember(m_workspaceId, user, Json{{"company_role", "manager"}});
        for (const QString& project : {m_harbour, m_oldMill}) {
            m_fixture.insert(u"project_assignments"_s, Json{{"project_id", project.toStdString()},
                                                            {"workspace_id", m_workspaceId.toStdString()},
                                                            {"member_id", memberId.toStdString()},
                                                            {"assignment_scope", "assigned_user"}});
        }
        return user;
    }

    // Opens the dashboard as `user` with `period` saved for the workspace beforehand.
    void openWithPeriod(const TestUser& user, std::optional<dashboard::ReportingPeriod> period) {
        // The setting is written before the page is opened, so the dashboard finds the period when
        // it starts. Without a period the same key is still written, with whatever text
        // financialPeriodStoredText gives for "none".
        run(writeAppSetting(dashboard::dashboardFinancialPeriodStorageKey(m_workspaceId),
                            dashboard::financialPeriodStoredText(period)));
        // A fatal assertion leaves only the function it stands in. The wrapper passes a failure in
        // openAs on to this helper, and callers wrap openWithPeriod in the same way, otherwise a
        // test would carry on with a page that never opened.
        ASSERT_NO_FATAL_FAILURE(openAs(user));
        ASSERT_TRUE(waitUntilLoaded()) << loadErrors().toStdString();
    }

    // The admins' panel once it shows the commercial figures (its CVR counted).
    DashboardFinancialPeriodPanel* periodPanel(const QString& coverage) {
        // Returns the panel only when it is visible, its coverage line starts with the given text
        // and it has at least two headline tiles, because a caller reads the tile at index 1. On a
        // timeout the result is nullptr, which callers must check.
        DashboardFinancialPeriodPanel* panel = nullptr;
        // A panel that never shows the figures is no panel to read: the caller stops, not reads it.
        if (!waitFor([&] {
                // Looked up again on each poll rather than once, since the page may replace the
                // panel while its figures load and an earlier pointer would then be stale.
                panel = m_page->findChild<DashboardFinancialPeriodPanel*>();
                return panel && shows(panel) && panel->coverageLine()->text().startsWith(coverage) &&
                       panel->headlineMetrics()->tiles().size() >= 2;
            })) {
            return nullptr;
        }
        // Brought into view before it is returned, so that a screenshot of the whole window shows
        // the panel and not just the top of the page.
        scrollTo(panel);
        return panel;
    }

    // Walks up from the widget's parent to the nearest enclosing scroll area and moves only that
    // one. Scroll areas further out stay where they are, and a widget without one is left alone.
    void scrollTo(QWidget* widget) {
        for (QWidget* up = widget->parentWidget(); up; up = up->parentWidget()) {
            if (auto* scroll = qobject_cast<QScrollArea*>(up)) {
                scroll->ensureWidgetVisible(widget, 0, 0);
                break;
            }
        }
    }

    QString m_harbour;
    QString m_oldMill;
    // The exported workbooks are written here; the directory and its contents are removed when the
    // fixture is destroyed.
    QTemporaryDir m_downloads;
    // Members are built in the order of declaration and destroyed in reverse, so this one exists
    // before the fake save dialog is installed and outlives the fixture's handle to it. Keep it
    // above `m_saves`.
    InstalledDialogs m_uninstallDialogs;
    std::shared_ptr<FakeFileSaveDialog> m_saves = FakeFileSaveDialog::install();
    std::shared_ptr<FinancePreview> m_preview = std::make_shared<FinancePreview>();
    // Initialised from `m_preview`, so it has to stay declared below it. It lasts as long as the
    // fixture, and the preview is therefore in place for the whole test.
    PdfOutputPreviewScope m_previewScope{m_preview};
};

TEST_F(DashboardFinancePageTest, anAdminReadsThePeriodAndExportsItsPdfAndWorkbook) {
    ASSERT_NO_FATAL_FAILURE(
        openWithPeriod(m_owner, dashboard::ReportingPeriod{QDate(2025, 4, 1), QDate(2026, 3, 31)}));
    // Coverage counts only projects within the period. Old Mill is left out, Harbour Flats has a
    // statement, hence 1 of 1.
    DashboardFinancialPeriodPanel* panel = periodPanel(u"CVR coverage: 1 of 1 projects."_s);
    ASSERT_TRUE(panel) << "the admin's dashboard shows the Financial Period panel";
    // The two finance panels exclude each other: whoever gets the period panel must not find the
    // profitability panel as well. The manager's test checks the opposite case.
    EXPECT_FALSE(m_page->findChild<DashboardProfitabilityPanel*>());
    EXPECT_EQ(panel->periodLine()->text(), u"1 Apr 2025 \u2013 31 Mar 2026 \u00B7 1 project shown"_s)
        << "the 2019 project lies outside the period";
    const QList<QWidget*> headline = panel->headlineMetrics()->tiles();
    // value(1) yields a null pointer when the list is too short, and the cast yields one when the
    // tile has another type. Either way the assertion below reports it, where indexing would
    // crash.
    const auto* income = qobject_cast<dashboard::FinancialHeadlineTile*>(headline.value(1));
    ASSERT_TRUE(income);
    EXPECT_EQ(income->value(), u"GBP 40,000.00"_s);
    // The row reads name, spent, still to come, and the sum of the two: 30,000 + 10,000 = 40,000.
    // With labour as the only line in the statement, that sum is also the figure in the headline
    // tile above.
    EXPECT_EQ(panel->outgoingsTable()->shownLines().value(1),
              (QStringList{u"Labour"_s, u"GBP 30,000.00"_s, u"GBP 10,000.00"_s, u"GBP 40,000.00"_s}));
    saveScreenshot(m_window.get(), u"dashboard_financial_period_admin"_s);
    saveScreenshot(panel, u"dashboard_financial_period_panel"_s);

    // The PDF goes to the preview; a preview that cannot open says so.
    QTest::mouseClick(panel->pdfButton(), Qt::LeftButton);
    // The 30,000 is an upper limit in milliseconds, not a pause; the wait ends as soon as the
    // preview has received the document.
    ASSERT_TRUE(waitFor([&] { return m_preview->shown.size() == 1; }, 30000));
    // simplified() turns line breaks and runs of spaces into single spaces, so a project name is
    // still found when the page layout wraps it.
    const QString text = pdfReadingText(m_preview->shown[0]).simplified();
    EXPECT_TRUE(text.contains(u"Harbour Flats"_s)) << text.toStdString();
    // A successful preview is its own answer, so no message may appear. The empty bar also ensures
    // that the text awaited below comes from the second press.
    EXPECT_TRUE(snackBarText(m_window.get()).isEmpty());
    m_preview->failure = true;
    QTest::mouseClick(panel->pdfButton(), Qt::LeftButton);
    // The sentence joins the page's own prefix to the text of the exception thrown by
    // FinancePreview, so a change to either one breaks this comparison.
    EXPECT_TRUE(waitFor(
        [&] {
            return snackBarText(m_window.get()) ==
                   u"Financial period PDF could not be created. The preview could not open."_s;
        },
        30000))
        << snackBarText(m_window.get()).toStdString();

    // A cancelled save writes nothing and says nothing.
    ASSERT_TRUE(waitFor([&] { return snackBarText(m_window.get()).isEmpty(); }, 10000));
    // The fake dialog is given its answer before the press, as nobody is there to answer once it
    // is asked. An empty optional stands for a user who cancels.
    m_saves->answer(std::nullopt);
    QTest::mouseClick(panel->excelButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return m_saves->requests().size() == 1; }, 30000));
    // The suggested name carries both ends of the period as ISO dates, so exports of different
    // periods do not propose the same file.
    EXPECT_EQ(m_saves->requests()[0].suggestedName,
              u"corvane-financial-period-2025-04-01-to-2026-03-31.xlsx"_s);
    // The condition can never hold, so this simply lets events run for half a second. The absence
    // of a message cannot be waited for; it can only be checked after a wrong one has had time to
    // appear.
    waitFor([] { return false; }, 500);
    EXPECT_TRUE(snackBarText(m_window.get()).isEmpty()) << snackBarText(m_window.get()).toStdString();

    const QString path = m_downloads.filePath(u"period.xlsx"_s);
    m_saves->answer(path);
    QTest::mouseClick(panel->excelButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor(
        [&] { return snackBarText(m_window.get()) == u"Financial period Excel report downloaded."_s; },
        30000))
        << snackBarText(m_window.get()).toStdString();
    // The file is read back from disk with openpyxl, a reader independent of the code that wrote
    // it, so the check covers what a spreadsheet program would find.
    const Json book = readWorkbookWithOpenpyxl(path);
    const Json& cells = book["sheets"][0]["cells"];
    QString row;
    // The row is found by the project name in column A instead of being fixed, so headings above
    // the table may grow or shrink. If the name stands in A12, `row` becomes "12" and cell("C")
    // then reads C12.
    for (auto it = cells.begin(); it != cells.end(); ++it) {
        if (it.key().starts_with('A') && it.value()["value"] == "Harbour Flats") {
            row = QString::fromStdString(it.key().substr(1));
        }
    }
    ASSERT_FALSE(row.isEmpty()) << cells.dump();
    const auto cell = [&](const char* column) {
        return cells[(QString::fromLatin1(column) + row).toStdString()]["value"];
    };
    // The workspace is known here, yet the project has no manager to name, so the column holds the
    // placeholder. The next test reaches the same text without a workspace.
    EXPECT_EQ(cell("C"), "TBC") << "no account manager assigned";
    EXPECT_EQ(cell("F"), "Active");

    // Clearing the period returns the panel to all dates and stores the empty text.
    QTest::mouseClick(panel->clearButton(), Qt::LeftButton);
    // Clearing may replace the panel, so it is looked up again and the old `panel` pointer is not
    // used from here on. The all-dates state is recognised by its missing clear button.
    DashboardFinancialPeriodPanel* cleared = nullptr;
    ASSERT_TRUE(waitFor([&] {
        cleared = m_page->findChild<DashboardFinancialPeriodPanel*>();
        return cleared && cleared->isVisible() && !cleared->clearButton();
    }));
    // Without a period Old Mill counts again, which raises the number of projects from 1 to 2.
    EXPECT_EQ(cleared->periodLine()->text(), u"Full portfolio \u00B7 all dates \u00B7 2 projects shown"_s);
    // The PDF describes a period, so its button is disabled as long as none is chosen.
    EXPECT_FALSE(cleared->pdfButton()->isEnabled());
    // Polled because the setting may be stored after the panel has already redrawn.
    EXPECT_TRUE(waitFor([&] {
        return readAppSetting(dashboard::dashboardFinancialPeriodStorageKey(m_workspaceId)) == QString(u""_s);
    }));
    scrollTo(cleared);
    saveScreenshot(m_window.get(), u"dashboard_financial_period_admin_all_dates"_s);
}

TEST_F(DashboardFinancePageTest, theWorkbookWithoutAWorkspaceNamesNoManagerAndAFailedSaveSaysWhy) {
    ASSERT_NO_FATAL_FAILURE(
        openWithPeriod(m_owner, dashboard::ReportingPeriod{QDate(2025, 4, 1), QDate(2026, 3, 31)}));
    // Waiting for the dashboard's own panel ensures that the rows borrowed from the page below
    // already hold the commercial figures.
    DashboardFinancialPeriodPanel* shown = periodPanel(u"CVR coverage: 1 of 1 projects."_s);
    ASSERT_TRUE(shown);
    // The same rows in a panel that has no workspace id.
    dashboard::FinancialPeriodPanelInputs inputs{
        dashboard::ReportingPeriod{QDate(2025, 4, 1), QDate(2026, 3, 31)},
        m_page->content()->narrowing().periodRows,
        std::nullopt,
        {},
        {}};
    // Built directly, outside the page, but on the same provider container, so it works with the
    // same backend and session while its inputs differ.
    auto* panel = new DashboardFinancialPeriodPanel(std::move(inputs), *m_container, {}, nullptr);
    // The panel has no parent widget that would delete it, so this pointer owns it and removes it
    // at the end of the test, also when an assertion leaves early.
    std::unique_ptr<QWidget> owner(panel);
    // As a window of its own the panel gets no size from a layout, so it is given one large enough
    // to lay out its buttons before they are pressed.
    panel->resize(1300, 900);
    panel->show();
    const QString path = m_downloads.filePath(u"no-workspace.xlsx"_s);
    m_saves->answer(path);
    QTest::mouseClick(panel->excelButton(), Qt::LeftButton);
    // Messages are looked for on the panel and not on `m_window`, because the panel is a separate
    // top-level window here.
    ASSERT_TRUE(waitFor([&] { return snackBarText(panel) == u"Financial period Excel report downloaded."_s; },
                        30000));
    const Json book = readWorkbookWithOpenpyxl(path);
    // The check on column C sits inside the loop and runs only for a matching row. Without this
    // flag a workbook that lacked the project altogether would pass.
    bool found = false;
    for (const auto& [key, value] : book["sheets"][0]["cells"].items()) {
        if (key.starts_with('A') && value["value"] == "Harbour Flats") {
            found = true;
            EXPECT_EQ(book["sheets"][0]["cells"]["C" + key.substr(1)]["value"], "TBC");
        }
    }
    EXPECT_TRUE(found);

    // The folder is never created, so the path cannot be written, and the save fails after the
    // user has already chosen a name.
    m_saves->answer(m_downloads.filePath(u"missing-folder/period.xlsx"_s));
    QTest::mouseClick(panel->excelButton(), Qt::LeftButton);
    // The reason's wording is not fixed here, only its presence. The prefix is 52 characters long
    // with its trailing space, so a size above 56 requires at least five characters of explanation
    // after it.
    ASSERT_TRUE(waitFor(
        [&] {
            return snackBarText(panel).startsWith(
                       u"Financial period Excel report could not be created. "_s) &&
                   snackBarText(panel).size() > 56;
        },
        30000))
        << snackBarText(panel).toStdString();
}

TEST_F(DashboardFinancePageTest, aManagerGetsTheProfitabilityPanelInstead) {
    const TestUser manager = assignedManager("finance-manager");
    ASSERT_NO_FATAL_FAILURE(openWithPeriod(manager, std::nullopt));
    DashboardProfitabilityPanel* panel = nullptr;
    // The tile count is part of the wait, so the indexes read below are valid as soon as it
    // succeeds.
    ASSERT_TRUE(waitFor(
        [&] {
            panel = m_page->findChild<DashboardProfitabilityPanel*>();
            return panel && shows(panel) && panel->tiles().size() == 5;
        },
        30000))
        << "the member's dashboard shows the CVR profitability panel";
    EXPECT_FALSE(m_page->findChild<DashboardFinancialPeriodPanel*>());
    // Both assigned projects are counted, as no period is stored, but only Harbour Flats has a
    // statement: 1 of 2.
    EXPECT_EQ(panel->tiles()[0]->value(), u"1 of 2"_s);
    // Old Mill has no costs to add, so the portfolio figure equals the forecast of the one labour
    // line, 30,000 + 10,000.
    EXPECT_EQ(panel->tiles()[2]->value(), u"GBP 40,000.00"_s);
    scrollTo(panel);
    saveScreenshot(m_window.get(), u"dashboard_profitability_member"_s);
    QTest::mouseClick(panel->breakdownButton(), Qt::LeftButton);
    QDialog* dialog = waitForDialog(m_window.get(), "cvrPortfolioDialog");
    ASSERT_TRUE(dialog);
    saveScreenshotOver(m_window.get(), dialog, u"dashboard_cvr_portfolio_member"_s);
    // Closed explicitly, so that no dialog is left open over the window when the fixture is torn
    // down.
    dialog->reject();
}

TEST_F(DashboardFinancePageTest, aManagersPortfolioPerformanceOpensTheLiveProjectsCommercialBreakdown) {
    const TestUser manager = assignedManager("insight-manager");
    ASSERT_NO_FATAL_FAILURE(openWithPeriod(manager, std::nullopt));
    dashboard::PortfolioInsightPanel* panel = nullptr;
    ASSERT_TRUE(waitFor(
        [&] {
            // The pill turning to "Live" is what shows that the stored statement has arrived; the
            // cards are read only after that.
            panel = m_page->findChild<dashboard::PortfolioInsightPanel*>();
            return panel && shows(panel) && panel->snapshot()->pillText() == u"Live"_s;
        },
        30000))
        << "the member's dashboard shows Portfolio Performance with the stored statement";
    EXPECT_EQ(panel->statusCard()->legendLines(), (QStringList{u"Active: 1"_s, u"Completed: 1"_s}));
    // The status card counts both projects, while the value card lists only the active one. Old
    // Mill's 5,000 must not show up as a Completed line.
    EXPECT_EQ(panel->valueCard()->legendLines(), (QStringList{u"Active: GBP 100,000.00"_s}));
    EXPECT_EQ(panel->clientCard()->pillText(), u"1 client"_s);
    scrollTo(panel);
    saveScreenshot(m_window.get(), u"dashboard_portfolio_insight_member"_s);
    // Pressed at a point near the top left corner; without a position QTest would press the centre
    // of the widget, where a child might take the click.
    QTest::mouseClick(panel->snapshot(), Qt::LeftButton, {}, QPoint(24, 24));
    auto* dialog = qobject_cast<dashboard::FinancialBreakdownDialog*>(
        waitForDialog(m_window.get(), "financialBreakdownDialog"));
    ASSERT_TRUE(dialog);
    // Old Mill is completed and therefore absent. Opened from the address, the same dialog does
    // list it, as the next test shows.
    ASSERT_EQ(dialog->rows().size(), 1) << "the live project only";
    EXPECT_EQ(dialog->rows()[0]->cells().first(), u"Harbour Flats"_s);
    EXPECT_EQ(dialog->rows()[0]->cells().last(), u"Live"_s);
    QTest::mouseClick(dialog->rows()[0], Qt::LeftButton, {}, QPoint(30, 10));
    // The address names the breakdown as the place the user came from and the type that was shown,
    // which lets the commercial page lead back to it.
    EXPECT_TRUE(m_navigator.gone.contains(u"/projects/"_s + m_harbour +
                                          u"/commercial?from=dashboard-breakdown&type=commercial"_s))
        << m_navigator.gone.join(u',').toStdString();
}

TEST_F(DashboardFinancePageTest, theAddressNamingTheCommercialBreakdownOpensItOnceTheFiguresHaveLoaded) {
    // Builds fresh options for each opening of the page. The list is shared, not referenced, so
    // the callback stored in the options can still write to it whenever the page calls it.
    const auto options = [this](std::shared_ptr<QList<bool>> loadedAtOpen) {
        dashboard::DashboardPage::Options options;
        options.breakdown = u"commercial"_s;
        // Stands in for the page's opener: it notes whether the commercial figures had a value at
        // that moment and then shows the real dialog. The list thus records both how often the
        // dialog was opened and whether it came too early.
        options.showFinancialBreakdown =
            [this, loadedAtOpen](QWidget* parent,
                                 std::vector<commercial::CommercialStatementSummary> summaries) {
                *loadedAtOpen << m_container->read(dashboard::commercialPortfolioSummaryProvider).hasData();
                // Navigation from the dialog goes to the test's navigator, which records the
                // address, so a pressed row can be checked without a project page.
                dashboard::showFinancialBreakdownDialog(
                    parent, std::move(summaries),
                    [this](const QString& location, std::any) { m_navigator.go(location, {}); });
            };
        return options;
    };
    auto opened = std::make_shared<QList<bool>>();
    ASSERT_NO_FATAL_FAILURE(openAs(m_owner, options(opened)));
    // The dialog opens only once the figures have loaded, which takes as long as the page's load.
    ASSERT_TRUE(waitUntilLoaded()) << loadErrors().toStdString();
    auto* dialog = qobject_cast<dashboard::FinancialBreakdownDialog*>(
        waitForDialog(m_window.get(), "financialBreakdownDialog"));
    ASSERT_TRUE(dialog);
    // One entry means one opening, and its value true means the figures were there. An early
    // attempt would leave a false in the list, a repeated one a second entry.
    EXPECT_EQ(*opened, QList<bool>{true}) << "only once the commercial figures have a value";
    EXPECT_EQ(dialog->groupLabels(), (QStringList{u"Active"_s, u"Completed"_s}))
        << "every project of the source";
    saveScreenshotOver(m_window.get(), dialog->card(), u"dashboard_commercial_breakdown_from_address"_s);
    // The Active group comes first, so the first row belongs to Harbour Flats, whose commercial
    // page is expected below.
    QTest::mouseClick(dialog->rows()[0], Qt::LeftButton, {}, QPoint(30, 10));
    const QString commercialPage =
        u"/projects/"_s + m_harbour + u"/commercial?from=dashboard-breakdown&type=commercial"_s;
    ASSERT_TRUE(m_navigator.gone.contains(commercialPage)) << m_navigator.gone.join(u',').toStdString();

    // Leaving that page returns to "/dashboard?breakdown=commercial": the dialog comes back.
    auto again = std::make_shared<QList<bool>>();
    ASSERT_NO_FATAL_FAILURE(openAs(m_owner, options(again)));
    ASSERT_TRUE(waitUntilLoaded());
    ASSERT_TRUE(waitForDialog(m_window.get(), "financialBreakdownDialog"));
    // The dialog is already up; this pause gives later redraws the chance to open it a second time
    // before the list is checked for exactly one entry.
    waitFor([] { return false; }, 300);
    EXPECT_EQ(*again, QList<bool>{true}) << "once, not on later redraws";
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::testing
