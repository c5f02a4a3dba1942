// The CVR page's labour lines against the local backend: the stored labour model's trades shown
// as labour lines, the model kept with a closed period and read back by its workbook, and stored
// labour lines left alone when the model cannot be read.
#include "features/commercial/presentation/statement_page_company.h"

#include "../data/cvr_workbook_reading.h"
#include "features/cvr/labour/labour_cvr_sync.h"
#include "features/cvr/presentation/cvr_page_controller.h"
#include "features/labour/data/project_labour_model_storage.h"
#include "support/platform/fake_file_dialogs.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace corvane::cvr {
namespace {
namespace CORVANE_UNIT_ID {

using corvane::testing::StatementPageCompany;
using corvane::testing::awaitTask;
using corvane::testing::waitFor;
using namespace Qt::Literals::StringLiterals;

// The weeks, costings and logged hours in the model and the record's statement all carry this one
// id, so the sync can bring them together.
const QString kStatement = u"project-statement"_s;

// A joiner priced at £20 an hour for 8 hours a day: two operatives in a past week and one in a
// week still to come (£2,400), £250 of logged labour, £800 of forecast.
labour::ProjectLabourModel joinerModel(const QString& projectId, const QString& roleName = u"Joiner"_s) {
    labour::LabourRolePlan joiner(u"role-1"_s, roleName);
    // Each week is filed under its own start date. With the clock at 10 February 2024 the first is
    // past and the second ahead: 2 operatives x 5 days x 8 hours x £20 = £1,600, and 1 x 5 x 8 x
    // £20 = £800 of forecast.
    joiner.commercialWeeks[kStatement] = {{u"2024-01-08"_s, {QDate(2024, 1, 8), 2, {1, 2, 3, 4, 5}}},
                                          {u"2024-03-04"_s, {QDate(2024, 3, 4), 1, {1, 2, 3, 4, 5}}}};
    joiner.costings[kStatement] = {20, 8, 0};
    labour::ProjectLabourModel model(projectId, {joiner});
    labour::LabourActualEntry entry;
    entry.id = u"entry-1"_s;
    entry.statementId = kStatement;
    entry.weekStart = QDate(2024, 1, 8);
    // The trade name follows the role name and the role id stays fixed, so the logged hours still
    // belong to the role when a test renames it.
    entry.tradeName = roleName;
    entry.operativeName = u"A. Smith"_s;
    // 10 hours at £25 give the £250 of actual cost. The logged rate is used, not the £20 the role
    // is priced at.
    entry.hours = 10;
    entry.hourlyRate = 25;
    entry.sourceRoleId = u"role-1"_s;
    model.actualEntries = {entry};
    return model;
}

// A live record whose older labour line the sync meets by its trade.
Json liveRecordWithLabourLine() {
    CvrRecord record = CvrRecord::blank(kStatement);
    record.periodEnding = QDate(2024, 1, 31);
    record.updatedAt = DateTime::parse(u"2024-01-05T10:00:00Z"_s);
    CvrCostLine line;
    line.id = u"labour-line"_s;
    line.section = CvrSection::labour;
    line.description = u"joiner"_s;
    // An older form of the key. The sync has to recognise the line by its trade, keep its id and
    // replace the key with "labour-trade:joiner".
    line.sourceKey = u"labour:joiner"_s;
    line.sourceManaged = true;
    // Deliberately unlike the model's figures, so a test can tell whether the line was rewritten:
    // budget 111 becomes 2,400 and forecast 50 becomes 800. Client value and notes belong to the
    // user and must survive.
    line.originalBudget = CvrMoney::fromPounds(111);
    line.clientValue = CvrMoney::fromPounds(3000);
    line.notes = u"Agreed rates"_s;
    line.forecastToComplete = CvrMoney::fromPounds(50);
    // Marked as typed by hand, yet the model's forecast still replaces it when the sync runs.
    line.forecastManualOverride = true;
    line.accrualManualOverride = true;
    record.lines = {line};
    return record.toJson();
}

// Writes each labour line as id, description, source key, budget, actual, forecast, client value
// and notes, with money in pence and "-" for a missing key. Lines of other sections are skipped.
// One string lets a failed check print the whole state.
std::string labourLines(const CvrRecord& record) {
    QStringList lines;
    for (const CvrCostLine& line : record.lines) {
        if (line.section == CvrSection::labour) {
            lines << QStringList{line.id, line.description, line.sourceKey.value_or(u"-"_s),
                                 QString::number(line.originalBudgetPence()), QString::number(line.actualCostPence()),
                                 QString::number(line.forecastToCompletePence()), QString::number(line.clientValuePence()),
                                 line.notes}
                         .join(u'|');
        }
    }
    return lines.join(u'\n').toStdString();
}

class CvrPageLabourTest : public ::testing::Test {
protected:
    CvrPageLabourTest() {
        // Lies between the model's two weeks, which decides how much of it is forecast. It has to
        // be set before a page is opened.
        m_company.clock.setNow(DateTime::parse(u"2024-02-10T09:00:00"_s).value());
        cvr::registerLabourCvrSync();
    }
    ~CvrPageLabourTest() override {
        // Saves started by a closing page may still be running. They are waited for here because
        // the company and its backend are destroyed right after this body.
        waitFor([] { return !hasRunningFinalCvrSaves(); });
    }

    std::unique_ptr<CvrPageController> open(const QString& projectId) {
        CvrPageController::Options options;
        // Answers yes at once, so closing a period goes ahead without a dialog.
        options.confirmClosePeriod = [](QString, QString) -> QCoro::Task<bool> { co_return true; };
        // Handed out as an owner so that a test can destroy the page and open a new one on the
        // same project.
        auto controller = std::make_unique<CvrPageController>(projectId, std::move(options));
        awaitTask(controller->ensureLoaded(m_company.loadProject(projectId)));
        return controller;
    }
    // The project's model stored before it has a statement, so nothing else is written.
    QString siteWithModel(const labour::ProjectLabourModel& model) {
        awaitTask(labour::saveProjectLabourModel(model));
        m_company.storeRow(model.projectId, Json{{"cvr_records", Json::array({liveRecordWithLabourLine()})}});
        return model.projectId;
    }

    // Declared first, so it is destroyed after the company and the file dialog below.
    corvane::testing::InstalledDialogs m_uninstall;
    StatementPageCompany m_company;
    std::shared_ptr<corvane::testing::FakeFileSaveDialog> m_dialog = corvane::testing::FakeFileSaveDialog::install();
    QTemporaryDir m_dir;
};

TEST_F(CvrPageLabourTest, theStoredModelsTradesAreShownAsLabourLinesWithoutASave) {
    const QString site = siteWithModel(joinerModel(m_company.project()));
    // Counted after the setup, so any later difference comes from opening the page.
    const int saves = m_company.statementSaves();
    auto controller = open(site);
    ASSERT_TRUE(controller->record().has_value());
    // The stored line after the sync: the same id, client value and notes, but the model's name,
    // key, £2,400 budget, £250 actual and £800 forecast.
    EXPECT_EQ(labourLines(*controller->record()),
              "labour-line|Joiner|labour-trade:joiner|240000|25000|80000|300000|Agreed rates");
    EXPECT_TRUE(controller->isSaved()) << "the lines reach the store with the next save";
    EXPECT_EQ(m_company.statementSaves(), saves);
}

TEST_F(CvrPageLabourTest, aClosedPeriodKeepsTheModelAndItsWorkbookShowsThatModel) {
    const QString site = siteWithModel(joinerModel(m_company.project()));
    auto controller = open(site);
    const CvrFinancialPosition position{u"Project financial statement"_s, *Money::fromPence(100000), Money()};
    awaitTask(controller->closeCurrentPeriod({}, position, {}, 0));
    const Json stored = m_company.storedDocument(site)["cvr_records"];
    // Closing turns one record into two: the closed one, stored first, and a live one to carry on
    // with.
    ASSERT_EQ(stored.size(), 2u);
    ASSERT_TRUE(stored[0].contains("closed_at"));
    ASSERT_TRUE(stored[0].contains("snapshot_labour_model")) << stored[0].dump();
    EXPECT_EQ(stored[0]["snapshot_labour_model"]["roles"][0]["name"], "Joiner");
    // The store holds pounds, the line pence. The row was stored with 111, so 2400 shows that the
    // synced figures were written.
    EXPECT_EQ(stored[0]["lines"][0]["original_budget"], 2400) << "the labour lines were saved before closing";
    // The page has to go before the model changes, so that the next one loads the new model from
    // the store.
    controller.reset();

    // The model moves on; the closed period's workbook still shows the one kept at close.
    awaitTask(labour::saveProjectLabourModel(joinerModel(site, u"Plasterer"_s)));
    controller = open(site);
    ASSERT_TRUE(controller->labourModel().contains("roles")) << controller->labourModel().dump();
    EXPECT_EQ(controller->labourModel()["roles"][0]["name"], "Plasterer");
    const QList<CvrRecord> periods = controller->periodRecordsForSelectedStatement();
    ASSERT_EQ(periods.size(), 2);
    // The page lists the closed period second, although it is stored first.
    awaitTask(controller->selectPeriod(cvrPeriodKey(periods[1])));
    ASSERT_TRUE(controller->isRecordClosed());
    const QString path = m_dir.filePath(u"closed.xlsx"_s);
    // Set before the download starts, because the download asks for the path while it runs.
    m_dialog->answer(path);
    awaitTask(controller->downloadExcel(m_company.loadProject(site)));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const reading::CvrBook book(m_dir, u"read.xlsx"_s, file.readAll());
    // The live model says "Plasterer" by now, so "Joiner" can only come from the snapshot. A
    // missing value would compare as null instead of throwing.
    EXPECT_EQ(book.cell(u"Labour Model"_s, u"A8"_s).value("value", Json()), "Joiner");
    EXPECT_EQ(book.cell(u"Labour Model"_s, u"B15"_s).value("value", Json()), "Joiner") << "the kept model's actual labour";
}

TEST_F(CvrPageLabourTest, aModelThatCannotBeReadLeavesTheStoredLabourLinesAlone) {
    const QString site = siteWithModel(joinerModel(m_company.project()));
    // Still valid JSON, so the database takes it, but roles is a number where a list is needed and
    // the model cannot be read.
    m_company.fixture.sql(u"UPDATE public.project_labour_models SET model_json = '{\"roles\": 5}'::jsonb "
                          "WHERE project_id = $1::uuid RETURNING project_id"_s,
                          {site});
    auto controller = open(site);
    ASSERT_TRUE(controller->record().has_value());
    // Every field is as it was stored, down to the older key and the lower-case name. Syncing from
    // an unreadable model as if it were empty would have wiped these figures.
    EXPECT_EQ(labourLines(*controller->record()),
              "labour-line|joiner|labour:joiner|11100|0|5000|300000|Agreed rates");
    EXPECT_TRUE(controller->labourModel().empty());
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::cvr
