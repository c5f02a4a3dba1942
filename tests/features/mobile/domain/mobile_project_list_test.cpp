// The site project list's rules: which projects it holds, counts, order, search and alerts.
#include "features/mobile/domain/mobile_project_list.h"

#include "support/fake_clock.h"
#include "support/zone_scope.h"

#include <gtest/gtest.h>

namespace corvane::mobile {
namespace {
namespace CORVANE_UNIT_ID {

using corvane::testing::FakeClock;
using corvane::testing::ZoneScope;
using projects::Project;
using projects::ProjectStatus;

DateTime localAt(const char* text) { return DateTime::parse(QString::fromLatin1(text)).value(); }

Project listed(const char* id, const char* name, ProjectStatus status) {
    Project made;
    made.id = QString::fromLatin1(id);
    made.projectName = QString::fromUtf8(name);
    made.status = status;
    return made;
}

// Ids rather than names, because two of the projects below are called "Alpha" and "alpha".
QStringList listedIds(const QList<Project>& projects) {
    QStringList ids;
    for (const Project& one : projects) {
        ids << one.id;
    }
    return ids;
}

TEST(MobileProjectList, siteProjectsCountsAndOrder) {
    // Names within a status sort by character code, not alphabetically without regard to case: "Z"
    // (90) comes before "a" (97), so Zeta leads alpha and beta. Status ranks above the name:
    // active, defects period, planned, then completed.
    const QList<Project> given{listed("held", "Held", ProjectStatus::OnHold),
                               listed("alpha", "Alpha", ProjectStatus::DefectsPeriod),
                               listed("beta", "beta", ProjectStatus::Active),
                               listed("zeta", "Zeta", ProjectStatus::Active),
                               listed("lower", "alpha", ProjectStatus::Active),
                               listed("done", "Done", ProjectStatus::Completed),
                               listed("plan", "Plan", ProjectStatus::Planned)};
    const QList<Project> site = mobileSiteProjects(given);
    // Taking the site projects removes the one on hold and keeps the given order; sorting happens
    // later, in mobileShownProjects.
    EXPECT_EQ(listedIds(site), (QStringList{"alpha", "beta", "zeta", "lower", "done", "plan"}));
    const MobileProjectCounts counts = mobileProjectCounts(site);
    // beta, zeta and lower. The completed project falls in none of the three counts, so they add
    // up to 5 for a list of 6.
    EXPECT_EQ(counts.active, 3);
    EXPECT_EQ(counts.defects, 1);
    EXPECT_EQ(counts.planned, 1);
    // Active beta before the defects-period Alpha; active Zeta before active alpha.
    EXPECT_EQ(listedIds(mobileShownProjects(site, MobileProjectFilter::All, {})),
              (QStringList{"zeta", "lower", "beta", "alpha", "plan", "done"}));
    // Completed ones only under "All".
    for (MobileProjectFilter filter : {MobileProjectFilter::Active, MobileProjectFilter::Defects, MobileProjectFilter::Planned}) {
        EXPECT_FALSE(listedIds(mobileShownProjects(site, filter, {})).contains("done"));
    }
    // A list left empty by the on-hold rule must give zero counts.
    const MobileProjectCounts none = mobileProjectCounts(mobileSiteProjects({listed("h", "H", ProjectStatus::OnHold)}));
    EXPECT_EQ(none.active + none.defects + none.planned, 0);
}

TEST(MobileProjectList, searchSpansNeighbouringFieldsAndSkipsMissingOnes) {
    Project joined = listed("j", "Oak Barn", ProjectStatus::Active);
    // The searched text runs name, job number, client, address, so this project reads "oak barn
    // j-42 hart ltd 3 mill lane" and a query may straddle two fields.
    joined.jobNumber = QStringLiteral("J-42");
    joined.clientName = QStringLiteral("Hart Ltd");
    joined.siteAddress = QStringLiteral("3 Mill Lane");
    Project bare = listed("b", "Bare", ProjectStatus::Active);
    const QList<Project> site{joined, bare};
    const struct {
        const char* query;
        // Ids in shown order. The empty query matches both projects, and "Bare" sorts ahead of
        // "Oak Barn" as both are active.
        QStringList ids;
    } cases[] = {
        {"barn j-42", {"j"}},   // name into job number
        {"ltd 3 mill", {"j"}},  // client into address
        {"  HART ", {"j"}},     // trimmed, lower-cased
        {"bare ", {"b"}},       // no trailing field joined on
        {"barnj", {}},          // a single space joins fields
        {"", {"b", "j"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(listedIds(mobileShownProjects(site, MobileProjectFilter::All, QString::fromLatin1(c.query))), c.ids)
            << c.query;
    }
}

TEST(MobileProjectList, defectsAlertsCountWholeDaysFromTheStartOfToday) {
    ZoneScope zone{"Europe/London"};
    // Days are counted from midnight, not from 18:30. The "+22" end on 2 July at 08:00 is under 22
    // full days from the clock, yet must count as 22 and fall outside the meeting window.
    FakeClock clock{localAt("2025-06-10T18:30:00")};
    const struct {
        const char* name;
        std::optional<const char*> end;
        // Days 0 to 21 ask for a meeting, later ends are merely announced and earlier ones are
        // overdue. The "-1" end lies one minute before today began; rounding that towards zero
        // would make it day 0 and hide that it is overdue.
        const char* label;
        // A missing date shares its colour with an end still far off, so the label alone tells
        // them apart.
        quint32 colour;
    } cases[] = {
        {"today", "2025-06-10T23:00:00", "Arrange meeting 10 Jun", 0xFFFACC15},
        {"+21", "2025-07-01T00:00:00", "Arrange meeting 01 Jul", 0xFFFACC15},
        {"+22", "2025-07-02T08:00:00", "Defects end 02 Jul", 0xFF20C7F4},
        {"-1", "2025-06-09T23:59:00", "Overdue 09 Jun", 0xFFEF4444},
        {"no end", std::nullopt, "Date not set", 0xFF20C7F4},
    };
    for (const auto& c : cases) {
        Project defects = listed("d", "D", ProjectStatus::DefectsPeriod);
        if (c.end) {
            defects.defectsEndDate = localAt(*c.end);
        }
        EXPECT_EQ(mobileDefectsAlertLabel(defects), QString::fromLatin1(c.label)) << c.name;
        EXPECT_EQ(mobileDefectsAlertColor(defects), c.colour) << c.name;
    }
    Project active = listed("a", "A", ProjectStatus::Active);
    // The end date is today, which would raise an alert in the defects period; the active status
    // alone suppresses it.
    active.defectsEndDate = localAt("2025-06-10T00:00:00");
    EXPECT_EQ(mobileDefectsAlertLabel(active), std::nullopt);
}

TEST(MobileProjectList, cardSubtitleAndDatePill) {
    Project card = listed("c", "C", ProjectStatus::Active);
    // With nothing to show, the subtitle is an empty string while the date pill is absent
    // altogether, so callers test them differently.
    EXPECT_EQ(mobileProjectCardSubtitle(card), QString());
    EXPECT_EQ(mobileProjectDatePill(card), std::nullopt);
    // A job number of spaces counts as missing: neither its prefix nor the separator may appear
    // before the address.
    card.jobNumber = QStringLiteral("  ");
    card.siteAddress = QStringLiteral(" 3 Mill Lane ");
    EXPECT_EQ(mobileProjectCardSubtitle(card), QStringLiteral("3 Mill Lane"));
    card.jobNumber = QStringLiteral(" J-1 ");
    EXPECT_EQ(mobileProjectCardSubtitle(card), QStringLiteral("Job no. J-1  ·  3 Mill Lane"));
    // With both dates set, the status picks one: the start while active, the defects end in the
    // defects period.
    card.projectStartDate = localAt("2025-09-03T00:00:00");
    card.defectsEndDate = localAt("2026-01-05T00:00:00");
    EXPECT_EQ(mobileProjectDatePill(card), QStringLiteral("Starts 03 Sep 25"));
    card.status = ProjectStatus::DefectsPeriod;
    EXPECT_EQ(mobileProjectDatePill(card), QStringLiteral("Release 05 Jan 26"));
    // The start date is still set, but a defects project does not fall back to it, so there is no
    // pill.
    card.defectsEndDate.reset();
    EXPECT_EQ(mobileProjectDatePill(card), std::nullopt);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::mobile
