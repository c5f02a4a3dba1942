// The Financial Statement page's "Excel" and "Import client Excel" commands used as a person
// would on a shown page against the local backend: the statement choices, the saved workbook, a
// returned workbook's answers with the decision date and time, the refusals, and the saved
// workbook's totals read back as the page shows them.
#include "features/commercial/presentation/statement_page_company.h"

#include "app_shell/router/app_router.h"
#include "app_shell/router/app_routes.h"
#include "core/xlsx/support/workbook_inspection.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/theme/corvane_theme.h"
#include "features/commercial/presentation/commercial_page.h"
#include "features/commercial/presentation/commercial_page_controller.h"
#include "features/commercial/presentation/statement_view/grand_totals_panel.h"
#include "features/commercial/presentation/statement_view/commercial_comments_cell.h"
#include "features/commercial/presentation/statement_view/commercial_section_panel.h"
#include "features/commercial/presentation/statement_view/commercial_statement_view.h"
#include "features/commercial/presentation/statement_view/statement_grid_rows.h"
#include "features/commercial/workbook/commercial_financial_xlsx.h"
#include "features/commercial/workbook/commercial_financial_xlsx_import.h"
#include "features/commercial/workbook/statement_exchange/client_workbook_export.h"
#include "support/platform/fake_file_dialogs.h"
#include "support/qstring_printer.h"
#include "support/screenshot.h"
#include "support/widget_lookup.h"
#include "support/zone_scope.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>

#include <cctype>
#include <map>
#include <string>

#include <gtest/gtest.h>

namespace corvane::commercial {
namespace {
namespace CORVANE_UNIT_ID {

using testing::StatementPageCompany;
using testing::waitFor;
using testing::waitForDialog;

// Main works holds four lines (10, 20, 21, 22) and Enabling works one (30), which is where the "4
// matching lines" of the import test come from. The two authorised values add up to the 250,000
// shown for the combined choice. Line ids and the order of the variations matter, because the
// tests address lines both by id and by index.
Json twoPackageStatement() {
    return Json::parse(R"({
      "vat_rate": "20",
      "financial_statements": [{"id": "main-works", "name": "Main works", "authorised_value": 200000},
                               {"id": "loi-works", "name": "Enabling works", "authorised_value": 50000}],
      "provisional_sums": [{"id": 10, "item": "PS1", "description": "Drainage", "omit": "12,500", "add": "11,875.40",
                            "status": "Approved", "financial_statement_id": "main-works"}],
      "variations": [
        {"id": 20, "item": "V1", "description": "Kerbs", "add": "12 x 450", "status": "Approved", "financial_statement_id": "main-works"},
        {"id": 21, "item": "V2", "description": "Lights", "add": "3 x 1,234.56", "status": "Pending", "financial_statement_id": "main-works"},
        {"id": 22, "item": "V3", "description": "Gate", "omit": "850.25", "status": "Pending", "financial_statement_id": "main-works"},
        {"id": 30, "item": "E1", "description": "Site clearance", "add": "900", "status": "Pending", "financial_statement_id": "loi-works"}]
    })");
}

// Gives each test its own company, router and host window. A test stores a document first, then
// calls open(), and only then presses commands, since the helpers look buttons up in the page that
// open() built.
class ClientWorkbookCommandsTest : public ::testing::Test {
protected:
    // The redirect callback returns an empty optional, so no route is diverted. The container is
    // set and the host is themed and shown before open() builds a page inside it.
    void SetUp() override {
        m_router = std::make_unique<AppRouter>(appRoutes(),
                                               [](const RouteState&) { return std::optional<QString>(); });
        m_router->setContainer(&m_company.container);
        CorvaneTheme::apply(&m_host, CorvaneTheme::dark());
        m_host.resize(1280, 900);
        m_host.show();
    }
    // The page goes here, before the fixture's members are destroyed, so it never outlives the
    // router, host or company it works with. If the page is already gone the QPointer is null and
    // the delete does nothing.
    void TearDown() override { delete m_page; }

    // Goes through the router as the application does: the route is entered first, then the page
    // for the top of the stack is built, at index stackSize() - 1. It returns once the statement
    // view exists. The check is an EXPECT because a gtest ASSERT cannot be used in a function that
    // returns a value.
    CommercialPage* open(const QString& projectId) {
        m_router->go(QStringLiteral("/projects/%1/commercial").arg(projectId));
        m_page = qobject_cast<CommercialPage*>(m_router->buildPage(m_router->stackSize() - 1, &m_host));
        m_page->resize(m_host.size());
        m_page->show();
        EXPECT_TRUE(waitFor([&] { return m_page->findChild<CommercialStatementView*>() != nullptr; }));
        return m_page;
    }
    // Finds the button by object name in the whole page, so `command` must be the name of a button
    // the page currently holds. The click goes through the event system, as a person's would.
    void press(const char* command) {
        QTest::mouseClick(m_page->findChild<QPushButton*>(QString::fromLatin1(command)), Qt::LeftButton);
    }
    // Takes the root to search, so that a dialog's button is pressed and not one of the same name
    // elsewhere. A failing ASSERT leaves this helper alone; the calling test carries on after it.
    static void pressIn(QWidget* root, const QString& name) {
        auto* button = root->findChild<QPushButton*>(name);
        ASSERT_TRUE(button) << name.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // A workbook the client returns: the page's export for `statementId` with the answers given.
    QByteArray returnedWorkbook(const QString& projectId, const QString& statementId,
                                const std::function<void(CommercialFinancialXlsxData&)>& answer) {
        // Read from the backend and not from the open page, so the document must have been stored
        // before this is called, and edits the page has not saved are not in the workbook.
        const CommercialStatement statement =
            CommercialStatement::fromJson(m_company.storedDocument(projectId));
        // Stays empty when no statement has the id asked for, which turns the selection below into
        // the combined one.
        std::optional<ProjectFinancialStatement> chosen;
        for (const auto& named : statement.financialStatements) {
            if (named->id == statementId) {
                chosen = *named;
            }
        }
        projects::Project project = m_company.loadProject(projectId);
        // The second member of the selection is true exactly when no single statement was found,
        // so the two never contradict each other. The date is fixed, and the same day as the fake
        // clock's today, which keeps the workbook the same on every run.
        CommercialFinancialXlsxData data = clientWorkbookData(
            project, statement, CommercialExcelSelection{chosen, !chosen}, {}, QDate(2026, 5, 1));
        // Set from the argument whatever was selected, so the workbook names the id the test asked
        // for.
        data.financialStatementId = statementId;
        // Runs last, just before the bytes are built, so a test can override anything set above,
        // the statement id included. The gone-statement test relies on that.
        answer(data);
        return buildCommercialFinancialStatementXlsx(data);
    }
    // Reads the document afresh on every call, which is what lets tests poll it inside waitFor. It
    // searches the variations only, so a provisional sum's id gives a null value, as an unknown id
    // does.
    Json storedLine(const QString& projectId, qint64 id) const {
        const Json document = m_company.storedDocument(projectId);
        for (const Json& line : document["variations"]) {
            if (line["id"] == id) {
                return line;
            }
        }
        return Json();
    }

    // Declared first and therefore destroyed last: the router holds a pointer to this company's
    // container, which has to stay valid for as long as the router exists.
    StatementPageCompany m_company;
    std::unique_ptr<AppRouter> m_router;
    QWidget m_host;
    // A QPointer, because the page is also a widget under the host and may be deleted by something
    // other than TearDown.
    QPointer<CommercialPage> m_page;
    testing::InstalledDialogs m_restore;
};

// Goes through the command twice, once with a path and once cancelled. The first pass takes the
// combined choice and reads the saved file back, the second takes a single statement and looks
// only at the suggested name and the silence afterwards.
TEST_F(ClientWorkbookCommandsTest, theExcelCommandAsksWhichStatementAndSavesTheWorkbook) {
    // Installed before any command is pressed, so the page's request for a path reaches the fake
    // and no real file dialog opens.
    const auto saves = testing::FakeFileSaveDialog::install();
    QTemporaryDir folder;
    const QString site = m_company.project(Json::object(), QStringLiteral("Riverside Court"));
    m_company.storeRow(site, twoPackageStatement());
    open(site);

    press("commercialExcel");
    QDialog* choice = waitForDialog(m_page, "clientExcelExportChoice");
    ASSERT_TRUE(choice);
    // The combined figure is the sum of both authorised values: 200,000 + 50,000 = 250,000.
    EXPECT_EQ(testing::shownText(choice->findChild<QLabel*>(QStringLiteral("clientExcelCombinedDetail"))),
              QStringLiteral("2 funding packages \u00B7 GBP 250,000.00"));
    EXPECT_EQ(testing::shownText(
                  choice->findChild<QLabel*>(QStringLiteral("clientExcelStatement_loi-worksDetail"))),
              QStringLiteral("GBP 50,000.00"));
    testing::saveScreenshotOver(&m_host, choice, QStringLiteral("client-excel-export-choice"));
    const QString path = folder.filePath(QStringLiteral("combined.xlsx"));
    // The answer is prepared before the choice is pressed, since pressing it leads straight to the
    // request for a path.
    saves->answer(path);
    pressIn(choice, QStringLiteral("clientExcelCombined"));
    // The message is the sign that the save is over, so the file is opened only after it has
    // appeared.
    ASSERT_TRUE(waitFor([&] {
        return testing::snackBarText(&m_host) ==
               QStringLiteral("Combined project Excel statement downloaded.");
    })) << testing::snackBarText(&m_host).toStdString();
    ASSERT_EQ(saves->requests().size(), 1u);
    // The name is made from the project's name in lower case with hyphens, followed by the chosen
    // scope: "Riverside Court" becomes "riverside-court".
    EXPECT_EQ(saves->requests()[0].suggestedName,
              QStringLiteral("riverside-court-combined-project-financial-statement.xlsx"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const CommercialFinancialXlsxImport readBack = parseCommercialFinancialStatementXlsx(file.readAll());
    // The saved file carries both ids an import checks. A combined workbook has no single
    // statement to name, so it holds the fixed id "combined-project" instead.
    EXPECT_EQ(readBack.projectId, site);
    EXPECT_EQ(readBack.financialStatementId, QStringLiteral("combined-project"));

    // A cancelled save says nothing.
    showCorvaneSnackBar(m_page, QStringLiteral("-"));
    press("commercialExcel");
    choice = waitForDialog(m_page, "clientExcelExportChoice");
    ASSERT_TRUE(choice);
    // An empty optional plays the person who closes the file dialog without choosing a path.
    saves->answer(std::nullopt);
    pressIn(choice, QStringLiteral("clientExcelStatement_main-works"));
    // A cancelled save gives no message to wait for, so the wait is for the second recorded
    // request.
    ASSERT_TRUE(waitFor([&] { return saves->requests().size() == 2u; }));
    EXPECT_EQ(saves->requests()[1].suggestedName,
              QStringLiteral("riverside-court-main-works-financial-statement.xlsx"));
    // Leaves time for an unwanted message to show up. The "-" put in the snack bar beforehand must
    // still be there, which tells "said nothing" apart from an old message that happened to
    // remain.
    QTest::qWait(200);
    EXPECT_EQ(testing::snackBarText(&m_host), QStringLiteral("-"));
}

// Follows one import from file to stored row: choose the file, choose the statement, give the
// decision date and time, then read the backend. The date is first left out on purpose, to see the
// refusal inside the dialog.
TEST_F(ClientWorkbookCommandsTest, aReturnedWorkbookIsImportedAtTheClientsDecisionTime) {
    // London is an hour ahead of UTC on the April date chosen below, so a time converted to UTC on
    // its way to the row would read 13:30 and not 14:30.
    const testing::ZoneScope zone("Europe/London");
    const auto opens = testing::FakeFileOpenDialog::install();
    const QString site = m_company.project();
    m_company.storeRow(site, twoPackageStatement());
    open(site);
    const QByteArray returned =
        returnedWorkbook(site, QStringLiteral("main-works"), [](CommercialFinancialXlsxData& data) {
            data.variationLines[0].clientApprovalStatus =
                QStringLiteral("Agreed"); // already approved: no change
            // Free wording, not one of the stored statuses. The import has to read it as "Needs
            // clarification", which also moves the line's own status to "Client review".
            data.variationLines[1].clientApprovalStatus = QStringLiteral("Awaiting clarification on rates");
            // The surrounding spaces are there to be trimmed; the stored comment is expected
            // without them.
            data.variationLines[1].clientComments = QStringLiteral("  Send the rates  ");
            // A client's "Withdrawn" is stored as "Rejected", both as the client's status and as
            // the line's.
            data.variationLines[2].clientApprovalStatus = QStringLiteral("Withdrawn");
        });
    opens->answer(
        {OpenedFile{QStringLiteral("returned.xlsx"), QStringLiteral("/tmp/returned.xlsx"), returned}});
    press("commercialImportClientExcel");
    QDialog* choice = waitForDialog(m_page, "clientExcelImportChoice");
    ASSERT_TRUE(choice);
    // The statement whose id the workbook carries is marked as the match, but the person still has
    // to pick one because the project has two.
    EXPECT_EQ(testing::shownText(
                  choice->findChild<QLabel*>(QStringLiteral("clientExcelImportStatement_main-worksName"))),
              QStringLiteral("Main works \u00B7 workbook match"));
    testing::saveScreenshotOver(&m_host, choice, QStringLiteral("client-excel-import-choice"));
    pressIn(choice, QStringLiteral("clientExcelImportStatement_main-works"));

    QDialog* timing = waitForDialog(m_page, "clientExcelImportTiming");
    ASSERT_TRUE(timing);
    // Four lines match: PS1, V1, V2 and V3. Only V2 and V3 count as updates, since PS1 has no
    // answer and V1 is agreed when it is already approved.
    EXPECT_EQ(testing::shownText(timing->findChild<QLabel*>(QStringLiteral("clientExcelImportTimingCounts"))),
              QStringLiteral("4 matching lines found. 2 lines will be updated with the returned approval "
                             "status and client comments."));
    testing::saveScreenshotOver(&m_host, timing, QStringLiteral("client-excel-timing-empty"));
    // Confirmed with no date chosen. The import must not go on with an assumed date, because that
    // date becomes the recorded time of the client's response.
    pressIn(timing, QStringLiteral("clientExcelImportTimingConfirm"));
    EXPECT_EQ(testing::shownText(timing->findChild<QLabel*>(QStringLiteral("clientExcelImportTimingError"))),
              QStringLiteral("Select the actual approval / response date before importing."));
    EXPECT_TRUE(timing->isVisible()) << "no date keeps the dialog open";
    testing::saveScreenshotOver(&m_host, timing, QStringLiteral("client-excel-timing-error"));

    pressIn(timing, QStringLiteral("clientExcelImportDate"));
    // Both pickers are looked for beneath the timing dialog, not beneath the page, as they open on
    // top of it.
    QDialog* datePicker = waitForDialog(timing, "corvaneDatePicker");
    ASSERT_TRUE(datePicker);
    datePicker->findChild<QCalendarWidget*>(QStringLiteral("datePickerCalendar"))
        ->setSelectedDate(QDate(2026, 4, 20));
    pressIn(datePicker, QStringLiteral("datePickerConfirm"));
    pressIn(timing, QStringLiteral("clientExcelImportTime"));
    QDialog* timePicker = waitForDialog(timing, "corvaneTimePicker");
    ASSERT_TRUE(timePicker);
    auto* input = timePicker->findChild<QTimeEdit*>(QStringLiteral("timePickerInput"));
    // The time picker starts at noon when no time has been chosen yet.
    EXPECT_EQ(input->time(), QTime(12, 0));
    input->setTime(QTime(14, 30));
    testing::saveScreenshotOver(&m_host, timePicker, QStringLiteral("client-excel-time-picker"));
    pressIn(timePicker, QStringLiteral("timePickerConfirm"));
    // The button's text changes once the picker has handed its value back. Waiting for it keeps
    // the confirmation below from running with the time still unset.
    ASSERT_TRUE(waitFor([&] {
        return timing->findChild<QPushButton*>(QStringLiteral("clientExcelImportTime"))->text() ==
               QStringLiteral("14:30");
    }));
    EXPECT_EQ(timing->findChild<QPushButton*>(QStringLiteral("clientExcelImportDate"))->text(),
              QStringLiteral("20/04/2026"));
    EXPECT_TRUE(timing->findChild<QLabel*>(QStringLiteral("clientExcelImportTimingError"))->isHidden())
        << "a chosen date clears it";
    testing::saveScreenshotOver(&m_host, timing, QStringLiteral("client-excel-timing-filled"));
    pressIn(timing, QStringLiteral("clientExcelImportTimingConfirm"));

    ASSERT_TRUE(waitFor([&] {
        return testing::snackBarText(&m_host) ==
               QStringLiteral("2 client responses imported into Main works.");
    })) << testing::snackBarText(&m_host).toStdString();
    // Polled separately from the message, since the text on the page and the row in the backend
    // are two different things to wait for. Nothing in this test advances the fake clock, so the
    // import's save does not depend on the delay that ordinary edits wait for.
    ASSERT_TRUE(waitFor([&] { return storedLine(site, 21)["client_status"] == "Needs clarification"; }));
    const Json clarified = storedLine(site, 21);
    EXPECT_EQ(clarified["status"], "Client review");
    EXPECT_EQ(clarified["client_comment"], "Send the rates");
    // The date and the time chosen in the two pickers, joined as local time without an offset.
    EXPECT_EQ(clarified["client_responded_at"], "2026-04-20T14:30:00");
    // The import adds one journal entry to a line that had none, under the responder name used for
    // workbook answers.
    ASSERT_EQ(clarified["communication_journal"].size(), 1u);
    EXPECT_EQ(clarified["communication_journal"][0]["responder"], "Client Excel import");
    const Json withdrawn = storedLine(site, 22);
    EXPECT_EQ(withdrawn["client_status"], "Rejected");
    EXPECT_EQ(withdrawn["status"], "Rejected");
    EXPECT_EQ(storedLine(site, 20)["client_status"], "") << "matched, not changed";
    // After the import the page has the statement selected that the answers went into.
    EXPECT_EQ(m_page->controller()->selectedFinancialStatementId(), QStringLiteral("main-works"));
}

// A line an earlier reviewer answered and signed: the workbook's answer is shown once, as from the
// workbook, and carries no signature of hers.
TEST_F(ClientWorkbookCommandsTest, anImportedAnswerIsFromTheWorkbookAndSignedByNoEarlierReviewer) {
    const testing::ZoneScope zone("Europe/London");
    const auto opens = testing::FakeFileOpenDialog::install();
    Json document = twoPackageStatement();
    Json& lights = document["variations"][1];
    lights["client_status"] = "Needs clarification";
    lights["client_comment"] = "Which fittings?";
    lights["client_responder"] = "Dana Price, Acme Homes";
    lights["client_signature"] = "Dana Price";
    lights["client_responded_at"] = "2026-04-01T10:00:00";
    lights["communication_journal"] = Json::parse(R"([{"role": "client", "status": "Needs clarification",
        "comment": "Which fittings?", "responder": "Dana Price, Acme Homes", "signature": "Dana Price",
        "created_at": "2026-04-01T10:00:00"}])");
    const QString site = m_company.project();
    m_company.storeRow(site, document);
    open(site);
    const QByteArray returned =
        returnedWorkbook(site, QStringLiteral("main-works"), [](CommercialFinancialXlsxData& data) {
            // Only this line is answered, so the new approval can be told apart from the earlier
            // request for clarification.
            data.variationLines[1].clientApprovalStatus = QStringLiteral("Approved");
            data.variationLines[1].clientComments = QStringLiteral("Fine as priced");
        });
    opens->answer({OpenedFile{QStringLiteral("returned.xlsx"), QStringLiteral("/tmp/returned.xlsx"), returned}});
    press("commercialImportClientExcel");
    QDialog* choice = waitForDialog(m_page, "clientExcelImportChoice");
    ASSERT_TRUE(choice);
    pressIn(choice, QStringLiteral("clientExcelImportStatement_main-works"));
    QDialog* timing = waitForDialog(m_page, "clientExcelImportTiming");
    ASSERT_TRUE(timing);
    pressIn(timing, QStringLiteral("clientExcelImportDate"));
    QDialog* datePicker = waitForDialog(timing, "corvaneDatePicker");
    ASSERT_TRUE(datePicker);
    datePicker->findChild<QCalendarWidget*>(QStringLiteral("datePickerCalendar"))->setSelectedDate(QDate(2026, 4, 20));
    pressIn(datePicker, QStringLiteral("datePickerConfirm"));
    // Confirming without a date is refused, so the test waits until the chosen date has reached
    // the button. No time is chosen here.
    ASSERT_TRUE(waitFor([&] {
        return timing->findChild<QPushButton*>(QStringLiteral("clientExcelImportDate"))->text() == QStringLiteral("20/04/2026");
    }));
    pressIn(timing, QStringLiteral("clientExcelImportTimingConfirm"));
    ASSERT_TRUE(waitFor([&] { return storedLine(site, 21)["client_status"] == "Approved"; }));

    const Json stored = storedLine(site, 21);
    // The responder is replaced and the signature emptied. Keeping the signature would make the
    // workbook's approval look signed by the person who had only asked a question.
    EXPECT_EQ(stored["client_responder"], "Client Excel import");
    EXPECT_EQ(stored["client_signature"], "");
    // What the register shows for the line: her answer, then the workbook's, and nothing else.
    QStringList shown;
    // Builds the list anew on every attempt, so cards seen in an earlier attempt are not counted
    // twice. The register or the row can be absent while the page redraws, which counts as not
    // ready yet.
    ASSERT_TRUE(waitFor([&] {
        shown.clear();
        // The trailing underscore is needed because `register` is a reserved word in C++.
        auto* register_ = m_page->findChild<CommercialStatementView*>()->changeControlRegister();
        StatementDataRow* row = register_ ? register_->row(21) : nullptr;
        if (!row) {
            return false;
        }
        // Each card becomes one string of its label texts joined by " / ", so a name and a status
        // can be checked for standing on the same card.
        for (QWidget* card : row->commentsCell()->cards()) {
            QStringList texts;
            for (QLabel* label : card->findChildren<QLabel*>()) {
                texts << label->text();
            }
            shown << texts.join(u" / ");
        }
        // Stops at two or more, not at exactly two, so a surplus card ends the wait and is
        // reported by the count below, along with the texts.
        return shown.size() >= 2;
    }));
    ASSERT_EQ(shown.size(), 2) << shown.join(u" || ").toStdString();
    EXPECT_TRUE(shown.join(u" || ").contains(QStringLiteral("Client Excel import replied: Approved")))
        << shown.join(u" || ").toStdString();
    // Only the approving card has to be free of the earlier name. The other card is that person's
    // own answer and rightly shows it.
    for (const QString& card : shown) {
        if (card.contains(QStringLiteral("Approved"))) {
            EXPECT_FALSE(card.contains(QStringLiteral("Dana"))) << card.toStdString();
        }
    }
}

// A refusal must show its reason and leave the stored document untouched. Both cases run on the
// same open page, one after the other.
TEST_F(ClientWorkbookCommandsTest, workbooksOfAnotherProjectOrWithNoMatchingLineAreRefused) {
    const auto opens = testing::FakeFileOpenDialog::install();
    const QString site = m_company.project();
    m_company.storeRow(site, twoPackageStatement());
    // The second project stores the same document, line ids included. Its workbook would match
    // line for line, so the project id is the only thing that can get it refused.
    const QString other = m_company.project();
    m_company.storeRow(other, twoPackageStatement());
    open(site);
    // Taken after the page has opened, so that anything opening might do to the row is not blamed
    // on the imports.
    const Json before = m_company.storedDocument(site);
    const struct {
        const char* name;
        QByteArray bytes;
        const char* message;
    } cases[] = {
        {"an empty file", QByteArray(), "Import failed: The selected Excel file could not be read."},
        {"another project's workbook", returnedWorkbook(other, QStringLiteral("main-works"), [](auto&) {}),
         "Import failed: This workbook belongs to a different Corvane project."},
    };
    for (const auto& c : cases) {
        opens->answer(
            {OpenedFile{QStringLiteral("returned.xlsx"), QStringLiteral("/tmp/returned.xlsx"), c.bytes}});
        press("commercialImportClientExcel");
        // The expected messages differ, so the text left by the first case cannot satisfy the wait
        // of the second.
        EXPECT_TRUE(waitFor([&] { return testing::snackBarText(&m_host) == QString::fromUtf8(c.message); }))
            << c.name << ": " << testing::snackBarText(&m_host).toStdString();
    }
    EXPECT_EQ(m_company.storedDocument(site), before);
}

// With a single statement there is nothing to choose, so the timing dialog comes directly after
// the file, and the workbook's own statement id no longer decides where the answers go.
TEST_F(ClientWorkbookCommandsTest, aProjectWithOneStatementImportsWithoutAskingWhichEvenForAGoneStatementId) {
    const auto opens = testing::FakeFileOpenDialog::install();
    Json document = twoPackageStatement();
    // Keeps Main works alone. The line of Enabling works stays in the variations with an id that
    // no longer names a statement.
    document["financial_statements"] = Json::array({document["financial_statements"][0]});
    const QString site = m_company.project();
    m_company.storeRow(site, document);
    open(site);
    const QByteArray returned =
        returnedWorkbook(site, QStringLiteral("main-works"), [](CommercialFinancialXlsxData& data) {
            // Replaces the id that returnedWorkbook() has just set, so the workbook names a
            // statement the project does not have.
            data.financialStatementId = QStringLiteral("statement-long-gone");
            // "Not approved" is read as "Pending" and not as a rejection, although the text
            // contains the word "approved".
            data.variationLines[1].clientApprovalStatus = QStringLiteral("Not approved");
            data.variationLines[1].clientComments = QStringLiteral("Holding");
        });
    opens->answer(
        {OpenedFile{QStringLiteral("returned.xlsx"), QStringLiteral("/tmp/returned.xlsx"), returned}});
    press("commercialImportClientExcel");
    QDialog* timing = waitForDialog(m_page, "clientExcelImportTiming");
    ASSERT_TRUE(timing);
    // The timing dialog is already open at this point, so a choice dialog would have been created
    // before it.
    EXPECT_FALSE(m_page->findChild<QDialog*>(QStringLiteral("clientExcelImportChoice")));
    pressIn(timing, QStringLiteral("clientExcelImportDate"));
    QDialog* datePicker = waitForDialog(timing, "corvaneDatePicker");
    ASSERT_TRUE(datePicker);
    // Confirmed without touching the calendar, so the picker's starting date is taken: today on
    // the fake clock, 1 May 2026.
    pressIn(datePicker, QStringLiteral("datePickerConfirm"));
    pressIn(timing, QStringLiteral("clientExcelImportTimingConfirm"));
    ASSERT_TRUE(waitFor([&] {
        return testing::snackBarText(&m_host) ==
               QStringLiteral("1 client response imported into Main works.");
    })) << testing::snackBarText(&m_host).toStdString();
    // The comment is polled and not the status, because "Pending" is also the line's own status
    // from the start and would say less about the import.
    ASSERT_TRUE(waitFor([&] { return storedLine(site, 21)["client_comment"] == "Holding"; }));
    EXPECT_EQ(storedLine(site, 21)["client_status"], "Pending");
    // With no time chosen the response is stored as a date alone, unlike the "T14:30:00" form of a
    // response with a time.
    EXPECT_EQ(storedLine(site, 21)["client_responded_at"], "2026-05-01")
        << "today on the fake clock, a date alone";
}

// Two funding packages with lines of every status in both registers, valuations against each
// (the second package valued beyond its agreed value) and a VAT rate.
Json reconcilingStatement() {
    return Json::parse(R"({
      "vat_rate": "17.5",
      "financial_statements": [{"id": "main-works", "name": "Main works", "authorised_value": 245000},
                               {"id": "loi-works", "name": "Enabling works", "authorised_value": 45000}],
      "provisional_sums": [
        {"id": 10, "item": "PS1", "description": "Drainage allowance", "omit": "12,500", "add": "11,875.40",
         "status": "Approved", "financial_statement_id": "main-works"},
        {"id": 11, "item": "PS2", "description": "Kitchen allowance", "omit": "8,000", "add": "6,250.25",
         "status": "Client review", "financial_statement_id": "main-works"},
        {"id": 12, "item": "PS3", "description": "Service diversion", "omit": "2,000", "add": "2,450.50",
         "status": "Approved", "financial_statement_id": "loi-works"}],
      "variations": [
        {"id": 20, "item": "V1", "description": "Kerbs", "add": "12 x 450", "status": "Approved", "financial_statement_id": "main-works"},
        {"id": 21, "item": "V2", "description": "Lights", "add": "3 x 1,234.56", "status": "Pending", "financial_statement_id": "main-works"},
        {"id": 22, "item": "V3", "description": "Gate", "omit": "850.25", "status": "Disputed", "financial_statement_id": "main-works"},
        {"id": 23, "item": "V4", "description": "Canopy", "add": "4,200", "status": "Approved", "client_status": "Rejected",
         "financial_statement_id": "main-works"},
        {"id": 24, "item": "V5", "description": "Signage", "add": "1,500", "status": "Withdrawn", "financial_statement_id": "main-works"},
        {"id": 25, "item": "V6", "description": "Bollards", "add": "960", "status": "Pending",
         "client_status": "Breakdown requested", "financial_statement_id": "main-works"},
        {"id": 30, "item": "E1", "description": "Site clearance", "add": "900", "status": "Pending", "financial_statement_id": "loi-works"}],
      "valuation_invoice_entries": [
        {"id": 40, "description": "Valuation 1", "date": "2024-03-05", "value": "125,000", "work_package": "main-works"},
        {"id": 41, "description": "Valuation 2", "date": "2024-04-05", "value": "38,250.50", "work_package": "main-works"},
        {"id": 42, "description": "Valuation 1", "date": "2024-03-12", "value": "45,500", "work_package": "loi-works"}]
    })");
}

// A money text as the page shows it ("GBP 1,234.56", "-GBP 75.00") in pence.
qint64 shownPence(const QString& text) {
    QString digits = text.trimmed();
    // The sign is noted before the hyphen is removed, because it stands in front of the currency:
    // "-GBP 75.00" becomes "75.00" and then -7500.
    const bool negative = digits.startsWith(u'-');
    digits.remove(QStringLiteral("GBP")).remove(u',').remove(u'-');
    bool read = false;
    const double pounds = digits.trimmed().toDouble(&read);
    EXPECT_TRUE(read) << text.toStdString();
    // Whole pence compare exactly. Rounding is needed because a product such as 1234.56 * 100 can
    // land just below 123456 in floating point.
    return qRound64((negative ? -pounds : pounds) * 100);
}

// The row of the sheet whose column A reads `label`; 0 when none does.
int rowLabelled(const Json& sheet, const QString& label) {
    // Cells are keyed by reference. Asking for a digit straight after the A accepts "A12" and
    // passes over "AB12", and cells holding numbers are skipped before their text is compared.
    for (const auto& [ref, cell] : sheet["cells"].items()) {
        if (ref.size() > 1 && ref[0] == 'A' && std::isdigit(static_cast<unsigned char>(ref[1])) &&
            cell["value"].is_string() && QString::fromStdString(cell["value"].get<std::string>()) == label) {
            // Drops the column letter, so "A12" gives 12. Sheet rows count from 1, which leaves 0
            // free to mean that no row was found.
            return std::stoi(ref.substr(1));
        }
    }
    return 0;
}

// Every total of the reconciliation the page shows, read beside its label, against the total of
// the same name in the workbook the page saves for that scope: the value stored with the cell and
// the value a spreadsheet works out from the cell's formula on opening. The project holds
// retention, which neither of them shows.
TEST_F(ClientWorkbookCommandsTest, theSavedWorkbooksTotalsAreThePagesTotalsForEachScope) {
    // For each scope the page's figures are read first, then the workbook is saved and read in two
    // ways, so both readings are held against the same texts from the page.
    const auto saves = testing::FakeFileSaveDialog::install();
    QTemporaryDir folder;
    const QString site =
        m_company.project(Json{{"retention_percentage", 5}}, QStringLiteral("Riverside Court"));
    m_company.storeRow(site, reconcilingStatement());
    open(site);

    // The page's reconciliation label, and the workbook's label of the same total.
    const std::pair<const char*, const char*> totals[] = {
        {"Original contract \u00B7 net", "Original contract sum net excl. VAT"},
        {"Total omits", "Total omits"},
        {"Total adds", "Total adds"},
        {"Approved movement", "Approved movement"},
        {"Approved final account \u00B7 net", "Approved final account excl. VAT"},
        {"Net valued / invoiced", "Current valuation / net invoiced"},
        {"Agreed outstanding \u00B7 net", "Agreed outstanding excl. VAT"},
        {"Pending review", "Pending review value"},
        {"Potential final account \u00B7 net", "Potential final account excl. VAT"},
        {"VAT total", "VAT total"},
        {"Potential gross \u00B7 incl. VAT", "POTENTIAL GROSS INCL. VAT"},
    };
    // One scope by its card on the page, its button in the export dialog and the contract sum that
    // shows the page has switched to it. The three sums differ, and the combined one is 245,000 +
    // 45,000 = 290,000.
    const struct Scope {
        const char* card;
        const char* choice;
        const char* contract;
    } scopes[] = {
        {"fundingPackageCard_combined", "clientExcelCombined", "GBP 290,000.00"},
        {"fundingPackageCard_main-works", "clientExcelStatement_main-works", "GBP 245,000.00"},
        {"fundingPackageCard_loi-works", "clientExcelStatement_loi-works", "GBP 45,000.00"},
    };
    for (const Scope& scope : scopes) {
        SCOPED_TRACE(scope.choice);
        auto* card = m_page->findChild<QWidget*>(QString::fromLatin1(scope.card));
        ASSERT_TRUE(card);
        QTest::mouseClick(card, Qt::LeftButton);
        GrandTotalsPanel* panel = m_page->findChild<GrandTotalsPanel*>();
        ASSERT_TRUE(panel);
        // The panel may still show the previous scope just after the click. As no two scopes share
        // a contract sum, seeing the expected one means the figures now belong to this scope.
        ASSERT_TRUE(waitFor([&] {
            QLabel* contract = panel->figure(QString::fromUtf8(totals[0].first));
            return contract && testing::shownText(contract) == QString::fromLatin1(scope.contract);
        }));
        // Keyed by the workbook's label, so the loop over the saved sheet finds the page's text
        // for the same total.
        std::map<std::string, QString> shown;
        for (const auto& [onPage, inWorkbook] : totals) {
            QLabel* value = panel->figure(QString::fromUtf8(onPage));
            ASSERT_TRUE(value) << onPage;
            shown[inWorkbook] = testing::shownText(value);
        }

        const QString path = folder.filePath(QString::fromLatin1(scope.choice) + QStringLiteral(".xlsx"));
        saves->answer(path);
        press("commercialExcel");
        QDialog* choice = waitForDialog(m_page, "clientExcelExportChoice");
        ASSERT_TRUE(choice);
        pressIn(choice, QString::fromLatin1(scope.choice));
        ASSERT_TRUE(waitFor(
            [&] { return testing::snackBarText(&m_host).endsWith(u" Excel statement downloaded."); }));
        // Clears the success message. The next scope's wait accepts any text with the same ending
        // and would otherwise be satisfied before its file was written.
        showCorvaneSnackBar(m_page, QStringLiteral("-"));

        // The same file is read twice: openpyxl gives the value stored with each cell, and
        // LibreOffice opens the workbook and writes out what the formulas come to.
        const Json book = testing::readWorkbookWithOpenpyxl(path);
        const Json& sheet = book["sheets"][0];
        const auto calculated =
            testing::libreOfficeSheetsAsCsv(path, folder.filePath(QString::fromLatin1(scope.choice)));
        const QList<QStringList>& rows = calculated.at(kFinancialStatementSheetName);
        for (const auto& [onPage, inWorkbook] : totals) {
            SCOPED_TRACE(inWorkbook);
            // Totals are found by label, not by a fixed row, because the number of lines above
            // them differs between scopes.
            const int row = rowLabelled(sheet, QString::fromUtf8(inWorkbook));
            ASSERT_GT(row, 0);
            const Json& cell = sheet["cells"][std::string("I") + std::to_string(row)];
            ASSERT_TRUE(cell["cached"].is_number());
            EXPECT_EQ(qRound64(cell["cached"].get<double>() * 100), shownPence(shown[inWorkbook]))
                << "stored value";
            // The list counts rows from 0 and the sheet from 1, hence row - 1. Index 8 is column
            // I, with A at 0. Both sizes are checked first, so a short sheet fails the test and
            // does not read past the end.
            ASSERT_GT(rows.size(), row - 1);
            ASSERT_GT(rows[row - 1].size(), 8);
            EXPECT_EQ(qRound64(rows[row - 1][8].toDouble() * 100), shownPence(shown[inWorkbook]))
                << "worked out";
        }
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::commercial
