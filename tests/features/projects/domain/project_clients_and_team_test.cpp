/*
 * Checks how project rows are cleaned for display: team values lose placeholders, and projects are
 * grouped into client profiles by a normalised name. The profile test builds its projects from
 * JSON rows, so it passes through Project::fromJson as well.
 */
#include "features/projects/domain/project_client_profile.h"
#include "features/projects/domain/project_team_display.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::projects;

namespace {
namespace CORVANE_UNIT_ID {

// A placeholder counts when it is the whole trimmed value, in upper or lower case. "TBC
// Electrical" merely starts with one and is kept.
TEST(ProjectTeamDisplayTest, placeholdersAndBlanksAreLeftOut) {
    const struct {
        std::optional<QString> input;
        QString value;
    } cases[] = {
        {QStringLiteral(" TBC "), QString()},
        {QStringLiteral("To Be Confirmed"), QString()},
        {QStringLiteral("to be CONFIRMED "), QString()},
        {QStringLiteral("   "), QString()},
        {std::nullopt, QString()},
        {QStringLiteral("  Sam Price "), QStringLiteral("Sam Price")},
        {QStringLiteral("TBC Electrical"), QStringLiteral("TBC Electrical")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(externalProjectTeamValue(c.input), c.value) << c.input.value_or(QStringLiteral("<absent>")).toStdString();
        // Both functions follow one rule and differ in how they report nothing: an empty string
        // there, an empty optional here.
        EXPECT_EQ(externalProjectTeamNullable(c.input),
                  c.value.isEmpty() ? std::nullopt : std::optional<QString>(c.value));
    }
}

// Extra keys are copied last, so they can replace the defaults. The name also serves as the id.
Project clientProject(const char* name, const char* createdAt, Json extra = Json::object()) {
    Json row = {{"id", name}, {"project_name", "Job"}, {"client_name", name}, {"created_at", createdAt}};
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        row[it.key()] = it.value();
    }
    return Project::fromJson(row);
}

// Case, spaces and punctuation are left out of the match key, so both spellings become
// acmebuildersltd, while "!!!" leaves an empty key and gets no profile. The older project is
// listed first, so the newer name must win by created_at and not by position. The newer phone is
// blank and is filled from the older row.
TEST(ProjectClientProfileTest, oneClientUnderDifferentSpellingsGivesOneProfile) {
    const QList<Project> projects{
        clientProject("acme builders ltd", "2025-01-01T00:00:00Z",
                      {{"client_phone", " 01632 960000 "}, {"client_email", "old@acme.test"}}),
        clientProject("  ACME Builders, Ltd.  ", "2026-01-01T00:00:00Z", {{"client_phone", "  "}, {"client_email", "new@acme.test"}}),
        clientProject("Beacon Trust", "2024-06-01T00:00:00Z"),
        clientProject("!!!", "2026-06-01T00:00:00Z"),
    };
    const QList<ProjectClientProfile> profiles = ProjectClientProfile::fromProjects(projects);
    // Stops the test on a wrong count, since the lines below index both profiles.
    ASSERT_EQ(profiles.size(), 2);
    EXPECT_EQ(profiles[0].clientName, QStringLiteral("ACME Builders, Ltd."));
    EXPECT_EQ(profiles[0].phone, QStringLiteral("01632 960000")) << "taken from the older project";
    EXPECT_EQ(profiles[0].email, QStringLiteral("new@acme.test")) << "the newest project's own value stays";
    EXPECT_EQ(profiles[0].matchKey(), QStringLiteral("acmebuildersltd"));
    EXPECT_EQ(profiles[1].clientName, QStringLiteral("Beacon Trust"));
    EXPECT_FALSE(profiles[1].contactName.has_value());
}

} // namespace CORVANE_UNIT_ID
} // namespace
