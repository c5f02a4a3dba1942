#pragma once

#include <QLayout>
#include <QList>

namespace corvane {

// Lays its items out in rows that wrap at the available width, each row aligned left or right.
class FlowLayout : public QLayout {
public:
    explicit FlowLayout(QWidget* parent = nullptr, int spacing = 10);
    ~FlowLayout() override;

    void setRowAlignment(Qt::Alignment alignment);
    // The width of all items on one row.
    int naturalWidth() const;

    void addItem(QLayoutItem* item) override;
    // Puts `widget` at `index` in the order (clamped to the ends).
    void insertWidget(int index, QWidget* widget);
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    int arrange(const QRect& rect, bool apply) const;
    QList<QLayoutItem*> visibleItems() const;

    QList<QLayoutItem*> m_items;
    Qt::Alignment m_rowAlignment = Qt::AlignLeft;
};

} // namespace corvane
