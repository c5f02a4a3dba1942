/*
 * Checks the Project that tenderPlanningProject builds from a tender record. An id and workspace
 * held by the record come first; otherwise the id is derived and the workspace is the one the
 * caller passes. The remaining fields are copied from the tender or set to the starting values of
 * an unconfirmed, planned project.
 */
#include "features/projects/domain/tender_planning_project.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::projects;

namespace {
namespace CORVANE_UNIT_ID {

TEST(TenderPlanningProjectTest, tenderStandsInForItsPlanningProject) {
    preconstruction::TenderRecord tender;
    tender.id = QStringLiteral("abc");
    tender.name = QStringLiteral("Riverside clinic");
    tender.client = QStringLiteral("Northvale");
    tender.tenderValue = 1'800'000;
    tender.projectManager = QStringLiteral("Sam Reid");
    tender.proposedStartDate = DateTime::fromDate(QDate(2027, 1, 25));

    const struct {
        const char* name;
        std::optional<QString> planningProjectId;
        std::optional<QString> workspaceId;
        const char* expectedId;
        const char* expectedWorkspace;
    } cases[] = {
        {"derived id, active workspace", std::nullopt, std::nullopt, "6618b1d9-ba77-5dd3-9ea2-dcd93248bd6d", "active"},
        {"own id and workspace", QStringLiteral("p-1"), QStringLiteral("own"), "p-1", "own"},
    };
    for (const auto& c : cases) {
        // Each case works on its own copy, so an id set for one can't reach the next or the shared
        // tender used below.
        preconstruction::TenderRecord record = tender;
        record.planningProjectId = c.planningProjectId;
        record.workspaceId = c.workspaceId;
        const Project project = tenderPlanningProject(record, QStringLiteral("active"));
        EXPECT_EQ(project.id, c.expectedId) << c.name;
        EXPECT_EQ(project.workspaceId, c.expectedWorkspace) << c.name;
    }

    // Neither the record nor the caller names a workspace here, so the project must end up with
    // none instead of an empty text.
    const Project project = tenderPlanningProject(tender, std::nullopt);
    EXPECT_EQ(project.projectName, "Riverside clinic");
    EXPECT_EQ(project.clientName, "Northvale");
    EXPECT_EQ(project.status, ProjectStatus::Planned);
    EXPECT_FALSE(project.isTenderWorkspace);
    EXPECT_EQ(project.procurementRoute, design::ProcurementRoute::Unconfirmed);
    EXPECT_EQ(project.designStage, "Not yet confirmed");
    EXPECT_EQ(project.designApproach, "Not yet confirmed");
    // Both amounts are dereferenced below, so the test stops here if either is missing.
    ASSERT_TRUE(project.contractValue && project.originalTenderSum);
    // The single tender value fills both the contract value and the original tender sum.
    EXPECT_EQ(numberValue(*project.contractValue), 1'800'000);
    EXPECT_EQ(numberValue(*project.originalTenderSum), 1'800'000);
    EXPECT_EQ(project.projectManagerName, "Sam Reid");
    EXPECT_EQ(project.projectStartDate, tender.proposedStartDate);
    EXPECT_EQ(project.jobNumber, std::nullopt);
    EXPECT_EQ(project.workspaceId, std::nullopt);
}

} // namespace CORVANE_UNIT_ID
} // namespace
