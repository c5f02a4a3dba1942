// Snag sign-off and trade completion reviews as their reviewers use them, offscreen against the
// local backend: drawing groups with their plans and keys, the trade filter, completion photos
// and the trade update as the backend stores it.
#include "features/actions/presentation/client_review/project_actions_client_review_page.h"

#include "client_review_backend.h"
#include "core/async/run_to_completion.h"
#include "features/actions/data/review/review_links.h"
#include "features/actions/presentation/client_review/snag_review_evidence_panels.h"
#include "features/actions/presentation/client_review/snag_review_geometry.h"
#include "features/actions/presentation/client_review/snag_review_plan_panels.h"
#include "features/actions/presentation/client_review/trade_review_panels.h"
#include "support/platform/scripted_photo_picker.h"
#include "support/layout_fit.h"
#include "support/screenshot.h"
#include "shared/widgets/width_switched_row.h"
#include "support/wait_for.h"
#include "support/widget_lookup.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::actions;
using namespace corvane::testing;

#include "support/qstring_printer.h"

namespace {
namespace CORVANE_UNIT_ID {

// The pictures share size and file name and differ only in colour, so a test that removes one can
// tell the rest apart by content alone.
PickedImage tradeJpeg(const QColor& colour) {
    return plainJpeg(colour, QSize(64, 48), QStringLiteral("completion.jpg"));
}

// Marks the fields as the journal entry that holds a snag's drawing, its place on it and its
// completion photos and comment. The argument is a copy, so the caller's object is not changed.
Json snagMeta(Json fields) {
    fields["type"] = "snag-meta";
    return fields;
}

// Sets up one project per test with a contractor client that issues links and an anonymous
// reviewer client that the page works through. Tests add drawings and snags first, open the page
// for a link type, act on the widgets, and then compare what the page shows with what the backend
// stored.
class SnagReviewPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        owner = std::make_unique<TestUser>(fixture.createUser(QStringLiteral("snag-review-page")));
        project = fixture.createProject(fixture.createWorkspace(*owner), QStringLiteral("Harbour View Apartments"));
        contractor = reviewClientAs(owner->token);
        reviewer = reviewClientAs(BackendEnvironment::get().anonKey);
        // Puts the scripted picker in place of a real file dialog, which would wait for a person.
        // The fixture keeps its own handle, so a test can queue its picks later.
        ImagePicker::install(picker);
    }
    // Takes the scripted picker out again, so the next test does not start with this one's.
    void TearDown() override { ImagePicker::install(nullptr); }

    QString addRecord(Json row) {
        row["project_id"] = project.toStdString();
        return QString::fromStdString(fixture.insert(QStringLiteral("project_action_items"), row)["id"].get<std::string>());
    }
    // A drawing is itself a project record, told apart by its category and tag. Its picture is 800
    // by 400, and the plan test relies on that ratio of 2 when it works out marker positions.
    QString addDrawing(const char* reference, const char* title, QColor colour) {
        return addRecord(Json{{"title", title}, {"reference", reference}, {"category", "Project drawing"},
                              {"tags", Json::array({"project-drawing"})}, {"status", "Closed"},
                              {"photo_urls", Json::array({inlineReviewPhoto(800, 400, colour)})}});
    }
    // Reference, category and tags are set here and overwrite whatever the caller passed. The
    // title is filled in only when missing, so SG-020 without a title becomes "Snag SG-020".
    QString addSnag(const char* reference, Json fields) {
        fields["reference"] = reference;
        fields["category"] = "Snag";
        fields["tags"] = Json::array({"snag-list"});
        if (!fields.contains("title")) {
            fields["title"] = std::string("Snag ") + reference;
        }
        return addRecord(fields);
    }
    // Issues a fresh link of the given type and shows the page for it. It returns after the snag
    // region has appeared, so callers can look up cards right away. Records have to be added
    // before the call to be part of that load.
    std::unique_ptr<ProjectActionsClientReviewPage> pageFor(const char* type, int width, int height = 1000) {
        ClientReviewServices services;
        services.client = reviewer.get();
        services.savePdf = [](QByteArray, QString) -> QCoro::Task<void> { co_return; };
        services.recordPdf = [](issued_documents::PdfReportExport) -> QCoro::Task<void> {
            co_return;
        };
        token = issueReviewLinkToken(fixture, *contractor, project, QString::fromLatin1(type));
        auto page = std::make_unique<ProjectActionsClientReviewPage>(
            ClientReviewLink{project, token, QString::fromLatin1(type), std::nullopt}, std::move(services));
        page->resize(width, height);
        page->show();
        // This is an EXPECT because the fatal assertions can be used only in functions that return
        // nothing. A page that did not load is still returned, and the caller's lookups then come
        // back null.
        EXPECT_TRUE(waitFor([&] { return page->findChild<QWidget*>(QStringLiteral("clientSnagRegion")) != nullptr; }));
        return page;
    }
    // Reads status and journal from the database, so a check does not depend on what the page has
    // reloaded.
    Json storedRow(const QString& id) const {
        return fixture.sql(QStringLiteral("select status, client_journal from project_action_items where id = $1"), {id})[0];
    }
    // Entries without a type count as having an empty one, so they are skipped and do not raise an
    // error.
    static int entriesOfType(const Json& journal, const char* type) {
        return int(std::count_if(journal.begin(), journal.end(), [&](const Json& entry) { return entry.value("type", "") == type; }));
    }
    // A missing card gives a text no number can equal, so a comparison fails with a readable
    // message instead of following a null pointer.
    static QString cardNumber(QWidget* page, const QString& id) {
        auto* card = page->findChild<QWidget*>(QStringLiteral("clientReviewCard-") + id);
        return card ? card->findChild<QLabel*>(QStringLiteral("clientSnagNumber"))->text() : QStringLiteral("no card");
    }
    // The cast is not checked at run time: the widget must be the review page itself and not one
    // of its children.
    static ProjectActionsClientReviewController& controllerOf(QWidget* page) {
        return static_cast<ProjectActionsClientReviewPage*>(page)->controller();
    }
    // Fills in who is updating and submits without a PDF, as the trade contractor would.
    void submitTradeUpdate(QWidget* page, bool typeNames) {
        // On a second submission the names are still in their fields, and typing again would add
        // to them, so the caller passes false.
        if (typeNames) {
            QTest::keyClicks(page->findChild<QLineEdit*>(QStringLiteral("clientReviewResponder")), QStringLiteral("Bright Sparks Ltd"));
            QTest::keyClicks(page->findChild<QLineEdit*>(QStringLiteral("clientReviewSignatory")), QStringLiteral("Sam Sparks"));
        }
        // The spy is connected before the click, so a message sent early in the submission is not
        // missed.
        QSignalSpy messages(&controllerOf(page), &ProjectActionsClientReviewController::message);
        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("clientReviewSubmit")), Qt::LeftButton);
        QDialog* question = waitForDialog(page, "clientReviewPdfChoice");
        // A failure here leaves only this helper. The test that called it carries on with its own
        // checks.
        ASSERT_NE(question, nullptr);
        for (QPushButton* button : question->findChildren<QPushButton*>()) {
            if (button->text() == QStringLiteral("Submit without PDF")) {
                QTest::mouseClick(button, Qt::LeftButton);
            }
        }
        // Waits for both the message and the end of the submission, so that the next step does not
        // start while the controller is still busy.
        ASSERT_TRUE(waitFor([&] { return !messages.isEmpty() && !controllerOf(page).submitting(); }));
        EXPECT_EQ(messages.last().at(0).toString(), QStringLiteral("Trade update submitted to Corvane."));
        // The button is looked up on every poll, since the page may rebuild its content after
        // submitting.
        ASSERT_TRUE(waitFor([&] {
            auto* submit = page->findChild<QPushButton*>(QStringLiteral("clientReviewSubmit"));
            return submit && submit->text() == QStringLiteral("Submitted");
        }));
    }

    BackendFixture fixture;
    std::unique_ptr<TestUser> owner;
    QString project;
    QString token;
    std::unique_ptr<backend::SupabaseClient> contractor;
    std::unique_ptr<backend::SupabaseClient> reviewer;
    // Shared between this fixture and the picker installation, so the picks a test pushes here are
    // the ones the page receives.
    std::shared_ptr<ScriptedPhotoPicker> picker = std::make_shared<ScriptedPhotoPicker>();
};

// Resizes the page through five widths while somebody is in the middle of a comment. At each one
// the response row must choose its layout from its own width, and focus and text must survive any
// rebuilding.
TEST_F(SnagReviewPageTest, aSnagCardLaysItsResponseOutByItsOwnWidthAndKeepsTheCommentsKeyboard) {
    const QString ground = addDrawing("DRG-01", "Ground floor", QColor(0xBF, 0xDB, 0xFE));
    const QString snag = addSnag("SG-001", {{"owner_name", "Joinery"}, {"title", "Door binding in Room Kitchen"}, {"details", "Ease and adjust."},
                                            {"client_journal", Json::array({snagMeta({{"drawing_id", ground.toStdString()}, {"location_x", 0.5}, {"location_y", 0.5}})})}});
    auto page = pageFor("snag", 1280);
    // The application has a focus widget only while one of its windows is active. Without this the
    // first key clicks below would have no widget to go to.
    page->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
    // Finds the card anew on each call, as a resize may have replaced it.
    const auto card = [&] { return page->findChild<QWidget*>(QStringLiteral("clientReviewCard-") + snag); };
    ASSERT_TRUE(card());
    auto* comment = card()->findChild<QPlainTextEdit*>(QStringLiteral("clientReviewComment"));
    ASSERT_TRUE(comment);
    comment->setFocus(Qt::MouseFocusReason);
    // Types into whichever widget holds the keyboard and not straight into the comment, so the
    // text arrives only if focusing it really worked.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Still"));
    QString typed = QStringLiteral("Still");
    for (const int width : {700, 720, 960, 1280, 1600}) {
        page->resize(width, 1000);
        // Lets the resize and any rebuilding it causes run their course before the widgets are
        // looked up again.
        QApplication::processEvents();
        QTest::qWait(50);
        auto* row = card()->findChild<WidthSwitchedRow*>(QStringLiteral("clientSnagResponseRow"));
        ASSERT_TRUE(row) << width;
        auto* decision = row->findChild<QComboBox*>(QStringLiteral("clientReviewStatus"));
        comment = row->findChild<QPlainTextEdit*>(QStringLiteral("clientReviewComment"));
        // The two count as side by side when the decision starts above the bottom edge of the
        // comment. In the stacked layout the decision lies below the comment, so its top is at or
        // past that edge.
        const bool sideBySide = decision->mapTo(row, QPoint(0, 0)).y() < comment->mapTo(row, QPoint(0, comment->height())).y();
        // The threshold is compared with the width of the row, not of the page, because the card
        // may get a different share of the page at each size.
        EXPECT_EQ(sideBySide, row->width() >= row->rowWidth()) << width << " row " << row->width();
        // Whatever was built again, the comment keeps the keyboard and what was typed. (The
        // offscreen platform takes the window's activation away on a resize: the window's own
        // focus is what the keyboard reaches once it is active again.)
        ASSERT_EQ(page->focusWidget(), comment) << width;
        // Adds the current width to the comment, so after 700 and 720 it must read "Still 700
        // 720". A comment rebuilt without its earlier text, or one that lost the cursor's place,
        // would show up here.
        QTest::keyClicks(page->focusWidget(), QStringLiteral(" %1").arg(width));
        typed += QStringLiteral(" %1").arg(width);
        EXPECT_EQ(comment->toPlainText(), typed) << width;
        const QString name = QStringLiteral("snag-review-card-%1").arg(width);
        saveScreenshot(page.get(), name);
        // The helper returns the layout problems as texts, so a failure names them and an empty
        // list means it found none.
        const QStringList faults = layoutFaults(card(), name);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    }
}

// One numbering has to hold everywhere: the same snag carries the same number on its card, on the
// plan marker and in the key beside the plan, at a wide and at a narrow page.
TEST_F(SnagReviewPageTest, aSnagReviewOfTwoDrawingsNumbersCardsPlansAndKeysAlike) {
    const QString ground = addDrawing("DRG-01", "Ground floor", QColor(0xBF, 0xDB, 0xFE));
    const QString level = addDrawing("DRG-02", "Level 1", QColor(0xFE, 0xF3, 0xC7));
    const std::string photo = inlineReviewPhoto(320, 200, QColor(0xE1, 0x1D, 0x48));
    // The snags are added as 10, 2, 7 and 20, so numbers that followed the order of insertion
    // would be wrong. Each is tied to its drawing through the metadata entry in its journal.
    const QString ten = addSnag("SG-010", {{"owner_name", "Joinery"}, {"title", "Door binding in Room Kitchen"}, {"photo_urls", Json::array({photo})},
                                           {"client_journal", Json::array({snagMeta({{"drawing_id", level.toStdString()}, {"location_x", 0.25}, {"location_y", 0.5}})})}});
    const QString two = addSnag("SG-002", {{"owner_name", "Decorating"}, {"details", "Touch up the skirting."},
                                           {"client_journal", Json::array({snagMeta({{"drawing_id", ground.toStdString()}, {"location_x", 0.5}, {"location_y", 0.5}})})}});
    const QString seven = addSnag("SG-007", {{"owner_name", "Joinery"}, {"status", "Closed"}, {"title", "Loose handle in Room Kitchen"},
                                             {"client_journal", Json::array({snagMeta({{"drawing_id", level.toStdString()}, {"location_x", 0.75}, {"location_y", 0.5},
                                                                                       {"completion_photos", Json::array({photo})}})})}});
    // This reference belongs to none of the drawings added above, so the snag has to land in the
    // group without a drawing.
    addSnag("SG-020", {{"owner_name", "Glazing"}, {"linked_commercial_reference", "DRG-99"}});

    auto page = pageFor("snag", 1280);
    // Numbers run through the groups in drawing order and by reference within a group. SG-002 on
    // the ground floor is 1, then SG-007 and SG-010 on level 1 are 2 and 3.
    EXPECT_EQ(cardNumber(page.get(), ten), QStringLiteral("3"));
    EXPECT_EQ(cardNumber(page.get(), two), QStringLiteral("1"));
    EXPECT_EQ(cardNumber(page.get(), seven), QStringLiteral("2"));
    QStringList titles;
    QStringList headlines;
    for (QLabel* label : page->findChildren<QLabel*>(QStringLiteral("clientSnagGroupTitle"))) {
        titles << label->text();
    }
    for (QLabel* label : page->findChildren<QLabel*>(QStringLiteral("clientSnagGroupHeadline"))) {
        headlines << label->text();
    }
    EXPECT_EQ(titles, (QStringList{"Ground floor", "Level 1", "No drawing selected"}));
    // On level 1 the ready snag is SG-007, which is closed and has a completion photo. It still
    // counts as not signed off, because no client has answered it.
    EXPECT_EQ(headlines, (QStringList{"1 snag | 0 ready | 0 signed off", "2 snags | 1 ready | 0 signed off", "1 snag | 0 ready | 0 signed off"}));

    // The second drawing's plan: markers and key carry the numbers of the cards.
    const QList<ClientSnagFullPlan*> plans = page->findChildren<ClientSnagFullPlan*>();
    // Three groups but two plans: the group without a drawing has nothing to show one of.
    ASSERT_EQ(plans.size(), 2);
    ClientSnagFullPlan* second = plans[1];
    // The sizes and positions below are right only after the layout has settled.
    QTest::qWait(50);
    EXPECT_TRUE(second->isRow());
    auto* area = second->findChild<ClientSnagFullPlanCanvas*>()->drawingArea();
    EXPECT_EQ(area->height(), 340);
    QStringList markers;
    for (ClientSnagPlanMarker* marker : area->findChildren<ClientSnagPlanMarker*>()) {
        markers << QString::number(marker->number());
    }
    EXPECT_EQ(markers, (QStringList{"2", "3"}));
    // Marker places are stored as fractions of the picture, not of the canvas around it. The
    // fitted rectangle is therefore worked out first, from the 2 to 1 shape of the drawing, and
    // SG-010 then lies a quarter across and halfway down it.
    const QRectF picture = clientSnagCanvasPictureRect(2.0, QSizeF(area->size()));
    EXPECT_EQ(area->findChild<ClientSnagPlanMarker*>(QStringLiteral("clientSnagPlanMarker-3"))->pos(),
              clientSnagCanvasMarkerTopLeft(QPointF(0.25, 0.5), picture).toPoint());
    // Marker 2 belongs to SG-007, the closed snag, so this pins the colour for that state.
    EXPECT_EQ(area->findChild<ClientSnagPlanMarker*>(QStringLiteral("clientSnagPlanMarker-2"))->colour(), QColor(0x1D, 0x4E, 0xD8));
    QStringList keyNumbers;
    for (QLabel* label : second->findChildren<QLabel*>(QStringLiteral("clientSnagPlanKeyNumber"))) {
        keyNumbers << shownText(label);
    }
    EXPECT_EQ(keyNumbers, (QStringList{"Item 2", "Item 3"}));

    auto* tenCard = page->findChild<QWidget*>(QStringLiteral("clientReviewCard-") + ten);
    EXPECT_TRUE(tenCard->findChild<ClientSnagReviewEvidenceGrid*>()->isRow());
    EXPECT_NE(tenCard->findChild<ClientSnagPlanInset*>(), nullptr);
    // The record has no client answer yet, and a snag review then starts from Further action
    // required, not from Pending.
    EXPECT_EQ(tenCard->findChild<QComboBox*>(QStringLiteral("clientReviewStatus"))->currentText(), QStringLiteral("Further action required"));
    QStringList chips;
    for (QLabel* chip : tenCard->findChildren<QLabel*>(QStringLiteral("clientSnagChip"))) {
        chips << chip->text();
    }
    EXPECT_EQ(chips, (QStringList{"Owner: Joinery"})) << "no RAG or Type chip on a snag card";
    QStringList tiles;
    for (QLabel* label : tenCard->findChildren<QLabel*>(QStringLiteral("clientSnagEvidenceTileLabel"))) {
        tiles << label->text();
    }
    // SG-010 has an original photo and no completion photo, so there is one tile and no empty
    // place for the other.
    EXPECT_EQ(tiles, (QStringList{"Original snag photo"}));
    auto* twoCard = page->findChild<QWidget*>(QStringLiteral("clientReviewCard-") + two);
    // SG-002 has no photo at all, so its evidence says so in words, and its details serve as the
    // instruction.
    EXPECT_EQ(twoCard->findChild<QLabel*>(QStringLiteral("clientSnagEvidenceEmpty"))->text(), QStringLiteral("No original snag photo attached."));
    EXPECT_EQ(twoCard->findChild<QLabel*>(QStringLiteral("clientSnagDetailInstruction"))->text(), QStringLiteral("Touch up the skirting."));
    saveScreenshot(page.get(), QStringLiteral("snag-review-two-drawings-1280"));
    // Scrolling serves just the screenshot, so a page without a scroll area is not treated as a
    // failure.
    if (auto* scroll = page->findChild<QScrollArea*>()) {
        scroll->ensureWidgetVisible(second, 0, 0);
        QTest::qWait(50);
        saveScreenshot(page.get(), QStringLiteral("snag-review-full-plan-1280"));
    }

    // The narrow layout may come with new widgets. The wait asks for a grid that has a width as
    // well as the stacked form, so one that was just created and not yet laid out is not mistaken
    // for the result.
    page->resize(760, 1000);
    ASSERT_TRUE(waitFor([&] {
        auto* card = page->findChild<QWidget*>(QStringLiteral("clientReviewCard-") + ten);
        auto* grid = card ? card->findChild<ClientSnagReviewEvidenceGrid*>() : nullptr;
        return grid && grid->width() > 0 && !grid->isRow();
    }));
    // The plans are fetched again, because the pointers taken at the wide size may no longer be
    // valid.
    const QList<ClientSnagFullPlan*> narrowPlans = page->findChildren<ClientSnagFullPlan*>();
    ASSERT_EQ(narrowPlans.size(), 2);
    EXPECT_FALSE(narrowPlans[1]->isRow());
    // The stacked plan is lower, 260 instead of 340, and the numbers on the cards do not change
    // with it.
    EXPECT_EQ(narrowPlans[1]->findChild<ClientSnagFullPlanCanvas*>()->drawingArea()->height(), 260);
    EXPECT_EQ(cardNumber(page.get(), ten), QStringLiteral("3"));
    QTest::qWait(50);
    saveScreenshot(page.get(), QStringLiteral("snag-review-two-drawings-760"));
}

// Follows a trade contractor from the filter to a stored update, then submits a second time to see
// that nothing is reported twice.
TEST_F(SnagReviewPageTest, aTradeContractorFiltersToTheirTradeAndReportsCompletionWithPhotos) {
    // The trade comes from the owner type here and from the owner name in the two snags below, so
    // the filter has to draw on both. This one is closed, which lets the test see it reopened
    // later.
    const QString electrical = addSnag("SG-003", {{"owner_type", "Electrical"}, {"status", "Closed"}, {"title", "Socket cover missing"}});
    const QString joinery = addSnag("SG-001", {{"owner_name", "Joinery"}, {"title", "Door stop loose"}});
    const QString painting = addSnag("SG-002", {{"owner_name", "decorating"}, {"title", "Paint run on the stair wall"}});
    auto page = pageFor("trade-snag", 1280);
    // Kept to show that filtering leaves the header tile alone: it counts the whole link and not
    // just the cards on show.
    const QString openBefore = page->findChild<QLabel*>(QStringLiteral("clientReviewMetric-Open"))->text();

    auto* filter = page->findChild<TradeSnagFilter*>();
    ASSERT_NE(filter, nullptr);
    EXPECT_TRUE(filter->isRow());
    EXPECT_EQ(filter->dropDown()->width(), 300);
    QStringList offered;
    for (int index = 0; index < filter->dropDown()->count(); ++index) {
        offered << filter->dropDown()->itemText(index);
    }
    // Sorted without regard to case. A plain comparison of characters would put the lower-case
    // decorating after Joinery.
    EXPECT_EQ(offered, (QStringList{"All trades", "decorating", "Electrical", "Joinery"}));
    filter->dropDown()->setFocus();
    QTest::keyClick(filter->dropDown(), Qt::Key_Down);
    // The first key press chooses decorating, and the page may rebuild the filter in response. The
    // second press therefore goes to a drop-down looked up afresh and moves on to Electrical.
    QTest::keyClick(page->findChild<TradeSnagFilter*>()->dropDown(), Qt::Key_Down);
    ASSERT_TRUE(waitFor([&] { return page->findChild<QWidget*>(QStringLiteral("clientReviewCard-") + joinery) == nullptr; }));
    EXPECT_EQ(page->findChild<TradeSnagFilter*>()->dropDown()->currentText(), QStringLiteral("Electrical"));
    EXPECT_EQ(page->findChild<QWidget*>(QStringLiteral("clientReviewCard-") + painting), nullptr);
    // Electrical is now the only card, yet keeps the number 3 that SG-003 has among all three
    // snags.
    EXPECT_EQ(cardNumber(page.get(), electrical), QStringLiteral("3")) << "the number of the whole link";
    EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("clientReviewMetric-Open"))->text(), openBefore);

    // One entry in the queue answers one opening of the picker, here with three photos at once. It
    // must be there before the button is clicked.
    picker->picks.push_back({tradeJpeg(Qt::red), tradeJpeg(Qt::green), tradeJpeg(Qt::blue)});
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("tradeCompletionAddPhotos")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return page->controller().completionPhotos(electrical).size() == 3; }));
    // Kept to check after the removal which photos are left and in what order.
    const QStringList three = page->controller().completionPhotos(electrical);
    // The controller has the photos before the card necessarily shows them, so the third remove
    // button is waited for separately.
    ASSERT_TRUE(waitFor([&] { return page->findChild<QPushButton*>(QStringLiteral("tradeCompletionRemove-3")) != nullptr; }));
    QTest::qWait(50);
    saveScreenshot(page->findChild<QWidget*>(QStringLiteral("clientReviewCard-") + electrical), QStringLiteral("trade-review-upload-three-photos"));
    saveScreenshot(page.get(), QStringLiteral("trade-review-filtered-electrical"));
    // Removing the middle one tells more than removing an end: the first and third must remain, in
    // that order, and the buttons are numbered again, so number 3 disappears.
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("tradeCompletionRemove-2")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return page->controller().completionPhotos(electrical).size() == 2; }));
    EXPECT_EQ(page->controller().completionPhotos(electrical), (QStringList{three[0], three[2]}));
    ASSERT_TRUE(waitFor([&] { return page->findChild<QPushButton*>(QStringLiteral("tradeCompletionRemove-3")) == nullptr; }));

    // The PDF prints the working photos but reports nothing in the journal.
    for (const ProjectActionItem& printed : page->controller().pdfRecords(DateTime::parse(QStringLiteral("2026-05-11T10:00:00Z")).value())) {
        if (printed.id == electrical) {
            EXPECT_EQ(std::count_if(printed.clientJournal.cbegin(), printed.clientJournal.cend(),
                                    [](const Json& entry) { return entry.value("type", "") == "trade"; }),
                      0);
            // The photos travel in the last journal entry, and there are two after the removal.
            EXPECT_EQ(printed.clientJournal.back().at("completion_photos").size(), 2u);
        }
    }

    // Without names nothing is sent.
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("clientReviewSubmit")), Qt::LeftButton);
    // The names are checked before the PDF question, so the click ends in this message and the
    // real submission below can start from the same page.
    EXPECT_EQ(snackBarText(page.get()), QStringLiteral("Please add the trade/company and the person completing the update."));

    submitTradeUpdate(page.get(), true);
    const Json updated = storedRow(electrical);
    EXPECT_EQ(updated["status"], "Open") << "a closed snag with new photos goes back to the client open";
    ASSERT_EQ(entriesOfType(updated["client_journal"], "trade"), 1) << updated.dump();
    // The iterator is used without a check because the assertion above has established that there
    // is exactly one such entry. The reference stays valid as long as the row read above does.
    const Json& trade = *std::find_if(updated["client_journal"].begin(), updated["client_journal"].end(),
                                      [](const Json& entry) { return entry.value("type", "") == "trade"; });
    EXPECT_EQ(trade["status"], "Completion update");
    // Nothing was typed into the comment, so the entry gets this standard sentence because of the
    // photos.
    EXPECT_EQ(trade["comment"], "Completion photos uploaded.");
    EXPECT_EQ(trade["responder"], "Bright Sparks Ltd");
    // The photos are in the last entry of the journal, which is the metadata entry and not the
    // trade entry. Two are stored because one of the three was removed.
    EXPECT_EQ(updated["client_journal"].back()["completion_photos"].size(), 2u);
    // The filter hid them, but every snag of the link went with the update.
    EXPECT_EQ(entriesOfType(storedRow(joinery)["client_journal"], "snag-meta"), 1);
    // Both hidden snags were added without a journal, so the one entry found in each can only have
    // been written by this submission.
    EXPECT_EQ(entriesOfType(storedRow(painting)["client_journal"], "snag-meta"), 1);
    // The card shows the update once the page has read the link's records again, its body built
    // anew (a card found before that may have no journal yet).
    EXPECT_TRUE(waitFor([&] {
        auto* card = page->findChild<QWidget*>(QStringLiteral("clientReviewCard-") + electrical);
        auto* journal = card ? card->findChild<QLabel*>(QStringLiteral("clientSnagDetailJournal")) : nullptr;
        return journal && shownText(journal).contains(QStringLiteral("Completion photos uploaded."));
    }));

    // Names, photos and comment are the same as after the first submission, so the count must stay
    // at 1 and not rise to 2.
    submitTradeUpdate(page.get(), false);
    EXPECT_EQ(entriesOfType(storedRow(electrical)["client_journal"], "trade"), 1) << "nothing new to report adds no trade entry";
}

// Opens both sorts of preview at two window sizes, four runs in all, and checks title, size,
// layout and closing in each.
TEST_F(SnagReviewPageTest, aClickedPhotoTileOrCompletionThumbnailOpensItsPreviewWholeInTheWindow) {
    const std::string original = inlineReviewPhoto(640, 400, QColor(0xE1, 0x1D, 0x48));
    const std::string completion = inlineReviewPhoto(400, 640, QColor(0x16, 0xA3, 0x4A));
    // Carries an original photo and a completion photo, so the same record serves the client link
    // and the trade link.
    const QString snag = addSnag(
        "SG-001",
        {{"owner_name", "Joinery"},
         {"title", "Door binding in Room Kitchen"},
         {"photo_urls", Json::array({original})},
         {"client_journal", Json::array({snagMeta({{"completion_photos", Json::array({completion})}})})}});
    // Each row says which link to open, which picture to click and which dialog must follow. The
    // prefix forms the names of the title and the close button inside that dialog.
    const struct Opening {
        const char* link;
        const char* picture;
        const char* dialog;
        const char* prefix;
        const char* title;
    } openings[] = {
        {"snag", "clientSnagEvidencePicture", "clientPhotoPreviewDialog", "clientPhotoPreview",
         "Original snag photo"},
        {"trade-snag", "tradeCompletionThumbnail-1", "actionImagePreviewDialog", "actionImagePreview",
         "Completion photo 1"},
    };
    // The second size is small enough to matter: the pictures are 640 by 400 and 400 by 640, so
    // the upright one is as tall as the 640 window and has to be scaled down to fit.
    for (const QSize window : {QSize(1280, 900), QSize(960, 640)}) {
        for (const Opening& opening : openings) {
            const QString name = QStringLiteral("%1-photo-preview-%2x%3")
                                     .arg(QLatin1String(opening.link))
                                     .arg(window.width())
                                     .arg(window.height());
            // Adds the link type and window size to any failure in this round, for example
            // "snag-photo-preview-1280x900".
            SCOPED_TRACE(name.toStdString());
            auto page = pageFor(opening.link, window.width(), window.height());
            auto* card = page->findChild<QWidget*>(QStringLiteral("clientReviewCard-") + snag);
            ASSERT_NE(card, nullptr);
            auto* picture = card->findChild<QWidget*>(QLatin1String(opening.picture));
            ASSERT_NE(picture, nullptr);
            // Brings the picture into the visible part of the page first, as somebody would before
            // clicking it.
            if (auto* scroll = page->findChild<QScrollArea*>()) {
                scroll->ensureWidgetVisible(picture);
            }
            QTest::mouseClick(picture, Qt::LeftButton, {}, picture->rect().center());
            // The dialog may be deleted when it closes. This pointer then turns null by itself,
            // which the last wait of the round relies on.
            const QPointer<QDialog> preview = waitForDialog(page.get(), opening.dialog);
            ASSERT_TRUE(preview);
            EXPECT_TRUE(preview->isModal());
            EXPECT_EQ(shownText(preview->findChild<QLabel*>(QLatin1String(opening.prefix) +
                                                            QStringLiteral("Title"))),
                      QString::fromUtf8(opening.title));
            // The preview leaves a margin of the window free around it.
            EXPECT_LE(preview->width(), window.width() - 80);
            // With the line above, this allows at most 1200 by 852 in the larger window and 880 by
            // 592 in the smaller one.
            EXPECT_LE(preview->height(), window.height() - 48);
            QTest::qWait(50);
            const QStringList faults = layoutFaults(preview, name);
            EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
            saveScreenshotOver(page.get(), preview, name);
            QTest::mouseClick(
                preview->findChild<QPushButton*>(QLatin1String(opening.prefix) + QStringLiteral("Close")),
                Qt::LeftButton);
            // Either a deleted or a merely hidden dialog counts as closed.
            EXPECT_TRUE(waitFor([&] { return !preview || !preview->isVisible(); }));
        }
    }
}

// The reverse of reporting completion: a snag that arrives with a photo and a comment is sent back
// with both taken away, which is no completion to report.
TEST_F(SnagReviewPageTest, removingEveryPhotoAndClearingTheCommentSendsTheSnagWithoutPhotosOrTradeEntry) {
    const std::string stored = inlineReviewPhoto(120, 90, QColor(0x16, 0xA3, 0x4A));
    const QString snag = addSnag("SG-001", {{"owner_name", "Joinery"},
                                            {"client_journal", Json::array({snagMeta({{"completion_photos", Json::array({stored})},
                                                                                     {"completion_comment", "Fitted"}})})}});
    auto page = pageFor("trade-snag", 900);
    auto* card = page->findChild<QWidget*>(QStringLiteral("clientReviewCard-") + snag);
    auto* comment = card->findChild<QPlainTextEdit*>(QStringLiteral("clientReviewComment"));
    // The comment lives in the metadata entry of the journal and not in a client answer, so this
    // also shows where a trade review reads it from.
    EXPECT_EQ(comment->toPlainText(), QStringLiteral("Fitted")) << "a trade review starts from the completion comment";
    // Selects and deletes by key, so the page hears of the change the way it does when a person
    // empties the field.
    comment->selectAll();
    QTest::keyClick(comment, Qt::Key_Delete);
    QTest::mouseClick(card->findChild<QPushButton*>(QStringLiteral("tradeCompletionRemove-1")), Qt::LeftButton);
    // The submission must not start before the controller has dropped the photo, or it would still
    // be sent.
    ASSERT_TRUE(waitFor([&] { return page->controller().completionPhotos(snag).isEmpty(); }));

    submitTradeUpdate(page.get(), true);
    const Json journal = storedRow(snag)["client_journal"];
    EXPECT_EQ(entriesOfType(journal, "trade"), 0) << journal.dump();
    // The journal is added to and not rewritten: the entry the snag started with stays, and the
    // submission puts a second one after it.
    ASSERT_EQ(entriesOfType(journal, "snag-meta"), 2) << journal.dump();
    // An entry without a photo list and one with an empty list are treated alike, as both mean no
    // photos.
    EXPECT_TRUE(journal.back().value("completion_photos", Json::array()).empty()) << journal.back().dump();
    // Emptying the field does not clear the stored completion comment: the newest entry still
    // carries the earlier text.
    EXPECT_EQ(journal.back()["completion_comment"], "Fitted");
}

// Calls the submission directly, without a page, to send rows the page's own controls are not used
// for. What is checked is the backend's handling of them.
TEST_F(SnagReviewPageTest, theBackendKeepsTheJournalAndRefusesStatusesATradeMayNotSet) {
    // Two earlier entries, one from the contractor and one from the client. Both must come through
    // the submission word for word.
    const Json journal = Json::parse(R"([
        {"type":"contractor","status":"Trade link issued","comment":"Sent","responder":"Site team","created_at":"2026-01-05T09:00:00Z"},
        {"type":"client","status":"Further action required","comment":"Still loose","responder":"Harbour Estates","created_at":"2026-01-06T09:00:00Z"}])");
    const QString open = addSnag("SG-001", {{"status", "Open"}, {"client_journal", journal}});
    // The update tries three things at once: to close the snag, to change what the client wrote,
    // and to add an entry in the contractor's name while leaving out the one that was there.
    const Json rows = Json::array({Json{{"id", open.toStdString()},
                                        {"status", "Closed"},
                                        {"client_journal", Json::parse(R"([
        {"type":"client","status":"Signed off","comment":"Rewritten","responder":"Harbour Estates","created_at":"2026-01-06T09:00:00Z"},
        {"type":"contractor","status":"Closed out","comment":"Forged","responder":"Site team","created_at":"2026-01-07T09:00:00Z"}])")}}});
    // The token is genuine and of the matching type, so what is refused below is refused for its
    // content and not because of the link.
    token = issueReviewLinkToken(fixture, *contractor, project, QStringLiteral("trade-snag"));
    // Runs the coroutine to its end before going on, so the row read next shows the finished
    // submission.
    async::runToCompletion(submitProjectTradeSnagReview(*reviewer, {.projectId = project, .responder = QStringLiteral("Bright Sparks Ltd"),
                                                                    .signature = QStringLiteral("Sam"), .token = token, .updates = rows}));
    const Json row = storedRow(open);
    EXPECT_EQ(row["status"], "Open");
    // The journal still has its two entries: neither the contractor entry from the update nor a
    // new trade entry has been added.
    ASSERT_EQ(row["client_journal"].size(), 2u) << row["client_journal"].dump();
    EXPECT_EQ(row["client_journal"][0]["comment"], "Sent");
    // The client's entry keeps its own wording, although the update sent another text for the same
    // entry type, responder and time.
    EXPECT_EQ(row["client_journal"][1]["comment"], "Still loose");
}

} // namespace CORVANE_UNIT_ID
} // namespace
