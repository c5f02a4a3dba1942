/*
 * A strip with an icon, an instruction and a cancel button, shown over its own painted background.
 * The instruction text comes from linkModeInstruction each time setLinkState is called, and the
 * label is the only place it is kept. Cancelling is only passed on as a signal; the banner neither
 * hides itself nor changes its text.
 */
#include "features/programme/presentation/planner_chart/dependency_link_mode_banner.h"

#include "features/programme/presentation/planner_chart/planner_chart_theme.h"
#include "features/programme/presentation/planner_chart/task_bar_geometry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace corvane::programme {

namespace {

constexpr int kBannerIconSide = 18;

// Two interlocking rounded links, drawn rather than taken from a font.
QPixmap linkIconPixmap(const QColor& ink, qreal ratio) {
    // At a ratio of 2 the pixmap has 36 × 36 real pixels, while the painter still works in 18 × 18
    // units once the ratio is set. The ratio must be set before the painter is made for these
    // coordinates to hold.
    QPixmap pixmap(QSize(kBannerIconSide, kBannerIconSide) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    // A new pixmap's content is undefined, so it is cleared before anything is drawn.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    // The links span x 1.5..10.5 and 7.5..16.5, so they overlap by 3 units.
    painter.drawRoundedRect(QRectF(1.5, 6, 9, 6), 3, 3);
    painter.drawRoundedRect(QRectF(7.5, 6, 9, 6), 3, 3);
    return pixmap;
}

// A cross for the cancel button.
QIcon closeIcon(const QColor& ink) {
    // 32 real pixels at ratio 2 give a 16 × 16 drawing area, in which the cross runs from 4 to 12.
    QPixmap pixmap(QSize(32, 32));
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(ink, 1.8, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(4, 4), QPointF(12, 12));
    painter.drawLine(QPointF(12, 4), QPointF(4, 12));
    return QIcon(pixmap);
}

} // namespace

DependencyLinkModeBanner::DependencyLinkModeBanner(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("programme-link-mode-banner"));
    const QColor ink = QColor::fromRgba(0xFF0369A1);
    auto* layout = new QHBoxLayout(this);
    // The bottom margin is 1 px more than the top one, which makes up for the line paintEvent
    // draws along the lower edge.
    layout->setContentsMargins(14, 8, 10, 9);
    layout->setSpacing(10);
    m_icon = new QLabel(this);
    m_icon->setPixmap(linkIconPixmap(ink, devicePixelRatioF()));
    layout->addWidget(m_icon);
    m_instruction = new QLabel(this);
    m_instruction->setObjectName(QStringLiteral("programme-link-mode-instruction"));
    m_instruction->setWordWrap(true);
    // The banner is pale in either theme: its texts take their own colours, not the page's.
    m_instruction->setStyleSheet(QStringLiteral("color: %1; background: transparent; font-weight: 600;").arg(chart_theme::titleText().name()));
    QFont instructionFont = m_instruction->font();
    instructionFont.setWeight(QFont::DemiBold);
    m_instruction->setFont(instructionFont);
    // The stretch gives the instruction all spare width, keeping the cancel button at the far end
    // while long text wraps.
    layout->addWidget(m_instruction, 1);
    m_cancel = new QPushButton(closeIcon(ink), QStringLiteral("Cancel link mode"), this);
    m_cancel->setObjectName(QStringLiteral("programme-link-mode-cancel"));
    m_cancel->setFlat(true);
    m_cancel->setCursor(Qt::PointingHandCursor);
    m_cancel->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; font-weight: 700; border: none; padding: 6px 10px; }")
                                .arg(ink.name()));
    layout->addWidget(m_cancel);
    connect(m_cancel, &QPushButton::clicked, this, &DependencyLinkModeBanner::cancelDependencyLinkingRequested);
    // Gives the label the text for no rows and no first point, so instruction() can be read before
    // the first outside call.
    setLinkState({}, std::nullopt);
}

// The rows are used only to build the text and are not held, so call this again when the rows or
// the first point change.
void DependencyLinkModeBanner::setLinkState(const QList<PlannerItem>& rows,
                                            const std::optional<DependencyLinkPoint>& firstPoint) {
    m_instruction->setText(linkModeInstruction(rows, firstPoint));
}

QString DependencyLinkModeBanner::instruction() const {
    return m_instruction->text();
}

void DependencyLinkModeBanner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgba(0xFFEFF8FF));
    // The last pixel row, at height() - 1, is painted after the fill, which would otherwise cover
    // it.
    painter.fillRect(QRect(0, height() - 1, width(), 1), QColor::fromRgba(0xFF7DD3FC));
}

} // namespace corvane::programme
