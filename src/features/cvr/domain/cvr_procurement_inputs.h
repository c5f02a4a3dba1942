#pragma once

#include "core/json/json.h"
#include "core/money/money.h"

#include <QMap>
#include <QString>
#include <QStringList>

// What the procurement schedule of the statement document gives the CVR source synchronisation.
// Only rows that name no CVR line and whose trade is not hidden count: a row linked to a line is
// posted into that line by the schedule itself.
namespace corvane::cvr {

// The trade keys of those rows, each once, in row order; blank keys dropped.
QStringList procurementTradeKeysFromCommercial(const Json& document);
// The placed order totals of those rows per trade key.
QMap<QString, Money> procurementOrderValuesFromCommercial(const Json& document);

} // namespace corvane::cvr
