// The review page as a client uses it, offscreen against the local backend: a seeded RFI link
// loads, the client types, chooses and submits, and a wrong link shows its text.
#include "features/actions/presentation/client_review/project_actions_client_review_page.h"

#include "client_review_backend.h"
#include "core/async/run_to_completion.h"
#include "features/actions/data/review/review_links.h"
#include "features/actions/presentation/client_review/client_review_card_parts.h"
#include "support/screenshot.h"
#include "support/wait_for.h"
#include "support/widget_lookup.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

using namespace corvane;
using namespace corvane::actions;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// Gives each test its own user, workspace and project, and two backend clients with different
// rights. The contractor client carries the owner's token and issues review links. The reviewer
// client has just the anonymous key and is the one handed to the page, so whatever the page reads
// or submits goes through as somebody who is not signed in.
class ClientReviewPageTest : public ::testing::Test {
protected:
    // The order matters: the workspace belongs to the owner, the project lives in the workspace,
    // and the contractor client needs the token that creating the owner gave.
    void SetUp() override {
        owner = std::make_unique<TestUser>(fixture.createUser(QStringLiteral("client-review-page")));
        project = fixture.createProject(fixture.createWorkspace(*owner), QStringLiteral("Quay Street Offices"));
        contractor = reviewClientAs(owner->token);
        reviewer = reviewClientAs(BackendEnvironment::get().anonKey);
    }
    // Files the row under this test's project and returns the id the backend gave it. The page
    // names each card after that id, so the tests use it to find the right card.
    QString addRecord(Json row) {
        row["project_id"] = project.toStdString();
        return QString::fromStdString(fixture.insert(QStringLiteral("project_action_items"), row)["id"].get<std::string>());
    }
    // Builds and shows the page for an RFI link. The token is passed through unchecked, so a test
    // can hand in a real one or a made-up one. The height stays at 900 and just the width varies,
    // because the layout is what the width decides.
    std::unique_ptr<ProjectActionsClientReviewPage> pageFor(const QString& linkToken, int width) {
        ClientReviewServices services;
        // The services hold a plain pointer, not ownership. The fixture keeps the client alive
        // until after the test body has ended, and the page, a local of that body, is gone by
        // then.
        services.client = reviewer.get();
        // Both PDF services finish at once without doing anything, so no test writes a file or
        // records an issued document.
        services.savePdf = [](QByteArray, QString) -> QCoro::Task<void> { co_return; };
        services.recordPdf = [](issued_documents::PdfReportExport) -> QCoro::Task<void> {
            co_return;
        };
        auto page = std::make_unique<ProjectActionsClientReviewPage>(
            ClientReviewLink{project, linkToken, QStringLiteral("rfi"), std::nullopt}, std::move(services));
        page->resize(width, 900);
        page->show();
        return page;
    }

    // Members are destroyed in reverse order, so the clients and the owner go before the fixture
    // that the owner was made through.
    BackendFixture fixture;
    std::unique_ptr<TestUser> owner;
    QString project;
    std::unique_ptr<backend::SupabaseClient> contractor;
    std::unique_ptr<backend::SupabaseClient> reviewer;
};

// Walks the whole path of an answer: load, type, choose, submit, decline the PDF, then check the
// stored row. It ends by narrowing the page to see that the answers outlive a new layout.
TEST_F(ClientReviewPageTest, aClientAnswersAnRfiAndSubmitsAfterThePdfQuestion) {
    // One RFI has details and a photo, the second has neither. The second is there so that the
    // header tile has to count 2 and the answer has to reach the right one of two cards.
    const QString rfi = addRecord(Json{{"title", "Confirm the lintel size"}, {"category", "RFI"}, {"reference", "RFI-001"},
                                       {"details", "Over the new opening on grid C."}, {"photo_urls", Json::array({inlineReviewPhoto(320, 200, QColor(0x2E, 0x7D, 0x32))})}});
    addRecord(Json{{"title", "Roof falls"}, {"category", "RFI"}, {"reference", "RFI-002"}});
    auto page = pageFor(issueReviewLinkToken(fixture, *contractor, project, QStringLiteral("rfi")), 1280);
    // Taken before anything waits for the load, to catch the page in its loading state.
    saveScreenshot(page.get(), QStringLiteral("client-review-loading"));
    // The submit button stands for a loaded page. The lookups that follow use their results
    // without a null check, so they rely on this wait having passed.
    ASSERT_TRUE(waitFor([&] { return page->findChild<QPushButton*>(QStringLiteral("clientReviewSubmit")) != nullptr; }));
    saveScreenshot(page.get(), QStringLiteral("client-review-rfi-1280"));
    EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("clientReviewTitle"))->text(), QStringLiteral("RFI Schedule"));
    EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("clientReviewMetric-RFIs"))->text(), QStringLiteral("2"));

    // Key clicks go through the field's own input handling and signals, as a person's typing does,
    // where setting the text directly would skip the key events.
    QTest::keyClicks(page->findChild<QLineEdit*>(QStringLiteral("clientReviewResponder")), QStringLiteral("Harbour Estates"));
    QTest::keyClicks(page->findChild<QLineEdit*>(QStringLiteral("clientReviewSignatory")), QStringLiteral("Dana Client"));
    // The card is found by record id, and the comment and status fields are then looked up inside
    // it. Both cards use the same names for those fields, so a search from the page could land on
    // the wrong RFI.
    auto* card = page->findChild<QWidget*>(QStringLiteral("clientReviewCard-") + rfi);
    ASSERT_NE(card, nullptr);
    QTest::keyClicks(card->findChild<QPlainTextEdit*>(QStringLiteral("clientReviewComment")), QStringLiteral("Use the 215 mm lintel."));
    // A combo box that is not editable ignores a text it does not list, so the stored status
    // checked further down also proves that this answer was on offer.
    card->findChild<QComboBox*>(QStringLiteral("clientReviewStatus"))->setCurrentText(QStringLiteral("Approved"));

    auto* submit = page->findChild<QPushButton*>(QStringLiteral("clientReviewSubmit"));
    EXPECT_EQ(submit->text(), QStringLiteral("Submit responses"));
    QTest::mouseClick(submit, Qt::LeftButton);
    // Submitting first asks about the PDF. Nothing below can go on until that dialog is up, so it
    // is waited for by name.
    QDialog* question = waitForDialog(page.get(), "clientReviewPdfChoice");
    ASSERT_NE(question, nullptr);
    saveScreenshotOver(page.get(), question, QStringLiteral("client-review-pdf-question"));
    // The choice is found by its wording. If no button carries that text the pointer stays null
    // and the assertion after the loop stops the test before the click.
    QPushButton* without = nullptr;
    for (QPushButton* button : question->findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("Submit without PDF")) {
            without = button;
        }
    }
    ASSERT_NE(without, nullptr);
    QTest::mouseClick(without, Qt::LeftButton);
    // Reads the button found before the submission, so this step counts on the submission leaving
    // that widget in place. After the resize below it is looked up afresh.
    ASSERT_TRUE(waitFor([&] { return submit->text() == QStringLiteral("Submitted"); }));
    EXPECT_EQ(snackBarText(page.get()), QStringLiteral("Responses submitted to Corvane."));
    // Reads the answer back from the database and not from the page. The query selects just these
    // two columns, so the whole row can be compared with one object.
    const Json row = fixture.sql(QStringLiteral("select client_status, client_comment from project_action_items where id = $1"), {rfi})[0];
    EXPECT_EQ(row, (Json{{"client_status", "Approved"}, {"client_comment", "Use the 215 mm lintel."}}));

    // Narrowing the page lays the cards out again, which may replace their widgets. Each poll
    // therefore looks the button up anew and also accepts that it is missing for a moment.
    page->resize(700, 900);
    ASSERT_TRUE(waitFor([&] {
        auto* narrowed = page->findChild<QPushButton*>(QStringLiteral("clientReviewSubmit"));
        return narrowed && narrowed->isVisible() && narrowed->text() == QStringLiteral("Submitted");
    }));
    // Found again through the record id, since the card held from before the resize may no longer
    // be the one on the page.
    auto* comment = page->findChild<QWidget*>(QStringLiteral("clientReviewCard-") + rfi)->findChild<QPlainTextEdit*>(
        QStringLiteral("clientReviewComment"));
    EXPECT_EQ(comment->toPlainText(), QStringLiteral("Use the 215 mm lintel.")) << "answers stay when the cards are laid out again";
    // The new cards settle into the scroll area over a few layout passes.
    ASSERT_TRUE(waitFor([&] { return comment->height() >= comment->minimumHeight() && comment->height() > 60; }));
    // A short turn of the event loop so that pending layout and painting are done before the
    // picture is taken.
    QTest::qWait(50);
    saveScreenshot(page.get(), QStringLiteral("client-review-rfi-700"));
}

// The texts of the labels named `name` inside `root`, in order.
QStringList labelTexts(QWidget* root, const QString& name) {
    // The search goes through all levels below the root and gives an empty list when nothing
    // matches. Comparing the result with an expected list thus checks the number and order of the
    // labels as well as their texts.
    QStringList texts;
    for (const QLabel* label : root->findChildren<QLabel*>(name)) {
        texts.append(label->text());
    }
    return texts;
}

// Looks for a label with exactly this text that is really on show. A label inside a hidden parent
// does not count, so the page must have been shown before this can be true.
bool showsText(QWidget* root, const QString& text) {
    const QList<QLabel*> labels = root->findChildren<QLabel*>();
    return std::any_of(labels.begin(), labels.end(), [&](const QLabel* label) { return label->isVisible() && label->text() == text; });
}

// Compares a record that has everything with one that has next to nothing, then opens a photo and
// checks how request and evidence are placed at two widths.
TEST_F(ClientReviewPageTest, aCardShowsItsRequestEvidenceAndHistoryAndEnlargesAPhoto) {
    // Three entries, of which two are expected on the card: the first just notes that the link was
    // issued. The other two differ in type, which decides how the responder is labelled.
    const Json journal = Json::array({
        Json{{"type", "contractor"}, {"status", "Client link issued"}, {"created_at", "2026-03-01T08:00:00Z"}},
        Json{{"type", "contractor"}, {"status", "Information issued"}, {"comment", "Revised drawing attached."}, {"responder", "Build Co"},
             {"created_at", "2026-03-02T09:00:00Z"}},
        Json{{"type", "client"}, {"status", "More information required"}, {"comment", "Which grid line?"}, {"responder", "Harbour Estates"},
             {"signature", "Dana Client"}, {"created_at", "2026-03-03T10:00:00Z"}},
    });
    // Four attachments of three sorts: two pictures, one data address that cannot be drawn and one
    // document address with spaces around it. The fourth entry is the second picture, so it is
    // captioned Photo 2, and the document is reference 1 although it stands third.
    const Json photos = Json::array({inlineReviewPhoto(640, 400, QColor(0x1D, 0x4E, 0xD8)), "data:image/png;base64,bm90IGFuIGltYWdl",
                                     " https://files.example.test/sketch-7.pdf ", inlineReviewPhoto(300, 500, QColor(0xF5, 0x9E, 0x0B))});
    const QString answered = addRecord(Json{{"title", "Confirm the lintel size"}, {"category", "RFI"}, {"reference", "RFI-003"},
                                            {"owner_name", "Site engineer"}, {"due_at", "2026-03-10"},
                                            {"evidence_note", "See the engineer's sketch."}, {"photo_urls", photos}, {"client_journal", journal}});
    // The status is in capitals with spaces at both ends, so the entry is left out only if the
    // comparison trims and ignores case. It is the sole entry, which leaves this record without a
    // history.
    const QString bare = addRecord(Json{{"title", "Roof falls"}, {"category", "RFI"}, {"reference", "RFI-004"},
                                        {"client_journal", Json::array({Json{{"type", "contractor"}, {"status", " CLIENT LINK ISSUED "},
                                                                             {"created_at", "2026-03-01T08:00:00Z"}}})}});
    auto page = pageFor(issueReviewLinkToken(fixture, *contractor, project, QStringLiteral("rfi")), 1280);
    // The bare record was added last. Once its card exists the other one is expected to be there
    // too, without a wait of its own.
    ASSERT_TRUE(waitFor([&] { return page->findChild<QWidget*>(QStringLiteral("clientReviewCard-") + bare) != nullptr; }));
    auto* card = page->findChild<QWidget*>(QStringLiteral("clientReviewCard-") + answered);
    ASSERT_NE(card, nullptr);

    // The order of the chips counts. The due date 2026-03-10 is shown as 10.03.26, and the RAG
    // chip reads Amber although the record sets no such value.
    EXPECT_EQ(labelTexts(card, QStringLiteral("clientReviewChip")),
              (QStringList{QStringLiteral("Owner: Site engineer"), QStringLiteral("Due: 10.03.26"), QStringLiteral("RAG: Amber"), QStringLiteral("Type: RFI")}));
    EXPECT_TRUE(showsText(card, QStringLiteral("Supporting note")));
    EXPECT_TRUE(showsText(card, QStringLiteral("See the engineer's sketch.")));
    // The undecodable picture is neither a tile nor a reference; only pictures count as photos.
    EXPECT_EQ(labelTexts(card, QStringLiteral("clientReviewEvidenceSummary")), QStringList{QStringLiteral("2 photos attached")});
    EXPECT_EQ(labelTexts(card, QStringLiteral("clientReviewPhotoCaption")),
              (QStringList{QStringLiteral("Photo 1 - click to enlarge"), QStringLiteral("Photo 2 - click to enlarge")}));
    EXPECT_EQ(labelTexts(card, QStringLiteral("clientReviewEvidenceReference")),
              QStringList{QStringLiteral("1. https://files.example.test/sketch-7.pdf")});
    // The link's own "issued" note is not the client's business.
    EXPECT_EQ(card->findChildren<QWidget*>(QStringLiteral("clientReviewHistoryEntry")).size(), 2);
    // The contractor's entry gives two pills, with the responder under By. The client's entry
    // gives three, with the responder under Organisation and the signature added, so five in all
    // and in journal order.
    EXPECT_EQ(labelTexts(card, QStringLiteral("clientReviewHistoryPill")),
              (QStringList{QStringLiteral("Status: Information issued"), QStringLiteral("By: Build Co"),
                           QStringLiteral("Status: More information required"), QStringLiteral("Organisation: Harbour Estates"),
                           QStringLiteral("Signed by: Dana Client")}));
    EXPECT_TRUE(showsText(card, QStringLiteral("Which grid line?")));

    auto* other = page->findChild<QWidget*>(QStringLiteral("clientReviewCard-") + bare);
    // Without entries the history section is left out altogether, while missing evidence is stated
    // by a panel of its own.
    EXPECT_EQ(other->findChild<QWidget*>(QStringLiteral("clientReviewHistory")), nullptr);
    EXPECT_NE(other->findChild<QWidget*>(QStringLiteral("clientReviewEvidenceEmpty")), nullptr);
    EXPECT_TRUE(showsText(other, QStringLiteral("No photo evidence attached")));
    EXPECT_FALSE(showsText(other, QStringLiteral("Supporting note")));

    // Request and evidence side by side at this width, one over the other on a narrower page.
    const auto evidenceOffset = [&] {
        // The card is looked up on every call, because the resize at the end may build a new one.
        // The offset is measured within the card, so scrolling and page margins do not affect it.
        QWidget* shown = page->findChild<QWidget*>(QStringLiteral("clientReviewCard-") + answered);
        return shown->findChild<QWidget*>(QStringLiteral("clientReviewEvidence"))->mapTo(shown, QPoint(0, 0));
    };
    // Waits because positions are only known after a layout pass. An evidence panel that starts
    // beyond the middle of the card must be in the right-hand column.
    ASSERT_TRUE(waitFor([&] { return evidenceOffset().x() > card->width() / 2; }));
    saveScreenshot(page.get(), QStringLiteral("client-review-rfi-cards-1280"));

    // Two tiles for four attachments: only the pictures that can be drawn get one.
    const QList<ClientReviewEvidenceTile*> tiles = card->findChildren<ClientReviewEvidenceTile*>();
    ASSERT_EQ(tiles.size(), 2);
    EXPECT_TRUE(tiles[0]->drawsPicture());
    QTest::mouseClick(tiles[0], Qt::LeftButton);
    QDialog* preview = waitForDialog(page.get(), "clientPhotoPreviewDialog");
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(showsText(preview, QStringLiteral("Photo 1")));
    saveScreenshotOver(page.get(), preview, QStringLiteral("client-review-photo-preview"));
    // Closes the preview before the page is resized, so the last check deals with the page alone.
    preview->reject();

    // At 900 the evidence has to start near the left edge and well below the top of the card,
    // which means it now sits under the request.
    page->resize(900, 900);
    ASSERT_TRUE(waitFor([&] { return evidenceOffset().x() < 120 && evidenceOffset().y() > 150; }));
}

// The project exists but no link was issued for it, so the token matches nothing. The page has to
// explain this in the reviewer's words and tell them whom to ask.
TEST_F(ClientReviewPageTest, aWrongLinkShowsWhyItCannotBeOpened) {
    auto page = pageFor(QStringLiteral("not-the-token"), 1000);
    // The label may be missing or still hidden while the page loads, so both are checked on each
    // poll.
    ASSERT_TRUE(waitFor([&] {
        auto* text = page->findChild<QLabel*>(QStringLiteral("clientReviewError"));
        return text && text->isVisible();
    }));
    EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("clientReviewError"))->text(),
              QStringLiteral("This action review link is invalid or no longer available. Please ask the contractor to issue a fresh link."));
    saveScreenshot(page.get(), QStringLiteral("client-review-error"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
