// Runs in Europe/London (london_time_zone.cpp).
#include "features/reports/domain/progress_report_pack.h"

#include "progress_report_fixtures.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::reports;
using namespace corvane::reports::testing;

namespace {
namespace CORVANE_UNIT_ID {

// Leaves everything but the two period dates at its default, so each test states just the inputs
// its result rests on. Both dates belong to the period: the tests below count work finished on the
// first day and on the last.
ProgressReportPackFields periodFields(QDate start, QDate end) {
    ProgressReportPackFields fields;
    fields.reportStartDate = start;
    fields.reportEndDate = end;
    return fields;
}

// Keeps the order of the list, so one comparison against expected names checks which tasks were
// chosen and how they were sorted.
QStringList taskNames(const QList<programme::ProgrammeTask>& tasks) {
    QStringList names;
    for (const programme::ProgrammeTask& task : tasks) {
        names.append(task.taskName);
    }
    return names;
}

// A missing reading and a reading of zero are different inputs here: std::nullopt leaves the field
// unset, while 0 is a real measurement. A null conditions pointer leaves the text untouched. The
// date is fixed at 5 March 2025, so a test that counts days needs a period containing it.
ProgressReportWeatherDay workingDay(std::optional<double> rain, std::optional<double> minimum = std::nullopt,
                                    const char* conditions = nullptr, bool nonWorking = false) {
    ProgressReportWeatherDay day;
    day.date = reportDay(2025, 3, 5);
    day.rainfallMm = rain;
    day.temperatureMinC = minimum;
    if (conditions) {
        day.conditions = QString::fromLatin1(conditions);
    }
    day.isNonWorkingDay = nonWorking;
    return day;
}

// Due and created moments are set separately because a closed delay can have either, both or
// neither, and which one is present decides whether it belongs to the period.
delay_logs::DelayLog delayLog(delay_logs::DelayStatus status, std::optional<DateTime> due,
                              std::optional<DateTime> created, const char* issue) {
    delay_logs::DelayLog log;
    log.projectId = QStringLiteral("p1");
    log.issue = QString::fromLatin1(issue);
    log.status = status;
    log.dueDate = due;
    log.createdAt = created;
    return log;
}

TEST(ProgressReportPack, countsProjectWeeksFromTheStartOnSite) {
    // 3 March 2025 is a Monday.
    struct Case {
        const char* name;
        std::optional<QDate> start;
        QDate end;
        int week;
        const char* label;
        bool preStart;
    };
    // Week numbers come from whole calendar days since the start, in sevens, and skip zero, which
    // is kept for a project without a start. 10 March is 7 days after 3 March, so 7 / 7 + 1 = 2.
    // Backwards, 1 to 7 days before give -1 and 8 days give -2. From 24 to 31 March the clocks go
    // forward, so only 167 hours pass; counting elapsed hours would see 6 full days and stay in
    // week 1.
    const Case cases[] = {
        {"no start on site", std::nullopt, reportDay(2025, 3, 9), 0, "Not set", false},
        {"the start day is week 1", reportDay(2025, 3, 3), reportDay(2025, 3, 3), 1, "Week 1", false},
        {"the following Sunday is still week 1", reportDay(2025, 3, 3), reportDay(2025, 3, 9), 1, "Week 1",
         false},
        {"the Monday after is week 2", reportDay(2025, 3, 3), reportDay(2025, 3, 10), 2, "Week 2", false},
        {"the day before the start", reportDay(2025, 3, 3), reportDay(2025, 3, 2), -1, "Pre-start", true},
        {"seven days before the start", reportDay(2025, 3, 3), reportDay(2025, 2, 24), -1, "Pre-start", true},
        {"eight days before the start", reportDay(2025, 3, 3), reportDay(2025, 2, 23), -2, "Pre-start", true},
        {"across the spring clock change", reportDay(2025, 3, 24), reportDay(2025, 3, 31), 2, "Week 2",
         false},
    };
    for (const Case& c : cases) {
        // The end of the period decides the week, not its beginning. In the start-day case the
        // period runs from 25 February to 3 March, mostly before work starts, yet the pack is in
        // week 1 and not pre-start.
        ProgressReportPackFields fields = periodFields(c.end.addDays(-6), c.end);
        fields.projectStartDate = c.start;
        const ProgressReportPack pack(fields);
        EXPECT_EQ(pack.projectWeekNumber(), c.week) << c.name;
        EXPECT_EQ(pack.projectWeekLabel(), QString::fromLatin1(c.label)) << c.name;
        EXPECT_EQ(pack.isPreStart(), c.preStart) << c.name;
    }
}

TEST(ProgressReportPack, sortsTaskRowsIntoTheFourListsAtTheReportEndDate) {
    const QDate end = reportDay(2025, 3, 14);
    ProgressReportPackFields fields = periodFields(reportDay(2025, 3, 8), end);
    // The rows sit on either side of each boundary of the period 8 to 14 March, and several are
    // given in the reverse of the order expected later, so the sorting is tested as well as the
    // choice.
    fields.tasks = {
        reportTask("Heading", reportDay(2025, 3, 1), reportDay(2025, 3, 5), 0, "section"),
        reportTask("Capital section", reportDay(2025, 3, 1), reportDay(2025, 3, 5), 0, "Section"),
        reportTask("Ends on the end date", reportDay(2025, 3, 1), end, 60),
        reportTask("Finished on the end date", reportDay(2025, 3, 1), end, 100),
        reportTask("Finished before the period", reportDay(2025, 3, 1), reportDay(2025, 3, 7), 100),
        reportTask("Finished on the first day", reportDay(2025, 3, 1), reportDay(2025, 3, 8), 100),
        reportTask("Late earlier", reportDay(2025, 2, 1), reportDay(2025, 3, 2), 10),
        reportTask("Starts on the end date", end, reportDay(2025, 3, 20), 0),
        reportTask("Starts a week later", reportDay(2025, 3, 21), reportDay(2025, 3, 28), 0),
        reportTask("Starts eight days later", reportDay(2025, 3, 22), reportDay(2025, 3, 28), 0),
        reportTask("Starts tomorrow", reportDay(2025, 3, 15), std::nullopt, 0),
        reportTask("Undated", std::nullopt, std::nullopt, 0),
    };
    const ProgressReportPack pack(fields);

    // Twelve rows go in and eleven remain: the row of type "section" is a heading and is dropped.
    // The type is compared with its case, so the "Section" row stays an ordinary task and turns up
    // as past due below.
    EXPECT_EQ(pack.taskRows().size(), 11);
    // Past due means unfinished with a finish before the end date, earliest finish first: 2 March,
    // then 5 March. The 60% task finishing on 14 March itself is not late yet.
    EXPECT_EQ(taskNames(pack.pastDueTasks()), (QStringList{"Late earlier", "Capital section"}));
    // A task is live when it has started by the end date, is unfinished and is not past due.
    // Starting on 14 March is enough, so that row belongs here and not in the coming week.
    EXPECT_EQ(taskNames(pack.liveTasks()), (QStringList{"Ends on the end date", "Starts on the end date"}));
    // The coming week runs from the day after the end date to seven days after it, 15 to 21 March,
    // sorted by start. A start on 22 March falls outside. A missing finish does not keep a task
    // out, but a missing start does.
    EXPECT_EQ(taskNames(pack.nextSevenDays()), (QStringList{"Starts tomorrow", "Starts a week later"}));
    // Completed work needs 100% and a finish inside the period, both ends included: 8 and 14 March
    // count, 7 March does not. Finished tasks stay out of the other lists even when their dates
    // would fit.
    EXPECT_EQ(taskNames(pack.completedThisPeriod()),
              (QStringList{"Finished on the first day", "Finished on the end date"}));
}

TEST(ProgressReportPack, keepsProgrammeOrderForRowsOfTheSameDate) {
    ProgressReportPackFields fields = periodFields(reportDay(2025, 3, 8), reportDay(2025, 3, 14));
    // B and A share the finish date of 3 March and are given against alphabetical order. C comes
    // first by its date, then B must stay ahead of A, which needs a stable sort with no tie-break
    // by name.
    fields.tasks = {reportTask("B", reportDay(2025, 3, 1), reportDay(2025, 3, 3), 0),
                    reportTask("A", reportDay(2025, 3, 1), reportDay(2025, 3, 3), 0),
                    reportTask("C", reportDay(2025, 3, 1), reportDay(2025, 3, 2), 0)};
    EXPECT_EQ(taskNames(ProgressReportPack(fields).pastDueTasks()), (QStringList{"C", "B", "A"}));
}

TEST(ProgressReportPack, statesPlannedAndActualProgressAtTheReportEndDate) {
    ProgressReportPackFields fields = periodFields(reportDay(2025, 3, 1), reportDay(2025, 3, 10));
    // Both tasks have the same dates but different stored planned percentages, so the expected
    // figure can only come from the stored values. A plan worked out from the dates would be equal
    // for the two and about 30% on 10 March.
    programme::ProgrammeTask planned =
        reportTask("Planned 80", reportDay(2025, 3, 1), reportDay(2025, 3, 31), 20);
    planned.plannedProgressPercentage = 80;
    programme::ProgrammeTask other =
        reportTask("Planned 40", reportDay(2025, 3, 1), reportDay(2025, 3, 31), 30);
    other.plannedProgressPercentage = 40;
    fields.tasks = {planned, other,
                    reportTask("Heading", reportDay(2025, 3, 1), reportDay(2025, 3, 2), 100, "section")};
    const ProgressReportPack pack(fields);
    // Each figure is the mean over the tasks without headings: planned (80 + 40) / 2 = 60 and
    // actual (20 + 30) / 2 = 25. The heading at 100% would lift the actual figure to 50 if it were
    // counted. The variance is actual minus planned, 25 - 60 = -35, so negative means behind.
    EXPECT_EQ(pack.plannedProgress(), 60);
    EXPECT_EQ(pack.actualProgress(), 25);
    EXPECT_EQ(pack.progressVariance(), -35);
}

TEST(ProgressReportPack, countsRedWeatherDaysOnWorkingDaysOnly) {
    // This day has a gust but no average wind speed, which shows that a gust alone can make a red
    // wind day.
    ProgressReportWeatherDay windy = workingDay(std::nullopt);
    windy.windGustMph = 40;
    ProgressReportWeatherDay calm = workingDay(std::nullopt);
    calm.windSpeedMph = 10;
    struct Case {
        const char* name;
        ProgressReportWeatherDay day;
        bool rain, wind, cold, any;
    };
    // Thresholds are inclusive: a gust of 40 against 40 is red and a minimum of 2 against 2 is
    // red, while 9.99 mm against 10 is not. Snow and black ice in the conditions make a cold day
    // even at 8 degrees, whatever the letter case, but "icy" at 8 degrees does not. A non-working
    // day counts for nothing, even with heavy rain, frost and snow together.
    const Case cases[] = {
        {"20 mm on a non-working day", workingDay(20, -5, "snow", true), false, false, false, false},
        {"20 mm on a working day", workingDay(20), true, false, false, true},
        {"rain just under the threshold", workingDay(9.99), false, false, false, false},
        {"a gust at the threshold", windy, false, true, false, true},
        {"a light wind", calm, false, false, false, false},
        {"snow in capitals on a mild day", workingDay(0, 8, "Heavy SNOW showers"), false, false, true, true},
        {"black ice on a mild day", workingDay(0, 8, "black ice"), false, false, true, true},
        {"icy on a mild day", workingDay(0, 8, "icy"), false, false, false, false},
        {"icy at the cold threshold", workingDay(0, 2, "icy"), false, false, true, true},
        {"no readings at all", workingDay(std::nullopt), false, false, false, false},
    };
    for (const Case& c : cases) {
        // The period is the single day that workingDay() uses and holds one record, so each count
        // can be checked as 0 or 1. The thresholds are set here so that the cases do not depend on
        // the defaults.
        ProgressReportPackFields fields = periodFields(reportDay(2025, 3, 5), reportDay(2025, 3, 5));
        fields.rainThresholdMm = 10;
        fields.windThresholdMph = 40;
        fields.coldThresholdC = 2;
        fields.weatherDays = {c.day};
        const ProgressReportPack pack(fields);
        EXPECT_EQ(pack.redRainDaysThisPeriod(), c.rain ? 1 : 0) << c.name;
        EXPECT_EQ(pack.redWindDaysThisPeriod(), c.wind ? 1 : 0) << c.name;
        EXPECT_EQ(pack.redColdDaysThisPeriod(), c.cold ? 1 : 0) << c.name;
        EXPECT_EQ(pack.redWeatherDaysThisPeriod(), c.any ? 1 : 0) << c.name;
    }
}

TEST(ProgressReportPack, hasVerifiedWeatherOnlyWithAReadingOrConditions) {
    ProgressReportPackFields fields = periodFields(reportDay(2025, 3, 5), reportDay(2025, 3, 6));
    // Records alone do not prove that weather was gathered: one day has conditions made of blanks
    // and the other has nothing at all, so neither counts.
    fields.weatherDays = {workingDay(std::nullopt, std::nullopt, "   "), workingDay(std::nullopt)};
    EXPECT_FALSE(ProgressReportPack(fields).hasVerifiedWeather());
    // A rainfall of 0 mm is a reading of a dry day. Testing the value for being non-zero instead
    // of present would lose it.
    fields.weatherDays.append(workingDay(0));
    EXPECT_TRUE(ProgressReportPack(fields).hasVerifiedWeather());
}

TEST(ProgressReportPack, listsOpenItemsByTheirStatus) {
    const auto item = [](const char* reference, std::optional<QString> status) {
        ProgressReportTextItem line;
        line.reference = QString::fromLatin1(reference);
        line.status = std::move(status);
        return line;
    };
    ProgressReportPackFields fields = periodFields(reportDay(2025, 3, 1), reportDay(2025, 3, 7));
    // Completed, complete, resolved and closed end an item, after trimming and without regard to
    // case. "Done" is not one of these words, so A2 stays open, and so does A3, which has no
    // status. The open items keep their given order.
    fields.actionItems = {item("A1", QStringLiteral("  Completed  ")), item("A2", QStringLiteral("Done")),
                          item("A3", std::nullopt), item("A4", QStringLiteral("RESOLVED")),
                          item("A5", QStringLiteral("Closed"))};
    fields.rfiItems = {item("R1", QStringLiteral("complete")), item("R2", QStringLiteral("Open"))};
    const ProgressReportPack pack(fields);
    QStringList open;
    for (const ProgressReportTextItem& line : pack.openActionItems()) {
        open.append(line.reference);
    }
    EXPECT_EQ(open, (QStringList{"A2", "A3"}));
    // Stops the test when the size is wrong, because first() on the next line needs an item in the
    // list.
    ASSERT_EQ(pack.openRfiItems().size(), 1);
    EXPECT_EQ(pack.openRfiItems().first().reference, QStringLiteral("R2"));
}

TEST(ProgressReportPack, countsDaysOverdueFromTheDueDate) {
    const QDate end = reportDay(2025, 3, 31);
    struct Case {
        const char* name;
        std::optional<QDate> due;
        std::optional<int> expected;
    };
    // Whole calendar days are counted. From 30 to 31 March local midnights are 23 hours apart, so
    // dividing elapsed hours by 24 would give 0 instead of 1. A due date still ahead gives 0 and
    // not a negative number, while no due date gives no value, which callers must keep apart from
    // 0.
    const Case cases[] = {
        {"due on the report end date", end, 0},
        {"due the day before (across the clock change)", reportDay(2025, 3, 30), 1},
        {"due after the end date", reportDay(2025, 4, 3), 0},
        {"no due date", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        ProgressReportTextItem item;
        item.dueDate = c.due;
        EXPECT_EQ(item.daysOverdue(end), c.expected) << c.name;
    }
}

TEST(ProgressReportPack, keepsOpenDelaysAndClosedOnesDatedInThePeriod) {
    using delay_logs::DelayStatus;
    // An open delay is kept whatever its age. A closed one needs a date in the period, and the due
    // date goes before the creation date: the log due on 1 February is dropped although it was
    // created on 4 March. Without a due date the creation date decides, and without either the
    // closed log is dropped. 23:30 UTC on 7 March is the same day in London, so the whole last day
    // counts.
    const QList<delay_logs::DelayLog> logs = {
        delayLog(DelayStatus::Resolved, std::nullopt, reportMoment(2025, 3, 4), "closed, created inside"),
        delayLog(DelayStatus::Resolved, std::nullopt, reportMoment(2025, 2, 20), "closed, created before"),
        delayLog(DelayStatus::Open, std::nullopt, reportMoment(2019, 1, 1), "open from years ago"),
        delayLog(DelayStatus::Resolved, reportMoment(2025, 2, 1), reportMoment(2025, 3, 4),
                 "closed, due before"),
        delayLog(DelayStatus::Resolved, reportInstant("2025-03-07T23:30:00Z"), std::nullopt,
                 "closed, due on the last day in UTC"),
        delayLog(DelayStatus::Resolved, std::nullopt, std::nullopt, "closed, undated"),
    };
    QStringList kept;
    for (const delay_logs::DelayLog& log :
         progressReportDelaysForPeriod(logs, reportDay(2025, 3, 1), reportDay(2025, 3, 7))) {
        // The issue can be read without a check because delayLog() sets it on each log.
        kept.append(*log.issue);
    }
    EXPECT_EQ(kept, (QStringList{"closed, created inside", "open from years ago",
                                 "closed, due on the last day in UTC"}));
}

TEST(ProgressReportPack, copyWithOnlyTheDatesChangesNothingElse) {
    ProgressReportPackFields fields = periodFields(reportDay(2025, 3, 1), reportDay(2025, 3, 7));
    fields.tasks = {reportTask("Groundworks", reportDay(2025, 3, 1), reportDay(2025, 3, 20), 40)};
    fields.healthSafetyScore = QStringLiteral("Visit 3/3/25 score 92%");
    // This entry differs on purpose from the score text above. If copyWith() read the entries
    // again from the text when only the dates change, "kept as gathered" would be lost and the
    // comparison below would fail.
    fields.healthSafetyEntries = {{reportDay(2025, 3, 3), QStringLiteral("kept as gathered")}};
    fields.pastDueActionSummary = QStringLiteral("ACT-1: Title");
    fields.executiveSummary = QStringLiteral("Summary");
    const ProgressReportPack original(fields);

    ProgressReportPackChanges changes;
    changes.reportStartDate = reportDay(2025, 3, 8);
    changes.reportEndDate = reportDay(2025, 3, 14);
    const ProgressReportPack moved = original.copyWith(changes);

    // The expected fields start as a copy of the input with the two dates replaced, so the
    // comparison covers the rest of the struct without naming each field.
    ProgressReportPackFields expected = fields;
    expected.reportStartDate = reportDay(2025, 3, 8);
    expected.reportEndDate = reportDay(2025, 3, 14);
    EXPECT_EQ(moved.fields(), expected);
    EXPECT_EQ(original.fields(), fields);
}

TEST(ProgressReportPack, copyWithAnEditedHealthSafetyTextBringsItsOwnLines) {
    ProgressReportPackFields fields = periodFields(reportDay(2025, 4, 1), reportDay(2025, 4, 7));
    fields.healthSafetyScore = QStringLiteral("Visit 3/4/25 score 92%");
    fields.healthSafetyEntries = {{reportDay(2025, 4, 3), QStringLiteral("Visit 3/4/25 score 92%")}};
    const ProgressReportPack original(fields);

    // Giving a score equal to the present one leaves the entries as they were.
    ProgressReportPackChanges same;
    same.healthSafetyScore = QStringLiteral("Visit 3/4/25 score 92%");
    EXPECT_EQ(original.copyWith(same).fields().healthSafetyEntries, fields.healthSafetyEntries);

    // New text is split into lines, each trimmed, and the blank line gives no entry. A date inside
    // a line is read day first, so 3/4/25 is 3 April. April has no 31st, so 31/04/25 gives an
    // entry without a date, but its text is kept.
    ProgressReportPackChanges edited;
    edited.healthSafetyScore =
        QStringLiteral("  Visit 3/4/25 score 95%\n\n  Toolbox talk held  \n31/04/25 recheck ");
    const ProgressReportPack copy = original.copyWith(edited);
    // The score itself is stored exactly as given, with its blanks and empty line; trimming
    // applies to the entries alone.
    EXPECT_EQ(copy.fields().healthSafetyScore, edited.healthSafetyScore);
    const QList<ProgressReportHealthSafetyEntry> expected = {
        {reportDay(2025, 4, 3), QStringLiteral("Visit 3/4/25 score 95%")},
        {std::nullopt, QStringLiteral("Toolbox talk held")},
        {std::nullopt, QStringLiteral("31/04/25 recheck")},
    };
    EXPECT_EQ(copy.fields().healthSafetyEntries, expected);
    EXPECT_EQ(original.fields().healthSafetyEntries, fields.healthSafetyEntries);
}

TEST(ProgressReportPack, copyWithReplacesTheGivenFieldsAndKeepsTheRest) {
    ProgressReportPackFields fields = periodFields(reportDay(2025, 4, 1), reportDay(2025, 4, 7));
    fields.clientName = QStringLiteral("Old client");
    fields.preparedBy = QStringLiteral("Old author");
    fields.includePhotos = true;
    const ProgressReportPack original(fields);

    ProgressReportPackChanges changes;
    changes.clientName = QStringLiteral("New client");
    // The field starts as true, so this checks that a given false counts as a change and is not
    // mistaken for a value left out.
    changes.includePhotos = false;
    changes.supportingReports = QList<ProgressReportSupportingReport>{
        {QStringLiteral("Photo Log Report"), QStringLiteral("photo_log"), reportDay(2025, 4, 7),
         QStringLiteral("Photo Log - 07/04/25"), std::nullopt}};
    const ProgressReportPack copy = original.copyWith(changes);
    EXPECT_EQ(copy.fields().clientName, QStringLiteral("New client"));
    EXPECT_FALSE(copy.fields().includePhotos);
    EXPECT_EQ(copy.fields().supportingReports.size(), 1);
    // The author was not among the changes, so the old value has to come through.
    EXPECT_EQ(copy.fields().preparedBy, QStringLiteral("Old author"));
    EXPECT_EQ(original.fields().clientName, QStringLiteral("Old client"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
