// The procurement schedule page opened through the application's routes in a shown window and
// used as a person would: both modes, the no-programme notice, deleting with UNDO, hidden and
// added packages and an order placed into the CVR through the destination dialog.
#include "features/commercial/presentation/statement_page_company.h"

#include "app_shell/router/app_router.h"
#include "app_shell/router/app_routes.h"
#include "core/theme/corvane_theme.h"
#include "features/commercial/presentation/procurement_schedule_page.h"
#include "features/cvr/domain/cvr_procurement_posting.h"
#include "features/cvr/domain/cvr_record.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "support/contrast.h"
#include "support/screenshot.h"
#include "support/widget_lookup.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>

#include <QVariantAnimation>

#include <gtest/gtest.h>

namespace corvane::commercial {
namespace {
namespace CORVANE_UNIT_ID {

using namespace std::chrono_literals;
using namespace Qt::Literals::StringLiterals;
using testing::StatementPageCompany;
using testing::waitFor;
using testing::waitForDialog;

// Two trades with different starts. The clock is set to 10 February 2024, so Groundworks starts
// two days ahead and Roofing on 1 June leaves room for a lead time to be counted back from it.
const char* const kProgramme = R"({"version": 1, "tasks": [
    {"type": "task", "trade": "Groundworks", "startDate": "2024-02-12"},
    {"type": "task", "trade": "Roofing", "startDate": "2024-06-01"}]})";

// Each test first stores the project's data, then calls open(), then waits for loaded() before
// touching the widgets. The page is a child of m_host and is held only by a QPointer, so it can be
// deleted and opened again within one test.
class ProcurementPageTest : public ::testing::Test {
protected:
    // The clock, the CVR posting and the router's container are all in place before a page can be
    // built. The host is shown here because the tests check isVisible(), which stays false for a
    // child of a window that is not shown.
    void SetUp() override {
        m_company.clock.setNow(DateTime::parse(u"2024-02-10T09:00:00"_s).value());
        cvr::registerProcurementCvrPosting();
        m_router = std::make_unique<AppRouter>(appRoutes(), [](const RouteState&) { return std::optional<QString>(); });
        m_router->setContainer(&m_company.container);
        CorvaneTheme::apply(&m_host, CorvaneTheme::light());
        m_host.resize(1400, 900);
        m_host.show();
    }
    // Deleting the page can start a last save that outlives it. Waiting for those saves here keeps
    // m_company and its container alive until none of them is running any more.
    void TearDown() override {
        delete m_page;
        waitFor([] { return !hasRunningFinalProcurementSaves(); });
    }

    // Goes to the location and builds the page for it without a navigator widget. The result is
    // null when the route gives some other kind of page, which is why callers wrap this in
    // ASSERT_TRUE.
    ProcurementSchedulePage* open(const QString& location) {
        m_router->go(location);
        // A page from an earlier open() would otherwise stay in the host beside the new one, and
        // m_page could no longer reach it. On the first call the pointer is null and the delete
        // does nothing.
        delete m_page;
        // The entry just gone to is the last on the stack, so its index is the size less one.
        m_page = qobject_cast<ProcurementSchedulePage*>(m_router->buildPage(m_router->stackSize() - 1, &m_host));
        if (m_page) {
            // The host has no layout, so the page takes the host's size by hand. Later geometry
            // and scrolling checks depend on this size.
            m_page->resize(m_host.size());
            m_page->show();
        }
        return m_page;
    }
    // Writes the programme straight into the database, so call it before open() if the page is to
    // find it while loading. The text is cast to jsonb there, so it has to be valid JSON.
    void storeProgramme(const QString& projectId, const char* state) const {
        m_company.fixture.sql(u"INSERT INTO public.programme_states (project_id, state_json) VALUES ($1::uuid, $2::jsonb) "
                              "RETURNING project_id"_s,
                              {projectId, QString::fromUtf8(state)});
    }
    // The loaded schedule as a user sees it. The shell it sits in is swapped when the project
    // arrives and shows on the next pass of the event loop, so the body can be there, still unseen.
    bool loaded() const {
        // With no page this yields null and loaded() answers false, so it can be polled at any
        // time.
        const QWidget* content = m_page ? m_page->findChild<QWidget*>(u"procurementContent"_s) : nullptr;
        return content && content->isVisible();
    }
    // Searches below the page only and needs m_page to be set. Hidden widgets are found too, so a
    // result says that a widget exists, not that it can be seen. The snack bar is looked up on
    // m_host instead.
    template <typename T = QWidget> T* find(const QString& name) const { return m_page->findChild<T*>(name); }
    // A label that is absent gives a marker text, so a comparison fails with a readable message
    // instead of a null access.
    QString text(const char* name) const {
        auto* label = find<QLabel>(QString::fromLatin1(name));
        return label ? testing::shownText(label) : u"(missing)"_s;
    }
    // The first row after the trade filter, not of the whole schedule. With no visible row,
    // value(0) gives a default row instead of reading past the end.
    QString firstRowId() const { return m_page->controller()->visibleRows().value(0).id; }
    // Moves the company's clock and lets the events that fall due run, so a delay of ten seconds
    // costs no real time. Work that takes real time, such as a save reaching the database, still
    // needs waitFor afterwards.
    void pass(std::chrono::milliseconds time) {
        m_company.clock.advance(time);
        QApplication::processEvents();
    }

    // Members are destroyed in reverse order, so the host and the router go before the company
    // whose container the router points to. Keep the company first.
    StatementPageCompany m_company;
    std::unique_ptr<AppRouter> m_router;
    QWidget m_host;
    // Clears itself when the page is destroyed, whether by a test, by open() or by the host, so
    // deleting it again in TearDown is harmless.
    QPointer<ProcurementSchedulePage> m_page;
};

TEST_F(ProcurementPageTest, theProjectScheduleShowsItsPackagesTilesAndSavesWhatIsTyped) {
    const QString site = m_company.project();
    storeProgramme(site, kProgramme);
    // Carries the same trade name as a programme task, so the saved row and the task become one
    // package. With Roofing that makes 2 packages, of which the 1 with an order placed counts as
    // finished.
    ProcurementScheduleRow placed = ProcurementScheduleRow::blank(std::nullopt, u"Groundworks"_s);
    placed.status = ProcurementQuoteStatus::orderPlaced;
    placed.orderValue = 1250.5;
    placed.companyName = u"Dig Ltd"_s;
    m_company.storeRow(site, Json{{"procurement_schedule", Json::array({placed.toJson()})}});
    ASSERT_TRUE(open(u"/projects/%1/procurement-schedule"_s.arg(site)));
    ASSERT_TRUE(waitFor([&] { return loaded(); }));
    EXPECT_EQ(m_page->shell()->options().subtitle, u"Riverside Depot / subcontract procurement"_s);
    EXPECT_EQ(text("procurementHeaderTitle"), u"Subcontract Procurement Control"_s);
    EXPECT_EQ(text("procurementPackagesTileValue"), u"2"_s);
    EXPECT_EQ(text("procurementFinishedTileValue"), u"1"_s);
    EXPECT_EQ(text("procurementValueTileValue"), u"GBP 1,250.50"_s);
    EXPECT_EQ(text("procurementRowCount"), u"2 supplier rows"_s);
    ASSERT_TRUE(find<QPushButton>(u"procurementOpenCvr"_s));
    EXPECT_TRUE(find(u"procurementNoTradesNotice"_s)->isHidden());

    // The page swaps its shell once the project's name is known; the new one shows on the next pass.
    const auto shownTrades = [&] {
        QStringList trades;
        // Labels that are not on screen are left out, so a shell being swapped cannot add its
        // trades to the list.
        for (const QLabel* trade : m_page->findChildren<QLabel*>(u"procurementTradeName"_s)) {
            if (trade->isVisible()) {
                trades << trade->text();
            }
        }
        return trades;
    };
    EXPECT_TRUE(waitFor([&] { return shownTrades() == QStringList{u"Groundworks"_s, u"Roofing"_s}; })) << shownTrades().join(u", ").toStdString();
    // The wait above has settled the order as Groundworks, then Roofing, so index 1 is Roofing.
    const QString roofing = m_page->controller()->visibleRows()[1].id;
    auto* company = find<QLineEdit>(u"companyName:"_s + roofing);
    ASSERT_TRUE(company);
    company->setFocus();
    QTest::keyClicks(company, u"Top Roofs"_s);
    auto* leadTime = find<QLineEdit>(u"leadTime:"_s + roofing);
    leadTime->setFocus();
    // The letter is refused by the field, so "4x" leaves 4. The controller has the value as soon
    // as it is typed, before any save.
    QTest::keyClicks(leadTime, u"4x"_s);
    EXPECT_EQ(m_page->controller()->row(roofing)->leadTime, 4) << "digits only";
    auto* chip = find<QLabel>(u"criticalOrder:"_s + roofing);
    ASSERT_TRUE(chip);
    // The order date is counted back in days from the programme start: 1 June 2024 less 4 days is
    // 28 May 2024.
    EXPECT_EQ(chip->text(), u"● 28 May 2024"_s);
    // The field is looked up again instead of using leadTime, because typing rebuilt the line and
    // the old pointer may no longer be valid.
    EXPECT_TRUE(find<QLineEdit>(u"leadTime:"_s + roofing)->hasFocus()) << "the rebuilt line keeps the focus";
    testing::saveScreenshot(&m_host, u"procurement-project"_s);
    // Moves the clock past the delay before a save. The save itself then runs in real time, hence
    // the wait for isSaved().
    pass(800ms);
    ASSERT_TRUE(waitFor([&] { return m_page->controller()->isSaved(); }));
    EXPECT_EQ(find<QPushButton>(u"procurementSave"_s)->text(), u"Saved"_s);
    // Read back from the stored document, not from the controller, so this shows that the typed
    // name left the page. The Roofing row had no stored entry before and is now the second one.
    const Json stored = m_company.storedDocument(site)["procurement_schedule"];
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[1]["company_name"], "Top Roofs");
}

// In the dark portal the white tiles still show their figures and the rows their trades: both
// were drawn in the portal's white page text.
TEST_F(ProcurementPageTest, theTilesShowTheirFiguresInTheDarkPortal) {
    const QString site = m_company.project();
    storeProgramme(site, kProgramme);
    ProcurementScheduleRow placed = ProcurementScheduleRow::blank(std::nullopt, u"Groundworks"_s);
    placed.status = ProcurementQuoteStatus::orderPlaced;
    placed.orderValue = 1250.5;
    m_company.storeRow(site, Json{{"procurement_schedule", Json::array({placed.toJson()})}});
    // Replaces the light theme from SetUp before the page is built, so the page's widgets are made
    // under the dark one.
    CorvaneTheme::apply(&m_host, CorvaneTheme::dark());
    ASSERT_TRUE(open(u"/projects/%1/procurement-schedule"_s.arg(site)));
    ASSERT_TRUE(waitFor([&] { return loaded(); }));
    ASSERT_TRUE(waitFor([&] { return text("procurementValueTileValue") == u"GBP 1,250.50"_s; }));
    // Gives the event loop a little real time to show the new shell and settle before the texts
    // are measured.
    QTest::qWait(50);
    for (const char* tile : {"procurementPackagesTile", "procurementOverdueTile", "procurementFinishedTile", "procurementValueTile"}) {
        QWidget* shown = find(QString::fromLatin1(tile));
        ASSERT_TRUE(shown) << tile;
        // An empty result means no text in the tile was found unreadable. Otherwise the result
        // appears in the failure message along with the tile's name.
        EXPECT_EQ(testing::unreadableTexts(shown), "") << tile;
    }
    // And each package reads by its trade on its row.
    ASSERT_TRUE(waitFor([&] { return !m_page->findChildren<QLabel*>(u"procurementTradeName"_s).isEmpty(); }));
    QTest::qWait(50);
    for (QLabel* trade : m_page->findChildren<QLabel*>(u"procurementTradeName"_s)) {
        if (trade->isVisible()) {
            EXPECT_EQ(testing::unreadableTexts(trade), "") << trade->text().toStdString();
        }
    }
    testing::saveScreenshot(&m_host, u"procurement-project-dark"_s);
}

// A package the planner's programme made reads by its trade, its status and its programme start
// in the dark portal, and the tiles keep their figures once a quotation is typed: a quotation
// places no order, so the order value stays at nothing placed.
TEST_F(ProcurementPageTest, aProgrammePackageShowsItsTradeStartAndTheTilesInTheDarkPortal) {
    const QString site = m_company.project();
    // The dates here carry a time of day, which the row leaves out when it shows 12 Feb 2024. The
    // task's name differs from its trade, so the check of the row's texts also shows that the
    // package is named by the trade.
    storeProgramme(site, R"({"version": 1, "tasks": [{"id": 1, "name": "Site set-up", "trade": "Preliminaries",
        "type": "task", "startDate": "2024-02-12T00:00:00.000", "endDate": "2024-02-16T00:00:00.000"}]})");
    CorvaneTheme::apply(&m_host, CorvaneTheme::dark());
    ASSERT_TRUE(open(u"/projects/%1/procurement-schedule"_s.arg(site)));
    ASSERT_TRUE(waitFor([&] { return loaded(); }));
    const QString rowId = firstRowId();
    // The content can be visible before the row's own field is, so typing waits for the field
    // itself. It is looked up on every pass because it may not exist yet.
    ASSERT_TRUE(waitFor([&] { return find<QLineEdit>(u"quotedValue:"_s + rowId) && find<QLineEdit>(u"quotedValue:"_s + rowId)->isVisible(); }));
    auto* quoted = find<QLineEdit>(u"quotedValue:"_s + rowId);
    quoted->setFocus();
    QTest::keyClicks(quoted, u"14250"_s);
    EXPECT_EQ(m_page->controller()->row(rowId)->quotedValue, 14250);
    EXPECT_EQ(text("procurementPackagesTileValue"), u"1"_s);
    EXPECT_EQ(text("procurementFinishedTileValue"), u"0"_s);
    EXPECT_EQ(text("procurementValueTileValue"), u"GBP 0.00"_s);
    QTest::qWait(50);

    QStringList rowTexts;
    // The outer loop goes by name, so the trade comes before the status in rowTexts. With one
    // package the list must hold exactly these two texts, and a second visible copy of either
    // would fail the comparison.
    for (const char* name : {"procurementTradeName", "procurementTradeStatus"}) {
        for (QLabel* label : m_page->findChildren<QLabel*>(QString::fromLatin1(name))) {
            if (label->isVisible()) {
                rowTexts << label->text();
                EXPECT_EQ(testing::unreadableTexts(label), "") << label->text().toStdString();
            }
        }
    }
    EXPECT_EQ(rowTexts, (QStringList{u"Preliminaries"_s, u"Outstanding"_s}));
    auto* start = find<QLabel>(u"programmeStart:"_s + rowId);
    ASSERT_TRUE(start);
    EXPECT_EQ(start->text(), u"12 Feb 2024"_s);
    // Scrolled along to it, as its column starts beyond the window.
    QScrollBar* along = find<QScrollArea>(u"procurementScrollArea"_s)->horizontalScrollBar();
    // Half of the scroll range brings the start column into the window. The check below needs at
    // least half of the label's width in view, so a change to the column widths shows up there
    // first.
    along->setValue(along->maximum() / 2);
    QTest::qWait(50);
    ASSERT_TRUE(start->visibleRegion().boundingRect().width() >= start->width() / 2) << "the start is in view";
    EXPECT_EQ(testing::unreadableTexts(start), "") << "the programme start on the row's white";
    for (const char* tile : {"procurementPackagesTile", "procurementFinishedTile", "procurementValueTile"}) {
        EXPECT_EQ(testing::unreadableTexts(find(QString::fromLatin1(tile))), "") << tile;
    }
    testing::saveScreenshot(&m_host, u"procurement-programme-package-dark"_s);
}

TEST_F(ProcurementPageTest, aRowChangedElsewhereShowsItsNewTextsAndValuesAfterTheRefresh) {
    const QString site = m_company.project();
    storeProgramme(site, kProgramme);
    ProcurementScheduleRow placed = ProcurementScheduleRow::blank(std::nullopt, u"Groundworks"_s);
    placed.status = ProcurementQuoteStatus::orderPlaced;
    placed.orderValue = 1250.5;
    placed.companyName = u"Dig Ltd"_s;
    placed.notes = u"First order"_s;
    m_company.storeRow(site, Json{{"procurement_schedule", Json::array({placed.toJson()})}});
    ASSERT_TRUE(open(u"/projects/%1/procurement-schedule"_s.arg(site)));
    ASSERT_TRUE(waitFor([&] { return loaded() && find<QLineEdit>(u"companyName:"_s + placed.id); }));
    EXPECT_EQ(find<QLineEdit>(u"companyName:"_s + placed.id)->text(), u"Dig Ltd"_s);
    // The page is closed before the other device saves, so the change can reach the screen only
    // through the refresh after the next open().
    delete m_page;

    // Another device changes only texts and money: the rows keep their shape.
    ProcurementScheduleRow changed = placed;
    changed.companyName = u"Dig & Co"_s;
    changed.notes = u"Changed elsewhere"_s;
    changed.orderValue = 2000;
    changed.orderNumber = u"PO-77"_s;
    m_company.saveElsewhere(site, Json{{"procurement_schedule", Json::array({changed.toJson()})}});

    // The page opens on the device's copy, then takes in the backend's row.
    ASSERT_TRUE(open(u"/projects/%1/procurement-schedule"_s.arg(site)));
    ASSERT_TRUE(waitFor([&] { return loaded() && find<QLineEdit>(u"companyName:"_s + placed.id); }));
    // Finds the box afresh on each call, since the refresh may replace it while the test is
    // waiting.
    const auto boxText = [&](const QString& name) {
        auto* box = find<QLineEdit>(name + u':' + placed.id);
        return box ? box->text() : u"(missing)"_s;
    };
    EXPECT_TRUE(waitFor([&] { return m_page->controller()->row(placed.id)->companyName == u"Dig & Co"_s; }));
    // The controller has the new name first and the box follows. Once this box has changed, the
    // row's other boxes are read without a further wait.
    EXPECT_TRUE(waitFor([&] { return boxText(u"companyName"_s) == u"Dig & Co"_s; })) << boxText(u"companyName"_s).toStdString();
    EXPECT_EQ(boxText(u"notes"_s), u"Changed elsewhere"_s);
    // A money box shows two decimals without currency or thousands separator, unlike the tile,
    // which writes GBP 1,250.50.
    EXPECT_EQ(boxText(u"orderValue"_s), u"2000.00"_s);
    EXPECT_EQ(boxText(u"orderNumber"_s), u"PO-77"_s);

    // Typing on keeps the newer text, not the one shown before the refresh.
    auto* notes = find<QLineEdit>(u"notes:"_s + placed.id);
    notes->setFocus();
    // Puts the cursor behind the last character without selecting anything, so the typed text is
    // added to the notes and does not replace them.
    notes->end(false);
    QTest::keyClicks(notes, u" - checked"_s);
    EXPECT_EQ(m_page->controller()->row(placed.id)->notes, u"Changed elsewhere - checked"_s);
    EXPECT_TRUE(notes->hasFocus());
    // If the text were set again while typing, the cursor could jump. It has to stay behind the
    // last typed character.
    EXPECT_EQ(notes->cursorPosition(), notes->text().size());
}

// What a tool tip shows: Qt reads text that looks like markup as markup.
QString shownToolTip(const QString& tip) {
    if (!Qt::mightBeRichText(tip)) {
        return tip;
    }
    QTextDocument document;
    document.setHtml(tip);
    return document.toPlainText();
}

TEST_F(ProcurementPageTest, aPackageNamedLikeMarkupShowsItsNameAsTyped) {
    const QString site = m_company.project();
    storeProgramme(site, kProgramme);
    // Has both tags and an ampersand, the characters that have a meaning in markup.
    const QString name = u"<i>Roof</i> & <b>Walls</b>"_s;
    ProcurementScheduleRow custom = ProcurementScheduleRow::blank(std::nullopt, name);
    m_company.storeRow(site, Json{{"procurement_schedule", Json::array({custom.toJson()})}});
    ASSERT_TRUE(open(u"/projects/%1/procurement-schedule"_s.arg(site)));
    ASSERT_TRUE(waitFor([&] { return loaded(); }));
    QLabel* shown = nullptr;
    ASSERT_TRUE(waitFor([&] {
        for (QLabel* trade : m_page->findChildren<QLabel*>(u"procurementTradeName"_s)) {
            if (trade->isVisible() && trade->text() == name) {
                shown = trade;
            }
        }
        return shown != nullptr;
    }));
    // text() returns the same string whatever the format is, so comparing the text alone would not
    // show whether the tags are drawn or obeyed.
    EXPECT_EQ(shown->textFormat(), Qt::PlainText) << "the label would draw the name in italics and bold";
    QString rowId;
    // The programme's trades have rows as well, so the custom package is picked out by its name
    // and not by its position.
    for (const auto& row : m_page->controller()->visibleRows()) {
        if (row.trade == name) {
            rowId = row.id;
        }
    }
    auto* add = find<QPushButton>(u"addSupplier:"_s + rowId);
    ASSERT_TRUE(add);
    EXPECT_EQ(shownToolTip(add->toolTip()), u"Add another <i>Roof</i> & <b>Walls</b> supplier"_s);
}

TEST_F(ProcurementPageTest, theTradeFilterNarrowsTheRowsAndAFailedSaveOnLeavingIsShownOnTheWindow) {
    const QString site = m_company.project();
    storeProgramme(site, kProgramme);
    m_company.storeRow(site, Json::object());
    ASSERT_TRUE(open(u"/projects/%1/procurement-schedule"_s.arg(site)));
    ASSERT_TRUE(waitFor([&] { return loaded(); }));
    auto* filter = find<QComboBox>(u"procurementTradeFilter"_s);
    filter->setFocus();
    // End picks the last entry of the filter, here Roofing.
    QTest::keyClick(filter, Qt::Key_End);
    EXPECT_EQ(m_page->controller()->tradeFilter(), u"Roofing"_s);
    EXPECT_EQ(text("procurementRowCount"), u"1 supplier row"_s);
    // Each pass of the wait moves the clock on by another 800 ms until nothing is left to save.
    // After this, the only unsaved change is the company name typed below.
    ASSERT_TRUE(waitFor([&] { pass(800ms); return m_page->controller()->isSaved(); }));

    // The stored document changes behind the open page, and the save made on leaving then fails.
    m_company.saveElsewhere(site, Json{{"vat_rate", "20"}});
    auto* company = find<QLineEdit>(u"companyName:"_s + firstRowId());
    company->setFocus();
    QTest::keyClicks(company, u"Top Roofs"_s);
    // The clock is not moved after typing, so the name is still unsaved and closing the page has
    // to save it. By the time that save fails the page is gone, so the message can only appear on
    // the host window.
    delete m_page;
    ASSERT_TRUE(waitFor([] { return !hasRunningFinalProcurementSaves(); }));
    EXPECT_TRUE(testing::snackBarText(&m_host).startsWith(u"Procurement schedule could not be saved: "_s))
        << testing::snackBarText(&m_host).toStdString();
}

TEST_F(ProcurementPageTest, anEmptyProgrammeShowsTheNoticeInPlaceOfTheTable) {
    const QString site = m_company.project();
    // Neither a programme nor a saved package exists, which is the case where the notice stands
    // alone. With a saved package, as in the next test, the table is shown below the notice.
    m_company.storeRow(site, Json{{"procurement_schedule", Json::array()}});
    ASSERT_TRUE(open(u"/projects/%1/procurement-schedule"_s.arg(site)));
    ASSERT_TRUE(waitFor([&] { return loaded(); }));
    EXPECT_FALSE(find(u"procurementNoTradesNotice"_s)->isHidden());
    EXPECT_EQ(text("procurementNoTradesNoticeText"),
              u"No programme trades are available yet. Add trades to the project programme and they will appear here automatically."_s);
    EXPECT_TRUE(find(u"procurementScheduleTable"_s)->isHidden());
    testing::saveScreenshot(&m_host, u"procurement-notice"_s);
}

TEST_F(ProcurementPageTest, aPackageAddedBeforeTheProgrammeHasTradesIsShownAndCanBeEdited) {
    const QString site = m_company.project();
    ProcurementScheduleRow custom = ProcurementScheduleRow::blank(std::nullopt, u"Scaffold"_s);
    m_company.storeRow(site, Json{{"procurement_schedule", Json::array({custom.toJson()})}});
    ASSERT_TRUE(open(u"/projects/%1/procurement-schedule"_s.arg(site)));
    ASSERT_TRUE(waitFor([&] { return loaded(); }));
    EXPECT_FALSE(find(u"procurementScheduleTable"_s)->isHidden()) << "a saved package is shown";
    EXPECT_FALSE(find(u"procurementNoTradesNotice"_s)->isHidden());
    EXPECT_EQ(text("procurementNoTradesNoticeText"),
              u"No programme trades are available yet. The packages added here are listed below; their order dates follow once "
              "the project programme has their trades."_s);

    // One added now is listed too, with its own row to fill in.
    find<QPushButton>(u"procurementAddPackage"_s)->click();
    QDialog* dialog = waitForDialog(m_page, "addPackageDialog");
    ASSERT_TRUE(dialog);
    QTest::keyClicks(dialog->findChild<QLineEdit*>(u"packageNameField"_s), u"Groundworks & Drainage"_s);
    QTest::keyClick(dialog->findChild<QLineEdit*>(u"packageNameField"_s), Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return m_page->controller()->visibleRows().size() == 2; }));
    EXPECT_EQ(text("procurementRowCount"), u"2 supplier rows"_s);
    // The new package may be sorted before or after Scaffold, so it is found by its name among the
    // two rows.
    const QString added = m_page->controller()->visibleRows().value(1).trade == u"Groundworks & Drainage"_s
                              ? m_page->controller()->visibleRows().value(1).id
                              : m_page->controller()->visibleRows().value(0).id;
    EXPECT_NE(find(u"deleteRow:"_s + added), nullptr) << "its row is in the table";
    for (const ProcurementScheduleRow& row : m_page->controller()->visibleRows()) {
        QWidget* line = find(u"procurementRow:"_s + row.id);
        ASSERT_NE(line, nullptr) << row.trade.toStdString();
        EXPECT_TRUE(line->isVisible()) << row.trade.toStdString();
        // isVisible() is also true for a row that is scrolled away or clipped. Its place is
        // therefore measured twice, against the page's height and against the bottom of the scroll
        // area.
        const QRect shown(line->mapTo(m_page, QPoint(0, 0)), line->size());
        EXPECT_TRUE(shown.top() >= 0 && shown.bottom() <= m_page->height()) << row.trade.toStdString() << " is off the page";
        const QRect inScroll(line->mapTo(find(u"procurementScrollArea"_s), QPoint(0, 0)), line->size());
        EXPECT_LE(inScroll.bottom(), find(u"procurementScrollArea"_s)->height()) << row.trade.toStdString() << " is cut off";
    }
    EXPECT_FALSE(find(u"procurementScheduleTable"_s)->isHidden());
    auto* company = find<QLineEdit>(u"companyName:"_s + added);
    ASSERT_TRUE(company);
    EXPECT_TRUE(company->isVisible());
    company->setFocus();
    QTest::keyClicks(company, u"Dig Ltd"_s);
    // Both rows are drawn: the table grows to hold them.
    EXPECT_TRUE(waitFor([&] {
        return find(u"procurementScheduleTable"_s)->height() >= find(u"procurementScrollArea"_s)->height();
    })) << find(u"procurementScheduleTable"_s)->height() << " < " << find(u"procurementScrollArea"_s)->height();
    testing::saveScreenshot(&m_host, u"procurement-packages-before-programme"_s);
    pass(800ms);
    ASSERT_TRUE(waitFor([&] { return m_page->controller()->isSaved(); }));
    const Json stored = m_company.storedDocument(site)["procurement_schedule"];
    ASSERT_EQ(stored.size(), 2u);
    bool typedStored = false;
    // The stored order is not assumed, so every row is looked at. Both values must sit in the same
    // row, and the defaults keep a row without one of the keys from throwing.
    for (const Json& row : stored) {
        typedStored = typedStored || (row.value("trade", std::string()) == "Groundworks & Drainage" &&
                                      row.value("company_name", std::string()) == "Dig Ltd");
    }
    EXPECT_TRUE(typedStored) << stored.dump();
}

TEST_F(ProcurementPageTest, deletingAPackageOffersUndoAndHiddenPackagesCanBeRestored) {
    const QString site = m_company.project();
    storeProgramme(site, kProgramme);
    ASSERT_TRUE(open(u"/projects/%1/procurement-schedule"_s.arg(site)));
    ASSERT_TRUE(waitFor([&] { return loaded(); }));
    const QString rowId = firstRowId();
    // The package goes at once, without a question first, and UNDO is the way back.
    auto* remove = find<QPushButton>(u"deleteRow:"_s + rowId);
    EXPECT_EQ(remove->toolTip(), u"Remove package from procurement schedule"_s);
    remove->click();
    EXPECT_EQ(testing::snackBarText(&m_host), u"Groundworks removed from this procurement schedule."_s);
    // The same button is kept through the test and is only hidden and shown, depending on whether
    // any package is hidden.
    auto* hidden = find<QPushButton>(u"procurementHiddenPackages"_s);
    EXPECT_FALSE(hidden->isHidden());
    EXPECT_EQ(hidden->text(), u"Hidden packages (1)"_s);
    testing::saveScreenshot(&m_host, u"procurement-undo"_s);
    // Ten seconds on the test clock show that the message does not go away by itself.
    pass(10s);
    auto* undo = m_host.findChild<QPushButton*>(u"snackBarAction"_s);
    ASSERT_TRUE(undo) << "the message stays until it is dismissed";
    EXPECT_EQ(undo->text(), u"UNDO"_s);
    undo->click();
    EXPECT_TRUE(hidden->isHidden());
    EXPECT_EQ(text("procurementRowCount"), u"2 supplier rows"_s);

    // The row comes back from UNDO under its old id, so the same button name finds it again.
    find<QPushButton>(u"deleteRow:"_s + rowId)->click();
    hidden->click();
    // Restoring the last hidden package closes the dialog, which may also destroy it. The QPointer
    // lets the wait below accept either outcome without touching a dead dialog.
    QPointer<QDialog> dialog = waitForDialog(m_page, "hiddenPackagesDialog");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->findChild<QLabel*>(u"hiddenPackageName"_s)->text(), u"Groundworks"_s);
    testing::saveScreenshotOver(&m_host, dialog, u"procurement-hidden-packages"_s);
    dialog->findChild<QPushButton*>(u"hiddenPackageRestore"_s)->click();
    ASSERT_TRUE(waitFor([&] { return !dialog || !dialog->isVisible(); })) << "nothing left hidden closes the dialog";
    EXPECT_TRUE(m_page->controller()->hiddenTradeKeys().empty());
    EXPECT_EQ(text("procurementRowCount"), u"2 supplier rows"_s);
}

TEST_F(ProcurementPageTest, aPackageIsAddedByNameAndABlankNameAddsNothing) {
    const QString site = m_company.project();
    storeProgramme(site, kProgramme);
    ASSERT_TRUE(open(u"/projects/%1/procurement-schedule"_s.arg(site)));
    ASSERT_TRUE(waitFor([&] { return loaded(); }));
    find<QPushButton>(u"procurementAddPackage"_s)->click();
    QDialog* dialog = waitForDialog(m_page, "addPackageDialog");
    ASSERT_TRUE(dialog);
    auto* name = dialog->findChild<QLineEdit*>(u"packageNameField"_s);
    EXPECT_EQ(name->placeholderText(), u"e.g. Specialist metalwork"_s);
    // Spaces alone count as no name: Return leaves the dialog open and adds nothing.
    QTest::keyClicks(name, u"   "_s);
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
    name->clear();
    // The spaces at both ends are dropped, as tradeNames() below lists the package without them.
    // The total of 3 rows is the two programme trades and this one, so the blank attempt left
    // nothing behind.
    QTest::keyClicks(name, u" Specialist metalwork "_s);
    testing::saveScreenshotOver(&m_host, dialog, u"procurement-add-package"_s);
    QTest::keyClick(name, Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return m_page->controller()->rows().size() == 3; }));
    EXPECT_EQ(m_page->controller()->tradeNames(), (QStringList{u"Groundworks"_s, u"Roofing"_s, u"Specialist metalwork"_s}));
}

TEST_F(ProcurementPageTest, orderPlacedAsksForTheCvrDestinationAndCancelKeepsTheStatus) {
    const QString site = m_company.project();
    storeProgramme(site, kProgramme);
    // The record has the same id as the financial statement stored below, and the dialog's heading
    // shows that statement's name, Main works. Its single subcontractor line is the one
    // destination on offer.
    cvr::CvrRecord record = cvr::CvrRecord::blank(u"fs-a"_s);
    cvr::CvrCostLine line;
    line.id = u"line-steel"_s;
    line.section = cvr::CvrSection::subcontractors;
    line.description = u"Steel frame"_s;
    record.lines = {line};
    m_company.storeRow(site, Json{{"financial_statements", Json::array({Json{{"id", "fs-a"}, {"name", "Main works"}}})},
                                  {"cvr_records", Json::array({record.toJson()})}});
    ASSERT_TRUE(open(u"/projects/%1/procurement-schedule"_s.arg(site)));
    ASSERT_TRUE(waitFor([&] { return loaded(); }));
    const QString rowId = firstRowId();
    // End picks the last status, which is Order Placed on a project schedule. The box is looked up
    // on each call, as the row may have been rebuilt since the last one.
    const auto chooseOrderPlaced = [&] {
        auto* status = find<QComboBox>(u"status:"_s + rowId);
        status->setFocus();
        QTest::keyClick(status, Qt::Key_End);
    };
    chooseOrderPlaced();
    QDialog* dialog = waitForDialog(m_page, "cvrDestinationDialog");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->size(), QSize(620, 480));
    EXPECT_EQ(dialog->findChild<QLabel*>(u"cvrDestinationSentence"_s)->text(),
              u"Choose where the Groundworks order value should be recorded as the base cost."_s);
    EXPECT_EQ(dialog->findChild<QLabel*>(u"cvrDestinationHeading"_s)->text(), u"Main works"_s);
    testing::saveScreenshotOver(&m_host, dialog, u"procurement-destination"_s);
    dialog->findChild<QPushButton*>(u"cvrDestinationCancel"_s)->click();
    // The first dialog has to be gone before the status is chosen again, or the next waitForDialog
    // could find the old one.
    ASSERT_TRUE(waitFor([&] { return !m_page->findChild<QDialog*>(u"cvrDestinationDialog"_s); }));
    EXPECT_EQ(m_page->controller()->row(rowId)->status, ProcurementQuoteStatus::outstanding);
    // The key press had already moved the box to Order Placed, so cancelling must set the box back
    // as well as leave the row's status alone.
    EXPECT_EQ(find<QComboBox>(u"status:"_s + rowId)->currentText(), u"Outstanding"_s);

    chooseOrderPlaced();
    dialog = waitForDialog(m_page, "cvrDestinationDialog");
    ASSERT_TRUE(dialog);
    dialog->findChild<QPushButton*>(u"cvrDestinationTile"_s)->click();
    ASSERT_TRUE(waitFor([&] { return m_page->controller()->row(rowId)->status == ProcurementQuoteStatus::orderPlaced; }));
    // The row remembers which CVR line it was placed into, by that line's id.
    EXPECT_EQ(m_page->controller()->row(rowId)->cvrLineId, u"line-steel"_s);
    EXPECT_EQ(find<QComboBox>(u"status:"_s + rowId)->currentText(), u"Order Placed"_s);
    // The placed line turns green over a short fade, then stays green.
    QWidget* placedLine = find<QWidget>(u"procurementRow:"_s + rowId);
    // The animation is a child of the row while it runs and is gone once it ends, so its absence
    // marks the end of the fade. It runs in real time, and 2000 ms leaves ample room for its 180
    // ms.
    const auto* fade = placedLine->findChild<QVariantAnimation*>();
    ASSERT_TRUE(fade);
    EXPECT_EQ(fade->duration(), 180);
    EXPECT_TRUE(waitFor([&] { return !placedLine->findChild<QVariantAnimation*>(); }, 2000));
    EXPECT_EQ(placedLine->property("fill").value<QColor>(), QColor(u"#F0FDF4"_s));
    EXPECT_TRUE(placedLine->styleSheet().contains(u"#f0fdf4"_s));
    // The trade cell sits in the frozen column, apart from the rest of the line, so it has to turn
    // green on its own account.
    const QList<QWidget*> trades = find<QWidget>(u"procurementFrozenColumn"_s)->findChildren<QWidget*>(u"procurementTrade"_s);
    EXPECT_TRUE(std::any_of(trades.begin(), trades.end(),
                            [](QWidget* trade) { return trade->property("fill").value<QColor>() == QColor(u"#F0FDF4"_s); }));
}

TEST_F(ProcurementPageTest, theTenderScheduleShowsItsReturnDateNoticeAndQuoteTiles) {
    const QString site = m_company.project();
    storeProgramme(site, kProgramme);
    // The query turns the same page into the tender schedule and gives it the return date, which
    // the header then shows as 1 Mar 2024 · 12:00.
    ASSERT_TRUE(open(u"/projects/%1/procurement-schedule?tender=T1&returnAt=2024-03-01T12:00:00"_s.arg(site)));
    ASSERT_TRUE(waitFor([&] { return loaded(); }));
    EXPECT_EQ(m_page->shell()->options().subtitle, u"Riverside Depot / tender subcontractor quotations"_s);
    EXPECT_EQ(text("procurementHeaderTitle"), u"Tender Quotation Schedule"_s);
    EXPECT_TRUE(text("procurementHeaderText").endsWith(u"tender return on 1 Mar 2024 · 12:00 and remain editable."_s))
        << text("procurementHeaderText").toStdString();
    EXPECT_FALSE(find(u"procurementTenderNotice"_s)->isHidden());
    // On a tender the button is not built at all, whereas on a project it is there.
    EXPECT_FALSE(find<QPushButton>(u"procurementOpenCvr"_s));
    EXPECT_EQ(find<QPushButton>(u"procurementBack"_s)->text(), u"Pre-construction tender"_s);
    // The stored programme has two trades, yet they make no rows here. The tender schedule starts
    // empty until a package is added.
    EXPECT_EQ(text("procurementRowCount"), u"0 supplier rows"_s);
    EXPECT_EQ(text("procurementNoRows"), u"No supplier rows match this filter."_s);
    // Goes through the controller without the dialog. The status box is looked up straight
    // afterwards, so the page has to build the new row within this call.
    m_page->controller()->addCustomPackage(u"Glazing"_s);
    auto* status = find<QComboBox>(u"status:"_s + firstRowId());
    ASSERT_TRUE(status);
    EXPECT_EQ(status->count(), 4) << "a tender offers no Order Placed";
    testing::saveScreenshot(&m_host, u"procurement-tender"_s);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::commercial
