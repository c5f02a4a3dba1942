/*
 * Builds an in-memory project from a tender so that code working on projects can use it. Identity
 * and workspace are settled first, then fixed planning defaults, then the tender's own details;
 * nothing is saved here.
 */
#include "features/projects/domain/tender_planning_project.h"

namespace corvane::projects {

Project tenderPlanningProject(const preconstruction::TenderRecord& tender,
                              const std::optional<QString>& activeWorkspaceId) {
    Project project;
    project.id = tender.planningProjectId.value_or(preconstruction::tenderWorkspaceProjectId(tender.id));
    // The result can still have no workspace when both the tender and the caller lack one.
    project.workspaceId = tender.workspaceId ? tender.workspaceId : activeWorkspaceId;
    project.projectName = tender.name;
    project.status = ProjectStatus::Planned;
    project.isTenderWorkspace = false;
    project.procurementRoute = design::ProcurementRoute::Unconfirmed;
    project.contractorDesign = false;
    project.designStage = QStringLiteral("Not yet confirmed");
    project.designApproach = QStringLiteral("Not yet confirmed");
    project.clientName = tender.client;
    project.clientContactName = tender.clientContactName;
    project.clientPhone = tender.clientPhone;
    project.clientEmail = tender.clientEmail;
    project.siteAddress = tender.siteAddress;
    project.projectStartDate = tender.proposedStartDate;
    project.proposedHandoverDate = tender.proposedHandoverDate;
    // The tender value fills both fields, so projectHeadlineValueText and authorisationBaseline
    // give the same amount for this project.
    project.contractValue = ProjectNumber(tender.tenderValue);
    project.originalTenderSum = ProjectNumber(tender.tenderValue);
    project.projectManagerName = tender.projectManager;
    return project;
}

} // namespace corvane::projects
