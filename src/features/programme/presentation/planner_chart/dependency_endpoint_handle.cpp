/*
 * A round button whose look follows one number, m_progress, which the animation moves between 0
 * and 1. setChosen only sets the target and starts the animation; each step stores the value and
 * repaints. A click emits the handle's link point and leaves the chosen state alone, so the look
 * changes only when setChosen is called.
 */
#include "features/programme/presentation/planner_chart/dependency_endpoint_handle.h"

#include "features/programme/presentation/planner_chart/planner_chart_theme.h"
#include "features/programme/presentation/planner_chart/task_bar_geometry.h"

#include <QPainter>
#include <QVariantAnimation>

namespace corvane::programme {

namespace {

constexpr int kEndpointHandleSide = 20;
constexpr int kLookChangeMs = 140;

// Each channel moves linearly and is rounded by the added half: from 0 to 255 at 0.5 gives
// int(127.5 + 0.5) = 128. The amount is expected within 0..1.
QColor mixed(const QColor& from, const QColor& to, double amount) {
    const auto channel = [&](int a, int b) { return int(a + (b - a) * amount + 0.5); };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()), channel(from.blue(), to.blue()),
                  channel(from.alpha(), to.alpha()));
}

} // namespace

DependencyEndpointHandle::DependencyEndpointHandle(const PlannerItem& row, const DependencyLinkPoint& point,
                                                   QWidget* parent)
    : QAbstractButton(parent), m_point(point), m_look(new QVariantAnimation(this)) {
    setObjectName(endpointHandleKey(point));
    setToolTip(endpointHandleTooltip(row, point.endpoint, point.segmentIndex));
    setAccessibleName(endpointHandleAccessibleName(row, point.endpoint, point.segmentIndex));
    setText(point.endpoint == DependencyEndpoint::start ? QStringLiteral("S") : QStringLiteral("F"));
    setCursor(Qt::PointingHandCursor);
    setFixedSize(kEndpointHandleSide, kEndpointHandleSide);
    m_look->setDuration(kLookChangeMs);
    connect(m_look, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_progress = value.toDouble();
        update();
    });
    connect(this, &QAbstractButton::clicked, this, [this] { emit selectDependencyLinkPointRequested(m_point); });
}

void DependencyEndpointHandle::setChosen(bool chosen) {
    // Without this check, repeating the same state would restart the animation.
    if (chosen == m_chosen) {
        return;
    }
    m_chosen = chosen;
    m_look->stop();
    // Starting from the current progress avoids a jump when the state flips midway: unchosen at
    // 0.4, the look goes from 0.4 back to 0.
    m_look->setStartValue(m_progress);
    m_look->setEndValue(chosen ? 1.0 : 0.0);
    m_look->start();
}

QSize DependencyEndpointHandle::sizeHint() const {
    return {kEndpointHandleSide, kEndpointHandleSide};
}

void DependencyEndpointHandle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QColor accent = chart_theme::accent();
    // In the 20 px square this is a 17 px circle from (1.5, 1) to (18.5, 18). The room left below
    // takes the shadow, which ends at 19.8.
    const QRectF circle = QRectF(rect()).adjusted(1.5, 1, -1.5, -2);
    // A soft shadow just under the circle.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(15, 23, 42, 40));
    painter.drawEllipse(circle.translated(0, 1.2).adjusted(-0.6, -0.6, 0.6, 0.6));
    const double borderWidth = 2 + m_progress;
    painter.setPen(QPen(mixed(accent, Qt::white, m_progress), borderWidth));
    painter.setBrush(mixed(Qt::white, accent, m_progress));
    // A pen straddles its path, so the path moves in by half the border. As the border grows from
    // 2 to 3 px, the outer edge stays put and the ring thickens inwards.
    const double inset = borderWidth / 2;
    painter.drawEllipse(circle.adjusted(inset, inset, -inset, -inset));
    QFont letter = font();
    letter.setPixelSize(9);
    letter.setWeight(QFont::Black);
    painter.setFont(letter);
    painter.setPen(mixed(accent, Qt::white, m_progress));
    painter.drawText(circle, Qt::AlignCenter, text());
}

} // namespace corvane::programme
