#pragma once

#include "features/actions/domain/project_action_item.h"

#include <QList>

// What kind of site record a record is. Tags compare exactly; categories lower-cased.
namespace corvane::actions {

// Tag "snag-list" or category "snag".
bool isSnagItem(const ProjectActionItem& item);
// Tags "project-drawing" / "snag-drawing" or categories "project drawing" / "snag drawing".
bool isSnagDrawingItem(const ProjectActionItem& item);
// Tag "site-survey" or category "site survey".
bool isSiteSurveyItem(const ProjectActionItem& item);
// Tag "site-survey-drawing" or category "site survey drawing".
bool isSiteSurveyDrawingItem(const ProjectActionItem& item);
// Tag "daily-site-diary" or category "daily site diary".
bool isDailyDiaryItem(const ProjectActionItem& item);
// The client status, trimmed and lower-cased, is "signed off".
bool clientSignedOffSnag(const ProjectActionItem& item);
// The record holds a client answer to show: client comment or responder with text, a response
// time, a journal entry other than a "-meta" or "rfi-evidence" one, or a client status other than
// "pending" (lower-cased, untrimmed).
bool hasClientActionResponse(const ProjectActionItem& item);
// Whether the journal notes a value a merge replaced ("replaced-change" entries).
bool hasReplacedChangeNotes(const ProjectActionItem& item);

// Drawings a survey can be placed on: site-survey or snag drawings with at least one inline image
// photo, by title (plain text order, stable).
QList<ProjectActionItem> siteSurveySelectableDrawingItems(const QList<ProjectActionItem>& items);

} // namespace corvane::actions
