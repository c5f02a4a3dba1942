#pragma once

// Lays its widgets out in equal columns: `wideColumns` a row while the measured width is at least
// `breakpoint`, else `narrowColumns`; each item (width − (columns − 1) × spacing) / columns wide,
// `spacing` between items and rows. The measured width is `measured`'s when given (a panel whose
// width decides), else the layout's own. responsive() instead fits as many columns of at least
// `minimumItemWidth` as the width holds, between 1 and the number of items.

#include <QLayout>
#include <QList>
#include <QPointer>

namespace corvane::delay_logs {

class DelayGridLayout : public QLayout {
public:
    DelayGridLayout(int breakpoint, int wideColumns, int narrowColumns, int spacing, QWidget* parent = nullptr);
    ~DelayGridLayout() override;

    static DelayGridLayout* responsive(int minimumItemWidth, int spacing, QWidget* parent = nullptr);

    void setMeasuredWidget(QWidget* measured) { m_measured = measured; }
    // The columns at the width the layout has now.
    int columns() const { return columnsFor(geometry().width()); }

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    int columnsFor(int ownWidth) const;
    int arrange(const QRect& rect, bool apply) const;

    int m_breakpoint;
    int m_wideColumns;
    int m_narrowColumns;
    int m_gap;
    int m_minimumItemWidth = 0;
    QPointer<QWidget> m_measured;
    QList<QLayoutItem*> m_items;
};

} // namespace corvane::delay_logs
