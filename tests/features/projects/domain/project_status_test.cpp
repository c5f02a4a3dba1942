/*
 * Covers the way from stored status text to the status a project has today.
 * projectStatusFromDatabase reads leniently and falls back to Planned, and it must understand what
 * both projectStatusLabel and projectStatusStoredText write. alignedToStartDate then takes a
 * status already read and moves a planned project on when its start day arrives. That result
 * depends on the current day, so its test sets up a zone and a clock first.
 */
#include "features/projects/domain/project_status.h"

#include "support/fake_clock.h"
#include "support/zone_scope.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::projects;

namespace {
namespace CORVANE_UNIT_ID {

// Case, spaces, hyphens and underscores make no difference, even when doubled, but the words
// themselves must be known. "complete" is not "Completed" and falls back to Planned, as "live"
// does.
TEST(ProjectStatusTest, storedTextsOfEveryAgeAndSpellingAreRead) {
    const struct {
        std::optional<QString> stored;
        ProjectStatus expected;
    } cases[] = {
        {std::nullopt, ProjectStatus::Planned},
        {QStringLiteral(""), ProjectStatus::Planned},
        {QStringLiteral("Planned"), ProjectStatus::Planned},
        {QStringLiteral("Pre-start"), ProjectStatus::Planned},
        {QStringLiteral("PRESTART"), ProjectStatus::Planned},
        {QStringLiteral("pre_start"), ProjectStatus::Planned},
        {QStringLiteral(" pre - start "), ProjectStatus::Planned},
        {QStringLiteral("Delayed"), ProjectStatus::Planned},
        {QStringLiteral("Active"), ProjectStatus::Active},
        {QStringLiteral("  active  "), ProjectStatus::Active},
        {QStringLiteral("Defects Period"), ProjectStatus::DefectsPeriod},
        {QStringLiteral("defects"), ProjectStatus::DefectsPeriod},
        {QStringLiteral("Defect_Period"), ProjectStatus::DefectsPeriod},
        {QStringLiteral("defects-liability"), ProjectStatus::DefectsPeriod},
        {QStringLiteral("Defects  Liability__Period"), ProjectStatus::DefectsPeriod},
        {QStringLiteral("On-Hold"), ProjectStatus::OnHold},
        {QStringLiteral("on_hold"), ProjectStatus::OnHold},
        {QStringLiteral("ON  HOLD"), ProjectStatus::OnHold},
        {QStringLiteral("Completed"), ProjectStatus::Completed},
        {QStringLiteral("complete"), ProjectStatus::Planned},
        {QStringLiteral("live"), ProjectStatus::Planned},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(projectStatusFromDatabase(c.stored), c.expected) << c.stored.value_or(QStringLiteral("<absent>")).toStdString();
    }
}

TEST(ProjectStatusTest, everyStatusReadsBackFromItsLabelAndStoredText) {
    // Looping over allProjectStatuses brings a newly listed status under this check by itself. It
    // fails until the reader knows both of its texts.
    for (ProjectStatus status : allProjectStatuses()) {
        EXPECT_EQ(projectStatusFromDatabase(projectStatusLabel(status)), status);
        EXPECT_EQ(projectStatusFromDatabase(projectStatusStoredText(status)), status);
    }
    // The shown and the stored text differ for Planned, so the two writers can't be swapped for
    // each other.
    EXPECT_EQ(projectStatusStoredText(ProjectStatus::Planned), QStringLiteral("Planned"));
    EXPECT_EQ(projectStatusLabel(ProjectStatus::Planned), QStringLiteral("Pre-start"));
    EXPECT_EQ(projectStatusStoredText(ProjectStatus::OnHold), QStringLiteral("On-Hold"));
}

// Two things hold a planned project back: a start day still to come, or a change made on the start
// day itself. A change at 23:59 the evening before does not count, while one at 08:00 that morning
// keeps the project planned. Other statuses are left alone, as the on-hold row shows.
TEST(ProjectStatusTest, aPlannedProjectBecomesActiveOnceItsStartDayHasCome) {
    // The zone is set before any time is parsed, because most texts here carry no offset and the
    // bounds of a day depend on the zone.
    const corvane::testing::ZoneScope london("Europe/London");
    // It is mid-afternoon on the start day, so a start at midnight has already passed and the
    // 08:00 change lies earlier on the same day.
    corvane::testing::FakeClock clock(DateTime::parse(QStringLiteral("2026-05-01T15:00:00")).value());
    const auto at = [](const char* text) { return DateTime::parse(QString::fromLatin1(text)); };
    const struct {
        const char* name;
        ProjectStatus status;
        std::optional<DateTime> start;
        std::optional<DateTime> changedAt;
        ProjectStatus expected;
    } cases[] = {
        {"start today, never changed by hand", ProjectStatus::Planned, at("2026-05-01"), std::nullopt, ProjectStatus::Active},
        {"start today, changed before midnight", ProjectStatus::Planned, at("2026-05-01"), at("2026-04-30T23:59:00"), ProjectStatus::Active},
        {"start today, set to planned this morning", ProjectStatus::Planned, at("2026-05-01"), at("2026-05-01T08:00:00"), ProjectStatus::Planned},
        {"start tomorrow", ProjectStatus::Planned, at("2026-05-02"), std::nullopt, ProjectStatus::Planned},
        {"start last month", ProjectStatus::Planned, at("2026-04-01T10:00:00Z"), std::nullopt, ProjectStatus::Active},
        {"on hold with a past start", ProjectStatus::OnHold, at("2026-01-01"), std::nullopt, ProjectStatus::OnHold},
        {"planned without a start", ProjectStatus::Planned, std::nullopt, std::nullopt, ProjectStatus::Planned},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(alignedToStartDate(c.status, c.start, c.changedAt), c.expected) << c.name;
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
