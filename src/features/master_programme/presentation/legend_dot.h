#pragma once
// One entry of the bar chart's legend: a rounded pill with a dot in the entry's colour.
#include <QColor>
#include <QWidget>

namespace corvane::master_programme {

class LegendDot : public QWidget {
    Q_OBJECT

public:
    LegendDot(QString text, QColor colour, QWidget* parent = nullptr);
    const QString& text() const { return m_text; }
    QColor colour() const { return m_colour; }
    QSize sizeHint() const override;

    // The four entries in order: site manager, on / ahead, behind, no report.
    static QList<LegendDot*> ganttLegend(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    QColor m_colour;
};

} // namespace corvane::master_programme
