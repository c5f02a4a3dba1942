/*
 * Shows wide content at its own size and lets it scroll sideways only. The area's height is fixed
 * to the content's height plus room for the bar, and the event filter renews it whenever the
 * content is resized.
 */
#include "features/master_programme/presentation/horizontal_scroll_area.h"

#include <QEvent>
#include <QScrollBar>

namespace corvane::master_programme {

namespace {
constexpr int kBarRoom = 12;
}

HorizontalScrollArea::HorizontalScrollArea(QWidget* content, QWidget* parent) : QScrollArea(parent) {
    setObjectName(QStringLiteral("horizontal-scroll-area"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidget(content);
    setViewportMargins(0, 0, 0, 0);
    horizontalScrollBar()->setStyleSheet(QStringLiteral(
        "QScrollBar:horizontal { height: 10px; background: #E2E8F0; border-radius: 5px; margin: 0; }"
        "QScrollBar::handle:horizontal { background: #94A3B8; border-radius: 5px; min-width: 40px; }"
        "QScrollBar::add-line:horizontal, QScrollBar::sub-line:horizontal { width: 0; }"
        "QScrollBar::add-page:horizontal, QScrollBar::sub-page:horizontal { background: none; }"));
    content->installEventFilter(this);
    // Must follow setWidget, since sizeHint reads the content through widget().
    setFixedHeight(sizeHint().height());
}

// Content 300 px high gives 314: 300, 12 for the bar and 2 spare.
QSize HorizontalScrollArea::sizeHint() const {
    const QWidget* content = widget();
    const int height = content ? content->height() : 0;
    return {content ? content->width() : 0, height + kBarRoom + 2};
}

// Zero width lets a layout make the area narrower than its content, which is what leaves something
// to scroll.
QSize HorizontalScrollArea::minimumSizeHint() const {
    return {0, sizeHint().height()};
}

bool HorizontalScrollArea::eventFilter(QObject* watched, QEvent* event) {
    if (watched == widget() && event->type() == QEvent::Resize) {
        setFixedHeight(sizeHint().height());
    }
    return QScrollArea::eventFilter(watched, event);
}

} // namespace corvane::master_programme
