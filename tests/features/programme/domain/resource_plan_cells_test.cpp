// What the weekly resource plan shows of a week: cell labels, colours and tooltips, the peak
// line, the clash badge, the week detail's candidates, their availability and the preset cover
// dates. Weeks of March 2026 (Mondays 2, 9, 16 ...).
#include "features/programme/domain/resource_plan_cells.h"

#include "master_programme_people_fixtures.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::programme;
using corvane::testing::march2026;
using corvane::testing::peopleRow;
using corvane::testing::staffMember;

namespace {

// The numbers are days of March 2026, both inclusive. Sam is the site manager so that the row
// belongs to the person weekOf uses.
MasterProgrammeProjectRow row(const char* name, int from, int to) {
    return peopleRow({.name = QString::fromUtf8(name), .start = march2026(from), .end = march2026(to),
                      .siteManager = QStringLiteral("Sam")});
}

// The week is fixed at Monday 9 to Sunday 15 March. Projects and leave are stored as given,
// without filtering by date, so a case must pass only rows that touch those days if it is to
// resemble a real week.
ResourceWeekLoad weekOf(ResourceRole role, QList<MasterProgrammeProjectRow> projects, QList<ResourceLeavePeriod> leave = {}) {
    ResourceWeekLoad week;
    week.weekStart = march2026(9);
    week.role = role;
    week.person = QStringLiteral("Sam");
    week.projects = std::move(projects);
    week.leave = std::move(leave);
    return week;
}

// An empty cover means that nobody stands in, which is what separates the red "AL!" from the amber
// cells below.
ResourceLeavePeriod leaveOf(int from, int to, std::optional<QString> cover) {
    return ResourceLeavePeriod{QStringLiteral("siteManager"), QStringLiteral("Sam"), march2026(from), march2026(to), std::move(cover)};
}

} // namespace

TEST(ResourcePlanCells, labelsColoursAndTooltipsFollowTheStateTable) {
    const auto sm = ResourceRole::SiteManager;
    const auto pm = ResourceRole::ProjectManager;
    // Within the week this row fills 9 and 10 March and the next one 11 to 13 March, so the two
    // share no day. The other two rows run through the whole week and overlap on all seven days.
    const MasterProgrammeProjectRow mon = row("Mon-Tue", 1, 10);
    const MasterProgrammeProjectRow wed = row("Wed-Fri", 11, 13);
    const MasterProgrammeProjectRow whole = row("Whole", 1, 31);
    const MasterProgrammeProjectRow third = row("Third", 2, 30);
    // Leave decides the label before the project count does. Uncovered leave with a project gives
    // "AL!", leave without projects gives "AL", and covered leave puts the count after it, as in
    // "AL·2". Without leave the label is the bare count, and the colour tells whether dates meet:
    // two overlapping projects are red for a site manager but purple for a project manager. "Three
    // apart" falls on 9–10, 11–13 and 15 March, so no day is shared and it stays purple.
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
        EXPECT_EQ(state.label, QString::fromUtf8(entry.label)) << entry.what;
        EXPECT_EQ(state.colour, entry.colour) << entry.what;
        EXPECT_EQ(state.pointSize, entry.points) << entry.what;
        EXPECT_EQ(state.tappable, entry.tappable) << entry.what;
        // The fill follows the projects alone. A cell with leave but no project is amber and still
        // gets the faint 0.05.
        EXPECT_DOUBLE_EQ(state.fillOpacity, entry.week.projects.isEmpty() ? 0.05 : 0.16) << entry.what;
    }

    // Leave comes first, one line for each period in the order given, with the cover named only
    // where there is one. The number of projects closes the text.
    EXPECT_EQ(resourceCellToolTip(weekOf(sm, {mon, wed}, {leaveOf(10, 12, QStringLiteral("Kim")), leaveOf(14, 14, std::nullopt)})),
              QStringLiteral("Annual leave 10 Mar–12 Mar • Cover: Kim\nAnnual leave 14 Mar–14 Mar\n2 allocated projects in this week"));
    EXPECT_EQ(resourceCellToolTip(weekOf(sm, {whole})), QStringLiteral("Whole (01 Mar–31 Mar)\nClick to view details"));
    EXPECT_EQ(resourceCellToolTip(weekOf(sm, {})), QStringLiteral("No projects this week"));
    // Beside leave, even a single project is counted instead of named, and the hint to click is
    // left out.
    EXPECT_EQ(resourceCellToolTip(weekOf(sm, {whole}, {leaveOf(10, 12, std::nullopt)})),
              QStringLiteral("Annual leave 10 Mar–12 Mar\n1 allocated project in this week"));
}

TEST(ResourcePlanCells, peakLineBadgeAndWeekStatus) {
    const MasterProgrammeProjectRow whole = row("Whole", 1, 31);
    const MasterProgrammeProjectRow third = row("Third", 2, 30);
    // Sam has one project in the first week and two in the second, so the peak is the larger
    // count, 2, and not the sum of 3.
    ResourcePersonLoad busy{QStringLiteral("Sam"), {weekOf(ResourceRole::SiteManager, {whole}), weekOf(ResourceRole::SiteManager, {whole, third})}};
    ResourcePersonLoad single{QStringLiteral("Ann"), {weekOf(ResourceRole::SiteManager, {whole})}};
    ResourcePersonLoad idle{QStringLiteral("Bob"), {weekOf(ResourceRole::SiteManager, {}), weekOf(ResourceRole::SiteManager, {})}};
    EXPECT_EQ(resourcePeakLine(busy), QStringLiteral("Peak 2 concurrent projects"));
    EXPECT_EQ(resourcePeakLine(single), QStringLiteral("Peak 1 concurrent project"));
    EXPECT_EQ(resourcePeakLine(idle), QStringLiteral("Available • no projects allocated"));
    // The count is of clashing weeks over all the people passed in. Only Sam's second week has two
    // site manager projects on the same day.
    EXPECT_EQ(resourceClashCount({busy, single, idle}), 1);
    EXPECT_EQ(resourceClashBadgeText(1), QStringLiteral("1 Site Manager week clash"));
    EXPECT_EQ(resourceClashBadgeText(3), QStringLiteral("3 Site Manager week clashes"));
    EXPECT_EQ(resourceClashBadgeText(0), QStringLiteral("No Site Manager clashes"));

    EXPECT_EQ(resourceWeekStatus(busy.weeks[1]).first, QStringLiteral("Date clash: 2 projects overlap on at least one day."));
    EXPECT_EQ(resourceWeekStatus(busy.weeks[1]).second, kResourceRed);
    EXPECT_EQ(resourceWeekStatus(single.weeks[0]).first, QStringLiteral("One project is allocated during this week."));
    // In the week of 9 March, A fills 9 and 10 and B fills 12 to 15. The free day on the 11th
    // keeps them from clashing.
    const ResourceWeekLoad apart = weekOf(ResourceRole::SiteManager, {row("A", 1, 10), row("B", 12, 20)});
    EXPECT_EQ(resourceWeekStatus(apart).first, QStringLiteral("2 short projects are in this week, but their dates do not overlap."));
    const ResourceWeekLoad managers = weekOf(ResourceRole::AllocatedManager, {whole, third});
    EXPECT_EQ(resourceWeekStatus(managers).first, QStringLiteral("2 short projects are in this week, but their dates do not overlap."))
        << "only site managers clash";
    EXPECT_EQ(resourceRoleSegmentText(ResourceRole::AllocatedManager), QStringLiteral("Managers"));
    // Allocated managers have no matching staff role, so the result is empty and has to be checked
    // before it is used.
    EXPECT_EQ(staffRoleOfResourceRole(ResourceRole::AllocatedManager), std::nullopt);
}

TEST(ResourcePlanCells, coverDatesCandidatesAndAvailability) {
    // A project of Wednesday to Friday in the week of 9 March presets those dates.
    const MasterProgrammeProjectRow shortJob = row("Short", 11, 13);
    // The preset is the part of the project that lies inside the week: the later of 9 and 11 March
    // to the earlier of 15 and 13 March.
    EXPECT_EQ(presetResourceCoverDates(shortJob, march2026(9)), std::make_pair(march2026(11), march2026(13)));
    // A project that runs past both ends of the week is cut to the full Monday to Sunday, 9 to 15
    // March.
    EXPECT_EQ(presetResourceCoverDates(row("Long", 1, 31), march2026(9)), std::make_pair(march2026(9), march2026(15)));

    const QList<permissions::WorkspaceMember> staff{staffMember(QStringLiteral("Sam"), permissions::AccessRole::SiteManager),
                                                    staffMember(QStringLiteral("Kim"), permissions::AccessRole::SiteManager),
                                                    staffMember(QStringLiteral("Lee"), permissions::AccessRole::ProjectManager)};
    QStringList names;
    // Lee drops out because the role differs. The name to leave out is compared without regard to
    // case or outer spaces, so " sam " still removes Sam.
    for (const StaffCandidate& candidate : resourceWeekCandidates(staff, ProjectStaffRole::SiteManager, QStringLiteral(" sam ")))
        names << candidate.name;
    EXPECT_EQ(names, QStringList{"Kim"}) << "neither TBC nor the person whose week it is";

    // Kim covers another project on Thursday 12 March only.
    const MasterProgrammeProjectRow selected = row("Selected", 1, 31);
    // The cover is stored as "kim" while the question is asked for "Kim", so this also checks that
    // case does not matter. The first range, 9 to 13 March, contains the 12th and is refused; the
    // second ends on the 11th, one day before the cover begins, and is free.
    const MasterProgrammeProjectRow other =
        peopleRow({.name = QStringLiteral("Other"), .start = march2026(1), .end = march2026(31),
                   .cover = {{QStringLiteral("kim"), march2026(12), march2026(12)}}});
    const QList<MasterProgrammeProjectRow> rows{selected, other};
    EXPECT_FALSE(resourceCandidateAvailable(QStringLiteral("Kim"), ProjectStaffRole::SiteManager, selected, rows, march2026(9),
                                            march2026(13)));
    EXPECT_TRUE(resourceCandidateAvailable(QStringLiteral("Kim"), ProjectStaffRole::SiteManager, selected, rows, march2026(9),
                                           march2026(11)));
    // Project managers are busy on any overlapping project they manage.
    const MasterProgrammeProjectRow lees = peopleRow({.name = QStringLiteral("Lees"), .start = march2026(20), .end = march2026(25),
                                                      .projectManager = QStringLiteral(" LEE ")});
    const MasterProgrammeProjectRow later = peopleRow({.name = QStringLiteral("Later"), .start = march2026(26), .end = march2026(30)});
    // With no cover dates given, the dates of the project to be staffed decide. It runs from 1 to
    // 31 March and so overlaps Lees on 20 to 25 March, and " LEE " is recognised as Lee.
    EXPECT_FALSE(resourceCandidateAvailable(QStringLiteral("Lee"), ProjectStaffRole::ProjectManager, selected, {selected, lees},
                                            {}, {}));
    // This project starts on 26 March, the day after Lees ends. Projects that only follow each
    // other leave the manager free.
    EXPECT_TRUE(resourceCandidateAvailable(QStringLiteral("Lee"), ProjectStaffRole::ProjectManager, later, {later, lees}, {}, {}));
}
