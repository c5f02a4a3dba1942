/*
 * Draws the two tabs and reports which one is tapped, without changing the selection itself. A tap
 * goes from a button's mouse release through the bar's callback to the owner, and the look changes
 * only once setSelected is called on the bar. The buttons whose state differs then animate one
 * number, m_look, between 0 and 1. Icon, label and painted frame all mix their colours from that
 * number, so they change in step.
 */
#include "features/delay_logs/presentation/delay_workspace_tab_bar.h"

#include "features/delay_logs/presentation/delay_grid_layout.h"
#include "features/delay_logs/presentation/delay_log_colours.h"
#include "features/delay_logs/presentation/delay_log_glyphs.h"
#include "shared/training_help/hover_tooltip.h"
#include "shared/widgets/glyph_pixmap.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QVariantAnimation>

#include <chrono>

namespace corvane::delay_logs {

namespace {

QColor tabBlend(const QColor& from, const QColor& to, double amount) {
    auto mix = [amount](int a, int b) { return int(a + (b - a) * amount + 0.5); };
    return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue()),
                  mix(from.alpha(), to.alpha()));
}

QString tabGlyph(EotEwnTab tab) {
    return delayGlyph(tab == EotEwnTab::Ewn ? QStringLiteral("notification") : QStringLiteral("scheduled-send"));
}

} // namespace

QString eotEwnTabLabel(EotEwnTab tab) {
    return tab == EotEwnTab::Ewn ? QStringLiteral("Potential events") : QStringLiteral("Formal submissions");
}

QColor eotEwnTabColour(EotEwnTab tab) {
    return QColor::fromRgba(tab == EotEwnTab::Ewn ? 0xFFFFB020 : kDelayViolet);
}

EotEwnTabButton::EotEwnTabButton(EotEwnTab tab, bool selected, std::function<void()> onTap, QWidget* parent)
    : QFrame(parent), m_tab(tab), m_selected(selected), m_look(selected ? 1.0 : 0.0), m_onTap(std::move(onTap)) {
    setObjectName(QStringLiteral("eotEwnTabButton"));
    setCursor(Qt::PointingHandCursor);
    setToolTip(eotEwnTabLabel(tab));
    HoverToolTip::install(this, std::chrono::milliseconds(kToolTipDelayMs));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 10, 14, 10);
    row->setSpacing(8);
    row->addStretch(1);
    m_icon = new QLabel;
    m_icon->setFixedSize(18, 18);
    row->addWidget(m_icon);
    m_label = new QLabel;
    m_label->setObjectName(QStringLiteral("eotEwnTabLabel"));
    QFont bold = m_label->font();
    bold.setBold(true);
    m_label->setFont(bold);
    m_label->setText(eotEwnTabLabel(tab));
    // A small minimum lets the layout squeeze the label below the width of its text; resizeEvent
    // then cuts the text to fit.
    m_label->setMinimumWidth(20);
    row->addWidget(m_label);
    row->addStretch(1);
    applyLook(m_look);
}

void EotEwnTabButton::setSelected(bool selected) {
    if (selected == m_selected) {
        return;
    }
    m_selected = selected;
    // A running animation is dropped and the new one starts from the look reached so far, so a
    // quick change back does not jump: deselecting at 0.4 runs from 0.4 to 0. On the first change
    // the pointer is null and the delete does nothing.
    delete m_animation;
    m_animation = new QVariantAnimation(this);
    m_animation->setDuration(kSelectionAnimationMs);
    m_animation->setStartValue(m_look);
    m_animation->setEndValue(selected ? 1.0 : 0.0);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) { applyLook(value.toDouble()); });
    m_animation->start();
}

void EotEwnTabButton::applyLook(double look) {
    m_look = look;
    const QColor colour = eotEwnTabColour(m_tab);
    // The chosen tab names itself in a deep shade of its colour, which is too pale on its tint.
    const QColor text = tabBlend(delayBodyColour(), colour.darker(200), look);
    m_icon->setPixmap(glyphPixmap(tabGlyph(m_tab), text, 18));
    m_label->setStyleSheet(QStringLiteral("color: %1;").arg(text.name()));
    // The icon and label have their new colour already, but the frame is drawn in paintEvent from
    // m_look and needs a repaint.
    update();
}

QString EotEwnTabButton::shownLabel() const {
    return m_label->text();
}

void EotEwnTabButton::mouseReleaseEvent(QMouseEvent* event) {
    // Letting go outside the tab cancels the tap, and an empty callback is skipped because calling
    // it would throw.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap) {
        m_onTap();
    }
}

void EotEwnTabButton::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // One line: cut with an ellipsis to the room beside the icon.
    const QMargins margins = layout()->contentsMargins();
    // A tab 200 px wide leaves 200 - 14 - 14 - 18 - 8 = 146 px. The cut starts from the full
    // label, not the shown one, so the words come back when the tab widens.
    const int room = width() - margins.left() - margins.right() - m_icon->width() - layout()->spacing();
    m_label->setText(m_label->fontMetrics().elidedText(eotEwnTabLabel(m_tab), Qt::ElideRight, std::max(0, room)));
}

void EotEwnTabButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour = eotEwnTabColour(m_tab);
    painter.setPen(QPen(tabBlend(QColor(0xFFD7DEE9), delayTint(colour, 0.7), m_look), 1));
    painter.setBrush(tabBlend(QColor(0xFFF8FAFC), delayTint(colour, 0.12), m_look));
    // Half a pixel inwards on each side puts the 1 px outline on whole pixels and keeps it inside
    // the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

EotEwnTabBar::EotEwnTabBar(EotEwnTab selected, std::function<void(EotEwnTab)> onChosen, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("eotEwnTabBar"));
    auto* grid = new DelayGridLayout(kSideBySideWidth, 2, 1, 8, this);
    for (EotEwnTab tab : {EotEwnTab::Ewn, EotEwnTab::Eot}) {
        // Tapping the tab that is already selected calls onChosen too.
        auto* button = new EotEwnTabButton(tab, tab == selected, [onChosen, tab] {
            if (onChosen) {
                onChosen(tab);
            }
        });
        m_buttons.append(button);
        grid->addWidget(button);
    }
}

void EotEwnTabBar::setSelected(EotEwnTab tab) {
    for (EotEwnTabButton* button : m_buttons) {
        button->setSelected(button->tab() == tab);
    }
}

} // namespace corvane::delay_logs
