#pragma once

#include <QLabel>
#include <QPointer>
#include <QWidget>

namespace corvane {

// A header button with a red count bubble over its top-right corner while the count is above 0.
// The bubble reaches 7 px above the button and 5 px beyond its right edge without taking room:
// it is drawn on the badge's parent, over the neighbours, so nothing clips it.
class HeaderCountBadge : public QWidget {
    Q_OBJECT

public:
    HeaderCountBadge(int count, QWidget* child, QWidget* parent = nullptr);
    ~HeaderCountBadge() override;

    void setCount(int count);
    int count() const { return m_count; }
    QWidget* child() const { return m_child; }
    // The bubble (hidden while the count is 0).
    QLabel* bubble() const { return m_bubble; }

    // The bubble's text for a count: the count below 100, else "99+".
    static QString countText(int count);

protected:
    bool event(QEvent* event) override;

private:
    void placeBubble();

    int m_count = 0;
    QWidget* m_child;
    QPointer<QLabel> m_bubble;
};

} // namespace corvane
