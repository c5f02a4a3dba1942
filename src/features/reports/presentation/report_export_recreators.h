#pragma once

#include "features/actions/domain/project_action_item.h"
#include "features/issued_documents/domain/report_export_log_entry.h"
#include "features/projects/domain/project.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace corvane::backend {
class SupabaseClient;
}

// Rebuilding an issued PDF that has no fingerprint and no copy anywhere, from the project's
// current records. Each report type that can be rebuilt registers how: its source records are
// chosen and its document built by the feature that issues it. A type nobody registered cannot be
// rebuilt, and the reprint then tells the user to issue it again from its report section.
namespace corvane::reports {

// What a rebuild works from: the entry, the project as it now stands and its site records, and
// the client the company's branding is read through (none: the built-in branding).
struct ReportExportRecreateInput {
    issued_documents::ReportExportLogEntry entry;
    projects::Project project;
    QList<actions::ProjectActionItem> siteRecords;
    backend::SupabaseClient* client = nullptr;
    // The records with their stored photos loaded, for a document (the project's list can still
    // hold them as stored references); unset leaves them as they are.
    std::function<QCoro::Task<QList<actions::ProjectActionItem>>(QList<actions::ProjectActionItem>)> resolveMedia;
};

// The rebuilt document, or none when the project has no source records for it.
using ReportExportRecreator = std::function<QCoro::Task<std::optional<QByteArray>>(ReportExportRecreateInput input)>;

// Which report types a recreator rebuilds ("Potential Event Record" exactly, or every type
// starting with "Site Survey").
struct ReportExportRecreatorMatch {
    QString reportType;
    bool matchesPrefix = false;

    bool matches(const QString& type) const {
        return matchesPrefix ? type.startsWith(reportType) : type == reportType;
    }
};

// Registers (or replaces) how one report type is rebuilt, for the process.
void registerReportExportRecreator(const ReportExportRecreatorMatch& match, ReportExportRecreator recreator);
// Forgets every registration, the built-in ones the process starts with too (tests).
void clearReportExportRecreatorsForTesting();
// The registered recreator of `reportType`, or none: such entries cannot be rebuilt.
std::optional<ReportExportRecreator> reportExportRecreatorFor(const QString& reportType);

} // namespace corvane::reports
