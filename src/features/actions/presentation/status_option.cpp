/*
 * Draws a coloured dot followed by a status text. The free function does all the painting, and the
 * widget calls it with its own rectangle and font, so both look alike. The size hint uses the same
 * dot side and gap as the painting.
 */
#include "features/actions/presentation/status_option.h"

#include "core/theme/portal_theme.h"
#include "features/actions/domain/record_display_rules.h"
#include "features/actions/presentation/record_card_paint.h"

#include <QFontMetrics>
#include <QPainter>

namespace corvane::actions {

namespace {
int statusDotSide(bool compact) { return compact ? 8 : 10; }
constexpr int kStatusDotGap = 8;
} // namespace

void paintStatusOption(QPainter& painter, const QRect& area, const QString& status, bool compact, const QColor& textColour,
                       const QFont& font) {
    // Pen, brush, font and render hint all change below; the caller gets its painter back as it
    // was.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const int side = statusDotSide(compact);
    painter.setPen(Qt::NoPen);
    painter.setBrush(argbColour(actionStatusColour(status)));
    // center() rounds down to a whole pixel, hence the added half: in a 21 pixel high area it
    // gives 10, and a 10 pixel dot runs from 5.5 to 15.5.
    painter.drawEllipse(QRectF(area.left(), area.center().y() - side / 2.0 + 0.5, side, side));
    painter.setFont(font);
    painter.setPen(textColour);
    const QRect textArea = area.adjusted(side + kStatusDotGap, 0, 0, 0);
    const QString shown = QFontMetrics(font).elidedText(status, Qt::ElideRight, textArea.width());
    painter.drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter, shown);
    painter.restore();
}

StatusOption::StatusOption(const QString& status, bool compact, QWidget* parent)
    : QWidget(parent)
    , m_status(status)
    , m_compact(compact) {
    setObjectName(QStringLiteral("statusOption"));
    setAccessibleName(status);
}

// The width at which nothing is cut: a text 50 wide needs 10 + 8 + 50 = 68, or 66 when compact.
QSize StatusOption::sizeHint() const {
    const QFontMetrics metrics(font());
    return {statusDotSide(m_compact) + kStatusDotGap + metrics.horizontalAdvance(m_status), metrics.height() + 4};
}

void StatusOption::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintStatusOption(painter, rect(), m_status, m_compact, PortalTheme::titleText(this), font());
}

} // namespace corvane::actions
