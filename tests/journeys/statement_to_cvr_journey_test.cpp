// Statement to CVR to workbooks: variations a surveyor typed as "12 x 1,000", "1,250.50" and
// "£2,000" read the same on the statement page, in the statement workbook, on the CVR page and
// in the CVR workbook, in the signed-in application against the local backend.
#include "journeys/support/journey_test.h"

#include "app_shell/router/app_router.h"
#include "core/async/run_to_completion.h"
#include "core/backend/supabase_client.h"
#include "core/xlsx/support/workbook_inspection.h"
#include "features/commercial/presentation/commercial_page.h"
#include "features/commercial/presentation/statement_view/commercial_statement_view.h"
#include "features/commercial/presentation/statement_view/statement_metrics_grid.h"
#include "features/cvr/domain/cvr_record.h"
#include "features/cvr/presentation/cvr_page.h"
#include "support/platform/fake_file_dialogs.h"
#include "support/wait_for.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace corvane {
namespace {
namespace CORVANE_UNIT_ID {

using testing::waitFor;

// Used for both the sign-up and the desktop's sign-in, which must agree.
const QString kPassword = QStringLiteral("Journey-Pass-2026!");

// The statement as the surveyor left it: one funding package, three approved variations typed
// as people type them, and the month's CVR with the groundworks line they fall to
// (the month's CVR is added in the journey).
Json typedStatement() {
    return Json::parse(R"({
      "vat_rate": "20",
      "financial_statements": [{"id": "a", "name": "Main works", "authorised_value": 100000}],
      "variations": [
        {"id": 1, "item": "V1", "description": "Extra piles", "add": "12 x 1,000", "status": "Approved",
         "financial_statement_id": "a", "cost_trade": "Groundworks"},
        {"id": 2, "item": "V2", "description": "Deeper drainage", "add": "1,250.50", "status": "Approved",
         "financial_statement_id": "a", "cost_trade": "Groundworks"},
        {"id": 3, "item": "V3", "description": "Kerbs left out", "omit": "\u00a32,000", "status": "Approved",
         "financial_statement_id": "a", "cost_trade": "Groundworks"}]
    })");
}

// Every number a sheet of the workbook holds, cached values of formulas as well.
QList<double> numbersIn(const QString& path) {
    QList<double> numbers;
    const Json book = testing::readWorkbookWithOpenpyxl(path);
    // A missing "sheets" or "cells" key counts as empty, so such a workbook gives no numbers and
    // the checks that look for an amount fail.
    const Json sheets = book.value("sheets", Json::array());
    for (const Json& sheet : sheets) {
        const Json cells = sheet.value("cells", Json::object());
        for (const auto& [reference, cell] : cells.items()) {
            // A formula cell can hold its formula under one key and its number under the other, so
            // both are tried. Entries that aren't numbers are passed over.
            for (const char* key : {"value", "cached"}) {
                if (cell.contains(key) && cell[key].is_number()) {
                    numbers.append(cell[key].get<double>());
                }
            }
        }
    }
    return numbers;
}

class StatementToCvr : public testing::JourneyTest {
protected:
    // Null when nothing of that name is shown or when it isn't a push button, so callers can poll
    // it until the page is ready.
    QPushButton* button(const QString& name) const { return qobject_cast<QPushButton*>(shown(name)); }
    // Exports a workbook through the page's own button and returns where it was saved. An empty
    // path means the button never appeared; a file that doesn't arrive is recorded as a failure
    // but its path is still returned.
    QString downloaded(const QString& buttonName, const QString& name) {
        const QString path = files.filePath(name);
        // The fake save dialog needs its answer before the click that opens it.
        saves->answer(path);
        QPushButton* excel = nullptr;
        // The button is kept from inside the poll. If it appears but stays disabled, the failure
        // is recorded and the code goes on, where click() does nothing on a disabled button.
        EXPECT_TRUE(waitFor([&] { return (excel = button(buttonName)) && excel->isEnabled(); }, 20000)) << name.toStdString();
        if (!excel) {
            return {};
        }
        excel->click();
        // The size is checked as well as the name, so a file that has been created but not yet
        // written isn't taken for the workbook.
        EXPECT_TRUE(waitFor([&] { return QFile::exists(path) && QFile(path).size() > 0; }, 30000)) << name.toStdString();
        return path;
    }

    // Members are built in order and destroyed in reverse, so this exists before the fake dialog
    // is installed and outlives `saves`. Keep it declared first.
    testing::InstalledDialogs restoreDialogs;
    std::shared_ptr<testing::FakeFileSaveDialog> saves = testing::FakeFileSaveDialog::install();
    QTemporaryDir files;
};

TEST_F(StatementToCvr, typedVariationsReadTheSameOnTheStatementItsWorkbookTheCvrAndItsWorkbook) {
    const QString email = QStringLiteral("surveyor-%1@example.com").arg(testing::BackendFixture::uniqueSuffix());
    backend::SupabaseClient accounts({.url = QUrl(testing::BackendEnvironment::get().url),
                                      .anonKey = QString::fromLatin1(testing::BackendEnvironment::get().anonKey)});
    const backend::AuthResponse account = async::runToCompletion(accounts.auth().signUp(email, kPassword));
    ASSERT_TRUE(account.user);
    const QString userId = account.user->id;
    async::runToCompletion(accounts.auth().signOut());
    openCorvane();
    const QString workspace = fixture.createWorkspace({userId, email, fixture.userToken(userId)}, QStringLiteral("Harbour Builders"));
    const QString project = fixture.createProject(workspace, QStringLiteral("Harbour View"), Json{{"contract_value", 100000}});
    Json document = typedStatement();
    // The CVR record needs the id of the project made above, so it is built here and not in
    // typedStatement().
    cvr::CvrRecord month = cvr::CvrRecord::blank(project);
    month.periodEnding = QDate(2027, 4, 30);
    cvr::CvrCostLine groundworks;
    groundworks.id = QStringLiteral("ground");
    groundworks.section = cvr::CvrSection::subcontractors;
    // The same word as the variations' "cost_trade", which is what links them to this line;
    // changing one means changing the other.
    groundworks.description = QStringLiteral("Groundworks");
    groundworks.originalBudget = cvr::CvrMoney::fromPounds(40000);
    month.lines = {groundworks};
    document["cvr_records"] = Json::array({month.toJson()});
    fixture.sql(QStringLiteral("INSERT INTO public.commercial_statements (project_id, statement_json) VALUES ($1::uuid, $2::jsonb) "
                               "RETURNING project_id"),
                {project, json::dump(document)});
    // Signing in comes after the insert, so the statement is already stored when the pages first
    // load it.
    ASSERT_TRUE(signIn(email, kPassword));

    // 12 x 1,000 + 1,250.50 - 2,000 agreed on 100,000.
    router()->go(QStringLiteral("/projects/") + project + QStringLiteral("/commercial"));
    commercial::CommercialStatementView* statement = nullptr;
    // All three conditions guard pointers used next: the view must exist, be visible and already
    // have the metric's label, or the lines below would go through a null pointer.
    ASSERT_TRUE(waitFor([&] {
        statement = window()->findChild<commercial::CommercialStatementView*>();
        return statement && statement->isVisible() && statement->metrics()->value(QStringLiteral("Current agreed value"));
    }, 30000));
    // A second wait, because the label can exist before its amount is filled in. The net change is
    // 12,000 + 1,250.50 - 2,000 = 11,250.50, which on 100,000 gives 111,250.50.
    EXPECT_TRUE(waitFor([&] {
        return statement->metrics()->value(QStringLiteral("Current agreed value"))->text() == QStringLiteral("GBP 111,250.50");
    })) << statement->metrics()->value(QStringLiteral("Current agreed value"))->text().toStdString();
    const QList<double> statementBook = numbersIn(downloaded(QStringLiteral("commercialExcel"), QStringLiteral("statement.xlsx")));
    for (const double amount : {12000.0, 1250.5, 2000.0}) {
        // Either sign is accepted, since an omission may be written as 2,000 or as -2,000. Exact
        // comparison works because these amounts, halves included, have exact binary values.
        EXPECT_TRUE(statementBook.contains(amount) || statementBook.contains(-amount)) << "statement workbook " << amount;
    }

    router()->go(QStringLiteral("/projects/") + project + QStringLiteral("/cvr"));
    cvr::CvrPage* page = nullptr;
    ASSERT_TRUE(waitFor([&] {
        page = window()->findChild<cvr::CvrPage*>();
        return page && page->body() == cvr::CvrPageBody::loaded;
    }, 30000));
    QString approved;
    EXPECT_TRUE(waitFor([&] {
        // The tiles share one object name, so the right one is told by its "metricLabel" property.
        // The text is kept outside the poll for the failure message.
        for (QWidget* tile : page->findChildren<QWidget*>(QStringLiteral("cvrMetricTile"))) {
            if (tile->property("metricLabel").toString() == QStringLiteral("Approved variations")) {
                approved = tile->findChild<QLabel*>(QStringLiteral("cvrMetricValue"))->text();
            }
        }
        // Looks for the amount within the text, so a currency prefix makes no difference.
        return approved.contains(QStringLiteral("11,250.50"));
    })) << approved.toStdString();
    const QList<double> cvrBook = numbersIn(downloaded(QStringLiteral("cvrExcel"), QStringLiteral("cvr.xlsx")));
    EXPECT_TRUE(cvrBook.contains(11250.5)) << "CVR workbook";
    // Dropping the "x" would read "12 x 1,000" as 121,000, and 121,000 + 1,250.50 - 2,000 =
    // 120,250.50. That total in the workbook would mean the CVR reads typed sums differently from
    // the statement.
    EXPECT_FALSE(cvrBook.contains(120250.5)) << "read as the statement reads it, not as 121,250.50 less 1,000";
    // Leaves the CVR page before the base's TearDown runs.
    router()->go(QStringLiteral("/dashboard"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane
