#pragma once

#include "core/pdf/pdf_node.h"
#include "features/actions/domain/project_action_item.h"

#include <QDate>
#include <QList>

// The register body of a section report: metric tiles, the quick action list and the report
// grouped by day.
namespace corvane::actions {

// The open records by due date (none counts as 1 January 2099), equal dues in report order,
// at most `limit`.
QList<ProjectActionItem> quickActionRecords(const QList<ProjectActionItem>& reportRecords, qsizetype limit = 8);

pdf::Nodes actionRegisterPdfBody(const QList<ProjectActionItem>& reportRecords, const QList<ProjectActionItem>& contextRecords,
                                 bool includeCompleted, const QDate& today);

} // namespace corvane::actions
