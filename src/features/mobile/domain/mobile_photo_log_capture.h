#pragma once

#include "features/actions/domain/project_action_item.h"

#include <QList>
#include <QString>

// Names and texts of a photo capture linked to a site visit.
namespace corvane::mobile {

// "Week " + one more than the highest week number in the titles of the site reports and
// photo-log records (a title without one counts 0).
QString suggestMobilePhotoLogName(const QList<actions::ProjectActionItem>& records);

// "Week <n>" for a visit with a week number, else its title.
QString mobilePhotoLogVisitLabel(const actions::ProjectActionItem& visit);

// The closing message of a batch of `total` photos of which `saved` were saved.
QString mobilePhotoLogResultText(int saved, int total, const QString& visitLabel);

} // namespace corvane::mobile
