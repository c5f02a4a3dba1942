#pragma once

#include "core/pdf/pdf_node.h"
#include "features/programme/domain/programme_task.h"

#include <QList>

// The programme table of one page: the three heading rows over the table columns and the dated
// timeline, then the page's rows with their bars, today line, connectors and shut-down blocks.
namespace corvane::reports {

struct ProgrammePdfDocumentFigures;

pdf::NodePtr programmePdfTable(const QList<programme::ProgrammeTask>& pageRows,
                               const ProgrammePdfDocumentFigures& figures);

// A heading cell of the table: dark (white text) or pale, text 5 pt in from the left.
pdf::NodePtr programmePdfHeadingCell(const QString& text, bool dark, double width, double height);

} // namespace corvane::reports
