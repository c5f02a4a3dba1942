// What a new planner page starts from and where it places it: the starter programme on the
// project start, the blank programme, rows with their own dates moved onto the project start
// through their start-on-site row, or the start-on-site chooser once.
#include "planner_fixtures.h"

#include "core/sync/background_sync.h"
#include "features/programme/domain/trade_style.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::programme;
using namespace corvane::programme::testing;

namespace {
namespace CORVANE_UNIT_ID {

// Looks the row up by id rather than by position, as ids need not match positions in every
// programme. Gives null when no row has the id. The pointer refers into the list that tasks()
// hands out, so read it before the rows are changed again.
const PlannerItem* rowWithId(const ProgrammePlannerPageState& state, int id) {
    for (const PlannerItem& row : state.tasks()) {
        if (row.id() == id) {
            return &row;
        }
    }
    return nullptr;
}

// Takes the harness's default page arguments and replaces the project start alone. An empty
// optional stands for a project without a start date, which is a case of its own in these tests.
ProgrammePlannerPageArguments opened(std::optional<QDate> projectStart) {
    ProgrammePlannerPageArguments arguments = PlannerHarness::defaults();
    arguments.projectStartDate = projectStart;
    return arguments;
}

// Rows of an imported programme with their own dates: a start-on-site milestone on Thursday
// 14 May 2026 when `withStartOnSite`, and two activities.
QList<ProgrammeTask> importedTasks(bool withStartOnSite) {
    // Builds one row in the shared project and section, so that the rows differ just in id, name,
    // dates and type. The parsed result is read with value() and no check, so each date literal
    // passed in has to parse.
    const auto task = [](const QString& id, const QString& name, const char* start, const char* end,
                         const QString& type = QStringLiteral("task")) {
        ProgrammeTask imported;
        imported.id = id;
        imported.projectId = QStringLiteral("p-1");
        imported.taskName = name;
        imported.taskType = type;
        imported.summarySection = QStringLiteral("Works");
        imported.trade = QStringLiteral("Joinery");
        imported.startDate = DateTime::parse(QString::fromLatin1(start)).value();
        imported.endDate = DateTime::parse(QString::fromLatin1(end)).value();
        return imported;
    };
    QList<ProgrammeTask> tasks;
    if (withStartOnSite) {
        tasks.append(task("t-0", QStringLiteral("Start on Site"), "2026-05-14T00:00:00", "2026-05-14T00:00:00",
                          QStringLiteral("milestone")));
    }
    // Strip out begins on the same day as the milestone, so the programme has the same first date
    // with or without the start-on-site row. What differs between the two variants is therefore
    // the row itself and not the dates.
    tasks.append(task("t-1", QStringLiteral("Strip out"), "2026-05-14T00:00:00", "2026-05-20T00:00:00"));
    tasks.append(task("t-2", QStringLiteral("First fix"), "2026-05-21T00:00:00", "2026-06-03T00:00:00"));
    return tasks;
}

// Passing no rows and no stored state makes startUp() load the starter programme. Its
// start-on-site row, id 24, lies on 8 June 2026, and the whole programme moves by the calendar
// days from there to the project start.
TEST(PlannerStartUp, placesTheStarterProgrammeOnTheProjectStart) {
    // The expected dates are written out instead of computed, so they check the shift
    // independently. For 10 June the shift is 2 days: the tender row goes from Friday 22 May to
    // Sunday 24 May and the handover from Friday 14 August to Sunday 16 August, with no correction
    // for weekends.
    const struct {
        const char* name;
        std::optional<QDate> projectStart;
        QDate startOnSite;
        QDate tenderSubmission;
        QDate handover;
    } cases[] = {
        {"Monday 6 July moves every date 28 days", QDate(2026, 7, 6), QDate(2026, 7, 6), QDate(2026, 6, 19),
         QDate(2026, 9, 11)},
        {"Wednesday 10 June keeps calendar-day distances, not weekdays", QDate(2026, 6, 10), QDate(2026, 6, 10),
         QDate(2026, 5, 24), QDate(2026, 8, 16)},
        {"without a start the table's dates stay", std::nullopt, QDate(2026, 6, 8), QDate(2026, 5, 22),
         QDate(2026, 8, 14)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlannerHarness harness({}, opened(c.projectStart));
        harness.state.startUp();
        // Has to be an ASSERT, because the lookups below are dereferenced without a null check and
        // rely on the rows being there.
        ASSERT_EQ(harness.state.tasks().size(), 97);
        EXPECT_EQ(harness.state.document().startOnSiteAnchorItemId, 24);
        EXPECT_EQ(rowWithId(harness.state, 24)->startDate(), c.startOnSite);
        EXPECT_EQ(rowWithId(harness.state, 2)->startDate(), c.tenderSubmission);
        EXPECT_EQ(rowWithId(harness.state, 58)->endDate(), c.handover);
        EXPECT_EQ(rowWithId(harness.state, 97)->endDate(), c.handover);
        // The shift each case should produce: 28 for 6 July, 2 for 10 June and 0 without a project
        // start, where the row stays on 8 June.
        const int days = int(QDate(2026, 6, 8).daysTo(c.startOnSite));
        // Row 46 is split into two segments, so it shows that baseline dates and segment dates
        // travel with the row. With a shift of 28 its second segment goes from 3 August to 31
        // August.
        const PlannerItem* split = rowWithId(harness.state, 46);
        EXPECT_EQ(split->baselineStartDate(), QDate(2026, 7, 28).addDays(days));
        EXPECT_EQ(split->segments().value(1).startDate, QDate(2026, 8, 3).addDays(days));
        EXPECT_EQ(harness.state.document().projectName, QStringLiteral("Riverside Flats"));
        EXPECT_EQ(harness.state.document().projectAddress, QStringLiteral("1 Quay Street"));
        // If the shift were recorded, the user's first undo would pull the programme off the
        // project start.
        EXPECT_TRUE(harness.state.undoHistory().isEmpty()) << "the placement is no change of the user's";
    }
}

TEST(PlannerStartUp, aBlankProgrammeIsOneEmptySummaryAndTaskOnTheStartAndIsSavedAtOnce) {
    // The second case expects 4 March 2026 as today, so the harness has to supply that day to the
    // state; with the real clock the case would fail.
    const struct {
        const char* name;
        std::optional<QDate> projectStart;
        QDate day;
    } cases[] = {
        {"on the project start", QDate(2026, 7, 6), QDate(2026, 7, 6)},
        {"on today without one", std::nullopt, QDate(2026, 3, 4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgrammePlannerPageArguments arguments = opened(c.projectStart);
        arguments.blankProgramme = true;
        // Only spaces, so after trimming nothing is left and the state keeps its own default name.
        // The address below has spaces around real text and is taken trimmed.
        arguments.projectName = QStringLiteral("   ");
        arguments.projectAddress = QStringLiteral("  2 Mill Lane ");
        PlannerHarness harness({}, arguments);
        harness.state.startUp();
        ASSERT_EQ(harness.state.tasks().size(), 2);
        const PlannerItem& summary = harness.state.tasks().at(0);
        const PlannerItem& task = harness.state.tasks().at(1);
        EXPECT_EQ(summary.type(), ItemType::section);
        EXPECT_EQ(task.trade(), QStringLiteral("Preliminaries"));
        EXPECT_EQ(task.sectionId(), 1);
        for (const PlannerItem* row : {&summary, &task}) {
            EXPECT_EQ(row->name(), QString());
            EXPECT_EQ(row->startDate(), c.day);
            EXPECT_EQ(row->endDate(), c.day);
        }
        // The counter stays at the 100 a new state begins with, although just two rows exist, so
        // the next row added does not follow on from their ids.
        EXPECT_EQ(harness.state.document().nextId, 100);
        EXPECT_EQ(harness.state.document().projectName, QStringLiteral("Corvane")) << "a blank name is not taken";
        EXPECT_EQ(harness.state.document().projectAddress, QStringLiteral("2 Mill Lane"));
        EXPECT_FALSE(harness.state.loadingProgramme());
        // A single save is scheduled, and the text waiting in the save loop equals the current
        // state. The pending text therefore already includes the dates, name and address set
        // during start-up.
        EXPECT_EQ(harness.savesScheduled, 1);
        EXPECT_EQ(harness.state.saveLoop().pendingStateJson, harness.state.programmeStateText());
        EXPECT_EQ(harness.templates.loadedFor.size(), 1) << "a new programme adopts the company template";
        // Start-up messages and the chooser wait for the first frame, so drawing one is needed
        // before their absence proves anything.
        harness.frames.draw();
        EXPECT_TRUE(harness.dialogs.requests.isEmpty());
        EXPECT_TRUE(harness.messages.shown.isEmpty());
    }
}

// The rows go from 14 May to 6 July, which is 53 calendar days. First fix therefore ends on 26
// July instead of 3 June, although that is a Sunday.
TEST(PlannerStartUp, rowsWithTheirOwnDatesAreAlignedThroughTheirStartOnSiteRowAfterTheFirstFrame) {
    ProgrammePlannerPageArguments arguments = opened(QDate(2026, 7, 6));
    arguments.programmeTasks = importedTasks(true);
    arguments.alignToStartOnSite = true;
    arguments.fromPdfImport = true;
    PlannerHarness harness({}, arguments);
    harness.state.startUp();

    const PlannerItem* anchor = rowNamed(harness.state, QStringLiteral("Start on Site"));
    ASSERT_NE(anchor, nullptr);
    EXPECT_EQ(harness.state.document().startOnSiteAnchorItemId, anchor->id());
    EXPECT_EQ(anchor->startDate(), QDate(2026, 7, 6));
    EXPECT_EQ(rowNamed(harness.state, QStringLiteral("First fix"))->endDate(), QDate(2026, 7, 26))
        << "every row moves by the same calendar days";
    EXPECT_EQ(harness.state.saveLoop().pendingStateJson, harness.state.programmeStateText())
        << "the aligned programme is what is stored";
    EXPECT_GT(harness.state.document().nextId, harness.state.tasks().size());

    EXPECT_TRUE(harness.messages.shown.isEmpty()) << "not before the page is drawn";
    harness.frames.draw();
    EXPECT_EQ(harness.messages.shown,
              QList<QString>{QStringLiteral(
                  "Programme aligned to the Master Programme Start on Site date using \u201CStart on Site\u201D.")});
    EXPECT_TRUE(harness.dialogs.requests.isEmpty());
}

TEST(PlannerStartUp, withoutAStartOnSiteRowOrAProjectStartTheChooserOpensOnceAfterTheFirstFrame) {
    // A stored programme whose two rows include no start-on-site row. It shares the name Strip out
    // and the date 14 May with the imported rows, so one check below serves all the cases.
    const QString formerProgramme =
        json::dump(documentOf({summaryRow(1, QStringLiteral("Design"), 0),
                               taskRow(2, QStringLiteral("Strip out"), QDate(2026, 5, 14), QDate(2026, 5, 20), 1, 1)}));
    // Alignment needs both an anchor row and a project start. Each case takes away one of them,
    // and the last does so through a copied state instead of imported rows.
    const struct {
        const char* name;
        bool withStartOnSite;
        std::optional<QString> copied;
        std::optional<QDate> projectStart;
    } cases[] = {
        {"imported rows without a start-on-site row", false, std::nullopt, QDate(2026, 7, 6)},
        {"imported rows without a project start", true, std::nullopt, std::nullopt},
        {"a copy without a start-on-site row", false, formerProgramme, QDate(2026, 7, 6)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgrammePlannerPageArguments arguments = opened(c.projectStart);
        arguments.programmeTasks = importedTasks(c.withStartOnSite);
        arguments.sourceStateJson = c.copied;
        arguments.alignToStartOnSite = true;
        PlannerHarness harness({}, arguments);
        harness.state.startUp();
        EXPECT_EQ(rowNamed(harness.state, QStringLiteral("Strip out"))->startDate(), QDate(2026, 5, 14))
            << "nothing moves without both";
        // Imported rows gain one summary for their shared section, so two rows become 3 and three
        // become 4. The copied programme keeps its own 2 rows, which shows that it is used in
        // place of the imported tasks given with it.
        EXPECT_EQ(harness.state.tasks().size(), c.copied ? 2 : c.withStartOnSite ? 4 : 3);
        EXPECT_TRUE(harness.dialogs.requests.isEmpty());
        harness.frames.draw();
        ASSERT_EQ(harness.dialogs.requests.size(), 1);
        EXPECT_TRUE(harness.state.anchorPromptShown());
        // The request tells the chooser whether a project start exists, which separates the case
        // without one from the two that lack an anchor row.
        EXPECT_EQ(harness.dialogs.requests.first().projectStartDateGiven, c.projectStart.has_value());
        // A second frame must not ask again, so the request count stays at one.
        harness.frames.draw();
        EXPECT_EQ(harness.dialogs.requests.size(), 1);
        EXPECT_TRUE(harness.messages.shown.isEmpty());
    }
}

// Both outcomes of start-up are covered: with the start-on-site row a message would be waiting for
// the frame, without it the chooser. Closing first has to cancel either one, or it would appear
// for a page that is gone.
TEST(PlannerStartUp, aPageClosedBeforeItsFirstFrameShowsAndAsksNothing) {
    for (const bool withStartOnSite : {true, false}) {
        SCOPED_TRACE(withStartOnSite);
        ProgrammePlannerPageArguments arguments = opened(QDate(2026, 7, 6));
        arguments.programmeTasks = importedTasks(withStartOnSite);
        arguments.alignToStartOnSite = true;
        PlannerHarness harness({}, arguments);
        harness.state.startUp();
        harness.state.close();
        harness.frames.draw();
        EXPECT_TRUE(harness.messages.shown.isEmpty());
        EXPECT_TRUE(harness.dialogs.requests.isEmpty());
        EXPECT_FALSE(harness.state.anchorPromptShown());
    }
}

TEST(PlannerStartUp, theRefresherIsRegisteredUntilThePageCloses) {
    // The count belongs to BackgroundSync and not to one state, so the test compares with the
    // value found at the start instead of assuming zero.
    const int before = BackgroundSync::refresherCount();
    {
        PlannerHarness harness({}, opened(std::nullopt));
        harness.state.startUp();
        EXPECT_EQ(BackgroundSync::refresherCount(), before + 1);
        // The guard is registered under the state's address and always reports a draft. If close()
        // left it behind, hasDrafts() would still be true.
        BackgroundSync::protect(&harness.state, [] { return true; });
        harness.state.close();
        EXPECT_EQ(BackgroundSync::refresherCount(), before);
        EXPECT_FALSE(BackgroundSync::hasDrafts()) << "its draft guard goes with it";
    }
    {
        // Here close() is never called, so the end of the scope has to remove the refresher
        // through destruction alone.
        PlannerHarness harness({}, opened(std::nullopt));
        harness.state.startUp();
    }
    EXPECT_EQ(BackgroundSync::refresherCount(), before) << "a State destroyed without closing leaves none";
}

} // namespace CORVANE_UNIT_ID
} // namespace
