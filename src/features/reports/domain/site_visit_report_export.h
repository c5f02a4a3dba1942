#pragma once

#include "core/time/date_time.h"
#include "features/actions/domain/project_action_item.h"
#include "features/projects/domain/project.h"
#include "features/reports/domain/site_visit_report_kind.h"

#include <QString>

#include <optional>

// The register entry of a visit document opened from the history: its file name, titles and who
// it was issued to and by.
namespace corvane::reports {

struct SiteVisitReportExportFields {
    QString fileName;
    std::optional<QString> issuedTo;
    QString reference;
    QString reportType;
    QString title;
    std::optional<QString> issuedBy;
    DateTime periodStart;
    DateTime periodEnd;
};

// Lower-case letters and digits with single dashes between runs; "corvane" when nothing is left.
QString siteVisitSlug(const QString& text);
// "Week <n>", else the raised date as dd.MM.yyyy.
QString siteVisitLabel(const actions::ProjectActionItem& visit);
// None for the progress summary, which its own flow registers.
std::optional<SiteVisitReportExportFields> siteVisitReportExportFields(const projects::Project& project,
                                                                       const actions::ProjectActionItem& visit,
                                                                       SiteVisitReportKind kind);

} // namespace corvane::reports
