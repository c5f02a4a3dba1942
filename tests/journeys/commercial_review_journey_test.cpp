// A client commercial review: the surveyor mails the statement's live review link from the
// Financial Statement page; the client opens the mail as a mail reader does, opens the review in a
// Corvane of their own, answers two lines, downloads the PDF first (it holds those answers) and
// submits; the surveyor's page shows the answers; a workbook the client returns with a third
// answer is imported and that answer is shown as from the workbook.
#include "journeys/support/journey_test.h"
#include "journeys/support/mail_reader.h"
#include "journeys/support/second_corvane.h"

#include "app_shell/router/app_router.h"
#include "core/async/run_to_completion.h"
#include "core/backend/supabase_client.h"
#include "core/config/app_config.h"
#include "core/xlsx/support/workbook_inspection.h"
#include "features/commercial/presentation/statement_view/commercial_comments_cell.h"
#include "features/commercial/presentation/statement_view/commercial_section_panel.h"
#include "features/commercial/presentation/statement_view/commercial_statement_view.h"
#include "features/commercial/presentation/statement_view/statement_grid_rows.h"
#include "support/platform/fake_file_dialogs.h"
#include "support/qstring_printer.h"
#include "support/wait_for.h"
#include "support/widget_lookup.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocumentFragment>

#include <gtest/gtest.h>

namespace corvane {
namespace {
namespace CORVANE_UNIT_ID {

using testing::waitFor;

// Shared by the sign-up in SetUp and the sign-in through the window, which must use the same
// value.
const QString kPassword = QStringLiteral("Journey-Pass-2026!");

// One funding package and three variations waiting for the client.
Json statementForReview() {
    // The ids 1 to 3 are the line ids the journey uses later: the client approves 1 and disputes 2
    // in the review, and answers 3 in the workbook. V1 and V2 add cost and V3 omits it, with
    // amounts given as text, such as "1,200".
    return Json::parse(R"({
      "vat_rate": "20",
      "financial_statements": [{"id": "main", "name": "Main works", "authorised_value": 250000}],
      "variations": [
        {"id": 1, "item": "V1", "description": "Extra kerbs", "add": "1,200", "status": "Pending", "financial_statement_id": "main"},
        {"id": 2, "item": "V2", "description": "Roof light over the stair", "add": "800", "status": "Pending",
         "financial_statement_id": "main"},
        {"id": 3, "item": "V3", "description": "Gate left out", "omit": "850", "status": "Pending", "financial_statement_id": "main"}]
    })");
}

QString pdfText(const QString& path) {
    QProcess reading;
    // The final "-" sends the text to standard output. `simplified` then turns line breaks and
    // runs of spaces into single spaces, so a sentence can be found although the layout spaced or
    // wrapped it. If the tool does not start, the result is empty and the caller's checks fail.
    reading.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    reading.waitForFinished(30000);
    return QString::fromUtf8(reading.readAllStandardOutput()).simplified();
}

// The cell reference of `column` on the row whose line-id cell (column O) holds `lineId`.
QString cellOfLine(const QString& workbook, const QString& column, const QString& lineId) {
    const Json book = testing::readWorkbookWithOpenpyxl(workbook);
    for (const auto& [reference, cell] : book["sheets"][0]["cells"].items()) {
        const QString ref = QString::fromStdString(reference);
        // Lets through references such as "O7": the letter O followed directly by a digit. Other
        // columns fail the test, "OA3" included, and rows 1 and 2 are skipped.
        if (ref.size() < 2 || ref.at(0) != u'O' || !ref.at(1).isDigit() || ref == u"O1" || ref == u"O2") {
            continue;
        }
        const Json& value = cell["value"];
        // The id may be stored as text or as a number, and both must compare equal to `lineId`:
        // the number 3.0 becomes "3". Any other kind of value becomes an empty string.
        const QString text = value.is_string() ? QString::fromStdString(value.get<std::string>())
                             : value.is_number() ? QString::number(value.get<double>())
                                                 : QString();
        if (text.trimmed() == lineId) {
            // Swaps the column and keeps the row: a match in "O7" with column "L" gives "L7".
            return column + ref.mid(1);
        }
    }
    // No row carries the id. The caller must check for the empty reference before writing to it.
    return {};
}

class CommercialReviewJourney : public testing::JourneyTest {
protected:
    void SetUp() override {
        JourneyTest::SetUp();
        // The suffix keeps the two addresses apart from those of other runs, so waiting for mail
        // to the client finds this run's mail. Both addresses are built from the same lower-case
        // text.
        const QString suffix = testing::BackendFixture::uniqueSuffix().toLower();
        surveyorEmail = QStringLiteral("surveyor-%1@example.com").arg(suffix);
        clientEmail = QStringLiteral("client-%1@example.com").arg(suffix);
        // The surveyor's account is made through a client of its own, which signs out again below.
        // The test then signs in through the window, as a user would.
        backend::SupabaseClient accounts({.url = QUrl(testing::BackendEnvironment::get().url),
                                          .anonKey = QString::fromLatin1(testing::BackendEnvironment::get().anonKey)});
        const backend::AuthResponse account = async::runToCompletion(accounts.auth().signUp(surveyorEmail, kPassword));
        // The id is read through `account.user` below, so a failed sign-up has to stop the set-up
        // here.
        ASSERT_TRUE(account.user);
        async::runToCompletion(accounts.auth().signOut());
        const QString userId = account.user->id;
        const QString workspace =
            fixture.createWorkspace({userId, surveyorEmail, fixture.userToken(userId)}, QStringLiteral("Harbour Builders"));
        project = fixture.createProject(workspace, QStringLiteral("Mill Lane"),
                                        Json{{"contract_value", 250000}, {"client_name", "Harbour Homes"}});
        // The statement is written straight to the database, so the journey starts with variations
        // that already wait for an answer. $1 is the project and $2 the statement as JSON text.
        fixture.sql(QStringLiteral("INSERT INTO public.commercial_statements (project_id, statement_json) "
                                   "VALUES ($1::uuid, $2::jsonb) RETURNING project_id"),
                    {project, json::dump(statementForReview())});
    }
    void TearDown() override {
        // The statement page is left before the base class tears down. The router can be missing
        // when the test ended before Corvane was opened.
        if (router()) {
            router()->go(QStringLiteral("/dashboard"));
        }
        JourneyTest::TearDown();
    }

    QAbstractButton* button(const QString& name) const { return qobject_cast<QAbstractButton*>(shown(name)); }
    // Waits up to 20 seconds for the button to be shown and enabled, since a page may enable it
    // late. A miss is recorded as a failure and returns false, so callers wrap the call in
    // ASSERT_TRUE to stop there.
    bool press(const QString& name) {
        QAbstractButton* found = nullptr;
        // The condition assigns `found` itself, so the button clicked below is the one that was
        // just seen enabled.
        if (!waitFor([&] { return (found = button(name)) && found->isEnabled(); }, 20000)) {
            ADD_FAILURE() << "no " << name.toStdString();
            return false;
        }
        found->click();
        return true;
    }
    QDialog* dialog(const char* name) const { return testing::waitForDialog(window(), name); }

    // The answers the page's change control register shows for a line, one text a card.
    QStringList answersShown(qint64 lineId) const {
        // Each lookup may give null while the page is still being built, and the result is then an
        // empty list. An empty list therefore does not prove that the page is there and the line
        // has no answers.
        auto* view = window()->findChild<commercial::CommercialStatementView*>();
        commercial::CommercialSectionPanel* register_ = view ? view->changeControlRegister() : nullptr;
        commercial::StatementDataRow* row = register_ ? register_->row(lineId) : nullptr;
        QStringList cards;
        for (QWidget* card : row ? row->commentsCell()->cards() : QList<QWidget*>()) {
            QStringList texts;
            for (QLabel* label : card->findChildren<QLabel*>()) {
                texts << testing::shownText(label);
            }
            // One card's labels become one text, so a name and its answer can be matched together.
            cards << texts.join(u" / ");
        }
        return cards;
    }
    bool answerShown(qint64 lineId, const QString& text) const {
        // The separator keeps the end of one card and the start of the next from reading as one
        // phrase.
        return answersShown(lineId).join(u" || ").contains(text);
    }

    QString surveyorEmail;
    QString clientEmail;
    QString project;
    testing::InstalledDialogs restoreDialogs;
    // Holds the PDF and both workbooks, and is removed together with the test object.
    QTemporaryDir files;
};

TEST_F(CommercialReviewJourney,
       theMailedReviewIsAnsweredInTheClientsCorvaneThePdfFirstHoldsTheAnswersThePageShowsThemAndAReturnedWorkbookIsMarkedAsSuch) {
    // The steps build on one another: the mail gives the web link, its page gives the Corvane
    // link, and the client's answers are what the surveyor's page must show. ASSERT stands where
    // later steps need the result, EXPECT where the journey can still go on.
    openCorvane();
    ASSERT_TRUE(signIn(surveyorEmail, kPassword));
    router()->go(QStringLiteral("/projects/") + project + QStringLiteral("/commercial"));
    // The link button is waited for as well, because answersShown is also empty before the page
    // exists.
    ASSERT_TRUE(waitFor([&] { return answersShown(2).isEmpty() && shown(QStringLiteral("commercialLiveReviewLink")); }, 30000));

    // The surveyor mails the live review link to the client.
    ASSERT_TRUE(press(QStringLiteral("commercialLiveReviewLink")));
    QDialog* mailing = dialog("reviewEmailDialog");
    ASSERT_TRUE(mailing) << testing::snackBarText(window()).toStdString();
    mailing->findChild<QLineEdit*>(QStringLiteral("recipientEmailField"))->setText(clientEmail);
    mailing->findChild<QPushButton*>(QStringLiteral("sendEmailButton"))->click();
    const testing::OutboxMail mail = testing::waitForMail(clientEmail);
    // The link is picked by its start, so other links in the mail do not matter. None found gives
    // an empty string, caught on the next line.
    const QString link = mail.link(appConfig().webOrigin + QStringLiteral("/?clientReview="));
    ASSERT_FALSE(link.isEmpty()) << mail.text.toStdString();

    // The client's mail reader opens it: the review page names the project and opens Corvane.
    const testing::FollowedLink opened = testing::followLink(link);
    ASSERT_EQ(opened.status, 200) << opened.hops.join(u" > ").toStdString() << "\n" << opened.body.left(400).toStdString();
    EXPECT_TRUE(opened.body.contains(QStringLiteral("Mill Lane"))) << opened.body.toStdString();
    const QRegularExpressionMatch open = QRegularExpression(QStringLiteral("href=\"(corvane:[^\"]+)\"")).match(opened.body);
    ASSERT_TRUE(open.hasMatch()) << opened.body.toStdString();
    // The address was cut out of HTML, where "&" is written as "&amp;". Reading it back as HTML
    // restores the plain characters: "a=1&amp;b=2" becomes "a=1&b=2".
    const QString corvaneLink = QTextDocumentFragment::fromHtml(open.captured(1)).toPlainText();

    const QString pdf = QDir(files.path()).filePath(QStringLiteral("review-answers.pdf"));
    {
        // The block ends the client's Corvane before the PDF is read and the surveyor's page is
        // checked. `pdf` is declared outside because it is needed after that.
        testing::SecondCorvane client({corvaneLink});
        const auto card = [](int line, const char* inside) {
            // card(2, "clientCommentField") gives "clientReviewLineCard_2/clientCommentField", so
            // the same field name can be used for different lines.
            return QStringLiteral("clientReviewLineCard_%1/%2").arg(line).arg(QString::fromLatin1(inside));
        };
        ASSERT_TRUE(client.waitFor(card(2, "clientResponseField"), 30000))
            << client.shownTexts().join(" | ").toStdString() << client.log().toStdString();
        EXPECT_EQ(client.text(QStringLiteral("clientReviewProjectName")), QStringLiteral("Mill Lane"));
        ASSERT_TRUE(client.choose(card(1, "clientResponseField"), QStringLiteral("Green - Approved")));
        ASSERT_TRUE(client.choose(card(2, "clientResponseField"), QStringLiteral("Red - Disputed")));
        ASSERT_TRUE(client.type(card(2, "clientCommentField"), QStringLiteral("The roof light was in the original scope")));
        ASSERT_TRUE(client.type(QStringLiteral("clientReviewerName"), QStringLiteral("Ann Client / Harbour Homes")));
        ASSERT_TRUE(client.type(QStringLiteral("clientReviewerSignature"), QStringLiteral("A. Client")));
        // This click does not finish the submission: the client is first offered the PDF, and the
        // next line waits for that button.
        ASSERT_TRUE(client.click(QStringLiteral("clientReviewSubmit")));
        ASSERT_TRUE(client.waitFor(QStringLiteral("clientReviewPdfDownload")));
        EXPECT_EQ(client.text(QStringLiteral("clientReviewPdfDownload")), QStringLiteral("Download PDF first"));
        // The answer is set before the click, because the click is what asks for a file name. The
        // submitted notice is then expected without a second press of submit.
        ASSERT_TRUE(client.answerSaveDialogWith(pdf));
        ASSERT_TRUE(client.click(QStringLiteral("clientReviewPdfDownload")));
        ASSERT_TRUE(client.waitFor(QStringLiteral("clientReviewSubmittedNotice"), 30000))
            << client.shownTexts().join(" | ").toStdString() << client.log().toStdString();
    }
    ASSERT_TRUE(QFile::exists(pdf));
    const QString printed = pdfText(pdf);
    // The answers were not yet submitted when this PDF was asked for, so finding them shows that
    // it is made from what the client had entered.
    EXPECT_TRUE(printed.contains(QStringLiteral("The roof light was in the original scope"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Disputed"))) << printed.toStdString();

    // The surveyor's open page shows both answers with who gave them.
    EXPECT_TRUE(waitFor([&] { return answerShown(2, QStringLiteral("Ann Client / Harbour Homes replied: Disputed")); }, 30000))
        << answersShown(2).join(u" || ").toStdString();
    EXPECT_TRUE(answerShown(1, QStringLiteral("Ann Client / Harbour Homes replied: Approved")))
        << answersShown(1).join(u" || ").toStdString();

    // The client workbook goes out; the client answers the third line in a spreadsheet and returns it.
    const QString sent = QDir(files.path()).filePath(QStringLiteral("statement.xlsx"));
    const auto saves = testing::FakeFileSaveDialog::install();
    saves->answer(sent);
    ASSERT_TRUE(press(QStringLiteral("commercialExcel")));
    // The file can exist before its content is written, so its size is tested too.
    ASSERT_TRUE(waitFor([&] { return QFile::exists(sent) && QFile(sent).size() > 0; }, 30000))
        << testing::snackBarText(window()).toStdString();
    const QString status = cellOfLine(sent, QStringLiteral("L"), QStringLiteral("3"));
    const QString comment = cellOfLine(sent, QStringLiteral("N"), QStringLiteral("3"));
    ASSERT_FALSE(status.isEmpty()) << "the workbook names line 3";
    const QString returned = QDir(files.path()).filePath(QStringLiteral("statement-returned.xlsx"));
    // The answers go into a copy, so the exported workbook stays as it was sent.
    testing::fillCellsWithOpenpyxl(sent, returned,
                                   Json{{status.toStdString(), "Rejected"}, {comment.toStdString(), "The gate stays"}});
    QFile returnedFile(returned);
    ASSERT_TRUE(returnedFile.open(QIODevice::ReadOnly));
    const QByteArray returnedBytes = returnedFile.readAll();
    const auto opens = testing::FakeFileOpenDialog::install();
    // The fake dialog hands over the name, path, content and size together, so the file has to be
    // read before the import button is pressed.
    opens->answer({OpenedFile{QStringLiteral("statement-returned.xlsx"), returned, returnedBytes, returnedBytes.size()}});
    ASSERT_TRUE(press(QStringLiteral("commercialImportClientExcel")));
    QDialog* timing = dialog("clientExcelImportTiming");
    ASSERT_TRUE(timing) << testing::snackBarText(window()).toStdString();
    timing->findChild<QPushButton*>(QStringLiteral("clientExcelImportDate"))->click();
    // The date picker is looked for under the timing dialog that opened it, not under the main
    // window.
    QDialog* date = testing::waitForDialog(timing, "corvaneDatePicker");
    ASSERT_TRUE(date);
    date->findChild<QPushButton*>(QStringLiteral("datePickerConfirm"))->click();
    // Two slashes, as in dd/mm/yyyy, show that the chosen date has reached the button. The timing
    // dialog is confirmed after that, so the import does not run without a date.
    ASSERT_TRUE(waitFor([&] {
        return timing->findChild<QPushButton*>(QStringLiteral("clientExcelImportDate"))->text().count(u'/') == 2;
    }));
    timing->findChild<QPushButton*>(QStringLiteral("clientExcelImportTimingConfirm"))->click();
    // The count is 1 because one row was filled in, although the statement has three lines.
    EXPECT_TRUE(waitFor([&] { return testing::snackBarText(window()) == QStringLiteral("1 client response imported into Main works."); },
                        30000))
        << testing::snackBarText(window()).toStdString();
    // The source of the answer stands where the reviewer's name stands for the other lines, which
    // is how a workbook answer can be told from a reviewed one.
    EXPECT_TRUE(waitFor([&] { return answerShown(3, QStringLiteral("Client Excel import replied: Rejected")); }, 30000))
        << answersShown(3).join(u" || ").toStdString();
    // Checked after the import has finished, to show that it added to the answers given in the
    // review and did not replace them.
    EXPECT_TRUE(answerShown(2, QStringLiteral("Ann Client / Harbour Homes replied: Disputed")))
        << "the reviewed answers stay: " << answersShown(2).join(u" || ").toStdString();
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane
