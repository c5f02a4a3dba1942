// Team weeks of the site app: week keys, the contact directory, placeholders, contacts of a row,
// and the texts the labour panel builds from day numbers, phones and balances.
#include "features/mobile/domain/workforce/mobile_workforce.h"

#include "features/permissions/domain/workspace_member.h"
#include "features/projects/domain/project.h"

#include <gtest/gtest.h>

namespace corvane::mobile {
namespace {
namespace CORVANE_UNIT_ID {

using team_sheet::TeamSheetAssignment;
using team_sheet::TeamSheetOperative;

// Builds one team sheet row with defaults that suit most cases: the week of Monday 3 March 2025,
// project p1 and no nights. A test overrides only what it is about. Days are numbers from 1 for
// Monday to 7 for Sunday.
TeamSheetAssignment row(const char* operativeId, const char* name, const char* job,
                        team_sheet::TeamSheetDays days, QDate week = QDate(2025, 3, 3),
                        const char* project = "p1", team_sheet::TeamSheetDays nights = {}) {
    return TeamSheetAssignment(TeamSheetAssignment::Values{.weekStart = week,
                                                           .projectId = QString::fromLatin1(project),
                                                           .operativeId = QString::fromLatin1(operativeId),
                                                           .operativeName = QString::fromUtf8(name),
                                                           .jobDescription = QString::fromUtf8(job),
                                                           .days = std::move(days),
                                                           .nightDays = std::move(nights)});
}

// A week runs from Monday to Sunday, so Sunday 9 June 2024 belongs to the week begun six days
// earlier, on 3 June. A rule that started weeks on Sunday would fail the first and last rows.
TEST(MobileWorkforce, mondaysAndWeekKeysAcrossMonthsAndYears) {
    const struct {
        QDate date;
        QDate monday;
        const char* key;
    } cases[] = {
        {QDate(2024, 6, 9), QDate(2024, 6, 3), "2024-06-03"},   // Sunday
        {QDate(2024, 3, 1), QDate(2024, 2, 26), "2024-02-26"},  // Friday, previous month
        {QDate(2025, 1, 1), QDate(2024, 12, 30), "2024-12-30"}, // Wednesday, previous year
        {QDate(2025, 3, 3), QDate(2025, 3, 3), "2025-03-03"},   // a Monday
        {QDate(2025, 3, 30), QDate(2025, 3, 24), "2025-03-24"}, // clock change Sunday
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mobileMondayOf(c.date), c.monday) << c.date.toString(Qt::ISODate).toStdString();
        // The key is asked for with the day itself, not its Monday, so the function must step back
        // on its own. For 1 January 2025 it gives 2024-12-30, a key whose year differs from the
        // date's.
        EXPECT_EQ(mobileWeekKey(c.date), QString::fromLatin1(c.key));
    }
}

TEST(MobileWorkforce, contactDirectoryMergesByKeyAndKeepsEarlierValuesOverBlanks) {
    projects::Project project;
    // The directory key is the text before the bar, trimmed and lower-cased: this becomes "jo
    // bloggs".
    project.siteManagerName = QStringLiteral("  Jo Bloggs | cover ");
    project.siteManagerPhone = QStringLiteral("07000 111111");
    project.siteManagerEmail = QStringLiteral("  jo@example.test ");
    TeamSheetOperative sam;
    sam.id = QStringLiteral("op-sam");
    sam.name = QStringLiteral("sam lee");
    sam.contactPhone = QStringLiteral("07000 222222");
    sam.contactEmail = QStringLiteral("sam@old.test");
    // Nothing but spaces stands before the bar, so this name has no key and its phone must not be
    // stored.
    TeamSheetOperative nameless;
    nameless.name = QStringLiteral("  | 0700");
    nameless.contactPhone = QStringLiteral("0700");
    permissions::WorkspaceMember member;
    member.storedDisplayName = QStringLiteral("Sam Lee | Site");
    member.contactPhone = QStringLiteral("07000 333333");
    member.invitedEmail = QStringLiteral("   ");
    permissions::WorkspaceMember blankPhone;
    blankPhone.storedDisplayName = QStringLiteral("JO BLOGGS");
    blankPhone.contactPhone = QStringLiteral("  ");

    MobileWorkforceData data;
    // The expected values show that a member's filled value wins over an operative's for the same
    // key, and that a blank one never erases what is there.
    addMobileContacts(data, project, {sam, nameless}, {member, blankPhone});
    EXPECT_EQ(data.phoneByName.value(QStringLiteral("sam lee")), QStringLiteral("07000 333333"));
    EXPECT_EQ(data.emailByName.value(QStringLiteral("sam lee")), QStringLiteral("sam@old.test"));
    EXPECT_EQ(data.phoneByName.value(QStringLiteral("jo bloggs")), QStringLiteral("07000 111111"));
    EXPECT_EQ(data.emailByName.value(QStringLiteral("jo bloggs")), QStringLiteral("jo@example.test"));
    EXPECT_FALSE(data.phoneByName.contains(QString()));
    // Five sources give two entries: Sam and Jo each merge from two, and the nameless operative
    // adds none.
    EXPECT_EQ(data.phoneByName.size(), 2);
}

// Two routes make a placeholder. Wording such as "to be sourced" or "to source" is enough under an
// ordinary id, in either case. "Agency" plus the job counts only with the special id prefix, and
// the job must match after trimming and ignoring case, so "Agency Joiner" on a Bricklayer row is
// not one.
TEST(MobileWorkforce, unfilledAgencyRequirements) {
    const struct {
        const char* id;
        const char* name;
        const char* job;
        bool placeholder;
    } cases[] = {
        {"op-1", "Agency labourer - to be sourced", "Labourer", true},
        {"op-1", "ADMIN TO SOURCE", "Joiner", true},
        {"op-1", "Joiner to source", "Joiner", true},
        {"corvane-team-sheet-agency:x", " Agency Joiner ", "joiner ", true},
        {"corvane-team-sheet-agency:x", "Agency Joiner", "Bricklayer", false},
        {"op-2", "Agency Joiner", "Joiner", false},
        {"op-3", "Sam Lee", "Joiner", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isMobileUnfilledAgencyRequirement(row(c.id, c.name, c.job, {1})), c.placeholder) << c.name;
    }
}

TEST(MobileWorkforce, teamWeeksListContactsAndOrder) {
    TeamSheetOperative agency;
    agency.id = QStringLiteral("op-agy");
    agency.name = QStringLiteral("Pat Day");
    agency.resourceType = QStringLiteral("agency_labour");
    agency.agencyPhone = QStringLiteral(" 0800 999 ");
    agency.agencyEmail = QStringLiteral("desk@agency.test");
    // Has both a personal and an agency phone; the personal one must win and must not be flagged
    // as an agency contact.
    TeamSheetOperative own;
    own.id = QStringLiteral("op-own");
    own.name = QStringLiteral("Bea Ash");
    own.contactPhone = QStringLiteral("07111");
    own.agencyPhone = QStringLiteral("0800");
    // Has the manager's name but no phone of its own, to prove that the directory is not consulted
    // for ordinary rows.
    TeamSheetOperative namedLikeManager;
    namedLikeManager.id = QStringLiteral("op-plain");
    namedLikeManager.name = QStringLiteral("Jo Bloggs");

    MobileWorkforceData data;
    data.operatives = {agency, own, namedLikeManager};
    data.phoneByName.insert(QStringLiteral("jo bloggs"), QStringLiteral("07999 000000"));
    data.emailByName.insert(QStringLiteral("jo bloggs"), QStringLiteral("jo@site.test"));
    // Nine rows go in and six come out. The one without days, the one for another project and the
    // one still to be sourced are dropped; five stay in the week of 3 March and one in the week of
    // 24 February.
    data.assignments = {
        row("op-agy", "Pat Day", "Joiner", {1, 2}),
        row("op-own", "Bea Ash", "Bricklayer", {3}),
        row("site-manager-schedule:p1:jo-bloggs", "Jo Bloggs|cover", "Cover", {1, 2, 3}),
        row("op-plain", "Jo Bloggs", "Labourer", {4}),
        row("op-empty", "No Days", "Joiner", {}),
        row("op-gone", "Missing Person", "joiner", {5}),
        row("op-agy", "Pat Day", "Joiner", {1}, QDate(2025, 3, 3), "other-project"),
        row("op-x", "To be sourced", "Joiner", {1}),
        row("op-agy", "Pat Day", "Joiner", {2}, QDate(2025, 2, 24)),
    };
    const MobileTeamWeeks weeks = mobileTeamWeeks(data, QStringLiteral("p1"));
    // Asserted, not just expected, because the lines below index both weeks. The newer week comes
    // first.
    ASSERT_EQ(weeks.size(), 2u);
    EXPECT_EQ(weeks[0].first, QStringLiteral("2025-03-03"));
    EXPECT_EQ(weeks[1].first, QStringLiteral("2025-02-24"));
    const QList<MobileTeamMember>& listed = weeks[0].second;
    QStringList names;
    for (const MobileTeamMember& m : listed) {
        // The job is part of the text because two rows are called Jo Bloggs. The manager's was
        // entered as "Cover" and is listed as "Site Management".
        names << m.assignment.operativeName() + QLatin1Char('/') + m.assignment.jobDescription();
    }
    // After the manager, rows sort by job ignoring case, then by name. A case-sensitive sort would
    // put "joiner" after "Labourer" and part Missing Person from Pat Day.
    EXPECT_EQ(names,
              (QStringList{QStringLiteral("Jo Bloggs/Site Management"), QStringLiteral("Bea Ash/Bricklayer"),
                           QStringLiteral("Missing Person/joiner"), QStringLiteral("Pat Day/Joiner"),
                           QStringLiteral("Jo Bloggs/Labourer")}));
    // The manager's row takes the directory; an ordinary row of the same name never does.
    EXPECT_EQ(listed[0].phone, QStringLiteral("07999 000000"));
    EXPECT_EQ(listed[0].email, QStringLiteral("jo@site.test"));
    EXPECT_FALSE(listed[0].phoneIsAgencyContact);
    // A missing phone is no value at all, not an empty string.
    EXPECT_EQ(listed[4].phone, std::nullopt);
    EXPECT_EQ(listed[1].phone, QStringLiteral("07111"));
    EXPECT_FALSE(listed[1].phoneIsAgencyContact);
    EXPECT_EQ(listed[3].phone, QStringLiteral("0800 999"));
    EXPECT_TRUE(listed[3].phoneIsAgencyContact);
    EXPECT_TRUE(listed[3].emailIsAgencyContact);
    EXPECT_TRUE(listed[3].isAgency);
    EXPECT_FALSE(listed[2].isAgency);
    // No operative in the data has this row's id, yet the row is still listed, without contact
    // details.
    EXPECT_EQ(listed[2].phone, std::nullopt);
    // An unknown week key gives an empty list, so callers need no check beforehand.
    EXPECT_EQ(mobileTeamWeek(weeks, QStringLiteral("2099-01-05")).size(), 0);
    EXPECT_EQ(mobileListedAssignments(weeks).size(), 6);
}

TEST(MobileWorkforce, initialsChipsDialStringsBudgetDaysAndBalances) {
    // Initials come from the first two words, not the first and last, and repeated spaces count as
    // one gap.
    EXPECT_EQ(mobileInitials(QStringLiteral("  Sam   de Vries ")), QStringLiteral("SD"));
    EXPECT_EQ(mobileInitials(QStringLiteral("bea")), QStringLiteral("B"));
    EXPECT_EQ(mobileInitials(QStringLiteral("   ")), QString());
    // The last two calls pass 0 and 8, just outside the week, and must give a dash.
    const QStringList chips{mobileDayChipLabel(1), mobileDayChipLabel(2), mobileDayChipLabel(3),
                            mobileDayChipLabel(4), mobileDayChipLabel(5), mobileDayChipLabel(6),
                            mobileDayChipLabel(7), mobileDayChipLabel(0), mobileDayChipLabel(8)};
    EXPECT_EQ(chips.join(QLatin1Char(' ')), QStringLiteral("M T W T F S S – –"));

    // Digits, a leading plus and the characters * # , ; are kept; spaces, brackets, hyphens and
    // letters go. Text with nothing to dial gives an empty string.
    const struct {
        const char* phone;
        const char* dial;
    } dials[] = {
        {"+44 (0)7700 900-123", "+4407700900123"},
        {"0800 123*45#6,7;8 ext", "0800123*45#6,7;8"},
        {"call the office", ""},
        {"", ""},
    };
    for (const auto& d : dials) {
        EXPECT_EQ(mobileDialString(QString::fromLatin1(d.phone)), QString::fromLatin1(d.dial)) << d.phone;
    }

    // Only a complete Monday to Friday is shortened, with weekend days added after a plus. With
    // Friday missing, as in {1, 2, 3, 4, 6}, each day is listed with commas, Saturday included.
    const struct {
        std::set<int> days;
        const char* text;
    } budgets[] = {
        {{}, "None"},
        {{1, 2, 3, 4, 5}, "Mon–Fri"},
        {{1, 2, 3, 4, 5, 7}, "Mon–Fri + Sun"},
        {{1, 2, 3, 4, 5, 6, 7}, "Mon–Fri + Sat + Sun"},
        {{6}, "Sat"},
        {{3, 1}, "Mon, Wed"},
        {{1, 2, 3, 4, 6}, "Mon, Tue, Wed, Thu, Sat"},
    };
    for (const auto& b : budgets) {
        EXPECT_EQ(mobileBudgetDaysText(b.days), QString::fromUtf8(b.text));
    }
    EXPECT_EQ(mobileBalanceText(0), QStringLiteral("On allowance"));
    EXPECT_EQ(mobileBalanceText(1), QStringLiteral("1 days remaining"));
    // The sign picks the wording and is not printed, so -2 reads as "2 days over".
    EXPECT_EQ(mobileBalanceText(-2), QStringLiteral("2 days over"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::mobile
