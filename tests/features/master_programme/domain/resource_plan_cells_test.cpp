// What the weekly resource plan shows of a week: cell labels, colours and tooltips, the peak
// line, the clash badge, the week detail's candidates, their availability and the preset cover
// dates. Weeks of March 2026 (Mondays 2, 9, 16 ...).
#include "features/master_programme/domain/resource_plan_cells.h"

#include "master_programme_people_fixtures.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::programme;
using namespace corvane::team_sheet;
using namespace corvane::master_programme;
using corvane::testing::march2026;
using corvane::testing::peopleRow;
using corvane::testing::staffMember;

namespace {
namespace CORVANE_UNIT_ID {

// Takes days of March 2026 and makes Sam the site manager without any cover periods, so he holds
// the project for its whole run.
MasterProgrammeProjectRow row(const char* name, int from, int to) {
    return peopleRow({.name = QString::fromUtf8(name), .start = march2026(from), .end = march2026(to),
                      .siteManager = QStringLiteral("Sam")});
}

// Builds the week of 9 March by hand instead of through resourceLoads, so a test can combine any
// projects, leave and role. Nothing here checks that the projects touch the week; the caller has
// to choose dates that do.
ResourceWeekLoad weekOf(ResourceRole role, QList<MasterProgrammeProjectRow> projects, QList<ResourceLeavePeriod> leave = {}) {
    ResourceWeekLoad week;
    week.weekStart = march2026(9);
    week.role = role;
    week.person = QStringLiteral("Sam");
    week.projects = std::move(projects);
    week.leave = std::move(leave);
    return week;
}

// Both days are inclusive days of March 2026, and the role and the name match those weekOf uses by
// default.
ResourceLeavePeriod leaveOf(int from, int to, std::optional<QString> cover) {
    return ResourceLeavePeriod{QStringLiteral("siteManager"), QStringLiteral("Sam"), march2026(from), march2026(to), std::move(cover)};
}

// A cell's look depends on the role, the number of projects, whether days are shared, and whether
// leave has cover. Each case changes one or two of these.
TEST(ResourcePlanCells, labelsColoursAndTooltipsFollowTheStateTable) {
    const auto sm = ResourceRole::SiteManager;
    const auto pm = ResourceRole::ProjectManager;
    const MasterProgrammeProjectRow mon = row("Mon-Tue", 1, 10);
    const MasterProgrammeProjectRow wed = row("Wed-Fri", 11, 13);
    const MasterProgrammeProjectRow whole = row("Whole", 1, 31);
    const MasterProgrammeProjectRow third = row("Third", 2, 30);
    // Leave comes before the project count: without cover it reads "AL!" when there are projects
    // to look after and plain "AL" when there are none. Without leave, several projects are red
    // only when a site manager has two on one day. The last case has days 9-10, 11-13 and 15 in
    // the week, so three projects share no day and stay purple.
    const struct {
        const char* what;
        ResourceWeekLoad week;
        const char* label;
        quint32 colour;
        int points;
        bool tappable;
    } cases[] = {
        {"leave left uncovered", weekOf(sm, {whole}, {leaveOf(10, 12, std::nullopt)}), "AL!", kResourceRed, 11, true},
        {"leave without projects", weekOf(sm, {}, {leaveOf(10, 12, std::nullopt)}), "AL", kResourceAmber, 14, false},
        {"covered leave with two", weekOf(sm, {mon, wed}, {leaveOf(10, 12, QStringLiteral("Kim"))}), "AL·2", kResourceAmber, 11, true},
        {"nothing", weekOf(sm, {}), "0", kResourceGrey, 14, false},
        {"site manager clash", weekOf(sm, {whole, third}), "2", kResourceRed, 14, true},
        {"the same for a project manager", weekOf(pm, {whole, third}), "2", kResourcePurple, 14, true},
        {"one project", weekOf(sm, {whole}), "1", kResourceGreen, 14, true},
        {"three apart", weekOf(sm, {mon, wed, row("Sun", 15, 20)}), "3", kResourcePurple, 14, true},
    };
    for (const auto& entry : cases) {
        const ResourceCellState state = resourceCellState(entry.week);
        // The expected labels hold a middle dot, which takes more than one byte in UTF-8, so they
        // are decoded as UTF-8 before the comparison.
        EXPECT_EQ(state.label, QString::fromUtf8(entry.label)) << entry.what;
        EXPECT_EQ(state.colour, entry.colour) << entry.what;
        EXPECT_EQ(state.pointSize, entry.points) << entry.what;
        EXPECT_EQ(state.tappable, entry.tappable) << entry.what;
        // The fill depends on the projects alone, so a week with leave but no projects is as faint
        // as an empty one.
        EXPECT_DOUBLE_EQ(state.fillOpacity, entry.week.projects.isEmpty() ? 0.05 : 0.16) << entry.what;
    }

    // With leave in the week, the tooltip gives one line per period and then just the number of
    // projects. The cover part is left out for a period that names nobody.
    EXPECT_EQ(resourceCellToolTip(weekOf(sm, {mon, wed}, {leaveOf(10, 12, QStringLiteral("Kim")), leaveOf(14, 14, std::nullopt)})),
              QStringLiteral("Annual leave 10 Mar–12 Mar • Cover: Kim\nAnnual leave 14 Mar–14 Mar\n2 allocated projects in this week"));
    // Without leave the project is listed by name with its full dates, not cut to the week, and
    // the hint to click follows.
    EXPECT_EQ(resourceCellToolTip(weekOf(sm, {whole})), QStringLiteral("Whole (01 Mar–31 Mar)\nClick to view details"));
    EXPECT_EQ(resourceCellToolTip(weekOf(sm, {})), QStringLiteral("No projects this week"));
    // A single project takes the singular, and uncovered leave gets no remark about missing cover
    // in the tooltip.
    EXPECT_EQ(resourceCellToolTip(weekOf(sm, {whole}, {leaveOf(10, 12, std::nullopt)})),
              QStringLiteral("Annual leave 10 Mar–12 Mar\n1 allocated project in this week"));
}

TEST(ResourcePlanCells, peakLineBadgeAndWeekStatus) {
    const MasterProgrammeProjectRow whole = row("Whole", 1, 31);
    const MasterProgrammeProjectRow third = row("Third", 2, 30);
    // Sam has one project in his first week and two sharing days in his second. The three people
    // together give each form of the peak line: plural, singular and none.
    ResourcePersonLoad busy{QStringLiteral("Sam"), {weekOf(ResourceRole::SiteManager, {whole}), weekOf(ResourceRole::SiteManager, {whole, third})}};
    ResourcePersonLoad single{QStringLiteral("Ann"), {weekOf(ResourceRole::SiteManager, {whole})}};
    ResourcePersonLoad idle{QStringLiteral("Bob"), {weekOf(ResourceRole::SiteManager, {}), weekOf(ResourceRole::SiteManager, {})}};
    // The peak is the highest value over the person's weeks, here 2 from the second week, and not
    // the sum of 3.
    EXPECT_EQ(resourcePeakLine(busy), QStringLiteral("Peak 2 concurrent projects"));
    EXPECT_EQ(resourcePeakLine(single), QStringLiteral("Peak 1 concurrent project"));
    EXPECT_EQ(resourcePeakLine(idle), QStringLiteral("Available • no projects allocated"));
    // The count is of weeks with a clash, added up over the people. Only Sam's second week has
    // one.
    EXPECT_EQ(resourceClashCount({busy, single, idle}), 1);
    EXPECT_EQ(resourceClashBadgeText(1), QStringLiteral("1 Site Manager week clash"));
    EXPECT_EQ(resourceClashBadgeText(3), QStringLiteral("3 Site Manager week clashes"));
    EXPECT_EQ(resourceClashBadgeText(0), QStringLiteral("No Site Manager clashes"));

    EXPECT_EQ(resourceWeekStatus(busy.weeks[1]).first, QStringLiteral("Date clash: 2 projects overlap on at least one day."));
    EXPECT_EQ(resourceWeekStatus(busy.weeks[1]).second, kResourceRed);
    EXPECT_EQ(resourceWeekStatus(single.weeks[0]).first, QStringLiteral("One project is allocated during this week."));
    // In the week of 9 March project A takes the 9th and 10th and project B the 12th to the 15th.
    // The 11th lies free between them, so two projects give no clash.
    const ResourceWeekLoad apart = weekOf(ResourceRole::SiteManager, {row("A", 1, 10), row("B", 12, 20)});
    EXPECT_EQ(resourceWeekStatus(apart).first, QStringLiteral("2 short projects are in this week, but their dates do not overlap."));
    const ResourceWeekLoad managers = weekOf(ResourceRole::AllocatedManager, {whole, third});
    EXPECT_EQ(resourceWeekStatus(managers).first, QStringLiteral("2 short projects are in this week, but their dates do not overlap."))
        << "only site managers clash";
    EXPECT_EQ(resourceRoleSegmentText(ResourceRole::AllocatedManager), QStringLiteral("Managers"));
    // This role has no counterpart among the project staff roles, so the mapping returns nothing
    // and a caller has to handle that.
    EXPECT_EQ(staffRoleOfResourceRole(ResourceRole::AllocatedManager), std::nullopt);
}

TEST(ResourcePlanCells, coverDatesCandidatesAndAvailability) {
    // A project of Wednesday to Friday in the week of 9 March presets those dates.
    const MasterProgrammeProjectRow shortJob = row("Short", 11, 13);
    // The preset is the part of the project that lies in the week. Short lies wholly inside and
    // keeps its dates; Long runs from the 1st to the 31st and is cut to Monday 9 to Sunday 15
    // March.
    EXPECT_EQ(presetResourceCoverDates(shortJob, march2026(9)), std::make_pair(march2026(11), march2026(13)));
    EXPECT_EQ(presetResourceCoverDates(row("Long", 1, 31), march2026(9)), std::make_pair(march2026(9), march2026(15)));

    const QList<permissions::WorkspaceMember> staff{staffMember(QStringLiteral("Sam"), permissions::AccessRole::SiteManager),
                                                    staffMember(QStringLiteral("Kim"), permissions::AccessRole::SiteManager),
                                                    staffMember(QStringLiteral("Lee"), permissions::AccessRole::ProjectManager)};
    QStringList names;
    // Sam is left out although he is given in lower case with blanks around the name. Lee is left
    // out because his access role is project manager, not site manager.
    for (const StaffCandidate& candidate : resourceWeekCandidates(staff, ProjectStaffRole::SiteManager, QStringLiteral(" sam ")))
        names << candidate.name;
    EXPECT_EQ(names, QStringList{"Kim"}) << "neither TBC nor the person whose week it is";

    // Kim covers another project on Thursday 12 March only.
    const MasterProgrammeProjectRow selected = row("Selected", 1, 31);
    const MasterProgrammeProjectRow other =
        peopleRow({.name = QStringLiteral("Other"), .start = march2026(1), .end = march2026(31),
                   .cover = {{QStringLiteral("kim"), march2026(12), march2026(12)}}});
    const QList<MasterProgrammeProjectRow> rows{selected, other};
    // The range of 9 to 13 March contains the 12th, when Kim covers Other, so she is busy. Ending
    // the range on the 11th frees her, although Other itself runs all month. For site managers the
    // cover days decide, not the project's dates.
    EXPECT_FALSE(resourceCandidateAvailable(QStringLiteral("Kim"), ProjectStaffRole::SiteManager, selected, rows, march2026(9),
                                            march2026(13)));
    EXPECT_TRUE(resourceCandidateAvailable(QStringLiteral("Kim"), ProjectStaffRole::SiteManager, selected, rows, march2026(9),
                                           march2026(11)));
    // Project managers are busy on any overlapping project they manage.
    const MasterProgrammeProjectRow lees = peopleRow({.name = QStringLiteral("Lees"), .start = march2026(20), .end = march2026(25),
                                                      .projectManager = QStringLiteral(" LEE ")});
    const MasterProgrammeProjectRow later = peopleRow({.name = QStringLiteral("Later"), .start = march2026(26), .end = march2026(30)});
    // No dates are passed, and the answer follows from the projects' own spans. Lees, from 20 to
    // 25 March, lies inside Selected and makes Lee busy.
    EXPECT_FALSE(resourceCandidateAvailable(QStringLiteral("Lee"), ProjectStaffRole::ProjectManager, selected, {selected, lees},
                                            {}, {}));
    // Later starts on the 26th, the day after Lees ends, so adjoining projects do not count as
    // overlapping.
    EXPECT_TRUE(resourceCandidateAvailable(QStringLiteral("Lee"), ProjectStaffRole::ProjectManager, later, {later, lees}, {}, {}));
}

TEST(ResourcePlanDirectAllocation, gapsOpenReplaceModeAndWorkingAlongsideTakesTheWholeSpan) {
    // Cover leaves 10-14 March and 1-5 April open on a project of 1 March to 30 April.
    const MasterProgrammeProjectRow gapped = peopleRow(
        {.name = QStringLiteral("Gapped"), .start = march2026(1), .end = QDate(2026, 4, 30), .siteManager = QStringLiteral("Sam"),
         .cover = {{QStringLiteral("Sam"), march2026(1), march2026(9)},
                   {QStringLiteral("Kim"), march2026(15), march2026(31)},
                   {QStringLiteral("Sam"), QDate(2026, 4, 6), QDate(2026, 4, 30)}}});
    // A gap is a run of project days that no cover period holds, whoever the cover names. Its
    // first and last day are both uncovered: cover ends on the 9th and resumes on the 15th, which
    // leaves the 10th to the 14th.
    const QList<SiteManagerCoverGap> gaps = directAllocationGaps(gapped);
    ASSERT_EQ(gaps.size(), 2);
    EXPECT_EQ(gaps[0], (SiteManagerCoverGap{march2026(10), march2026(14)}));
    EXPECT_EQ(gaps[1], (SiteManagerCoverGap{QDate(2026, 4, 1), QDate(2026, 4, 5)}));
    // Replacing starts from the first gap only; the April gap is left for a later allocation.
    // Working alongside ignores the gaps and takes the project's first and last day.
    EXPECT_EQ(directAllocationDates(gapped, SiteManagerAllocationMode::Replace), std::make_pair(march2026(10), march2026(14)));
    EXPECT_EQ(directAllocationDates(gapped, SiteManagerAllocationMode::Additional), std::make_pair(march2026(1), QDate(2026, 4, 30)));

    const MasterProgrammeProjectRow covered = peopleRow({.name = QStringLiteral("Covered"), .start = march2026(2), .end = march2026(20),
                                                         .cover = {{QStringLiteral("Sam"), march2026(1), march2026(31)}}});
    // The cover of 1 to 31 March reaches past both ends of the project, so nothing is open.
    // Replacing then falls back to the project's own span of 2 to 20 March and not to that of the
    // cover.
    EXPECT_TRUE(directAllocationGaps(covered).isEmpty());
    EXPECT_EQ(directAllocationDates(covered, SiteManagerAllocationMode::Replace), std::make_pair(march2026(2), march2026(20)));

    // The label is read from a row built out of these values, so the row is built again after the
    // job number changes.
    MasterProgrammeProjectRow::Values values;
    values.project.projectName = QStringLiteral("Quay");
    values.project.jobNumber = QStringLiteral("   ");
    EXPECT_EQ(directAllocationProjectLabel(MasterProgrammeProjectRow(values)), QStringLiteral("Quay")) << "a job number of blanks";
    // The job number is trimmed before it is joined on. With a blank number the separator is
    // dropped as well.
    values.project.jobNumber = QStringLiteral(" J-12 ");
    EXPECT_EQ(directAllocationProjectLabel(MasterProgrammeProjectRow(values)), QStringLiteral("Quay • J-12"));
}

TEST(ResourcePlanAnnualLeave, affectedProjectsAndWhoMayCover) {
    const auto sm = ResourceRole::SiteManager;
    // The three projects leave 14 to 19 March free, which gives the test a range that touches none
    // of them.
    const QList<MasterProgrammeProjectRow> rows{row("Early", 1, 8), row("Mid", 9, 13), row("Late", 20, 31)};
    const auto names = [](const QList<MasterProgrammeProjectRow>& affected) {
        QStringList list;
        for (const MasterProgrammeProjectRow& each : affected) list << each.project().projectName;
        return list;
    };
    // Both ends of the leave count. Early finishes on the 8th, the first day of leave, and Mid
    // starts on the 9th, so both are affected; Late starts only on the 20th.
    EXPECT_EQ(names(annualLeaveAffectedProjects(QStringLiteral("sam"), sm, rows, march2026(8), march2026(10))), (QStringList{"Early", "Mid"}));
    EXPECT_TRUE(annualLeaveAffectedProjects(QStringLiteral("Sam"), sm, rows, march2026(14), march2026(19)).isEmpty());

    // The list mixes cases, names Ann twice and includes Sam, who is the one going on leave. The
    // results must drop Sam and the second Ann, keep the first spelling of each name and sort
    // without regard to case.
    const QStringList available{"Sam", "kim", "Ann", "Bob", "ANN", "Cy"};
    const QList<ResourceLeavePeriod> leave{
        {QStringLiteral("siteManager"), QStringLiteral("Bob"), march2026(12), march2026(16), std::nullopt},   // same role, overlapping
        {QStringLiteral("projectManager"), QStringLiteral("Kim"), march2026(9), march2026(13), std::nullopt}, // another role
        {QStringLiteral("siteManager"), QStringLiteral("Cy"), march2026(20), march2026(22), std::nullopt},    // same role, later
    };
    // Bob is away from the 12th to the 16th and Cy from the 20th to the 22nd. A range of 9 to 12
    // loses Bob through its last day; a range of 16 to 20 loses Bob through its first day and Cy
    // through its last. Kim stays in each time, as her leave belongs to another role.
    const struct {
        const char* what;
        int from;
        int to;
        QStringList expected;
    } cases[] = {
        {"Bob away on one of the days", 9, 12, {"Ann", "Cy", "kim"}},
        {"nobody away", 2, 6, {"Ann", "Bob", "Cy", "kim"}},
        {"Cy away too", 16, 20, {"Ann", "kim"}},
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(annualLeaveCoverNames(QStringLiteral("SAM"), sm, available, leave, march2026(entry.from), march2026(entry.to)),
                  entry.expected)
            << entry.what;
    }
}

TEST(ResourcePlanDirectAllocation, leaveTheAllocationFallsIntoWithoutCoverIsFoundInEveryRole) {
    // Ann is away 9-13 March in each role; Kim has the project until Ann is given it.
    const MasterProgrammeProjectRow quay = peopleRow({.name = QStringLiteral("Quay"), .start = march2026(2), .end = march2026(27),
                                                      .allocatedManager = QStringLiteral("Kim"), .projectManager = QStringLiteral("Kim"),
                                                      .quantitySurveyor = QStringLiteral("Kim"), .siteManager = QStringLiteral("Kim")});
    // The period is the same for each person and role, so differences between the cases come from
    // the name, the role key, the cover and the allocated dates.
    const auto away = [](const char* roleKey, const char* name, std::optional<QString> cover = std::nullopt) {
        return ResourceLeavePeriod{QString::fromUtf8(roleKey), QString::fromUtf8(name), march2026(9), march2026(13), std::move(cover)};
    };
    // Ann's name is written differently from one role to the next, so a match must ignore case and
    // outer blanks. Bob's leave names a cover, and the TBC entry is there to be ignored.
    const QList<ResourceLeavePeriod> leave{away("siteManager", "Ann"),     away("projectManager", " ann "),
                                           away("quantitySurveyor", "ANN"), away("allocatedManager", "Ann"),
                                           away("siteManager", "Bob", QStringLiteral("Kim")), away("siteManager", "TBC")};
    const auto sm = ResourceRole::SiteManager;
    const auto replace = SiteManagerAllocationMode::Replace;
    const auto alongside = SiteManagerAllocationMode::Additional;
    // An allocation of 2 to 27 March runs over the leave of 9 to 13 March, and a single day, the
    // 10th, is enough to meet it. One from the 16th starts after the leave has ended and finds
    // nothing.
    const struct {
        const char* what;
        const char* person;
        ResourceRole role;
        int from;
        int to;
        SiteManagerAllocationMode mode;
        qsizetype expected;
    } cases[] = {
        {"site cover over the leave", "Ann", sm, 2, 27, replace, 1},
        {"working alongside over it", "Ann", sm, 10, 10, alongside, 1},
        {"site cover after the leave", "Ann", sm, 16, 27, replace, 0},
        {"project manager", "Ann", ResourceRole::ProjectManager, 2, 27, replace, 1},
        {"quantity surveyor", "Ann", ResourceRole::QuantitySurveyor, 2, 27, replace, 1},
        {"account manager", "Ann", ResourceRole::AllocatedManager, 2, 27, replace, 1},
        {"leave that names its cover", "Bob", sm, 2, 27, replace, 0},
        {"TBC takes no leave", "TBC", sm, 2, 27, replace, 0},
        {"someone not away", "Cy", sm, 2, 27, replace, 0},
    };
    for (const auto& entry : cases) {
        const QString person = QString::fromUtf8(entry.person);
        // Works out the row as it would be after the allocation. The search for leave needs this
        // row, because the project as it stands still names Kim.
        const MasterProgrammeProjectRow allocated =
            directAllocationRow(quay, person, entry.role, march2026(entry.from), march2026(entry.to), entry.mode);
        // Shows that the allocation took effect and that Ann did not hold the project before it.
        // Without this, a result of no leave found could simply mean that the person was never on
        // the row.
        EXPECT_TRUE(resourceRowBelongsToPerson(march2026(entry.to), person, entry.role, allocated, march2026(entry.from))) << entry.what;
        EXPECT_FALSE(resourceRowBelongsToPerson(march2026(27), QStringLiteral("Ann"), entry.role, quay, march2026(2))) << entry.what;
        const QList<ResourceLeavePeriod> found = directAllocationLeaveWithoutCover(person, entry.role, allocated, leave);
        // Stops the test on a wrong count, so the element read below exists.
        ASSERT_EQ(found.size(), entry.expected) << entry.what;
        if (entry.expected == 1) {
            // Ann has leave on the same dates in four roles, so the count alone would not show
            // that the period of the right role was picked.
            EXPECT_EQ(found[0].roleKey, resourceRoleKey(entry.role)) << entry.what;
        }
    }
}

// The printed plan works from the same weeks as the grid but has its own labels, and it spells out
// the projects, cover names and clash of each cell.
TEST(ResourcePlanPdfRows, labelsOrderClashesAndCoverNames) {
    const MasterProgrammeProjectRow late = row("Late", 5, 31);
    const MasterProgrammeProjectRow early = row("Early", 1, 31);
    const MasterProgrammeProjectRow third = row("Third", 3, 31);
    ResourcePersonLoad person;
    person.name = QStringLiteral("Sam");
    // The projects are given out of date order, and Kim covers two of the three periods, so this
    // one cell tests both the sorting and the removal of repeated cover names.
    ResourceWeekLoad covered = weekOf(ResourceRole::SiteManager, {late, early, third},
                                      {leaveOf(9, 10, QStringLiteral("Kim")), leaveOf(11, 11, QStringLiteral("Lee")),
                                       leaveOf(12, 12, QStringLiteral("Kim"))});
    // The weeks are, in order: covered leave with projects, uncovered leave with a project, leave
    // without projects, two projects sharing days, and an empty week. All are dated 9 March, since
    // the cells are told apart by position.
    person.weeks = {covered,
                    weekOf(ResourceRole::SiteManager, {early}, {leaveOf(10, 10, std::nullopt)}),
                    weekOf(ResourceRole::SiteManager, {}, {leaveOf(10, 10, std::nullopt)}),
                    weekOf(ResourceRole::SiteManager, {early, third}), weekOf(ResourceRole::SiteManager, {})};
    EXPECT_EQ(resourceCellState(covered).label, QStringLiteral("AL·3")) << "the grid's own code";
    const QList<ResourcePlanPdfRow> rows = resourcePlanPdfRows({person}, ResourceRole::SiteManager);
    ASSERT_EQ(rows.size(), 1);
    ASSERT_EQ(rows[0].cells.size(), 5);
    const QList<ResourcePlanPdfCell>& cells = rows[0].cells;
    // The same week reads "AL·3" on the grid and "AL - 3" on the printed plan.
    EXPECT_EQ(cells[0].label, QStringLiteral("AL - 3"));
    // The starts are the 1st, 3rd and 5th of March, which puts Early first although it was passed
    // second.
    EXPECT_EQ(cells[0].projectNames, (QStringList{"Early", "Third", "Late"})) << "by row start";
    EXPECT_EQ(cells[0].coverNames, (QStringList{"Kim", "Lee"}));
    EXPECT_TRUE(cells[0].onLeave);
    // Leave does not hide a clash: the three projects share days, so the cell is marked although
    // its label speaks of leave.
    EXPECT_TRUE(cells[0].hasClash);
    EXPECT_EQ(cells[1].label, QStringLiteral("AL!"));
    EXPECT_TRUE(cells[1].coverNames.isEmpty());
    EXPECT_EQ(cells[2].label, QStringLiteral("AL"));
    EXPECT_EQ(cells[3].label, QStringLiteral("2"));
    EXPECT_TRUE(cells[3].hasClash);
    EXPECT_EQ(cells[4].label, QStringLiteral("0"));
    EXPECT_FALSE(cells[4].onLeave);

    // Changes the role of the same weeks and builds the rows anew. Index 3 still holds two
    // projects that share days, so the role alone removes the clash.
    for (ResourceWeekLoad& week : person.weeks) week.role = ResourceRole::ProjectManager;
    EXPECT_FALSE(resourcePlanPdfRows({person}, ResourceRole::ProjectManager)[0].cells[3].hasClash) << "clashes are site managers' only";
}

} // namespace CORVANE_UNIT_ID
} // namespace
