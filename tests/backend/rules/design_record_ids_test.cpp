// Design record ids belong to their project: the register derives template ids from the project,
// so another company inserting such an id first must neither block its owner nor learn anything.
#include "backend/support/backend_fixture.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// Two companies post a design record under one generated id, each into its own project, and both
// must be stored. A project that already holds the id is refused it, while a repeated add that
// ignores duplicates succeeds without storing a second row. The titles read back by SQL show that
// one row per project is left.
TEST(DesignRecordIds, anIdTakenInAnotherCompanysProjectNeitherBlocksNorAnswersWithAConflict) {
    BackendFixture fixture;
    const TestUser owner = fixture.createUser(QStringLiteral("design-ids-owner"));
    const QString ownProject = fixture.createProject(fixture.createWorkspace(owner), QStringLiteral("Owner Works"));
    const TestUser other = fixture.createUser(QStringLiteral("design-ids-other"));
    const QString otherProject = fixture.createProject(fixture.createWorkspace(other), QStringLiteral("Other Works"));
    // The last query selects by id alone, across projects, so the id must not match rows of other
    // runs.
    const QString id = QStringLiteral("design-id-") + BackendFixture::uniqueSuffix();
    const auto insert = [&](const TestUser& by, const QString& project, const char* title) {
        return by.client().post(QStringLiteral("/rest/v1/project_design_records"),
                                Json{{"id", id.toStdString()}, {"project_id", project.toStdString()},
                                     {"kind", "deliverable"}, {"title", title}});
    };

    // The other company goes first, so the owner's insert meets an id already taken elsewhere.
    const HttpReply first = insert(other, otherProject, "Squatted");
    ASSERT_EQ(first.status, 201) << first.body.toStdString();
    const HttpReply mine = insert(owner, ownProject, "Stage 2 design");
    EXPECT_EQ(mine.status, 201) << "the owner's id is its project's own: " << mine.body.toStdString();
    EXPECT_EQ(insert(other, otherProject, "Again").status, 409) << "one project holds an id once";

    // The register adds its template records once, whatever another project holds.
    const HttpReply added = owner.client().post(QStringLiteral("/rest/v1/project_design_records?on_conflict=project_id,id"),
                                                Json::array({Json{{"id", id.toStdString()}, {"project_id", ownProject.toStdString()},
                                                                  {"kind", "deliverable"}, {"title", "Stage 2 design"}}}),
                                                {{"Prefer", "resolution=ignore-duplicates,return=minimal"}});
    // Ignoring a duplicate counts as success, so the status does not tell whether a row was added.
    EXPECT_LT(added.status, 300) << added.body.toStdString();
    // A stored duplicate would make this "Squatted,Stage 2 design,Stage 2 design".
    EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT string_agg(title, ',' ORDER BY title) FROM project_design_records WHERE id = $1"), {id}),
              QStringLiteral("Squatted,Stage 2 design"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
