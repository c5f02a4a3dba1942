// The procurement schedule's state without its window, on the fake clock and against the local
// backend: packages from the programme, the 800 ms save and its one write in flight, deleting and
// hiding packages, tender defaults, placed orders linked into the CVR, the save on leaving and the
// refresh after a start from the device's copies.
#include "features/commercial/presentation/statement_page_company.h"

#include "features/commercial/presentation/procurement_schedule_controller.h"
#include "features/cvr/domain/cvr_procurement_posting.h"
#include "features/cvr/domain/cvr_record.h"

#include <QApplication>
#include <QLabel>

#include <gtest/gtest.h>

namespace corvane::commercial {
namespace {
namespace CORVANE_UNIT_ID {

using namespace std::chrono_literals;
using namespace Qt::Literals::StringLiterals;
using testing::FaultProxy;
using testing::StatementPageCompany;
using testing::awaitTask;
using testing::waitFor;

// Tests that open this programme on a new project rely on Groundworks being row 0 and Roofing row
// 1.
const char* const kTwoTrades = R"({"version": 1, "tasks": [
    {"type": "task", "trade": "Groundworks", "startDate": "2024-03-20"},
    {"type": "task", "trade": "Roofing", "startDate": "2024-05-01"}]})";
const char* const kGroundworksOnly = R"({"version": 1, "tasks": [
    {"type": "task", "trade": "Groundworks", "startDate": "2024-03-20"}]})";
// Groundworks moved on, Roofing hidden elsewhere and Drylining new.
const char* const kMovedProgramme = R"({"version": 1, "tasks": [
    {"type": "task", "trade": "Groundworks", "startDate": "2024-04-02"},
    {"type": "task", "trade": "Roofing", "startDate": "2024-05-01"},
    {"type": "task", "trade": "Drylining", "startDate": "2024-07-01"}]})";

// Each test gets a fixture of its own, with a fresh company, clock and message list. Controllers
// are locals of the test body, so they are destroyed before the fixture and may still leave a
// final save running behind them.
class ProcurementControllerTest : public ::testing::Test {
protected:
    ProcurementControllerTest() {
        // The tender test expects this day, 10 February 2024, as the received date, so moving the
        // clock's start means changing that test too.
        m_company.clock.setNow(DateTime::parse(u"2024-02-10T09:00:00"_s).value());
        cvr::registerProcurementCvrPosting();
    }
    ~ProcurementControllerTest() override {
        // Members are destroyed after this body runs, so the wait lets saves begun by closing
        // controllers finish while m_company and its backend still exist.
        waitFor([] { return !hasRunningFinalProcurementSaves(); });
    }

    // Returns a controller that has finished loading, including any refresh after the device's
    // copies. A test that has to watch or interrupt the loading builds its controller directly
    // instead.
    std::unique_ptr<ProcurementScheduleController> open(const QString& projectId,
                                                        std::optional<QString> tender = std::nullopt,
                                                        std::optional<DateTime> returnAt = std::nullopt,
                                                        ProcurementScheduleController::Options options = {}) {
        auto controller = std::make_unique<ProcurementScheduleController>(projectId, tender, returnAt, std::move(options));
        // Connected before loading starts, so a message raised while loading is collected as well.
        QObject::connect(controller.get(), &ProcurementScheduleController::messageRequested,
                         [this](const QString& text) { m_messages << text; });
        awaitTask(controller->ensureLoaded(projectId));
        return controller;
    }
    void storeProgramme(const QString& projectId, const char* state) const {
        m_company.fixture.sql(u"INSERT INTO public.programme_states (project_id, state_json) VALUES ($1::uuid, $2::jsonb) "
                              "RETURNING project_id"_s,
                              {projectId, QString::fromUtf8(state)});
    }
    // Moves the fake clock and then lets Qt deliver what has come due. A save started this way
    // still has to reach the backend, so tests follow with waitUntilSaved before counting it as
    // done.
    void pass(std::chrono::milliseconds time) {
        m_company.clock.advance(time);
        QApplication::processEvents();
    }
    // True once no save is running or waiting, false if that does not happen in time. It does not
    // tell whether the save succeeded, so the tests go on to check the save count or the stored
    // rows.
    static bool waitUntilSaved(ProcurementScheduleController& controller) {
        return waitFor([&] { return !controller.isSaving() && !controller.hasPendingSave(); });
    }
    // The row is edited in place through its pointer, which the controller cannot notice by
    // itself; changed() is what reports the edit and starts the wait for a save. The id must
    // belong to a row that exists.
    static void typeCompany(ProcurementScheduleController& controller, const QString& rowId, const QString& text) {
        controller.row(rowId)->companyName = text;
        controller.changed();
    }
    // Reads what the backend holds rather than the controller's rows, so it shows what a save
    // really wrote.
    Json storedRows(const QString& projectId) const { return m_company.storedDocument(projectId)["procurement_schedule"]; }
    // "trade: company" of every row, in the controller's order.
    static QStringList shown(const ProcurementScheduleController& controller) {
        QStringList rows;
        for (const ProcurementScheduleRow& row : controller.rows()) {
            rows << row.trade + u": "_s + row.companyName;
        }
        return rows;
    }
    // The device keeps the project's statement (Old Ltd's groundworks and Stale Ltd's scaffold)
    // and its Groundworks-only programme, as a first visit leaves them.
    void visitOnce(const QString& site) {
        storeProgramme(site, kGroundworksOnly);
        ProcurementScheduleRow groundworks = ProcurementScheduleRow::blank(std::nullopt, u"Groundworks"_s);
        groundworks.companyName = u"Old Ltd"_s;
        ProcurementScheduleRow scaffold = ProcurementScheduleRow::blank(std::nullopt, u"Scaffold"_s);
        scaffold.companyName = u"Stale Ltd"_s;
        m_company.storeRow(site, Json{{"procurement_schedule", Json::array({groundworks.toJson(), scaffold.toJson()})}});
        // Kept with its id, so that changeElsewhere can write a newer version of this same row
        // instead of a second groundworks row.
        m_groundworksRow = groundworks;
        // Opening the project is what puts the copies on the device. The controller goes at the
        // end of this function, before the test opens its own.
        auto first = open(site);
        // The programme's one trade already has a stored row, so loading adds nothing and leaves
        // no save behind. A failed ASSERT here returns from this helper, not from the test that
        // called it.
        ASSERT_TRUE(first->isSaved());
    }
    // Another device's newer statement (New Ltd, the scaffold gone, Roofing hidden) and programme.
    void changeElsewhere(const QString& site) const {
        ProcurementScheduleRow newer = m_groundworksRow;
        newer.companyName = u"New Ltd"_s;
        // Written past the controller, so the device's copy and the revision it knows both fall
        // behind the backend.
        m_company.saveElsewhere(site, Json{{"procurement_schedule", Json::array({newer.toJson()})},
                                           {"procurement_excluded_trades", Json::array({"roofing"})}});
        m_company.fixture.sql(u"UPDATE public.programme_states SET state_json = $2::jsonb WHERE project_id = $1::uuid "
                              "RETURNING project_id"_s,
                              {site, QString::fromUtf8(kMovedProgramme)});
    }

    StatementPageCompany m_company;
    // Gathers the messages of the controllers a test opens, in the order they came; an empty list
    // means that no failure was reported.
    QStringList m_messages;
    ProcurementScheduleRow m_groundworksRow;
};

// Rows made from the programme count as an unsaved change, so opening alone leads to one save. On
// reopening, both trades have stored rows, nothing is added and no save is due.
TEST_F(ProcurementControllerTest, programmeTradesBecomeOutstandingRowsSavedOnceAndReopeningSavesNothing) {
    const QString site = m_company.project();
    storeProgramme(site, kTwoTrades);
    auto controller = open(site);
    ASSERT_EQ(controller->rows().size(), 2);
    EXPECT_EQ(controller->rows()[0].trade, u"Groundworks"_s);
    EXPECT_EQ(controller->rows()[0].status, ProcurementQuoteStatus::outstanding);
    EXPECT_FALSE(controller->isSaved());
    // 799 ms and then 1 ms reach the 800 ms limit exactly, which shows that the save is neither
    // early nor late.
    pass(799ms);
    EXPECT_EQ(m_company.statementSaves(), 0);
    pass(1ms);
    ASSERT_TRUE(waitUntilSaved(*controller));
    EXPECT_EQ(m_company.statementSaves(), 1);
    EXPECT_EQ(storedRows(site).size(), 2u);
    controller.reset();

    auto reopened = open(site);
    EXPECT_EQ(reopened->rows().size(), 2);
    EXPECT_TRUE(reopened->isSaved());
    EXPECT_FALSE(reopened->hasPendingSave());
    // Well past 800 ms, so a save wrongly scheduled by reopening would have been counted by now.
    pass(2s);
    EXPECT_EQ(m_company.statementSaves(), 1);
}

// Opened again, the schedule shows the device's copies at once; when the newer copies arrive they
// replace them whole: rows, hidden packages, programme starts and the revision the next save
// carries.
TEST_F(ProcurementControllerTest, aStartFromTheDevicesCopiesGivesWayToTheNewerCopyAndKeepsNothingStale) {
    const QString site = m_company.project();
    visitOnce(site);
    changeElsewhere(site);
    const int savesBefore = m_company.statementSaves();

    // Built without open(), because the redraw signal must be connected before loading starts;
    // otherwise the first drawing, from the device's copies, would be missed.
    ProcurementScheduleController controller(site, std::nullopt, std::nullopt);
    QObject::connect(&controller, &ProcurementScheduleController::messageRequested,
                     [this](const QString& text) { m_messages << text; });
    QList<QStringList> drawn;
    QObject::connect(&controller, &ProcurementScheduleController::redrawRequested,
                     [&] { drawn << shown(controller); });
    awaitTask(controller.ensureLoaded(site));
    // At least one drawing for the device's copies and one for the newer ones.
    ASSERT_GE(drawn.size(), 2);
    EXPECT_EQ(drawn.first(), (QStringList{u"Groundworks: Old Ltd"_s, u"Scaffold: Stale Ltd"_s})) << "the device's copy first";
    // Drylining is new in the programme and gets a row with no company, Roofing is in the
    // programme but hidden and gets none, and Scaffold went with the older statement. Drylining
    // starts in July yet stands before Groundworks in April, so rows do not follow the programme's
    // starts.
    EXPECT_EQ(shown(controller), (QStringList{u"Drylining: "_s, u"Groundworks: New Ltd"_s}));
    EXPECT_EQ(controller.hiddenTradeKeys(), std::set<QString>{u"roofing"_s});
    EXPECT_EQ(controller.rows()[1].programmeStartDate->date(), QDate(2024, 4, 2));
    // The programme's keys still include roofing: hiding a package removes its row, not its trade
    // from the programme.
    EXPECT_EQ(controller.programmeTradeKeys(), (QSet<QString>{u"groundworks"_s, u"roofing"_s, u"drylining"_s}));

    // The package the newer programme added is saved, over the newer revision without a conflict.
    typeCompany(controller, controller.rows()[0].id, u"Board Co"_s);
    awaitTask(controller.save());
    // An outdated revision would have been refused with a message, so silence here shows that the
    // refresh brought the newer revision along with the rows.
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join(u" | "_s).toStdString();
    EXPECT_EQ(m_company.statementSaves(), savesBefore + 1);
    const Json stored = storedRows(site);
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0]["company_name"], "Board Co");
    EXPECT_EQ(stored[1]["company_name"], "New Ltd");
    EXPECT_EQ(m_company.storedDocument(site)["procurement_excluded_trades"], Json::array({"roofing"}));
}

// A refresh that cannot reach the backend leaves the device's rows as they were, without a word;
// one that arrives after an edit is dropped, so the edit stays and its save meets the newer
// document's revision check.
TEST_F(ProcurementControllerTest, aRefreshThatFailsOrComesAfterAnEditKeepsTheRowsShown) {
    const QString site = m_company.project();
    visitOnce(site);
    changeElsewhere(site);
    // Matches just the reads of the two tables a refresh needs, so saves pass the proxy
    // unhindered.
    const auto isRead = [](const FaultProxy::Request& request) {
        return request.method == "GET" && (request.isTable("commercial_statements") || request.isTable("programme_states"));
    };
    m_company.proxy.setRule([isRead](const FaultProxy::Request& request) {
        return isRead(request) ? FaultProxy::Fault::Unavailable : FaultProxy::Fault::None;
    });
    {
        auto offline = open(site);
        EXPECT_EQ(shown(*offline), (QStringList{u"Groundworks: Old Ltd"_s, u"Scaffold: Stale Ltd"_s}));
        EXPECT_EQ(offline->programmeTradeKeys(), QSet<QString>{u"groundworks"_s});
        // A failed refresh must not look like an edit: were a save left waiting, it would later
        // send the device's old rows.
        EXPECT_TRUE(offline->isSaved());
        EXPECT_FALSE(offline->hasPendingSave());
        EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join(u" | "_s).toStdString();
    }

    m_company.proxy.setDelay(1500);
    m_company.proxy.setRule([isRead](const FaultProxy::Request& request) {
        return isRead(request) ? FaultProxy::Fault::Delay : FaultProxy::Fault::None;
    });
    ProcurementScheduleController controller(site, std::nullopt, std::nullopt);
    QObject::connect(&controller, &ProcurementScheduleController::messageRequested,
                     [this](const QString& text) { m_messages << text; });
    // The task is started but not awaited. It runs until it first has to wait, by which time the
    // device's copy is shown, while the newer copies are still held up at the proxy.
    QCoro::Task<void> loading = controller.ensureLoaded(site);
    ASSERT_TRUE(controller.isLoaded()) << "the device's copy shows without waiting";
    const QString groundworks = controller.rows()[0].id;
    // Typed while the delayed reads are under way, so the refresh finds an edited schedule when it
    // arrives.
    typeCompany(controller, groundworks, u"Typed Ltd"_s);
    awaitTask(std::move(loading));
    m_company.proxy.setRule({});
    EXPECT_EQ(shown(controller), (QStringList{u"Groundworks: Typed Ltd"_s, u"Scaffold: Stale Ltd"_s}));
    // The refresh is dropped whole: roofing, hidden in the newer document, is not hidden here
    // either.
    EXPECT_TRUE(controller.hiddenTradeKeys().empty());
    // The dropped refresh did not bring its revision, so this save still carries the old one and
    // is refused. Had the newer revision been taken without the rows, the save would have
    // overwritten New Ltd.
    awaitTask(controller.save());
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_TRUE(m_messages[0].startsWith(u"Procurement schedule could not be saved: This Financial Statement has changed "
                                         "since it was opened."_s))
        << m_messages[0].toStdString();
    EXPECT_EQ(controller.row(groundworks)->companyName, u"Typed Ltd"_s);
    EXPECT_EQ(storedRows(site)[0]["company_name"], "New Ltd") << "the newer document is not overwritten";
}

// The keys fall at 0, 500, 1000 and 1500 ms. The loop ends at 2000 ms, 500 ms after the last key,
// and a further 300 ms makes 800. A wait counted from the first key would have saved "Ac" at 800
// ms.
TEST_F(ProcurementControllerTest, everyKeystrokePushesTheSaveBackTo800msAfterTheLast) {
    const QString site = m_company.project();
    storeProgramme(site, kTwoTrades);
    auto controller = open(site);
    // Saves the rows made from the programme first, so that the count taken next covers the typing
    // alone.
    awaitTask(controller->save());
    const int before = m_company.statementSaves();
    const QString rowId = controller->rows()[0].id;
    for (const QString& typed : {u"A"_s, u"Ac"_s, u"Acm"_s, u"Acme"_s}) {
        typeCompany(*controller, rowId, typed);
        pass(500ms);
    }
    EXPECT_EQ(m_company.statementSaves(), before);
    pass(300ms);
    ASSERT_TRUE(waitUntilSaved(*controller));
    EXPECT_EQ(m_company.statementSaves(), before + 1);
    EXPECT_EQ(storedRows(site)[0]["company_name"], "Acme");
}

TEST_F(ProcurementControllerTest, anEditDuringASaveGivesASecondSaveAndIsNotReplacedByTheFirstSnapshot) {
    const QString site = m_company.project();
    storeProgramme(site, kTwoTrades);
    auto controller = open(site);
    awaitTask(controller->save());
    const int before = m_company.statementSaves();
    const QString rowId = controller->rows()[0].id;
    typeCompany(*controller, rowId, u"First"_s);
    // Runs when the save carrying "First" reaches the proxy, so the second edit falls between the
    // snapshot being taken and its answer.
    m_company.whenStatementSaveArrives([&] { typeCompany(*controller, rowId, u"Second"_s); });
    awaitTask(controller->save());
    EXPECT_EQ(controller->row(rowId)->companyName, u"Second"_s) << "the first snapshot did not replace the rows";
    ASSERT_TRUE(waitFor([&] { return controller->isSaved(); }));
    m_company.proxy.setRule({});
    // One save for each text: the first finishes with its snapshot, and the edit made meanwhile
    // gets a save of its own.
    EXPECT_EQ(m_company.statementSaves(), before + 2);
    EXPECT_EQ(storedRows(site)[0]["company_name"], "Second");
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join(u" | "_s).toStdString();
}

// A programme trade would get its row back at the next load, so deleting its last row has to
// record the trade as hidden. A trade that still has another supplier, or that is not in the
// programme, needs no such mark.
TEST_F(ProcurementControllerTest, deletingTheOnlyRowOfAProgrammeTradeHidesItAndUndoBringsItBack) {
    const QString site = m_company.project();
    storeProgramme(site, kTwoTrades);
    auto controller = open(site);
    const ProcurementScheduleRow roofing = controller->rows()[1];
    controller->setTradeFilter(roofing.trade);
    const auto hidden = controller->deleteSupplier(roofing.id);
    ASSERT_TRUE(hidden.has_value());
    EXPECT_TRUE(hidden->hidPackage);
    EXPECT_EQ(hidden->message, u"Roofing removed from this procurement schedule."_s);
    EXPECT_EQ(controller->hiddenTradeKeys(), std::set<QString>{u"roofing"_s});
    // The filter was on the package that has just gone; keeping it would leave the schedule
    // filtered to a trade with no rows.
    EXPECT_FALSE(controller->tradeFilter().has_value());
    // Each poll moves the clock 800 ms, so the save comes due however far the wait had got.
    ASSERT_TRUE(waitFor([&] { pass(800ms); return controller->isSaved(); }));
    EXPECT_EQ(m_company.storedDocument(site)["procurement_excluded_trades"], Json::array({"roofing"}));
    EXPECT_EQ(storedRows(site).size(), 1u) << "a hidden programme trade gets no row back on save";

    // The value returned by deleteSupplier carries what undo needs: the row comes back under its
    // old id and the trade is no longer hidden.
    controller->undoDelete(*hidden);
    EXPECT_TRUE(controller->hiddenTradeKeys().empty());
    ASSERT_NE(controller->row(roofing.id), nullptr);

    controller->addSupplier(roofing.trade);
    const auto oneOfTwo = controller->deleteSupplier(roofing.id);
    EXPECT_FALSE(oneOfTwo->hidPackage);
    // This row has no company, so the message is a general one; the Forge Ltd row below is named
    // in its message.
    EXPECT_EQ(oneOfTwo->message, u"Supplier row removed."_s);
    EXPECT_TRUE(controller->hiddenTradeKeys().empty());

    controller->addCustomPackage(u"  Specialist metalwork "_s);
    ProcurementScheduleRow* custom = nullptr;
    for (const ProcurementScheduleRow& each : controller->rows()) {
        if (each.trade == u"Specialist metalwork"_s) {
            // rows() is walked as const here, so the row to be edited is fetched again by its id.
            // The name matches without the spaces typed around it.
            custom = controller->row(each.id);
        }
    }
    ASSERT_NE(custom, nullptr);
    custom->companyName = u"Forge Ltd"_s;
    const auto last = controller->deleteSupplier(custom->id);
    EXPECT_FALSE(last->hidPackage);
    EXPECT_EQ(last->message, u"Forge Ltd removed."_s);
    EXPECT_TRUE(controller->hiddenTradeKeys().empty());
}

TEST_F(ProcurementControllerTest, aDocumentChangedElsewhereFailsTheSaveAndKeepsTheEdit) {
    const QString site = m_company.project();
    storeProgramme(site, kTwoTrades);
    // Gives the project a stored statement from the start, which the save elsewhere can then
    // change.
    m_company.storeRow(site, Json::object());
    auto controller = open(site);
    awaitTask(controller->save());
    m_company.saveElsewhere(site, Json{{"vat_rate", "20"}});
    const QString rowId = controller->rows()[0].id;
    typeCompany(*controller, rowId, u"Acme"_s);
    awaitTask(controller->save());
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_TRUE(m_messages[0].startsWith(u"Procurement schedule could not be saved: This Financial Statement has changed "
                                         "since it was opened."_s))
        << m_messages[0].toStdString();
    // The refused edit stays on screen and still counts as unsaved, so the user's text is not
    // lost.
    EXPECT_FALSE(controller->isSaved());
    EXPECT_EQ(controller->row(rowId)->companyName, u"Acme"_s);
}

// The final save outlives the controller, so its failure cannot be shown through the controller's
// signal; it goes to the window given in the options, as a snack bar.
TEST_F(ProcurementControllerTest, aFailingSaveOnLeavingIsShownOnTheWindow) {
    const QString site = m_company.project();
    storeProgramme(site, kTwoTrades);
    m_company.storeRow(site, Json::object());
    // Declared before the controller and alive until the test ends, so the window is still there
    // when the final save fails.
    QWidget window;
    window.resize(800, 600);
    ProcurementScheduleController::Options options;
    options.window = &window;
    auto controller = open(site, std::nullopt, std::nullopt, options);
    awaitTask(controller->save());
    m_company.saveElsewhere(site, Json{{"vat_rate", "20"}});
    typeCompany(*controller, controller->rows()[0].id, u"Acme"_s);
    controller.reset();
    // The text must not be looked for until the final save has ended, as its failure is what
    // creates it.
    ASSERT_TRUE(waitFor([] { return !hasRunningFinalProcurementSaves(); }));
    auto* shown = window.findChild<QLabel*>(u"snackBarText"_s);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->text().startsWith(u"Procurement schedule could not be saved: "_s)) << shown->text().toStdString();
}

TEST_F(ProcurementControllerTest, theSaveOnLeavingWaitsForTheSaveInFlightAndCarriesItsRevision) {
    const QString site = m_company.project();
    storeProgramme(site, kTwoTrades);
    auto controller = open(site);
    awaitTask(controller->save());
    const QString rowId = controller->rows()[0].id;
    typeCompany(*controller, rowId, u"First"_s);
    // Types and closes while "First" is on its way, so the final save has to start from a revision
    // it does not know yet.
    m_company.whenStatementSaveArrives([&] { typeCompany(*controller, rowId, u"Last"_s); controller->close(); });
    awaitTask(controller->save());
    ASSERT_TRUE(waitFor([] { return !hasRunningFinalProcurementSaves(); }));
    m_company.proxy.setRule({});
    // If the final save had not waited, it would have carried the revision from before "First" and
    // been refused, leaving "First" stored.
    EXPECT_EQ(storedRows(site)[0]["company_name"], "Last");
}

// On loading a tender, the stored order value of 450 moves to the quoted value, and the missing
// required-by date takes the tender's return date. Both are changes, so a save is waiting straight
// away.
TEST_F(ProcurementControllerTest, tenderRowsTakeTheReturnDateAndQuotedValuesAndReceivedQuotesAreDatedToday) {
    const QString site = m_company.project();
    storeProgramme(site, kTwoTrades);
    ProcurementScheduleRow stored = ProcurementScheduleRow::blank(std::nullopt, u"Glazing"_s);
    stored.orderValue = 450;
    m_company.storeRow(site, Json{{"procurement_schedule", Json::array({stored.toJson()})}});
    const DateTime returnAt = *DateTime::parse(u"2024-03-01T12:00:00"_s);
    auto tender = open(site, u"T1"_s, returnAt);
    ASSERT_EQ(tender->rows().size(), 1) << "a tender takes no programme trades";
    EXPECT_EQ(tender->rows()[0].quoteRequiredBy, returnAt);
    EXPECT_EQ(tender->rows()[0].quotedValue, 450);
    EXPECT_FALSE(tender->rows()[0].orderValue.has_value());
    EXPECT_FALSE(tender->isSaved());
    EXPECT_TRUE(tender->hasPendingSave());

    // Both ways of adding a row, to an existing trade and as a new package, must fill in the
    // return date as loading does.
    tender->addSupplier(u"Glazing"_s);
    tender->addCustomPackage(u"Scaffold"_s);
    for (const ProcurementScheduleRow& each : tender->rows()) {
        EXPECT_EQ(each.quoteRequiredBy, returnAt) << each.trade.toStdString();
    }
    const QString rowId = tender->rows()[0].id;
    awaitTask(tender->changeStatus(rowId, ProcurementQuoteStatus::quoteReceived));
    EXPECT_EQ(tender->row(rowId)->quoteReceivedDate->date(), QDate(2024, 2, 10));
    tender.reset();

    auto project = open(site);
    const QString projectRow = project->rows()[0].id;
    // Cleared first, so the last check shows what changeStatus does itself: a tender dates the
    // received quote today, a project leaves the date empty.
    project->row(projectRow)->quoteReceivedDate.reset();
    awaitTask(project->changeStatus(projectRow, ProcurementQuoteStatus::quoteReceived));
    EXPECT_EQ(project->row(projectRow)->status, ProcurementQuoteStatus::quoteReceived);
    EXPECT_FALSE(project->row(projectRow)->quoteReceivedDate.has_value());
}

TEST_F(ProcurementControllerTest, anOrderIsLinkedThroughTheDestinationAndARelinkedLineReplacesTheFirstAtTheNextSave) {
    const QString site = m_company.project();
    storeProgramme(site, kTwoTrades);
    // The blank record gives the order somewhere to go; its name is the one the chosen destination
    // uses below.
    m_company.storeRow(site, Json{{"cvr_records", Json::array({cvr::CvrRecord::blank(u"combined-project"_s).toJson()})}});
    std::optional<cvr::ProcurementCvrDestination> answer;
    int asked = 0;
    ProcurementScheduleController::Options options;
    // Takes the place of asking the user: an empty answer means cancelled. It refers to answer and
    // asked, which are declared before the controller and so outlive it.
    options.selectDestination = [&](ProcurementScheduleRow, Json) -> QCoro::Task<std::optional<cvr::ProcurementCvrDestination>> {
        ++asked;
        const std::optional<cvr::ProcurementCvrDestination> given = answer;
        co_return given;
    };
    auto controller = open(site, std::nullopt, std::nullopt, options);
    const QString rowId = controller->rows()[0].id;
    awaitTask(controller->changeStatus(rowId, ProcurementQuoteStatus::orderPlaced));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(controller->row(rowId)->status, ProcurementQuoteStatus::outstanding) << "cancelling keeps the status";

    answer = cvr::ProcurementCvrDestination{u"combined-project"_s, std::nullopt};
    awaitTask(controller->changeStatus(rowId, ProcurementQuoteStatus::orderPlaced));
    // A missing link becomes an empty text, so the assertion below reports it instead of the test
    // reading an empty optional.
    const QString firstLine = controller->row(rowId)->cvrLineId.value_or(QString());
    ASSERT_FALSE(firstLine.isEmpty());
    // Set after the order was linked, so the value can reach the CVR line just through the next
    // save: 1200 pounds become 120000 pence.
    controller->row(rowId)->orderValue = 1200;
    controller->changed();
    awaitTask(controller->save());
    const auto linesOf = [&] {
        return cvr::CvrRecord::fromJson(m_company.storedDocument(site)["cvr_records"][0]).lines;
    };
    // Gives -1 when the line is not in the stored record, which keeps a removed line apart from
    // one whose budget is 0. The document is read anew on each call.
    const auto budgetOf = [&](const QString& lineId) -> qint64 {
        for (const cvr::CvrCostLine& line : linesOf()) {
            if (line.id == lineId) {
                return line.originalBudgetPence();
            }
        }
        return -1;
    };
    EXPECT_EQ(budgetOf(firstLine), 120000);

    // Leaving orderPlaced and coming back links the order to a new line. The first line is taken
    // out at the next save, so the record does not hold the same 1200 twice.
    awaitTask(controller->changeStatus(rowId, ProcurementQuoteStatus::contacted));
    awaitTask(controller->changeStatus(rowId, ProcurementQuoteStatus::orderPlaced));
    const QString secondLine = controller->row(rowId)->cvrLineId.value_or(QString());
    EXPECT_NE(secondLine, firstLine);
    awaitTask(controller->save());
    EXPECT_EQ(budgetOf(firstLine), -1) << "the line no longer linked went at the save";
    EXPECT_EQ(budgetOf(secondLine), 120000);
    EXPECT_EQ(controller->valueTotal(), Money::fromDouble(1200).value());
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::commercial
