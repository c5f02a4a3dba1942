#pragma once

#include "features/commercial/domain/commercial_statement.h"
#include "features/programme/title_defaults/programme_title_defaults.h"
#include "features/projects/domain/project.h"

#include <QByteArray>

namespace corvane::commercial {

// "Commercial Links Sent": every review link of the statement's issue log, oldest first, with
// the items it sent. Section, item, description and amounts are the snapshot's; status, client
// answer, reply time and contractor comment are the line's own while it still exists.
// Throws what the document engine throws.
QByteArray buildCommercialIssueLogPdf(const programme::ProgrammeTitleDefaults& defaults, const projects::Project& project,
                                      const CommercialStatement& statement);

} // namespace corvane::commercial
