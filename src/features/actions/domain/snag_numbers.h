#pragma once

#include "features/actions/domain/project_action_item.h"

#include <QList>
#include <QString>

#include <optional>

// How snags are numbered, ordered and filed, and which drawing a snag is placed on. Cards, snag
// lists, record documents and the client review page all list snags by these rules.
namespace corvane::actions {

// The first run of digits in the display reference as a number ("SG-007" is 7, "SNAG-12-B" 12);
// 1 when there is none.
int snagDisplayNumber(const ProjectActionItem& item);

// Negative, zero or positive: by display number, then display reference as text.
int snagNumberSort(const ProjectActionItem& a, const ProjectActionItem& b);
inline bool snagNumberLess(const ProjectActionItem& a, const ProjectActionItem& b) { return snagNumberSort(a, b) < 0; }

// Negative, zero or positive: earliest due date first, undated snags after all dated ones, ties
// by display reference as text.
int desktopSnagSort(const ProjectActionItem& a, const ProjectActionItem& b);
inline bool desktopSnagLess(const ProjectActionItem& a, const ProjectActionItem& b) { return desktopSnagSort(a, b) < 0; }

// The area a snag is filed under: its linked programme activity; else the name after "room",
// "area" or "zone" in its title or details (any case), cut to 36 characters; else
// "Unallocated area".
QString snagArea(const ProjectActionItem& item);

// The drawings a snag can be placed on (snag, project and site survey drawings), in list order.
QList<ProjectActionItem> snagSelectableDrawingItems(const QList<ProjectActionItem>& items);

// The drawing a snag points to: its linked commercial reference, trimmed, or else the snag
// metadata's drawing id. None when neither is set.
std::optional<QString> snagDrawingLink(const ProjectActionItem& snag);
// The first selectable drawing whose id or display reference equals the link.
std::optional<ProjectActionItem> snagDrawingForLink(const QString& link, const QList<ProjectActionItem>& items);
// The drawing's picture: its first photo that is an image data URL.
std::optional<QString> drawingPicture(const ProjectActionItem& drawing);

} // namespace corvane::actions
