// The CVR page's state without its window, on the fake clock and against the local backend: the
// first load, the 900 ms save and its single write in flight, statement and period changes,
// reporting dates, period closes, changes made elsewhere and the last save when the page goes.
#include "features/commercial/presentation/statement_page_company.h"

#include "core/storage/app_preferences.h"
#include "features/cvr/presentation/cvr_close_period_confirmation.h"
#include "features/cvr/presentation/cvr_page_controller.h"
#include "features/programme/title_defaults/programme_defaults_storage.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace corvane::cvr {
namespace {
namespace CORVANE_UNIT_ID {

using namespace std::chrono_literals;
using testing::StatementPageCompany;
using testing::awaitTask;
using testing::waitFor;

// Compared for equality with the whole message list in the live test, so a change to this wording
// in the controller has to be made here as well.
const char* const kChangedElsewhere = "The Financial Statement or CVR changed elsewhere. Save or reload before continuing.";

// Goes through CvrRecord and its toJson, so the stored document has the shape the record class
// itself writes. The default margin of 15 doubles as the "unchanged" value: the test of a failed
// save on leaving looks for it in storage.
Json liveRecord(const char* statementId, const char* periodEnding, double proposedMargin = 15) {
    CvrRecord record = CvrRecord::blank(QString::fromUtf8(statementId));
    record.periodEnding = QDate::fromString(QString::fromUtf8(periodEnding), Qt::ISODate);
    record.proposedMarginPercent = proposedMargin;
    record.updatedAt = DateTime::parse(QStringLiteral("2024-01-05T10:00:00Z"));
    return record.toJson();
}
// A closed period is a live record plus closed_at. The text of closedAt turns up again in the
// period key, as in "closed:2024-01-31:2024-02-01T09:00:00.000Z", so the milliseconds and the Z
// have to be kept.
Json closedRecord(const char* statementId, const char* periodEnding, const char* closedAt) {
    Json record = liveRecord(statementId, periodEnding);
    record["closed_at"] = closedAt;
    return record;
}
// Phase A stands first and the page is expected to open on it. Tests that use this document rely
// on fs-a being selected without asking for it.
Json twoStatements(Json records) {
    return Json{{"financial_statements", Json::array({Json{{"id", "fs-a"}, {"name", "Phase A"}},
                                                      Json{{"id", "fs-b"}, {"name", "Phase B"}}})},
                {"cvr_records", std::move(records)}};
}

// Each test opens its controllers as locals on this one company. The default connection runs
// through the fault proxy, so a test can refuse a request or act at the moment it arrives.
class CvrPageControllerTest : public ::testing::Test {
protected:
    explicit CvrPageControllerTest(StatementPageCompany::Connection connection = StatementPageCompany::Connection::ThroughProxy)
        : m_company(connection) {
        m_company.clock.setNow(DateTime::parse(QStringLiteral("2024-02-10T09:00:00")).value());
    }
    // By the time this runs the test's local controllers are destroyed and have begun whatever
    // last save they owed, while m_company, a member, still stands until the body ends.
    ~CvrPageControllerTest() override {
        // A page left with unsaved edits stores them as it goes; that save ends before the company.
        waitFor([] { return !hasRunningFinalCvrSaves(); });
    }

    // Listens for messages before the load starts, so one sent while loading is caught too.
    // Returns only when the first load has ended, with a record or with a load error, and leaves
    // it to the test to check which. The connection ends with the controller, which must not
    // outlive the fixture whose list it fills.
    std::unique_ptr<CvrPageController> open(const QString& projectId, CvrPageController::Options options = {}) {
        auto controller = std::make_unique<CvrPageController>(projectId, std::move(options));
        QObject::connect(controller.get(), &CvrPageController::messageRequested,
                         [this](const QString& text) { m_messages << text; });
        awaitTask(controller->ensureLoaded(m_company.loadProject(projectId)));
        return controller;
    }
    // Moves the fake clock, then runs the events that have fallen due, so a save whose delay ends
    // exactly now is already under way when this returns.
    void pass(std::chrono::milliseconds time) {
        m_company.clock.advance(time);
        QApplication::processEvents();
    }
    // Needs both checks: one covers a write in flight, the other an edit still waiting out its
    // delay. It tells that the controller is idle, not that the write succeeded, so callers go on
    // to check isSaved or the stored document.
    static bool waitUntilSaved(CvrPageController& controller) {
        return waitFor([&] { return !controller.isSaving() && !controller.hasPendingSave(); });
    }
    // Edits the record in place as the page's fields do, so changed() has to follow: it marks the
    // record unsaved and starts the delay again. Call it only with a live record open, since
    // openRecord() is null for a closed period.
    static void editMargin(CvrPageController& controller, double margin) {
        controller.openRecord()->proposedMarginPercent = margin;
        controller.changed();
    }
    // Reads what the backend holds, not the controller's copy, in stored order; tests pick records
    // out of it by index.
    Json storedRecords(const QString& projectId) const { return m_company.storedDocument(projectId)["cvr_records"]; }

    StatementPageCompany m_company;
    // Gathers the messages of each controller the test opens, in order. A test that waits for a
    // later message clears the list first.
    QStringList m_messages;
};

// The same fixture on a direct connection, for the tests that depend on the backend telling the
// page about changes. They set no proxy rules.
class CvrPageLiveTest : public CvrPageControllerTest {
protected:
    CvrPageLiveTest() : CvrPageControllerTest(StatementPageCompany::Connection::Direct) {}
};

// Goes from no stored CVR to a stored one. The blank record counts as unsaved yet has no delay
// running, and an explicit save stores it although nothing was edited.
TEST_F(CvrPageControllerTest, aStatementWithoutAStoredCvrOpensBlankAndOpensStoredOnceSaved) {
    const QString site = m_company.project();
    auto controller = open(site);
    ASSERT_TRUE(controller->record().has_value());
    EXPECT_FALSE(controller->isLoading());
    EXPECT_EQ(controller->selectedStatementId(), QStringLiteral("project-statement"));
    EXPECT_EQ(controller->record()->sections.size(), 7);
    EXPECT_FALSE(controller->isSaved());
    EXPECT_FALSE(controller->hasPendingSave()) << "a blank record is not saved by itself";

    awaitTask(controller->save());
    EXPECT_TRUE(controller->isSaved());
    EXPECT_EQ(storedRecords(site).size(), 1u);
    // The first controller goes before the second opens, so the saved state seen next can only
    // come from storage.
    controller.reset();
    EXPECT_TRUE(open(site)->isSaved());
}

TEST_F(CvrPageControllerTest, aBlankRecordLeftUneditedIsNotStoredSoTheSetUpIsOfferedAgain) {
    const QString site = m_company.project();
    auto controller = open(site);
    ASSERT_FALSE(controller->isSaved());
    controller.reset();
    waitFor([] { return !hasRunningFinalCvrSaves(); });
    // Checks for the whole row, not just for its CVR list: leaving must not even create the
    // statement document.
    EXPECT_TRUE(m_company.row(site).is_null()) << "nothing stored on leaving";
    auto reopened = open(site);
    EXPECT_FALSE(reopened->isSaved()) << "the first set-up is offered again";

    // Once edited it is stored on leaving, as any unsaved edit is.
    editMargin(*reopened, 12);
    reopened.reset();
    // The order of the conditions matters. The final save must have ended and the row must exist
    // before the CVR list is read out of it.
    ASSERT_TRUE(waitFor([&] { return !hasRunningFinalCvrSaves() && !m_company.row(site).is_null() && storedRecords(site).size() == 1u; }));
    EXPECT_TRUE(open(site)->isSaved());
}

TEST_F(CvrPageControllerTest, aDocumentThatCannotBeReadIsAnErrorAndNothingIsWritten) {
    const QString site = m_company.project();
    // An object stands where the list of records belongs, which makes the document unreadable as a
    // whole.
    m_company.storeRow(site, Json{{"cvr_records", Json{{"oops", 1}}}});
    // Taken before the page opens. Comparing the revision also catches a write that would put back
    // the same content.
    const QString revision = QString::fromStdString(m_company.row(site)["updated_at"].get<std::string>());
    auto controller = open(site);
    ASSERT_TRUE(controller->loadError().has_value());
    EXPECT_FALSE(controller->isLoading());
    EXPECT_FALSE(controller->record().has_value());
    EXPECT_FALSE(controller->payload().has_value());
    // Tries both ways a write could happen, a save asked for here and the one on leaving just
    // below. With no record loaded neither may touch the row, or the unreadable document would be
    // lost.
    awaitTask(controller->save());
    controller.reset();
    EXPECT_TRUE(m_company.rowHasRevision(site, revision));
}

TEST_F(CvrPageControllerTest, threeEditsWithinTheDelayMakeOneWrite) {
    const QString site = m_company.project();
    m_company.storeRow(site, Json{{"cvr_records", Json::array({liveRecord("project-statement", "2024-01-31")})}});
    auto controller = open(site);
    ASSERT_TRUE(controller->isSaved());
    // Saves are counted from here on, so whatever was stored while setting up does not matter.
    const int before = m_company.statementSaves();
    // The edits fall at 0, 300 and 600 ms and the loop ends at 900 ms. A delay counted from the
    // first edit would have ended by now; counted from the last, only 300 ms of it are gone.
    for (double margin : {16.0, 17.0, 18.0}) {
        editMargin(*controller, margin);
        EXPECT_FALSE(controller->isSaved());
        pass(300ms);
    }
    // 300 ms from the loop and 599 ms here make 899 ms since the last edit, one short of the
    // delay. The next millisecond starts the save.
    pass(599ms);
    EXPECT_FALSE(controller->isSaving()) << "900 ms have not passed since the last edit";
    pass(1ms);
    EXPECT_TRUE(controller->isSaving());
    ASSERT_TRUE(waitUntilSaved(*controller));
    EXPECT_EQ(m_company.statementSaves(), before + 1);
    EXPECT_TRUE(controller->isSaved());
    // The single write carries the last of the three values.
    EXPECT_EQ(storedRecords(site)[0]["proposed_margin_percent"], 18);
}

TEST_F(CvrPageControllerTest, anEditDuringASaveIsWrittenNextByTheSameSaveNeverAlongsideIt) {
    const QString site = m_company.project();
    m_company.storeRow(site, Json{{"cvr_records", Json::array({liveRecord("project-statement", "2024-01-31")})}});
    auto controller = open(site);
    const int before = m_company.statementSaves();
    std::vector<int> completedWhenAWriteArrived;
    // The rule runs as each request arrives at the proxy. It notes how many saves had been
    // completed by then and, on the first write only, makes a further edit while that write is in
    // flight. Editing on each write would call for yet another write every time.
    m_company.proxy.setRule([&](const testing::FaultProxy::Request& request) {
        if ((request.method == "PATCH" || request.method == "POST") && request.isTable("commercial_statements")) {
            completedWhenAWriteArrived.push_back(m_company.statementSaves());
            if (completedWhenAWriteArrived.size() == 1) {
                editMargin(*controller, 21);
            }
        }
        return testing::FaultProxy::Fault::None;
    });
    // The margin of 20 goes out with the first write. The second save() is called while the first
    // is still running and has to join it, not start a write of its own.
    editMargin(*controller, 20);
    QCoro::Task<void> first = controller->save();
    QCoro::Task<void> second = controller->save();
    awaitTask(std::move(first));
    awaitTask(std::move(second));
    // The rule refers to locals of this test, while the proxy belongs to the fixture and lives
    // longer, so it is taken off before they go.
    m_company.proxy.setRule({});
    // Two writes and no more, the second arriving after the first was counted as complete.
    // Overlapping writes would have given the same count twice.
    EXPECT_EQ(completedWhenAWriteArrived, (std::vector<int>{before, before + 1}));
    EXPECT_EQ(storedRecords(site)[0]["proposed_margin_percent"], 21);
    EXPECT_TRUE(controller->isSaved());
    EXPECT_FALSE(controller->hasPendingSave()) << "the edit's own delay went with the write that carried it";
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join(QStringLiteral(" | ")).toStdString();
}

// Each change of statement or period is made right after an edit without moving the clock, so the
// stored value can only come from the save that the change itself makes.
TEST_F(CvrPageControllerTest, changingStatementOrPeriodSavesFirst) {
    const QString site = m_company.project();
    m_company.storeRow(site, twoStatements(Json::array({liveRecord("fs-a", "2024-02-29"),
                                                        closedRecord("fs-a", "2024-01-31", "2024-02-01T09:00:00.000Z")})));
    auto controller = open(site);
    ASSERT_EQ(controller->selectedStatementId(), QStringLiteral("fs-a"));
    editMargin(*controller, 30);
    awaitTask(controller->selectStatement(QStringLiteral("fs-b")));
    // Index 0 is Phase A's live record; the closed one follows it in storage.
    EXPECT_EQ(storedRecords(site)[0]["proposed_margin_percent"], 30);
    EXPECT_EQ(controller->record()->financialStatementId, QStringLiteral("fs-b"));
    EXPECT_FALSE(controller->isSaved()) << "Phase B has no stored CVR yet";

    awaitTask(controller->selectStatement(QStringLiteral("fs-a")));
    ASSERT_TRUE(controller->isSaved());
    EXPECT_EQ(storedRecords(site).size(), 3u) << "leaving Phase B stored its blank record";
    editMargin(*controller, 31);
    const QList<CvrRecord> periods = controller->periodRecordsForSelectedStatement();
    ASSERT_EQ(periods.size(), 2);
    // The list puts the live entry first, so index 1 is the closed January period.
    awaitTask(controller->selectPeriod(cvrPeriodKey(periods[1])));
    EXPECT_EQ(storedRecords(site)[0]["proposed_margin_percent"], 31);
    EXPECT_TRUE(controller->isRecordClosed());
    EXPECT_EQ(controller->record()->periodEnding, QDate(2024, 1, 31));
    // A closed period can be shown but not edited: record() still holds it, while openRecord()
    // gives nothing to write to.
    EXPECT_EQ(controller->openRecord(), nullptr);

    // "live" is the key of the statement's open record. It comes back with the margin saved before
    // the period was changed.
    awaitTask(controller->selectPeriod(QStringLiteral("live")));
    EXPECT_EQ(controller->record()->proposedMarginPercent, 31);
    EXPECT_TRUE(controller->isSaved());
}

TEST_F(CvrPageControllerTest, thePeriodListHoldsOneLiveEntryThenClosedOnesLatestFirst) {
    const QString site = m_company.project();
    // Stored out of order on purpose: a closed December, the live record, a closed January, then a
    // record of the other statement. The list has to sort the closed ones and leave Phase B's out.
    m_company.storeRow(site, twoStatements(Json::array({closedRecord("fs-a", "2023-12-31", "2024-01-02T09:00:00.000Z"),
                                                        liveRecord("fs-a", "2024-02-29"),
                                                        closedRecord("fs-a", "2024-01-31", "2024-02-01T09:00:00.000Z"),
                                                        closedRecord("fs-b", "2024-01-31", "2024-02-01T09:00:00.000Z")})));
    auto controller = open(site);
    // Saving several times must replace the live record each time. Were a save to append, the key
    // list below would hold more than one "live".
    for (double margin : {12.0, 13.0, 14.0}) {
        editMargin(*controller, margin);
        awaitTask(controller->save());
    }
    QStringList keys;
    for (const CvrRecord& record : controller->periodRecordsForSelectedStatement()) {
        keys << cvrPeriodKey(record);
    }
    EXPECT_EQ(keys, (QStringList{QStringLiteral("live"), QStringLiteral("closed:2024-01-31:2024-02-01T09:00:00.000Z"),
                                 QStringLiteral("closed:2023-12-31:2024-01-02T09:00:00.000Z")}));

    // Phase B has only a closed period in storage, so its list is that one plus the blank record
    // made on selecting it.
    awaitTask(controller->selectStatement(QStringLiteral("fs-b")));
    const QList<CvrRecord> phaseB = controller->periodRecordsForSelectedStatement();
    ASSERT_EQ(phaseB.size(), 2) << "the blank record not stored yet is the live entry";
    EXPECT_FALSE(phaseB[0].closedAt.has_value());
}

TEST_F(CvrPageControllerTest, aReportingDateOfAClosedPeriodIsRefusedAndAnyOtherIsSaved) {
    const QString site = m_company.project();
    m_company.storeRow(site, Json{{"cvr_records", Json::array({closedRecord("project-statement", "2024-03-31",
                                                                            "2024-04-01T09:00:00.000Z"),
                                                               liveRecord("project-statement", "2024-04-30")})}});
    std::vector<CorvaneDatePickerOptions> asked;
    // The picker below reads this by reference, so giving it a new value changes the next answer
    // without opening the page again.
    QDate answer(2024, 3, 31);
    CvrPageController::Options options;
    // Stands in for the date picker: it keeps the options it was asked with and answers at once,
    // so pickPeriod() runs to its end with no dialog.
    options.pickDate = [&](CorvaneDatePickerOptions picker) -> QCoro::Task<std::optional<QDate>> {
        asked.push_back(picker);
        co_return answer;
    };
    auto controller = open(site, options);
    const int before = m_company.statementSaves();

    // 31 March is the closed period in storage. The refusal must leave the live record at 30 April
    // and still saved, with only the message to show for it.
    awaitTask(controller->pickPeriod());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].initialDate, QDate(2024, 4, 30));
    EXPECT_EQ(asked[0].firstDate, QDate(2020, 1, 1));
    EXPECT_EQ(asked[0].lastDate, QDate(2100, 1, 1));
    EXPECT_EQ(asked[0].helpText, QStringLiteral("CVR PERIOD ENDING"));
    EXPECT_EQ(m_messages, QStringList{QStringLiteral("That reporting period has already been closed.")});
    EXPECT_EQ(controller->record()->periodEnding, QDate(2024, 4, 30));
    EXPECT_TRUE(controller->isSaved());

    answer = QDate(2024, 4, 26);
    awaitTask(controller->pickPeriod());
    EXPECT_EQ(controller->record()->periodEnding, QDate(2024, 4, 26));
    EXPECT_FALSE(controller->isSaved());
    // An accepted date waits out the same 900 ms as any edit. The count then shows one write for
    // both picks, so the refused one wrote nothing.
    pass(900ms);
    ASSERT_TRUE(waitUntilSaved(*controller));
    EXPECT_EQ(m_company.statementSaves(), before + 1);
    EXPECT_EQ(storedRecords(site)[1]["period_ending"], "2024-04-26");
}

TEST_F(CvrPageControllerTest, closingAPeriodAsksWithBothDatesThenShowsTheNextLiveRecord) {
    const QString site = m_company.project();
    m_company.storeRow(site, Json{{"cvr_records", Json::array({liveRecord("project-statement", "2024-01-31")})}});
    QStringList questions;
    bool goAhead = false;
    CvrPageController::Options options;
    // Records the question and answers with the current value of goAhead, which lets one
    // controller see first a refusal and then a yes.
    options.confirmClosePeriod = [&](QString title, QString text) -> QCoro::Task<bool> {
        questions << title << text;
        co_return goAhead;
    };
    auto controller = open(site, options);
    // 100000 pence, that is £1,000. Closing freezes it in the snapshot, where it is stored in
    // pounds as 1000.
    CvrFinancialPosition position{QStringLiteral("Project financial statement"), *Money::fromPence(100000), Money()};
    const int before = m_company.statementSaves();

    awaitTask(controller->closeCurrentPeriod({}, position, {}, 0));
    ASSERT_EQ(questions.size(), 2);
    EXPECT_EQ(questions[0], QStringLiteral("Close this CVR period?"));
    // The next date is the end of the following month, not the same day number or a fixed count of
    // days: 31 January 2024 leads to 29 February, 2024 being a leap year.
    EXPECT_EQ(questions[1], QStringLiteral("31 January 2024 will be saved as an immutable, read-only snapshot.\n\nThe next "
                                           "live CVR will start with the current commercial position and a reporting date "
                                           "of 29 February 2024. You can change that next date afterwards."));
    EXPECT_EQ(m_company.statementSaves(), before) << "cancelled: nothing written";

    goAhead = true;
    // Left unsaved when the close begins. The margin of 19 must still reach the next live record.
    editMargin(*controller, 19);
    // The 250 is given twice, by line and as the total. The by-line figures are checked in the
    // stored snapshot.
    awaitTask(controller->closeCurrentPeriod({{QStringLiteral("line-1"), 250}}, position, {}, 250));
    EXPECT_EQ(m_messages.last(), QStringLiteral("31 Jan 2024 closed. The next live CVR is ready."));
    ASSERT_TRUE(controller->openRecord());
    EXPECT_EQ(controller->record()->periodEnding, QDate(2024, 2, 29));
    EXPECT_EQ(controller->record()->proposedMarginPercent, 19);
    EXPECT_TRUE(controller->isSaved());
    // One close writes both records: the closed period keeps its place at index 0 and the new live
    // one follows it.
    const Json stored = storedRecords(site);
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0]["period_ending"], "2024-01-31");
    EXPECT_TRUE(stored[0].contains("closed_at"));
    EXPECT_EQ(stored[0]["snapshot_current_agreed_value"], 1000);
    EXPECT_EQ(stored[0]["snapshot_approved_client_variations_by_line_id"]["line-1"], 250);
    EXPECT_EQ(stored[1]["period_ending"], "2024-02-29");
    EXPECT_EQ(controller->periodRecordsForSelectedStatement().size(), 2);
}

TEST_F(CvrPageControllerTest, aFailedCloseOrSaveIsReportedAndChangesNothingOnThePage) {
    const QString site = m_company.project();
    m_company.storeRow(site, Json{{"cvr_records", Json::array({liveRecord("project-statement", "2024-01-31")})}});
    CvrPageController::Options options;
    options.confirmClosePeriod = [](QString, QString) -> QCoro::Task<bool> { co_return true; };
    auto controller = open(site, options);
    // Refuses writes only. Reads still work, so the failures below come from storing and not from
    // loading.
    m_company.proxy.setRule([](const testing::FaultProxy::Request& request) {
        const bool writes = request.method == "PATCH" || request.method == "POST";
        return writes ? testing::FaultProxy::Fault::Refuse : testing::FaultProxy::Fault::None;
    });
    editMargin(*controller, 40);
    awaitTask(controller->save());
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_TRUE(m_messages[0].startsWith(QStringLiteral("CVR could not be saved: "))) << m_messages[0].toStdString();
    EXPECT_FALSE(controller->isSaved());
    EXPECT_FALSE(controller->isSaving());

    // The answer to the question is yes, so the close goes as far as its write and fails there.
    // The page must keep January open with the unsaved margin of 40, neither moving to February
    // nor losing the edit.
    awaitTask(controller->closeCurrentPeriod({}, CvrFinancialPosition{}, {}, 0));
    EXPECT_TRUE(m_messages.last().startsWith(QStringLiteral("CVR period could not be closed: "))) << m_messages.last().toStdString();
    EXPECT_EQ(controller->record()->periodEnding, QDate(2024, 1, 31));
    EXPECT_EQ(controller->record()->proposedMarginPercent, 40);
    // Lifted before the controller goes out of scope, because the edit is still unsaved and is
    // stored as the page goes.
    m_company.proxy.setRule({});
}

TEST_F(CvrPageControllerTest, programmeProgressMovesAccrualsOnOpeningWithoutASave) {
    const QString site = m_company.project();
    // The programme goes in before the page opens, as its progress is applied during the load. The
    // task's trade is the same word as the cost line's description.
    m_company.fixture.sql(QStringLiteral("INSERT INTO public.programme_states (project_id, state_json) VALUES ($1::uuid, "
                                         "$2::jsonb) RETURNING project_id"),
                          {site, QStringLiteral(R"({"version": 1, "tasks": [{"type": "task", "trade": "Groundworks",
                              "actual": 50, "startDate": "2024-01-01", "endDate": "2024-01-10"}]})")});
    Json record = liveRecord("project-statement", "2024-01-31");
    record["lines"] = Json::array({Json{{"id", "line-g"}, {"section", "subcontractors"}, {"description", "Groundworks"},
                                        {"original_budget", 1000}}});
    m_company.storeRow(site, Json{{"cvr_records", Json::array({record})}});
    auto controller = open(site);
    const auto line = std::find_if(controller->record()->lines.begin(), controller->record()->lines.end(),
                                   [](const CvrCostLine& candidate) { return candidate.id == u"line-g"; });
    ASSERT_NE(line, controller->record()->lines.end());
    // Half of the £1,000 budget is accrued, 50000 pence, and the other half is left as forecast.
    // The task's end date lies before the clock's 10 February, yet only 50% counts: recorded
    // progress decides, not elapsed time.
    EXPECT_EQ(line->accruedCost.pence(), 50000);
    EXPECT_EQ(line->forecastToComplete.pence(), 50000);
    // Figures worked out from the programme are not an edit. If they were, just opening the page
    // would write to the project.
    EXPECT_TRUE(controller->isSaved());
    EXPECT_FALSE(controller->hasPendingSave());
}

TEST_F(CvrPageControllerTest, leavingShortlyAfterAnEditStillStoresIt) {
    const QString site = m_company.project();
    m_company.storeRow(site, Json{{"cvr_records", Json::array({liveRecord("project-statement", "2024-01-31")})}});
    auto controller = open(site);
    editMargin(*controller, 27);
    // Well short of the 900 ms, so the delay has not started a save and the stored value can only
    // come from the controller's going.
    pass(200ms);
    controller.reset();
    EXPECT_TRUE(waitFor([&] { return storedRecords(site)[0]["proposed_margin_percent"] == 27; }));
}

TEST_F(CvrPageControllerTest, aFailedSaveOnLeavingIsShownOnTheWindow) {
    const QString site = m_company.project();
    m_company.storeRow(site, Json{{"cvr_records", Json::array({liveRecord("project-statement", "2024-01-31")})}});
    // Declared before the controller so that it outlives it: the failure is known only after the
    // controller is gone, and the window is where it can still be shown.
    QWidget window;
    window.resize(900, 600);
    window.show();
    CvrPageController::Options options;
    options.window = &window;
    auto controller = open(site, options);
    editMargin(*controller, 33);
    m_company.proxy.setRule([](const testing::FaultProxy::Request&) { return testing::FaultProxy::Fault::Unavailable; });
    controller.reset();
    QLabel* shown = nullptr;
    // The message cannot arrive through messageRequested, whose sender no longer exists, so the
    // test looks for the snack bar's label on the window.
    EXPECT_TRUE(waitFor([&] {
        shown = window.findChild<QLabel*>(QStringLiteral("snackBarText"));
        return shown != nullptr;
    }));
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->text().startsWith(QStringLiteral("CVR could not be saved: "))) << shown->text().toStdString();
    m_company.proxy.setRule({});
    // Still the default of liveRecord: the 33 was reported as not saved and indeed never reached
    // storage.
    EXPECT_EQ(storedRecords(site)[0]["proposed_margin_percent"], 15);
}

TEST_F(CvrPageControllerTest, reportDefaultsFallBackToTheBuiltInOnesForUnreadableText) {
    const QString key = programme::programmeDefaultsLocalKey(m_company.workspaceId);
    // Covers blank text, valid JSON that is not an object and broken JSON, all of which must give
    // the built-in name. The last case shows that readable text is used. Each case overwrites the
    // one before under the same key.
    const std::pair<const char*, const char*> cases[] = {
        {"", "Corvane"}, {"   ", "Corvane"}, {"[1, 2]", "Corvane"}, {"{not json", "Corvane"},
        {R"({"companyName": "Acme Build Ltd"})", "Acme Build Ltd"},
    };
    for (const auto& [stored, company] : cases) {
        awaitTask(writeAppSetting(key, QString::fromUtf8(stored)));
        const programme::ProgrammeTitleDefaults defaults =
            awaitTask(CvrPageController::loadCvrDefaults(m_company.workspaceId));
        EXPECT_EQ(defaults.companyName, QString::fromUtf8(company)) << stored;
    }
}

TEST_F(CvrPageLiveTest, aChangeElsewhereIsTakenOverWhileSavedAndOnlyWarnedAboutWhileUnsaved) {
    const QString site = m_company.project();
    m_company.storeRow(site, Json{{"cvr_records", Json::array({liveRecord("project-statement", "2024-01-31")})}});
    auto controller = open(site);

    // With nothing unsaved on the page, the other save's margin of 22 replaces the one shown and
    // the record still counts as saved.
    m_company.saveElsewhere(site, Json{{"cvr_records", Json::array({liveRecord("project-statement", "2024-01-31", 22)})}});
    ASSERT_TRUE(waitFor([&] { return m_messages.contains(QStringLiteral("CVR updated live.")); }));
    EXPECT_EQ(controller->record()->proposedMarginPercent, 22);
    EXPECT_TRUE(controller->isSaved());

    m_messages.clear();
    // The clock is not moved after this, so the edit stays unsaved and its own delay cannot write
    // it before the change from elsewhere arrives.
    editMargin(*controller, 9);
    m_company.saveElsewhere(site, Json{{"cvr_records", Json::array({liveRecord("project-statement", "2024-01-31", 23)})}});
    ASSERT_TRUE(waitFor([&] { return !m_messages.isEmpty(); }));
    // The whole list is compared: one warning, and no "CVR updated live." beside it. The user's 9
    // stays on the page in place of the 23 now stored.
    EXPECT_EQ(m_messages, QStringList{QString::fromUtf8(kChangedElsewhere)});
    EXPECT_EQ(controller->record()->proposedMarginPercent, 9);
    EXPECT_FALSE(controller->isSaved());

    // Saving then writes over the change: the save builds on the latest stored document.
    m_messages.clear();
    awaitTask(controller->save());
    EXPECT_TRUE(controller->isSaved()) << m_messages.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(storedRecords(site)[0]["proposed_margin_percent"], 9);
}

TEST_F(CvrPageLiveTest, thePagesOwnSavesAreNotAnnouncedAsLiveUpdates) {
    const QString site = m_company.project();
    m_company.storeRow(site, Json{{"cvr_records", Json::array({liveRecord("project-statement", "2024-01-31")})}});
    auto controller = open(site);
    for (double margin : {11.0, 12.0}) {
        editMargin(*controller, margin);
        pass(900ms);
        ASSERT_TRUE(waitUntilSaved(*controller));
    }
    // The condition is never true, so this simply waits out its time while a late notice of the
    // page's own writes could still come in. Without it the empty list would prove nothing.
    waitFor([] { return false; }, 1500);
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(controller->record()->proposedMarginPercent, 12);
    EXPECT_TRUE(controller->isSaved());
}

TEST(CvrClosePeriodConfirmation, answersOnlyCloseWithYes) {
    QWidget window;
    window.resize(1100, 720);
    window.show();
    for (const char* button : {"cvrClosePeriodCancel", "cvrClosePeriodConfirm"}) {
        // The task starts running when it is called, so the dialog is already there to be found
        // and clicked. Awaiting it first would wait for an answer nobody gives.
        QCoro::Task<bool> asking = confirmCvrPeriodClose(&window, cvrClosePeriodTitle(),
                                                        cvrClosePeriodText(QDate(2024, 1, 31), QDate(2024, 2, 29)));
        auto* dialog = window.findChild<QDialog*>(QStringLiteral("cvrClosePeriodDialog"));
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->findChild<QLabel*>(QStringLiteral("cvrClosePeriodMessage"))->text().contains(u"29 February 2024"));
        auto* confirm = dialog->findChild<QPushButton*>(QStringLiteral("cvrClosePeriodConfirm"));
        EXPECT_EQ(confirm->text(), QStringLiteral("Close period"));
        if (QByteArray(button) == "cvrClosePeriodConfirm") {
            testing::saveScreenshotOver(&window, dialog, QStringLiteral("cvr_close_period_confirmation"));
        }
        dialog->findChild<QPushButton*>(QString::fromUtf8(button))->click();
        EXPECT_EQ(awaitTask(std::move(asking)), QByteArray(button) == "cvrClosePeriodConfirm") << button;
        // The closed dialog is deleted later, through the event queue. Running that deletion now
        // shows that the dialog really goes and keeps the next turn of the loop from finding the
        // old one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(window.findChild<QDialog*>(QStringLiteral("cvrClosePeriodDialog")), nullptr);
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::cvr
