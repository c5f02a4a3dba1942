/*
 * Checks how a JSON row becomes a Workspace, and which faults in a row leave a field empty and
 * which reject the whole row.
 */
#include "features/workspaces/domain/workspace.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::workspaces;

TEST(WorkspaceRow, readsTimesLenientlyAndTextsStrictly) {
    // "soon" is no timestamp and created_by is null, yet neither throws; both fields just stay
    // empty.
    const Workspace workspace = Workspace::fromJson(
        Json{{"id", "w1"}, {"name", "Acme Build"}, {"created_by", nullptr}, {"created_at", "soon"}});
    EXPECT_EQ(workspace.name, QStringLiteral("Acme Build"));
    EXPECT_FALSE(workspace.createdBy);
    EXPECT_FALSE(workspace.createdAt);
    EXPECT_TRUE(Workspace::fromJson(Json{{"id", "w1"}, {"name", "A"}, {"created_at", "2026-05-01T10:00:00Z"}}).createdAt);

    // Each row breaks one rule: no id, a number as id, a number as created_by.
    const Json bad[] = {
        Json{{"name", "A"}},
        Json{{"id", 4}, {"name", "A"}},
        Json{{"id", "w1"}, {"name", "A"}, {"created_by", 9}},
    };
    for (const Json& row : bad) {
        EXPECT_THROW(Workspace::fromJson(row), WorkspaceFormatError) << row.dump();
    }
}
