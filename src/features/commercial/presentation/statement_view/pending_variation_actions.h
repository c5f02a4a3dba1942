#pragma once

#include "features/actions/domain/project_action_item.h"
#include "features/commercial/domain/commercial_statement.h"

#include <QList>
#include <QString>

// Which site records still wait to be taken into the statement as variations.
namespace corvane::commercial {

// Trimmed, lower case, every run of white space one space.
QString normaliseVariationMatchText(const QString& text);
// Never a record tagged exactly "qs-removed-variation"; else category "variation" or
// "commercial" (trimmed, any case), or a display reference beginning "var" (any case).
bool isVariationAction(const actions::ProjectActionItem& record);
// The open variation records that no line already holds (by source record id, linked commercial
// reference, reference against a line's item or B/Q ref, or title against a line's description),
// oldest raised first; records raised at the same time keep their order.
QList<actions::ProjectActionItem> pendingVariationActions(const QList<actions::ProjectActionItem>& records,
                                                          const CommercialLines& variations);

} // namespace corvane::commercial
