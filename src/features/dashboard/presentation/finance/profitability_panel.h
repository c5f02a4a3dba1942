#pragma once

#include "features/dashboard/domain/period_commercial_row.h"
#include "features/dashboard/domain/profitability_figures.h"
#include "features/dashboard/presentation/rows/dashboard_row_callbacks.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <vector>

class QGridLayout;
class QPushButton;

namespace corvane::dashboard {

// The colour of a profit tone: green #22C55E, amber #F59E0B, red #EF4444.
QColor profitToneColour(ProfitTone tone);

// One figure of the profitability panel: its colour at 9 % behind, edged at 35 %, the icon, the
// label over the value on one line. At least 88 high.
class ProfitabilityTile : public QWidget {
    Q_OBJECT

public:
    ProfitabilityTile(const QString& label, const QString& value, const QString& icon, const QColor& colour,
                      QWidget* parent = nullptr);

    QString label() const { return m_label; }
    QString value() const { return m_value; }
    QColor colour() const { return m_colour; }

    static constexpr int kLeastHeight = 88;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_label;
    QString m_value;
    QColor m_colour;
};

// "CVR profitability": the latest full-project CVR forecasts of the shown projects, for members
// who are not company admins. Five tiles (5 per row from 1200 pixels, else 2) and the way to the
// project profitability breakdown, or the box saying no CVR has been saved.
class DashboardProfitabilityPanel : public QWidget {
    Q_OBJECT

public:
    DashboardProfitabilityPanel(std::vector<PeriodCommercialRow> rows, DashboardRouteOpener openRoute,
                                QWidget* parent = nullptr);

    const ProfitabilityFigures& figures() const { return m_figures; }
    QList<ProfitabilityTile*> tiles() const { return m_tiles; }
    // None without reporting rows.
    QPushButton* breakdownButton() const { return m_breakdown; }
    int tilesPerRow() const { return m_perRow; }

    static int tilesPerRowFor(int width) { return width >= 1200 ? 5 : 2; }
    static constexpr int kInset = 18;
    // What the panel's frame takes of its width: the inset and a pixel of shadow room each side.
    static constexpr int kFrameRoom = 2 * kInset + 2;
    static constexpr int kGap = 10;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange();

    ProfitabilityFigures m_figures;
    DashboardRouteOpener m_openRoute;
    QList<ProfitabilityTile*> m_tiles;
    QGridLayout* m_grid = nullptr;
    QPushButton* m_breakdown = nullptr;
    int m_perRow = 0;
};

} // namespace corvane::dashboard
