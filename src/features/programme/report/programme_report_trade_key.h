#pragma once

#include "features/programme/domain/programme_task.h"
#include "features/programme/report/programme_report_colours.h"

#include <QList>
#include <QString>

#include <optional>

// The bar patterns and the trade key of the programme print.
namespace corvane::reports {

// "hatched", "cross_hatched", "dotted", "checkered", "brick", "wood", "tile", "water",
// "electric", "ducting", "vertical", "horizontal", or "solid" for any other name.
QString normaliseProgrammePattern(const std::optional<QString>& name);

struct ProgrammeTradeKeyItem {
    QString trade;
    std::optional<QString> barColourText;
    ProgrammePdfColour colour;
    QString pattern;
};

// One entry per trade, in the order and spelling of its first row; sections, blank trades and
// "Summary" give none.
QList<ProgrammeTradeKeyItem> programmeTradeLegend(const QList<programme::ProgrammeTask>& rows);

} // namespace corvane::reports
