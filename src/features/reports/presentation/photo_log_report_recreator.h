#pragma once

#include "features/reports/presentation/report_export_recreators.h"

// Issued photo logs ("Photo Log Report") rebuilt from the project's photo records as they now
// stand.
namespace corvane::reports {

inline const ReportExportRecreatorMatch kPhotoLogRecreatorMatch{QStringLiteral("Photo Log Report"), false};

// None when the project has no photo records left; every photo record is shown once, in the
// order of the photo log's entries, with the company's branding.
ReportExportRecreator photoLogReportRecreator();
void registerPhotoLogReportRecreator();

} // namespace corvane::reports
