#pragma once

#include "features/programme/domain/planner_enums.h"

#include <QList>
#include <QString>

namespace corvane::programme {

// One entry of a programme's trade key: the colour and fill of the bars of a trade.
struct TradeStyle {
    QString name;
    quint32 color = 0; // 32-bit ARGB
    BarPattern pattern = BarPattern::solid;

    friend bool operator==(const TradeStyle&, const TradeStyle&) = default;
};

// The built-in trade key: 33 trades in display order.
const QList<TradeStyle>& defaultTradeKey();

// How a row whose trade was removed is shown: no trade, grey, solid.
inline const QString kUnassignedTrade;
constexpr quint32 kUnassignedTradeColor = 0xFF94A3B8;
constexpr BarPattern kUnassignedTradePattern = BarPattern::solid;

// The colours summary rows take in turn (ARGB), twelve entries.
const QList<quint32>& summaryPastelPalette();

// A stored or typed pattern name: trimmed, lower-cased, "-" and blanks read as "_", with the
// aliases users and older documents write ("chequered", "timber", "m&e", "hvac", ...);
// anything unknown, empty or absent is solid.
BarPattern patternFromName(const QString& name);

} // namespace corvane::programme
