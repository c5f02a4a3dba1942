#pragma once

#include "core/time/date_time.h"
#include "features/programme/domain/trade_style.h"

#include <QList>
#include <QString>

#include <optional>

// The company's standard trade template: a trade key kept for future programmes.
namespace corvane::programme {

// "No works" in any case: kept in a programme, never in a template.
bool isNoWorksTrade(const QString& name);

// A stored template. Version 2 gives its trades alone (possibly none); version 1, no version or a
// bare list adds its trades to the built-in key (built-in trades keep their own style). Entries
// without a name, named "No works" or without a whole-number colour (decimal or "0x" hex) are
// skipped, as are repeats of a name ignoring case; "Mastic" and "Silicone / Mastic" read as
// "Silicone". None for blank or undecodable text, a version that is no integer, or no trade list.
std::optional<QList<TradeStyle>> decodeTradeTemplate(const std::optional<QString>& text);

// The version 2 template of the key, "No works" left out, stamped with the moment (in UTC).
QString tradeTemplateText(const QList<TradeStyle>& trades, const DateTime& updatedAt);

} // namespace corvane::programme
