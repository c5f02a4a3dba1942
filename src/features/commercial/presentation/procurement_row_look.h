#pragma once

#include <QColor>
#include <QHash>
#include <QString>

#include <chrono>
#include <utility>

class QWidget;

namespace corvane::commercial {

// The fill of a schedule line and of its trade cell. The grid is rebuilt when a row's status
// changes, so the fill each row last showed is kept here and a changed one fades from the old
// colour to the new over kDuration instead of jumping. The line's "fill" property holds the
// colour shown, the final one once the fade ends.
class ProcurementRowLooks {
public:
    static constexpr std::chrono::milliseconds kDuration{180};

    static QColor fillFor(bool placed);
    // Paints `line` and `tradeCell` (made for row `rowId`) with `fill`, fading from the fill the
    // row showed before when that differs. `tradeBorder` is the trade cell's left border colour.
    void show(const QString& rowId, QWidget* line, QWidget* tradeCell, const QColor& tradeBorder, const QColor& fill);
    // Called before each rebuild: rows the rebuild does not show again are forgotten, so they
    // appear without a fade when they come back.
    void startRebuild() { m_previous = std::exchange(m_shown, {}); }

private:
    QHash<QString, QColor> m_previous;
    QHash<QString, QColor> m_shown;
};

} // namespace corvane::commercial
