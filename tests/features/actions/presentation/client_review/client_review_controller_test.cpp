// The review page's state driven as the page drives it, against the local backend: a seeded link
// loads, answers are submitted (or not) after the PDF question, and the PDF carries the answers.
#include "features/actions/presentation/client_review/client_review_controller.h"

#include "client_review_backend.h"
#include "core/async/run_to_completion.h"
#include "features/actions/data/review/review_links.h"
#include "features/actions/presentation/pdf/record_pdf_checks.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::actions;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// Lets a plain test body run a coroutine and take its result. The limit of 60 seconds leaves room
// for real backend calls.
template<typename T>
T runReview(QCoro::Task<T> task) {
    return async::runToCompletion(std::move(task), std::chrono::seconds(60));
}

// Tests share one backend fixture, contractor and workspace, but get a project and clients of
// their own, so records of one test never reach another's link. A test adds its records first,
// then calls controllerFor, changes answers, submits, and reads the rows back.
class ClientReviewControllerTest : public ::testing::Test {
protected:
    // Runs once for the suite, while googletest builds a new fixture object for each test. What is
    // shared therefore has to be static.
    static void SetUpTestSuite() {
        s_fixture = new BackendFixture;
        s_contractor = new TestUser(s_fixture->createUser(QStringLiteral("client-review-contractor")));
        s_workspace = s_fixture->createWorkspace(*s_contractor);
    }
    static void TearDownTestSuite() {
        delete s_contractor;
        delete s_fixture;
    }
    void SetUp() override {
        m_project = s_fixture->createProject(s_workspace, QStringLiteral("Quay Street ") + BackendFixture::uniqueSuffix());
        m_contractorClient = reviewClientAs(s_contractor->token);
        // The reviewer's client carries just the anon key, so the controller works without a
        // signed-in user. The contractor's client serves to issue the link.
        m_reviewerClient = reviewClientAs(BackendEnvironment::get().anonKey);
    }

    QString addRecord(Json row) {
        // Set here for the caller, replacing any project_id already in the row.
        row["project_id"] = m_project.toStdString();
        return QString::fromStdString(s_fixture->insert(QStringLiteral("project_action_items"), row)["id"].get<std::string>());
    }
    Json storedRow(const QString& id) const {
        // Reads the row through the fixture and not the controller, so checks see what was really
        // stored. The id must exist, since the first result is taken without a test.
        return s_fixture->sql(QStringLiteral("select client_status, client_comment, client_responder, client_journal from "
                                             "project_action_items where id = $1"),
                              {id})[0];
    }

    // A controller over the link with fake save, register, question and clock.
    std::unique_ptr<ProjectActionsClientReviewController> controllerFor(const char* reviewType, std::optional<QString> token = {}) {
        ClientReviewServices services;
        services.client = m_reviewerClient.get();
        // These services capture the fixture, so a controller must not outlive the test. The tests
        // keep theirs in a local variable.
        services.savePdf = [this](QByteArray bytes, QString fileName) -> QCoro::Task<void> {
            saved.append({fileName, bytes});
            co_return;
        };
        services.recordPdf = [this](issued_documents::PdfReportExport issue) -> QCoro::Task<void> {
            recorded.append(issue);
            co_return;
        };
        services.askPdfChoice = [this]() -> QCoro::Task<ClientSubmitPdfChoice> {
            // The choice is read when the question is asked, so a test can change it between two
            // submissions. The counter shows whether the question came up at all.
            ++questions;
            co_return choice;
        };
        // A fixed clock makes report dates and answer times predictable.
        services.now = [] { return *DateTime::parse(QStringLiteral("2026-03-03T10:15:00Z")); };
        // Without a given token a link is issued now, over the records the project holds at this
        // moment. Records added after this call are not in it.
        auto controller = std::make_unique<ProjectActionsClientReviewController>(
            ClientReviewLink{m_project,
                             token ? *token : issueReviewLinkToken(*s_fixture, *m_contractorClient, m_project, QString::fromUtf8(reviewType)),
                             QString::fromUtf8(reviewType), std::nullopt}, std::move(services));
        // Loading has ended before the controller is returned, so tests can check its records or
        // its error straight away.
        runReview(controller->loadReview());
        return controller;
    }
    // Also waits for the submitting flag to clear. The helper returns void because ASSERT macros
    // need that, and a failed one leaves this helper but not the test that called it.
    void submit(ProjectActionsClientReviewController& controller) {
        runReview(controller.submitReview());
        ASSERT_TRUE(waitFor([&] { return !controller.submitting(); }));
    }

    static BackendFixture* s_fixture;
    static TestUser* s_contractor;
    static QString s_workspace;
    QString m_project;
    std::unique_ptr<backend::SupabaseClient> m_contractorClient;
    std::unique_ptr<backend::SupabaseClient> m_reviewerClient;
    // What the fake services received, oldest first. The lists start empty in each test.
    QList<QPair<QString, QByteArray>> saved;
    QList<issued_documents::PdfReportExport> recorded;
    int questions = 0;
    ClientSubmitPdfChoice choice = ClientSubmitPdfChoice::SubmitWithoutPdf;
};

BackendFixture* ClientReviewControllerTest::s_fixture = nullptr;
TestUser* ClientReviewControllerTest::s_contractor = nullptr;
QString ClientReviewControllerTest::s_workspace;

TEST_F(ClientReviewControllerTest, anUntouchedRfiReviewSendsEveryOpenRfiWithItsInitialAnswer) {
    // This status is not kept as an answer: the page starts the record at "Pending". The spaces
    // round the comment are there to show that the stored text is trimmed.
    const QString asked = addRecord(Json{{"title", "Lintel size"}, {"category", "RFI"}, {"client_status", "Further action required"},
                                         {"client_comment", "  Needs the drawing  "}, {"photo_urls", Json::array({inlineReviewPhoto(80, 60, QColor(0x40, 0x80, 0xC0))})}});
    const QString noted = addRecord(Json{{"title", "Roof falls"}, {"category", "RFI"}, {"client_status", "Noted"}});
    // This record, the lower case one and the action must all stay out of scope. Five records are
    // added, three come with the link and two are to be answered.
    addRecord(Json{{"title", "Answered"}, {"category", "RFI"}, {"status", "Closed"}});
    addRecord(Json{{"title", "Lower case"}, {"category", "rfi"}});
    addRecord(Json{{"title", "An action"}, {"category", "Action"}});

    const auto controller = controllerFor("rfi");
    ASSERT_FALSE(controller->errorMessage()) << controller->errorMessage()->toStdString();
    ASSERT_EQ(controller->recordsInScope().size(), 2);
    EXPECT_EQ(controller->allRecords().size(), 3) << "the link holds the project's RFIs, not its other records";
    EXPECT_EQ(controller->answer(asked), QStringLiteral("Pending"));
    EXPECT_EQ(controller->answer(noted), QStringLiteral("Noted"));
    // The photo also identifies the first record in scope as the one added first. value(0) gives
    // an empty string if there are no photos, so the check fails without reading out of range.
    EXPECT_TRUE(controller->recordsInScope()[0].photoUrls.value(0).startsWith(QStringLiteral("data:image/png")));

    QStringList messages;
    // Connected after loading, so the list holds only what the submissions report.
    QObject::connect(controller.get(), &ProjectActionsClientReviewController::message,
                     [&](const QString& text, int) { messages << text; });
    // Both names are still missing, so this attempt must end with a message and without the PDF
    // question.
    submit(*controller);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Please add the client organisation and client signatory name.")});
    EXPECT_EQ(questions, 0) << "no question before the names are there";

    // The surrounding spaces must be gone in the stored row, which expects "Harbour Estates".
    controller->setResponder(QStringLiteral(" Harbour Estates "));
    controller->setSignatory(QStringLiteral("Dana Client"));
    submit(*controller);
    EXPECT_EQ(questions, 1);
    EXPECT_TRUE(controller->submitted());
    EXPECT_EQ(messages.last(), QStringLiteral("Responses submitted to Corvane."));
    const Json row = storedRow(asked);
    EXPECT_EQ(row["client_status"], "Pending");
    EXPECT_EQ(row["client_comment"], "Needs the drawing");
    EXPECT_EQ(row["client_responder"], "Harbour Estates");
    bool clientEntry = false;
    // The journal may hold other kinds of entry, so one of type "client" anywhere in it is enough.
    for (const Json& entry : row["client_journal"]) {
        clientEntry = clientEntry || json::member(entry, "type") == "client";
    }
    EXPECT_TRUE(clientEntry) << row.dump();
    // An answer that the reviewer never touched is sent as it stood.
    EXPECT_EQ(storedRow(noted)["client_status"], "Noted");
}

TEST_F(ClientReviewControllerTest, asksAboutThePdfOnlyWhileTheAnswersHaveNone) {
    const QString record = addRecord(Json{{"title", "Gate"}, {"category", "Action"}});
    const auto controller = controllerFor("action");
    controller->setResponder(QStringLiteral("Harbour Estates"));
    controller->setSignatory(QStringLiteral("Dana Client"));
    controller->setAnswer(record, QStringLiteral("Approved"));

    // Saving a PDF before submitting makes it match the answers, so the next submission has
    // nothing to ask.
    runReview(controller->downloadPdf());
    ASSERT_EQ(saved.size(), 1);
    EXPECT_TRUE(saved[0].first.endsWith(QStringLiteral("-action-tracker.pdf"))) << saved[0].first.toStdString();
    ASSERT_EQ(recorded.size(), 1);
    // The date in the reference comes from the fake clock, not from the day of the run.
    EXPECT_EQ(recorded[0].reference, QStringLiteral("Action Tracker - 03/03/2026"));
    EXPECT_EQ(recorded[0].reportType, QStringLiteral("Action Tracker"));
    EXPECT_TRUE(controller->pdfCurrent());
    submit(*controller);
    EXPECT_EQ(questions, 0) << "the saved PDF holds these answers";
    EXPECT_EQ(storedRow(record)["client_status"], "Approved");

    // One changed comment is enough to make the saved PDF out of date, even though the earlier
    // answers have been submitted.
    controller->setComment(record, QStringLiteral("Fine by us"));
    EXPECT_FALSE(controller->pdfCurrent());
    choice = ClientSubmitPdfChoice::Cancel;
    submit(*controller);
    EXPECT_EQ(questions, 1);
    // The row is read from the database, where the first submission's values must remain.
    EXPECT_NE(storedRow(record)["client_comment"], "Fine by us") << "cancelling sends nothing";

    // The cancelled attempt left the PDF out of date, so the question comes a second time. This
    // choice saves another PDF, the second after the direct download, and then sends the answers.
    choice = ClientSubmitPdfChoice::DownloadPdf;
    submit(*controller);
    EXPECT_EQ(questions, 2);
    EXPECT_EQ(saved.size(), 2) << "the PDF first, then the answers";
    EXPECT_EQ(recorded.size(), 2);
    EXPECT_EQ(storedRow(record)["client_comment"], "Fine by us");
}

TEST_F(ClientReviewControllerTest, aPdfAfterTheSubmissionShowsWhenAnsweredRecordsWereAnswered) {
    const QString record = addRecord(Json{{"title", "Window sills"}, {"category", "Action"}});
    const QString waiting = addRecord(Json{{"title", "Paving"}, {"category", "Action"}});
    // "actions" begins with none of the prefixes that issueReviewLinkToken looks for, so it gets
    // the default kind, action-tracker, just as "action" does.
    const auto controller = controllerFor("actions");
    controller->setResponder(QStringLiteral("Harbour Estates"));
    controller->setSignatory(QStringLiteral("Dana Client"));
    controller->setAnswer(record, QStringLiteral("Rejected"));
    controller->setComment(record, QStringLiteral("Sills are the wrong colour."));
    // The same instant as the fake clock, so the printed answer time can be compared exactly.
    const DateTime now = *DateTime::parse(QStringLiteral("2026-03-03T10:15:00Z"));
    // Setting an answer is not enough: no answer time is printed until it has been submitted.
    EXPECT_FALSE(controller->pdfRecords(now)[0].clientRespondedAt);

    submit(*controller);
    ASSERT_TRUE(controller->submitted());
    const QList<ProjectActionItem> printed = controller->pdfRecords(now);
    ASSERT_EQ(printed.size(), 2);
    // The submission stamps the answered record with the clock's time and the responder. The
    // second record was left pending and gets no time, although it went through the same
    // submission.
    EXPECT_EQ(printed[0].clientRespondedAt, now);
    EXPECT_EQ(printed[0].clientResponder, QStringLiteral("Harbour Estates"));
    EXPECT_FALSE(printed[1].clientRespondedAt) << "still pending";
    Q_UNUSED(waiting);

    runReview(controller->downloadPdf());
    ASSERT_EQ(saved.size(), 1);
    expectCleanPdfAndKeepPages(saved[0].second, QStringLiteral("client-review-action-tracker"), QStringLiteral("corvane-client-review"));
    // Text is read back from the saved bytes to show that the answer and its comment reach the
    // document itself, not just the controller's records.
    const QString text = pdfReadingText(saved[0].second);
    EXPECT_TRUE(text.contains(QStringLiteral("Action Tracker"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Rejected"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Sills are the wrong colour."))) << text.toStdString();
}

TEST_F(ClientReviewControllerTest, aWrongTokenShowsTheInvalidLinkText) {
    // A given token replaces the issued one, so no link is created for this test.
    const auto controller = controllerFor("rfi", QStringLiteral("not-the-token"));
    // A refused link must also end the loading state, or the page would never get to show its
    // error.
    EXPECT_FALSE(controller->loading());
    // Has to stop the test when there is no message, because the next check dereferences the
    // optional.
    ASSERT_TRUE(controller->errorMessage());
    EXPECT_EQ(*controller->errorMessage(),
              QStringLiteral("This action review link is invalid or no longer available. Please ask the contractor to issue a fresh link."));
    EXPECT_TRUE(controller->recordsInScope().isEmpty());
}

} // namespace CORVANE_UNIT_ID
} // namespace
