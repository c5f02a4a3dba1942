// The bid decision pack and the director's bid gate as their users work them: issuing refuses an
// incomplete pack, the approver is never copied, the gate's support needs its ticks, questions
// change only in the open dialog, and the company template (from the local backend) replaces them.
#include "features/preconstruction/presentation/bid_dialogs/bid_decision_pack_dialog.h"
#include "features/preconstruction/presentation/bid_dialogs/bid_gate_dialog.h"

#include "backend/support/backend_fixture.h"
#include "core/backend/backend_test_client.h"
#include "core/backend/supabase_client.h"
#include "core/state/provider_container.h"
#include "core/theme/corvane_theme.h"
#include "features/auth/data/auth_providers.h"
#include "features/checklist_templates/presentation/bid_gate_templates.h"
#include "features/checklist_templates/presentation/company_checklist_templates.h"
#include "support/screenshot.h"
#include "support/widget_lookup.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace corvane::preconstruction {
namespace {
namespace CORVANE_UNIT_ID {

using corvane::testing::waitFor;

// The id is the user id behind "m-", so "u-olu" becomes member "m-u-olu". The packs and chips
// checked below carry the user id, not this one. Text goes through fromLatin1, so names and titles
// passed in have to stay within Latin-1.
permissions::WorkspaceMember bidMember(const char* userId, const char* name, const char* jobTitle) {
    permissions::WorkspaceMember member;
    member.id = QStringLiteral("m-") + QString::fromLatin1(userId);
    member.userId = QString::fromLatin1(userId);
    member.storedDisplayName = QString::fromLatin1(name);
    // A null title leaves jobTitle as the record was built, which gives the tests a member whose
    // label is the name alone.
    if (jobTitle) {
        member.jobTitle = QString::fromLatin1(jobTitle);
    }
    return member;
}

// Only these few fields are filled. The rest stay at their defaults, and the dialogs' wording for
// absent facts is checked against those gaps. There is no workspace id either; a test that needs
// one sets it on its own copy.
TenderRecord bidTender() {
    TenderRecord tender;
    tender.id = QStringLiteral("00000000-0000-4000-8000-00000000b1d0");
    tender.name = QStringLiteral("Riverside Clinic");
    tender.client = QStringLiteral("Harbour Health");
    tender.tenderValue = 1800000;
    // Counted from the moment of the run, so the return date is twelve days ahead whatever day the
    // tests are run.
    tender.returnDate = DateTime::fromQDateTime(QDateTime::currentDateTime().addDays(12));
    return tender;
}

// Parent window for the dialogs, themed and shown before a test opens anything. It has to be on
// screen first, because the tests judge children by isVisible(), which is false under a hidden
// parent. Declare it at the top of a test so that it outlives the widgets opened over it.
struct BidHost {
    QWidget window;
    BidHost() {
        CorvaneTheme::apply(&window, CorvaneTheme::dark());
        window.resize(1100, 820);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
};

// Finds the first descendant with both this type and this object name, at any depth, and gives
// null if there is none. Most callers use the result directly, so the names passed here must match
// those set in the dialogs.
template<typename T>
T* child(QWidget* root, const char* name) {
    return root->findChild<T*>(QString::fromLatin1(name));
}

// Exact match on the label, for buttons the tests reach by what the user reads. The first match
// wins, and null means no button has that text, so changed wording has to be changed here too.
QPushButton* buttonTexted(QWidget* root, const QString& text) {
    for (QPushButton* candidate : root->findChildren<QPushButton*>()) {
        if (candidate->text() == text) {
            return candidate;
        }
    }
    return nullptr;
}

// Reads the questions from the tick boxes now in the gate, so it shows what is on screen rather
// than the stored checklist. The order is that in which the boxes are found among the gate's
// children, and callers take it as the order of the questions.
QStringList questionTexts(QWidget* gate) {
    QStringList texts;
    for (QCheckBox* tick : gate->findChildren<QCheckBox*>(QStringLiteral("gateQuestionTick"))) {
        texts << tick->text();
    }
    return texts;
}

TEST(BidDecisionPackDialogTest, issuingNeedsEverySectionAndDeclarationAndNeverCopiesTheApprover) {
    BidHost host;
    const QList<permissions::WorkspaceMember> members{bidMember("u-dana", "Dana Director", "Managing Director"),
                                                      bidMember("u-olu", "Olu Okafor", "Operations Director"),
                                                      bidMember("u-pat", "Pat Quinn", nullptr)};
    std::optional<BidDecisionPack> issued;
    bool finished = false;
    // The lambda holds references to this test's locals, and the coroutine reaches them through
    // the lambda object, so both must stay alive until the pack has been awaited. The flag is set
    // after the result is stored: once finished is true, issued can be read.
    auto request = [&]() -> QCoro::Task<void> {
        auto asking = requestBidDecisionPack(&host.window, bidTender(), members, members);
        issued = co_await std::move(asking);
        finished = true;
    };
    // A QCoro task starts running when called, so this opens the dialog and returns at the first
    // suspension. The test then drives the dialog as a user while the request waits.
    auto running = request();
    auto* dialog = qobject_cast<BidDecisionPackDialog*>(corvane::testing::waitForDialog(&host.window, "bidDecisionPackDialog"));
    ASSERT_TRUE(dialog);

    auto* approver = child<QComboBox>(dialog, "packApprover");
    // With nothing chosen yet, the first member offered is the approver.
    EXPECT_EQ(approver->currentText(), QStringLiteral("Dana Director"));
    // The list text is the bare name; the longer label with the job title is kept under this role.
    // Pat, who has no title, gets the name without a separator.
    EXPECT_EQ(approver->itemData(0, Qt::UserRole + 1).toString(), QStringLiteral("Dana Director \u00b7 Managing Director"));
    EXPECT_EQ(approver->itemData(2, Qt::UserRole + 1).toString(), QStringLiteral("Pat Quinn"));
    EXPECT_EQ(approver->toolTip(), QStringLiteral("Dana Director \u00b7 Managing Director"));
    // Three members less the current approver, Dana, leaves two chips in member order.
    EXPECT_EQ(dialog->ccChipUserIds(), (QStringList{QStringLiteral("u-olu"), QStringLiteral("u-pat")}));
    QStringList facts;
    for (QLabel* value : dialog->findChildren<QLabel*>(QStringLiteral("packFactValue"))) {
        facts << value->text();
    }
    // Facts are read by position, so a change in their order breaks these checks. The tender value
    // of 1800000 is shown shortened, as £1.8m.
    EXPECT_EQ(facts.at(0), QStringLiteral("Harbour Health"));
    EXPECT_EQ(facts.at(1), QStringLiteral("\u00a31.8m"));
    EXPECT_EQ(facts.at(3), QStringLiteral("Not yet confirmed"));
    EXPECT_EQ(facts.at(4), QStringLiteral("Not allocated"));
    EXPECT_TRUE(child<QLineEdit>(dialog, "packPreparedBy")->text().isEmpty());
    // The red line is there from the start, before any attempt to issue, because no declaration is
    // ticked yet.
    EXPECT_TRUE(child<QLabel>(dialog, "packDeclarationsMissing")->isVisible());
    corvane::testing::saveScreenshot(dialog, QStringLiteral("bid-decision-pack-top"));

    // Olu is copied, then made approver: gone from the chips and from the pack.
    QPushButton* olu = nullptr;
    for (QPushButton* chip : dialog->findChildren<QPushButton*>(QStringLiteral("packCcChip"))) {
        // Chips are told apart by the user id in their property, which does not depend on label or
        // position.
        if (chip->property("userId") == QStringLiteral("u-olu")) {
            olu = chip;
        }
    }
    ASSERT_TRUE(olu);
    QTest::mouseClick(olu, Qt::LeftButton);
    approver->setFocus();
    // On a closed combo box Down steps from index 0 to 1 by the user's route, which also emits
    // activated; setCurrentIndex would not emit that signal.
    QTest::keyClick(approver, Qt::Key_Down);
    EXPECT_EQ(approver->currentIndex(), 1);
    // The chips follow the new approver: Dana, no longer approving, can be copied again and takes
    // the first place.
    EXPECT_EQ(dialog->ccChipUserIds(), (QStringList{QStringLiteral("u-dana"), QStringLiteral("u-pat")}));
    QTest::mouseClick(buttonTexted(dialog, QStringLiteral("No bid")), Qt::LeftButton);

    // Every declaration ticked, "Prepared by" and the scope (nothing to prefill it from) blank: those
    // fields say so and nothing is issued.
    const QList<QCheckBox*> declarations = dialog->findChildren<QCheckBox*>(QStringLiteral("packDeclaration"));
    ASSERT_EQ(declarations.size(), 3);
    auto* scroll = dialog->findChild<QScrollArea*>(QStringLiteral("preconstructionDialogScroll"));
    ASSERT_TRUE(scroll);
    // Scrolled to the declarations at the foot, as the user ticks them: ticking the last moves nothing.
    const auto settle = [] {
        // One pass is not enough: laying out an inner widget can post a fresh layout request for
        // its parent, so sizes may need several rounds to come to rest.
        for (int pass = 0; pass < 3; ++pass) {
            QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QApplication::processEvents();
        }
    };
    // The scroll range depends on the finished layout, so the maximum is read only after settling.
    // The second call lets the move itself take effect before positions are measured.
    settle();
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    settle();
    // Gives a position relative to the visible area rather than the scrolled content, so it
    // changes when the view scrolls as well as when the layout shifts.
    const auto placeInView = [scroll](QWidget* widget) { return widget->mapTo(scroll->viewport(), QPoint(0, 0)); };
    const QPoint lastBefore = placeInView(declarations.last());
    for (QCheckBox* declaration : declarations) {
        // A check box responds only over its indicator and text. The middle of a wide box can lie
        // beyond both, so the click goes near the left edge at half height.
        QTest::mouseClick(declaration, Qt::LeftButton, {}, QPoint(8, declaration->height() / 2));
    }
    settle();
    // Ticking the last box also makes the red line go, which is the moment the content could jump
    // under the pointer.
    EXPECT_EQ(placeInView(declarations.last()).y(), lastBefore.y()) << "the list stays where it was while ticking";
    EXPECT_FALSE(child<QLabel>(dialog, "packDeclarationsMissing")->isVisible());
    auto* issue = child<QPushButton>(dialog, "packIssue");
    QTest::mouseClick(issue, Qt::LeftButton);
    // There is no event to wait for when nothing should happen, so a fixed pause gives the dialog
    // time to close or scroll before it is checked.
    QTest::qWait(50);
    EXPECT_TRUE(dialog->isVisible());
    // The first thing to mend comes into view, however far down the press was made.
    const auto inView = [scroll, &placeInView](QWidget* widget) {
        return scroll->viewport()->rect().contains(QRect(placeInView(widget), widget->size()));
    };
    EXPECT_TRUE(inView(child<QLineEdit>(dialog, "packPreparedBy"))) << "Prepared by is brought into view";
    EXPECT_TRUE(inView(child<QLabel>(dialog, "packPreparedByMessage")));
    EXPECT_EQ(child<QLabel>(dialog, "packPreparedByMessage")->text(), QStringLiteral("Complete this section before issuing the pack."));
    EXPECT_TRUE(child<QLabel>(dialog, "packPreparedByMessage")->isVisible());
    EXPECT_TRUE(child<QLabel>(dialog, "packScopeMessage")->isVisible());
    // The summary was filled in from the tender when the dialog opened, so it is not among the
    // sections to complete.
    EXPECT_FALSE(child<QLabel>(dialog, "packExecutiveSummaryMessage")->isVisible());

    // Filled, one declaration unticked: no field message, the red line, still open.
    QTest::keyClicks(child<QLineEdit>(dialog, "packPreparedBy"), QStringLiteral("  Sam Price, Estimator  "));
    auto* scope = child<QPlainTextEdit>(dialog, "packScope");
    QTest::keyClicks(scope, QStringLiteral("Healthcare new build, two-stage"));
    QTest::mouseClick(declarations.at(1), Qt::LeftButton, {}, QPoint(8, declarations.at(1)->height() / 2));
    // Back to the top first, so that finding the red line in view afterwards shows that the press
    // brought it there.
    scroll->verticalScrollBar()->setValue(0);
    QTest::mouseClick(issue, Qt::LeftButton);
    QTest::qWait(50);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(inView(child<QLabel>(dialog, "packDeclarationsMissing"))) << "the declarations' red line is brought into view";
    // Goes by the ending of the object name, so every section message is covered, including that
    // of a section added later under the same naming.
    for (QLabel* message : dialog->findChildren<QLabel*>()) {
        if (message->objectName().endsWith(QStringLiteral("Message"))) {
            EXPECT_FALSE(message->isVisible()) << message->objectName().toStdString();
        }
    }
    EXPECT_TRUE(child<QLabel>(dialog, "packDeclarationsMissing")->isVisible());
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    corvane::testing::saveScreenshot(dialog, QStringLiteral("bid-decision-pack-declarations"));

    // Ticks the middle declaration again, so all three are set and every section has text: the
    // third press is the one that issues.
    QTest::mouseClick(declarations.at(1), Qt::LeftButton, {}, QPoint(8, declarations.at(1)->height() / 2));
    QTest::mouseClick(issue, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return finished; }));
    ASSERT_TRUE(issued);
    EXPECT_EQ(issued->approver, QStringLiteral("Olu Okafor"));
    EXPECT_EQ(issued->approverUserId, QStringLiteral("u-olu"));
    // Olu was the only chip pressed and is now the approver, so nobody is left to copy. Dana and
    // Pat were offered but not chosen.
    EXPECT_TRUE(issued->ccRecipients.isEmpty());
    EXPECT_EQ(issued->preparedBy, QStringLiteral("Sam Price, Estimator"));
    EXPECT_EQ(issued->scopeAndProcurement, QStringLiteral("Healthcare new build, two-stage"));
    EXPECT_EQ(issued->recommendation, BidPackRecommendation::noBid);
    EXPECT_TRUE(issued->executiveSummary.startsWith(QStringLiteral("Riverside Clinic for Harbour Health.")));
}

TEST(BidGateDialogTest, supportNeedsItsTicksAndQuestionEditsStayInTheDialog) {
    BidHost host;
    ProviderContainer container;
    TenderRecord tender = bidTender();
    BidDecisionPack stored;
    stored.recommendation = BidPackRecommendation::bid;
    stored.executiveSummary = QStringLiteral("Repeat client, two-stage design and build.");
    stored.commercialPosition = QStringLiteral("Current tender value \u00a31.8m.");
    // The gate takes the pack from the tender, where it is stored as JSON text under this key.
    // Writing it through the pack's own toJson keeps the test on the format the app uses.
    tender.workflowExceptions.insert(QStringLiteral("bid_decision_pack"), json::dump(stored.toJson(tender)));

    std::optional<BidGateResponse> response;
    bool finished = false;
    auto request = [&]() -> QCoro::Task<void> {
        auto asking = requestBidGateResponse(&host.window, container, tender);
        response = co_await std::move(asking);
        finished = true;
    };
    auto running = request();
    auto* gate = qobject_cast<BidGateDialog*>(corvane::testing::waitForDialog(&host.window, "bidGateDialog"));
    ASSERT_TRUE(gate);
    QStringList lines;
    for (QLabel* value : gate->findChildren<QLabel*>(QStringLiteral("gatePackLineValue"))) {
        lines << value->text();
    }
    // Six lines in fixed order: the recommendation, the two texts set above, then three sections
    // left blank, which read "Not recorded".
    EXPECT_EQ(lines, (QStringList{QStringLiteral("Bid"), QStringLiteral("Repeat client, two-stage design and build."),
                                  QStringLiteral("Current tender value \u00a31.8m."), QStringLiteral("Not recorded"),
                                  QStringLiteral("Not recorded"), QStringLiteral("Not recorded")}));
    EXPECT_FALSE(gate->findChild<QWidget*>(QStringLiteral("gateTemplates"))) << "no workspace id";
    QPushButton* support = gate->supportButton();
    EXPECT_EQ(support->text(), QStringLiteral("\u2696  Support bid \u00b7 0/5 checks"));
    EXPECT_FALSE(support->isEnabled());
    corvane::testing::saveScreenshot(gate, QStringLiteral("bid-gate-with-pack"));

    // Looks the boxes up afresh on each call, so no pointer is kept across an edit, which may
    // replace the rows.
    const auto ticks = [&] { return gate->findChildren<QCheckBox*>(QStringLiteral("gateQuestionTick")); };
    // These three ticks are followed to the end of the test. Editing question 0 leaves 2 and 4,
    // removing question 2 leaves the last, and that one is the single [Yes] in the notes.
    for (int index : {0, 2, 4}) {
        QTest::mouseClick(ticks().at(index), Qt::LeftButton, {}, QPoint(8, ticks().at(index)->height() / 2));
    }
    EXPECT_EQ(support->text(), QStringLiteral("\u2696  Support bid \u00b7 3/5 checks"));
    // Three of five is enough for support; the edit below brings it to two of five, which is not.
    EXPECT_TRUE(support->isEnabled());

    // Saving a ticked question unchanged unticks it.
    QTest::mouseClick(gate->findChildren<QToolButton*>(QStringLiteral("gateQuestionEdit")).at(0), Qt::LeftButton);
    auto* question = qobject_cast<BidGateQuestionDialog*>(corvane::testing::waitForDialog(gate, "gateQuestionDialog"));
    ASSERT_TRUE(question);
    EXPECT_EQ(question->heading()->text(), QStringLiteral("Edit company question"));
    EXPECT_EQ(question->field()->toPlainText(), QStringLiteral("Known scope and opportunity evidence reviewed"));
    corvane::testing::saveScreenshot(question, QStringLiteral("bid-gate-question-dialog"));
    QTest::mouseClick(child<QPushButton>(question, "gateQuestionSave"), Qt::LeftButton);
    // The next question dialog has the same object name, so this one must be gone before the test
    // looks for another.
    ASSERT_TRUE(waitFor([&] { return !gate->findChild<BidGateQuestionDialog*>(); }));
    EXPECT_EQ(support->text(), QStringLiteral("\u2696  Support bid \u00b7 2/5 checks"));
    EXPECT_FALSE(support->isEnabled());

    // A question of spaces is not saved; a new one goes last; a copy of one adds nothing.
    QTest::mouseClick(child<QPushButton>(gate, "gateAddQuestion"), Qt::LeftButton);
    question = qobject_cast<BidGateQuestionDialog*>(corvane::testing::waitForDialog(gate, "gateQuestionDialog"));
    ASSERT_TRUE(question);
    EXPECT_EQ(question->heading()->text(), QStringLiteral("Add company question"));
    // A question not yet in the list has nothing to remove, so that button is absent here and
    // present when editing.
    EXPECT_FALSE(question->findChild<QPushButton*>(QStringLiteral("gateQuestionRemove")));
    QTest::keyClicks(question->field(), QStringLiteral("   "));
    QTest::mouseClick(child<QPushButton>(question, "gateQuestionSave"), Qt::LeftButton);
    QTest::qWait(50);
    EXPECT_TRUE(question->isVisible());
    // Set as a whole rather than typed, so the limit is shown to hold for text arriving at once:
    // 520 characters are cut to 500.
    question->field()->setPlainText(QString(520, QLatin1Char('q')));
    EXPECT_EQ(question->field()->toPlainText().size(), 500);
    EXPECT_EQ(child<QLabel>(question, "gateQuestionCounter")->text(), QStringLiteral("500/500"));
    question->field()->setPlainText(QStringLiteral("  Insurance confirmed "));
    QTest::mouseClick(child<QPushButton>(question, "gateQuestionSave"), Qt::LeftButton);
    // Five questions and the new one make six. The two ticks stand, so only the total in the
    // button's text changes.
    ASSERT_TRUE(waitFor([&] { return questionTexts(gate).size() == 6; }));
    EXPECT_EQ(questionTexts(gate).last(), QStringLiteral("Insurance confirmed"));
    EXPECT_EQ(support->text(), QStringLiteral("\u2696  Support bid \u00b7 2/6 checks"));

    // Removing one drops it and its tick.
    QTest::mouseClick(gate->findChildren<QToolButton*>(QStringLiteral("gateQuestionEdit")).at(2), Qt::LeftButton);
    question = qobject_cast<BidGateQuestionDialog*>(corvane::testing::waitForDialog(gate, "gateQuestionDialog"));
    ASSERT_TRUE(question);
    QTest::mouseClick(child<QPushButton>(question, "gateQuestionRemove"), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return questionTexts(gate).size() == 5; }));
    EXPECT_EQ(support->text(), QStringLiteral("\u2696  Support bid \u00b7 1/5 checks"));

    QTest::keyClicks(child<QPlainTextEdit>(gate, "gateNotes"), QStringLiteral(" Subject to contract review "));
    // Support is disabled at one tick of five, yet "No bid" still goes through: the ticks hold
    // back support only.
    QTest::mouseClick(child<QPushButton>(gate, "gateNoBid"), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return finished; }));
    ASSERT_TRUE(response);
    EXPECT_EQ(response->decision, BidGateDecision::noBid);
    // The trimmed notes come first, then the heading, then one line for each question in the
    // gate's present order. The removed question is not listed and the added one is last.
    EXPECT_EQ(response->notes, QStringLiteral("Subject to contract review\nChecklist reviewed:\n"
                                              "[Not confirmed] Known scope and opportunity evidence reviewed\n"
                                              "[Not confirmed] Pre-construction capacity provisionally confirmed\n"
                                              "[Not confirmed] Known commercial risk and likely contract route reviewed\n"
                                              "[Yes] Client and relationship route considered\n"
                                              "[Not confirmed] Insurance confirmed"));

    // Without a stored pack there is no summary.
    finished = false;
    tender.workflowExceptions.clear();
    auto again = request();
    gate = qobject_cast<BidGateDialog*>(corvane::testing::waitForDialog(&host.window, "bidGateDialog"));
    ASSERT_TRUE(gate);
    EXPECT_FALSE(gate->findChild<QWidget*>(QStringLiteral("gatePackSummary")));
    corvane::testing::saveScreenshot(gate, QStringLiteral("bid-gate-without-pack"));
    QTest::keyClick(gate, Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return finished; }));
    // The variable still held the first answer until now, so finding it empty shows that Escape
    // returned no response and overwrote it.
    EXPECT_FALSE(response);
}

TEST(BidGateDialogTest, theCompanyTemplateFromTheBackendReplacesTheQuestionsAndClearsTicks) {
    using namespace corvane::testing;
    checklist_templates::registerBidGateTemplates();
    const BackendFixture fixture;
    const TestUser owner = fixture.createUser(QStringLiteral("gate-owner"));
    const QString workspaceId = fixture.createWorkspace(owner, QStringLiteral("Gate Co"));
    // One template row for this workspace with two items, whose titles should become the gate's
    // questions.
    fixture.insert(QStringLiteral("company_checklist_templates"),
                   Json{{"workspace_id", workspaceId.toStdString()}, {"sheet_key", "tender:bid-no-bid"},
                        {"entries", Json::array({Json{{"kind", "item"}, {"title", "Site visited"}},
                                                 Json{{"kind", "item"}, {"title", "Budget approved"}}})}});
    backend::SupabaseClientOptions options;
    options.url = QUrl(BackendEnvironment::get().url);
    options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
    backend::SupabaseClient client(options);
    // Requests from this client carry the owner's token, so the template is read as the user who
    // created the workspace.
    callAs(client, owner.token);
    ProviderContainer container;
    // The container is given a pointer to the client. The client is declared first and so is
    // destroyed after the container.
    container.overrideWithValue(auth::supabaseProvider, &client);

    BidHost host;
    TenderRecord tender = bidTender();
    // This id is what sets the gate apart from the one in the test above, where no template
    // control appears.
    tender.workspaceId = workspaceId;
    // Built here rather than through requestBidGateResponse, so the test can read the checklist
    // itself and decides when the gate is deleted.
    auto* gate = new BidGateDialog(&host.window, container, tender);
    auto shown = showPreconstructionDialog(gate);
    ASSERT_TRUE(corvane::testing::waitForDialog(&host.window, "bidGateDialog"));
    // One tick is made first, so that the count has something to lose when the template is
    // applied.
    QTest::mouseClick(gate->findChildren<QCheckBox*>(QStringLiteral("gateQuestionTick")).at(0), Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_EQ(gate->checklist().tickedCount(), 1);
    auto* templates = gate->findChild<checklist_templates::CompanyChecklistTemplates*>();
    ASSERT_TRUE(templates);
    // A click on a disabled button does nothing, so the test waits until the control allows it.
    ASSERT_TRUE(waitFor([&] { return templates->applyButton()->isEnabled(); }));
    QTest::mouseClick(templates->applyButton(), Qt::LeftButton);
    QDialog* picker = waitForDialog(gate, "applyTemplateDialog");
    ASSERT_TRUE(picker);
    // Nothing is picked by hand, so both items arriving depends on the picker opening with them
    // already selected.
    QTest::mouseClick(buttonTexted(picker, QStringLiteral("Add selected")), Qt::LeftButton);
    // An exact comparison: the five earlier questions must be gone, not followed by the two new
    // ones.
    ASSERT_TRUE(waitFor([&] { return questionTexts(gate) == QStringList{QStringLiteral("Site visited"), QStringLiteral("Budget approved")}; }));
    EXPECT_EQ(gate->checklist().tickedCount(), 0);
    EXPECT_EQ(gate->supportButton()->text(), QStringLiteral("\u2696  Support bid \u00b7 0/2 checks"));
    corvane::testing::saveScreenshot(gate, QStringLiteral("bid-gate-company-template"));
    // The gate is closed and then deleted by hand, while the container and client it was built to
    // use still exist.
    gate->reject();
    delete gate;
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::preconstruction
