#pragma once

#include "core/pdf/pdf_flex.h"
#include "core/pdf/pdf_node.h"

#include <QColor>
#include <QString>

#include <optional>

// The small blocks every record document is made of. Widths and colours are those all record
// documents share, so one document's tags and chips look like another's.
namespace corvane::actions {

// The text in bold 8 pt and `colour`, in a light grey box with a 0.6 pt border of that colour.
// As wide as its text inside wraps and rows.
pdf::NodePtr actionPdfTag(const QString& text, const QColor& colour);
// A 126 pt chip, light grey, with a 1 pt border in `colour` (else #CFD8DC): the label over the
// value in bold 8 pt (in `colour`, else #070B1F).
pdf::NodePtr actionPdfDetail(const QString& label, const QString& value, std::optional<QColor> colour = std::nullopt);
// Chips side by side, wrapping, 6 pt apart within and between runs.
pdf::NodePtr actionPdfDetailWrap(pdf::Nodes chips);
// A full-width box on #FAFAFA with the label over the text in 8 pt, and 5 pt of room below it.
pdf::NodePtr actionPdfLongText(const QString& label, const QString& text);
// A light grey box with the text in 9 pt.
pdf::NodePtr actionPdfEmptyState(const QString& text);
// A summary tile taking one equal share of its row: a 4 × 24 pt bar in `colour`, then the label
// over the value in bold 14 pt, on light grey.
pdf::RowItem actionPdfMetric(const QString& label, const QString& value, const QColor& colour);
// White bold 8 pt text for the cells of a dark heading row.
pdf::NodePtr actionPdfHeaderCell(const QString& text);

} // namespace corvane::actions
