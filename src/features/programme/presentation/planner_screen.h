#pragma once

// The planner page's screen once the programme has loaded: the status strip, the toolbar (or the
// slim "Programme tools" bar), the site focus and trade key panels while the trade key shows, and
// the row grid with its chart. It shows the State after every change and hands every control's
// request to a State operation; it keeps nothing of its own.

#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace corvane::programme {

class GanttPanel;
class InlineTextController;
class PlannerToolbar;
class ProgrammePlannerPageState;
class ProgrammeStatusStrip;
class SiteFocusPanel;
class TradeSuitePanel;

class PlannerScreen final : public QWidget {
    Q_OBJECT

public:
    // `exportPdf` runs the toolbar's "Export PDF".
    PlannerScreen(ProgrammePlannerPageState& state, std::function<void()> exportPdf, QWidget* parent = nullptr);

    // Shows the State as it stands now.
    void refresh();

    PlannerToolbar* toolbar() const { return m_toolbar; }
    GanttPanel* ganttPanel() const { return m_gantt; }

private:
    void connectToolbar();
    void connectTradeKey();
    void connectGantt();

    ProgrammePlannerPageState& m_state;
    std::function<void()> m_exportPdf;
    ProgrammeStatusStrip* m_statusStrip = nullptr;
    PlannerToolbar* m_toolbar = nullptr;
    QWidget* m_slimTools = nullptr;
    SiteFocusPanel* m_siteFocus = nullptr;
    InlineTextController* m_newTradeName = nullptr;
    TradeSuitePanel* m_tradeKey = nullptr;
    GanttPanel* m_gantt = nullptr;
};

} // namespace corvane::programme
