#pragma once

#include "core/state/family.h"
#include "core/state/provider.h"
#include "features/projects/domain/defects_workflow_stage.h"
#include "features/projects/domain/defects_workflow_state.h"

#include <QString>

// The site app's view of a project's defects close-out: the colour each stage is shown in and
// the watched workflow document.
namespace corvane::mobile {

// Amber, violet, teal and green, opaque.
quint32 mobileDefectsStageColour(projects::DefectsWorkflowStage stage);

// A project's workflow document, re-read every 10 s (Clock) while watched and dropped with its
// last watcher; an unreadable document gives the default state.
extern const Family<AsyncProvider<projects::DefectsWorkflowState>, QString> mobileDefectsWorkflowProvider;

} // namespace corvane::mobile
