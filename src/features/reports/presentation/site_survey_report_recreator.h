#pragma once

#include "features/reports/presentation/report_export_recreators.h"

// Issued site survey reports (every type starting with "Site Survey") rebuilt from the project's
// survey and survey drawing records as they now stand.
namespace corvane::reports {

inline const ReportExportRecreatorMatch kSiteSurveyRecreatorMatch{QStringLiteral("Site Survey"), true};

// None when the project has no survey records left; the document keeps the entry's title.
ReportExportRecreator siteSurveyReportRecreator();
void registerSiteSurveyReportRecreator();

} // namespace corvane::reports
