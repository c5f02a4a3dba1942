// The client review page opened from a review link and through the in-app route in a shown
// window, used as a client would with no user signed in: answering, the PDF question, submitting,
// a failed submission, a bad link, and a line card with every panel at two widths.
#include "features/commercial/data/statement_device.h"

#include "app_shell/links/launch_links.h"
#include "app_shell/router/app_router.h"
#include "app_shell/router/app_routes.h"
#include "app_shell/startup/review_applications.h"
#include "core/theme/corvane_theme.h"
#include "features/commercial/presentation/client_review/client_review_line_card.h"
#include "features/commercial/presentation/client_review/client_review_panels.h"
#include "features/commercial/presentation/client_review/commercial_client_review_controller.h"
#include "features/commercial/presentation/client_review/commercial_client_review_page.h"
#include "support/platform/fake_file_dialogs.h"
#include "support/platform/recording_url_launcher.h"
#include "support/layout_fit.h"
#include "support/screenshot.h"
#include "support/widget_lookup.h"
#include "support/zone_scope.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace corvane::commercial {
namespace {
namespace CORVANE_UNIT_ID {

using testing::awaitDone;
using testing::StatementDevice;
using testing::waitFor;
using testing::waitForDialog;

// Encodes a plain 320 by 200 picture as a PNG held in memory and returns it as a base64 data URL,
// so a photo tile can be drawn without fetching a file. The buffer has to be open for writing
// before the image is saved into it.
QString photoDataUrl() {
    QImage image(320, 200, QImage::Format_RGB32);
    image.fill(QColor(0x0EA5E9));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}

// Two variations: one plain, and one with history, a breakdown, documents and photos.
Json reviewDocument() {
    Json document = Json::parse(R"({
      "vat_rate": "20",
      "provisional_sums": [{"id": 10, "item": "PS1", "description": "Drainage allowance", "omit": "500", "add": "300"}],
      "variations": [
        {"id": 20, "item": "V1", "description": "Extra kerbs", "quantity": "10", "rate": "120", "add": "1200",
         "status": "Approved", "client_status": "", "requested_by": "Site manager", "requested_date": "01/03/26"},
        {"id": 21, "item": "V2", "description": "Roof light over the stair", "add": "800", "status": "Pending",
         "client_status": "Needs clarification", "bq_ref": "B4",
         "breakdown_issued_at": "2026-03-05T10:30:00Z", "breakdown_notes": "Rates from the framework schedule.",
         "breakdown_items": [{"id": "1", "category": "Labour", "description": "Joiner", "quantity": "2", "unit": "hours", "rate": "7.5"},
                             {"id": "2", "category": "Materials", "description": "Roof light kit", "quantity": "1", "unit": "item", "rate": "640"}],
         "breakdown_attachments": [{"file_name": "Quote.pdf", "storage_path": "site/21/quote.pdf", "content_type": "application/pdf"},
                                   {"file_name": "Sketch.png", "storage_path": "site/21/sketch.png", "content_type": "APPLICATION/PDF"}],
         "communication_journal": [
           {"role": "client", "status": "Needs clarification", "comment": "Why a new kit?", "responder": "Ann Client",
            "created_at": "2026-03-02T00:00:00"},
           {"role": "contractor", "status": "Client review", "comment": "Breakdown issued", "responder": "",
            "created_at": "2026-03-05T10:30:00Z"}]}]
    })");
    document["variations"][1]["photo_urls"] =
        Json::array({photoDataUrl().toStdString(), "data:image/png;base64,@@@",
                     "https://files.example.com/site-photo.jpg"});
    return document;
}

// Gives each test a stored project with a review document and its token, a signed-out device and a
// shown host window. A test opens the page with launch() or route(), waits for loaded(), and then
// finds widgets by object name under m_shown.
class ClientReviewPageTest : public ::testing::Test {
protected:
    // The order matters: the project comes first because its id is needed to store the document
    // and to make the token, and signing out comes last so that the page under test runs with no
    // user.
    void SetUp() override {
        m_site = m_device.project(QStringLiteral("Mill Lane"), Json{{"client_name", "Harbour Homes"},
                                                                    {"site_address", "4 Mill Lane, York"},
                                                                    {"contract_value", 250000}});
        m_device.storeRow(m_site, reviewDocument());
        m_token = m_device.reviewToken(m_site);
        m_device.signOut();
        CorvaneTheme::apply(&m_host, CorvaneTheme::dark());
        m_host.resize(1280, 900);
        m_host.show();
    }
    // QPointer becomes null when its widget dies, so this does no harm after a test that deleted
    // the page itself or never opened one.
    void TearDown() override { delete m_shown; }

    // The stand-alone review application a launch link starts.
    CommercialClientReviewPage* launch(const QString& address) {
        // EXPECT is used because the ASSERT macros return without a value and so cannot stand in a
        // function that returns a pointer. For the same reason value_or supplies an empty launch
        // when the address is not recognised, instead of reading an empty optional.
        const std::optional<ClientReviewLaunch> link = clientReviewLaunchFromUri(QUrl(address));
        EXPECT_TRUE(link);
        m_shown = ReviewApplication::commercialReview(link.value_or(ClientReviewLaunch{}), &m_host);
        m_shown->resize(m_host.size());
        m_shown->show();
        // Here m_shown is the whole review application and the page is a descendant of it, whereas
        // in route() m_shown is the page itself.
        return m_shown->findChild<CommercialClientReviewPage*>();
    }
    CommercialClientReviewPage* route(const QString& location) {
        // The callback answers every state with an empty optional, so it names no other location
        // to go to. The router is local and is gone when this function returns, while the page it
        // built lives on under m_host.
        AppRouter router(appRoutes(), [](const RouteState&) { return std::optional<QString>(); });
        router.go(location);
        // The last index of the stack is the location just opened.
        m_shown = router.buildPage(router.stackSize() - 1, &m_host);
        m_shown->resize(m_host.size());
        m_shown->show();
        // The result is null if the location built some other widget, which the callers'
        // ASSERT_TRUE turns into a failure.
        return qobject_cast<CommercialClientReviewPage*>(m_shown.data());
    }
    // Searches the tree again on each call. The page replaces its cards and buttons when it is
    // laid out again or a submission ends, so a pointer kept from before such a step must be
    // looked up anew.
    template <typename T = QWidget> T* find(const QString& name) const {
        return m_shown->findChild<T*>(name);
    }
    // A missing label gives an empty string, so a comparison with expected text fails cleanly
    // instead of reading through a null pointer.
    QString shown(const QString& name) const {
        auto* label = find<QLabel>(name);
        return label ? testing::shownText(label) : QString();
    }
    // Tests that the header exists, not that it is visible. The tests use it as the sign that
    // loading has finished.
    bool loaded() const { return find(QStringLiteral("clientReviewHeader")) != nullptr; }
    // A widget that does not exist counts as not visible, so EXPECT_FALSE(visible(...)) holds both
    // for a hidden notice and for one that was never built.
    bool visible(const QString& name) const {
        QWidget* widget = find(name);
        return widget && widget->isVisible();
    }
    // The page is resized by hand because the fixture gives m_host no layout that would make it
    // follow. Events are processed once afterwards; work that the page puts off for longer needs a
    // further wait in the test.
    void widthOf(int width) {
        m_host.resize(width, 900);
        m_shown->resize(m_host.size());
        QApplication::processEvents();
    }
    // Reads the stored row afresh, so it shows what was really saved and not what the page holds.
    // The document is copied into a local first, which keeps the line references valid during the
    // loop. An unknown id gives a null Json.
    Json storedLine(qint64 id) const {
        const Json document = m_device.row(m_site)["doc"];
        for (const Json& line : document["variations"]) {
            if (line["id"] == id) {
                return line;
            }
        }
        return Json();
    }
    // Returns void because ASSERT_TRUE needs it. A failed assertion here ends this helper and
    // marks the test as failed, but the calling test carries on with its next line.
    void answerPdfQuestion(const char* button) {
        QDialog* question = waitForDialog(m_shown, "clientReviewPdfQuestion");
        ASSERT_TRUE(question);
        QTest::mouseClick(question->findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
    }

    // Declared first and so destroyed last, after m_host and any page still under it.
    StatementDevice m_device;
    QString m_site;
    QString m_token;
    QWidget m_host;
    // Owned by m_host as its parent; this pointer just follows the widget and clears itself when
    // the widget is deleted.
    QPointer<QWidget> m_shown;
};

// Follows one answer through a failed submission and a second that succeeds, checking at each
// stage both what the page shows and what is stored.
TEST_F(ClientReviewPageTest, aClientAnswersThroughTheLaunchLinkAndSubmitsAfterAFailure) {
    CommercialClientReviewPage* page =
        launch(QStringLiteral("https://corvane.app/?clientReview=%1&token=%2").arg(m_site, m_token));
    ASSERT_TRUE(page);
    // Checked before anything waits, because waiting runs the event loop and lets loading finish.
    EXPECT_TRUE(find(QStringLiteral("clientReviewProgress")));
    testing::saveScreenshot(&m_host, QStringLiteral("client-review-loading-1280"));
    ASSERT_TRUE(waitFor([&] { return loaded(); }));

    EXPECT_EQ(shown(QStringLiteral("clientReviewProjectName")), QStringLiteral("Mill Lane"));
    EXPECT_EQ(shown(QStringLiteral("clientReviewSiteAddress")), QStringLiteral("4 Mill Lane, York"));
    EXPECT_EQ(shown(QStringLiteral("clientReviewProjectWeek")), QStringLiteral("Project week: Not set"));
    QStringList tiles;
    for (QLabel* value : m_shown->findChildren<QLabel*>(QStringLiteral("clientReviewMetricValue"))) {
        tiles << value->property("metric").toString() + QStringLiteral("=") + value->text();
    }
    // The second line reads "Client review" from its client status, so its value is pending.
    EXPECT_EQ(tiles, (QStringList{QStringLiteral("Contract sum net=GBP 250,000.00"),
                                  QStringLiteral("Approved movement=GBP 1,200.00"),
                                  QStringLiteral("Pending review value=GBP 600.00"),
                                  QStringLiteral("Gross incl. VAT=GBP 302,160.00")}));
    EXPECT_TRUE(visible(QStringLiteral("clientAllowancesSection")));
    EXPECT_FALSE(visible(QStringLiteral("clientReviewErrorNotice")));
    EXPECT_FALSE(visible(QStringLiteral("clientReviewSubmittedNotice")));
    EXPECT_EQ(shown(QStringLiteral("clientReviewFooter")), QStringLiteral("Produced with Corvane"));
    testing::saveScreenshot(&m_host, QStringLiteral("client-review-loaded-1280"));

    auto* card = find<ClientReviewLineCard>(QStringLiteral("clientReviewLineCard_20"));
    ASSERT_TRUE(card);
    QComboBox* response = card->responseField();
    EXPECT_EQ(response->currentText(), QStringLiteral("Amber - Pending"));
    response->setFocus();
    // Key presses change a combo box as a user does and emit its activated signal, which setting
    // the index from code would not. Two steps down lead from pending to disputed, so the order of
    // the choices matters here.
    QTest::keyClick(response, Qt::Key_Down);
    QTest::keyClick(response, Qt::Key_Down);
    EXPECT_EQ(response->currentText(), QStringLiteral("Red - Disputed"));
    QTest::keyClicks(card->commentField(), QStringLiteral("Kerbs were in the original scope"));
    QTest::keyClicks(find<QLineEdit>(QStringLiteral("clientReviewerName")),
                     QStringLiteral("Ann Client / Harbour Homes"));
    QTest::keyClicks(find<QLineEdit>(QStringLiteral("clientReviewerSignature")), QStringLiteral("A. Client"));

    // Offline: the submission fails and the answers stay.
    m_device.connect(false);
    auto* submit = find<QPushButton>(QStringLiteral("clientReviewSubmit"));
    QTest::mouseClick(submit, Qt::LeftButton);
    // Read straight after the click with no wait, so the question must already be open when the
    // click returns.
    EXPECT_EQ(shown(QStringLiteral("clientReviewPdfQuestionTitle")),
              QStringLiteral("Download PDF before submitting?"));
    testing::saveScreenshotOver(&m_host, waitForDialog(m_shown, "clientReviewPdfQuestion"),
                                QStringLiteral("client-review-pdf-question"));
    answerPdfQuestion("clientReviewPdfSkip");
    ASSERT_TRUE(waitFor([&] { return visible(QStringLiteral("clientReviewErrorNotice")); }));
    EXPECT_EQ(shown(QStringLiteral("clientReviewErrorNoticeTitle")), QStringLiteral("Review could not save"));
    EXPECT_FALSE(shown(QStringLiteral("clientReviewErrorNoticeMessage")).isEmpty());
    // The card is looked up again because the ended submission built the page anew. The answer and
    // comment must have been carried over into the new card.
    card = find<ClientReviewLineCard>(QStringLiteral("clientReviewLineCard_20"));
    EXPECT_EQ(card->responseField()->currentText(), QStringLiteral("Red - Disputed"));
    EXPECT_EQ(card->commentField()->toPlainText(), QStringLiteral("Kerbs were in the original scope"));
    // The failed attempt must leave the stored line as it was.
    EXPECT_EQ(storedLine(20)["status"], "Approved");

    m_device.connect(true);
    submit = find<QPushButton>(QStringLiteral("clientReviewSubmit"));
    QTest::mouseClick(submit, Qt::LeftButton);
    // The question comes up a second time because skipping it earlier left no downloaded copy.
    answerPdfQuestion("clientReviewPdfSkip");
    ASSERT_TRUE(waitFor([&] { return visible(QStringLiteral("clientReviewSubmittedNotice")); }));
    // The notice from the first failure stays up beside the success notice, so the two have to fit
    // on the page together.
    EXPECT_TRUE(visible(QStringLiteral("clientReviewErrorNotice")));
    EXPECT_EQ(
        shown(QStringLiteral("clientReviewSubmittedNoticeMessage")),
        QStringLiteral(
            "Your comments and approval responses have been sent back to the Corvane commercial statement."));
    testing::saveScreenshot(&m_host, QStringLiteral("client-review-both-notices-1280"));
    const Json answered = storedLine(20);
    EXPECT_EQ(answered["client_status"], "Disputed");
    EXPECT_EQ(answered["status"], "Disputed");
    EXPECT_EQ(answered["client_comment"], "Kerbs were in the original scope");
    EXPECT_EQ(answered["client_responder"], "Ann Client / Harbour Homes");
    EXPECT_EQ(answered["communication_journal"].size(), 1u);
    EXPECT_EQ(storedLine(21)["communication_journal"].size(), 3u)
        << "the clarification line, answered as it stood";

    // Changing an answer hides the notice again.
    card = find<ClientReviewLineCard>(QStringLiteral("clientReviewLineCard_20"));
    QTest::keyClicks(card->commentField(), QStringLiteral("."));
    EXPECT_FALSE(visible(QStringLiteral("clientReviewSubmittedNotice")));
}

// Checks that keyboard focus, and the place in the text, survive two rebuilds caused by the window
// width and one caused by a failed submission.
TEST_F(ClientReviewPageTest, theFieldBeingTypedInKeepsTheKeyboardWhenTheCardsAreBuiltAgain) {
    launch(QStringLiteral("https://corvane.app/?clientReview=%1&token=%2").arg(m_site, m_token));
    ASSERT_TRUE(waitFor([&] { return loaded(); }));
    // Focus takes effect in an active window, so without this QApplication::focusWidget() could be
    // null and the focus checks would mean nothing.
    m_host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_host));
    // Returns the focused widget if it lies inside the named card, and null otherwise. The card is
    // looked up on each call, so this keeps working after a rebuild.
    const auto focusedIn = [&](const char* card) -> QWidget* {
        QWidget* focused = QApplication::focusWidget();
        auto* shownCard = find(QString::fromLatin1(card));
        return focused && shownCard && shownCard->isAncestorOf(focused) ? focused : nullptr;
    };

    // The window narrows past 720 while the client writes a comment: the cards are laid out
    // again and the writing goes on where it was.
    auto* card = find<ClientReviewLineCard>(QStringLiteral("clientReviewLineCard_21"));
    ASSERT_TRUE(card);
    card->commentField()->setFocus(Qt::MouseFocusReason);
    // The keys go to whichever widget has the focus, not to the comment field by name, so text
    // typed after a rebuild lands where a real keyboard would put it.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Why is the kit"));
    // Starting from 1280, the two widths cross the 720 limit once in each direction, and each
    // crossing must build new cards. Typing " new" at 700 and "?" at 1280 gives "Why is the kit
    // new?" only if the cursor also stays at the end of the text.
    for (const int width : {700, 1280}) {
        widthOf(width);
        // The old pointer is compared by address and not read, since its card may already have
        // been deleted.
        ASSERT_TRUE(waitFor([&] { return find<ClientReviewLineCard>(QStringLiteral("clientReviewLineCard_21")) != card; }))
            << "the cards were not built again at " << width;
        card = find<ClientReviewLineCard>(QStringLiteral("clientReviewLineCard_21"));
        QWidget* focused = focusedIn("clientReviewLineCard_21");
        ASSERT_TRUE(focused) << width;
        EXPECT_EQ(focused, card->commentField()) << width;
        QTest::keyClicks(QApplication::focusWidget(), width == 700 ? QStringLiteral(" new") : QStringLiteral("?"));
    }
    EXPECT_EQ(card->commentField()->toPlainText(), QStringLiteral("Why is the kit new?"));

    // A submission that ends builds the page again: the keyboard stays on the button it pressed.
    m_device.connect(false);
    auto* submit = find<QPushButton>(QStringLiteral("clientReviewSubmit"));
    // The button is focused and pressed with the space bar, so it holds the keyboard when the
    // submission starts.
    submit->setFocus(Qt::TabFocusReason);
    QTest::keyClick(submit, Qt::Key_Space);
    answerPdfQuestion("clientReviewPdfSkip");
    ASSERT_TRUE(waitFor([&] { return visible(QStringLiteral("clientReviewErrorNotice")); }));
    ASSERT_TRUE(waitFor([&] { return find<QPushButton>(QStringLiteral("clientReviewSubmit")) != submit; }));
    // The offscreen platform does not give the window back its activation when the question closes.
    m_host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_host));
    // Must come before the next check, whose failure message reads the class name through this
    // pointer.
    ASSERT_TRUE(QApplication::focusWidget());
    EXPECT_EQ(QApplication::focusWidget(), find<QPushButton>(QStringLiteral("clientReviewSubmit")))
        << QApplication::focusWidget()->metaObject()->className() << " " << QApplication::focusWidget()->objectName().toStdString();
    m_device.connect(true);
}

TEST_F(ClientReviewPageTest, theReviewFitsEveryWidthWithNothingCutOrOverlapping) {
    launch(QStringLiteral("https://corvane.app/?clientReview=%1&token=%2").arg(m_site, m_token));
    ASSERT_TRUE(waitFor([&] { return loaded(); }));
    // The list has a width below the 720 limit, the limit itself and wider ones, so both
    // arrangements of the cards are measured.
    for (const int width : {700, 720, 960, 1280, 1600}) {
        widthOf(width);
        // widthOf() processes events once; this short wait lets a put-off rebuild and its layout
        // settle before the widgets are measured.
        QTest::qWait(50);
        const QString name = QStringLiteral("client-review-fit-%1").arg(width);
        testing::saveScreenshot(&m_host, name);
        const QStringList faults = testing::layoutFaults(m_shown, name);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    }
}

// Opens the page through the router twice, first with a wrong token and then with the right one.
// The project id is valid both times, so the token alone makes the difference.
TEST_F(ClientReviewPageTest, theRouteOpensTheReviewAndAWrongTokenShowsTheSecureLinkNotice) {
    ASSERT_TRUE(route(QStringLiteral("/client-commercial-review/%1?token=wrong").arg(m_site)));
    ASSERT_TRUE(waitFor([&] { return visible(QStringLiteral("clientReviewLinkNotice")); }));
    EXPECT_EQ(shown(QStringLiteral("clientReviewLinkNoticeTitle")),
              QStringLiteral("Secure review link required"));
    EXPECT_EQ(shown(QStringLiteral("clientReviewLinkNoticeMessage")),
              QStringLiteral("This review link is invalid or no longer available."));
    testing::saveScreenshot(&m_host, QStringLiteral("client-review-failed-1280"));
    // The host keeps this width, and route() sizes the next page from the host, so the second
    // opening below is seen at 700 from its first frame.
    widthOf(700);
    testing::saveScreenshot(&m_host, QStringLiteral("client-review-failed-700"));

    // The first page has to go before the next is built, or both would sit on the host and m_shown
    // would lose track of the first.
    delete m_shown;
    ASSERT_TRUE(route(QStringLiteral("/client-commercial-review/%1?token=%2").arg(m_site, m_token)));
    testing::saveScreenshot(&m_host, QStringLiteral("client-review-loading-700"));
    ASSERT_TRUE(waitFor([&] { return loaded(); }));
    testing::saveScreenshot(&m_host, QStringLiteral("client-review-loaded-700"));
}

TEST_F(ClientReviewPageTest, aLineCardShowsItsHistoryBreakdownAndEvidence) {
    // The stored times end in Z and the expected texts show 10:30, so the zone is fixed to UTC for
    // the whole test; a machine in another zone would show a different hour.
    const testing::ZoneScope zone("UTC");
    auto launcher = std::make_shared<testing::RecordingUrlLauncher>();
    // The launcher is set outside the fixture, so it would outlast this test; the last line puts
    // null back. The test keeps its own shared pointer to read what was opened.
    setUrlLauncher(launcher);
    launch(QStringLiteral("https://corvane.app/?clientReview=%1&token=%2").arg(m_site, m_token));
    ASSERT_TRUE(waitFor([&] { return loaded(); }));
    auto* card = find<ClientReviewLineCard>(QStringLiteral("clientReviewLineCard_21"));
    ASSERT_TRUE(card);
    // The latest journal entry is the contractor's of 5 March, after the client's of 2 March,
    // which makes the card show an update.
    EXPECT_TRUE(card->showsContractorUpdate());
    EXPECT_TRUE(card->findChild<QLabel*>(QStringLiteral("clientLineUpdatedPill")));
    EXPECT_EQ(testing::shownText(card->findChild<QLabel*>(QStringLiteral("clientLineDetail"))),
              QStringLiteral("B/Q B4"));
    EXPECT_EQ(card->responseField()->currentText(), QStringLiteral("Amber - Needs clarification"));

    QStringList roles;
    QStringList times;
    for (QLabel* role : card->findChildren<QLabel*>(QStringLiteral("clientHistoryRole"))) {
        roles << role->text();
    }
    for (QLabel* time : card->findChildren<QLabel*>(QStringLiteral("clientHistoryTime"))) {
        times << time->text();
    }
    EXPECT_EQ(roles, (QStringList{QStringLiteral("Contractor update"), QStringLiteral("Client response"),
                                  QStringLiteral("Client response")}))
        << "newest first, the client's current answer included";
    EXPECT_TRUE(times.contains(QStringLiteral("05/03/26 10:30")));
    EXPECT_TRUE(times.contains(QStringLiteral("02/03/26"))) << "a midnight client entry shows its date alone";
    EXPECT_TRUE(card->findChild<QLabel*>(QStringLiteral("clientContractorUpdateNote")));

    // The numbers in the cell name are row and column. Row 1 is the joiner: 2 hours at 7.50 gives
    // 15.00 in column 5. The kit adds 1 x 640, so the total is 655.00.
    EXPECT_EQ(card->findChild<QLabel*>(QStringLiteral("clientBreakdownCell_1_4"))->text(),
              QStringLiteral("GBP 7.50"));
    EXPECT_EQ(card->findChild<QLabel*>(QStringLiteral("clientBreakdownCell_1_5"))->text(),
              QStringLiteral("GBP 15.00"));
    EXPECT_EQ(card->findChild<QLabel*>(QStringLiteral("clientBreakdownTotal"))->text(),
              QStringLiteral("Breakdown total: GBP 655.00"));
    EXPECT_EQ(card->findChild<QLabel*>(QStringLiteral("clientBreakdownResubmitted"))->text(),
              QStringLiteral("Resubmitted 05 Mar 2026 10:30"));
    const QList<ClientBreakdownAttachmentButton*> documents =
        card->findChildren<ClientBreakdownAttachmentButton*>();
    // ASSERT is needed because the two entries are then read by index. They follow the stored
    // order, so the first is Quote.pdf, the one clicked further down.
    ASSERT_EQ(documents.size(), 2);
    EXPECT_TRUE(documents[0]->showsPdfIcon());
    EXPECT_FALSE(documents[1]->showsPdfIcon()) << "the content type differs in case only";
    // Of the three stored photos, the decodable one is counted and gets a tile. The web address is
    // listed as a link with its own numbering, so it is 1 although it is third in the stored list.
    EXPECT_EQ(card->findChild<QLabel*>(QStringLiteral("clientEvidenceCount"))->text(),
              QStringLiteral("1 photo attached"));
    EXPECT_EQ(card->findChildren<ClientReviewPhotoTile*>().size(), 1);
    EXPECT_EQ(card->findChild<QLabel*>(QStringLiteral("clientEvidenceLink"))->text(),
              QStringLiteral("1. https://files.example.com/site-photo.jpg"));
    m_shown->findChild<QScrollArea*>(QStringLiteral("clientReviewScroll"))->ensureWidgetVisible(card, 0, 0);
    testing::saveScreenshot(&m_host, QStringLiteral("client-review-card-1280"));

    QTest::mouseClick(documents[0], Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !launcher->opened.isEmpty(); }));
    const QUrl opened = launcher->opened.first();
    EXPECT_TRUE(opened.path().endsWith(QStringLiteral("/functions/v1/project-evidence-file")))
        << opened.toString().toStdString();
    const QUrlQuery query(opened);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("projectId")), m_site);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("token")), m_token);
    // Full decoding makes the comparison hold whether or not the slashes in the path were
    // percent-encoded in the address.
    EXPECT_EQ(query.queryItemValue(QStringLiteral("path"), QUrl::FullyDecoded),
              QStringLiteral("site/21/quote.pdf"));

    ClientReviewPhotoTile* tile = card->findChild<ClientReviewPhotoTile*>();
    // Shows that the data URL was decoded into a picture, not merely that a tile was made for it.
    EXPECT_TRUE(tile->showsImage());
    QTest::mouseClick(tile, Qt::LeftButton);
    QDialog* preview = waitForDialog(&m_host, "clientPhotoPreviewDialog");
    ASSERT_TRUE(preview);
    testing::saveScreenshotOver(&m_host, preview, QStringLiteral("client-review-photo-preview"));
    preview->close();

    widthOf(700);
    // Narrowing to 700 builds the cards again, so the card is looked up anew; the tile and
    // document pointers taken above must not be used from here on.
    card = find<ClientReviewLineCard>(QStringLiteral("clientReviewLineCard_21"));
    m_shown->findChild<QScrollArea*>(QStringLiteral("clientReviewScroll"))->ensureWidgetVisible(card, 0, 0);
    testing::saveScreenshot(&m_host, QStringLiteral("client-review-card-700"));
    setUrlLauncher(nullptr);
}

// Through the application's own save dialog, as a client meets it: the question closes, the save
// dialog opens, the PDF is saved with the answers typed, then the review is sent.
TEST_F(ClientReviewPageTest, downloadPdfFirstSavesTheCopyWithTheCurrentAnswersThenSubmits) {
    testing::InstalledDialogs restore;
    FileSaveDialog::install(nullptr);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("answers.pdf"));
    launch(QStringLiteral("https://corvane.app/?clientReview=%1&token=%2").arg(m_site, m_token));
    ASSERT_TRUE(waitFor([&] { return loaded(); }));
    auto* card = find<ClientReviewLineCard>(QStringLiteral("clientReviewLineCard_20"));
    ASSERT_TRUE(card);
    QTest::keyClicks(card->commentField(), QStringLiteral("Kerbs agreed on site"));
    QTest::keyClicks(find<QLineEdit>(QStringLiteral("clientReviewerName")), QStringLiteral("Ann Client"));
    QTest::mouseClick(find<QPushButton>(QStringLiteral("clientReviewSubmit")), Qt::LeftButton);
    answerPdfQuestion("clientReviewPdfDownload");

    QFileDialog* saving = nullptr;
    // The save dialog is searched for among all top-level windows, and hidden ones are passed over
    // so that the one found is really open.
    ASSERT_TRUE(waitFor([&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible()) {
                saving = dialog;
            }
        }
        return saving != nullptr;
    })) << "the save dialog opens";
    // Runs the events left over from closing the question. If the dialog were a child of the
    // question it would be deleted with it, and the guarded pointer would become null before the
    // raw one is used again.
    QPointer<QFileDialog> alive(saving);
    QApplication::processEvents();
    ASSERT_TRUE(alive) << "the closed question took the save dialog with it";
    // As the client does: the path typed into the dialog's name field, then Save.
    auto* name = saving->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_TRUE(name);
    name->setText(path);
    // QFileDialog declares accept() as protected, so it is called by name through the meta-object
    // system, as pressing Save would do.
    QMetaObject::invokeMethod(saving, "accept");
    // The size is checked too, because a file can exist before anything has been written to it.
    ASSERT_TRUE(waitFor([&] { return QFile::exists(path) && QFileInfo(path).size() > 0; }));
    ASSERT_TRUE(waitFor([&] { return visible(QStringLiteral("clientReviewSubmittedNotice")); }, 20000));
    EXPECT_EQ(storedLine(20)["client_comment"], "Kerbs agreed on site");

    // The client's comment is printed in the copy.
    QProcess reading;
    // The final dash sends the text to standard output. The test needs pdftotext to be installed;
    // if it cannot start, waitForFinished() returns false. Runs of white space are then reduced to
    // single spaces, so the comment is still found if it wraps across lines.
    reading.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    ASSERT_TRUE(reading.waitForFinished(30000));
    const QString text = QString::fromUtf8(reading.readAllStandardOutput()).simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("Kerbs agreed on site"))) << text.toStdString();
}

TEST_F(ClientReviewPageTest, aDownloadedCopyMeansTheNextSubmissionAsksNothing) {
    testing::InstalledDialogs restore;
    const auto saves = testing::FakeFileSaveDialog::install();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("copy.pdf"));
    launch(QStringLiteral("https://corvane.app/?clientReview=%1&token=%2").arg(m_site, m_token));
    ASSERT_TRUE(waitFor([&] { return loaded(); }));
    // The answer is set before the click, so the path is ready when the page asks the fake dialog
    // for one.
    saves->answer(path);
    QTest::mouseClick(find<QPushButton>(QStringLiteral("clientReviewDownloadPdf")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return QFile::exists(path); }));
    auto* page = m_shown->findChild<CommercialClientReviewPage*>();
    // The file can exist before the controller has recorded the copy as current. Submitting in
    // between could still bring up the question, so the test waits for the controller.
    ASSERT_TRUE(waitFor([&] { return page->controller()->isPdfCurrent(); }));

    QTest::mouseClick(find<QPushButton>(QStringLiteral("clientReviewSubmit")), Qt::LeftButton);
    // Nothing here answers a question, so the submitted notice can appear only if none stood in
    // the way.
    ASSERT_TRUE(waitFor([&] { return visible(QStringLiteral("clientReviewSubmittedNotice")); }));
    EXPECT_FALSE(m_shown->findChild<QDialog*>(QStringLiteral("clientReviewPdfQuestion")));
}

// Figures of six and seven digits in a line's value, omit and add boxes read whole at the window
// sizes a client opens the review in.
TEST_F(ClientReviewPageTest, theMoneyBoxesShowLargeFiguresWhole) {
    // The rate and the add figure disagree on purpose: 10 x 15,000.05 = 150,000.50 against an add
    // of 150,000.00. The value box is expected to show the first, so it comes from quantity times
    // rate. The thousands separators must be read correctly as well.
    Json document = reviewDocument();
    document["variations"][0]["rate"] = "15,000.05";
    document["variations"][0]["omit"] = "1,250,000.50";
    document["variations"][0]["add"] = "150,000.00";
    // SetUp has already stored the first document and signed out, so the statement is replaced in
    // place by SQL before the page is opened. The project and its token stay as they were.
    m_device.fixture.sql(QStringLiteral("UPDATE public.commercial_statements SET statement_json = $2::jsonb WHERE project_id = $1::uuid RETURNING project_id"),
                         {m_site, json::dump(document)});
    launch(QStringLiteral("https://corvane.app/?clientReview=%1&token=%2").arg(m_site, m_token));
    ASSERT_TRUE(waitFor([&] { return loaded() && find<QLabel>(QStringLiteral("clientMoneyChipValue_20")); }));
    EXPECT_EQ(shown(QStringLiteral("clientMoneyChipValue_20")), QStringLiteral("GBP 150,000.50"));
    EXPECT_EQ(shown(QStringLiteral("clientMoneyChipOmit_20")), QStringLiteral("GBP 1,250,000.50"));
    // Each width is measured after a short wait, and a figure that is cut off or overlaps its
    // neighbour appears as a fault in the message.
    for (const int width : {960, 1280, 1440}) {
        widthOf(width);
        QTest::qWait(50);
        const QString name = QStringLiteral("client-review-figures-%1").arg(width);
        testing::saveScreenshot(&m_host, name);
        const QStringList faults = testing::layoutFaults(m_shown, name);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::commercial
