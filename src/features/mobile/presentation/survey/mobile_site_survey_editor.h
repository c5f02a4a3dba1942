#pragma once

#include "features/actions/domain/project_action_item.h"
#include "features/mobile/domain/mobile_site_survey.h"
#include "features/projects/domain/project.h"

#include <QList>

#include <qcoro/qcorotask.h>

#include <optional>

class QWidget;

namespace corvane {
class ProviderContainer;
}

namespace corvane::mobile {

// The survey editor sheet: a new item of the preset's report, or `existing`. Completes once the
// sheet has closed, however it closed, after invalidating the project's records.
QCoro::Task<void>
showMobileSiteSurveyEditor(QWidget* context, ProviderContainer& container, projects::Project project,
                           QList<actions::ProjectActionItem> records, MobileSiteSurveyReportPreset preset,
                           std::optional<actions::ProjectActionItem> existing = std::nullopt);

} // namespace corvane::mobile
