#pragma once

// The pieces of the admins' Financial Period panel: section headings, the two kinds of figure
// tile, their wrapping rows and the outgoings table.

#include "features/dashboard/domain/period_commercial_row.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <vector>

class QGridLayout;
class QLabel;

namespace corvane {
class ElidedLabel;
}

namespace corvane::dashboard {

// A section heading: a 5 × 42 pill-shaped bar in `colour` beside the title over the subtitle.
class FinancialFlowHeading : public QWidget {
    Q_OBJECT

public:
    FinancialFlowHeading(const QString& title, const QString& subtitle, const QColor& colour,
                         QWidget* parent = nullptr);

    QString title() const;
};

// The large figure tile: the metric icon, the label above the value in bold on one line. A label
// naming profit or margin takes the purple accent, every other the teal one.
class FinancialHeadlineTile : public QWidget {
    Q_OBJECT

public:
    FinancialHeadlineTile(const QString& label, const QString& value, const QString& icon,
                          QWidget* parent = nullptr);

    QString label() const { return m_label; }
    QString value() const { return m_value; }
    QColor accent() const { return m_accent; }

    static QColor accentFor(const QString& label);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_label;
    QString m_value;
    QColor m_accent;
};

// The smaller figure tile, at least 82 high, drawn light whatever the theme: a teal icon, the
// label and the value on one line.
class PeriodMetricTile : public QWidget {
    Q_OBJECT

public:
    PeriodMetricTile(const QString& label, const QString& value, const QString& icon,
                     QWidget* parent = nullptr);

    QString label() const { return m_label; }
    QString value() const { return m_value; }

    static constexpr int kLeastHeight = 82;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_label;
    QString m_value;
};

// Figure tiles in lines: as many per line as there are items, at most 6 from 1100 pixels wide, 3
// from 850 and 2 below; 10 pixels between tiles and lines.
class FinancialFlowMetrics : public QWidget {
    Q_OBJECT

public:
    struct Item {
        QString label;
        QString value;
        QString icon;
    };

    FinancialFlowMetrics(bool headline, QList<Item> items, QWidget* parent = nullptr);

    static int tilesPerLine(int width, int count);
    int tilesPerLine() const { return m_perLine; }
    QList<QWidget*> tiles() const { return m_tiles; }

    static constexpr int kGap = 10;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange();

    QList<QWidget*> m_tiles;
    QGridLayout* m_grid = nullptr;
    int m_perLine = 0;
};

// The outgoings table: "CVR summary" and the three amounts in 2.2 : 1 : 1 : 1 under a dark header,
// one line per period CVR section and the highlighted total; without sections, its empty text.
class FinancialOutgoingsTable : public QWidget {
    Q_OBJECT

public:
    explicit FinancialOutgoingsTable(const std::vector<PeriodCvrSectionTotal>& sections,
                                     QWidget* parent = nullptr);

    // Each line's cells as shown, the header first and the total last; empty without sections.
    QList<QStringList> shownLines() const;
};

} // namespace corvane::dashboard
