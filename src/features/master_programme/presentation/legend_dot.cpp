/*
 * Paints a legend entry as a pill, a dot and a text at fixed offsets. The size is computed once
 * from the text in the constructor, so sizeHint and paintEvent must agree on font size and
 * margins.
 */
#include "features/master_programme/presentation/legend_dot.h"

#include "core/theme/portal_theme.h"
#include "features/master_programme/presentation/master_programme_theme.h"

#include <QPainter>

namespace corvane::master_programme {

LegendDot::LegendDot(QString text, QColor colour, QWidget* parent)
    : QWidget(parent), m_text(std::move(text)), m_colour(colour) {
    setObjectName(QStringLiteral("legend-dot"));
    setFixedSize(sizeHint());
}

// A text 100 px wide gives 136: the pill is 135 wide after its insets, and margins of 26 and 8
// leave 101 for the text.
QSize LegendDot::sizeHint() const {
    QFont small(font());
    small.setPixelSize(12);
    return {QFontMetrics(small).horizontalAdvance(m_text) + 36, 28};
}

// The entries belong to parent; with a null parent the caller owns them.
QList<LegendDot*> LegendDot::ganttLegend(QWidget* parent) {
    return {new LegendDot(QStringLiteral("Bar colour: Site Manager"), master_theme::argb(master_theme::legendSiteManager), parent),
            new LegendDot(QStringLiteral("On / ahead of plan"), master_theme::argb(master_theme::healthOn), parent),
            new LegendDot(QStringLiteral("Behind planned progress"), master_theme::argb(master_theme::healthBehind), parent),
            new LegendDot(QStringLiteral("No progress report submitted"), master_theme::argb(master_theme::slate), parent)};
}

void LegendDot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the 1 px outline on whole pixels, so antialiasing does not blur
    // it.
    const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(PortalTheme::divider(this));
    painter.setBrush(PortalTheme::softSurface(this));
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_colour);
    // The dot spans x 10.5 to 19.5, clear of the text starting at 26.5.
    painter.drawEllipse(QPointF(15, pill.center().y()), 4.5, 4.5);
    QFont small(font());
    small.setPixelSize(12);
    painter.setFont(small);
    painter.setPen(PortalTheme::bodyText(this));
    painter.drawText(pill.adjusted(26, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft, m_text);
}

} // namespace corvane::master_programme
