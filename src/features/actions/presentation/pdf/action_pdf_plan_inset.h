#pragma once

#include "core/pdf/pdf_node.h"
#include "features/actions/media/snag_plan_inset.h"

#include <QColor>

// The zoomed plan picture of a snag with its numbered marker, as record documents print it. The
// colour is the snag's state colour (actionPdfSnagMarkerColour).
namespace corvane::actions {

// A full-width panel: the picture fitted to 250 × 106 pt and framed, with a 20 pt marker; beside
// it "Zoomed plan location" under a bar in the colour, the inset's title (at most 3 lines) and an
// 18 pt marker with "Marker <n>".
pdf::NodePtr actionPdfPlanInset(const SnagPlanInset& inset, const QColor& colour);
// A panel for a narrow column: a heading row (bar, "Zoomed plan location" over the title of at
// most 2 lines, an 18 pt marker at the right) over the picture fitted to 222 × 250 pt on white,
// framed, with a 22 pt marker.
pdf::NodePtr actionPdfPlanPortraitInset(const SnagPlanInset& inset, const QColor& colour);

} // namespace corvane::actions
