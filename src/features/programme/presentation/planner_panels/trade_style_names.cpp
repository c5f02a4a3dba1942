/*
 * Supplies the fixed wording, pattern list and colour list behind a trade's look, and the search
 * for a second trade name in the key. Nothing here holds changing state: the names come from
 * switches, and the two lists are built on first use and then shared by constant reference. A
 * pattern has to appear in both switches and in the pattern list to be named and offered
 * everywhere.
 */
#include "features/programme/presentation/planner_panels/trade_style_names.h"

namespace corvane::programme {

QString tradePatternStyleName(BarPattern pattern) {
    // There is no default case, so a compiler that warns about unhandled enumerators can point out
    // a pattern that has no name yet.
    switch (pattern) {
    case BarPattern::solid:
        return QStringLiteral("Solid bar");
    case BarPattern::hatched:
        return QStringLiteral("Diagonal hatch");
    case BarPattern::crossHatched:
        return QStringLiteral("Cross hatch");
    case BarPattern::dotted:
        return QStringLiteral("Dotted bar");
    case BarPattern::checkered:
        return QStringLiteral("Chequered bar");
    case BarPattern::brick:
        return QStringLiteral("Brick pattern");
    case BarPattern::wood:
        return QStringLiteral("Wood grain");
    case BarPattern::tile:
        return QStringLiteral("Tile grid");
    case BarPattern::water:
        return QStringLiteral("Water waves");
    case BarPattern::electric:
        return QStringLiteral("Electric bolt");
    case BarPattern::ducting:
        return QStringLiteral("Ducting ribs");
    case BarPattern::vertical:
        return QStringLiteral("Vertical stripes");
    case BarPattern::horizontal:
        return QStringLiteral("Horizontal stripes");
    }
    // Reached only by a value that matches no case, which yields a null string.
    return {};
}

// Shorter wording for the same pattern: hatched gives "Hatch" here and "Diagonal hatch" in
// tradePatternStyleName.
QString tradePatternChipLabel(BarPattern pattern) {
    switch (pattern) {
    case BarPattern::solid:
        return QStringLiteral("Solid");
    case BarPattern::hatched:
        return QStringLiteral("Hatch");
    case BarPattern::crossHatched:
        return QStringLiteral("Cross hatch");
    case BarPattern::dotted:
        return QStringLiteral("Dots");
    case BarPattern::checkered:
        return QStringLiteral("Chequered");
    case BarPattern::brick:
        return QStringLiteral("Brick");
    case BarPattern::wood:
        return QStringLiteral("Wood");
    case BarPattern::tile:
        return QStringLiteral("Tiles");
    case BarPattern::water:
        return QStringLiteral("Water");
    case BarPattern::electric:
        return QStringLiteral("Electric");
    case BarPattern::ducting:
        return QStringLiteral("Ducting");
    case BarPattern::vertical:
        return QStringLiteral("Vertical");
    case BarPattern::horizontal:
        return QStringLiteral("Horizontal");
    }
    return {};
}

const QList<BarPattern>& allBarPatterns() {
    static const QList<BarPattern> patterns = {
        BarPattern::solid,     BarPattern::hatched,  BarPattern::crossHatched, BarPattern::dotted,
        BarPattern::checkered, BarPattern::brick,    BarPattern::wood,         BarPattern::tile,
        BarPattern::water,     BarPattern::electric, BarPattern::ducting,      BarPattern::vertical,
        BarPattern::horizontal};
    return patterns;
}

const QList<quint32>& tradeStylePalette() {
    // The top byte of each entry is its alpha, FF throughout, so every colour is opaque. The first
    // entry equals the default newTradeColour of TradeSuitePanelInputs.
    static const QList<quint32> palette = {
        0xFF6C63FF, 0xFF4F46E5, 0xFF2563EB, 0xFF1D4ED8, 0xFF0EA5E9, 0xFF38BDF8, 0xFF0284C7, 0xFF06B6D4,
        0xFF14B8A6, 0xFF0D9488, 0xFF10B981, 0xFF22C55E, 0xFF4D7C0F, 0xFF84CC16, 0xFFA3E635, 0xFFFACC15,
        0xFFF59E0B, 0xFFEA580C, 0xFFF97316, 0xFFB7791F, 0xFFC0842D, 0xFFEF4444, 0xFFDC2626, 0xFFE11D48,
        0xFFEC4899, 0xFFDB2777, 0xFF8B5CF6, 0xFF7C3AED, 0xFFA855F7, 0xFFD946EF, 0xFF7C2D12, 0xFF78350F,
        0xFF92400E, 0xFF78716C, 0xFF475467, 0xFF334155, 0xFF111827};
    return palette;
}

// Names are compared exactly, so a difference in case or spacing counts as another name. With the
// key A, A, B, trade A gets "B" and trade B gets "A"; an empty key gives none.
std::optional<QString> otherTradeName(const QList<TradeStyle>& key, const TradeStyle& trade) {
    for (const TradeStyle& other : key) {
        if (other.name != trade.name) {
            return other.name;
        }
    }
    return std::nullopt;
}

} // namespace corvane::programme
