// The Financial Statement page's state without its window, on the fake clock and against the
// local backend: drafts, debounced saves, following changes made elsewhere, refused saves and
// what a page that closes mid-save leaves behind.
#include "features/commercial/presentation/statement_page_company.h"

#include "core/async/tasks.h"
#include "features/commercial/presentation/commercial_page_controller.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace corvane::commercial {
namespace {
namespace CORVANE_UNIT_ID {

using namespace std::chrono_literals;
using testing::StatementPageCompany;
using testing::awaitTask;
using testing::waitFor;

// The full wording is compared twice in the refused save: after a prefix in the message, and on
// its own as the controller's conflict text.
const char* const kChangedSinceOpened =
    "This Financial Statement has changed since it was opened. This may include an earlier save or a background "
    "update. Reload the latest version before saving again.";

// A small document whose VAT rate serves as its marker: the tests tell versions apart by the rate
// alone. The rate is text, since a number there makes the document unreadable, as a later test
// shows.
Json documentWithVat(const char* vat) {
    return Json{{"vat_rate", vat},
                {"variations", Json::array({Json{{"id", 1}, {"item", "1"}, {"add", "100"}, {"financial_statement_id", "project-statement"}}})}};
}

// Drives the controller with no page around it. Two kinds of time are in play: the fake clock,
// moved by pass(), and real time, spent in waitFor() while the backend answers.
class CommercialPageControllerTest : public ::testing::Test {
protected:
    // The connection is a parameter so that the live tests can derive from this fixture and differ
    // in nothing else.
    explicit CommercialPageControllerTest(StatementPageCompany::Connection connection = StatementPageCompany::Connection::ThroughProxy)
        : m_company(connection) {}

    // The page's controller opened on the project, once its first load is done.
    std::unique_ptr<CommercialPageController> open(const QString& projectId) {
        // Returns after the first load has finished, so a test can read the statement straight
        // away. Tests that look at the state during loading, or before it, have to build the
        // controller themselves.
        auto controller = std::make_unique<CommercialPageController>(m_company.container, projectId);
        const projects::Project project = m_company.loadProject(projectId);
        awaitTask(controller->ensureLoaded(project));
        return controller;
    }
    // Passes fake time in small steps, letting the event loop run in between.
    void pass(std::chrono::milliseconds time) {
        // Only fake time passes here. A delayed save becomes due through this call, but its reply
        // still needs real time, so tests follow it with a wait.
        m_company.clock.advance(time);
        QApplication::processEvents();
    }
    // True once nothing is being sent and nothing is waiting. A refused save ends this way too, so
    // callers check the stored document or the conflict text to learn how it went.
    static bool waitUntilSaved(CommercialPageController& controller) {
        return waitFor([&] { return !controller.isSaving() && !controller.hasPendingSave(); });
    }
    // Gives an empty string for anything that is not an object, such as a draft that does not
    // exist. A rate stored as a number would throw, so this is for documents with the rate as
    // text.
    static QString vatOf(const Json& document) {
        return document.is_object() ? QString::fromStdString(document.value("vat_rate", std::string())) : QString();
    }

    StatementPageCompany m_company;
};

// Uses the direct connection, for the tests in which the controller follows the row while it is
// open.
class CommercialPageLiveTest : public CommercialPageControllerTest {
protected:
    CommercialPageLiveTest() : CommercialPageControllerTest(StatementPageCompany::Connection::Direct) {}
};

// Five edits, three of the rate and two of the valuations, end in one save. The first four steps
// cover 1,249 ms of fake time with no save, which shows that an edit starts the 650 ms again.
TEST_F(CommercialPageControllerTest, threeEditsMakeThreeDraftsAndOneSaveAfterTheLastThatReportsTheTotal) {
    const QString site = m_company.project(Json{{"current_valuation", 99}});
    m_company.storeRow(site, documentWithVat("20"));
    auto controller = open(site);
    ASSERT_TRUE(controller->isInSync());
    // Counted as a difference from here, so whatever was sent before the edits does not matter.
    const int savesBefore = m_company.statementSaves();

    for (const char* vat : {"5", "10", "12.5"}) {
        controller->setVatRate(QString::fromUtf8(vat));
        EXPECT_EQ(vatOf(StatementPageCompany::draft(site)), QString::fromUtf8(vat)) << "the draft follows every edit";
        EXPECT_FALSE(controller->isInSync());
        pass(200ms);
    }
    ASSERT_EQ(controller->statement().valuationEntries.size(), 1u) << "seeded from the project's valuation";
    // The value is a sum written as text: 2 x 250 comes to the 500 expected in the project's
    // column at the end, in place of the 99 it started with.
    controller->updateValuationEntry(controller->statement().valuationEntries.front()->id,
                                     [](CommercialValuationEntry& entry) { entry.value = QStringLiteral("2 x 250"); });
    controller->addValuationEntry();
    pass(649ms);
    // The condition is never true, so this simply spends 200 ms of real time in which a save sent
    // too early would reach the backend and be counted.
    waitFor([] { return false; }, 200);
    EXPECT_EQ(m_company.statementSaves(), savesBefore) << "nothing is sent before 650 ms have passed since the last edit";
    EXPECT_FALSE(controller->isSaving());

    // 649 + 1 makes the 650 ms since the last edit, and the save starts on that millisecond.
    pass(1ms);
    EXPECT_TRUE(controller->isSaving());
    ASSERT_TRUE(waitUntilSaved(*controller));
    EXPECT_EQ(m_company.statementSaves(), savesBefore + 1);
    EXPECT_TRUE(controller->isInSync());
    const Json stored = m_company.storedDocument(site);
    EXPECT_EQ(vatOf(stored), QStringLiteral("12.5"));
    // The revision the document was read under is kept on the device for comparing; it is not
    // written into the stored document.
    EXPECT_FALSE(stored.contains("__corvane_read_revision"));
    EXPECT_EQ(stored["valuation_invoice_entries"][0]["description"], "Valuation 1");
    EXPECT_EQ(stored["valuation_invoice_entries"][1]["description"], "Valuation 2");
    EXPECT_TRUE(stored["document_defaults"].is_object()) << "the company's defaults travel with the document";
    // The controller takes over the revision of its own save. With the old one, its next save
    // would be refused as a conflict.
    EXPECT_TRUE(m_company.rowHasRevision(site, *controller->statement().readRevision));
    EXPECT_EQ(m_company.column(site, QStringLiteral("current_valuation")).toDouble(), 500.0)
        << "the project's current valuation is the saved total";
    EXPECT_TRUE(waitFor([&] { return StatementPageCompany::draft(site).is_null(); })) << "a clean save drops the draft";
}

// Covers the time a save is under way: a press then is ignored, while an edit then is kept and
// gets a save of its own.
TEST_F(CommercialPageControllerTest, aPressDuringASaveDoesNothingAndAnEditDuringItIsSavedAfterIt) {
    const QString site = m_company.project();
    m_company.storeRow(site, documentWithVat("20"));
    auto controller = open(site);
    const int savesBefore = m_company.statementSaves();

    controller->setVatRate(QStringLiteral("5"));
    // While the document is on its way: a second press, then an edit.
    m_company.whenStatementSaveArrives([&] {
        // Runs when the document has left the controller but no reply has come back. The hook must
        // be in place before save() is called.
        EXPECT_TRUE(controller->isSaving());
        controller->save();
        controller->setVatRate(QStringLiteral("7"));
    });
    // Saves at once without waiting for the 650 ms of the edit above, and takes that waiting save
    // with it, so the same edit is not sent twice.
    controller->save();
    ASSERT_TRUE(controller->isSaving());
    EXPECT_FALSE(controller->hasPendingSave()) << "the save takes over the waiting one";
    // Waits for the sending alone. The edit to 7 has a save waiting, and with the fake clock
    // standing still waitUntilSaved() would not come true.
    ASSERT_TRUE(waitFor([&] { return !controller->isSaving(); }));
    EXPECT_EQ(m_company.statementSaves(), savesBefore + 1) << "the press during the save sent nothing";
    // The row holds 5, the rate at the moment of sending, not the 7 typed while it was on its way.
    EXPECT_EQ(vatOf(m_company.storedDocument(site)), QStringLiteral("5"));
    EXPECT_FALSE(controller->isInSync());
    EXPECT_TRUE(controller->hasPendingSave()) << "the edit made during the save is saved after it";
    EXPECT_EQ(vatOf(StatementPageCompany::draft(site)), QStringLiteral("7")) << "the draft stays until a clean save";

    pass(650ms);
    ASSERT_TRUE(waitUntilSaved(*controller));
    EXPECT_EQ(m_company.statementSaves(), savesBefore + 2);
    EXPECT_EQ(vatOf(m_company.storedDocument(site)), QStringLiteral("7"));
    EXPECT_TRUE(controller->isInSync());
    EXPECT_TRUE(waitFor([&] { return StatementPageCompany::draft(site).is_null(); }));
}

// A page closed before its save is due sends nothing, and the edit survives as a draft on the
// device.
TEST_F(CommercialPageControllerTest, closingWithinTheDelaySendsNothingAndReopeningShowsTheDraft) {
    const QString site = m_company.project();
    m_company.storeRow(site, documentWithVat("20"));
    auto controller = open(site);
    const int savesBefore = m_company.statementSaves();
    controller->setVatRate(QStringLiteral("17.5"));
    // 600 ms is short of the 650 ms, so the save is still waiting when the page closes.
    pass(600ms);
    ASSERT_TRUE(BackgroundSync::hasDrafts());
    controller.reset();
    EXPECT_FALSE(BackgroundSync::hasDrafts()) << "the closed page leaves the background sync";
    // Goes well past the moment the save would have been due, then spends real time, so a timer
    // that outlived the controller would be noticed.
    pass(2000ms);
    waitFor([] { return false; }, 200);
    EXPECT_EQ(m_company.statementSaves(), savesBefore);
    EXPECT_EQ(vatOf(m_company.storedDocument(site)), QStringLiteral("20"));

    auto reopened = open(site);
    // The draft's 17.5 is shown although the row still holds 20, and it counts as unsaved work.
    EXPECT_EQ(reopened->statement().vatRate, QStringLiteral("17.5"));
    EXPECT_FALSE(reopened->isInSync());
    EXPECT_TRUE(reopened->hasUnsavedWork());
}

TEST_F(CommercialPageControllerTest, aCachedDocumentShowsAtOnceThenTheRowsWhenItDiffers) {
    const QString site = m_company.project();
    m_company.storeRow(site, documentWithVat("20"));
    // The cached copy differs from the row in both rate and revision, so the switch from one to
    // the other can be seen.
    Json cached = documentWithVat("1");
    cached["__corvane_read_revision"] = "2020-01-01T00:00:00+00:00";
    awaitTask(writeAppSetting(commercialStatementCacheKey(site), json::dump(cached)));

    // Built directly and not through open(), which would return only after the row had already
    // replaced the cached copy.
    CommercialPageController controller(m_company.container, site);
    const projects::Project project = m_company.loadProject(site);
    // The task starts running when it is called and is not awaited yet, so the next lines see the
    // state it has reached at its first wait.
    QCoro::Task<void> loading = controller.ensureLoaded(project);
    EXPECT_FALSE(controller.isLoading()) << "the device's copy needs no wait";
    EXPECT_EQ(controller.statement().vatRate, QStringLiteral("1"));
    EXPECT_TRUE(controller.isInSync());
    ASSERT_TRUE(waitFor([&] { return controller.statement().vatRate == u"20"; }));
    EXPECT_TRUE(m_company.rowHasRevision(site, *controller.statement().readRevision));
    // Lets the load finish before the controller goes out of scope, since the coroutine works on
    // that controller.
    awaitTask(std::move(loading));
}

TEST_F(CommercialPageControllerTest, linesWithoutAStatementJoinTheFirstAndTheProjectsValuationSeedsTheSchedule) {
    const QString site = m_company.project(Json{{"purchase_order_value", 250000}, {"current_valuation", 12500}});
    // One line has no statement id and the other a blank one. Both count as belonging to no
    // statement and are moved to the first.
    m_company.storeRow(site, Json{{"provisional_sums", Json::array({Json{{"id", 1}, {"item", "1"}}})},
                                  {"variations", Json::array({Json{{"id", 2}, {"item", "1"}, {"financial_statement_id", " "}}})}});
    auto controller = open(site);
    EXPECT_EQ(controller->selectedFinancialStatementId(), QStringLiteral("main-works"));
    EXPECT_EQ(controller->statement().provisionalSums[0]->financialStatementId, QStringLiteral("main-works"));
    EXPECT_EQ(controller->statement().variations[0]->financialStatementId, QStringLiteral("main-works"));
    ASSERT_EQ(controller->statement().valuationEntries.size(), 1u);
    EXPECT_EQ(controller->statement().valuationEntries[0]->description, QStringLiteral("Valuation 1"));
    EXPECT_EQ(controller->statement().valuationEntries[0]->value, QStringLiteral("12500"));

    // A project valued at 0 seeds nothing: that 0 is what a save without entries reports.
    const QString unvalued = m_company.project(Json{{"current_valuation", 0}});
    // The controller lives until the end of this statement, long enough for the check.
    EXPECT_TRUE(open(unvalued)->statement().valuationEntries.empty());
}

// Someone else's save makes the controller's revision out of date. The edit must neither overwrite
// that save nor be lost, and it goes only when the person asks for a reload.
TEST_F(CommercialPageControllerTest, aRefusedSaveNamesTheConflictKeepsTheDraftAndReloadingDropsIt) {
    const QString site = m_company.project();
    m_company.storeRow(site, documentWithVat("20"));
    auto controller = open(site);
    QStringList messages;
    QObject::connect(controller.get(), &CommercialPageController::messageRequested,
                     [&](const QString& text) { messages << text; });
    // Done after open(), so the controller still holds the earlier revision when it saves.
    m_company.saveElsewhere(site, documentWithVat("15"));

    controller->setVatRate(QStringLiteral("5"));
    pass(650ms);
    // A refusal also leaves no save waiting: the controller does not try again by itself with a
    // revision that is already out of date.
    ASSERT_TRUE(waitUntilSaved(*controller));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QStringLiteral("Financial Statement could not be saved: ") + QString::fromUtf8(kChangedSinceOpened));
    EXPECT_EQ(controller->conflictText(), QString::fromUtf8(kChangedSinceOpened));
    EXPECT_EQ(vatOf(StatementPageCompany::draft(site)), QStringLiteral("5"));
    EXPECT_EQ(controller->statement().vatRate, QStringLiteral("5"));
    EXPECT_TRUE(BackgroundSync::hasDrafts());
    EXPECT_EQ(vatOf(m_company.storedDocument(site)), QStringLiteral("15"));

    // Takes the stored 15, drops the draft holding 5 and clears the conflict. The controller now
    // holds the current revision, which lets the save of 16 below go through.
    awaitTask(controller->reloadLatest());
    EXPECT_TRUE(StatementPageCompany::draft(site).is_null());
    EXPECT_EQ(controller->statement().vatRate, QStringLiteral("15"));
    EXPECT_FALSE(controller->conflictText());
    EXPECT_TRUE(controller->isInSync());
    EXPECT_FALSE(BackgroundSync::hasDrafts()) << "the draft guard is clear again";
    controller->setVatRate(QStringLiteral("16"));
    pass(650ms);
    ASSERT_TRUE(waitUntilSaved(*controller));
    EXPECT_EQ(vatOf(m_company.storedDocument(site)), QStringLiteral("16")) << "saving goes on from the reloaded revision";
}

// The controller is destroyed from inside the hook, while its save is on the way. What becomes of
// the draft depends on whether anything was edited after the document was sent.
TEST_F(CommercialPageControllerTest, aSaveThatFinishesAfterThePageClosedLeavesADraftThatStillSaves) {
    const QString site = m_company.project();
    m_company.storeRow(site, documentWithVat("20"));

    // Nothing edited during the save: the draft goes.
    auto first = open(site);
    first->setVatRate(QStringLiteral("5"));
    // The row still receives the 5, and the draft is cleared although the page that wrote it no
    // longer exists.
    m_company.whenStatementSaveArrives([&] { first.reset(); });
    first->save();
    ASSERT_TRUE(waitFor([&] { return vatOf(m_company.storedDocument(site)) == u"5"; }));
    EXPECT_FALSE(first);
    EXPECT_TRUE(waitFor([&] { return StatementPageCompany::draft(site).is_null(); }));

    // Edited during the save: the draft keeps the later edit under the revision just saved.
    auto second = open(site);
    second->setVatRate(QStringLiteral("6"));
    m_company.whenStatementSaveArrives([&] {
        // The order matters: the edit has to reach the draft before the controller is gone.
        second->setVatRate(QStringLiteral("7"));
        second.reset();
    });
    second->save();
    ASSERT_TRUE(waitFor([&] { return vatOf(m_company.storedDocument(site)) == u"6"; }));
    EXPECT_FALSE(second);
    // The draft was written under the revision before this save. It has to be moved to the new
    // one, or saving it after reopening would be refused as a conflict with the page's own earlier
    // save.
    ASSERT_TRUE(waitFor([&] {
        const Json draft = StatementPageCompany::draft(site);
        return draft.is_object() && draft["__corvane_read_revision"].is_string() &&
               m_company.rowHasRevision(site, QString::fromStdString(draft["__corvane_read_revision"].get<std::string>()));
    }));
    EXPECT_EQ(vatOf(StatementPageCompany::draft(site)), QStringLiteral("7"));

    auto reopened = open(site);
    EXPECT_EQ(reopened->statement().vatRate, QStringLiteral("7"));
    reopened->save();
    ASSERT_TRUE(waitUntilSaved(*reopened));
    // No conflict, because the reopened page saves under the revision the draft was given above.
    EXPECT_FALSE(reopened->conflictText());
    EXPECT_EQ(vatOf(m_company.storedDocument(site)), QStringLiteral("7"));
}

TEST_F(CommercialPageControllerTest, anUnreadableDocumentIsShownAndNeverOverwritten) {
    const QString site = m_company.project();
    // The rate is a number where text is expected. That alone makes the document unreadable, and
    // the error names the field.
    m_company.storeRow(site, Json{{"vat_rate", 20}, {"variations", Json::array()}});
    // The whole row is kept, not just the document, so a write that left the content alone but
    // changed the revision would show up too.
    const Json before = m_company.row(site);
    auto controller = open(site);
    ASSERT_TRUE(controller->readError());
    EXPECT_TRUE(controller->readError()->contains(QStringLiteral("vat_rate"))) << controller->readError()->toStdString();
    EXPECT_FALSE(controller->hasUnsavedWork());
    EXPECT_FALSE(BackgroundSync::hasDrafts());

    // An edit, a new line and a press on save are all tried. None may start a save or write a
    // draft, since a save from this state would replace a document that could not be read.
    controller->setVatRate(QStringLiteral("5"));
    controller->addLine(CommercialSectionType::Variations);
    controller->save();
    pass(2000ms);
    waitFor([] { return false; }, 200);
    EXPECT_FALSE(controller->isSaving());
    EXPECT_TRUE(StatementPageCompany::draft(site).is_null());
    EXPECT_EQ(m_company.row(site), before);

    // A readable document stored later replaces the notice at the next refresh.
    m_company.saveElsewhere(site, documentWithVat("20"));
    awaitTask(BackgroundSync::refresh());
    EXPECT_FALSE(controller->readError());
    EXPECT_EQ(controller->statement().vatRate, QStringLiteral("20"));
}

// A save elsewhere with the same content gives the row a new revision. The controller takes the
// revision and leaves everything else alone, so the page is not redrawn for nothing.
TEST_F(CommercialPageControllerTest, anEqualDocumentOnlyUpdatesTheRevision) {
    const QString site = m_company.project();
    m_company.storeRow(site, documentWithVat("20"));
    auto controller = open(site);
    // This text and the line's id are kept to show that the document was not applied a second
    // time.
    const std::optional<QString> applied = controller->lastAppliedText();
    const qint64 lineId = controller->statement().variations[0]->id;
    int redraws = 0;
    QObject::connect(controller.get(), &CommercialPageController::changed, [&] { ++redraws; });

    m_company.saveElsewhere(site, m_company.storedDocument(site));
    awaitTask(BackgroundSync::refresh());
    EXPECT_TRUE(m_company.rowHasRevision(site, *controller->statement().readRevision));
    EXPECT_EQ(controller->lastAppliedText(), applied);
    EXPECT_EQ(controller->statement().variations[0]->id, lineId);
    EXPECT_EQ(redraws, 0) << "nothing changed that the page shows";

    // This is why the revision has to be followed even when nothing else changed: under the old
    // one this save would be refused.
    controller->setVatRate(QStringLiteral("5"));
    controller->save();
    ASSERT_TRUE(waitUntilSaved(*controller));
    EXPECT_FALSE(controller->conflictText()) << "the save goes under the revision the refresh found";
}

TEST_F(CommercialPageLiveTest, aDraftWinsOverANewerRowAndNeitherTheWatchNorATickReplacesIt) {
    const QString site = m_company.project();
    m_company.storeRow(site, documentWithVat("20"));
    Json draft = documentWithVat("5");
    // The draft is based on the revision the row has now. The save elsewhere that follows then
    // makes the row newer than the draft.
    draft["__corvane_read_revision"] = m_company.row(site)["updated_at"];
    awaitTask(writeAppSetting(commercialStatementDraftKey(site), json::dump(draft)));
    m_company.saveElsewhere(site, documentWithVat("15"));

    auto controller = open(site);
    EXPECT_EQ(controller->statement().vatRate, QStringLiteral("5"));
    EXPECT_FALSE(controller->isInSync());
    EXPECT_TRUE(BackgroundSync::hasDrafts());

    m_company.saveElsewhere(site, documentWithVat("17.5"));
    // Real time for the live watch to report the change; the refresh after it covers the second
    // way a change can arrive. The draft's 5 has to outlast both.
    waitFor([] { return false; }, 1000);
    awaitTask(BackgroundSync::refresh());
    EXPECT_EQ(controller->statement().vatRate, QStringLiteral("5"));
    EXPECT_EQ(vatOf(StatementPageCompany::draft(site)), QStringLiteral("5"));
}

TEST_F(CommercialPageLiveTest, remoteChangesWaitForAFocusedFieldAnOpenDialogOrUnsavedEditsAndALaterTickAppliesThem) {
    const QString site = m_company.project();
    m_company.storeRow(site, documentWithVat("20"));
    auto controller = open(site);
    // The live watch follows the row once it has joined.
    m_company.saveElsewhere(site, documentWithVat("1"));
    // Seeing this change arrive shows that the watch is running. Without that, the checks below
    // for changes being held back could pass merely because nothing was being delivered.
    ASSERT_TRUE(waitFor([&] { return controller->statement().vatRate == u"1"; }));

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* field = new QLineEdit(&window);
    // Something focusable that is not a text field, so the focus can leave the field while staying
    // in the window.
    auto* button = new QPushButton(QStringLiteral("Elsewhere"), &window);
    layout->addWidget(field);
    layout->addWidget(button);
    window.show();
    window.activateWindow();
    // A widget reports the keyboard focus only in an active window, so the focus checks below
    // depend on this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    field->setFocus();
    ASSERT_TRUE(waitFor([&] { return field->hasFocus(); }));
    m_company.saveElsewhere(site, documentWithVat("2"));
    waitFor([] { return false; }, 1000);
    awaitTask(BackgroundSync::refresh());
    EXPECT_EQ(controller->statement().vatRate, QStringLiteral("1")) << "not while a text field has the focus";
    button->setFocus();
    ASSERT_TRUE(waitFor([&] { return button->hasFocus(); }));
    // The held-back change is picked up by the next refresh after the focus has moved.
    awaitTask(BackgroundSync::refresh());
    EXPECT_EQ(controller->statement().vatRate, QStringLiteral("2"));

    QDialog dialog(&window);
    dialog.setModal(true);
    // Shown with show() and not exec(), so it is modal but the test keeps running while it is
    // open.
    dialog.show();
    ASSERT_TRUE(waitFor([&] { return QApplication::activeModalWidget() == &dialog; }));
    m_company.saveElsewhere(site, documentWithVat("3"));
    waitFor([] { return false; }, 1000);
    awaitTask(BackgroundSync::refresh());
    EXPECT_EQ(controller->statement().vatRate, QStringLiteral("2")) << "not while a dialog is open over the page";
    dialog.close();
    ASSERT_TRUE(waitFor([] { return QApplication::activeModalWidget() == nullptr; }));
    awaitTask(BackgroundSync::refresh());
    EXPECT_EQ(controller->statement().vatRate, QStringLiteral("3"));

    // Makes an unsaved edit. The waits below spend real time only, so its delayed save does not
    // fall due and the edit stays unsaved.
    controller->addLine(CommercialSectionType::ProvisionalSums);
    m_company.saveElsewhere(site, documentWithVat("4"));
    waitFor([] { return false; }, 1000);
    awaitTask(BackgroundSync::refresh());
    EXPECT_EQ(controller->statement().vatRate, QStringLiteral("3")) << "not over unsaved edits";
    // The added line is still there, so the change to 4 was held back as a whole and not merged
    // in.
    EXPECT_EQ(controller->statement().provisionalSums.size(), 1u);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::commercial
