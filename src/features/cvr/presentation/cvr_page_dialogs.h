#pragma once

#include "features/cvr/domain/cvr_ledger_entries.h"

#include <qcoro/qcorotask.h>

#include <optional>

class QWidget;

namespace corvane::cvr {

enum class CvrInitialSetupChoice { previousProject, corvaneDefault };

// "cvrInitialSetupDialog", 560 wide, with "cvrInitialSetupDuplicate" and the highlighted
// "cvrInitialSetupDefault"; none when it is left without a choice.
QCoro::Task<std::optional<CvrInitialSetupChoice>> askCvrInitialSetup(QWidget* parent);

// The risk and opportunity editor ("cvrRiskEditorDialog": "cvrRiskEditorType",
// "cvrRiskEditorDescription", "cvrRiskEditorValue", "cvrRiskEditorNotes", "cvrRiskEditorError",
// "cvrRiskEditorCancel", "cvrRiskEditorConfirm"). Edits `entry` (keeping its id) or adds a new
// one of `initialType`; none when cancelled.
QCoro::Task<std::optional<CvrRiskOpportunity>> editCvrRiskOpportunity(QWidget* parent,
                                                                      std::optional<CvrRiskOpportunity> entry,
                                                                      CvrRiskOpportunityType initialType);

} // namespace corvane::cvr
