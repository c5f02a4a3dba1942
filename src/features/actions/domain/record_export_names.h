#pragma once

#include "features/actions/domain/record_sections.h"

#include <QString>

#include <optional>

// The file names of a project's record documents and registers.
namespace corvane::actions {

// The project name's slug, "-", the section's slug, then "-" and the slug of `suffix` when it is
// not blank, then ".pdf" ("riverside-depot-daily-site-diary-2026-03-02.pdf").
QString recordPdfFileName(const QString& projectName, const RecordSection& section,
                          const std::optional<QString>& suffix = std::nullopt);
// The project name's slug, "-", the section's slug, ".csv".
QString recordCsvFileName(const QString& projectName, const RecordSection& section);

} // namespace corvane::actions
