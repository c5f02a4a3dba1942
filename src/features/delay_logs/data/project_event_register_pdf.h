#pragma once

// The Project Event Register PDF: the project's potential events and formal submissions on
// flowing A4 pages, each with the project header first and the footer "Page n of m". Linked
// commercial items and potential delay signals are not in it.

#include "features/actions/domain/project_action_item.h"
#include "features/delay_logs/domain/delay_eot_state.h"
#include "features/programme/title_defaults/programme_title_defaults.h"
#include "features/projects/domain/project.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace corvane::delay_logs {

// `potentialEvents` in the order given (the page passes them newest first), `events` in document
// order; generated at the process clock's now. Throws when the PDF cannot be written.
QByteArray buildProjectEventRegisterPdf(const programme::ProgrammeTitleDefaults& defaults,
                                        const QList<actions::ProjectActionItem>& potentialEvents,
                                        const projects::Project& project, const QList<DelayEotEvent>& events);

// "<slug of the project name>-project-event-register.pdf"
QString projectEventRegisterFileName(const QString& projectName);

} // namespace corvane::delay_logs
