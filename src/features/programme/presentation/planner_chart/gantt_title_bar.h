#pragma once

#include "features/programme/domain/planner_enums.h"

#include <QAbstractButton>
#include <QDate>
#include <QWidget>

class QBoxLayout;
class QLabel;

namespace corvane::programme {

// The pill beside the chart's title: "Build view" or "Progress view" with its icon.
class GanttModePill : public QWidget {
    Q_OBJECT

public:
    explicit GanttModePill(QWidget* parent = nullptr);
    void setMode(PlannerMode mode);
    QString text() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PlannerMode m_mode = PlannerMode::build;
};

// The today legend: the today colour's 2 by 24 px bar, then "Today " and the date ("d MMM"). A
// press asks for the jump to today.
class GanttTodayLegend : public QAbstractButton {
    Q_OBJECT

public:
    explicit GanttTodayLegend(QWidget* parent = nullptr);
    void setToday(const QDate& today);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The chart panel's title bar: the title and subtitle of the mode, the mode pill and the today
// legend, in one line from 600 px wide, stacked below that.
class GanttTitleBar : public QWidget {
    Q_OBJECT

public:
    explicit GanttTitleBar(QWidget* parent = nullptr);
    void setMode(PlannerMode mode);
    void setToday(const QDate& today);
    bool isStacked() const { return m_stacked; }

signals:
    void jumpToTodayRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange(bool stacked);

    QLabel* m_title;
    QLabel* m_subtitle;
    QWidget* m_titleBlock;
    GanttModePill* m_pill;
    GanttTodayLegend* m_legend;
    QBoxLayout* m_layout;
    bool m_stacked = false;
};

} // namespace corvane::programme
