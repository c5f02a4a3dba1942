#pragma once

#include "features/issued_documents/domain/report_export_log_entry.h"
#include "features/programme/title_defaults/programme_title_defaults.h"
#include "features/projects/domain/project.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>

namespace corvane::reports {

// The client issue register: every listed issue of the project by day, newest day first and
// oldest issue first within a day, with reference, status, revision, recipient, size and
// fingerprint; A4 portrait, flowing over as many pages as it needs. `entries` are the listed
// entries, newest first; `printedAt` is the local time of printing.
QByteArray buildClientIssueRegisterPdf(const programme::ProgrammeTitleDefaults& defaults,
                                       const QList<issued_documents::ReportExportLogEntry>& entries,
                                       const projects::Project& project,
                                       const QDateTime& printedAt = QDateTime::currentDateTime());

} // namespace corvane::reports
