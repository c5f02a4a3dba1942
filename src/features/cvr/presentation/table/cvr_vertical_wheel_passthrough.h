#pragma once

#include <QObject>
#include <QPointer>

class QScrollArea;
class QScrollBar;

// Hands the vertical part of every wheel movement over a sideways-scrolling area to the page's
// vertical scroll bar (a jump, no animation), so the wheel moves the page up and down while the
// area keeps its sideways scrolling.
namespace corvane::cvr {

class VerticalWheelPassthrough : public QObject {
    Q_OBJECT

public:
    // Watches `area` and everything inside it; `page` may be null (nothing is passed on).
    VerticalWheelPassthrough(QScrollArea* area, QScrollBar* page);

    void setPageScrollBar(QScrollBar* page);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QScrollBar> m_page;
};

} // namespace corvane::cvr
