// A master programme row's own edits on the local backend, clicked and typed as a user does:
// moving the start (the programme document, the task rows, the project dates and the cover),
// the completion date, the status, deletion, and the LOI and PO authority with the statements
// they write into the commercial statement document. Also each dialog, light and dark.
#include "features/master_programme/presentation/master_programme_page.h"
#include "features/master_programme/presentation/master_programme_row_dialogs.h"
#include "features/master_programme/presentation/master_programme_table.h"

#include "core/async/tasks.h"
#include "core/navigation/page_navigator.h"
#include "core/state/provider_container.h"
#include "core/theme/corvane_theme.h"
#include "core/time/calendar.h"
#include "features/auth/data/auth_providers.h"
#include "features/commercial/data/master_programme_statement_storage.h"
#include "features/permissions/data/permissions_providers.h"
#include "features/master_programme/data/master_programme_providers.h"
#include "features/programme/data/programme_device.h"
#include "features/master_programme/data/site_manager_cover_storage.h"
#include "features/projects/data/projects_repository.h"
#include "features/workspaces/data/workspace_providers.h"
#include "support/screenshot.h"
#include "support/wait_for.h"
#include "support/zone_scope.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::programme;
using namespace corvane::master_programme;
using corvane::testing::awaitDone;
using corvane::testing::waitFor;

namespace {
namespace CORVANE_UNIT_ID {

// A navigator that goes nowhere: go does nothing, pop reports that no page was left, and the
// location is fixed. The page needs a navigator to be built, and with this one a click cannot take
// the test off the master programme.
class NoRoutes final : public PageNavigator {
public:
    void go(const QString&, std::any) override {}
    bool pop() override { return false; }
    bool canPop() const override { return false; }
    QString location() const override { return QStringLiteral("/master-programme"); }
};

// The present day by the clock, not a fixed date, because a move is judged against it: a planned
// project turns Active once its start has come. Expected dates are therefore written as offsets
// from this day.
QDate today() {
    return QDate::currentDate();
}

// A day as plain ISO text, negative offsets lying in the past. If today is 2025-01-10, dayText(-3)
// is "2025-01-07". The same form is used to insert rows and to compare with the date columns,
// which the queries below cast to text.
std::string dayText(int offset) {
    return calendar::isoDate(calendar::addDays(today(), offset)).toStdString();
}

// The same day in the form the programme document stores: midnight with milliseconds and no zone.
// If today is 2025-01-10, stateDate(2) is "2025-01-12T00:00:00.000". Comparing a document date
// with dayText would fail on the time part.
QString stateDate(int offset) {
    return calendar::isoDate(calendar::addDays(today(), offset)) + QStringLiteral("T00:00:00.000");
}

// Looks from the window down, so the label is found even when it is not a child of the page
// itself. With several labels the last one found counts. No label gives an empty string, which the
// tests use to show that nothing was said.
QString snackText(QWidget* page) {
    const QList<QLabel*> texts = page->window()->findChildren<QLabel*>(QStringLiteral("snackBarText"));
    return texts.isEmpty() ? QString() : texts.last()->text();
}

// Returns the first child of that name that is on screen, or null. The visibility check matters
// because the tests open the same dialog several times, and a closed one may still be in the
// widget tree under the same name.
template <typename T> T* shownChild(QWidget* parent, const QString& name) {
    for (T* child : parent->findChildren<T*>(name)) {
        if (child->isVisible()) {
            return child;
        }
    }
    return nullptr;
}

// Holds one device with its backend workspace, one provider container and one page per test. A
// test first puts its projects and tasks in the backend, then calls open, then clicks; after an
// edit it waits for the snack text before reading the database, and calls settle before the next
// edit that depends on the new values.
class RowEditsTest : public ::testing::Test {
protected:
    // Registered before a page exists, because the LOI and PO edits read and write the statement
    // document through this storage.
    void SetUp() override { commercial::registerMasterProgrammeStatementStorage(); }
    // An edit ends by reloading the rows; the reload must not outlive this test's client.
    void TearDown() override {
        // A test that never opened a page has neither pointer set and nothing to wait for. The
        // result of the wait is not checked, so a reload slower than 20 seconds does not turn a
        // passed test into a failed one here.
        if (container && page) {
            waitFor([&] { return !container->read(corvane::master_programme::companyMasterProgrammeProvider).isBusy(); }, 20000);
            QApplication::processEvents();
        }
    }

    // Adds a further user to the device's workspace. The columns carry the role and permission
    // flags, so they decide what that user may do once passed to open.
    corvane::testing::TestUser member(const char* label, const Json& columns) {
        const corvane::testing::TestUser user = device.fixture.createUser(QString::fromUtf8(label));
        device.fixture.addMember(device.workspaceId, user, columns);
        return user;
    }

    QString project(const char* name, const Json& columns) {
        return device.fixture.createProject(device.workspaceId, QString::fromUtf8(name), columns);
    }

    // The type doubles as the name, which fixes the order taskDates returns: "milestone" sorts
    // before "task". The baseline end is left null on purpose, so that a move meets an empty date
    // it has to leave alone.
    void addTask(const QString& projectId, const char* type, int start, int end) {
        device.fixture.insert(QStringLiteral("programme_tasks"),
                              Json{{"project_id", projectId.toStdString()},
                                   {"workspace_id", device.workspaceId.toStdString()},
                                   {"task_name", type},
                                   {"task_type", type},
                                   {"start_date", dayText(start)},
                                   {"end_date", dayText(end)},
                                   {"baseline_start_date", dayText(start)},
                                   {"baseline_end_date", nullptr}});
    }

    // Builds the page as the given user sees it. The old page goes before the container is
    // replaced, because the page was built on a reference to that container. It returns void since
    // the ASSERT macros can only be used in a void function.
    void open(const corvane::testing::TestUser& user) {
        page.reset();
        container = std::make_unique<ProviderContainer>();
        device.signIn(user);
        // The overrides stand before the page is built, so its first reads already see the
        // signed-in user, the backend client and the test's workspace. Set later, the first load
        // could run without them.
        container->overrideWith(auth::supabaseProvider, [](Ref) { return &backend::supabase(); });
        container->overrideWithValue(auth::currentUserIdProvider, std::optional<QString>(user.id));
        container->overrideWithValue(workspaces::activeWorkspaceProvider,
                                     std::optional<workspaces::Workspace>(workspaces::Workspace{
                                         .id = device.workspaceId, .name = "Acme Build"}));
        page = std::make_unique<corvane::master_programme::MasterProgrammePage>(
            *container, &routes, corvane::master_programme::MasterProgrammePageController::standardDialogs(*container));
        page->resize(1500, 820);
        page->show();
        ASSERT_TRUE(waitFor([&] { return page->table() != nullptr; })) << "rows never arrived";
        // Rows alone are not enough: the member's permissions load separately, and a click made
        // before they arrive would meet a page that does not yet know the user's rights.
        ASSERT_TRUE(waitFor(
            [&] { return !container->read(permissions::currentWorkspaceMemberProvider).isLoading(); }));
        QApplication::processEvents();
    }

    // Waits for the rows to reload after an edit.
    void settle() {
        // Without this wait the next click would work from the row as it was before the edit.
        // After a move from day 2 to day -1, for example, the next shift would still be counted
        // from day 2.
        ASSERT_TRUE(
            waitFor([&] { return !container->read(corvane::master_programme::companyMasterProgrammeProvider).isBusy(); }, 20000));
        QApplication::processEvents();
    }

    // Gives a copy of the row the page now shows for that project, taken from the controller and
    // not from the database. A project that is not shown gives a default row, whose dates then
    // fail the comparison in the test.
    corvane::master_programme::MasterProgrammeProjectRow row(const QString& projectId) const {
        for (const corvane::master_programme::MasterProgrammeProjectRow& shown : *page->controller().shownRows()) {
            if (shown.project().id == projectId) {
                return shown;
            }
        }
        return {};
    }

    // The table is asked for the rectangle of a named element, the prefix joined to the project
    // id, and the mouse event goes to the table at its centre. The cells are not looked up as
    // child widgets, so an element that is not there shows up as a missing rectangle.
    void click(const QString& prefix, const QString& projectId) {
        const std::optional<QRectF> rect = page->table()->elementRect(prefix + projectId);
        ASSERT_TRUE(rect) << (prefix + projectId).toStdString();
        QTest::mouseClick(page->table(), Qt::LeftButton, {}, rect->center().toPoint());
    }

    // Polls because a dialog may open some time after the click, for instance once a value has
    // been read from the backend. A timeout gives null, so callers check the result or pass it to
    // press, which checks it.
    template <typename T = QDialog> T* dialog(const QString& name) {
        T* shown = nullptr;
        waitFor([&] { return (shown = shownChild<T>(page.get(), name)) != nullptr; });
        return shown;
    }

    // Picks a day in the open date picker and confirms. The date is set on the calendar directly,
    // which spares paging through months. The help text is copied before confirming, while the
    // picker is certain to exist.
    void pick(const QDate& date, QString* help = nullptr) {
        QDialog* picker = dialog(QStringLiteral("corvaneDatePicker"));
        ASSERT_TRUE(picker) << "no date picker";
        if (help) {
            *help = picker->findChild<QLabel*>(QStringLiteral("datePickerHelp"))->text();
        }
        picker->findChild<QCalendarWidget*>(QStringLiteral("datePickerCalendar"))->setSelectedDate(date);
        picker->findChild<QPushButton*>(QStringLiteral("datePickerConfirm"))->click();
    }

    // Accepts a null dialog and reports it as a test failure, so a call such as
    // press(dialog(name), button) needs no check of its own.
    void press(QDialog* shown, const QString& button) {
        ASSERT_TRUE(shown);
        auto* found = shown->findChild<QPushButton*>(button);
        ASSERT_TRUE(found) << button.toStdString();
        QTest::mouseClick(found, Qt::LeftButton);
    }

    // Waits for the exact text. The 20 seconds cover the backend writes that come before the
    // report, and a true result is the sign that the stored rows can be read.
    bool snackSays(const QString& text) {
        return waitFor([&] { return snackText(page.get()) == text; }, 20000);
    }

    // Reads what is stored, not what the page shows. Dates and amounts are cast to text, so they
    // compare with dayText and with strings such as "60000.5" without rounding. An SQL NULL
    // arrives as a Json null, and a project that does not exist gives a null Json as a whole.
    Json projectRow(const QString& projectId) const {
        const Json rows = device.fixture.sql(
            QStringLiteral(
                "SELECT status, project_start_date::text AS start, proposed_handover_date::text AS proposed, "
                "forecast_handover_date::text AS forecast, purchase_order_reference AS po, job_number, "
                "letter_of_intent_value::text AS loi, purchase_order_value::text AS po_value, "
                "contract_value::text AS contract, original_tender_sum::text AS tender "
                "FROM public.projects WHERE id = $1::uuid"),
            {projectId});
        return rows.empty() ? Json() : rows[0];
    }

    // The order by task_name is what makes the indexes below dependable: with a task and a
    // milestone on the project, index 0 is the milestone and index 1 the task.
    Json taskDates(const QString& projectId) const {
        return device.fixture.sql(
            QStringLiteral(
                "SELECT start_date::text AS s, end_date::text AS e, baseline_start_date::text AS bs, "
                "baseline_end_date::text AS be FROM public.programme_tasks WHERE project_id = $1::uuid ORDER "
                "BY task_name"),
            {projectId});
    }

    // The document is fetched as text and parsed here. A project with no statement row gives a
    // null Json, which is how a test sees that no document was written.
    Json statements(const QString& projectId) const {
        const Json rows =
            device.fixture.sql(QStringLiteral("SELECT statement_json::text AS doc FROM "
                                              "public.commercial_statements WHERE project_id = $1::uuid"),
                               {projectId});
        return rows.empty() ? Json() : Json::parse(rows[0]["doc"].get<std::string>());
    }

    // Member order matters. The zone is set first and restored last, so the device, the page and
    // the dates they work out live inside it. The page is declared last and so is destroyed first,
    // before the navigator and the container it refers to.
    corvane::testing::ZoneScope london{"Europe/London"};
    corvane::testing::ProgrammeDevice device;
    std::unique_ptr<ProviderContainer> container;
    NoRoutes routes;
    std::unique_ptr<corvane::master_programme::MasterProgrammePage> page;
};

// The sign of the shift chooses "earlier" or "later" and its size gives the count, so -1 reads "1
// day earlier" and -14 reads "14 days earlier". The values passed in are the name, the shift, the
// new start and the new completion.
TEST(ProgrammeMoveWording, SingularForOneDayPluralOtherwise) {
    const QDate start(2025, 1, 6);
    EXPECT_EQ(corvane::master_programme::programmeMoveMessage({QStringLiteral("Mill Lane"), -1, start, QDate(2025, 3, 3)}),
              QStringLiteral(
                  "Mill Lane will move by 1 day earlier.\n\nStart: 06 Jan 2025\nCompletion: 03 Mar 2025\n\n"
                  "Every programme activity and baseline date will move by the same amount."));
    EXPECT_TRUE(corvane::master_programme::programmeMoveMessage({QStringLiteral("Mill Lane"), 1, start, start})
                    .startsWith(QStringLiteral("Mill Lane will move by 1 day later.")));
    EXPECT_TRUE(corvane::master_programme::programmeMoveMessage({QStringLiteral("Mill Lane"), 14, start, start})
                    .startsWith(QStringLiteral("Mill Lane will move by 14 days later.")));
    // The report shown afterwards is worded by a function of its own, so the singular and both
    // directions are checked again here. It says "moved" where the question says "will move by".
    EXPECT_EQ(corvane::master_programme::programmeMovedReport(QStringLiteral("Mill Lane"), 1),
              QStringLiteral("Mill Lane moved 1 day later."));
    EXPECT_EQ(corvane::master_programme::programmeMovedReport(QStringLiteral("Mill Lane"), -1),
              QStringLiteral("Mill Lane moved 1 day earlier."));
    EXPECT_EQ(corvane::master_programme::programmeMovedReport(QStringLiteral("Mill Lane"), -14),
              QStringLiteral("Mill Lane moved 14 days earlier."));
}

// The same programme is moved twice, first back by 3 days and then on by 14, and after both moves
// the document, the task rows, the project and the cover are compared. The second move would show
// a shift counted from stale dates.
TEST_F(RowEditsTest, MovingTheStartMovesTheWholeProgrammeItsDatesAndCover) {
    // Planned, with its start two days ahead, so that moving the start before today also has to
    // change the status. Both handover dates equal the day of the milestone, the latest activity.
    const QString mill = project("Mill Lane", Json{{"status", "Planned"},
                                                   {"project_start_date", dayText(2)},
                                                   {"forecast_handover_date", dayText(60)},
                                                   {"proposed_handover_date", dayText(60)}});
    addTask(mill, "task", 2, 20);
    addTask(mill, "milestone", 60, 60);
    // Dates sit at two depths, on the task and inside its segments, and both must shift. The
    // version and the working week days are not dates and have to come through as they are.
    const Json state = {
        {"version", 1},
        {"tasks",
         {{{"id", "t1"},
           {"startDate", stateDate(2).toStdString()},
           {"endDate", stateDate(20).toStdString()},
           {"baselineStartDate", stateDate(2).toStdString()},
           {"segments",
            {{{"startDate", stateDate(2).toStdString()}, {"endDate", stateDate(8).toStdString()}}}}}}},
        {"workingWeekDays", {1, 2, 3, 4, 5}}};
    device.storeRow(mill, state);
    // Two periods that meet without a gap, days 2 to 30 and 31 to 60. Shifting both by the same
    // amount keeps them next to one another.
    const QList<corvane::master_programme::SiteManagerCoverPeriod> cover = {
        {QStringLiteral("Dana Fox"), calendar::addDays(today(), 2), calendar::addDays(today(), 30)},
        {QStringLiteral("Sam Reid"), calendar::addDays(today(), 31), calendar::addDays(today(), 60)}};
    awaitDone(saveSiteManagerCoverPeriods(cover, mill, device.workspaceId));
    open(device.owner);

    // Three days earlier: a planned project whose start has now come becomes active.
    click(QStringLiteral("master-start-"), mill);
    QString help;
    // The start goes from day 2 to day -1, a shift of -1 - 2 = -3 days. The completion in the
    // question follows from it: 60 - 3 = 57.
    pick(calendar::addDays(today(), -1), &help);
    EXPECT_EQ(help, QStringLiteral("Choose the revised project start date"));
    QDialog* question = dialog(QStringLiteral("moveProgrammeDialog"));
    ASSERT_TRUE(question);
    EXPECT_EQ(question->findChild<QLabel*>(QStringLiteral("moveProgrammeMessage"))->text(),
              corvane::master_programme::programmeMoveMessage({QStringLiteral("Mill Lane"), -3, calendar::addDays(today(), -1),
                                    calendar::addDays(today(), 57)}));
    EXPECT_TRUE(question->findChild<QLabel*>(QStringLiteral("moveProgrammeMessage"))
                    ->text()
                    .startsWith(QStringLiteral("Mill Lane will move by 3 days earlier.")));
    corvane::testing::saveScreenshotOver(page.get(), question, QStringLiteral("master-row-move-programme"));
    press(question, QStringLiteral("moveProgrammeConfirm"));
    ASSERT_TRUE(snackSays(QStringLiteral("Mill Lane moved 3 days earlier.")));

    // With the shift of -3 the task runs from 2 - 3 = -1 to 20 - 3 = 17, and its segment ends on 8
    // - 3 = 5.
    const Json moved = device.row(mill);
    EXPECT_EQ(moved["tasks"][0]["startDate"], stateDate(-1).toStdString());
    EXPECT_EQ(moved["tasks"][0]["endDate"], stateDate(17).toStdString());
    EXPECT_EQ(moved["tasks"][0]["baselineStartDate"], stateDate(-1).toStdString());
    EXPECT_EQ(moved["tasks"][0]["segments"][0]["endDate"], stateDate(5).toStdString());
    EXPECT_EQ(moved["workingWeekDays"], state["workingWeekDays"]);
    const Json tasks = taskDates(mill);
    ASSERT_EQ(tasks.size(), 2u);
    EXPECT_EQ(tasks[0]["s"], dayText(57)) << "the milestone";
    EXPECT_EQ(tasks[1]["s"], dayText(-1));
    EXPECT_EQ(tasks[1]["e"], dayText(17));
    EXPECT_EQ(tasks[1]["bs"], dayText(-1));
    EXPECT_TRUE(tasks[1]["be"].is_null()) << "an empty date stays empty";
    // The project row carries its own copies of the dates, so these are checked apart from the
    // tasks: 60 - 3 = 57 for both handover dates. The new start is yesterday, which is why Planned
    // has become Active.
    Json stored = projectRow(mill);
    EXPECT_EQ(stored["start"], dayText(-1));
    EXPECT_EQ(stored["proposed"], dayText(57));
    EXPECT_EQ(stored["forecast"], dayText(57));
    EXPECT_EQ(stored["status"], "Active");
    const QList<corvane::master_programme::SiteManagerCoverPeriod> movedCover =
        awaitDone(corvane::master_programme::loadSiteManagerCoverPeriods(device.workspaceId)).value(mill);
    ASSERT_EQ(movedCover.size(), 2);
    // 30 - 3 = 27 ends the first period and 31 - 3 = 28 starts the second, so the cover still has
    // no gap.
    EXPECT_EQ(movedCover[0],
              (corvane::master_programme::SiteManagerCoverPeriod{QStringLiteral("Dana Fox"), calendar::addDays(today(), -1),
                                      calendar::addDays(today(), 27)}));
    EXPECT_EQ(movedCover[1],
              (corvane::master_programme::SiteManagerCoverPeriod{QStringLiteral("Sam Reid"), calendar::addDays(today(), 28),
                                      calendar::addDays(today(), 57)}));

    // Fourteen days later from the reloaded row: an active project stays active.
    settle();
    // Makes sure the page has the new start before the second move. Counted from the old day 2, a
    // pick of day 13 would be a shift of 11 and not the 14 expected below.
    ASSERT_EQ(row(mill).startDate(), calendar::addDays(today(), -1));
    click(QStringLiteral("master-start-"), mill);
    // 13 - (-1) = 14 days later. The start now lies in the future again, yet the status is not
    // taken back to Planned.
    pick(calendar::addDays(today(), 13));
    question = dialog(QStringLiteral("moveProgrammeDialog"));
    ASSERT_TRUE(question);
    EXPECT_TRUE(question->findChild<QLabel*>(QStringLiteral("moveProgrammeMessage"))
                    ->text()
                    .startsWith(QStringLiteral("Mill Lane will move by 14 days later.")));
    press(question, QStringLiteral("moveProgrammeConfirm"));
    ASSERT_TRUE(snackSays(QStringLiteral("Mill Lane moved 14 days later.")));
    // The second shift adds to the first: the completion is 57 + 14 = 71, the task ends on 17 + 14
    // = 31 and the segment starts on -1 + 14 = 13.
    stored = projectRow(mill);
    EXPECT_EQ(stored["start"], dayText(13));
    EXPECT_EQ(stored["forecast"], dayText(71));
    EXPECT_EQ(stored["status"], "Active");
    EXPECT_EQ(device.row(mill)["tasks"][0]["segments"][0]["startDate"], stateDate(13).toStdString());
    EXPECT_EQ(taskDates(mill)[1]["e"], dayText(31));
    const QList<corvane::master_programme::SiteManagerCoverPeriod> later =
        awaitDone(corvane::master_programme::loadSiteManagerCoverPeriods(device.workspaceId)).value(mill);
    ASSERT_EQ(later.size(), 2);
    // The second period now runs from 28 + 14 = 42 to 57 + 14 = 71, still 29 days apart as at the
    // start, when it ran from 31 to 60.
    EXPECT_EQ(later[1].startDate.daysTo(later[1].endDate), 29) << "each period keeps its length";
}

TEST_F(RowEditsTest, WithoutADocumentTheRowsStillMoveAndTheSameDateOrCancelDoesNothing) {
    // The forecast of day 40 is deliberately later than the end of the only task, day 10. The last
    // check depends on that difference.
    const QString quay = project("Harbour Quay", Json{{"status", "Active"},
                                                      {"project_start_date", dayText(-30)},
                                                      {"forecast_handover_date", dayText(40)}});
    addTask(quay, "task", -30, 10);
    open(device.owner);
    // Taken after the page has loaded, so the count below covers only what the two abandoned edits
    // cause.
    const int writesBefore = device.proxy.requestCount();

    // The row's own start again: nothing asked, nothing written, nothing said.
    click(QStringLiteral("master-start-"), quay);
    pick(calendar::addDays(today(), -30));
    QApplication::processEvents();
    // Uses shownChild and not dialog, which would wait out its whole timeout for something that is
    // meant not to appear.
    EXPECT_FALSE(shownChild<QDialog>(page.get(), QStringLiteral("moveProgrammeDialog")));
    EXPECT_EQ(snackText(page.get()), QString());

    // Cancelled at the question: nothing moves.
    click(QStringLiteral("master-start-"), quay);
    pick(calendar::addDays(today(), -29));
    press(dialog(QStringLiteral("moveProgrammeDialog")), QStringLiteral("moveProgrammeCancel"));
    QApplication::processEvents();
    EXPECT_EQ(projectRow(quay)["start"], dayText(-30));
    EXPECT_LE(device.proxy.requestCount() - writesBefore, 2) << "at most a background read";

    click(QStringLiteral("master-start-"), quay);
    pick(calendar::addDays(today(), -29));
    press(dialog(QStringLiteral("moveProgrammeDialog")), QStringLiteral("moveProgrammeConfirm"));
    ASSERT_TRUE(snackSays(QStringLiteral("Harbour Quay moved 1 day later.")));
    // A move shifts a stored programme document but does not create one, so a project that has
    // only task rows still has only task rows afterwards.
    EXPECT_TRUE(device.row(quay).is_null()) << "no document is made";
    EXPECT_EQ(taskDates(quay)[0]["s"], dayText(-29));
    EXPECT_EQ(taskDates(quay)[0]["e"], dayText(11));
    EXPECT_EQ(projectRow(quay)["start"], dayText(-29));
    // The completion follows the latest task end and not the old forecast: 10 + 1 = 11, where
    // shifting the stored forecast would have given 41.
    EXPECT_EQ(projectRow(quay)["forecast"], dayText(11));
}

// Shows the order of a move: first the document, then the task rows, then the project. A failure
// in the middle leaves the earlier write in place and stops the later ones.
TEST_F(RowEditsTest, AMoveFailingAtTheTaskRowsSaysSoAndReloadsTheRows) {
    const QString mill = project("Mill Lane", Json{{"status", "Active"},
                                                   {"project_start_date", dayText(-5)},
                                                   {"forecast_handover_date", dayText(50)}});
    addTask(mill, "task", -5, 20);
    // The task in this document has a start and no other date, so the move also has to cope with
    // fields that are absent.
    device.storeRow(mill, Json{{"tasks", {{{"id", "t"}, {"startDate", stateDate(-5).toStdString()}}}}});
    open(device.owner);
    // Set only after open, and limited to PATCH requests on the task table. The page's reads and
    // the write of the document still pass, so the move fails at exactly this step.
    device.proxy.setRule([](const corvane::testing::FaultProxy::Request& request) {
        return request.isTable("programme_tasks") && request.method == "PATCH"
                   ? corvane::testing::FaultProxy::Fault::Refuse
                   : corvane::testing::FaultProxy::Fault::None;
    });
    click(QStringLiteral("master-start-"), mill);
    pick(calendar::addDays(today(), -3));
    press(dialog(QStringLiteral("moveProgrammeDialog")), QStringLiteral("moveProgrammeConfirm"));
    ASSERT_TRUE(waitFor(
        [&] {
            // Only the opening words are compared, because the rest of the message is the reason
            // for the failure and its wording is not fixed here.
            return snackText(page.get()).startsWith(QStringLiteral("Programme dates could not be moved. "));
        },
        20000))
        << snackText(page.get()).toStdString();
    // The rows read again at once, so a second try starts from what is stored.
    EXPECT_TRUE(container->read(corvane::master_programme::companyMasterProgrammeProvider).isBusy());
    // Lifts the refusal before the stored values are read back and the reload is left to finish.
    device.proxy.setRule({});
    // The document shows the new start, -5 + 2 = -3, while the task row and the project row still
    // show -5.
    EXPECT_EQ(device.row(mill)["tasks"][0]["startDate"], stateDate(-3).toStdString())
        << "the document moved before the failure";
    EXPECT_EQ(taskDates(mill)[0]["s"], dayText(-5));
    EXPECT_EQ(projectRow(mill)["start"], dayText(-5)) << "nothing after the failure is written";
    settle();
}

TEST_F(RowEditsTest, CompletionIsSetOnRowsWithoutAProgrammeOnly) {
    // Two projects with the same dates, of which only the second gets a task. The task is thus the
    // one thing that decides whether the completion can be edited.
    const QString open_ = project("Open Yard", Json{{"status", "Active"},
                                                    {"project_start_date", dayText(-10)},
                                                    {"forecast_handover_date", dayText(30)}});
    const QString planned = project("Planned Works", Json{{"status", "Active"},
                                                          {"project_start_date", dayText(-10)},
                                                          {"forecast_handover_date", dayText(30)}});
    addTask(planned, "task", -10, 30);
    open(device.owner);

    // Calls the controller instead of clicking the cell. awaitDone returns when the edit has
    // finished, so the snack text can be read at once without polling.
    awaitDone(page->controller().editCompletionDate(row(planned)));
    EXPECT_EQ(
        snackText(page.get()),
        QStringLiteral(
            "Completion is controlled by the latest activity end date in the detailed project programme."));
    EXPECT_FALSE(shownChild<QDialog>(page.get(), QStringLiteral("corvaneDatePicker")));

    click(QStringLiteral("master-finish-"), open_);
    QDialog* picker = dialog(QStringLiteral("corvaneDatePicker"));
    ASSERT_TRUE(picker);
    // The picker opens on the row's present completion, day 30, and its lower limit is the project
    // start, so a completion before the start cannot be chosen.
    auto* calendarWidget = picker->findChild<QCalendarWidget*>(QStringLiteral("datePickerCalendar"));
    EXPECT_EQ(calendarWidget->minimumDate(), calendar::addDays(today(), -10)) << "no day before the start";
    EXPECT_EQ(calendarWidget->selectedDate(), calendar::addDays(today(), 30));
    QString help;
    pick(calendar::addDays(today(), 45), &help);
    EXPECT_EQ(help, QStringLiteral("Choose the expected completion date"));
    ASSERT_TRUE(snackSays(QStringLiteral("Open Yard expected completion set to ") +
                          calendar::addDays(today(), 45).toString(QStringLiteral("dd MMM yyyy")) +
                          QStringLiteral(".")));
    // One pick writes both the proposed and the forecast handover date, and the start stays where
    // it was.
    EXPECT_EQ(projectRow(open_)["proposed"], dayText(45));
    EXPECT_EQ(projectRow(open_)["forecast"], dayText(45));
    EXPECT_EQ(projectRow(open_)["start"], dayText(-10));
}

TEST_F(RowEditsTest, StatusChangesThroughTheProcedureAndARefusedCompletionShowsTheServersText) {
    const QString quay = project("Harbour Quay", Json{{"status", "Active"},
                                                      {"project_start_date", dayText(-30)},
                                                      {"forecast_handover_date", dayText(40)}});
    open(device.owner);
    click(QStringLiteral("master-status-"), quay);
    auto* status = dialog<corvane::master_programme::ProjectStatusDialog>(QStringLiteral("change-project-status-dialog"));
    ASSERT_TRUE(status);
    EXPECT_EQ(status->width(), 420);
    // The row's present status is marked by a property named "current" on its entry. A change to
    // that name in the dialog would have to be made here too.
    EXPECT_TRUE(status->entry(projects::ProjectStatus::Active)->property("current").toBool());
    EXPECT_FALSE(status->entry(projects::ProjectStatus::OnHold)->property("current").toBool());
    EXPECT_EQ(status->entry(projects::ProjectStatus::OnHold)->text(), QStringLiteral("On-Hold"));
    // The current status again writes nothing.
    QTest::mouseClick(status->entry(projects::ProjectStatus::Active), Qt::LeftButton);
    // Lets the closed dialog finish its work, so that a message caused by the click would be there
    // to be seen by the next check.
    QApplication::processEvents();
    EXPECT_EQ(snackText(page.get()), QString());

    // Through the row's menu: completion without a handover document is refused by the server.
    click(QStringLiteral("master-actions-"), quay);
    // The menu is looked for under the table, not the page, and polled for because it may appear
    // after the click has returned.
    QMenu* menu = nullptr;
    ASSERT_TRUE(waitFor([&] {
        return (menu = shownChild<QMenu>(page->table(), QStringLiteral("master-project-actions-menu")));
    }));
    // The action is found by its visible text and triggered directly, with no mouse event over the
    // menu. If the text changes nothing is triggered, and the wait for the dialog below fails.
    for (QAction* action : menu->actions()) {
        if (action->text() == QStringLiteral("Change status")) {
            action->trigger();
        }
    }
    status = dialog<corvane::master_programme::ProjectStatusDialog>(QStringLiteral("change-project-status-dialog"));
    ASSERT_TRUE(status);
    QTest::mouseClick(status->entry(projects::ProjectStatus::Completed), Qt::LeftButton);
    ASSERT_TRUE(waitFor(
        [&] {
            return snackText(page.get()).startsWith(QStringLiteral("Project status could not be updated. "));
        },
        20000));
    // The server's own sentence has to reach the user inside the page's message, and contains
    // leaves room for text around it.
    EXPECT_TRUE(snackText(page.get()).contains(QStringLiteral("This project cannot be completed yet")))
        << snackText(page.get()).toStdString();
    EXPECT_EQ(projectRow(quay)["status"], "Active");
    // Lets the rows finish loading after the refused change, before the same row is clicked once
    // more.
    settle();

    click(QStringLiteral("master-status-"), quay);
    status = dialog<corvane::master_programme::ProjectStatusDialog>(QStringLiteral("change-project-status-dialog"));
    QTest::mouseClick(status->entry(projects::ProjectStatus::OnHold), Qt::LeftButton);
    ASSERT_TRUE(snackSays(QStringLiteral("Harbour Quay moved to On-Hold.")));
    // The stored value is the same text as the label, hyphen included, and so differs from the
    // enumerator name OnHold.
    EXPECT_EQ(projectRow(quay)["status"], "On-Hold");
}

TEST_F(RowEditsTest, AManagerDeletesAProjectFromItsMenu) {
    const QString quay =
        project("Harbour Quay", Json{{"status", "Active"}, {"project_start_date", dayText(-30)}});
    // Opened as a member with the manager role and not as the owner, so the deletion rests on that
    // role's rights.
    open(member("manager", Json{{"company_role", "manager"}}));
    click(QStringLiteral("master-actions-"), quay);
    QMenu* menu = nullptr;
    ASSERT_TRUE(waitFor([&] {
        return (menu = shownChild<QMenu>(page->table(), QStringLiteral("master-project-actions-menu")));
    }));
    // Delete is a push button placed inside the menu and not a plain action like "Change status",
    // so it is found by object name and clicked with the mouse.
    QTest::mouseClick(menu->findChild<QPushButton*>(QStringLiteral("master-delete-project")), Qt::LeftButton);
    QDialog* question = dialog(QStringLiteral("deleteProjectDialog"));
    ASSERT_TRUE(question);
    EXPECT_EQ(
        question->findChild<QLabel*>(QStringLiteral("deleteProjectMessage"))->text(),
        QStringLiteral(
            "This permanently deletes Harbour Quay and its linked project records. This cannot be undone."));
    EXPECT_EQ(question->findChild<QPushButton*>(QStringLiteral("deleteProjectConfirm"))->text(),
              QStringLiteral("Delete permanently"));
    press(question, QStringLiteral("deleteProjectConfirm"));
    ASSERT_TRUE(snackSays(QStringLiteral("Harbour Quay was deleted.")));
    // A null result means the query found no row: the project is gone from the table and not
    // merely hidden or given another status.
    EXPECT_TRUE(projectRow(quay).is_null());
    settle();
    // This was the workspace's only project, so the reloaded page must show an empty list.
    EXPECT_TRUE(page->controller().shownRows()->isEmpty());
}

TEST_F(RowEditsTest, AProgrammeFlagAloneSeesDeleteButIsRefused) {
    const QString quay =
        project("Harbour Quay", Json{{"status", "Active"}, {"project_start_date", dayText(-30)}});
    // An ordinary user with only the programme flag. The flag is enough to be offered the delete
    // entry in the menu but not enough to delete.
    open(member("planner-flag", Json{{"company_role", "user"}, {"can_manage_programme", true}}));
    click(QStringLiteral("master-actions-"), quay);
    QMenu* menu = nullptr;
    ASSERT_TRUE(waitFor([&] {
        return (menu = shownChild<QMenu>(page->table(), QStringLiteral("master-project-actions-menu")));
    }));
    QTest::mouseClick(menu->findChild<QPushButton*>(QStringLiteral("master-delete-project")), Qt::LeftButton);
    press(dialog(QStringLiteral("deleteProjectDialog")), QStringLiteral("deleteProjectConfirm"));
    ASSERT_TRUE(waitFor(
        [&] {
            return snackText(page.get()).startsWith(QStringLiteral("The project could not be deleted. "));
        },
        20000));
    // The message ends with the rule text taken from the projects code, not a copy of it, so a
    // change to that wording needs no change here.
    EXPECT_TRUE(snackText(page.get()).endsWith(projects::projectDeleteRuleText()))
        << snackText(page.get()).toStdString();
    EXPECT_FALSE(projectRow(quay).is_null());
}

TEST_F(RowEditsTest, LoiThenPoGiveTheSumAndBothStatementsAndRemovalsTakeThemOut) {
    // The contract value of 100000 stands for the state before any authorisation and no tender sum
    // is given. The first LOI has to save that figure as the tender sum, because the last removal
    // goes back to it.
    const QString quay = project("Harbour Quay", Json{{"status", "Active"},
                                                      {"project_start_date", dayText(-30)},
                                                      {"contract_value", 100000},
                                                      {"job_number", "TBC"}});
    open(device.owner);

    // Cancelling the value dialog writes nothing.
    click(QStringLiteral("master-po-"), quay);
    auto* status = dialog<corvane::master_programme::PurchaseOrderStatusDialog>(QStringLiteral("po-status-dialog"));
    ASSERT_TRUE(status);
    // With neither an LOI nor a PO value on the project there is nothing to remove, so neither
    // removal entry exists. The two ids are those of the statements in the document.
    EXPECT_FALSE(status->removalEntry(QStringLiteral("loi-works")));
    EXPECT_FALSE(status->removalEntry(QStringLiteral("main-works")));
    QTest::mouseClick(status->statusEntry(PurchaseOrderStatus::LoiReceived), Qt::LeftButton);
    auto* value = dialog<corvane::master_programme::AuthorisedValueDialog>(QStringLiteral("authorised-value-dialog"));
    ASSERT_TRUE(value);
    press(value, QStringLiteral("authorised-value-cancel"));
    QApplication::processEvents();
    // Choosing LOI Received alone stores nothing. The status is written only when the value dialog
    // is saved, so cancelling leaves both the project and the statement document untouched.
    EXPECT_TRUE(projectRow(quay)["po"].is_null());
    EXPECT_TRUE(statements(quay).is_null());

    // LOI: bad input keeps the dialog open with the field errors, each gone once valid.
    click(QStringLiteral("master-po-"), quay);
    status = dialog<corvane::master_programme::PurchaseOrderStatusDialog>(QStringLiteral("po-status-dialog"));
    QTest::mouseClick(status->statusEntry(PurchaseOrderStatus::LoiReceived), Qt::LeftButton);
    value = dialog<corvane::master_programme::AuthorisedValueDialog>(QStringLiteral("authorised-value-dialog"));
    ASSERT_TRUE(value);
    EXPECT_EQ(value->width(), 560);
    EXPECT_EQ(value->windowTitle(), QStringLiteral("Enter LOI value"));
    EXPECT_EQ(value->valueLabel()->text(), QStringLiteral("LOI value excl. VAT"));
    EXPECT_EQ(value->jobNumberField()->text(), QStringLiteral("TBC"));
    EXPECT_EQ(value->focusWidget(), value->jobNumberField());
    // Both fields are made invalid at once: an empty job number, and "1.2.3", which has two
    // decimal points and so is no number. One press of Save must report the two together.
    value->jobNumberField()->clear();
    QTest::keyClicks(value->valueField(), QStringLiteral("1.2.3"));
    QTest::mouseClick(value->saveButton(), Qt::LeftButton);
    EXPECT_TRUE(value->isVisible());
    EXPECT_EQ(value->valueError()->text(), QStringLiteral("Enter a valid value above GBP 0."));
    EXPECT_TRUE(value->valueError()->isVisible());
    EXPECT_EQ(value->jobNumberError()->text(), QStringLiteral("Enter the job number or TBC."));
    EXPECT_TRUE(value->jobNumberError()->isVisible());
    corvane::testing::saveScreenshotOver(page.get(), value, QStringLiteral("master-row-loi-value-errors"));
    // The spaces are typed on purpose and are gone from the stored value, "3523".
    QTest::keyClicks(value->jobNumberField(), QStringLiteral(" 3523 "));
    QTest::mouseClick(value->saveButton(), Qt::LeftButton);
    // Save checks the fields anew. The job number is now valid, so its error goes, while "1.2.3"
    // is still in the other field and keeps its own error and the dialog open.
    EXPECT_FALSE(value->jobNumberError()->isVisible());
    EXPECT_TRUE(value->valueError()->isVisible());
    value->valueField()->clear();
    // A currency prefix and a thousands comma are accepted: "GBP 40,000" is stored as 40000.
    QTest::keyClicks(value->valueField(), QStringLiteral("GBP 40,000"));
    QTest::mouseClick(value->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(snackSays(QStringLiteral(
        "Harbour Quay is now LOI Received. Project status will move to Active on its start-on-site date.")));
    // The first authorisation replaces the contract value, 100000 becoming 40000, and the old
    // figure moves to the original tender sum so it is not lost.
    Json stored = projectRow(quay);
    EXPECT_EQ(stored["po"], "LOI Received");
    EXPECT_EQ(stored["job_number"], "3523");
    EXPECT_EQ(stored["loi"], "40000");
    EXPECT_EQ(stored["contract"], "40000");
    EXPECT_EQ(stored["tender"], "100000") << "the value before any authorisation";
    Json document = statements(quay);
    ASSERT_TRUE(document.is_object());
    EXPECT_EQ(document["vat_rate"], "20");
    EXPECT_EQ(corvane::testing::sameDocument(document["financial_statements"]),
              nlohmann::json::parse(
                  R"([{"id":"loi-works","name":"LOI works","authorised_value":40000,"source":"loi"}])"));
    // The page must know of the stored LOI before the next click, or the dialog would offer no LOI
    // removal and ask for a PO value without naming the LOI.
    settle();

    // PO on top of the LOI: the dialog names the LOI; the contract value is the sum.
    click(QStringLiteral("master-po-"), quay);
    status = dialog<corvane::master_programme::PurchaseOrderStatusDialog>(QStringLiteral("po-status-dialog"));
    ASSERT_TRUE(status->removalEntry(QStringLiteral("loi-works")));
    EXPECT_FALSE(status->removalEntry(QStringLiteral("main-works")));
    QTest::mouseClick(status->statusEntry(PurchaseOrderStatus::PoReceived), Qt::LeftButton);
    value = dialog<corvane::master_programme::AuthorisedValueDialog>(QStringLiteral("authorised-value-dialog"));
    ASSERT_TRUE(value);
    // With an LOI in place the dialog asks for the PO amount on its own and shows the LOI as GBP
    // 40,000.00. A user who typed the total instead would have the LOI counted twice.
    EXPECT_EQ(value->message()->text(),
              QStringLiteral("Enter the net PO value excluding the existing LOI of GBP 40,000.00. "
                             "Corvane will add both authorisations together."));
    EXPECT_EQ(value->valueLabel()->text(), QStringLiteral("PO value excl. VAT and LOI"));
    EXPECT_EQ(value->jobNumberField()->text(), QStringLiteral("3523"));
    corvane::testing::saveScreenshotOver(page.get(), value, QStringLiteral("master-row-po-value"));
    // "60,000.50" is stored as 60000.5, and the contract becomes 40000 + 60000.5 = 100000.5.
    // Return in the value field saves just as the button does.
    QTest::keyClicks(value->valueField(), QStringLiteral("60,000.50"));
    QTest::keyClick(value->valueField(), Qt::Key_Return);
    ASSERT_TRUE(snackSays(QStringLiteral(
        "Harbour Quay is now PO Received. Project status will move to Active on its start-on-site date.")));
    stored = projectRow(quay);
    EXPECT_EQ(stored["po"], "PO Received");
    EXPECT_EQ(stored["loi"], "40000");
    EXPECT_EQ(stored["po_value"], "60000.5");
    EXPECT_EQ(stored["contract"], "100000.5");
    // Still the figure kept by the first authorisation. Had the PO saved the contract value again,
    // the tender sum would now be 40000.
    EXPECT_EQ(stored["tender"], "100000");
    document = statements(quay);
    // The PO's statement is added behind the LOI's, which keeps index 0.
    ASSERT_EQ(document["financial_statements"].size(), 2u);
    EXPECT_EQ(corvane::testing::sameDocument(document["financial_statements"][1]),
              nlohmann::json::parse(
                  R"({"id":"main-works","name":"Main works","authorised_value":60000.5,"source":"po"})"));
    settle();

    // Awaiting PO keeps both values and statements.
    click(QStringLiteral("master-po-"), quay);
    status = dialog<corvane::master_programme::PurchaseOrderStatusDialog>(QStringLiteral("po-status-dialog"));
    QTest::mouseClick(status->statusEntry(PurchaseOrderStatus::AwaitingPo), Qt::LeftButton);
    ASSERT_TRUE(snackSays(QStringLiteral(
        "Harbour Quay is now Awaiting PO. Project status will move to Active on its start-on-site date.")));
    // Going back to Awaiting PO changes the status text alone. The amounts are cleared only by the
    // removal entries, so the contract stays at 100000.5.
    stored = projectRow(quay);
    EXPECT_EQ(stored["po"], "Awaiting PO");
    EXPECT_EQ(stored["loi"], "40000");
    EXPECT_EQ(stored["po_value"], "60000.5");
    EXPECT_EQ(stored["contract"], "100000.5");
    EXPECT_EQ(statements(quay)["financial_statements"].size(), 2u);
    settle();

    // A variation pointing at the LOI statement follows it to the PO's.
    device.fixture.execute(
        QStringLiteral("UPDATE public.commercial_statements SET statement_json = statement_json || "
                       "'{\"variations\":[{\"id\":\"v1\",\"financial_statement_id\":\"loi-works\"}]}'::jsonb "
                       "WHERE project_id = '%1'")
            .arg(quay));
    // The jsonb join above adds the variations and leaves the other top-level keys as they were.
    // It went straight into the database after the page had settled, so the removal has to read
    // the document from here on, or the variation would be missing from what it writes.
    click(QStringLiteral("master-po-"), quay);
    status = dialog<corvane::master_programme::PurchaseOrderStatusDialog>(QStringLiteral("po-status-dialog"));
    QTest::mouseClick(status->removalEntry(QStringLiteral("loi-works")), Qt::LeftButton);
    QDialog* removal = dialog(QStringLiteral("removeAuthorisationDialog"));
    ASSERT_TRUE(removal);
    EXPECT_EQ(
        removal->findChild<QLabel*>(QStringLiteral("removeAuthorisationMessage"))->text(),
        QStringLiteral(
            "This removes the LOI value and its dashboard financial-statement row. Other custom financial "
            "statements will remain."));
    press(removal, QStringLiteral("removeAuthorisationConfirm"));
    ASSERT_TRUE(snackSays(QStringLiteral("LOI and its dashboard row were removed.")));
    // 100000.5 - 40000 = 60000.5. The status was Awaiting PO, but a PO value remains once the LOI
    // is gone, so it becomes PO Received.
    stored = projectRow(quay);
    EXPECT_TRUE(stored["loi"].is_null());
    EXPECT_EQ(stored["po"], "PO Received");
    EXPECT_EQ(stored["contract"], "60000.5");
    document = statements(quay);
    EXPECT_EQ(document["financial_statements"].size(), 1u);
    // The variation would otherwise point at a statement that no longer exists, so its link is
    // moved to the one that remains.
    EXPECT_EQ(document["variations"][0]["financial_statement_id"], "main-works");
    settle();

    // The only authorisation left goes: back to the tender sum.
    click(QStringLiteral("master-po-"), quay);
    status = dialog<corvane::master_programme::PurchaseOrderStatusDialog>(QStringLiteral("po-status-dialog"));
    EXPECT_FALSE(status->removalEntry(QStringLiteral("loi-works")));
    QTest::mouseClick(status->removalEntry(QStringLiteral("main-works")), Qt::LeftButton);
    press(dialog(QStringLiteral("removeAuthorisationDialog")), QStringLiteral("removeAuthorisationConfirm"));
    ASSERT_TRUE(snackSays(QStringLiteral("PO and its dashboard row were removed.")));
    // With no authorisation left the contract value returns to the saved tender sum, 100000, and
    // the status to Awaiting PO.
    stored = projectRow(quay);
    EXPECT_TRUE(stored["po_value"].is_null());
    EXPECT_EQ(stored["po"], "Awaiting PO");
    EXPECT_EQ(stored["contract"], "100000");
    // The document itself stays, with its list of statements empty, and the variation is kept in
    // it.
    document = statements(quay);
    EXPECT_TRUE(document["financial_statements"].empty());
    EXPECT_EQ(document["variations"][0]["financial_statement_id"], "");
}

TEST_F(RowEditsTest, AStatementChangedElsewhereIsNotOverwritten) {
    const QString quay =
        project("Harbour Quay", Json{{"status", "Active"}, {"project_start_date", dayText(-30)}});
    // Stands for a statement entered in another place: a custom entry that came from neither an
    // LOI nor a PO and must survive the failed edit.
    device.fixture.insert(
        QStringLiteral("commercial_statements"),
        Json{{"project_id", quay.toStdString()},
             {"statement_json", {{"financial_statements", {{{"id", "custom-1"}, {"name", "Fit-out"}}}}}}});
    open(device.owner);
    // The first read is lost, so the page works from no document while the backend has one.
    auto reads = std::make_shared<int>(0);
    // The counter is shared, so copies of the rule count together. It goes up only for reads of
    // the statement table, because the tests before it in the condition stop the evaluation
    // otherwise. The first such read sees 0 and fails; the second sees 1 and passes.
    device.proxy.setRule([reads](const corvane::testing::FaultProxy::Request& request) {
        if (request.isTable("commercial_statements") && request.method == "GET" && (*reads)++ == 0) {
            return corvane::testing::FaultProxy::Fault::Unavailable;
        }
        return corvane::testing::FaultProxy::Fault::None;
    });
    click(QStringLiteral("master-po-"), quay);
    QTest::mouseClick(dialog<corvane::master_programme::PurchaseOrderStatusDialog>(QStringLiteral("po-status-dialog"))
                          ->statusEntry(PurchaseOrderStatus::PoReceived),
                      Qt::LeftButton);
    auto* value = dialog<corvane::master_programme::AuthorisedValueDialog>(QStringLiteral("authorised-value-dialog"));
    ASSERT_TRUE(value);
    // This project has no LOI, so the shorter wording is used and the label does not mention one.
    EXPECT_EQ(value->message()->text(),
              QStringLiteral("Enter the net value authorised by the purchase order."));
    EXPECT_EQ(value->valueLabel()->text(), QStringLiteral("PO value excl. VAT"));
    // The project was created without a job number, so one has to be typed before Save will accept
    // the dialog.
    QTest::keyClicks(value->jobNumberField(), QStringLiteral("J-9"));
    QTest::keyClicks(value->valueField(), QStringLiteral("5000"));
    QTest::mouseClick(value->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor(
        [&] { return snackText(page.get()).startsWith(QStringLiteral("PO status could not be updated. ")); },
        20000));
    EXPECT_TRUE(snackText(page.get()).contains(QStringLiteral("Open the latest Financial Statement")))
        << snackText(page.get()).toStdString();
    // An authorisation is stored in two steps, the project first and the statement document
    // second. A conflict at the second step does not take back the first.
    EXPECT_EQ(projectRow(quay)["po"], "PO Received") << "the project update made before stays";
    // The stored document still holds just the custom entry, with no PO statement added and none
    // replaced.
    EXPECT_EQ(corvane::testing::sameDocument(statements(quay)["financial_statements"]),
              nlohmann::json::parse(R"([{"id":"custom-1","name":"Fit-out"}])"));
}

// Calls the dialog functions directly on a bare host widget, with no page opened and no project
// stored. The pictures are its main result; the checks only see that a dialog opens and closes.
TEST_F(RowEditsTest, EveryDialogLightAndDark) {
    const corvane::master_programme::MasterProgrammeRowDialogs dialogs = corvane::master_programme::standardMasterProgrammeRowDialogs();
    // Filled with just enough for the dialogs that take a project. It has both an LOI and a PO
    // value, and the name is long to show how the text wraps.
    projects::Project project;
    project.id = QStringLiteral("p");
    project.projectName = QStringLiteral("Harbour Quay Residential Phase 2");
    project.jobNumber = QStringLiteral("3523");
    project.letterOfIntentValue = qint64(40000);
    project.purchaseOrderValue = qint64(60000);
    // A new host is made for both passes, so a widget themed in the first cannot appear in the
    // pictures of the second.
    for (const bool dark : {false, true}) {
        QWidget host;
        host.setObjectName(QStringLiteral("host"));
        CorvaneTheme::apply(&host, dark ? CorvaneTheme::dark() : CorvaneTheme::light());
        host.resize(1100, 760);
        host.show();
        const QString theme = dark ? QStringLiteral("-dark") : QStringLiteral("-light");
        // Opens one dialog, takes its picture and closes it. The picture is named from the dialog
        // and the theme, for example "master-row-move-dark".
        const auto shoot = [&](auto ask, const QString& name, const QString& cancel) {
            // The task ends only when the dialog is answered, so waiting for it here would stop
            // the test before the picture is taken. It is started and left to run.
            fireAndForget(ask());
            QDialog* shown = nullptr;
            ASSERT_TRUE(waitFor([&] {
                // Takes whichever dialog is visible, without knowing its name. This works because
                // the dialog before it has been closed by the time the next one is asked for.
                for (QDialog* candidate : host.findChildren<QDialog*>()) {
                    if (candidate->isVisible()) {
                        shown = candidate;
                    }
                }
                return shown != nullptr;
            })) << name.toStdString();
            QApplication::processEvents();
            corvane::testing::saveScreenshotOver(&host, shown, QStringLiteral("master-row-") + name + theme);
            // Closes by the cancel button, as a user would, and falls back to reject if there is
            // no button of that name, so the waiting task still gets its answer.
            if (auto* button = shown->findChild<QPushButton*>(cancel)) {
                button->click();
            } else {
                shown->reject();
            }
            ASSERT_TRUE(waitFor([&] { return !shown || !shown->isVisible(); }));
            // Lets the task resume and finish while ask is still alive. The task runs on the
            // captures of that function object, which goes away when shoot returns.
            QApplication::processEvents();
        };
        shoot(
            [&]() -> QCoro::Task<void> {
                co_await dialogs.projectStatus(&host, projects::ProjectStatus::DefectsPeriod);
            },
            QStringLiteral("status"), QStringLiteral("project-status-cancel"));
        shoot(
            [&]() -> QCoro::Task<void> {
                co_await dialogs.purchaseOrderStatus(&host, {PurchaseOrderStatus::LoiReceived, true, true});
            },
            QStringLiteral("po-status"), QStringLiteral("po-status-cancel"));
        shoot(
            [&]() -> QCoro::Task<void> {
                // The same dialog is shown for both kinds of authorisation, because its title,
                // message and value label depend on the kind. The picture after this one is the
                // PO, on a project that already has an LOI.
                co_await dialogs.authorisedValue(&host, project, corvane::master_programme::AuthorisationKind::LetterOfIntent);
            },
            QStringLiteral("loi-value"), QStringLiteral("authorised-value-cancel"));
        shoot(
            [&]() -> QCoro::Task<void> {
                co_await dialogs.authorisedValue(&host, project, corvane::master_programme::AuthorisationKind::PurchaseOrder);
            },
            QStringLiteral("po-value"), QStringLiteral("authorised-value-cancel"));
        shoot(
            [&]() -> QCoro::Task<void> {
                // Fixed dates here, unlike in the tests above, so the picture does not change from
                // one day to the next.
                co_await dialogs.confirmMove(
                    &host, {project.projectName, 14, QDate(2025, 1, 20), QDate(2025, 6, 2)});
            },
            QStringLiteral("move"), QStringLiteral("moveProgrammeCancel"));
        shoot([&]() -> QCoro::Task<void> { co_await dialogs.confirmDelete(&host, project.projectName); },
              QStringLiteral("delete"), QStringLiteral("deleteProjectCancel"));
        shoot(
            [&]() -> QCoro::Task<void> {
                co_await dialogs.confirmAuthorisationRemoval(&host, QStringLiteral("LOI"));
            },
            QStringLiteral("remove-loi"), QStringLiteral("removeAuthorisationCancel"));
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
