// The accounting panel's state without a backend: the payment flags and the other-currency line
// of fixture reports, a failing export, and the panel's looks (no report, a report, loading,
// failed) kept as screenshots.
#include "features/admin/presentation/admin_accounting_panel.h"

#include "core/async/completion.h"
#include "core/async/run_to_completion.h"
#include "core/state/provider_container.h"
#include "core/theme/corvane_theme.h"
#include "features/admin/data/platform_accounting_providers.h"
#include "features/admin/fixtures/accounting_report_fixture.h"
#include "features/admin/presentation/admin_business_records_panel.h"
#include "support/fake_clock.h"
#include "support/screenshot.h"
#include "support/wait_for.h"
#include "support/zone_scope.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace corvane::admin {
namespace {
namespace CORVANE_UNIT_ID {

// Checks the accounting controller and its panel with reports built from fixture JSON and with
// loaders written in the test, so no backend takes part. The controller tests run load and export
// tasks to their end and then read the report, the message and the flags. The looks test clicks
// through a real panel instead and holds its load open until the loading state has been checked. A
// test that needs a special report changes the JSON before it is parsed, so the altered values
// pass through the same parsing as the others.
AdminAccountingReport fixtureReport(const std::function<void(Json&)>& change = {}) {
    Json body = testing::accountingReportJson();
    if (change) {
        change(body);
    }
    return AdminAccountingReport::fromJson(body);
}

// Makes a loader that gives the same report for any period. The captured report lives in the
// lambda object and not in the coroutine, so a local copy is taken for the coroutine to return.
AccountingPanelController::Loader answering(AdminAccountingReport report) {
    return [report](QString, QString) -> QCoro::Task<AdminAccountingReport> {
        const AdminAccountingReport copy = report;
        co_return copy;
    };
}

TEST(AccountingPanelControllerTest, paymentFlagsCountOnlyExactStatusWords) {
    // The fixture's invoices: "Amber", "Green", none and "red".
    EXPECT_EQ(
        AccountingPanelController::paymentFlagsText(fixtureReport()),
        QStringLiteral("Payment flags: 0 red / 1 amber. Export the payment actions sheet for details."));
    // Invoice 1 goes from "Green" to "Red" and invoice 2 gains "Amber", which gives 1 red and 2
    // amber. The last invoice's "red" in small letters stays uncounted in both reports, otherwise
    // the reds would be 1 and 2.
    const AdminAccountingReport more = fixtureReport([](Json& body) {
        body["invoices"][1]["rag"] = "Red";
        body["invoices"][2]["rag"] = "Amber";
    });
    EXPECT_EQ(
        AccountingPanelController::paymentFlagsText(more),
        QStringLiteral("Payment flags: 1 red / 2 amber. Export the payment actions sheet for details."));
}

TEST(AccountingPanelControllerTest, theOtherCurrencyLineOnlyWithSuchDocuments) {
    EXPECT_EQ(AccountingPanelController::nonGbpText(fixtureReport()),
              QStringLiteral("2 non-GBP documents are listed separately and excluded from GBP totals."));
    // A count of 0 gives no text at all, not a line that says "0 non-GBP documents".
    EXPECT_EQ(AccountingPanelController::nonGbpText(
                  fixtureReport([](Json& body) { body["nonGbpDocumentCount"] = 0; })),
              std::nullopt);
    // The name is built from the report's own period, here the fixture's 1 January to 31 March
    // 2026.
    EXPECT_EQ(AccountingPanelController::fileNameBase(fixtureReport()),
              QStringLiteral("Corvane-Accountant-2026-01-01-to-2026-03-31"));
}

TEST(AccountingPanelControllerTest, anExportWhoseSheetFailsShowsTheMessageAndKeepsTheReport) {
    // The refund without its gross amount still parses, so the load succeeds and the failure comes
    // only when the export needs that value.
    const AdminAccountingReport broken = fixtureReport([](Json& body) { body["refunds"][0].erase("gross"); });
    AccountingPanelController controller(answering(broken));
    async::runToCompletion(controller.load());
    ASSERT_TRUE(controller.report().has_value());
    // true exports the workbook and false the PDF; both must end with the same message, the report
    // kept and the exporting flag cleared.
    for (const bool workbook : {true, false}) {
        async::runToCompletion(controller.exportReport(workbook));
        EXPECT_EQ(controller.message(),
                  QStringLiteral("The accountant report could not be exported. Please try again."));
        EXPECT_TRUE(controller.report().has_value());
        EXPECT_FALSE(controller.exporting());
    }
    // A new load clears the message; a changed record drops the report and keeps a message.
    async::runToCompletion(controller.load());
    EXPECT_EQ(controller.message(), std::nullopt);
    controller.exportReport(true);
    async::runToCompletion(controller.exportReport(true));
    controller.dropReport();
    EXPECT_FALSE(controller.report().has_value());
    EXPECT_TRUE(controller.message().has_value());
}

TEST(AccountingPanelControllerTest, aFailedLoadDropsTheEarlierReport) {
    bool fail = false;
    const AdminAccountingReport report = fixtureReport();
    // The flag is captured by reference, so the test can make the loader fail after the controller
    // has taken it over.
    AccountingPanelController controller(
        [&fail, report](QString, QString) -> QCoro::Task<AdminAccountingReport> {
            if (fail) {
                throw AccountingReportError(QStringLiteral("Platform admin access required."));
            }
            const AdminAccountingReport copy = report;
            co_return copy;
        });
    async::runToCompletion(controller.load());
    ASSERT_TRUE(controller.report().has_value());
    fail = true;
    async::runToCompletion(controller.load());
    // The figures of the first load must not stay on view beside a message that says they could
    // not be verified.
    EXPECT_FALSE(controller.report().has_value());
    EXPECT_EQ(controller.message(),
              QStringLiteral("Accounting records could not be verified. Platform admin access required."));
    // Cleared on the failing path too; a flag left set would keep the panel looking busy.
    EXPECT_FALSE(controller.loading());
}

class AccountingPanelLooksTest : public ::testing::Test {
protected:
    void SetUp() override {
        CorvaneTheme::apply(&window, CorvaneTheme::dark());
        new QVBoxLayout(&window);
        window.resize(1100, 900);
        // Both record lists are answered with empty data, so the records part of the panel needs
        // no client.
        container.overrideWithValue(platformExpensesProvider, QList<Json>{});
        container.overrideWithValue(platformReservePotsProvider, QList<Json>{});
    }
    // The window becomes the panel's parent and owns it, though a test may delete it earlier to
    // make room for another. The loader decides what a click on the load button leads to.
    AdminAccountingPanel* show(AccountingPanelController::Loader loader) {
        auto* panel = new AdminAccountingPanel(container, &window, std::move(loader));
        window.layout()->addWidget(panel);
        window.show();
        EXPECT_TRUE(testing::waitFor([&] { return panel->isVisible(); }));
        return panel;
    }
    // Declared first, so the fixed time is in place before the container and the window are made.
    testing::FakeClock clock{DateTime::parse(QStringLiteral("2026-12-13T10:00:00")).value()};
    ProviderContainer container;
    QWidget window;
};

TEST_F(AccountingPanelLooksTest, withoutAReportWhileLoadingWithAReportAndFailed) {
    const testing::ZoneScope london("Europe/London");
    // The lambda takes a copy of this, and the copies share one state: setting a value here later
    // resumes the load that waits inside the loader. Until then the panel stays in its loading
    // state.
    Completion<AdminAccountingReport> answer;
    AdminAccountingPanel* panel = show([answer](QString, QString) -> QCoro::Task<AdminAccountingReport> {
        const AdminAccountingReport report = co_await answer;
        co_return report;
    });
    // The period text is 26 characters long: two dates of 11 and " to " between them.
    EXPECT_EQ(panel->periodButton()->text().trimmed().right(26),
              QStringLiteral("01 Jan 2026 to 13 Dec 2026"));
    EXPECT_TRUE(panel->hintLabel()->isVisible());
    EXPECT_FALSE(panel->pdfButton()->isEnabled());
    EXPECT_FALSE(panel->excelButton()->isEnabled());
    EXPECT_TRUE(panel->tileTexts().isEmpty());
    testing::saveScreenshot(panel, QStringLiteral("admin_accounting_panel_empty"));

    QTest::mouseClick(panel->loadButton(), Qt::LeftButton);
    // No wait is needed here: the click itself puts the panel into the loading state before it
    // returns.
    EXPECT_TRUE(panel->loadButton()->text().contains(QStringLiteral("Checking live records...")));
    EXPECT_FALSE(panel->loadButton()->isEnabled());
    EXPECT_FALSE(panel->periodButton()->isEnabled());
    EXPECT_FALSE(panel->hintLabel()->isVisible());
    testing::saveScreenshot(panel, QStringLiteral("admin_accounting_panel_loading"));

    answer.setValue(fixtureReport());
    ASSERT_TRUE(testing::waitFor([&] { return panel->controller()->report().has_value(); }));
    EXPECT_TRUE(panel->pdfButton()->isEnabled());
    EXPECT_TRUE(panel->excelButton()->isEnabled());
    EXPECT_EQ(panel->registrationLabel()->text(),
              QStringLiteral("VAT registration effective 2025-04-01. VAT number: GB123456789."));
    // The tiles agree with each other where they are related: £122.00 charged less £2.00 credited
    // gives £120.00 of output tax.
    EXPECT_EQ(panel->tileTexts(),
              QStringList({"Sales excluding VAT / tax\n£610.00", "VAT / tax charged\n£122.00",
                           "Invoice payments recorded\n£696.00", "VAT / tax credited\n£2.00",
                           "Output tax after credits\n£120.00", "Current unpaid balance\n£132.00"}));
    EXPECT_EQ(
        panel->flagsLabel()->text(),
        QStringLiteral("Payment flags: 0 red / 1 amber. Export the payment actions sheet for details."));
    EXPECT_TRUE(panel->nonGbpLabel()->isVisible());
    EXPECT_FALSE(panel->hintLabel()->isVisible());
    testing::saveScreenshot(panel, QStringLiteral("admin_accounting_panel_report"));

    // The first load has been answered by now, so no task is waiting on this panel. It must go
    // before the next one is shown, as both would otherwise share the window's layout.
    delete panel;
    AdminAccountingPanel* failing = show([](QString, QString) -> QCoro::Task<AdminAccountingReport> {
        throw AccountingReportError(QStringLiteral("Test payments cannot be used in an accounting report."));
        // Not reached, but it makes the lambda a coroutine. Without it the exception would leave
        // the call itself instead of coming out of the returned task.
        co_return AdminAccountingReport{};
    });
    QTest::mouseClick(failing->loadButton(), Qt::LeftButton);
    ASSERT_TRUE(testing::waitFor([&] { return failing->messageLabel()->isVisible(); }));
    EXPECT_EQ(failing->messageLabel()->text(),
              QStringLiteral("Accounting records could not be verified. Test payments cannot be used in an "
                             "accounting report."));
    // A failed load leaves no report, so the hint to load stands beside the message.
    EXPECT_TRUE(failing->hintLabel()->isVisible());
    testing::saveScreenshot(failing, QStringLiteral("admin_accounting_panel_failed"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::admin
