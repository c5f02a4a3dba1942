#pragma once

#include "features/issued_documents/data/report_export_local_list.h"

#include <QString>

namespace corvane::testing {

// How many of the project's issued documents this device has sent to the shared register, of
// `reportType` when one is given. An issue's upload runs on after its PDF is shown: a test waits
// for it, so the upload does not run into the teardown that frees the client it sends through.
inline int uploadedIssuedDocuments(const QString& projectId, const QString& reportType = {}) {
    int count = 0;
    for (const issued_documents::ReportExportLogEntry& entry : issued_documents::loadLocalReportExportEntries(projectId)) {
        count += entry.remoteId().has_value() && (reportType.isEmpty() || entry.reportType() == reportType);
    }
    return count;
}

} // namespace corvane::testing
