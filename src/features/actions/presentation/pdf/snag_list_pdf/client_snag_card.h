#pragma once

#include "core/pdf/pdf_node.h"
#include "features/actions/domain/action_pdf_numbering.h"
#include "features/actions/domain/project_action_item.h"

#include <QDate>
#include <QList>

namespace corvane::actions {

// A snag as the client who signs it off reads it: marker, title, "Item n | Area | Owner | Due"
// and the decision chip; the trade's instruction, the client's response and the response history;
// beside them the zoomed plan location (searched over `drawings` and the snag) and the photos
// before and after; under them the sketch. A white box framed in #CFD8DC, 8 pt of room below.
pdf::NodePtr actionPdfClientSnagCard(const ProjectActionItem& snag, const QList<ProjectActionItem>& drawings,
                                     const ActionPdfReportNumberMap& numbers, const QDate& today);

} // namespace corvane::actions
