#pragma once

#include "features/labour/domain/labour_model.h"

#include <QString>

#include <vector>

namespace corvane::labour {

// An operational week beyond a statement's baseline end, brought to the quantity surveyor.
struct LabourExtensionProposal {
    LabourRolePlan role;
    LabourWeekPlan week;

    // "operatives:day,day,...": what a review recorded, so a changed week is proposed again.
    QString fingerprint() const;
    // "statement|role id|week key".
    QString reviewKey(const QString& statementId) const;
};

// Freezes the statement's baseline end at the last week known to it, once; false when it was
// already frozen or there is no week at all.
bool freezeCommercialBaselineEnd(ProjectLabourModel& model, const QString& statementId);

// Freezes the baseline, picks the allowance statement ("main-works" takes over from "loi-works")
// and gives every role without a commercial plan for the statement a copy of its operational
// weeks up to the baseline end. True when the model changed.
bool ensureCommercialLabourPlan(ProjectLabourModel& model, const QString& statementId);

// Sorted by week, then role name; weeks already reviewed in their present form are left out.
std::vector<LabourExtensionProposal> labourExtensionProposals(const ProjectLabourModel& model,
                                                              const QString& statementId);

// Records the proposal's present form as reviewed (accepted or declined alike).
void reviewLabourExtension(ProjectLabourModel& model, const QString& statementId,
                           const LabourExtensionProposal& proposal);

} // namespace corvane::labour
