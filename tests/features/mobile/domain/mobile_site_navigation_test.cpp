// What the site app's navigation pane lists and how it counts, without drawing it.
#include "features/mobile/domain/mobile_site_navigation.h"

#include <gtest/gtest.h>

namespace corvane::mobile {
namespace {
namespace CORVANE_UNIT_ID {

using projects::Project;
using projects::ProjectStatus;

Project project(const char* id, const char* name, ProjectStatus status) {
    Project made;
    made.id = QString::fromLatin1(id);
    made.projectName = QString::fromUtf8(name);
    made.status = status;
    return made;
}

// Comparing ids checks both membership and order, and a failure prints a short list.
QStringList idsOf(const QList<Project>& projects) {
    QStringList ids;
    for (const Project& one : projects) {
        ids << one.id;
    }
    return ids;
}

// Names compare by code unit, so capitals come before small letters and Ä after both: Mid, Zeta,
// beta, Ärger. Selecting the on-hold project adds it in its sorted place, here first as Alpha, not
// at the end.
TEST(MobileSiteNavigation, thePaneKeepsOnHoldOnlyWhenSelectedAndSortsByCodeUnits) {
    const QList<Project> all{project("a", "beta", ProjectStatus::Active), project("b", "Zeta", ProjectStatus::Planned),
                             project("c", "Alpha", ProjectStatus::OnHold), project("d", "Ärger", ProjectStatus::Completed),
                             project("e", "Mid", ProjectStatus::DefectsPeriod)};
    EXPECT_EQ(idsOf(mobilePaneProjects(all, std::nullopt)), (QStringList{"e", "b", "a", "d"}));
    EXPECT_EQ(idsOf(mobilePaneProjects(all, QStringLiteral("c"))), (QStringList{"c", "e", "b", "a", "d"}));
}

TEST(MobileSiteNavigation, searchTextFiltersAndTheCountLine) {
    Project elm = project("elm", "Birch House", ProjectStatus::Active);
    elm.siteAddress = QStringLiteral("12 Elm Road");
    elm.clientName = std::nullopt;
    elm.jobNumber = QStringLiteral("J-7");
    // Name, job number and address are joined in lower case; the absent client name adds no extra
    // space.
    EXPECT_EQ(mobileProjectSearchText(elm), QStringLiteral("birch house j-7 12 elm road"));
    const QList<Project> pane{elm, project("p", "Planned One", ProjectStatus::Planned),
                              project("d", "Defects One", ProjectStatus::DefectsPeriod)};
    // The search is trimmed and ignores case, and it matches the address here, since the name
    // Birch House has no "elm".
    EXPECT_EQ(idsOf(mobileMatchingProjects(pane, MobileProjectFilter::All, QStringLiteral("  ELM "))), QStringList{"elm"});
    EXPECT_EQ(idsOf(mobileMatchingProjects(pane, MobileProjectFilter::Defects, {})), QStringList{"d"});
    EXPECT_EQ(idsOf(mobileMatchingProjects(pane, MobileProjectFilter::Planned, QStringLiteral("one"))), QStringList{"p"});
    // Filter and search must both hold: the one active project lacks "one" in its text, and the
    // two that have it are not active.
    EXPECT_TRUE(mobileMatchingProjects(pane, MobileProjectFilter::Active, QStringLiteral("one")).isEmpty());

    // A search that is not empty adds "found", and only a count of 1 takes the singular, so zero
    // reads as plural.
    const struct {
        int count;
        const char* search;
        const char* line;
    } lines[] = {{0, "", "0 projects"}, {1, "", "1 project"}, {3, "elm", "3 projects found"}, {1, "x", "1 project found"}};
    for (const auto& c : lines) {
        EXPECT_EQ(mobileProjectCountLine(c.count, QString::fromLatin1(c.search)), QString::fromLatin1(c.line)) << c.line;
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::mobile
