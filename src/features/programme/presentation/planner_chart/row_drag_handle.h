#pragma once

#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <optional>

namespace corvane::programme {

// "Hold and drag to move row": held for 180 ms the handle lifts a dark 32 × 38 image that follows
// the pointer at the offset it was picked up at, and fades to 32 % in place. Dropped anywhere, the
// image's vertical distance from where the handle stood, in whole rows of 56 px (halves away
// from zero), is reported when not 0.
class RowDragHandle : public QWidget {
    Q_OBJECT

public:
    static constexpr int kHoldMs = 180;

    explicit RowDragHandle(QWidget* parent = nullptr);
    ~RowDragHandle() override;

    bool isDragging() const { return m_image != nullptr; }
    // The image the pointer carries while dragging.
    QWidget* dragImage() const { return m_image; }
    double restingOpacity() const;

signals:
    void moveRequested(int rows);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void startDrag();
    void moveImage(const QPoint& globalPointer);
    void endDrag();

    QTimer m_hold;
    QPoint m_pressOffset;
    QPoint m_lastGlobal;
    std::optional<QPoint> m_startPosition;
    QPointer<QWidget> m_image;
};

} // namespace corvane::programme
