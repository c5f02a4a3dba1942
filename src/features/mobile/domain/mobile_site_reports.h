#pragma once

#include "features/actions/domain/project_action_item.h"

#include <QString>

#include <optional>

// Site meeting and visit reports among a project's site records: which records are reports and
// the order every list of them takes. The desktop's visit rules (reports feature) differ.
namespace corvane::mobile {

// Tagged exactly "site-report", or the category lower-cased is "site meeting report".
bool isMobileSiteReport(const actions::ProjectActionItem& record);
// The digits of the first "SN-<digits>" (any case) in the trimmed text; none otherwise.
std::optional<qint64> siteNoteNumberFromText(const std::optional<QString>& text);
// The week in the title, else the details, else the reference; else the reference's "SN-" number.
std::optional<qint64> mobileSiteReportWeekNumber(const actions::ProjectActionItem& report);
// Negative when `a` lists first: the higher of two differing week numbers, a report with a week
// before one without, then the later raised day (date part as held), then the later creation.
int compareMobileSiteReports(const actions::ProjectActionItem& a, const actions::ProjectActionItem& b);

} // namespace corvane::mobile
