#pragma once

#include <QLayout>
#include <QList>

namespace corvane::programme {

// The ribbon's top row: from 1000 px one line, the left controls 6 px apart (12 px after the
// first) and the right ones 8 px apart at the right edge; narrower, all of them in one run that
// wraps, 8 px apart and 8 px between lines.
class PlannerTopRowLayout : public QLayout {
public:
    static constexpr int kWideFrom = 1000;

    explicit PlannerTopRowLayout(QWidget* parent = nullptr);
    ~PlannerTopRowLayout() override;

    void addLeft(QWidget* widget);
    void addRight(QWidget* widget);

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem* itemAt(int index) const override { return m_items.value(index).item; }
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    struct Entry {
        QLayoutItem* item = nullptr;
        bool right = false;
    };
    int arrange(const QRect& rect, bool apply) const;

    QList<Entry> m_items;
};

} // namespace corvane::programme
