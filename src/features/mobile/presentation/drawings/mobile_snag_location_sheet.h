#pragma once

#include "features/mobile/domain/mobile_drawings.h"

#include <QImage>
#include <QPointF>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QPushButton;
class QStackedLayout;

namespace corvane::mobile {

// The numbered pin drawn on a plan: 28 across, #FF4B55 with a white border and a bold "1".
class SnagMarker final : public QWidget {
    Q_OBJECT
public:
    explicit SnagMarker(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The plan stretched over its area; a tap places the pin at fractions of the image.
class MobileSnagPlanArea final : public QWidget {
    Q_OBJECT
public:
    MobileSnagPlanArea(QImage plan, double ratio, std::optional<QPointF> location, QWidget* parent = nullptr);
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override { return {360, heightForWidth(360)}; }
    std::optional<QPointF> location() const { return m_location; }

signals:
    void locationChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeMarker();

    QImage m_plan;
    double m_ratio;
    std::optional<QPointF> m_location;
    SnagMarker* m_marker;
};

// The body of "Mark location": a spinner while the plan is prepared on a worker, then the plan
// area (or a broken-image area) and "Use location", enabled only with a location.
class MobileSnagLocationSheet final : public QWidget {
    Q_OBJECT
public:
    MobileSnagLocationSheet(MobileSnagDrawing drawing, std::optional<QPointF> location, QWidget* parent = nullptr);
    std::optional<QPointF> location() const { return m_location; }
    QPushButton* useButton() const { return m_use; }
    // The sheet is placed from this: the plan's height at the width, the gap and the button.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

private:
    QCoro::Task<void> prepare(QString reference);
    void showPlan(std::optional<QByteArray> bytes, double ratio);
    void placeSheetAgain();

    std::optional<QPointF> m_location;
    QWidget* m_slot;
    QPushButton* m_use;
};

// Opens "Mark location" over `context`; the chosen location, or nothing when closed.
QCoro::Task<std::optional<QPointF>> showMobileSnagLocationSheet(QWidget* context, MobileSnagDrawing drawing,
                                                                std::optional<QPointF> location);

// For tests: called on the thread that prepares the plan.
void setMobileLocationPlanThreadHook(std::function<void()> hook);

} // namespace corvane::mobile
