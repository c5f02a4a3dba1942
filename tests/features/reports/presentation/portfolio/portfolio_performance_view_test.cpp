// The portfolio report view and the planning basis dialog, shown offscreen and read or used as a
// user would.
#include "features/reports/presentation/portfolio/planning_basis_dialog.h"
#include "features/reports/presentation/portfolio/portfolio_performance_view.h"
#include "features/reports/presentation/portfolio/portfolio_performance_page.h"
#include "features/reports/presentation/portfolio/portfolio_report_widgets.h"

#include "features/permissions/data/permissions_providers.h"
#include "features/workspaces/data/workspace_providers.h"

#include "core/state/provider_container.h"
#include "support/wait_for.h"

#include "portfolio_view_lookup.h"
#include "support/zone_scope.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "support/qstring_printer.h"

using namespace corvane;
using namespace corvane::reports;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// Builds report data by hand, shows the real widgets and compares the text in their labels and
// table cells with worked figures. The view tests fill a PortfolioPerformanceData, pick a
// reporting period and find cards, tiles and tables by object name, so renaming a widget breaks
// the lookups here. The card and table builders are also called directly, without a view around
// them. The page test swaps provider values before building the page and waits for the view to
// appear. The dialog tests share a fixture that opens the dialog over a parent window, types into
// its fields, clicks its buttons and then reads the error text and the accepted basis.
preconstruction::PreconstructionTenderSummary tenderOn(const char* status, double value, const char* returnDate) {
    preconstruction::PreconstructionTenderSummary tender;
    tender.name = QStringLiteral("Tender %1").arg(value);
    tender.status = QString::fromLatin1(status);
    tender.value = value;
    tender.returnDate = DateTime::parse(QString::fromLatin1(returnDate));
    return tender;
}

// Searches the whole widget tree under root, not just its direct children, and returns one entry
// per QLabel with that object name. No match gives an empty list rather than a failure, so a size
// check also proves how many labels of a kind the view built.
QStringList texts(QWidget* root, const char* name) {
    QStringList shown;
    for (QLabel* label : root->findChildren<QLabel*>(QString::fromLatin1(name))) {
        shown.append(portfolioText(label));
    }
    return shown;
}

// The report has data but none of it inside the period, which must read as missing outcomes rather
// than as an error or a division by zero.
TEST(PortfolioView, anEmptyPeriodShowsItsFallbackTexts) {
    const ZoneScope london("Europe/London");
    PortfolioPerformanceData data;
    // This win dates from May 2024, outside the first quarter of 2026. If the view ignored the
    // period, the win rates below would no longer be 0.0%.
    data.tenders = {tenderOn("won", 900000, "2024-05-01")};
    const ReportingPeriod period{QDate(2026, 1, 1), QDate(2026, 3, 31)};
    PortfolioPerformanceView view(data, period, PortfolioPlanningBasis{});
    view.resize(1100, 3000);
    view.show();
    EXPECT_EQ(metricValue(&view, "Count win rate"), QStringLiteral("0.0%"));
    EXPECT_EQ(metricValue(&view, "Value win rate"), QStringLiteral("0.0%"));
    EXPECT_EQ(metricValue(&view, "On-time submissions"), QStringLiteral("No dated returns"));
    EXPECT_EQ(metricValue(&view, "Weighted tender margin"), QStringLiteral("Not recorded"));
    // The tender requirement depends on a win rate, and with no decided tender in the period there
    // is none to work from, so text stands in for an amount.
    EXPECT_EQ(metricValue(&view, "Annual tender requirement"), QStringLiteral("Needs outcomes"));
    EXPECT_EQ(metricValue(&view, "Period tender target"), QStringLiteral("Needs outcomes"));
    EXPECT_EQ(metricValue(&view, "Period variance"), QStringLiteral("Not available"));
    EXPECT_EQ(metricValue(&view, "Forecast margin"), QStringLiteral("Not available"));
    // Targets come from the default planning basis and not from tenders, so they show even in an
    // empty period: 19% of £26,000,000 is £4,940,000.
    EXPECT_EQ(metricValue(&view, "Turnover target"), QStringLiteral("£26,000,000.00"));
    EXPECT_EQ(metricValue(&view, "Gross margin target"), QStringLiteral("19.0%"));
    EXPECT_EQ(metricValue(&view, "Gross profit target"), QStringLiteral("£4,940,000.00"));

    QTableWidget* planning = reportTable(&view, "planning");
    ASSERT_NE(planning, nullptr);
    // The plan covers twelve months from the period start, although the period itself has only
    // three.
    ASSERT_EQ(planning->rowCount(), 12);
    EXPECT_EQ(cell(planning, 0, 0), QStringLiteral("January 2026"));
    EXPECT_EQ(cell(planning, 0, 1), QStringLiteral("7%"));
    EXPECT_EQ(cell(planning, 0, 2), QStringLiteral("Needs outcome data"));
    // An in-period month with nothing to count shows £0, while row 3, April, lies past the 31
    // March end and shows "Outside period" instead. The two must stay distinct, or a month out of
    // scope would look like a month without results.
    EXPECT_EQ(cell(planning, 0, 3), QStringLiteral("£0"));
    EXPECT_EQ(cell(planning, 0, 4), QStringLiteral("\u2013"));
    EXPECT_EQ(cell(planning, 3, 3), QStringLiteral("Outside period"));

    QTableWidget* months = reportTable(&view, "months");
    ASSERT_NE(months, nullptr);
    // Unlike the plan, this table has rows for the period's own months only: January, February and
    // March, so row 2 is the last one.
    ASSERT_EQ(months->rowCount(), 3);
    EXPECT_EQ(cell(months, 2, 0), QStringLiteral("March 2026"));
    EXPECT_EQ(cell(months, 2, 1), QStringLiteral("0"));
    EXPECT_EQ(cell(months, 2, 7), QStringLiteral("\u2013"));

    // Clients, workstreams, regions, estimators, live opportunities and leads.
    EXPECT_EQ(texts(&view, "portfolioEmptyText").size(), 6);
    EXPECT_EQ(texts(&view, "portfolioEmptyText")[0], QStringLiteral("No records fall within this reporting period."));
    EXPECT_EQ(texts(&view, "portfolioSectionTitle").size(), 10);
    EXPECT_EQ(texts(&view, "portfolioSectionSubtitle")[0], QStringLiteral("1 January 2026 to 31 March 2026"));
    // The action lines are still written when there is no data to act on.
    EXPECT_EQ(texts(&view, "actionLineText").size(), 5);
}

TEST(PortfolioView, figuresSectionsAndTablesOfALoadedPeriod) {
    const ZoneScope london("Europe/London");
    PortfolioPerformanceData data;
    for (int i = 0; i < 14; ++i) {
        // Values cycle through 1000, 1001 and 1002, so several tenders tie and the table's order
        // among equals can be checked. Index 2, 5, 8 and 11 get the top value of 1002.
        preconstruction::PreconstructionTenderSummary tender = tenderOn("estimating", 1000 + (i % 3), "2026-02-10");
        tender.name = QStringLiteral("Live %1").arg(i);
        tender.client = QStringLiteral("Client %1").arg(i);
        data.tenders.append(tender);
    }
    preconstruction::PreconstructionTenderSummary won = tenderOn("won", 60000, "2026-01-15");
    won.client = QStringLiteral("Harbour Trust");
    // Only this tender has a margin, which makes the weighted margin exactly 12.0% and gives the
    // margin coverage card one recorded entry.
    won.tenderMargin = 12;
    data.tenders.append(won);
    PortfolioProjectReportSummary project;
    project.projectName = QStringLiteral("Mill Lane");
    project.clientName = QStringLiteral("Harbour Trust");
    project.statusLabel = QStringLiteral("Active");
    project.approvedValue = 250000;
    data.projects.append(project);
    PortfolioPerformanceView view(data, ReportingPeriod{QDate(2026, 1, 1), QDate(2026, 3, 31)}, PortfolioPlanningBasis{});
    view.resize(1100, 3000);
    view.show();

    EXPECT_EQ(metricValue(&view, "Secured value"), QStringLiteral("£60,000"));
    // One win and no losses gives 100%. The 14 tenders still being estimated are not counted as
    // decided; if they were, the rate would be 1 in 15.
    EXPECT_EQ(metricValue(&view, "Count win rate"), QStringLiteral("100.0%"));
    EXPECT_EQ(metricValue(&view, "Live opportunities"), QStringLiteral("14"));
    EXPECT_EQ(metricValue(&view, "Weighted tender margin"), QStringLiteral("12.0%"));
    // At a 100% win rate the work to be tendered equals the £26,000,000 turnover target.
    EXPECT_EQ(metricValue(&view, "Annual tender requirement"), QStringLiteral("£26,000,000.00"));

    QTableWidget* live = reportTable(&view, "liveTenders");
    ASSERT_NE(live, nullptr);
    // The metric above counts all 14 live tenders, but the table stops at 12 rows.
    ASSERT_EQ(live->rowCount(), 12);
    // Equal values in data order: 1002 first (Live 2, Live 5, ...).
    EXPECT_EQ(cell(live, 0, 0), QStringLiteral("Live 2"));
    EXPECT_EQ(cell(live, 1, 0), QStringLiteral("Live 5"));
    EXPECT_EQ(cell(live, 0, 2), QStringLiteral("Estimating"));
    EXPECT_EQ(cell(live, 0, 4), QStringLiteral("10 Feb 2026"));
    EXPECT_EQ(cell(live, 0, 5), QStringLiteral("Not set"));
    // Width and height are checked as ranges because text measurements vary with the font in use.
    EXPECT_GE(live->columnWidth(0), 130);
    EXPECT_LE(live->columnWidth(0), 250);
    EXPECT_GE(live->rowHeight(0), 48);
    EXPECT_LE(live->rowHeight(0), 58);

    QWidget* stage = portfolioCard(&view, "stageCard", "stageName", QStringLiteral("Active"));
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(portfolioText(stage->findChild<QLabel*>(QStringLiteral("stageCount"))), QStringLiteral("1"));
    EXPECT_EQ(portfolioText(stage->findChild<QLabel*>(QStringLiteral("stageValue"))), QStringLiteral("£250,000"));
    QWidget* won_ = portfolioCard(&view, "outcomeTile", "outcomeLabel", QStringLiteral("Won"));
    ASSERT_NE(won_, nullptr);
    // The count is one, so the noun must be singular.
    EXPECT_EQ(portfolioText(won_->findChild<QLabel*>(QStringLiteral("outcomeValue"))), QStringLiteral("1 project \u00B7 £60,000"));
    const QStringList rowValues = texts(&view, "rowValueText");
    ASSERT_EQ(rowValues.size(), 4);
    // The project was given only an approved value, so the other three figures fall back to text.
    // The list compares in order, which also fixes the sequence of the row's columns.
    EXPECT_EQ(rowValues, (QStringList{QStringLiteral("£250,000"), QStringLiteral("Not set"), QStringLiteral("No CVR"), QStringLiteral("No CVR")}));
    EXPECT_EQ(texts(&view, "financialProjectClient"), QStringList{QStringLiteral("Harbour Trust \u00B7 Active")});
    QWidget* margins = portfolioCard(&view, "coverageCard", "coverageLabel", QStringLiteral("Tender margins recorded"));
    ASSERT_NE(margins, nullptr);
    // 14 live tenders plus the won one make 15, and 1 of 15 is 6.7%, shown as 7%.
    EXPECT_EQ(portfolioText(margins->findChild<QLabel*>(QStringLiteral("coverageValue"))), QStringLiteral("1 of 15 \u00B7 7%"));
}

// Covers the three colours and the zero total, where the share must come out as 0% without
// dividing by zero. 5 of 9 is 55.6%, shown as 56%, and stays red, while 60% is already amber.
TEST(PortfolioView, coverageSharesTakeTheirColours) {
    struct Case {
        int count, total;
        const char* text;
        const char* colour;
    } cases[] = {
        {9, 10, "9 of 10 \u00B7 90%", "#16a34a"},
        {3, 5, "3 of 5 \u00B7 60%", "#f59e0b"},
        {0, 0, "0 of 0 \u00B7 0%", "#dc2626"},
        {5, 9, "5 of 9 \u00B7 56%", "#dc2626"},
    };
    for (const Case& c : cases) {
        // The card is built with no parent, so the unique_ptr is its sole owner and deletes it at
        // the end of the pass.
        std::unique_ptr<QWidget> card(portfolioCoverageCard(QStringLiteral("Client recorded"), c.count, c.total, nullptr));
        // The expected text holds a middle dot, which is more than one byte in UTF-8, so it is
        // decoded as UTF-8. The colours are plain ASCII and can go through Latin-1.
        EXPECT_EQ(portfolioText(card->findChild<QLabel*>(QStringLiteral("coverageValue"))), QString::fromUtf8(c.text));
        EXPECT_EQ(card->property("coverageColour").toString(), QString::fromLatin1(c.colour)) << c.text;
    }
}

// A row may have fewer entries than there are headers. Here one entry meets three columns, and the
// two left over are filled with dashes rather than left without an item.
TEST(PortfolioView, aShortRowShowsDashesInTheCellsItLacks) {
    std::unique_ptr<QWidget> table(portfolioReportTable({QStringLiteral("Name"), QStringLiteral("Value"), QStringLiteral("Owner")},
                                                        {{QStringLiteral("Only a name")}}, nullptr));
    auto* widget = qobject_cast<QTableWidget*>(table.get());
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(cell(widget, 0, 1), QStringLiteral("\u2013"));
    EXPECT_EQ(cell(widget, 0, 2), QStringLiteral("\u2013"));
    // Headers are passed in mixed case and shown in capitals.
    EXPECT_EQ(widget->horizontalHeaderItem(1)->text(), QStringLiteral("VALUE"));
    EXPECT_TRUE(widget->item(0, 0)->font().bold());
}

TEST(PortfolioPage, anAdministratorWithoutAWorkspaceSeesEmptyFiguresAndMayGenerate) {
    ProviderContainer container;
    permissions::WorkspaceMember admin;
    admin.companyRole = permissions::CompanyRole::CompanyAdmin;
    // An empty optional stands for having no active workspace. Both overrides are set before the
    // page is constructed, so it never sees the providers' ordinary values.
    container.overrideWithValue(workspaces::activeWorkspaceProvider, std::optional<workspaces::Workspace>());
    container.overrideWithValue(permissions::currentWorkspaceMemberProvider, std::optional<permissions::WorkspaceMember>(admin));
    PortfolioPerformancePage::Options options;
    // A coroutine that finishes at once and produces nothing. The test checks that the button is
    // enabled but does not press it.
    options.produceReport = [](QList<PortfolioLeadReportSummary>, preconstruction::PreconstructionReportOptions,
                               QList<PortfolioProjectReportSummary>, QList<preconstruction::PreconstructionTenderSummary>) -> QCoro::Task<void> {
        co_return;
    };
    PortfolioPerformancePage page(container, nullptr, std::move(options));
    page.resize(1280, 900);
    page.show();
    // The view may not exist right after show(), so the test waits for it. The assertion stops the
    // test here on a timeout, before the lookups below use a null view.
    ASSERT_TRUE(waitFor([&] { return page.findChild<QWidget*>(QStringLiteral("portfolioPerformanceView")) != nullptr; }));
    EXPECT_EQ(page.form(), PortfolioPerformancePage::Form::Administrator);
    QWidget* view = page.findChild<QWidget*>(QStringLiteral("portfolioPerformanceView"));
    EXPECT_EQ(metricValue(view, "Leads"), QStringLiteral("0"));
    EXPECT_EQ(metricValue(view, "Tender value"), QStringLiteral("£0"));
    auto* generate = page.findChild<QPushButton*>(QStringLiteral("portfolioGenerate"));
    ASSERT_NE(generate, nullptr);
    EXPECT_TRUE(generate->isEnabled());
}

// Holds the parent window and the dialog for one test. A test must call open() before the other
// helpers, since they use m_dialog directly.
class PlanningBasisDialogTest : public ::testing::Test {
protected:
    // The dialog adapts to the width of its parent window: the default 1280 leaves room for its
    // full 820, while 600 forces the narrow layout.
    void open(const ReportingPeriod& period = {QDate(2026, 1, 1), QDate(2026, 6, 30)}, int width = 1280) {
        m_window = std::make_unique<QWidget>();
        m_window->resize(width, 900);
        m_window->show();
        m_dialog = new PlanningBasisDialog(PortfolioPlanningBasis{}, period, m_window.get());
        // QDialog::open() returns at once, where exec() would block the test until the dialog
        // closed. The events are then processed so that showing and layout take effect before
        // anything is read.
        m_dialog->open();
        QApplication::processEvents();
    }
    void TearDown() override {
        // The QPointer turns null when the dialog is destroyed, so this delete does nothing if the
        // dialog is already gone or open() was never called.
        delete m_dialog.data();
        m_window.reset();
    }
    // Replaces a field's text through real key presses, so the dialog reacts as it does to a user.
    // Month fields share one object name and are told apart by their monthIndex property; the
    // default of -1 takes the first field of that name. A missing field is reported as a failure,
    // but the test carries on.
    void type(const char* name, const QString& text, int monthIndex = -1) {
        for (QLineEdit* field : m_dialog->findChildren<QLineEdit*>(QString::fromLatin1(name))) {
            if (monthIndex >= 0 && field->property("monthIndex").toInt() != monthIndex) continue;
            field->selectAll();
            field->del();
            QTest::keyClicks(field, text);
            return;
        }
        ADD_FAILURE() << "no field " << name;
    }
    void apply() { QTest::mouseClick(m_dialog->findChild<QPushButton*>(QStringLiteral("planningApply")), Qt::LeftButton); }
    QString error() const {
        auto* label = m_dialog->findChild<QLabel*>(QStringLiteral("planningError"));
        // A hidden label counts as no error, even if it still holds text. isVisibleTo asks about
        // the label relative to the dialog, so the answer does not depend on the dialog itself
        // being on screen.
        return label && label->isVisibleTo(m_dialog) ? label->text() : QString();
    }
    // The total follows the month fields as they are typed in, so it can be read without apply().
    QString allocated() const { return m_dialog->findChild<QLabel*>(QStringLiteral("phasingAllocated"))->text(); }

    std::unique_ptr<QWidget> m_window;
    QPointer<PlanningBasisDialog> m_dialog;
};

TEST_F(PlanningBasisDialogTest, refusesBadEntriesWithOneMessageAndStaysOpen) {
    open();
    EXPECT_EQ(allocated(), QStringLiteral("100% allocated"));
    type("planningTurnover", QStringLiteral("0"));
    // January's default share is 7, so the total becomes 100 - 7 + 50 = 143. Turnover and phasing
    // are now both wrong, yet only the turnover message appears.
    type("planningMonth", QStringLiteral("50"), 0);
    EXPECT_EQ(allocated(), QStringLiteral("143% allocated"));
    apply();
    EXPECT_EQ(error(), QStringLiteral("Enter an annual turnover target above £0."));
    EXPECT_TRUE(m_dialog->isVisible());
    EXPECT_FALSE(m_dialog->acceptedBasis());

    // Thousands separators are accepted. With turnover put right, the next apply() reaches the
    // phasing error that was there all along.
    type("planningTurnover", QStringLiteral("1,250,000"));
    // The message stays until the entries are applied again.
    EXPECT_EQ(error(), QStringLiteral("Enter an annual turnover target above £0."));
    apply();
    EXPECT_EQ(error(), QStringLiteral("Monthly phasing must total exactly 100%."));
    // Shares must be whole numbers. 7.5 counts as nothing, leaving the other months' 93, rather
    // than being rounded or added to make 100.5.
    type("planningMonth", QStringLiteral("7.5"), 0);
    EXPECT_EQ(allocated(), QStringLiteral("93% allocated"));
    apply();
    EXPECT_EQ(error(), QStringLiteral("Monthly phasing must total exactly 100%."));

    type("planningMonth", QStringLiteral("7"), 0);
    type("planningMargin", QStringLiteral("100.5"));
    apply();
    EXPECT_EQ(error(), QStringLiteral("Enter a target gross margin between 0% and 100%."));
    // The upper limit is inclusive: 100 passes where 100.5 was refused.
    type("planningMargin", QStringLiteral("100"));
    apply();
    EXPECT_FALSE(m_dialog->isVisible());
    // Accepting hides the dialog without destroying it, so its basis and result can still be read
    // afterwards.
    ASSERT_TRUE(m_dialog->acceptedBasis());
    EXPECT_EQ(m_dialog->acceptedBasis()->turnoverTarget, 1250000);
    EXPECT_EQ(m_dialog->acceptedBasis()->grossMarginTarget, 100);
    EXPECT_EQ(m_dialog->result(), QDialog::Accepted);
}

TEST_F(PlanningBasisDialogTest, labelsTheMonthsFromThePeriodStart) {
    open(ReportingPeriod{QDate(2026, 4, 12), QDate(2026, 9, 30)});
    const QList<QLabel*> labels = m_dialog->findChildren<QLabel*>(QStringLiteral("planningMonthLabel"));
    ASSERT_EQ(labels.size(), 12);
    EXPECT_EQ(labels[0]->text(), QStringLiteral("April 2026"));
    // The period starts in mid-April and ends in September, but the labels use whole months and
    // run a full year from the start month, so the last one lies beyond the period.
    EXPECT_EQ(labels[11]->text(), QStringLiteral("March 2027"));
    EXPECT_EQ(m_dialog->findChild<QLabel*>(QStringLiteral("planningPeriod"))->text(),
              QStringLiteral("12 April 2026  \u2013  30 September 2026"));
    EXPECT_EQ(m_dialog->findChild<QLineEdit*>(QStringLiteral("planningMargin"))->text(), QStringLiteral("19.0"));
    // The field starts with plain digits, without the separators or currency sign used in the
    // report.
    EXPECT_EQ(m_dialog->findChild<QLineEdit*>(QStringLiteral("planningTurnover"))->text(), QStringLiteral("26000000"));
    EXPECT_EQ(m_dialog->width(), 820);
    EXPECT_EQ(m_dialog->monthColumns(), 4);
}

TEST_F(PlanningBasisDialogTest, aNarrowWindowSetsThreeMonthsARow) {
    open(ReportingPeriod{QDate(2026, 1, 1), QDate(2026, 1, 31)}, 600);
    EXPECT_LT(m_dialog->width(), 620);
    EXPECT_EQ(m_dialog->monthColumns(), 3);
    QTest::mouseClick(m_dialog->findChild<QPushButton*>(QStringLiteral("planningCancel")), Qt::LeftButton);
    EXPECT_EQ(m_dialog->result(), QDialog::Rejected);
    // After cancelling, the basis stays empty, which lets a caller tell a cancelled dialog from
    // one applied with unchanged values.
    EXPECT_FALSE(m_dialog->acceptedBasis());
}

} // namespace CORVANE_UNIT_ID
} // namespace
