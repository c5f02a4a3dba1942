#pragma once

#include <QWidget>

class QPushButton;

namespace corvane::programme {

// Below the row grid: "Add row" (filled) and "Summary" (outlined), equal and 8 px apart, in
// both modes.
class GanttGridFooter : public QWidget {
    Q_OBJECT

public:
    explicit GanttGridFooter(QWidget* parent = nullptr);
    QPushButton* addRowButton() const { return m_addRow; }
    QPushButton* addSummaryButton() const { return m_addSummary; }

signals:
    void addTaskRequested();
    void addSectionRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPushButton* m_addRow;
    QPushButton* m_addSummary;
};

// Below the chart: a reminder that only the dates scroll sideways.
class GanttChartFooter : public QWidget {
    Q_OBJECT

public:
    explicit GanttChartFooter(QWidget* parent = nullptr);
    static QString text();

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace corvane::programme
