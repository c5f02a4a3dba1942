/*
 * Checks how tender rows become the bars of a preconstruction programme, and the week, colour and
 * date helpers that work on them. Most tests build JSON tenders, pass them through
 * buildPreconstructionProgrammeRows with optional members and assignments, and read the resulting
 * rows, which come back sorted by return date. Local times depend on the process time zone, so a
 * ZoneScope has to be alive before rows or expected moments are made. Manual settings such as a
 * duration, a scope or an account manager arrive inside the tender's workflow_exceptions value.
 */
#include "features/preconstruction/domain/preconstruction_programme.h"
#include "support/zone_scope.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::preconstruction;

namespace {
namespace CORVANE_UNIT_ID {

// Builds an open tender with the least a row needs: an id, a name, an open status and a return
// date. Entries in extra are applied last, so they win over these defaults.
Json programmeTender(const QString& id, const QString& returnAt, Json extra = Json::object()) {
    Json row = {{"id", id.toStdString()}, {"tender_name", "Tender " + id.toStdString()},
                {"status", "estimating"}, {"tender_return_at", returnAt.toStdString()}};
    for (auto entry = extra.begin(); entry != extra.end(); ++entry) {
        // Assignment replaces the value, so a nullptr in extra leaves the key in place holding
        // null. That is how the tests get a tender with no status or no return date.
        row[entry.key()] = entry.value();
    }
    return row;
}

QList<PreconstructionProgrammeRow> programmeRows(Json tenders, const QList<permissions::WorkspaceMember>& members = {},
                                                 const QList<permissions::ProjectAssignment>& assignments = {}) {
    return buildPreconstructionProgrammeRows(tenders, members, assignments);
}

// For tests about one tender. A function that returns a value cannot use ASSERT_EQ, so a wrong
// count is recorded with EXPECT_EQ, and value(0) then yields a default row where an index into an
// empty list would be out of range.
PreconstructionProgrammeRow singleRow(const Json& tender) {
    const QList<PreconstructionProgrammeRow> rows = programmeRows(Json::array({tender}));
    EXPECT_EQ(rows.size(), 1);
    return rows.value(0);
}

// The member id is what assignments and stored settings refer to; the user id is made different
// from it so that a mix-up of the two would show.
permissions::WorkspaceMember programmeMember(const QString& id, const QString& name) {
    permissions::WorkspaceMember member;
    member.id = id;
    member.userId = QStringLiteral("user-") + id;
    member.storedDisplayName = name;
    return member;
}

// revokedAt is left unset, so the assignment counts as current until a test sets it.
permissions::ProjectAssignment managerAssignment(const QString& id, const QString& project, const QString& member,
                                                 const QString& notes) {
    permissions::ProjectAssignment assignment;
    assignment.id = id;
    assignment.projectId = project;
    assignment.memberId = member;
    assignment.notes = notes;
    return assignment;
}

// Gives a moment in the zone in force when it is called, at midnight unless an hour is passed.
QDateTime localAt(int year, int month, int day, int hour = 0, int minute = 0) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute));
}

TEST(PreconstructionProgramme, closedStatusesAreTrimmedAndLowerCasedWhileLabelsMatchExactly) {
    const corvane::testing::ZoneScope london("Europe/London");
    // Seven tenders go in and three come out. "Won " and " tender_submitted" count as closed once
    // trimmed and lower-cased, and the last two have no readable return date, without which there
    // is nothing to place on the programme.
    const QList<PreconstructionProgrammeRow> rows = programmeRows(Json::array({
        programmeTender("won", "2026-03-20T12:00:00", {{"status", "Won "}}),
        programmeTender("review", "2026-03-21T12:00:00", {{"status", "Internal_Review"}}),
        programmeTender("submitted", "2026-03-22T12:00:00", {{"status", " tender_submitted"}}),
        programmeTender("plain", "2026-03-23T12:00:00", {{"status", "internal_review"}}),
        programmeTender("none", "2026-03-24T12:00:00", {{"status", nullptr}}),
        programmeTender("unreadable", "next Friday"),
        programmeTender("missing", "", {{"tender_return_at", nullptr}}),
    }));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].id, QStringLiteral("review"));
    // The label lookup is case-sensitive, so Internal_Review finds no label and just has its
    // underscore turned into a space. The exact internal_review gets the proper label with a small
    // r.
    EXPECT_EQ(rows[0].statusLabel, QStringLiteral("Internal Review"));
    EXPECT_EQ(rows[1].statusLabel, QStringLiteral("Internal review"));
    // A null status reads as a newly received tender, which is still open, so the row is kept.
    EXPECT_EQ(rows[2].statusLabel, QStringLiteral("Tender received"));
    EXPECT_EQ(programmeStatusLabel(QStringLiteral("approved_to_contact")), QStringLiteral("Approved to contact"));
    // An unknown status keeps its own letter case; no first capital is added.
    EXPECT_EQ(programmeStatusLabel(QStringLiteral("on_hold_for_client")), QStringLiteral("on hold for client"));
}

TEST(PreconstructionProgramme, durationsFromTheReceivedDayOrTheManualEntry) {
    const corvane::testing::ZoneScope london("Europe/London");
    // The return is 20 March 2026 at 12:00 in each case. Without a manual entry the weeks are the
    // days since receipt divided by 7, rounded up and held between 1 and 26: 8 days give 2, and
    // 300 days give 43, cut to 26. The start stays at midnight of the received day even when the
    // weeks are cut. A manual entry is held to the same range, but its start is counted back from
    // the return: 40 becomes 26 weeks, or 182 days, which leads to 19 September 2025 at 12:00.
    const struct {
        const char* name;
        Json extra;
        int weeks;
        bool manual;
        QDateTime start;
    } cases[] = {
        {"same day", {{"received_at", "2026-03-20T08:00:00"}}, 1, false, localAt(2026, 3, 20)},
        {"after the return", {{"received_at", "2026-03-25T08:00:00Z"}}, 1, false, localAt(2026, 3, 25)},
        {"8 days", {{"received_at", "2026-03-12T16:00:00"}}, 2, false, localAt(2026, 3, 12)},
        {"300 days", {{"received_at", "2025-05-24T10:00:00"}}, 26, false, localAt(2025, 5, 24)},
        {"unreadable received falls back to created",
         {{"received_at", "soon"}, {"created_at", "2026-03-06T09:00:00"}}, 2, false, localAt(2026, 3, 6)},
        {"nothing falls back to the return", {}, 1, false, localAt(2026, 3, 20)},
        {"manual 0", {{"workflow_exceptions", {{"preconstruction_programme_duration_weeks", "0"}}}}, 1, true,
         localAt(2026, 3, 13, 12)},
        {"manual 40", {{"workflow_exceptions", {{"preconstruction_programme_duration_weeks", "40"}}}}, 26, true,
         localAt(2025, 9, 19, 12)},
        {"manual abc", {{"received_at", "2026-03-12T16:00:00"}, {"workflow_exceptions", {{"preconstruction_programme_duration_weeks", "abc"}}}},
         2, false, localAt(2026, 3, 12)},
        {"manual 3 as text",
         {{"workflow_exceptions", "{\"preconstruction_programme_duration_weeks\":\"3\"}"}}, 3, true,
         localAt(2026, 2, 27, 12)},
    };
    for (const auto& c : cases) {
        // An entry that is no number, such as abc, is ignored and the row falls back to its
        // received date, while 0 is a number and becomes 1 week that still counts as manual. The
        // settings may also arrive as JSON text instead of an object.
        const PreconstructionProgrammeRow row = singleRow(programmeTender("t", "2026-03-20T12:00:00", c.extra));
        EXPECT_EQ(row.durationWeeks, c.weeks) << c.name;
        EXPECT_EQ(row.hasManualDuration, c.manual) << c.name;
        EXPECT_EQ(row.startDate(), c.start) << c.name;
    }
}

TEST(PreconstructionProgramme, aManualStartKeepsTheReturnsHourAcrossTheClockChange) {
    {
        // New York moves its clocks on 8 March 2026, between the start and the return.
        const corvane::testing::ZoneScope newYork("America/New_York");
        const PreconstructionProgrammeRow row = singleRow(programmeTender(
            "t", "2026-03-20T12:00:00", {{"workflow_exceptions", {{"preconstruction_programme_duration_weeks", "3"}}}}));
        // Taking off 21 times 24 hours would give 11:00, because one hour was skipped on the way.
        // Stepping back by calendar days keeps 12:00, and with it the weekday of the return.
        EXPECT_EQ(row.startDate(), localAt(2026, 2, 27, 12));
        EXPECT_EQ(row.startDate().date().dayOfWeek(), Qt::Friday);
    }
    const corvane::testing::ZoneScope london("Europe/London");
    // Returned in summer time, started in winter time: calendar steps keep 12:00.
    const PreconstructionProgrammeRow row = singleRow(programmeTender(
        "t", "2026-04-03T11:00:00Z", {{"workflow_exceptions", {{"preconstruction_programme_duration_weeks", 3}}}}));
    // 11:00 UTC is 12:00 in London on 3 April, since summer time began on 29 March. The start is
    // counted back from this local time, not from the UTC one. Here the duration is a JSON number,
    // where the New York case has text.
    EXPECT_EQ(row.tenderReturnAt, localAt(2026, 4, 3, 12));
    EXPECT_EQ(row.startDate(), localAt(2026, 3, 13, 12));
}

TEST(PreconstructionProgramme, weekActivityAndWeekStarts) {
    const corvane::testing::ZoneScope london("Europe/London");
    // The week under test runs from Monday 16 to Sunday 22 March.
    const QDateTime monday = localAt(2026, 3, 16);
    PreconstructionProgrammeRow row;
    row.receivedAt = localAt(2026, 3, 2, 10);
    row.tenderReturnAt = localAt(2026, 3, 16, 9);
    // A return during Monday morning still makes the row active in that week. One minute before
    // midnight on Sunday, as in the next case, does not.
    EXPECT_TRUE(row.isActiveDuringWeek(monday));
    row.tenderReturnAt = localAt(2026, 3, 15, 23, 59);
    EXPECT_FALSE(row.isActiveDuringWeek(monday));

    // A manual start on the Sunday at 12:00 lies after that Sunday's start.
    row.hasManualDuration = true;
    row.durationWeeks = 1;
    row.tenderReturnAt = localAt(2026, 3, 29, 12);
    // One week back from 29 March at 12:00. The check has to hold before the next two mean
    // anything, hence the ASSERT.
    ASSERT_EQ(row.startDate(), localAt(2026, 3, 22, 12));
    EXPECT_FALSE(row.isActiveDuringWeek(monday));
    // The week may be given by a moment inside it: Monday at 15:00 stands for the week of 23
    // March, which the bar from 22 to 29 March overlaps.
    EXPECT_TRUE(row.isActiveDuringWeek(localAt(2026, 3, 23, 15)));

    // Weeks begin on Monday, so a Sunday evening goes back six days, to 16 March at 00:00. A
    // Monday afternoon just loses its time.
    EXPECT_EQ(preconstructionWeekStart(localAt(2026, 3, 22, 18)), monday);
    EXPECT_EQ(preconstructionWeekStart(localAt(2026, 3, 16, 17, 30)), monday);
}

TEST(PreconstructionProgramme, estimatorColoursHashProbeAndShareKeys) {
    // With nine colours, index 0 is kept for tenders without an estimator and names share the
    // other eight. The character codes of these letters lie 8 apart, so all three land on the same
    // index, which the probing below relies on.
    for (const char* name : {"A", "I", "Q"}) {
        EXPECT_EQ(estimatorColourIndex(QString::fromLatin1(name), 9), 2) << name;
    }
    EXPECT_EQ(estimatorColourIndex(QStringLiteral("  "), 9), 0);
    EXPECT_EQ(estimatorColourIndex(std::nullopt, 9), 0);
    // With a single colour there is nothing beyond index 0, so a named estimator gets it too.
    EXPECT_EQ(estimatorColourIndex(QStringLiteral("A"), 1), 0);

    // Keys are trimmed, lower-cased and taken in alphabetical order, not in list order. So a gets
    // its own index 2, i finds 2 taken and moves to 3, and q moves on to 4. An absent name adds no
    // key. Sorting first keeps the colours the same however the tenders are ordered.
    const QMap<QString, int> three =
        estimatorColourAssignments({QStringLiteral("Q"), QStringLiteral("I"), std::nullopt, QStringLiteral("A")}, 9);
    EXPECT_EQ(three, (QMap<QString, int>{{"a", 2}, {"i", 3}, {"q", 4}}));
    EXPECT_EQ(estimatorColourFor(QStringLiteral(" A "), three), estimatorColourFor(QStringLiteral("a"), three));
    EXPECT_EQ(estimatorColourFor(QStringLiteral(""), three), 0);
    // A name outside the map still gets a colour, from its own hash, though it may then share one
    // with an assigned estimator.
    EXPECT_EQ(estimatorColourFor(QStringLiteral("Z"), three), estimatorColourIndex(QStringLiteral("z"), 9));

    // Nine keys over eight colours: the first eight take all of them, the ninth its own hash.
    QList<std::optional<QString>> nine;
    for (const char* name : {"a", "b", "c", "d", "e", "f", "g", "h", "i"}) {
        nine.append(QString::fromLatin1(name));
    }
    const QMap<QString, int> assigned = estimatorColourAssignments(nine, 9);
    // A set drops repeated indexes, so a size of 8 proves that the first eight keys have different
    // colours.
    QSet<int> firstEight;
    for (const char* name : {"a", "b", "c", "d", "e", "f", "g", "h"}) {
        firstEight.insert(assigned.value(QString::fromLatin1(name)));
    }
    EXPECT_EQ(firstEight.size(), 8);
    // With no free colour left, probing has to stop instead of going round for ever. The key i
    // then returns to index 2, which a already holds.
    EXPECT_EQ(assigned.value(QStringLiteral("i")), estimatorColourIndex(QStringLiteral("i"), 9));
    // One colour leaves none to hand out to names, so the map is empty and not filled with zeros.
    EXPECT_TRUE(estimatorColourAssignments(nine, 1).isEmpty());
}

TEST(PreconstructionProgramme, estimatorCountsMatchKeysInTheWeek) {
    const corvane::testing::ZoneScope london("Europe/London");
    const QList<PreconstructionProgrammeRow> rows = programmeRows(Json::array({
        programmeTender("1", "2026-03-18T12:00:00", {{"lead_estimator_name", " Ann "}, {"received_at", "2026-03-01T09:00:00"}}),
        programmeTender("2", "2026-03-19T12:00:00", {{"lead_estimator_name", "ann"}, {"received_at", "2026-03-10T09:00:00"}}),
        programmeTender("3", "2026-03-30T12:00:00", {{"lead_estimator_name", "Ann"}, {"received_at", "2026-03-24T09:00:00"}}),
        programmeTender("4", "2026-03-18T12:00:00", {{"lead_estimator_name", "  "}}),
    }));
    ASSERT_EQ(rows.size(), 4);
    // Two conditions have to hold: the same key after trimming and lower-casing, and a bar that
    // touches the week. Tenders 1 and 2 end on 18 and 19 March and count. Tender 3 runs from 24 to
    // 30 March, so it first appears in the next week's count.
    EXPECT_EQ(estimatorTenderCountForWeek(rows, QStringLiteral("ANN"), localAt(2026, 3, 16)), 2);
    EXPECT_EQ(estimatorTenderCountForWeek(rows, QStringLiteral("Ann"), localAt(2026, 3, 23)), 1);
    EXPECT_EQ(estimatorTenderCountForWeek(rows, QStringLiteral("Bob"), localAt(2026, 3, 16)), 0);
}

TEST(PreconstructionProgramme, accountManagersByStoredIdNameOrOldestAssignment) {
    const corvane::testing::ZoneScope london("Europe/London");
    const QList<permissions::WorkspaceMember> members = {programmeMember("m1", "Mia Newer"),
                                                         programmeMember("m2", "Olly Older")};
    // The role is recognised inside a longer note, but with exact letter case, so the lower-case
    // note of a3 names no account manager.
    const QString note = QStringLiteral("Scope lead. Pre-construction role: Account Manager");
    QList<permissions::ProjectAssignment> assignments = {
        managerAssignment("a1", "p1", "m1", note), // newest first
        managerAssignment("a2", "p1", "m2", note),
        managerAssignment("a3", "p2", "m1", QStringLiteral("pre-construction role: account manager")),
        managerAssignment("a4", "p3", "nobody", note),
    };
    permissions::ProjectAssignment revoked = managerAssignment("a5", "p4", "m2", note);
    // A revoked assignment is passed over even though its note and its member would match.
    revoked.revokedAt = DateTime::fromQDateTime(localAt(2026, 1, 1));
    assignments.append(revoked);

    // The day is inserted without padding, so it needs two digits to give a valid date. Rising
    // days also keep the sorted rows in the order in which they are written here, which the
    // expected list depends on.
    const auto at = [](int day) { return QStringLiteral("2026-03-%1T12:00:00").arg(day); };
    const QList<PreconstructionProgrammeRow> rows = programmeRows(
        Json::array({
            programmeTender("oldest", at(10), {{"planning_project_id", "p1"}}),
            programmeTender("wrong case", at(11), {{"planning_project_id", "p2"}}),
            programmeTender("no member", at(12), {{"planning_project_id", "p3"}}),
            programmeTender("revoked", at(13), {{"planning_project_id", "p4"}}),
            programmeTender("stored id", at(14), {{"planning_project_id", "p1"},
                                                  {"workflow_exceptions", {{"preconstruction_account_manager_member_id", "m1"}}}}),
            programmeTender("id naming nobody", at(15),
                            {{"planning_project_id", "p1"},
                             {"workflow_exceptions", {{"preconstruction_account_manager_member_id", "gone"},
                                                      {"preconstruction_account_manager_name", "Stored Name"}}}}),
            programmeTender("id naming nobody, no name", at(16),
                            {{"planning_project_id", "p1"},
                             {"workflow_exceptions", {{"preconstruction_account_manager_member_id", ""}}}}),
            programmeTender("empty stored name", at(17),
                            {{"planning_project_id", "p1"}, {"workflow_exceptions", {{"preconstruction_account_manager_name", ""}}}}),
        }),
        members, assignments);
    ASSERT_EQ(rows.size(), 8);
    // A stored member id wins over assignments. When it names nobody, the stored name is used, and
    // without one the result is empty: the assignment for p1 is not consulted once an id has been
    // stored, not even an empty id. The last entry is a present but empty name, which differs from
    // std::nullopt and also keeps the assignment out.
    const std::optional<QString> expected[] = {QStringLiteral("Olly Older"), std::nullopt, std::nullopt, std::nullopt,
                                               QStringLiteral("Mia Newer"), QStringLiteral("Stored Name"), std::nullopt,
                                               QString()};
    for (int index = 0; index < 8; ++index) {
        EXPECT_EQ(rows[index].accountManager, expected[index]) << rows[index].id.toStdString();
    }
}

TEST(PreconstructionProgramme, fieldsFallBackWhenTheRowSaysLittle) {
    const corvane::testing::ZoneScope london("Europe/London");
    // Unreadable settings and dates must not cost the tender its row. The text that is no JSON
    // gives an empty workflow, so the duration comes from the received date: 12 to 20 March is 8
    // days, hence 2 weeks.
    const PreconstructionProgrammeRow bare = singleRow(programmeTender(
        "bare", "2026-03-20T12:00:00Z",
        {{"tender_name", "  "}, {"workstream", " Offices "}, {"workflow_exceptions", "not json"},
         {"received_at", "2026-03-12T16:00:00"}, {"proposed_start_date", "someday"}}));
    EXPECT_EQ(bare.tenderName, QStringLiteral("Untitled tender"));
    EXPECT_EQ(bare.scopeSummary, QStringLiteral("Offices"));
    EXPECT_TRUE(bare.workflow.isEmpty());
    EXPECT_EQ(bare.durationWeeks, 2);
    EXPECT_EQ(bare.tenderValue, 0);
    EXPECT_FALSE(bare.proposedStartDate);

    const PreconstructionProgrammeRow full = singleRow(programmeTender(
        "full", "2026-07-20T12:00:00",
        {{"tender_value", 2400000}, {"workstream", "Offices"}, {"lead_estimator_name", " Ann Lee "},
         {"workflow_exceptions", {{"preconstruction_programme_scope", " Fit-out "}, {"other", nullptr}, {"n", 4.5}, {"b", true}}},
         {"proposed_start_date", "2026-09-01"}, {"proposed_handover_date", "2027-02-28T23:30:00Z"}}));
    // A scope from the settings wins over the workstream and is kept with its spaces, whereas the
    // workstream used for the bare row is trimmed.
    EXPECT_EQ(full.scopeSummary, QStringLiteral(" Fit-out "));
    EXPECT_EQ(full.tenderValue, 2400000);
    EXPECT_EQ(full.leadEstimator, QStringLiteral("Ann Lee"));
    // Workflow values are all held as text: null becomes an empty string, and numbers and booleans
    // take their JSON spelling.
    EXPECT_EQ(full.workflow.value(QStringLiteral("other")), QString());
    EXPECT_EQ(full.workflow.value(QStringLiteral("n")), QStringLiteral("4.5"));
    EXPECT_EQ(full.workflow.value(QStringLiteral("b")), QStringLiteral("true"));
    EXPECT_EQ(full.proposedStartDate, QDate(2026, 9, 1));
    // London is on UTC in February, so 23:30 UTC still falls on the 28th.
    EXPECT_EQ(full.proposedHandoverDate, QDate(2027, 2, 28));

    EXPECT_EQ(programmeEventDate(QDate(2026, 3, 7)), QStringLiteral("7 Mar 2026"));
    // Some British locale data shortens September to Sept; the programme keeps three letters.
    EXPECT_EQ(programmeEventDate(QDate(2026, 9, 7)), QStringLiteral("7 Sep 2026"));
    EXPECT_EQ(programmeEventDate(std::nullopt), QStringLiteral("not set"));
    EXPECT_EQ(programmeDatabaseDate(QDate(2026, 3, 7)), QStringLiteral("2026-03-07"));
    // A missing date is shown to people as "not set" but stays absent for the database, so that
    // wording cannot end up in a date column.
    EXPECT_FALSE(programmeDatabaseDate(std::nullopt));
    EXPECT_TRUE(programmeWorkflowMap(Json::array({1, 2})).isEmpty());
    EXPECT_TRUE(programmeWorkflowMap(Json("")).isEmpty());
}

TEST(PreconstructionProgramme, rowsComeOutInReturnOrder) {
    const corvane::testing::ZoneScope london("Europe/London");
    // The three return dates use different forms, a local time, a UTC time and a plain day, and
    // are given out of order. Sorting has to compare the parsed moments.
    const QList<PreconstructionProgrammeRow> rows = programmeRows(Json::array({
        programmeTender("late", "2026-05-01T09:00:00"),
        programmeTender("early", "2026-04-01T09:00:00Z"),
        programmeTender("middle", "2026-04-15"),
    }));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].id, QStringLiteral("early"));
    EXPECT_EQ(rows[1].id, QStringLiteral("middle"));
    EXPECT_EQ(rows[2].id, QStringLiteral("late"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
