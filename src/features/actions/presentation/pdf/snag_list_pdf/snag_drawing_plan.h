#pragma once

#include "core/pdf/pdf_node.h"
#include "features/actions/domain/action_pdf_numbering.h"
#include "features/actions/domain/project_action_item.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QString>

// A snag list's drawing plan: the whole drawing with a numbered marker on each located snag, the
// plan key beside it and the snags' action log by trade under both. Every number printed is the
// snag's report number.
namespace corvane::actions {

// The block for `snags` on `drawing`; a zero-size block (no plan, key or log) when the drawing's
// first inline picture is missing or does not decode.
pdf::NodePtr actionPdfFullSnagPlan(const ProjectActionItem& drawing, const ActionPdfReportNumberMap& numbers,
                                   const QList<ProjectActionItem>& snags, const QDate& today);

// The first eight snags by snag number, each with its marker, report reference and RAG, details
// (or title) and trade; then how many more the trade log holds.
pdf::NodePtr actionPdfSnagPlanKey(const QList<ProjectActionItem>& snags, const ActionPdfReportNumberMap& numbers,
                                  const QDate& today);

// "Snag action log by trade": a strip and a table (No., Action required, Location, Due, Status)
// per trade, 600 pt wide.
pdf::NodePtr actionPdfSnagTradeLog(const QList<ProjectActionItem>& snags, const ActionPdfReportNumberMap& numbers,
                                   const QDate& today);

// A trade log cell in 8 pt: with `boldFirstLine` and two lines or more, the first line bold over
// the rest, each cut to one line; else the text cut to two lines.
pdf::NodePtr actionPdfTradeLogCell(const QString& text, bool boldFirstLine = false);
// An 18 pt disc in `colour` with the number in white bold type, centred in its cell.
pdf::NodePtr actionPdfTradeLogMarkerCell(int number, const QColor& colour);

} // namespace corvane::actions
