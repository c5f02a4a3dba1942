#pragma once

#include "core/pdf/pdf_box.h"
#include "core/pdf/pdf_node.h"
#include "features/actions/domain/project_action_item.h"

#include <QDate>
#include <QList>

// The card that shows one site record in a record document: identity, tags, detail chips, notes,
// photos and, for a snag, its plan location and sketch.
namespace corvane::actions {

// The card of `item`, kept whole on one page and followed by 7 pt of room. `contextRecords` are
// the report's drawings (a snag's plan inset is cut from the one it is linked to). A card that
// does not fit in what is left of a page starts the next one; one taller than a whole page then
// flows on over the next pages, cut between its blocks or inside its long texts, so nothing is
// clipped or lost. `today` decides what is overdue; the overload takes the process clock's.
pdf::NodePtr actionPdfReportCard(const ProjectActionItem& item, const QList<ProjectActionItem>& contextRecords,
                                 const QDate& today);
pdf::NodePtr actionPdfReportCard(const ProjectActionItem& item, const QList<ProjectActionItem>& contextRecords);

// The card's frame (actionPdfCardFrame) with its radius and padding.
pdf::BoxStyle actionPdfReportCardFrameStyle(const ProjectActionItem& item, const QDate& today);

} // namespace corvane::actions
