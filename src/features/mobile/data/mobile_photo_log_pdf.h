#pragma once

#include "features/actions/domain/project_action_item.h"
#include "features/mobile/domain/mobile_photo_log.h"
#include "features/projects/domain/project.h"

#include <QByteArray>
#include <QList>

#include <qcoro/qcorotask.h>

#include <optional>

// The photo log document of a set of photo entries.
namespace corvane::mobile {

// Every photo of the entries' records (each record once, the first of an id winning), labelled
// by the visit report when one is given, on the workspace's report defaults. With `download`
// the bytes are previewed as "<slug>-photo-log.pdf" and entered in the register as "Photo Log".
// The builder's refusal (a photo still a stored reference) is thrown before anything is shown
// or registered.
QCoro::Task<QByteArray> buildSharedMobilePhotoLogPdf(projects::Project project, QList<MobilePhotoLogEntry> entries,
                                                     std::optional<actions::ProjectActionItem> visitReport,
                                                     bool download = true);

} // namespace corvane::mobile
