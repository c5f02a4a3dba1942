#pragma once

#include "features/programme/domain/planner_enums.h"
#include "features/programme/domain/trade_style.h"

#include <QList>
#include <QString>

#include <optional>

// The names and choices the trade key shows for a trade's look.
namespace corvane::programme {

// "Solid bar", "Diagonal hatch", ...: on the style button and in the picker's summary.
QString tradePatternStyleName(BarPattern pattern);
// "Solid", "Hatch", ...: on the picker's pattern chips.
QString tradePatternChipLabel(BarPattern pattern);
// Every pattern in declaration order.
const QList<BarPattern>& allBarPatterns();
// The 37 colours of the style picker, in order (ARGB).
const QList<quint32>& tradeStylePalette();

// The name of the first trade of the key whose name differs from the trade's; none when every
// trade of the key has that name (so deleting it is not offered).
std::optional<QString> otherTradeName(const QList<TradeStyle>& key, const TradeStyle& trade);

} // namespace corvane::programme
