// The client review of a financial statement driven without a window, on a device with no user
// signed in, against the local backend: opening a link, answering, the PDF question and copy,
// submitting and what the stored statement then holds.
#include "features/commercial/data/statement_device.h"

#include "features/commercial/data/commercial_statement_storage.h"
#include "features/commercial/presentation/client_review/commercial_client_review_controller.h"
#include "features/issued_documents/data/report_export_register.h"
#include "support/platform/fake_file_dialogs.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace corvane::commercial {
namespace {
namespace CORVANE_UNIT_ID {

using testing::awaitDone;
using testing::StatementDevice;

// A statement with a reviewable and an unpriced provisional sum, a variation the contractor
// approved, one pending, one the client agreed in lower case, and a second named statement.
Json reviewedStatement() {
    return Json::parse(R"({
      "vat_rate": "20",
      "financial_statements": [{"id": "main-works", "name": "Main works", "authorised_value": 100000},
                               {"id": "extra-works", "name": "Extra works", "authorised_value": 5000}],
      "provisional_sums": [
        {"id": 10, "item": "PS1", "description": "Drainage allowance", "omit": "500", "add": "300", "status": "Pending",
         "financial_statement_id": "main-works"},
        {"id": 11, "item": "PS2", "description": "Unpriced", "omit": "", "add": "0", "financial_statement_id": "main-works"}],
      "variations": [
        {"id": 20, "item": "V1", "description": "Extra kerbs", "add": "1200", "status": "Approved", "client_status": "",
         "financial_statement_id": "main-works",
         "communication_journal": [{"role": "contractor", "status": "Approved", "comment": "Agreed on site",
                                    "created_at": "2026-03-01T09:00:00Z"}]},
        {"id": 21, "item": "V2", "description": "Roof light", "add": "800", "status": "Pending", "client_status": "",
         "financial_statement_id": "main-works"},
        {"id": 22, "item": "V3", "description": "Gate", "add": "250", "status": "Pending", "client_status": "agreed",
         "financial_statement_id": "main-works"},
        {"id": 30, "item": "X1", "description": "Other works line", "add": "90", "status": "Pending",
         "financial_statement_id": "extra-works"}]
    })");
}

// Drives the controller against a stored project. The tests act through the controller but check
// results through storedLine(), which reads the backend row, so a change that stays in memory does
// not pass for a saved one.
class ClientReviewControllerTest : public ::testing::Test {
protected:
    // The project, its row and the token are made first and the user is signed out last, so from
    // then on the tests have just the link to work with.
    void SetUp() override {
        m_site = m_device.project(QStringLiteral("Mill Lane"), Json{{"client_name", "Harbour Homes"}});
        m_device.storeRow(m_site, reviewedStatement());
        m_token = m_device.reviewToken(m_site);
        m_device.signOut();
    }

    // Returns a controller whose load has already finished, whether it worked or failed. The
    // question refers to the fixture, so the controller must not outlive the test.
    std::unique_ptr<CommercialClientReviewController>
    opened(std::optional<QString> token, std::optional<QString> statementId = QStringLiteral("main-works")) {
        auto controller = std::make_unique<CommercialClientReviewController>(m_site, std::move(token),
                                                                             std::move(statementId));
        // This lambda is a coroutine and reaches the fixture through its own closure, which must
        // therefore stay alive until the task ends. The answer is read when the question comes, so
        // a test can change m_answer after opening the review.
        controller->setPdfQuestion([this]() -> QCoro::Task<ClientReviewPdfChoice> {
            ++m_questions;
            co_return m_answer;
        });
        awaitDone(controller->loadReview());
        return controller;
    }
    // Hands out the controller's own shared line, not a copy, so the tests can pass it back as the
    // line to answer and later see what a submission wrote into it. The review must have loaded,
    // since the view is used unchecked; an unknown id gives null.
    static std::shared_ptr<CommercialLine> lineOf(const CommercialClientReviewController& controller,
                                                  qint64 id) {
        for (const std::shared_ptr<CommercialLine>& line : controller.statementView()->allLines()) {
            if (line->id == id) {
                return line;
            }
        }
        return nullptr;
    }
    // Fetches the row anew on each call, so a value read before a submission is not reused after
    // it. An id found in neither list gives a null Json, which then fails the comparison.
    Json storedLine(qint64 id) const {
        const Json document = m_device.row(m_site)["doc"];
        for (const char* list : {"provisional_sums", "variations"}) {
            for (const Json& line : document[list]) {
                if (line["id"] == id) {
                    return line;
                }
            }
        }
        return Json();
    }

    StatementDevice m_device;
    QString m_site;
    QString m_token;
    // Counts how often the PDF question was put, which shows whether the controller took the copy
    // on disk as current.
    int m_questions = 0;
    // By default the question lets the submission go ahead, so tests that are not about the PDF
    // need no save dialog.
    ClientReviewPdfChoice m_answer = ClientReviewPdfChoice::submitWithoutPdf;
};

TEST_F(ClientReviewControllerTest, aLinkOpensItsStatementWithoutASignedInUser) {
    // The spaces around the token must be trimmed away, as they would be part of a badly copied
    // link.
    const auto review = opened(QStringLiteral("  ") + m_token + QStringLiteral(" "));
    EXPECT_FALSE(review->isLoading());
    EXPECT_FALSE(review->errorText());
    ASSERT_TRUE(review->statementView());
    EXPECT_EQ(review->project()->projectName, QStringLiteral("Mill Lane"));
    ASSERT_EQ(review->reviewableProvisionalSums().size(), 1u) << "the unpriced sum is not listed";
    EXPECT_EQ(review->variations().size(), 3u) << "only the link's named statement";
    EXPECT_EQ(review->loadedStatement()->variations.size(), 4u);
    // The sum comes from "main-works" alone; both statements together would give 105000.
    EXPECT_EQ(review->totals()->contractSum, Money::fromPounds(100000).value());

    const auto whole = opened(m_token, std::nullopt);
    EXPECT_EQ(whole->variations().size(), 4u) << "a link without a named statement shows them all";
}

// A missing token and one of spaces get the same message, while a wrong token gets another. In
// each case loading has ended and there is no view, so the page can show the error instead of
// waiting.
TEST_F(ClientReviewControllerTest, aBadLinkShowsWhyItCannotOpen) {
    const struct {
        const char* name;
        std::optional<QString> token;
        const char* error;
    } cases[] = {
        {"no token", std::nullopt, "This review link is missing its secure token."},
        {"a token of spaces", QStringLiteral("   "), "This review link is missing its secure token."},
        {"a wrong token", QStringLiteral("nope"), "This review link is invalid or no longer available."},
    };
    for (const auto& c : cases) {
        const auto review = opened(c.token);
        EXPECT_FALSE(review->isLoading()) << c.name;
        EXPECT_FALSE(review->statementView()) << c.name;
        EXPECT_EQ(review->errorText(), QString::fromUtf8(c.error)) << c.name;
    }
    // Without a connection the wording is left open; the test asks only for a text that is not
    // empty and carries no technical prefix.
    m_device.connect(false);
    const auto offline = opened(m_token);
    ASSERT_TRUE(offline->errorText());
    EXPECT_FALSE(offline->errorText()->startsWith(QStringLiteral("Exception: ")))
        << offline->errorText()->toStdString();
    EXPECT_FALSE(offline->errorText()->isEmpty());
}

TEST_F(ClientReviewControllerTest, aSubmissionStoresTheAnswersAndOneJournalEntryPerNewAnswer) {
    const auto review = opened(m_token);
    int changes = 0;
    // Connected after the review has opened, so signals from loading are not counted.
    QObject::connect(review.get(), &CommercialClientReviewController::changed, [&changes] { ++changes; });
    review->answerResponse(lineOf(*review, 21), QStringLiteral("Breakdown requested"));
    review->answerComment(lineOf(*review, 21), QStringLiteral("Please send the labour hours "));
    review->setReviewerName(QStringLiteral(" Ann Client "));
    review->setSignature(QStringLiteral("A.C."));
    // A lower bound, as the exact number of signals per edit is not part of what is promised.
    EXPECT_GE(changes, 2);

    awaitDone(review->submitReview());
    EXPECT_FALSE(review->errorText());
    EXPECT_TRUE(review->isSubmitted());
    EXPECT_FALSE(review->isSubmitting());

    const Json answered = storedLine(21);
    EXPECT_EQ(answered["client_status"], "Breakdown requested");
    EXPECT_EQ(answered["status"], "Client review");
    // The comment is stored as typed, trailing space included, whereas the responder's name is
    // trimmed.
    EXPECT_EQ(answered["client_comment"], "Please send the labour hours ");
    EXPECT_EQ(answered["client_responder"], "Ann Client");
    EXPECT_EQ(answered["communication_journal"].size(), 1u);
    const Json approved = storedLine(20);
    EXPECT_EQ(approved["status"], "Approved") << "the contractor's line the client left alone";
    EXPECT_EQ(approved["client_status"], "");
    EXPECT_EQ(approved["communication_journal"].size(), 1u);
    EXPECT_EQ(storedLine(22)["client_status"], "Approved") << "'agreed' goes back as Approved";
    EXPECT_EQ(storedLine(30)["status"], "Pending") << "the other named statement's line";
    // The line in the open page takes the new status as well, so it agrees with the stored one
    // without loading again.
    EXPECT_EQ(lineOf(*review, 21)->status, QStringLiteral("Client review"));

    // Sending again stays possible after a success. The journal is held to one entry as nothing
    // new was said, and the new signature below raises it to two.
    awaitDone(review->submitReview());
    EXPECT_EQ(storedLine(21)["communication_journal"].size(), 1u) << "the same answers again";
    review->setSignature(QStringLiteral("Ann C."));
    awaitDone(review->submitReview());
    EXPECT_EQ(storedLine(21)["communication_journal"].size(), 2u) << "a new signature";
    EXPECT_EQ(storedLine(21)["client_signature"], "Ann C.");
}

// A submission without a connection must leave the answers on the page and the stored line
// unchanged, so that the client can send again without typing anything twice.
TEST_F(ClientReviewControllerTest, aFailedSubmissionKeepsTheAnswersAndALaterOneSucceeds) {
    const auto review = opened(m_token);
    review->answerResponse(lineOf(*review, 21), QStringLiteral("Disputed"));
    m_device.connect(false);
    awaitDone(review->submitReview());
    ASSERT_TRUE(review->errorText());
    EXPECT_FALSE(review->isSubmitted());
    EXPECT_FALSE(review->isSubmitting());
    EXPECT_EQ(lineOf(*review, 21)->clientStatus, QStringLiteral("Disputed"));
    EXPECT_EQ(storedLine(21)["client_status"], "");

    m_device.connect(true);
    awaitDone(review->submitReview());
    EXPECT_TRUE(review->isSubmitted());
    EXPECT_TRUE(review->errorText()) << "the earlier failure stays shown";
    EXPECT_EQ(storedLine(21)["client_status"], "Disputed");

    // Any edit to a line after a success takes back the submitted state, since the page then
    // differs from what was sent.
    review->answerComment(lineOf(*review, 21), QStringLiteral("Too dear"));
    EXPECT_FALSE(review->isSubmitted()) << "an answer changed after the submission";
}

TEST_F(ClientReviewControllerTest, thePdfQuestionFollowsTheCopyOnDisk) {
    // Declared first and so destroyed last, after the review and the folder that use the dialogs.
    testing::InstalledDialogs restore;
    const auto saves = testing::FakeFileSaveDialog::install();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("statement.pdf"));
    const auto review = opened(m_token);

    // A cancelled save is no copy: nothing is sent and the question comes again.
    m_answer = ClientReviewPdfChoice::downloadPdf;
    saves->answer(std::nullopt);
    awaitDone(review->submitReview());
    EXPECT_EQ(m_questions, 1);
    EXPECT_FALSE(review->isPdfCurrent());
    EXPECT_FALSE(review->isSubmitted());
    // A cancelled save must leave no trace in the export register either.
    EXPECT_TRUE(awaitDone(issued_documents::loadReportExportLog(m_site)).isEmpty());

    saves->answer(path);
    // One call now does everything: it asks, saves the copy and, as the save worked, goes on to
    // submit.
    awaitDone(review->submitReview());
    EXPECT_EQ(m_questions, 2);
    EXPECT_TRUE(review->isPdfCurrent());
    EXPECT_TRUE(review->isSubmitted());
    ASSERT_EQ(saves->requests().size(), 2u);
    EXPECT_EQ(saves->requests()[1].title, QStringLiteral("Save PDF"));
    // The name joins the project "Mill Lane" and the statement "Main works" in lower case with
    // hyphens.
    EXPECT_EQ(saves->requests()[1].suggestedName,
              QStringLiteral("mill-lane-main-works-financial-statement.pdf"));
    QProcess check;
    // Runs the external qpdf tool, which must be installed where the test runs. The wait is
    // asserted first, because the exit code means nothing until the process has ended.
    check.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), path});
    ASSERT_TRUE(check.waitForFinished(30000));
    EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString();
    const QList<issued_documents::ReportExportLogEntry> register_ =
        awaitDone(issued_documents::loadReportExportLog(m_site));
    ASSERT_EQ(register_.size(), 1);
    EXPECT_EQ(register_[0].title(), QStringLiteral("Commercial Financial Statement"));

    // Not asked while the copy matches; asked again after a name change or an answer.
    m_answer = ClientReviewPdfChoice::submitWithoutPdf;
    awaitDone(review->submitReview());
    EXPECT_EQ(m_questions, 2);
    review->setReviewerName(QStringLiteral("Ann"));
    EXPECT_TRUE(review->isSubmitted()) << "a name change keeps the notice";
    awaitDone(review->submitReview());
    EXPECT_EQ(m_questions, 3);

    m_answer = ClientReviewPdfChoice::downloadPdf;
    saves->answer(path);
    awaitDone(review->submitReview());
    EXPECT_EQ(m_questions, 4);
    review->answerResponse(lineOf(*review, 20), QStringLiteral("Rejected"));
    m_answer = ClientReviewPdfChoice::cancel;
    awaitDone(review->submitReview());
    EXPECT_EQ(m_questions, 5);
    EXPECT_FALSE(review->isSubmitted()) << "cancelled";
    // The rejection exists only on the page: cancelling the question sent nothing, so the stored
    // line keeps the contractor's approval.
    EXPECT_EQ(storedLine(20)["status"], "Approved");
}

// Closing while the load is under way must freeze the page: the late result is dropped, no signal
// goes out and the loading flag stays as it was.
TEST_F(ClientReviewControllerTest, aClosedPageTakesNoLateResult) {
    // Built directly, because opened() waits for the load to finish and would leave no moment in
    // which to close.
    CommercialClientReviewController review(m_site, m_token, std::nullopt);
    int changes = 0;
    QObject::connect(&review, &CommercialClientReviewController::changed, [&changes] { ++changes; });
    // A QCoro task starts running when it is called, so the load is already on its way when
    // close() comes.
    QCoro::Task<void> loading = review.loadReview();
    review.close();
    // The task is still run to its end, so that it cannot resume after the controller has been
    // destroyed.
    awaitDone(std::move(loading));
    EXPECT_TRUE(review.isLoading());
    EXPECT_FALSE(review.statementView());
    EXPECT_EQ(changes, 0);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::commercial
