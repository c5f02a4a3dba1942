/*
 * Keeps a scroll area exactly as high as its content, while the width is free to shrink and is
 * made up for by the sideways bar. The content's layout requests and resizes arrive through an
 * event filter, the area's own width changes through resizeEvent, and both lead to the height
 * being worked out again from the size hint and fixed.
 */
#include "shared/widgets/sideways_scroll_area.h"

#include <QEvent>
#include <QResizeEvent>
#include <QScrollBar>

namespace corvane {

SidewaysScrollArea::SidewaysScrollArea(QWidget* content, QWidget* parent) : QScrollArea(parent) {
    setObjectName(QStringLiteral("sidewaysScrollArea"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setStyleSheet(QStringLiteral("QScrollArea#sidewaysScrollArea { background: transparent; }"));
    viewport()->setAutoFillBackground(false);
    // setWidget takes ownership of the content and turns its background filling on, so the filling
    // can be turned off again only after this call.
    setWidget(content);
    content->setAutoFillBackground(false);
    content->installEventFilter(this);
    followContentHeight();
}

int SidewaysScrollArea::contentHeight() const {
    const QWidget* content = widget();
    if (!content) {
        return 0;
    }
    // Content squeezed below its minimum is measured at that minimum: at 300 wide with a minimum
    // of 500, the height is the one for 500.
    const int width = std::max(content->width(), content->minimumSizeHint().width());
    const int height = content->hasHeightForWidth() ? content->heightForWidth(width) : content->sizeHint().height();
    return std::max(height, content->minimumSizeHint().height());
}

QSize SidewaysScrollArea::sizeHint() const {
    const QWidget* content = widget();
    const bool sideways = content && content->minimumSizeHint().width() > viewport()->width();
    const int bar = sideways ? horizontalScrollBar()->sizeHint().height() : 0;
    return {content ? content->sizeHint().width() : 0, contentHeight() + bar + 2 * frameWidth()};
}

QSize SidewaysScrollArea::minimumSizeHint() const {
    // The page may be narrower than the content: that is what the sideways bar is for.
    return {0, sizeHint().height()};
}

void SidewaysScrollArea::followContentHeight() {
    const int height = sizeHint().height();
    // Setting the height resizes the area again, so an unchanged height is left alone and the
    // round ends.
    if (height != this->height() || minimumHeight() != height) {
        setFixedHeight(height);
    }
}

bool SidewaysScrollArea::eventFilter(QObject* watched, QEvent* event) {
    if (watched == widget() && (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize)) {
        followContentHeight();
    }
    return QScrollArea::eventFilter(watched, event);
}

void SidewaysScrollArea::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    if (event->size().width() != event->oldSize().width()) {
        emit viewportWidthChanged(viewport()->width());
        followContentHeight();
    }
}

} // namespace corvane
