#pragma once

// What kind of site record a record is, as the dashboard's project-control figures and its inbox
// count them. Tags compare exactly. The snag test keeps blanks around the category ("snag" only),
// while the diary and survey tests trim it, unlike the site records' own tests.

#include "features/actions/domain/project_action_item.h"

namespace corvane::dashboard {

// Tagged "snag-list", or of category "snag" in any case (untrimmed).
bool isDashboardSnagItem(const actions::ProjectActionItem& item);
// Tagged "daily-site-diary", or of category "daily site diary" (trimmed, any case).
bool isDashboardDailyDiaryItem(const actions::ProjectActionItem& item);
// Tagged "site-survey", or of category "site survey" (trimmed, any case).
bool isDashboardSiteSurveyItem(const actions::ProjectActionItem& item);
// Of category "h&s", "health & safety" or "health and safety" (trimmed, any case).
bool isDashboardHealthSafetyItem(const actions::ProjectActionItem& item);
// Of category "site meeting report" (trimmed, any case).
bool isDashboardSiteMeetingReportItem(const actions::ProjectActionItem& item);
// "rfi" anywhere in the category, reference, source, title and tags, or a display reference
// starting with "rfi", in any case.
bool isDashboardRfiItem(const actions::ProjectActionItem& item);
// Of category "action" or "rfi" (trimmed, any case), or an RFI as above.
bool isDashboardActionOrRfiItem(const actions::ProjectActionItem& item);
// A potential event or early warning: the delay log's own test.
bool isDashboardEarlyWarningItem(const actions::ProjectActionItem& item);
// The client status reads "signed off" once trimmed, in any case.
bool isDashboardSignedOffSnag(const actions::ProjectActionItem& item);

} // namespace corvane::dashboard
