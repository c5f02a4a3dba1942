// The review page as a client uses it, offscreen against the local backend: a seeded RFI link
// loads, the client types, chooses and submits, and a wrong link shows its text.
#include "features/actions/presentation/client_review/project_actions_client_review_page.h"

#include "client_review_backend.h"
#include "core/async/run_to_completion.h"
#include "features/actions/data/review/review_links.h"
#include "support/screenshot.h"
#include "support/wait_for.h"
#include "support/widget_lookup.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::actions;
using namespace corvane::testing;

namespace {

class ClientReviewPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        owner = std::make_unique<TestUser>(fixture.createUser(QStringLiteral("client-review-page")));
        project = fixture.createProject(fixture.createWorkspace(*owner), QStringLiteral("Quay Street Offices"));
        contractor = reviewClientAs(owner->token);
        reviewer = reviewClientAs(BackendEnvironment::get().anonKey);
        token = async::runToCompletion(getProjectActionReviewToken(*contractor, project)).value_or(QString());
    }
    QString addRecord(Json row) {
        row["project_id"] = project.toStdString();
        return QString::fromStdString(fixture.insert(QStringLiteral("project_action_items"), row)["id"].get<std::string>());
    }
    std::unique_ptr<ProjectActionsClientReviewPage> pageFor(const QString& linkToken, int width) {
        ClientReviewServices services;
        services.client = reviewer.get();
        services.savePdf = [](QByteArray, QString) -> QCoro::Task<void> { co_return; };
        services.recordPdf = [](reports::PdfReportExport) -> QCoro::Task<void> { co_return; };
        auto page = std::make_unique<ProjectActionsClientReviewPage>(
            ClientReviewLink{project, linkToken, QStringLiteral("rfi"), std::nullopt}, std::move(services));
        page->resize(width, 900);
        page->show();
        return page;
    }

    BackendFixture fixture;
    std::unique_ptr<TestUser> owner;
    QString project;
    QString token;
    std::unique_ptr<backend::SupabaseClient> contractor;
    std::unique_ptr<backend::SupabaseClient> reviewer;
};

TEST_F(ClientReviewPageTest, aClientAnswersAnRfiAndSubmitsAfterThePdfQuestion) {
    const QString rfi = addRecord(Json{{"title", "Confirm the lintel size"}, {"category", "RFI"}, {"reference", "RFI-001"},
                                       {"details", "Over the new opening on grid C."}, {"photo_urls", Json::array({inlineReviewPhoto(320, 200, QColor(0x2E, 0x7D, 0x32))})}});
    addRecord(Json{{"title", "Roof falls"}, {"category", "RFI"}, {"reference", "RFI-002"}});
    auto page = pageFor(token, 1280);
    saveScreenshot(page.get(), QStringLiteral("client-review-loading"));
    ASSERT_TRUE(waitFor([&] { return page->findChild<QPushButton*>(QStringLiteral("clientReviewSubmit")) != nullptr; }));
    saveScreenshot(page.get(), QStringLiteral("client-review-rfi-1280"));
    EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("clientReviewTitle"))->text(), QStringLiteral("RFI Schedule"));
    EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("clientReviewMetric-RFIs"))->text(), QStringLiteral("2"));

    QTest::keyClicks(page->findChild<QLineEdit*>(QStringLiteral("clientReviewResponder")), QStringLiteral("Harbour Estates"));
    QTest::keyClicks(page->findChild<QLineEdit*>(QStringLiteral("clientReviewSignatory")), QStringLiteral("Dana Client"));
    auto* card = page->findChild<QWidget*>(QStringLiteral("clientReviewCard-") + rfi);
    ASSERT_NE(card, nullptr);
    QTest::keyClicks(card->findChild<QPlainTextEdit*>(QStringLiteral("clientReviewComment")), QStringLiteral("Use the 215 mm lintel."));
    card->findChild<QComboBox*>(QStringLiteral("clientReviewStatus"))->setCurrentText(QStringLiteral("Approved"));

    auto* submit = page->findChild<QPushButton*>(QStringLiteral("clientReviewSubmit"));
    EXPECT_EQ(submit->text(), QStringLiteral("Submit responses"));
    QTest::mouseClick(submit, Qt::LeftButton);
    QDialog* question = waitForDialog(page.get(), "clientReviewPdfChoice");
    ASSERT_NE(question, nullptr);
    saveScreenshotOver(page.get(), question, QStringLiteral("client-review-pdf-question"));
    QPushButton* without = nullptr;
    for (QPushButton* button : question->findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("Submit without PDF")) {
            without = button;
        }
    }
    ASSERT_NE(without, nullptr);
    QTest::mouseClick(without, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return submit->text() == QStringLiteral("Submitted"); }));
    EXPECT_EQ(snackBarText(page.get()), QStringLiteral("Responses submitted to Corvane."));
    const Json row = fixture.sql(QStringLiteral("select client_status, client_comment from project_action_items where id = $1"), {rfi})[0];
    EXPECT_EQ(row, (Json{{"client_status", "Approved"}, {"client_comment", "Use the 215 mm lintel."}}));

    page->resize(700, 900);
    ASSERT_TRUE(waitFor([&] {
        auto* narrowed = page->findChild<QPushButton*>(QStringLiteral("clientReviewSubmit"));
        return narrowed && narrowed->isVisible() && narrowed->text() == QStringLiteral("Submitted");
    }));
    auto* comment = page->findChild<QWidget*>(QStringLiteral("clientReviewCard-") + rfi)->findChild<QPlainTextEdit*>(
        QStringLiteral("clientReviewComment"));
    EXPECT_EQ(comment->toPlainText(), QStringLiteral("Use the 215 mm lintel.")) << "answers stay when the cards are laid out again";
    // The new cards settle into the scroll area over a few layout passes.
    ASSERT_TRUE(waitFor([&] { return comment->height() >= comment->minimumHeight() && comment->height() > 60; }));
    QTest::qWait(50);
    saveScreenshot(page.get(), QStringLiteral("client-review-rfi-700"));
}

TEST_F(ClientReviewPageTest, aWrongLinkShowsWhyItCannotBeOpened) {
    auto page = pageFor(QStringLiteral("not-the-token"), 1000);
    ASSERT_TRUE(waitFor([&] {
        auto* text = page->findChild<QLabel*>(QStringLiteral("clientReviewError"));
        return text && text->isVisible();
    }));
    EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("clientReviewError"))->text(),
              QStringLiteral("This action review link is invalid or no longer available. Please ask the contractor to issue a fresh link."));
    saveScreenshot(page.get(), QStringLiteral("client-review-error"));
}

} // namespace
