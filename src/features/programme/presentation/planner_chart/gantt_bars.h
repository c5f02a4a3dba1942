#pragma once

#include "features/programme/domain/planner_dialog_values.h"
#include "features/programme/domain/planner_item.h"

#include <QHash>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <optional>

namespace corvane::programme {

class DependencyArrowLayer;
class DependencyEndpointHandle;
class DependencyLinkModeBanner;
class GanttChartView;
class GanttPanel;
class TaskBarLayer;
class TaskBarModel;

// The bars of the programme chart: adds the baseline, bar and arrow layers to the panel's chart
// view, refreshes them after each layout pass, turns presses on a bar's touch area into the
// panel's requests, and in link mode shows the banner and the link handles of the bars in view.
//
// Gestures: a click selects the row; a sideways drag (not on a summary) draws the bar where it
// will land, whole days under the pointer, and once let go asks for one move by the working days
// to that day (onto a closed day: the next working day in the drag's direction); a secondary
// click on a task opens the bar menu at the pointer; holding a task still for 500 ms asks for its
// split, and a press that moves is no longer a hold. A dialog or popup that opens ends the drag.
class GanttBars : public QObject {
    Q_OBJECT

public:
    explicit GanttBars(GanttPanel* panel);
    ~GanttBars() override;

    const TaskBarModel& model() const { return *m_model; }
    const TaskBarLayer& barLayer() const { return *m_barLayer; }
    const DependencyArrowLayer& arrowLayer() const { return *m_arrowLayer; }
    DependencyLinkModeBanner* banner() const { return m_banner; }
    // The link handles now shown, by key.
    QList<DependencyEndpointHandle*> handles() const;
    DependencyEndpointHandle* handle(const QString& key) const { return m_handles.value(key); }

signals:
    void selectItemRequested(const PlannerItem& row);
    void moveTaskDaysRequested(const PlannerItem& row, int days);
    void splitTaskRequested(const PlannerItem& row);
    void editDependenciesRequested(const PlannerItem& row);
    void selectDependencyLinkPointRequested(const DependencyLinkPoint& point);
    void cancelDependencyLinkingRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Press {
        int rowId = 0;
        QPointF origin;
        bool dragging = false;
        bool longPressed = false;
        // The working days the bar moves if let go now.
        int days = 0;
    };

    void refresh();
    void refreshHandles();
    std::optional<PlannerItem> currentRow(int rowId) const;
    bool pressBar(const QPointF& position, Qt::MouseButton button, const QPoint& globalPosition);
    void moveBar(const QPointF& position, Qt::MouseButtons buttons);
    void releaseBar();
    void endPress();
    // The working days from the row's start to the day `calendarDays` on, by the chart's calendar.
    int workingDaysDragged(const PlannerItem& row, int calendarDays) const;
    void openBarMenu(int rowId, const QPoint& globalPosition);

    GanttPanel* m_panel;
    QPointer<GanttChartView> m_view;
    // The view as the filter meets it, compared only: its events still come while it is taken
    // apart, when it is no longer a chart view to read through m_view.
    const QObject* m_watched;
    std::shared_ptr<TaskBarModel> m_model;
    TaskBarLayer* m_barLayer = nullptr;
    DependencyArrowLayer* m_arrowLayer = nullptr;
    DependencyLinkModeBanner* m_banner;
    QHash<QString, DependencyEndpointHandle*> m_handles;
    std::optional<Press> m_press;
    QTimer m_longPress;
    bool m_menuOpen = false;
};

} // namespace corvane::programme
