// Programme task rows read, paged and date-shifted against the local backend, and who may touch
// them.
#include "features/programme/data/programme_device.h"
#include "features/programme/data/programme_repository.h"
#include "features/programme/data/programme_tasks_provider.h"

#include "core/state/provider_container.h"
#include "core/sync/sync_pulses.h"
#include "core/time/clock.h"
#include "support/fake_clock.h"
#include "support/wait_for.h"
#include "support/zone_scope.h"

#include <gtest/gtest.h>

#include <QThread>
#include <QDateTime>
#include <QTest>

using namespace corvane;
using namespace corvane::programme;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// Exercises the repository and the tasks provider against a real database: rows are seeded through
// the fixture, then the returned values, the requests seen by the proxy and the table's contents
// are compared with what is expected. A device is built first in each test, because this helper
// picks up whichever client is installed when it is called; after a sign-in as somebody else, a
// fresh call therefore acts as that user. Tests that alter the table or its grants do so through a
// scope object that reverts the change on leaving. Two tests replace the client from inside a
// proxy rule, while a read is in flight.
ProgrammeRepository repository() {
    return ProgrammeRepository(backend::supabase());
}

// Starts from a project id and the name "Brickwork", then lays the given columns over them, so a
// key present in both takes the caller's value: passing task_name "Roof" gives a row called Roof.
// Columns left out get whatever the table gives them, which is how the undated rows below come
// about.
QString seedTask(const ProgrammeDevice& device, const QString& projectId, Json columns = Json::object()) {
    Json row{{"project_id", projectId.toStdString()}, {"task_name", "Brickwork"}};
    for (auto it = columns.begin(); it != columns.end(); ++it) {
        row[it.key()] = it.value();
    }
    // The fixture may answer with an array of rows or a single object; the id is taken from the
    // first row in either case.
    const Json inserted = device.fixture.insert(QStringLiteral("programme_tasks"), row);
    const Json& first = inserted.is_array() ? inserted[0] : inserted;
    return QString::fromStdString(first["id"].get<std::string>());
}

// One INSERT over generate_series makes all the rows, named "Task 1" up to "Task <count>", so a
// thousand rows cost one statement. The count travels as text and is cast to int inside the SQL.
void seedMany(const ProgrammeDevice& device, const QString& projectId, int count) {
    device.fixture.sql(QStringLiteral("INSERT INTO public.programme_tasks (project_id, task_name) "
                                      "SELECT $1::uuid, 'Task ' || n FROM generate_series(1, $2::int) n RETURNING id"),
                       {projectId, QString::number(count)});
}

// Runs a statement now and its undoing when the test ends, passed or not.
struct SchemaChange {
    SchemaChange(const ProgrammeDevice& device, const QString& change, QString undo)
        : device(device), undo(std::move(undo)) {
        // If the change itself throws, the constructor has not finished and the destructor will
        // not run, so an undo is never applied to a change that did not happen.
        device.fixture.execute(change);
    }
    // A service worker that met the change re-reads its catalogue on a miss only once its last
    // read is 250 ms old: give it that before the next test asks for the table.
    ~SchemaChange() {
        // Undone before the pause, so that the whole 300 ms passes with the table back in its
        // usual shape.
        device.fixture.execute(undo);
        QThread::msleep(300);
    }
    // Held by reference, so the device has to be declared before the guard: locals are destroyed
    // in reverse order, and the undo still needs the fixture.
    const ProgrammeDevice& device;
    QString undo;
};

TEST(ProgrammeRepository, listsTheProjectsTasksByHighestSectionThenLatestStartWithBlanksLast) {
    ProgrammeDevice device;
    const QString site = device.project();
    const QString other = device.project();
    // This row has the latest start of all but no section_order; it must still come last, which
    // shows that the section decides before the date does.
    seedTask(device, site, {{"task_name", "No order"}, {"start_date", "2026-05-01"}});
    seedTask(device, site, {{"task_name", "Early"}, {"section_order", 2}, {"start_date", "2026-04-01"}});
    seedTask(device, site, {{"task_name", "Undated"}, {"section_order", 2}});
    seedTask(device, site, {{"task_name", "Late"}, {"section_order", 2}, {"start_date", "2026-04-09"}});
    seedTask(device, site, {{"task_name", "First section"}, {"section_order", 1}});
    // A row of a second project, there to show up in the result if the project filter were lost.
    seedTask(device, other, {{"task_name", "Elsewhere"}});

    QStringList names;
    for (const ProgrammeTask& task : awaitDone(repository().list(site))) {
        names << task.taskName;
        EXPECT_EQ(task.projectId, site);
    }
    // Section 2 comes first with its starts falling, 9 April, 1 April, then none; section 1
    // follows, and the row without a section closes the list.
    EXPECT_EQ(names, (QStringList{"Late", "Early", "Undated", "First section", "No order"}));
}

TEST(ProgrammeRepository, aRowOfTheWrongKindFailsBothReads) {
    ProgrammeDevice device;
    const QString site = device.project();
    // At least one row is needed: with none there would be no value of the wrong type to read.
    seedTask(device, site);
    // A progress held as text, as a table altered by hand would give.
    SchemaChange wrongKind(device,
                           QStringLiteral("ALTER TABLE public.programme_tasks ALTER COLUMN progress_percentage "
                                          "TYPE text USING progress_percentage::text"),
                           QStringLiteral("ALTER TABLE public.programme_tasks ALTER COLUMN progress_percentage "
                                          "TYPE integer USING progress_percentage::integer"));
    QTest::qWait(300); // the service reads its catalogue again at most every 250 ms
    // Asks for the exact exception type, so a connection or backend failure of another type does
    // not pass for a rejected row.
    EXPECT_THROW(awaitDone(repository().list(site)), std::invalid_argument);
    EXPECT_THROW(awaitDone(repository().listForProjects({site})), std::invalid_argument);
}

TEST(ProgrammeRepository, pagesOfAThousandRowsAndRepeatedIdsAskedOnce) {
    ProgrammeDevice device;
    const QString short_ = device.project();
    const QString full = device.project();
    const QString empty = device.project();
    seedMany(device, short_, 999);
    seedMany(device, full, 1000);

    QList<QByteArray> targets;
    // Records the target of each exchange through the proxy, so the size of the list is the number
    // of requests a call made.
    device.proxy.setObserver([&](const FaultProxy::Exchange& exchange) { targets << exchange.request.target; });

    // Three ids with one repeated: a single request goes out, the 999 rows are not doubled, and
    // the project without rows gets no key. 999 is one short of a page, so the read knows it has
    // reached the end.
    auto tasks = awaitDone(repository().listForProjects({short_, empty, short_}));
    EXPECT_EQ(targets.size(), 1);
    EXPECT_EQ(tasks.keys(), QStringList{short_}) << "projects without rows are absent";
    EXPECT_EQ(tasks[short_].size(), 999);

    targets.clear();
    // Exactly 1000 rows fill the page, and a full page cannot tell whether more follow, so a
    // second request is made even though it finds nothing.
    tasks = awaitDone(repository().listForProjects({full}));
    ASSERT_EQ(targets.size(), 2);
    EXPECT_EQ(tasks[full].size(), 1000);

    targets.clear();
    // With no ids there is nothing to ask, so the result is empty and no request is sent.
    EXPECT_TRUE(awaitDone(repository().listForProjects({})).isEmpty());
    EXPECT_TRUE(targets.isEmpty());
}

TEST(ProgrammeRepository, shiftMovesEveryDateByCalendarDaysAndStampsTheMomentInUtc) {
    // On 1 July London is one hour ahead of UTC, so the clock's 10:00 is expected in the table as
    // 09:00. On a winter date both would read the same and a missing conversion would go
    // unnoticed.
    ZoneScope zone("Europe/London");
    ProgrammeDevice device;
    // Summer time: a local stamp read as UTC would be an hour late.
    FakeClock clock(DateTime::parse(QStringLiteral("2026-07-01T10:00:00")).value());
    const QString site = device.project();
    // Moved by three days, start and end land on 2 and 5 April, the start crossing the month's
    // end. The baseline start goes from 27 to 30 March, over the night of 29 March when London
    // clocks go forward, so the count has to be in calendar days and not in hours. The old
    // updated_at makes sure that a later stamp was written by the shift.
    const QString moved = seedTask(device, site,
                                   {{"start_date", "2026-03-30"},
                                    {"end_date", "2026-04-02"},
                                    {"baseline_start_date", "2026-03-27"},
                                    {"updated_at", "2020-01-01T00:00:00Z"}});
    // A row with no dates at all: the shift must leave its blanks blank and not fill them in.
    const QString undated = seedTask(device, site);

    const int before = device.proxy.requestCount();
    // A shift of zero days returns before any request, which the unchanged count shows.
    awaitDone(repository().shiftProjectDates(site, 0));
    EXPECT_EQ(device.proxy.requestCount(), before) << "no shift sends nothing";

    awaitDone(repository().shiftProjectDates(site, 3));
    // Dates and the stamp are read as text, the stamp converted to UTC in the query, so neither
    // the session's zone nor the test's zone can colour the comparison.
    const Json rows = device.fixture.sql(
        QStringLiteral("SELECT id::text, start_date::text AS s, end_date::text AS e, baseline_start_date::text AS bs, "
                       "baseline_end_date::text AS be, to_char(updated_at AT TIME ZONE 'UTC', 'YYYY-MM-DD HH24:MI:SS') AS at "
                       "FROM public.programme_tasks WHERE project_id = $1::uuid ORDER BY task_name, start_date"),
        {site});
    ASSERT_EQ(rows.size(), 2u);
    for (const Json& row : rows) {
        // Both rows carry the default name, so they are told apart by id and not by their place in
        // the result.
        const bool isMoved = QString::fromStdString(row["id"].get<std::string>()) == moved;
        if (isMoved) {
            EXPECT_EQ(row["s"], "2026-04-02");
            EXPECT_EQ(row["e"], "2026-04-05");
            EXPECT_EQ(row["bs"], "2026-03-30");
        } else {
            EXPECT_TRUE(row["s"].is_null());
        }
        // Neither row was given a baseline end, so it stays null in both.
        EXPECT_TRUE(row["be"].is_null());
        // Checked outside the branch: the row without dates gets the stamp as well.
        EXPECT_EQ(row["at"], "2026-07-01 09:00:00") << "stamped at the moment of the shift";
    }
    (void)undated;
}

// The device's client replaced while the rows are read (a sign-out and sign-in meanwhile): the
// moves go on the connection the read started with, now without a session, so the row rules keep
// them out; none may go through the freed client, nor as the client installed in its place.
TEST(ProgrammeRepository, aShiftWhoseClientIsReplacedWhileReadingSendsNothingAsTheNewClient) {
    ProgrammeDevice device;
    const QString site = device.project();
    const QString task = seedTask(device, site, {{"start_date", "2026-03-30"}});
    bool replaced = false;
    // The rule runs while the shift's first read is passing through the proxy, which is the moment
    // between reading the rows and sending their moves. The flag limits the replacement to the
    // first such read.
    device.proxy.setRule([&](const FaultProxy::Request& request) {
        if (!replaced && request.method == "GET" && request.isTable("programme_tasks")) {
            replaced = true;
            // The old client is dropped before its successor is built, as when a sign-out is
            // followed by a sign-in.
            backend::setSupabase(nullptr);
            backend::SupabaseClientOptions options;
            options.url = QUrl(device.proxy.url());
            options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
            // The successor uses the same proxy and the owner's token, so it would be entitled to
            // move the row. A move sent through it would succeed and change the date checked at
            // the end.
            auto next = std::make_unique<backend::SupabaseClient>(options);
            const QString token = QString::fromLatin1(device.owner.token);
            next->core()->setAccessTokenSource([token]() -> QCoro::Task<QString> { co_return token; });
            backend::setSupabase(std::move(next));
        }
        // The read itself goes ahead unharmed, so the shift does get rows to work on.
        return FaultProxy::Fault::None;
    });
    // Throwing and finishing quietly are both accepted; what counts is the date left in the table.
    try {
        awaitDone(repository().shiftProjectDates(site, 3));
    } catch (const std::exception&) {
        // Refused without a session: as good as moving nothing.
    }
    // The rule refers to a local variable, so it is taken off before an assertion can leave the
    // test.
    device.proxy.setRule({});
    // Confirms that the swap really took place during the read, without which the case would not
    // have been tried.
    ASSERT_TRUE(replaced);
    EXPECT_EQ(device.fixture.sqlValue(
                  QStringLiteral("SELECT start_date::text FROM public.programme_tasks WHERE id = $1::uuid"), {task}),
              QStringLiteral("2026-03-30"));
}

// The client replaced while the first of two pages is read, its repository gone with it (a
// provider rebuilt on sign-out): the second page goes on the connection the read started with,
// now without a session, never through the freed client or as the one installed in its place.
TEST(ProgrammeRepository, aPagedReadWhoseClientIsReplacedAsksItsLaterPagesOnTheOldConnection) {
    ProgrammeDevice device;
    const QString full = device.project();
    // 1500 rows need two pages, 1000 and then 500, which leaves a request to be made after the
    // client has changed.
    seedMany(device, full, 1500);
    // Kept on the heap so that the rule can destroy it in the middle of its own read; the
    // remaining pages can then rely on nothing that belongs to the object.
    auto programme = std::make_unique<ProgrammeRepository>(backend::supabase());
    int pages = 0;
    device.proxy.setRule([&](const FaultProxy::Request& request) {
        // The counter moves only for reads of this table, and only the first one triggers the
        // swap; the second page is counted and let through.
        if (request.method == "GET" && request.isTable("programme_tasks") && ++pages == 1) {
            programme.reset();
            backend::setSupabase(nullptr);
            backend::SupabaseClientOptions options;
            options.url = QUrl(device.proxy.url());
            options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
            auto next = std::make_unique<backend::SupabaseClient>(options);
            const QString token = QString::fromLatin1(device.owner.token);
            next->core()->setAccessTokenSource([token]() -> QCoro::Task<QString> { co_return token; });
            backend::setSupabase(std::move(next));
        }
        return FaultProxy::Fault::None;
    });
    QMap<QString, QList<ProgrammeTask>> tasks;
    try {
        tasks = awaitDone(programme->listForProjects({full}));
    } catch (const std::exception&) {
        // Refused without a session: as good as reading nothing more.
    }
    device.proxy.setRule({});
    EXPECT_EQ(pages, 2);
    // The new client's token could read the remaining 500 rows, so 1500 here would mean that the
    // second page had gone out under it. Without a session the old connection adds nothing to the
    // first 1000.
    EXPECT_LE(tasks.value(full).size(), 1000) << "the second page was read as the new client";
}

TEST(ProgrammeRepository, aMissingTableIsNoProgrammeForOneProjectAndAFailureForMany) {
    ProgrammeDevice device;
    const QString site = device.project();
    // Renaming the table makes it missing as far as the backend's callers can tell while its rows
    // survive, and the undo only has to rename it back.
    SchemaChange gone(device, QStringLiteral("ALTER TABLE public.programme_tasks RENAME TO programme_tasks_away"),
                      QStringLiteral("ALTER TABLE public.programme_tasks_away RENAME TO programme_tasks"));
    EXPECT_TRUE(awaitDone(repository().list(site)).isEmpty());
    EXPECT_ANY_THROW(awaitDone(repository().listForProjects({site})));
    // Nothing is compared here: the shift must simply complete, since an exception would fail the
    // test.
    awaitDone(repository().shiftProjectDates(site, 2)); // nothing to move
}

TEST(ProgrammeRepository, aRefusalNamingTheTableIsPassedOn) {
    ProgrammeDevice device;
    const QString site = device.project();
    seedTask(device, site);
    // The refusal mentions programme_tasks just as a missing table's error would, so the table's
    // name in a message is not enough to treat the failure as an empty programme.
    SchemaChange refused(device, QStringLiteral("REVOKE SELECT ON public.programme_tasks FROM authenticated"),
                         QStringLiteral("GRANT SELECT ON public.programme_tasks TO authenticated"));
    try {
        awaitDone(repository().list(site));
        // Reached only if the read returned normally, which would show the user an empty programme
        // in place of an error.
        ADD_FAILURE() << "a refusal read as no programme";
    } catch (const std::exception& failure) {
        EXPECT_TRUE(QString::fromUtf8(failure.what()).contains(QLatin1String("programme_tasks"))) << failure.what();
    }
}

TEST(ProgrammeRepository, onlyTheProjectsCompanyReadsAndShiftsAndNobodyInsertsOrDeletes) {
    ProgrammeDevice device;
    const QString site = device.project();
    const QString task = seedTask(device, site, {{"start_date", "2026-03-30"}});

    const TestUser outsider = device.fixture.createUser(QStringLiteral("outsider"));
    device.fixture.createWorkspace(outsider, QStringLiteral("Rival Build"));
    device.signIn(outsider);
    // Rows of another company are filtered out, not refused, so the list is empty without an error
    // and the shift that follows finds nothing to move.
    EXPECT_TRUE(awaitDone(repository().list(site)).isEmpty());
    awaitDone(repository().shiftProjectDates(site, 5));
    EXPECT_EQ(device.fixture.sqlValue(
                  QStringLiteral("SELECT start_date::text FROM public.programme_tasks WHERE id = $1::uuid"), {task}),
              QStringLiteral("2026-03-30"));
    // Goes to the REST endpoint directly, past the repository, so that the database's own rules
    // are what is tested. The status is not looked at, because an update that matches no visible
    // row need not be an error; the stored date decides.
    const BackendClient outsiderRest = outsider.client();
    outsiderRest.patch(QStringLiteral("/rest/v1/programme_tasks?id=eq.") + task, Json{{"start_date", "2026-01-01"}});
    EXPECT_EQ(device.fixture.sqlValue(
                  QStringLiteral("SELECT start_date::text FROM public.programme_tasks WHERE id = $1::uuid"), {task}),
              QStringLiteral("2026-03-30"));

    // Now a user of the right company: being allowed to read the tasks does not allow adding one.
    const BackendClient member = device.owner.client();
    EXPECT_GE(member.post(QStringLiteral("/rest/v1/programme_tasks"),
                          Json{{"project_id", site.toStdString()}, {"task_name", "Sneaked in"}})
                  .status,
              400);
    // The outcome of the deletion is judged by the row count below.
    member.remove(QStringLiteral("/rest/v1/programme_tasks?id=eq.") + task);
    EXPECT_GE(member.patch(QStringLiteral("/rest/v1/programme_tasks?id=eq.") + task, Json{{"task_name", "Renamed"}})
                  .status,
              400);
    // The window count puts the number of rows beside the name, so "Brickwork 1" proves in one
    // value that nothing was inserted, deleted or renamed.
    EXPECT_EQ(device.fixture.sqlValue(
                  QStringLiteral("SELECT task_name || ' ' || count(*) OVER () FROM public.programme_tasks "
                                 "WHERE project_id = $1::uuid"),
                  {site}),
              QStringLiteral("Brickwork 1"));

    // Signing the owner back in shows that the earlier empty list came from who was asking and not
    // from a lost row.
    device.signIn(device.owner);
    EXPECT_EQ(awaitDone(repository().list(site)).size(), 1);
}

TEST(ProgrammeTasksProvider, readsAgainOnASyncPulseButNotWhileAReadIsUnderWay) {
    ProgrammeDevice device;
    const QString site = device.project();
    seedTask(device, site, {{"task_name", "Scaffold"}});
    int reads = 0;
    // isTable gives a bool, so requests for other tables add zero to the count.
    device.proxy.setObserver(
        [&](const FaultProxy::Exchange& exchange) { reads += exchange.request.isTable("programme_tasks"); });
    QList<QStringList> shown;
    ProviderContainer container;
    const Subscription watched = container.listen(
        programmeTasksProvider(site),
        [&](const AsyncValue<QList<ProgrammeTask>>& value) {
            // Only settled values are kept. An earlier list still shown during a new read is busy
            // and would otherwise be recorded twice.
            if (value.hasData() && !value.isBusy()) {
                QStringList names;
                for (const ProgrammeTask& task : value.value()) {
                    names << task.taskName;
                }
                shown << names;
            }
        },
        true);
    // Sent straight after listening, before the test has waited for anything, so the first read
    // cannot have finished yet.
    container.update(backgroundSyncPulseProvider, [](int pulse) { return pulse + 1; });
    ASSERT_TRUE(waitFor([&] { return shown.size() == 1; }));
    // The condition can never be met, so this just lets 300 ms pass; a second read, if the pulse
    // had queued one, gets time to show up in the count.
    waitFor([] { return false; }, 300);
    EXPECT_EQ(reads, 1) << "the pulse came while the first read was under way";

    // Read, it follows the table on the next pulse.
    seedTask(device, site, {{"task_name", "Roof"}, {"section_order", 1}});
    // With no read under way this pulse does start one, which brings the count to two.
    container.update(backgroundSyncPulseProvider, [](int pulse) { return pulse + 1; });
    ASSERT_TRUE(waitFor([&] { return shown.size() == 2; }));
    EXPECT_EQ(reads, 2);
    // Roof has a section and Scaffold has none, so the later row is listed first.
    EXPECT_EQ(shown.last(), (QStringList{"Roof", "Scaffold"}));
}

} // namespace CORVANE_UNIT_ID
} // namespace
