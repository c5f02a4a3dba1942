#pragma once

#include "features/programme/presentation/planner_chart/chart_area_geometry.h"
#include "features/programme/presentation/planner_chart/gantt_panel_inputs.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QPropertyAnimation;
class QScrollArea;
class QScrollBar;

namespace corvane::programme {

class GanttBars;
class GanttChartFooter;
class GanttChartView;
class GanttGridFooter;
class GanttGridHeader;
class GanttHorizontalScrollbar;
class GanttTitleBar;
class ProgrammeRowGrid;

// The programme planner's working area: the row grid on the left and the day-by-day chart on the
// right, in a light portal panel under its title bar. Made once; the page hands it new inputs
// after every change of its State and the panel updates in place, keeping both scroll offsets.
// It changes no programme data: every edit leaves as one of the signals below, each named after
// the State operation it is meant for.
//
// Scrolling: grid and chart scroll up and down together (headers and footers included) under an
// always-shown 12 px bar; only the chart scrolls sideways ("programme-chart-scroll"), moved by the
// pinned 18 px bar at the bottom; the whole area scrolls sideways as well when the grid's minimum
// widths leave the chart less than its minimum.
//
// Seams: rows are drawn into rowStack() (56 px each, top = index × 56) by rowGrid(), the link-mode
// banner goes into bannerSlot(), and bars, baselines and arrows are layers added to chartView() by
// bars().
class GanttPanel : public QWidget {
    Q_OBJECT

public:
    explicit GanttPanel(QWidget* parent = nullptr);
    ~GanttPanel() override;

    void setInputs(GanttPanelInputs inputs);
    const GanttPanelInputs& inputs() const { return m_inputs; }
    // The geometry of the last layout pass: column layout, viewport, stretched window and days.
    const ChartAreaSizing& sizing() const { return *m_sizing; }

    // Scrolls the chart so today stands a third in from the left, animated (250 ms, out-cubic).
    void jumpToToday();

    GanttChartView* chartView() const { return m_chartView; }
    GanttGridHeader* gridHeader() const { return m_gridHeader; }
    QWidget* rowStack() const { return m_rowStack; }
    QWidget* bannerSlot() const { return m_bannerSlot; }
    GanttTitleBar* titleBar() const { return m_titleBar; }
    GanttBars* bars() const { return m_bars; }
    ProgrammeRowGrid* rowGrid() const { return m_rowGrid; }
    // The chart's horizontal and the shared vertical positions.
    QScrollBar* horizontalPosition() const;
    QScrollBar* verticalPosition() const;

signals:
    void updateTaskRequested(const PlannerItem& edited);
    void moveTaskDaysRequested(const PlannerItem& row, int days);
    void moveRowByRequested(const PlannerItem& row, int delta);
    void addTaskRequested();
    void addTaskBelowRequested(const PlannerItem& row);
    void addSectionRequested();
    void deleteTaskRequested(const PlannerItem& row);
    void editDependenciesRequested(const PlannerItem& row);
    void startDependencyLinkingRequested(const PlannerItem& row);
    void selectDependencyLinkPointRequested(const DependencyLinkPoint& point);
    void cancelDependencyLinkingRequested();
    void splitTaskRequested(const PlannerItem& row);
    void toggleExtraWorkingDateRequested(const QDate& date);
    void selectItemRequested(const PlannerItem& row);
    // None leaves no summary selected.
    void selectSummaryRequested(const std::optional<int>& summaryId);
    void toggleSummaryCollapsedRequested(int summaryId);
    void reorderColumnRequested(PlannerColumn moved, PlannerColumn target);
    void resizeColumnRequested(PlannerColumn column, double delta);
    void openTradeKeyRequested();

    // After each layout pass (new inputs or a new size): the moment the row stack and the chart's
    // layers refresh from inputs() and sizing().
    void laidOut();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void relayout();
    void updateChartAreaHeight();

    GanttPanelInputs m_inputs;
    std::optional<ChartAreaSizing> m_sizing;

    GanttTitleBar* m_titleBar;
    QWidget* m_bannerSlot;
    QWidget* m_chartArea;
    QScrollArea* m_outerScroll;
    QWidget* m_outerContent;
    QScrollArea* m_verticalScroll;
    QWidget* m_verticalContent;
    QScrollBar* m_verticalBar;
    GanttGridHeader* m_gridHeader;
    QWidget* m_rowStack;
    GanttGridFooter* m_gridFooter;
    QScrollArea* m_chartScroll;
    QWidget* m_chartContent;
    GanttChartView* m_chartView;
    GanttChartFooter* m_chartFooter;
    GanttHorizontalScrollbar* m_horizontalBar;
    GanttBars* m_bars = nullptr;
    ProgrammeRowGrid* m_rowGrid = nullptr;
    QPointer<QWidget> m_watchedWindow;
    QPointer<QPropertyAnimation> m_jumpAnimation;
    bool m_relayingOut = false;
};

} // namespace corvane::programme
