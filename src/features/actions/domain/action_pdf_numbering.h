#pragma once

#include "features/actions/domain/project_action_item.h"

#include <QHash>
#include <QList>
#include <QString>

// How record documents number the records of a report: by position in the report's own order,
// so a survey or snag list reads 1, 2, 3 whatever the stored references are.
namespace corvane::actions {

// Record id to its 1-based position in the ordered records.
using ActionPdfReportNumberMap = QHash<QString, int>;

ActionPdfReportNumberMap actionPdfReportNumberMap(const QList<ProjectActionItem>& orderedItems);
// The record's position in the map; a record outside it keeps its display number.
int actionPdfReportNumber(const ProjectActionItem& item, const ActionPdfReportNumberMap& numbers);
// The leading ASCII letters of the display reference upper-cased, "-" and the report number
// padded to at least three digits ("ss-017" fourth in its report: "SS-004"); a display reference
// that does not begin with a letter is kept as it is.
QString actionPdfReportReference(const ProjectActionItem& item, const ActionPdfReportNumberMap& numbers);

} // namespace corvane::actions
