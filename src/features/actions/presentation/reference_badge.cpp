/*
 * Sizes itself to the record's reference when built, then stacks the category icon over that text
 * and paints a tinted rounded box behind them. One category colour, fixed at construction, serves
 * the text, the border and the fill.
 */
#include "features/actions/presentation/reference_badge.h"

#include "features/actions/domain/record_day_groups.h"
#include "features/actions/presentation/card_text.h"
#include "features/actions/presentation/category_icon.h"
#include "features/actions/presentation/record_card_paint.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane::actions {

ReferenceBadge::ReferenceBadge(const ProjectActionItem& item, QWidget* parent)
    : QFrame(parent)
    , m_colour(argbColour(categoryColour(item.category))) {
    setObjectName(QStringLiteral("referenceBadge"));
    // As wide as a usual reference ("ACT-004", "RFI-012") in its bold face, so it stays on one
    // line; a long one wraps within a bounded width.
    QFont face = font();
    // Size and weight have to match those given to the CardText below, or the measured width no
    // longer fits the text.
    face.setPixelSize(11);
    face.setWeight(QFont::Black);
    // The 12 is the left and right margin of 6 each, and 4 is slack. A text 50 wide gives 66; one
    // of 40 gives 56 and is raised to 64; one of 100 gives 116 and is cut to 96, where it wraps.
    const int referenceWidth = QFontMetrics(face).horizontalAdvance(item.displayReference()) + 12 + 4;
    setFixedWidth(std::clamp(referenceWidth, 64, 96));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 10, 6, 10);
    layout->setSpacing(6);
    auto* icon = new QLabel(this);
    icon->setPixmap(categoryIcon(item.category).pixmap(22, 22));
    icon->setAlignment(Qt::AlignCenter);
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    m_reference = new CardText(item.displayReference(), {.pixelSize = 11, .weight = QFont::Black, .maxLines = 2, .colour = m_colour}, this);
    m_reference->setObjectName(QStringLiteral("referenceBadgeText"));
    layout->addWidget(m_reference, 0, Qt::AlignHCenter);
    layout->addStretch();
}

QString ReferenceBadge::reference() const { return m_reference->text(); }

void ReferenceBadge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(withOpacity(m_colour, 0.35), 1));
    painter.setBrush(withOpacity(m_colour, 0.12));
    // Inset by half a pixel so the 1 px border falls on whole pixels inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}

} // namespace corvane::actions
