#pragma once

#include "features/issued_documents/domain/report_export_log_entry.h"

#include <QString>

#include <optional>

// Texts that the issue log panel and the client issue register show for an entry.
namespace corvane::reports {

// The entry's period in local dates: "01 Apr 2026 - 30 Apr 2026", "From <start>", "To <end>";
// absent without either date.
std::optional<QString> reportExportPeriod(const issued_documents::ReportExportLogEntry& entry);

// The stored size, else the size of the copy on this device: "512 bytes", "1.5 KB", "2.0 MB";
// absent when neither is known or it is not above 0.
std::optional<QString> reportExportFileSize(const issued_documents::ReportExportLogEntry& entry);

} // namespace corvane::reports
