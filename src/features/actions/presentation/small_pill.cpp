/*
 * Paints a text in a tinted box with round ends and sizes the widget to fit. sizeHint() and
 * paintEvent() both take their font from pillFont(), which keeps the measured and the drawn text
 * the same width. Text and colour are fixed at construction.
 */
#include "features/actions/presentation/small_pill.h"

#include "core/theme/portal_theme.h"
#include "features/actions/domain/record_day_groups.h"
#include "features/actions/presentation/record_card_paint.h"

#include <QFontMetrics>
#include <QPainter>

namespace corvane::actions {

namespace {
constexpr int kPillPaddingX = 9;
constexpr int kPillPaddingY = 4;
} // namespace

SmallPill::SmallPill(const QString& text, const QColor& colour, bool darkText, QWidget* parent)
    : QWidget(parent)
    , m_text(text)
    , m_colour(colour)
    , m_darkText(darkText) {
    setObjectName(QStringLiteral("smallPill"));
    setAccessibleName(text);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QColor SmallPill::textColour() const { return m_darkText ? QColor(Qt::black) : PortalTheme::titleText(this); }

QFont SmallPill::pillFont() const {
    QFont font = this->font();
    font.setPixelSize(11);
    font.setWeight(QFont::ExtraBold);
    return font;
}

// The padding counts on both sides: a text 40 wide and 14 high gives a pill of 58 by 22.
QSize SmallPill::sizeHint() const {
    const QFontMetrics metrics(pillFont());
    return {metrics.horizontalAdvance(m_text) + 2 * kPillPaddingX, metrics.height() + 2 * kPillPaddingY};
}

void SmallPill::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half pixel inset centres the 1 pixel border on whole pixels, so it stays crisp and
    // inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(withOpacity(m_colour, 0.28), 1));
    painter.setBrush(withOpacity(m_colour, 0.10));
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.setFont(pillFont());
    painter.setPen(textColour());
    painter.drawText(rect(), Qt::AlignCenter, m_text);
}

CategoryPill::CategoryPill(const QString& category, QWidget* parent)
    : SmallPill(category, argbColour(categoryColour(category)), false, parent) {
    // Replaces the name "smallPill" that the base constructor has just set.
    setObjectName(QStringLiteral("categoryPill"));
}

} // namespace corvane::actions
