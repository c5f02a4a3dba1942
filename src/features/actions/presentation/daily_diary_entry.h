#pragma once

#include "features/actions/domain/project_action_item.h"
#include "features/projects/domain/project.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

class QWidget;

namespace corvane {
class ProviderContainer;
}

namespace corvane::actions {

// Writes a day's diary entry through its dialog: a new record of the project (taking the next
// DSD reference of `items`, prompt 1 prefilled from `quickTitle`), or `editing` rewritten. Saves
// nothing when nothing is answered and no photo is held, and says so. A refused write shows
// "The record could not be saved. Please try again." over `page`, so the answers never vanish
// without a word. True when the record was written (or queued by the store).
QCoro::Task<bool> addDailyDiaryEntry(QWidget* page, ProviderContainer& container, projects::Project project,
                                     QList<ProjectActionItem> items, std::optional<ProjectActionItem> editing,
                                     QString quickTitle);

} // namespace corvane::actions
