#pragma once

#include "features/actions/domain/project_action_item.h"
#include "features/mobile/domain/mobile_drawings.h"
#include "features/projects/domain/project.h"

#include <QColor>
#include <QList>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace corvane {
class ProviderContainer;
}

namespace corvane::mobile {

// Asks for a drawing's new name; the stored record with it, or nothing when cancelled or blank.
QCoro::Task<std::optional<actions::ProjectActionItem>> renameMobileSnagDrawing(QWidget* screen,
                                                                             ProviderContainer* container,
                                                                             MobileSnagDrawing drawing);
// Asks, then deletes the drawing and stores the unlinked snags (survey items) that used it. True
// when the drawing was deleted. The delete goes first: when it fails nothing has changed.
QCoro::Task<bool> deleteMobileSnagDrawing(QWidget* screen, ProviderContainer* container, projects::Project project,
                                          MobileSnagDrawing drawing, QList<actions::ProjectActionItem> records);
QCoro::Task<bool> deleteMobileSiteSurveyDrawing(QWidget* screen, ProviderContainer* container,
                                                projects::Project project, MobileSnagDrawing drawing,
                                                QList<actions::ProjectActionItem> records);

// One drawing: thumbnail (opens the preview), title, linked count and the "Plan options" menu.
class MobileSnagDrawingLibraryTile final : public QWidget {
    Q_OBJECT
public:
    MobileSnagDrawingLibraryTile(MobileSnagDrawing drawing, int linkedCount, std::function<void()> rename,
                                 std::function<void()> remove, QWidget* parent = nullptr);
};

// The sheet body: a tile per drawing, or the empty panel, and the add button.
class MobileSnagDrawingLibrary final : public QWidget {
    Q_OBJECT
public:
    MobileSnagDrawingLibrary(QList<MobileSnagDrawing> drawings, std::function<int(const MobileSnagDrawing&)> linkedCount,
                             std::function<void()> add, std::function<void(const MobileSnagDrawing&)> rename,
                             std::function<void(const MobileSnagDrawing&)> remove, QWidget* parent = nullptr);
};

// Opens the "Floor Plans" (or "Site Survey drawings") sheet; done when it closes.
QCoro::Task<void> showMobileSnagDrawingManager(QWidget* context, ProviderContainer* container, projects::Project project,
                                               QList<actions::ProjectActionItem> records,
                                               QList<actions::ProjectActionItem> snags);
QCoro::Task<void> showMobileSiteSurveyDrawingManager(QWidget* context, ProviderContainer* container,
                                                     projects::Project project,
                                                     QList<actions::ProjectActionItem> records,
                                                     QList<actions::ProjectActionItem> surveyItems);

// Fills the hub's floor plans hook.
void registerMobileSnagDrawingManagerHook();

} // namespace corvane::mobile
