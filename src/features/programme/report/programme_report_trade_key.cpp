/*
 * Maps free-form pattern names onto a fixed set of keys and gathers the trade key from the
 * programme's rows. The two work apart from each other: a legend entry carries the row's pattern
 * text as stored, not its normalised key. The legend is built in one pass, so the order of the
 * rows decides the order of the entries.
 */
#include "features/programme/report/programme_report_trade_key.h"

#include "features/programme/report/programme_report_rows.h"

#include <QHash>
#include <QSet>

namespace corvane::reports {

QString normaliseProgrammePattern(const std::optional<QString>& name) {
    // Built once, on the first call. The groups are easier to read by key, but lookups go by
    // accepted name, so they are turned round here; a name listed in two groups would go to the
    // later one.
    static const QHash<QString, QString> kPatternKeys = [] {
        const QList<QPair<QString, QStringList>> groups{
            {"hatched", {"hatched", "hatch", "diagonal", "diagonal_hatch"}},
            {"cross_hatched", {"cross_hatched", "crosshatch", "cross_hatch"}},
            {"dotted", {"dotted", "dots"}},
            {"checkered", {"checkered", "chequered", "checker", "checks"}},
            {"brick", {"brick", "brickwork"}},
            {"wood", {"wood", "wood_grain", "timber", "joinery"}},
            {"tile", {"tile", "tiles", "tiling", "tile_grid"}},
            {"water", {"water", "waves", "plumbing"}},
            {"electric", {"electric", "electrical", "bolt", "m_e", "m&e"}},
            {"ducting", {"duct", "ducting", "ductwork", "hvac", "ventilation"}},
            {"vertical", {"vertical", "vertical_stripes"}},
            {"horizontal", {"horizontal", "horizontal_stripes"}},
        };
        QHash<QString, QString> keys;
        for (const auto& [key, names] : groups) {
            for (const QString& accepted : names)
                keys.insert(accepted, key);
        }
        return keys;
    }();
    if (!name)
        return QStringLiteral("solid");
    QString normalised = name->trimmed().toLower();
    // Hyphens and spaces both become underscores, so the table needs just one spelling: "
    // Cross-Hatch " becomes "cross_hatch" and is found under "cross_hatched".
    normalised.replace(u'-', u'_').replace(u' ', u'_');
    return kPatternKeys.value(normalised, QStringLiteral("solid"));
}

QList<ProgrammeTradeKeyItem> programmeTradeLegend(const QList<programme::ProgrammeTask>& rows) {
    QList<ProgrammeTradeKeyItem> legend;
    QSet<QString> seen;
    for (const programme::ProgrammeTask& row : rows) {
        if (isProgrammeSectionRow(row))
            continue;
        const QString trade = row.trade.value_or(QString()).trimmed();
        // Repeats are matched without regard to case, but "Summary" is left out only in this exact
        // spelling.
        if (trade.isEmpty() || trade == QStringLiteral("Summary") || seen.contains(trade.toLower()))
            continue;
        seen.insert(trade.toLower());
        // Colour and pattern come from the trade's first row; later rows of that trade change
        // nothing, even when theirs differ.
        legend.append({trade, row.barColor, programmePdfColour(row.barColor),
                       row.barPattern.value_or(QStringLiteral("solid"))});
    }
    return legend;
}

} // namespace corvane::reports
