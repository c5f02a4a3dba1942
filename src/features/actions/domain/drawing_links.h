#pragma once

#include "core/time/date_time.h"
#include "features/actions/domain/action_drawing_record.h"
#include "features/actions/domain/project_action_item.h"

#include <QList>
#include <QString>

// How snags and survey records are placed on a drawing, and how they are taken off it when the
// drawing goes. A record points at a drawing through its linkedCommercialReference or the
// "drawing_id" of its metadata entry, holding the drawing's id or its reference.
namespace corvane::actions {

// A snag whose link or snag-meta drawing id is `drawingId` (links compared trimmed).
bool snagUsesDrawing(const ProjectActionItem& item, const QString& drawingId);
// A site survey whose link or site-survey-meta drawing id is `drawingId`.
bool siteSurveyUsesDrawing(const ProjectActionItem& item, const QString& drawingId);

// The snags (Snag drawings) or surveys (SiteSurvey drawings) among `records` placed on `drawing`
// by its id or by its reference, in list order.
QList<ProjectActionItem> recordsUsingDrawing(const QList<ProjectActionItem>& records, const ProjectActionItem& drawing,
                                             ActionDrawingKind kind);

// The snag off its drawing: its snag-meta entries replaced by one at the end of the journal that
// keeps only the list, sketch and completion evidence (none when nothing is left), so its place,
// plan pictures and drawing go; the link emptied and updatedAt `now`. Nothing is saved.
ProjectActionItem snagWithoutDrawing(const ProjectActionItem& snag, const DateTime& now);
// The survey off its drawing: only the drawing id leaves its site-survey-meta entry (rewritten at
// the end, none when nothing is left), so it keeps its location and plan picture; the link
// emptied and updatedAt `now`.
ProjectActionItem siteSurveyWithoutDrawing(const ProjectActionItem& survey, const DateTime& now);

} // namespace corvane::actions
