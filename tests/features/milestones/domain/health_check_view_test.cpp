/*
 * Checks the rules for showing, labelling and saving health checks. healthCurrentStage picks the
 * stage on show, while healthCheckShown and healthCheckMatchesSearch decide whether a check passes
 * the filter and the search text. For writes, replaceHealthTags edits the tag list,
 * writtenHealthTags strips the unavailable mark and healthCompareTime supplies the time to
 * compare.
 */
#include "features/milestones/domain/health_check_view.h"

#include <gtest/gtest.h>

#include <optional>

using namespace corvane;
using namespace corvane::milestones;
using actions::ProjectActionItem;
using projects::ProjectStatus;

namespace {

// The title doubles as the id, so checks left with the default title share one.
ProjectActionItem viewedCheck(const QStringList& tags, const QString& title = QStringLiteral("Check"),
                              const QString& status = QStringLiteral("Open")) {
    ProjectActionItem item;
    item.id = title;
    item.title = title;
    item.status = status;
    item.tags = QStringList{QStringLiteral("project-health-check")} + tags;
    item.updatedAt = *DateTime::parse(QStringLiteral("2026-03-01T09:00:00.123456+00:00"));
    return item;
}

TEST(HealthCheckView, theStageShownFollowsTheChoiceElseTheStatus) {
    struct Case {
        ProjectStatus status;
        std::optional<int> chosen;
        int shown;
    };
    // Planned shows the stage passed as the second argument, here 3; the other statuses map to
    // fixed stages. A choice overrides the status, so Active with 2 chosen shows 2 and not 5.
    for (const Case& c :
         {Case{ProjectStatus::Planned, std::nullopt, 3}, Case{ProjectStatus::Active, std::nullopt, 5},
          Case{ProjectStatus::DefectsPeriod, std::nullopt, 6},
          Case{ProjectStatus::Completed, std::nullopt, 7}, Case{ProjectStatus::OnHold, std::nullopt, 0},
          Case{ProjectStatus::Active, 2, 2}, Case{ProjectStatus::OnHold, 0, 0}}) {
        EXPECT_EQ(healthCurrentStage(c.status, 3, c.chosen), c.shown) << int(c.status);
    }
}

TEST(HealthCheckView, earlierOpenChecksCarryForwardOnlyUntilAStageIsChosen) {
    const ProjectActionItem earlierOpen = viewedCheck({QStringLiteral("health-phase:1")});
    const ProjectActionItem earlierClosed =
        viewedCheck({QStringLiteral("health-phase:1")}, QStringLiteral("Done"), QStringLiteral("Closed"));
    const ProjectActionItem later = viewedCheck({QStringLiteral("health-phase:4")});
    const ProjectActionItem current =
        viewedCheck({QStringLiteral("health-phase:3")}, QStringLiteral("Now"), QStringLiteral("Closed"));
    // Without a choice, open checks from stage 1 join stage 3, but closed ones do not. A closed
    // check of stage 3 itself still appears.
    HealthCheckFilter carried{.stage = 3};
    EXPECT_TRUE(healthCheckShown(earlierOpen, carried));
    EXPECT_FALSE(healthCheckShown(earlierClosed, carried));
    EXPECT_FALSE(healthCheckShown(later, carried));
    EXPECT_TRUE(healthCheckShown(current, carried));
    HealthCheckFilter chosen{.stage = 3, .stageChosen = true};
    EXPECT_FALSE(healthCheckShown(earlierOpen, chosen));
    // Stage 0 applies no stage limit, so the open stage 4 check is shown and only the closed one
    // is filtered out.
    HealthCheckFilter outstanding{.stage = 0, .stageChosen = true, .outstandingOnly = true};
    EXPECT_FALSE(healthCheckShown(current, outstanding));
    EXPECT_TRUE(healthCheckShown(later, outstanding));
}

TEST(HealthCheckView, theSearchReadsTitleOwnerAndRole) {
    ProjectActionItem check =
        viewedCheck({QStringLiteral("health-role:Quantity Surveyor")}, QStringLiteral("Final account"));
    check.ownerName = QStringLiteral("Quinn Surveyor");
    // Each text hits a different field, ignoring case: final the title, QUINN the owner, and y
    // surveyor only the role, since the owner has an n before the space. Empty text matches
    // everything.
    for (const char* found : {"final", "QUINN", "y surveyor", ""}) {
        EXPECT_TRUE(healthCheckMatchesSearch(check, QString::fromLatin1(found))) << found;
    }
    EXPECT_FALSE(healthCheckMatchesSearch(check, QStringLiteral("director")));
}

TEST(HealthCheckView, replacedTagsGoLastInTheOrderGivenAndWritesDropTheUnavailableMark) {
    const QStringList tags{QStringLiteral("project-health-check"), QStringLiteral("health-role:Estimator"),
                           QStringLiteral("health-phase:1"), QStringLiteral("health-roles:kept"),
                           QStringLiteral("health-source-unavailable")};
    // Matching includes the colon, so replacing role leaves health-roles:kept alone. The old role
    // and phase tags go, and the new ones are appended in the order given.
    EXPECT_EQ(replaceHealthTags(tags, {{QStringLiteral("role"), QStringLiteral("Director")},
                                       {QStringLiteral("phase"), QStringLiteral("2")}}),
              (QStringList{QStringLiteral("project-health-check"), QStringLiteral("health-roles:kept"),
                           QStringLiteral("health-source-unavailable"),
                           QStringLiteral("health-role:Director"), QStringLiteral("health-phase:2")}));
    // Five tags go in and four come out, the unavailable mark being the one dropped.
    EXPECT_EQ(writtenHealthTags(tags).size(), 4);
    EXPECT_FALSE(writtenHealthTags(tags).contains(kHealthSourceUnavailableTag));
}

TEST(HealthCheckView, writesCompareTheStoredTimeTagElseTheUpdateTimeToTheMicrosecond) {
    EXPECT_EQ(healthCompareTime(viewedCheck({})), QStringLiteral("2026-03-01T09:00:00.123456Z"));
    // A stored time is returned exactly as written, keeping .5+00:00, whereas the update time
    // above is formatted with six decimals and a Z.
    EXPECT_EQ(
        healthCompareTime(viewedCheck({QStringLiteral("health-stored-updated:2026-02-01T08:00:00.5+00:00")})),
        QStringLiteral("2026-02-01T08:00:00.5+00:00"));
}

TEST(HealthCheckView, aCheckIsLabelledByItsLink) {
    EXPECT_EQ(healthCheckLabel(viewedCheck({})), QStringLiteral("Project check"));
    EXPECT_EQ(healthCheckLabel(viewedCheck({QStringLiteral("health-source-action:a1")})),
              QStringLiteral("Completion linked to source"));
    // The unavailable mark takes precedence over the link, which is still present.
    EXPECT_EQ(healthCheckLabel(
                  viewedCheck({QStringLiteral("health-source-design:d1"), kHealthSourceUnavailableTag})),
              QStringLiteral("Linked source unavailable \u2014 review link"));
    EXPECT_EQ(healthStageHeading(6), QStringLiteral("6. Defects Period"));
}

} // namespace
