// Statement amounts typed as people type them ("12 × 1,000", "1,250.50", "£2,000") read on the CVR
// page and in its workbook as the statement reads them, against the local backend.
#include "features/commercial/presentation/statement_page_company.h"

#include "../data/cvr_workbook_reading.h"
#include "app_shell/router/app_router.h"
#include "app_shell/router/app_routes.h"
#include "core/money/cvr_money.h"
#include "core/theme/corvane_theme.h"
#include "features/commercial/domain/commercial_statement_summary.h"
#include "features/cvr/presentation/cvr_page.h"
#include "features/cvr/presentation/cvr_page_controller.h"
#include "support/platform/fake_file_dialogs.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace corvane::cvr {
namespace {
namespace CORVANE_UNIT_ID {

using namespace Qt::Literals::StringLiterals;
using corvane::testing::StatementPageCompany;
using corvane::testing::waitFor;

// Three amounts typed as text must come to the same total in the statement summary, on the CVR
// page and in the exported workbook. One document, built here, feeds both the stored project row
// and a statement summary made directly from it, so each reader works from the same input. The
// fixture opens the page through the router and waits in TearDown for saves still running. The
// test goes from statement to page tile to workbook cell, and the statement's total must hold
// before the other two are looked at.
Json typedSumsDocument() {
    CvrRecord record = CvrRecord::blank(u"project-statement"_s);
    record.periodEnding = QDate(2024, 4, 30);
    CvrCostLine line;
    line.id = u"ground"_s;
    line.section = CvrSection::subcontractors;
    // The variations below carry this same text as their cost_trade, and the test searches the
    // workbook for it to find the row, so change them together.
    line.description = u"Groundworks"_s;
    line.originalBudget = CvrMoney::fromPounds(40000);
    record.lines = {line};
    // None of the three texts is a plain number: one holds a multiplication, one a thousands
    // separator, one a pound sign. V3's amount is typed without a minus and is taken off because
    // it stands under "omit" and not "add".
    return Json{{"cvr_records", Json::array({record.toJson()})},
                {"variations", Json::parse(R"([
                    {"id": 1, "item": "V1", "description": "Extra piles", "add": "12 × 1,000", "status": "Approved",
                     "client_status": "Approved", "cost_trade": "Groundworks"},
                    {"id": 2, "item": "V2", "description": "Deeper drainage", "add": "1,250.50", "status": "Approved",
                     "client_status": "Approved", "cost_trade": "Groundworks"},
                    {"id": 3, "item": "V3", "description": "Kerbs left out", "omit": "£2,000", "status": "Approved",
                     "client_status": "Approved", "cost_trade": "Groundworks"}])")}};
}

class CvrTypedStatementSums : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock stands inside the month that the record's period ends, whatever day the test
        // is run.
        m_company.clock.setNow(DateTime::parse(u"2024-04-10T09:00:00"_s).value());
        CorvaneTheme::apply(&m_host, CorvaneTheme::dark());
        m_host.resize(1600, 1000);
        m_host.show();
    }
    void TearDown() override {
        // m_page is a QPointer, so this deletes null, which does nothing, when a test never got a
        // page.
        delete m_page;
        m_router.reset();
        // The fixture's members are destroyed after TearDown, so a save still running then could
        // outlive the company it works against.
        waitFor([] { return !hasRunningFinalCvrSaves(); });
    }

    CvrPage* open(const QString& projectId) {
        m_router = std::make_unique<AppRouter>(appRoutes(), [](const RouteState&) { return std::optional<QString>(); });
        m_router->setContainer(&m_company.container);
        m_router->go(u"/projects/%1/cvr"_s.arg(projectId));
        // The last index of the stack is the route just gone to. The cast gives null if that route
        // builds another kind of widget, which the test catches with its assertion on open().
        m_page = qobject_cast<CvrPage*>(m_router->buildPage(m_router->stackSize() - 1, &m_host));
        if (m_page) {
            m_page->resize(m_host.size());
            m_page->show();
        }
        return m_page;
    }
    QString metricValue(const QString& label) const {
        for (QWidget* tile : m_page->findChildren<QWidget*>(u"cvrMetricTile"_s)) {
            if (tile->property("metricLabel").toString() == label) {
                return tile->findChild<QLabel*>(u"cvrMetricValue"_s)->text();
            }
        }
        // An unknown label gives an empty string, so a missing tile fails the comparison with the
        // expected amount.
        return {};
    }

    // Members are built in this order and destroyed in reverse, so this one exists before the fake
    // dialog is installed below and outlasts it.
    corvane::testing::InstalledDialogs m_uninstall;
    StatementPageCompany m_company;
    std::shared_ptr<corvane::testing::FakeFileSaveDialog> m_dialog = corvane::testing::FakeFileSaveDialog::install();
    std::unique_ptr<AppRouter> m_router;
    QWidget m_host;
    QPointer<CvrPage> m_page;
    QTemporaryDir m_dir;
};

TEST_F(CvrTypedStatementSums, theCvrScreenAndWorkbookReadEachAmountAsTheStatementDoes) {
    const QString site = m_company.project();
    m_company.storeRow(site, typedSumsDocument());

    // 12 × 1,000 + 1,250.50 − 2,000, as the statement adds them.
    const commercial::CommercialStatementSummary statement =
        commercial::CommercialStatementSummary::fromProjectAndJson(m_company.loadProject(site), typedSumsDocument());
    ASSERT_EQ(statement.approvedMovement, Money::fromDecimalText(u"11250.50").value());
    // 1125050 pence is £11,250.50. The expected text comes from the CVR's own formatter, so the
    // tile check is about the amount and not the format.
    const QString expected = cvrMoneyText(CvrMoney::fromPence(1125050));

    ASSERT_TRUE(open(site));
    ASSERT_TRUE(waitFor([&] { return m_page->body() == CvrPageBody::loaded; }));
    EXPECT_EQ(metricValue(u"Approved variations"_s), expected);

    const QString path = m_dir.filePath(u"typed.xlsx"_s);
    // The path is set before the click, so the fake dialog already has its answer when the export
    // asks.
    m_dialog->answer(path);
    auto* excel = m_page->findChild<QPushButton*>(u"cvrExcel"_s);
    ASSERT_TRUE(excel);
    QTest::mouseClick(excel, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return QFile::exists(path) && QFile(path).size() > 0; }, 20000));
    // A file with some bytes in it may still be half written, so reading waits for the save to end
    // as well.
    ASSERT_TRUE(waitFor([&] { return !hasRunningFinalCvrSaves(); }));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const reading::CvrBook book(m_dir, u"read.xlsx"_s, file.readAll());
    // A cell that is absent or has no value gives a null Json, which equals neither the text nor
    // the number looked for.
    const auto valueAt = [&](const QString& reference) {
        const Json& cell = book.cell(u"CVR Detail"_s, reference);
        return cell.is_object() && cell.contains("value") ? cell["value"] : Json();
    };
    // The Groundworks line's row.
    int row = 0;
    // Rows count from 1, so 0 can mean "not found yet". It also ends the loop at the first match.
    for (int candidate = 1; candidate < 60 && row == 0; ++candidate) {
        for (const char* column : {"A", "B", "C"}) {
            if (valueAt(QString::fromLatin1(column) + QString::number(candidate)) == "Groundworks") {
                row = candidate;
            }
        }
    }
    ASSERT_NE(row, 0) << "no Groundworks row";
    QStringList shown;
    // The whole row, A to S, is kept as text so that a failure shows where the amount went
    // instead.
    for (char column = 'A'; column <= 'S'; ++column) {
        shown << QString::fromStdString(valueAt(QChar::fromLatin1(column) + QString::number(row)).dump());
    }
    // Column D: the line's approved variations.
    EXPECT_EQ(valueAt(u"D"_s + QString::number(row)), Json(11250.5)) << shown.join(u" | ").toStdString();
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::cvr
