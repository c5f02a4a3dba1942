#pragma once

#include "core/state/provider_container.h"
#include "features/actions/domain/project_action_item.h"
#include "features/mobile/domain/mobile_daily_diary.h"
#include "features/projects/domain/project.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

class QWidget;

namespace corvane::mobile {

// The glyph the site app draws for a prompt's icon.
QString mobileDailyDiaryPromptGlyph(const MobileDailyDiaryPrompt& prompt);

// The diary editor sheet for a new day (no `existing`) or a record; completes once it has closed,
// after invalidating the project's records.
QCoro::Task<void> showMobileDailyDiaryEditor(QWidget* context, ProviderContainer& container, projects::Project project,
                                             QList<actions::ProjectActionItem> records, MobileDailyDiaryReportPreset preset,
                                             std::optional<actions::ProjectActionItem> existing);

} // namespace corvane::mobile
