#pragma once

#include "core/pdf/pdf_node.h"

// The parts of a programme page around its table: the header (full, or compact on narrow
// portrait pages), the first page's focus strip and the trade key.
namespace corvane::reports {

struct ProgrammePdfDocumentFigures;

pdf::NodePtr programmePdfHeader(const ProgrammePdfDocumentFigures& figures, int page, int pages);
pdf::NodePtr programmePdfFocusStrip(const ProgrammePdfDocumentFigures& figures);
// None when there is no trade and no period to list; periods only where asked (the first page).
pdf::NodePtr programmePdfTradeKey(const ProgrammePdfDocumentFigures& figures, bool withPeriods);

} // namespace corvane::reports
