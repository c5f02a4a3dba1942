// The Team Plan's manager edits, leave clean-up, printed week and the site resources and hours
// rules, over plain lists.
#include "features/team_plan/presentation/team_sheet_page/team_sheet_operations.h"

#include "features/master_programme/data/master_programme_pdf_service.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::programme;
using namespace corvane::team_sheet;
using namespace corvane::master_programme;
using namespace corvane::team_plan;

namespace {
namespace CORVANE_UNIT_ID {

// Day numbers count from this Monday, so 15 to 17 December are days 2 to 4.
const QDate kMonday(2026, 12, 14);

// The person serves as both id and name. Several tests compare whole assignments, so expected rows
// are built through this helper too and differ just in what the test is about.
TeamSheetAssignment allocation(const QString& project, const QString& person, TeamSheetDays days,
                               TeamSheetDays nights = {}, const QString& comments = {}) {
    return TeamSheetAssignment({.weekStart = kMonday, .projectId = project, .operativeId = person,
                                .operativeName = person, .jobDescription = QStringLiteral("Joiner"),
                                .days = std::move(days), .nightDays = std::move(nights), .comments = comments});
}

permissions::WorkspaceMember member(const QString& id, const QString& name, const QString& phone = {},
                                    const QString& email = {}) {
    permissions::WorkspaceMember m;
    m.id = id;
    m.userId = id;
    m.storedDisplayName = name;
    // An empty argument becomes no value rather than an empty string, for the phone as for the
    // email below.
    m.contactPhone = phone.isEmpty() ? std::nullopt : std::optional<QString>(phone);
    m.invitedEmail = email.isEmpty() ? std::nullopt : std::optional<QString>(email);
    m.accessRole = permissions::AccessRole::SiteOperative;
    return m;
}

// Leave is tied to a person by role key and name, not by id, so the tests pass the member's
// displayName(). Both end dates belong to the leave.
ResourceLeavePeriod leave(const QString& role, const QString& name, QDate from, QDate to) {
    ResourceLeavePeriod period;
    period.roleKey = role;
    period.personName = name;
    period.startDate = from;
    period.endDate = to;
    return period;
}

// The first text is the plain name, which goes into the schedule id; the second is the line with
// the phone number, which a new entry stores as its operative name.
const SiteManagerDisplay kSam{QStringLiteral("Sam Site"), QStringLiteral("Sam Site  |  07700 900123")};

TEST(TeamSheetManagerEdits, aLineWithoutEntryStepsFromMondayToFridayAndKeepsAnEmptiedEntry) {
    // Wednesday on a new entry becomes a night; again removes it; Saturday adds a day.
    TeamSheetWeekEdit first = toggleSiteManagerDay({}, kSam, QStringLiteral("a"), kMonday, 3);
    // An edit without a value means there is nothing to save, so this has to hold before the list
    // is read.
    ASSERT_TRUE(first.assignments);
    ASSERT_EQ(first.assignments->size(), 1);
    const TeamSheetAssignment entry = first.assignments->front();
    // The id is built from the project and the plain name, so it does not depend on the phone
    // number in the display line.
    EXPECT_EQ(entry.operativeId(), siteManagerScheduleId(QStringLiteral("a"), kSam.name));
    EXPECT_EQ(entry.operativeName(), kSam.displayLine);
    EXPECT_EQ(entry.jobDescription(), QStringLiteral("Site Manager"));
    // A new entry starts with Monday to Friday and the toggle is applied to that. A night stays in
    // days() as well, so day 3 appears in both sets; the next toggle takes it out of both.
    EXPECT_EQ(entry.days(), (TeamSheetDays{1, 2, 3, 4, 5}));
    EXPECT_EQ(entry.nightDays(), TeamSheetDays{3});
    const TeamSheetWeekEdit second = toggleSiteManagerDay(*first.assignments, kSam, QStringLiteral("a"), kMonday, 3);
    EXPECT_EQ(second.assignments->front().days(), (TeamSheetDays{1, 2, 4, 5}));
    EXPECT_TRUE(second.assignments->front().nightDays().empty());
    // Saturday is not among the starting days, so its first toggle switches it on as a day, not as
    // a night.
    EXPECT_EQ(toggleSiteManagerDay({}, kSam, QStringLiteral("a"), kMonday, 6).assignments->front().days(),
              (TeamSheetDays{1, 2, 3, 4, 5, 6}));

    // Wednesday is already off here. Two toggles take each remaining weekday from day to night to
    // off, and the result of one call is the input of the next.
    QList<TeamSheetAssignment> week = *second.assignments;
    for (int day : {1, 2, 4, 5}) {
        for (int step = 0; step < 2; ++step) {
            week = *toggleSiteManagerDay(week, kSam, QStringLiteral("a"), kMonday, day).assignments;
        }
    }
    // The emptied entry has to survive: with no entry in the list, the next toggle would start
    // again from a full Monday to Friday.
    ASSERT_EQ(week.size(), 1) << "an entry with no days stays: off the project this week";
    EXPECT_TRUE(week.front().days().empty());

    // The placeholder for an unassigned manager is not a person, so neither a toggle nor a comment
    // creates an entry for it.
    const SiteManagerDisplay none{QString(kNotAssignedManagerName), QString(kNotAssignedManagerName)};
    EXPECT_FALSE(toggleSiteManagerDay({}, none, QStringLiteral("a"), kMonday, 1).assignments);
    EXPECT_FALSE(updateSiteManagerComments({}, none, QStringLiteral("a"), kMonday, QStringLiteral("x")).assignments);
}

TEST(TeamSheetManagerEdits, hoursAndCommentsAreTrimmedAndAnUnchangedValueSavesNothing) {
    // Setting hours on an empty list creates the entry, just as a toggle does, and the hours are
    // stored without the outer spaces.
    const QList<TeamSheetAssignment> week =
        *updateSiteManagerWorkingHours({}, kSam, QStringLiteral("a"), kMonday, QStringLiteral("  08:00-17:00 ")).assignments;
    EXPECT_EQ(week.front().workingHours(), QStringLiteral("08:00-17:00"));
    // The typed text is trimmed before it is compared, so trailing spaces alone don't cause a
    // save.
    EXPECT_FALSE(updateSiteManagerWorkingHours(week, kSam, QStringLiteral("a"), kMonday, QStringLiteral("08:00-17:00  ")).assignments);
    EXPECT_FALSE(updateSiteManagerComments({}, kSam, QStringLiteral("a"), kMonday, QStringLiteral("   ")).assignments)
        << "a blank comment on a new entry is no change";
    const QList<TeamSheetAssignment> commented =
        *updateSiteManagerComments(week, kSam, QStringLiteral("a"), kMonday, QStringLiteral(" Induction ")).assignments;
    // The comment lands on the existing entry, found again by manager, project and week. A second
    // entry, or lost hours, would mean it had been built afresh.
    ASSERT_EQ(commented.size(), 1);
    EXPECT_EQ(commented.front().comments(), QStringLiteral("Induction"));
    EXPECT_EQ(commented.front().workingHours(), QStringLiteral("08:00-17:00"));
}

TEST(TeamSheetManagerEdits, aMovedEntryKeepsItsDaysNightsHoursAndComments) {
    const QString fromId = siteManagerScheduleId(QStringLiteral("a"), kSam.name);
    // The source carries the display line as its name and a value in each optional field, so that
    // a field dropped by the move shows up below.
    TeamSheetAssignment source({.weekStart = kMonday, .projectId = QStringLiteral("a"), .operativeId = fromId,
                                .operativeName = kSam.displayLine, .jobDescription = QStringLiteral("Site Manager"),
                                .days = {1, 2, 3}, .nightDays = {2}, .workingHours = QStringLiteral("06:00-14:00"),
                                .comments = QStringLiteral("Keys")});
    const TeamSheetAssignment other = allocation(QStringLiteral("a"), QStringLiteral("op-ann"), {1});
    const QList<TeamSheetAssignment> moved =
        siteManagerEntryMoved({source, other}, QStringLiteral("a"), QStringLiteral("b"), kSam.name, kMonday);
    // The old entry is gone from project a and its replacement stands at the end of the list.
    // Ann's allocation on the same project is left as it was.
    ASSERT_EQ(moved.size(), 2);
    EXPECT_EQ(moved[0], other);
    const TeamSheetAssignment& entry = moved[1];
    EXPECT_EQ(entry.projectId(), QStringLiteral("b"));
    // The id contains the project, so it has to be rebuilt for b; with the old id, later edits on
    // b would not find the entry.
    EXPECT_EQ(entry.operativeId(), siteManagerScheduleId(QStringLiteral("b"), kSam.name));
    EXPECT_EQ(entry.operativeName(), kSam.name) << "the plain name after a move";
    EXPECT_EQ(entry.days(), (TeamSheetDays{1, 2, 3}));
    EXPECT_EQ(entry.nightDays(), TeamSheetDays{2});
    // The shift reads "day" even though Tuesday is a night.
    EXPECT_EQ(entry.shift(), QStringLiteral("day"));
    EXPECT_EQ(entry.workingHours(), QStringLiteral("06:00-14:00"));
    EXPECT_EQ(entry.comments(), QStringLiteral("Keys"));
    // With nothing to move, the target project gets a new entry with the usual Monday to Friday.
    const QList<TeamSheetAssignment> fresh = siteManagerEntryMoved({}, QStringLiteral("a"), QStringLiteral("b"), kSam.name, kMonday);
    EXPECT_EQ(fresh.front().days(), (TeamSheetDays{1, 2, 3, 4, 5}));

    // Case and outer spaces are ignored, and of two members with the same name the first in the
    // list is returned. Part of a name, such as "Sam", finds nobody.
    EXPECT_EQ(memberNamed({member("1", "Sam Site"), member("2", "sam site")}, QStringLiteral("  SAM SITE "))->id, QStringLiteral("1"));
    EXPECT_FALSE(memberNamed({member("1", "Sam Site")}, QStringLiteral("Sam")));
}

// Each case runs one week and a list of leave periods for Ann through weekAfterOperativeLeave.
// Covered days are removed from days and nights alike. An allocation left without days is dropped
// unless it has comments, which would otherwise be lost. Entries of other people, here Bob's, stay
// as they are.
TEST(TeamSheetLeaveCleanUp, coveredDaysLeaveTheMembersAllocations) {
    const permissions::WorkspaceMember ann = member(QStringLiteral("op-ann"), QStringLiteral("Ann Lee"));
    const TeamSheetAssignment bob = allocation(QStringLiteral("a"), QStringLiteral("op-bob"), {1, 2, 3, 4, 5});
    // Sick leave could also be held as an allocation to a special project. Such an entry is
    // removed even when the list of periods is empty.
    const TeamSheetAssignment sickEntry = allocation(QString(kTeamSheetSickLeaveProjectId), ann.id, {1});
    struct Case {
        const char* name;
        QList<TeamSheetAssignment> week;
        QList<ResourceLeavePeriod> periods;
        // No value means that the week is unchanged and needs no save. An empty list is different:
        // the week did change and nothing is left in it, as when Ann's single Wednesday is
        // covered.
        std::optional<QList<TeamSheetAssignment>> expected;
    };
    const QList<Case> cases = {
        {"annual leave Tuesday to Thursday leaves Monday and Friday, the Wednesday night with it",
         {allocation(QStringLiteral("a"), ann.id, {1, 2, 3, 4, 5}, {3}), bob},
         {leave(QStringLiteral("siteOperative"), ann.displayName(), QDate(2026, 12, 15), QDate(2026, 12, 17))},
         QList<TeamSheetAssignment>{allocation(QStringLiteral("a"), ann.id, {1, 5}), bob}},
        {"Wednesday only without comments goes",
         {allocation(QStringLiteral("a"), ann.id, {3})},
         {leave(QStringLiteral("siteOperativeSick"), ann.displayName(), QDate(2026, 12, 16), QDate(2026, 12, 16))},
         QList<TeamSheetAssignment>{}},
        {"Wednesday only with comments stays without days",
         {allocation(QStringLiteral("a"), ann.id, {3}, {}, QStringLiteral("Snagging"))},
         {leave(QStringLiteral("siteOperativeSick"), ann.displayName(), QDate(2026, 12, 16), QDate(2026, 12, 16))},
         QList<TeamSheetAssignment>{allocation(QStringLiteral("a"), ann.id, {}, {}, QStringLiteral("Snagging"))}},
        {"leave in another week leaves the week alone",
         {allocation(QStringLiteral("a"), ann.id, {1, 2})},
         {leave(QStringLiteral("siteOperative"), ann.displayName(), QDate(2026, 12, 28), QDate(2026, 12, 30))},
         std::nullopt},
        {"an old sick-leave entry goes even without covered days",
         {sickEntry, allocation(QStringLiteral("a"), ann.id, {2})},
         {},
         QList<TeamSheetAssignment>{allocation(QStringLiteral("a"), ann.id, {2})}},
    };
    for (const Case& c : cases) {
        // Both role keys in the cases, the plain one and the one ending in Sick, have to match
        // Ann, whose access role is SiteOperative.
        EXPECT_EQ(weekAfterOperativeLeave(c.week, ann, c.periods, kMonday), c.expected) << c.name;
    }
    // This clean-up goes by operative id alone, whatever the project or days.
    EXPECT_EQ(weekWithoutOperatives({bob, allocation(QStringLiteral("b"), QStringLiteral("gone"), {1})}, {QStringLiteral("gone")}),
              QList<TeamSheetAssignment>{bob});
}

TEST(TeamSheetPrintedWeek, managersOperativesAndCounts) {
    MasterProgrammeProjectRow::Values a;
    a.project.id = QStringLiteral("a");
    a.project.projectName = QStringLiteral("Alder Court");
    a.project.siteManagerName = QStringLiteral("Sam Site");
    a.project.siteManagerPhone = QStringLiteral("07700 900123");
    a.startDate = QDate(2026, 1, 5);
    a.endDate = QDate(2026, 12, 31);
    // The second project starts as a copy, so its manager's name and phone have to be reset below;
    // otherwise Sam would print on both projects.
    MasterProgrammeProjectRow::Values b = a;
    b.project.id = QStringLiteral("b");
    b.project.projectName = QStringLiteral("Birch Yard");
    b.project.siteManagerName.reset();
    b.project.siteManagerPhone.reset();
    b.project.siteAddress = QStringLiteral("1 Birch Lane");
    const QList<MasterProgrammeProjectRow> rows{MasterProgrammeProjectRow(a), MasterProgrammeProjectRow(b)};
    // No days are given, which records that Sam is off this project for the week. That differs
    // from having no entry at all.
    TeamSheetAssignment samOff({.weekStart = kMonday, .projectId = QStringLiteral("a"),
                                .operativeId = siteManagerScheduleId(QStringLiteral("a"), QStringLiteral("Sam Site")),
                                .operativeName = QStringLiteral("Sam Site"), .jobDescription = QStringLiteral("Site Manager")});
    // Ann is on project a on Monday and Tuesday, on b for Tuesday night and in training on
    // Tuesday, which is what the counts below rest on.
    const QList<TeamSheetAssignment> week{
        samOff,
        allocation(QStringLiteral("a"), QStringLiteral("op-ann"), {1, 2}),
        allocation(QStringLiteral("b"), QStringLiteral("op-ann"), {2}, {2}),
        allocation(QString(kTeamSheetTrainingProjectId), QStringLiteral("op-ann"), {2}),
    };
    const QList<TeamSheetPdfProject> records = teamSheetPdfProjects(rows, {}, week, kMonday);
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[0].projectName, QStringLiteral("Alder Court"));
    ASSERT_EQ(records[0].siteManagers.size(), 1);
    // The stored entry holds the plain name, so the phone number in the printed line comes from
    // the project's own record.
    EXPECT_EQ(records[0].siteManagers[0].name, QStringLiteral("Sam Site  |  07700 900123"));
    EXPECT_TRUE(records[0].siteManagers[0].days.empty()) << "a stored entry of no days prints with none";
    ASSERT_EQ(records[1].siteManagers.size(), 1);
    EXPECT_EQ(records[1].siteManagers[0].name, QString(kNotAssignedManagerName));
    // Project b has neither a manager nor a stored entry, so the placeholder prints with the
    // default Monday to Friday, unlike Sam's stored empty week.
    EXPECT_EQ(records[1].siteManagers[0].days, (std::set<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(records[1].siteAddress, QStringLiteral("1 Birch Lane"));
    ASSERT_EQ(records[0].operatives.size(), 1);
    ASSERT_EQ(records[1].operatives.size(), 1);
    // Counts go by day across the projects, not within one: Monday 1, and Tuesday 2 because a and
    // b both have Ann. Both records therefore carry the same map, and the Tuesday night on b
    // counts once.
    const std::map<int, int> counts{{1, 1}, {2, 2}};
    EXPECT_EQ(records[0].operatives[0].allocationCounts, counts) << "training never counts";
    EXPECT_EQ(records[1].operatives[0].allocationCounts, counts);
    EXPECT_EQ(records[1].operatives[0].nightDays, std::set<int>{2});
    // Counts are filled for operatives; the manager's stay empty.
    EXPECT_TRUE(records[0].siteManagers[0].allocationCounts.empty());
}

// Stored hours are split at the hyphen and must give exactly two parts. Otherwise both defaults
// are used, so a lone "06:30" opens as 07:00 to 19:00 and its one time is not kept.
TEST(TeamSheetStandardHours, splitAndValidated) {
    struct Split {
        QString stored;
        std::pair<QString, QString> opened;
    };
    for (const Split& c : QList<Split>{{QStringLiteral("06:30 - 16:00"), {QStringLiteral("06:30"), QStringLiteral("16:00")}},
                                       {QStringLiteral("06:30"), {QStringLiteral("07:00"), QStringLiteral("19:00")}},
                                       {QStringLiteral("1-2-3"), {QStringLiteral("07:00"), QStringLiteral("19:00")}}}) {
        EXPECT_EQ(splitHours(c.stored, QStringLiteral("07:00"), QStringLiteral("19:00")), c.opened) << c.stored.toStdString();
    }
    struct Time {
        QString typed;
        bool valid;
    };
    // Hours need two digits and end at 23, minutes end at 59, and outer spaces are allowed.
    for (const Time& c : QList<Time>{{QStringLiteral("7:00"), false}, {QStringLiteral("07:00"), true},
                                     {QStringLiteral("23:59"), true}, {QStringLiteral("24:00"), false},
                                     {QStringLiteral(" 19:30 "), true}, {QStringLiteral("12:60"), false}}) {
        const std::optional<QString> error = validateTime(c.typed);
        // validateTime returns the error text, so no value means the time is valid.
        EXPECT_EQ(!error, c.valid) << c.typed.toStdString();
        if (error) {
            EXPECT_EQ(*error, QStringLiteral("Use 24-hour time, for example 07:00"));
        }
    }
}

TEST(TeamSheetSiteResources, teamEmailsAndSearch) {
    struct Address {
        QString text;
        bool plausible;
    };
    // The check is a loose one. Something must stand before the @ and a dot must follow it. "a@.c"
    // and "a@.co" differ by a single character, so length decides there: four characters are too
    // few, five are enough.
    for (const Address& c : QList<Address>{{QStringLiteral("a@.c"), false}, {QStringLiteral("a@b.c"), true},
                                           {QStringLiteral("@abc.com"), false}, {QStringLiteral("a@bcde"), false},
                                           {QStringLiteral("a@.co"), true}}) {
        EXPECT_EQ(looksLikeEmail(c.text), c.plausible) << c.text.toStdString();
    }
    TeamSheetOperative agency;
    agency.id = QStringLiteral("r1");
    agency.name = QStringLiteral("Zed Agency");
    agency.resourceType = QStringLiteral("agency_labour");
    agency.jobDescription = QStringLiteral("Labourer");
    // This is the address of the member Sue below in other case and with spaces, so the two merge
    // only if addresses are trimmed and lowercased before they are compared.
    agency.contactEmail = QStringLiteral(" Shared@Example.com ");
    agency.agencyEmail = QStringLiteral("desk@staffing.com");
    agency.agencyPhone = QStringLiteral("0161 555 0101");
    TeamSheetOperative manager;
    manager.id = QStringLiteral("r2");
    manager.name = QStringLiteral("Max Moore");
    manager.resourceType = QStringLiteral("site_manager");
    manager.jobDescription = QStringLiteral("Site Manager");
    // Without a dot after the @ this address is left out of the team list.
    manager.contactEmail = QStringLiteral("max@site");
    permissions::WorkspaceMember site = member(QStringLiteral("m1"), QStringLiteral("Sue"), {}, QStringLiteral("shared@example.com"));
    permissions::WorkspaceMember removed = member(QStringLiteral("m2"), QStringLiteral("Old"), {}, QStringLiteral("old@example.com"));
    // The address itself is plausible, so the status alone has to keep it out.
    removed.status = QStringLiteral("removed");
    EXPECT_EQ(allTeamEmails({agency, manager}, {site, removed}),
              (QStringList{"desk@staffing.com", "shared@example.com"}))
        << "one copy of a shared address, none of a removed member or an implausible one";
    // The agency's phone number is part of the search text, so a resource can be found by it as
    // well as by name.
    EXPECT_TRUE(siteResourceSearchText(agency).contains(QStringLiteral("0161 555 0101")));
    EXPECT_TRUE(siteResourceSearchText(manager).contains(QStringLiteral("non-login")));
    // The "Agency" prefix is not in the stored job description, which is just "Labourer"; it is
    // added for this agency resource.
    EXPECT_EQ(siteResourceDescription(agency), QStringLiteral("Agency Labourer"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
