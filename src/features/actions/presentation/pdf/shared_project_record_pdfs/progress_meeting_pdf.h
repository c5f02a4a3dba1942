#pragma once

#include "core/pdf/pdf_document.h"
#include "features/actions/domain/project_action_item.h"
#include "features/programme/title_defaults/programme_title_defaults.h"
#include "features/projects/domain/project.h"

#include <QByteArray>
#include <QList>

#include <qcoro/qcorotask.h>

namespace corvane::actions {

// The minutes of the latest site meeting: open actions by owner (with those carried forward from
// earlier visits), then one card per record by category with its photos in pairs. Throws the
// repository's unresolved-media error when a selected record still holds a stored reference.
pdf::Document sharedProgressMeetingDocument(const QList<ProjectActionItem>& projectRecords, const programme::ProgrammeTitleDefaults& defaults,
                                            const projects::Project& project, const QList<ProjectActionItem>& selectedRecords);
// The same document's bytes.
QCoro::Task<QByteArray> buildSharedProgressMeetingPdf(QList<ProjectActionItem> projectRecords,
                                                      programme::ProgrammeTitleDefaults defaults, projects::Project project,
                                                      QList<ProjectActionItem> selectedRecords);

} // namespace corvane::actions
