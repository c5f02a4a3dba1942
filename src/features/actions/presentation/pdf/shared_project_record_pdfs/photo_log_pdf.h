#pragma once

#include "core/pdf/pdf_document.h"
#include "features/actions/domain/project_action_item.h"
#include "features/programme/title_defaults/programme_title_defaults.h"
#include "features/projects/domain/project.h"

#include <QByteArray>
#include <QList>

#include <qcoro/qcorotask.h>

namespace corvane::actions {

// Every photo of `photoRecords` in captioned tiles, newest day first, four (or two, when one is
// portrait) to a page, then their notes in full. `projectRecords` only name the visit: callers
// documenting one visit put its report first. Throws the repository's unresolved-media error
// when a photo record still holds a stored reference.
pdf::Document sharedPhotoLogDocument(const QList<ProjectActionItem>& projectRecords, const programme::ProgrammeTitleDefaults& defaults,
                                     const projects::Project& project, const QList<ProjectActionItem>& photoRecords);
// The same document's bytes.
QCoro::Task<QByteArray> buildSharedPhotoLogPdf(QList<ProjectActionItem> projectRecords, programme::ProgrammeTitleDefaults defaults,
                                               projects::Project project, QList<ProjectActionItem> photoRecords);

} // namespace corvane::actions
