#pragma once

#include "features/dashboard/domain/commercial_portfolio_summary.h"
#include "features/dashboard/domain/portfolio_insight.h"
#include "features/dashboard/presentation/rows/dashboard_row_callbacks.h"
#include "features/projects/domain/project.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QGridLayout;
class QLabel;
class QPainter;

namespace corvane::dashboard {

class FinancialStatementSnapshot;

// Draws a ring of segments from the top clockwise, a small gap after each slice; an empty ring
// is the faint placeholder.
class DonutChartPainter {
public:
    DonutChartPainter(std::shared_ptr<const std::vector<DonutSegment>> segments, bool empty);

    void paint(QPainter& painter, QSizeF size) const;
    // Whether the list (by identity) or the empty flag differs from `previous`'s.
    bool shouldRepaint(const DonutChartPainter& previous) const;

private:
    std::shared_ptr<const std::vector<DonutSegment>> m_segments;
    bool m_empty;
};

// A donut card: the title, the 116-pixel ring with its centre value (22 pixels under seven
// characters, 17 from there) and caption, up to five legend lines, and the footer when given. With
// no segments it draws the placeholder ring, "0" and the line asking for values.
class DonutChartBlock : public QWidget {
    Q_OBJECT

public:
    using Formatter = std::function<QString(double)>;

    DonutChartBlock(const QString& title, const QString& centreValue, const QString& caption,
                    std::vector<DonutSegment> segments, Formatter formatter, std::optional<QString> footer,
                    QWidget* parent = nullptr);

    bool isEmpty() const { return m_empty; }
    QString centreValue() const;
    int centreValuePoints() const { return m_centrePoints; }
    // Each legend line as "label: value".
    QStringList legendLines() const;
    QString footer() const;
    const DonutChartPainter& painter() const { return m_painter; }

    static constexpr int kRingSide = 116;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_empty = false;
    int m_centrePoints = 22;
    QColor m_accent;
    DonutChartPainter m_painter;
    QWidget* m_ring = nullptr;
};

// "Client concentration": the client count, the line about it, a bar per client segment over the
// projects in view, and with projects the link to the client breakdown (a press anywhere opens it).
class ClientConcentrationBlock : public QWidget {
    Q_OBJECT

public:
    ClientConcentrationBlock(QList<projects::Project> projects, std::vector<DonutSegment> segments,
                             DashboardRouteOpener openRoute, QWidget* parent = nullptr);

    QString pillText() const;
    QString lineText() const;
    // Each bar as "label: k project(s)".
    QStringList barLines() const;
    // The bars' fill fractions, in order.
    QList<double> barFills() const { return m_fills; }
    bool opensBreakdown() const { return !m_projects.isEmpty(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QList<projects::Project> m_projects;
    DashboardRouteOpener m_openRoute;
    QList<double> m_fills;
};

struct PortfolioInsightInputs {
    // After the reporting-period and status filters.
    QList<projects::Project> projects;
    // Their period-scaled summaries.
    CommercialPortfolioSummary summary;
    // While the commercial source loads.
    bool loading = false;
};

// "Portfolio Performance" for members who are not company admins: the status and value rings,
// the client concentration and the live projects' statement snapshot, in one row from 1320
// pixels, two columns from 760 and stacked below.
class PortfolioInsightPanel : public QWidget {
    Q_OBJECT

public:
    PortfolioInsightPanel(PortfolioInsightInputs inputs, DashboardRouteOpener openRoute,
                          QWidget* parent = nullptr);

    DonutChartBlock* statusCard() const { return m_status; }
    DonutChartBlock* valueCard() const { return m_value; }
    ClientConcentrationBlock* clientCard() const { return m_clients; }
    FinancialStatementSnapshot* snapshot() const { return m_snapshot; }
    int columns() const { return m_columns; }

    static int columnsFor(int width) { return width >= 1320 ? 3 : width >= 760 ? 2 : 1; }
    static constexpr int kInset = 18;
    // What the panel's frame takes of its width: the inset and a pixel of shadow room each side.
    static constexpr int kFrameRoom = 2 * kInset + 2;
    static constexpr int kGap = 14;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange();

    DonutChartBlock* m_status = nullptr;
    DonutChartBlock* m_value = nullptr;
    QWidget* m_rings = nullptr;
    ClientConcentrationBlock* m_clients = nullptr;
    FinancialStatementSnapshot* m_snapshot = nullptr;
    QGridLayout* m_grid = nullptr;
    int m_columns = 0;
};

} // namespace corvane::dashboard
