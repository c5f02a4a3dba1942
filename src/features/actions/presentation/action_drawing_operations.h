#pragma once

#include "features/actions/domain/action_drawing_record.h"
#include "features/actions/domain/project_action_item.h"
#include "features/projects/domain/project.h"

#include <QList>

#include <qcoro/qcorotask.h>

#include <optional>

class QWidget;

namespace corvane {
class ProviderContainer;
}

// The records page's commands for the drawings snags and survey records are placed on. Each asks
// the user over `context` (the page), writes through the project's record repository and then
// has the project's record list fetched again. Messages go to `context`'s window, and only while
// it is still shown; writes the user started still finish when it has gone.
namespace corvane::actions {

// Lets the user choose a PDF or picture and adds it as a drawing of `kind`, confirming "<file name>
// added to ...". Answers the created record; none when no file was chosen or the upload failed
// (then "Drawing upload failed: " or "Survey drawing upload failed: " and the reason is shown).
QCoro::Task<std::optional<ProjectActionItem>> addActionDrawing(QWidget* context, ProviderContainer& container,
                                                               ActionDrawingKind kind, projects::Project project,
                                                               QList<ProjectActionItem> records);

// Asks for a new name and saves it trimmed. Answers the saved record; none when cancelled, blank,
// unchanged or refused (a refusal is shown).
QCoro::Task<std::optional<ProjectActionItem>> renameActionDrawing(QWidget* context, ProviderContainer& container,
                                                                  ActionDrawingKind kind, projects::Project project,
                                                                  ProjectActionItem drawing);

// Asks to delete the drawing, naming how many records are placed on it; on "Delete" saves each of
// them unlinked, one after another, then deletes the drawing and confirms "<title> deleted from
// ...". Answers whether the drawing was deleted. A failed save or delete stops there without a
// message: records already unlinked stay unlinked and the drawing stays.
QCoro::Task<bool> deleteActionDrawing(QWidget* context, ProviderContainer& container, ActionDrawingKind kind,
                                      projects::Project project, ProjectActionItem drawing,
                                      QList<ProjectActionItem> records);

inline QCoro::Task<std::optional<ProjectActionItem>> addSnagDrawing(QWidget* context, ProviderContainer& container,
                                                                    projects::Project project,
                                                                    QList<ProjectActionItem> records) {
    return addActionDrawing(context, container, ActionDrawingKind::Snag, std::move(project), std::move(records));
}
inline QCoro::Task<std::optional<ProjectActionItem>> addSiteSurveyDrawing(QWidget* context, ProviderContainer& container,
                                                                          projects::Project project,
                                                                          QList<ProjectActionItem> records) {
    return addActionDrawing(context, container, ActionDrawingKind::SiteSurvey, std::move(project), std::move(records));
}
inline QCoro::Task<std::optional<ProjectActionItem>> renameSnagDrawing(QWidget* context, ProviderContainer& container,
                                                                       projects::Project project, ProjectActionItem drawing) {
    return renameActionDrawing(context, container, ActionDrawingKind::Snag, std::move(project), std::move(drawing));
}
inline QCoro::Task<std::optional<ProjectActionItem>> renameSiteSurveyDrawing(QWidget* context, ProviderContainer& container,
                                                                             projects::Project project,
                                                                             ProjectActionItem drawing) {
    return renameActionDrawing(context, container, ActionDrawingKind::SiteSurvey, std::move(project), std::move(drawing));
}
inline QCoro::Task<bool> deleteSnagDrawing(QWidget* context, ProviderContainer& container, projects::Project project,
                                           ProjectActionItem drawing, QList<ProjectActionItem> records) {
    return deleteActionDrawing(context, container, ActionDrawingKind::Snag, std::move(project), std::move(drawing),
                               std::move(records));
}
inline QCoro::Task<bool> deleteSiteSurveyDrawing(QWidget* context, ProviderContainer& container, projects::Project project,
                                                 ProjectActionItem drawing, QList<ProjectActionItem> records) {
    return deleteActionDrawing(context, container, ActionDrawingKind::SiteSurvey, std::move(project), std::move(drawing),
                               std::move(records));
}

} // namespace corvane::actions
