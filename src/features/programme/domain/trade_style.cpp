/*
 * Holds the built-in looks of trades and summaries and translates pattern names into BarPattern
 * values. The three tables are function-local statics, built on the first call and constant from
 * then on. The two lists are handed out by reference, so a caller that wants to edit one needs its
 * own copy. No function here depends on another having run.
 */
#include "features/programme/domain/trade_style.h"

#include <QHash>

namespace corvane::programme {

// The order is part of the result: decodeTradeTemplate starts from this list for templates below
// version 2 and appends to it. A trade added here also makes such a template's entry of the same
// name give way to the built-in style.
const QList<TradeStyle>& defaultTradeKey() {
    using enum BarPattern;
    // Colours repeat, so a colour does not identify a trade: Flooring, Plumbing and Client share
    // 0xFF0EA5E9 and differ in pattern. HVAC has the grey of an unassigned row and is told apart
    // by its ducting. Names must stay unique ignoring case, because templates are matched that
    // way.
    static const QList<TradeStyle> kKey = {
        {QStringLiteral("Preliminaries"), 0xFF6C63FF, horizontal},
        {QStringLiteral("Procurement"), 0xFF7C3AED, horizontal},
        {QStringLiteral("Demolition"), 0xFF64748B, hatched},
        {QStringLiteral("Groundworks"), 0xFF78350F, dotted},
        {QStringLiteral("Drainage"), 0xFF0284C7, water},
        {QStringLiteral("Concrete"), 0xFF78716C, checkered},
        {QStringLiteral("Structural Steel"), 0xFF334155, hatched},
        {QStringLiteral("Metalwork"), 0xFF475467, vertical},
        {QStringLiteral("Scaffolding"), 0xFF64748B, crossHatched},
        {QStringLiteral("Roofing"), 0xFF334155, tile},
        {QStringLiteral("Brickwork"), 0xFF92400E, brick},
        {QStringLiteral("Cladding"), 0xFF475467, vertical},
        {QStringLiteral("Windows & Doors"), 0xFF38BDF8, vertical},
        {QStringLiteral("Firestopping"), 0xFFDC2626, crossHatched},
        {QStringLiteral("Drylining"), 0xFFA855F7, vertical},
        {QStringLiteral("Plastering"), 0xFF8B5CF6, crossHatched},
        {QStringLiteral("External Render"), 0xFFA855F7, horizontal},
        {QStringLiteral("Ceilings"), 0xFFD946EF, checkered},
        {QStringLiteral("Joinery"), 0xFFB7791F, wood},
        {QStringLiteral("Manufactured Joinery"), 0xFFC0842D, wood},
        {QStringLiteral("Flooring"), 0xFF0EA5E9, horizontal},
        {QStringLiteral("Ceramic Tiling"), 0xFF2563EB, tile},
        {QStringLiteral("Electrical"), 0xFFFACC15, electric},
        {QStringLiteral("HVAC"), 0xFF94A3B8, ducting},
        {QStringLiteral("Plumbing"), 0xFF0EA5E9, water},
        {QStringLiteral("Decoration"), 0xFFEF4444, dotted},
        {QStringLiteral("Silicone"), 0xFFEC4899, dotted},
        {QStringLiteral("Landscaping"), 0xFF4D7C0F, dotted},
        {QStringLiteral("Cleaning"), 0xFF475467, checkered},
        {QStringLiteral("Testing & Commissioning"), 0xFF22C55E, electric},
        {QStringLiteral("Snagging"), 0xFFF97316, dotted},
        {QStringLiteral("Milestone"), 0xFF111827, solid},
        {QStringLiteral("Client"), 0xFF0EA5E9, hatched},
    };
    return kKey;
}

const QList<quint32>& summaryPastelPalette() {
    // Each colour channel is at least 0xC7, while every colour of the trade key has a channel
    // below that, so a summary colour never equals a trade colour.
    static const QList<quint32> kPalette = {0xFFDBEAFE, 0xFFE0E7FF, 0xFFF3E8FF, 0xFFFCE7F3,
                                            0xFFFFE4E6, 0xFFFFEDD5, 0xFFFEF3C7, 0xFFDCFCE7,
                                            0xFFCCFBF1, 0xFFE0F2FE, 0xFFE2E8F0, 0xFFF5F3FF};
    return kPalette;
}

BarPattern patternFromName(const QString& name) {
    using enum BarPattern;
    // Keys must be written in the folded form made below, lower case with underscores; one with a
    // capital, hyphen or blank would never match.
    static const QHash<QString, BarPattern> kNames = {
        {QStringLiteral("hatched"), hatched},
        {QStringLiteral("hatch"), hatched},
        {QStringLiteral("diagonal"), hatched},
        {QStringLiteral("diagonal_hatch"), hatched},
        {QStringLiteral("cross_hatched"), crossHatched},
        {QStringLiteral("crosshatch"), crossHatched},
        {QStringLiteral("cross_hatch"), crossHatched},
        {QStringLiteral("dotted"), dotted},
        {QStringLiteral("dots"), dotted},
        {QStringLiteral("checkered"), checkered},
        {QStringLiteral("chequered"), checkered},
        {QStringLiteral("checker"), checkered},
        {QStringLiteral("checks"), checkered},
        {QStringLiteral("brick"), brick},
        {QStringLiteral("brickwork"), brick},
        {QStringLiteral("wood"), wood},
        {QStringLiteral("wood_grain"), wood},
        {QStringLiteral("timber"), wood},
        {QStringLiteral("joinery"), wood},
        {QStringLiteral("tile"), tile},
        {QStringLiteral("tiles"), tile},
        {QStringLiteral("tiling"), tile},
        {QStringLiteral("tile_grid"), tile},
        {QStringLiteral("water"), water},
        {QStringLiteral("waves"), water},
        {QStringLiteral("plumbing"), water},
        {QStringLiteral("electric"), electric},
        {QStringLiteral("electrical"), electric},
        {QStringLiteral("bolt"), electric},
        {QStringLiteral("m_e"), electric},
        {QStringLiteral("m&e"), electric},
        {QStringLiteral("duct"), ducting},
        {QStringLiteral("ducting"), ducting},
        {QStringLiteral("ductwork"), ducting},
        {QStringLiteral("hvac"), ducting},
        {QStringLiteral("ventilation"), ducting},
        {QStringLiteral("vertical"), vertical},
        {QStringLiteral("vertical_stripes"), vertical},
        {QStringLiteral("horizontal"), horizontal},
        {QStringLiteral("horizontal_stripes"), horizontal},
    };
    QString key = name.trimmed().toLower();
    // Trimming comes first, so outer blanks do not turn into underscores: " Cross-Hatch " becomes
    // "cross_hatch" and gives crossHatched. Each blank is replaced singly, so two in a row give
    // two underscores and no match.
    key.replace(QLatin1Char('-'), QLatin1Char('_')).replace(QLatin1Char(' '), QLatin1Char('_'));
    // The default also serves the name "solid", which has no entry of its own.
    return kNames.value(key, solid);
}

} // namespace corvane::programme
