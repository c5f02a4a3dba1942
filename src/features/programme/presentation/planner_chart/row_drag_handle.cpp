/*
 * Lets a row be picked up by holding its handle, and reports how many rows it was moved. A left
 * press records the pointer and starts a single-shot timer; if the button is still down when it
 * fires, startDrag lifts an image that mouse moves then carry along. The release ends the drag and
 * turns the vertical distance into rows. m_image doubles as the drag state: while it is null,
 * moves just update the last pointer position and a release just stops the timer.
 */
#include "features/programme/presentation/planner_chart/row_drag_handle.h"

#include "features/programme/presentation/planner_chart/programme_row_rules.h"
#include "features/programme/presentation/planner_chart/row_tool_icons.h"

#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPainter>

namespace corvane::programme {

namespace {

constexpr double kLeftBehindOpacity = 0.32;

// The dark box the pointer carries.
class RowDragImage : public QWidget {
public:
    explicit RowDragImage(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("programme-row-drag-image"));
        // The image lies under the pointer, so it lets mouse events through instead of becoming
        // their target.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFixedSize(32, 38);
        auto* shadow = new QGraphicsDropShadowEffect(this);
        shadow->setBlurRadius(12);
        shadow->setOffset(0, 3);
        shadow->setColor(QColor(0, 0, 0, 70));
        setGraphicsEffect(shadow);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(0xFF211E3D));
        painter.drawRoundedRect(QRectF(rect()), 8, 8);
        painter.drawPixmap(QPointF(7, 10), rowToolPixmap(RowToolIcon::dragIndicator, Qt::white, 18));
    }
};

} // namespace

RowDragHandle::RowDragHandle(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("programme-row-drag-handle"));
    setFixedSize(20, 34);
    setCursor(Qt::OpenHandCursor);
    setToolTip(QStringLiteral("Hold and drag to move row"));
    m_hold.setSingleShot(true);
    m_hold.setTimerType(Qt::PreciseTimer);
    m_hold.setInterval(kHoldMs);
    connect(&m_hold, &QTimer::timeout, this, &RowDragHandle::startDrag);
}

RowDragHandle::~RowDragHandle() {
    // The image is a child of the window, not of the handle, so it would outlive a handle
    // destroyed in the middle of a drag. If the window has already deleted it, the QPointer is
    // null and this does nothing.
    delete m_image;
}

double RowDragHandle::restingOpacity() const {
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(graphicsEffect());
    return effect ? effect->opacity() : 1.0;
}

void RowDragHandle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(QPointF(1, 8), rowToolPixmap(RowToolIcon::dragIndicator, QColor::fromRgba(0xFF667085), 18));
}

void RowDragHandle::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    m_pressOffset = event->position().toPoint();
    // Kept because the timer's timeout carries no pointer position of its own.
    m_lastGlobal = event->globalPosition().toPoint();
    m_hold.start();
}

void RowDragHandle::mouseMoveEvent(QMouseEvent* event) {
    // Recorded during the hold as well, so the image appears where the pointer is by then and not
    // where it was pressed.
    m_lastGlobal = event->globalPosition().toPoint();
    if (m_image) {
        moveImage(m_lastGlobal);
    }
}

void RowDragHandle::mouseReleaseEvent(QMouseEvent* event) {
    // A release before the hold time is up cancels the pick-up, and a plain click has no effect.
    m_hold.stop();
    if (!m_image) {
        return;
    }
    moveImage(event->globalPosition().toPoint());
    endDrag();
}

void RowDragHandle::startDrag() {
    QWidget* host = window();
    // The reference for the drop distance, in global coordinates so that it can be compared with
    // the image.
    m_startPosition = mapToGlobal(QPoint(0, 0));
    m_image = new RowDragImage(host);
    m_image->show();
    m_image->raise();
    moveImage(m_lastGlobal);
    auto* fade = new QGraphicsOpacityEffect(this);
    fade->setOpacity(kLeftBehindOpacity);
    setGraphicsEffect(fade);
    setCursor(Qt::ClosedHandCursor);
}

void RowDragHandle::moveImage(const QPoint& globalPointer) {
    if (m_image) {
        // The image keeps the pointer at the spot where the handle was gripped. Pressed at (8, 10)
        // with the pointer now at global (508, 310), its top left goes to global (500, 300),
        // mapped into the window because move takes parent coordinates.
        m_image->move(m_image->parentWidget()->mapFromGlobal(globalPointer - m_pressOffset));
    }
}

void RowDragHandle::endDrag() {
    // Read first, as the next line destroys the image.
    const QPoint imageAt = m_image->mapToGlobal(QPoint(0, 0));
    delete m_image;
    // The widget owns its effect, so passing null also deletes the fade and restores full opacity.
    setGraphicsEffect(nullptr);
    setCursor(Qt::OpenHandCursor);
    const std::optional<QPoint> start = std::exchange(m_startPosition, std::nullopt);
    if (!start) {
        return;
    }
    // An image dropped 100 px lower is 1.79 rows away and counts as 2; at 20 px it is 0.36 rows,
    // which gives 0 and no signal.
    const int rows = rowsMovedByDrag(imageAt.y() - start->y());
    if (rows != 0) {
        // Comes last, after the drag state is cleared, so a receiver already sees isDragging() as
        // false.
        emit moveRequested(rows);
    }
}

} // namespace corvane::programme
