#pragma once
// A sideways scroll view for wide content (the master programme table, the resource plan's
// grid): no overscroll, a 10 px bar always shown with its track and draggable, 12 px kept free
// under the content for it. Vertical scrolling belongs to the page around it.
#include <QScrollArea>

namespace corvane::master_programme {

class HorizontalScrollArea : public QScrollArea {
    Q_OBJECT

public:
    explicit HorizontalScrollArea(QWidget* content, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace corvane::master_programme
