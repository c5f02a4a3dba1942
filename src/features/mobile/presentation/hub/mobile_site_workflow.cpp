/*
 * Lays out and paints a project's workflow cards, each a button that opens a screen. The container
 * builds one card per action and picks one of three presentations from its options, which it hands
 * to the cards. cardRects() is the one source of geometry: heightForWidth() takes the lowest edge
 * from it to ask for room, and place() applies the same rectangles to the cards. The cards do not
 * size themselves; they paint into the rectangle they get and fit or elide their text to it.
 */
#include "features/mobile/presentation/hub/mobile_site_workflow.h"

#include "features/mobile/presentation/hub/mobile_hub_text.h"
#include "features/mobile/presentation/widgets/mobile_adaptive_layout.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>

namespace corvane::mobile {

namespace {

constexpr quint32 kWorkflowCardColour = 0xFF151D36;

// Replaces the accent's own alpha; the range is 0 to 1.
QColor workflowTint(const QColor& accent, double alpha) {
    QColor tint = accent;
    tint.setAlphaF(float(alpha));
    return tint;
}

// Rounds to whole pixels, so 12.5 becomes 13, and never goes below 1 because QFont rejects a pixel
// size of zero.
QFont workflowFont(double pixelSize, int weight) {
    QFont font(QStringLiteral("Inter"));
    font.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    font.setWeight(QFont::Weight(weight));
    return font;
}

} // namespace

MobileWorkflowCard::MobileWorkflowCard(MobileWorkflowAction action, Presentation presentation, bool roomy, double textScale,
                                       QWidget* parent)
    : QAbstractButton(parent), m_action(std::move(action)), m_presentation(presentation), m_roomy(roomy), m_scale(textScale) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Reads m_action because the action parameter has already been moved from.
    setObjectName((presentation == Presentation::Wide ? QStringLiteral("tablet-workflow-") : QStringLiteral("mobile-workflow-")) +
                  m_action.title);
    // Compact and wide cards show no subtitle, so they say it.
    setAccessibleName(presentation == Presentation::Regular ? m_action.title
                                                            : m_action.title + QStringLiteral(". ") + m_action.subtitle);
    setToolTip(m_action.subtitle);
}

// Roomy alters only the title size of a wide card, so a repaint is enough and the geometry stays.
void MobileWorkflowCard::setRoomy(bool roomy) {
    if (m_roomy != roomy) {
        m_roomy = roomy;
        update();
    }
}

// Worked out on each call rather than stored, since the compact size depends on the card's present
// width and the wide one on roomy. The sizes are those before the text scale.
QFont MobileWorkflowCard::titleFont() const {
    double size = 18;
    int weight = 700;
    if (m_presentation == Presentation::Regular) {
        size = 21;
        weight = 900;
    } else if (m_presentation == Presentation::Wide) {
        size = m_roomy ? 22 : 19;
        weight = 900;
    }
    QFont font = workflowFont(size * m_scale, weight);
    if (m_presentation == Presentation::Compact && m_action.title == QStringLiteral("Programme & Resources")) {
        // Shrunk until both lines fit the card.
        const int room = std::max(20, width() - 28);
        const QString longest = QStringLiteral("& Resources");
        // Only the line taken as the longer one is measured. The loop stops at 9 pixels even if
        // the text is still too wide, and titleLines() then elides it.
        while (font.pixelSize() > 9 && QFontMetrics(font).horizontalAdvance(longest) > room) {
            font.setPixelSize(font.pixelSize() - 1);
        }
    }
    return font;
}

int MobileWorkflowCard::titlePixelSize() const { return titleFont().pixelSize(); }

QStringList MobileWorkflowCard::titleLines() const {
    // Must match the padding in paintEvent(), or lines would be broken for a different width than
    // they are drawn in.
    const int padding = 14;
    return mobileElidedLines(mobileWorkflowCardTitleText(m_action.title), titleFont(), width() - 2 * padding, 4);
}

void MobileWorkflowCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QColor accent = QColor::fromRgba(m_action.accent);
    // The half pixel inset centres a one pixel outline on whole pixels instead of letting the
    // widget's edge cut it.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = m_presentation == Presentation::Compact ? 18 : 22;
    QPainterPath path;
    path.addRoundedRect(box, radius, radius);
    QLinearGradient fill(box.topLeft(), box.bottomRight());
    fill.setColorAt(0, workflowTint(accent, isDown() ? 0.34 : underMouse() ? 0.28 : 0.22));
    fill.setColorAt(1, QColor::fromRgba(kWorkflowCardColour));
    painter.fillPath(path, fill);
    // The stronger, thicker outline is what shows keyboard focus, as nothing else draws a focus
    // frame.
    painter.setPen(QPen(workflowTint(accent, hasFocus() ? 0.9 : 0.55), hasFocus() ? 2 : 1));
    painter.drawPath(path);

    const int padding = 14;
    const QRect inner = rect().adjusted(padding, padding, -padding, -padding);
    // The top row: the icon (on a tinted square in the regular form) and the chevron.
    const int iconSize = m_presentation == Presentation::Regular ? 26 : 24;
    QRect iconBox(inner.topLeft(), QSize(iconSize, iconSize));
    if (m_presentation == Presentation::Regular) {
        iconBox = QRect(inner.topLeft(), QSize(40, 40));
        painter.setPen(Qt::NoPen);
        painter.setBrush(workflowTint(accent, 0.18));
        painter.drawRoundedRect(iconBox, 12, 12);
    }
    // Text is drawn with the pen, so the pen must be set again after the badge switched it off.
    painter.setPen(accent);
    // A size of 26 gives a 22 pixel glyph and 24 gives 20; the text scale does not apply to the
    // icon row.
    painter.setFont(workflowFont(iconSize * 0.85, 700));
    painter.drawText(iconBox, Qt::AlignCenter, m_action.icon);
    painter.setFont(workflowFont(20, 700));
    const QRect chevron(inner.right() - 24, inner.top(), 24, iconBox.height());
    painter.drawText(chevron, Qt::AlignCenter, QStringLiteral("›"));

    const QFont title = titleFont();
    const QFontMetrics metrics(title);
    const QStringList lines = titleLines();
    const int titleHeight = int(lines.size()) * metrics.lineSpacing();
    // Compact titles hang below the icon, wide ones stand on the bottom edge, and regular ones
    // share the space with the subtitle. QRect::bottom() is the last row inside, hence the + 1:
    // bottom 100 and height 50 give a top of 51.
    int top = 0;
    if (m_presentation == Presentation::Compact) {
        top = iconBox.bottom() + 8;
    } else if (m_presentation == Presentation::Wide) {
        top = inner.bottom() - titleHeight + 1;
    } else {
        const QFont subtitle = workflowFont(12.5 * m_scale, 500);
        const QFontMetrics subtitleMetrics(subtitle);
        // Below the badge the title comes first; the subtitle takes the lines left (at most two).
        const int room = inner.bottom() - iconBox.bottom() - 8 - titleHeight - 4;
        // Whole lines only: 35 pixels at a spacing of 16 give two, 10 give none, and negative room
        // is clamped to none.
        const int subtitleLineCount = std::clamp(room / std::max(1, subtitleMetrics.lineSpacing()), 0, 2);
        const QStringList subtitleLines =
            subtitleLineCount > 0 ? mobileElidedLines(m_action.subtitle, subtitle, inner.width(), subtitleLineCount) : QStringList();
        const int subtitleHeight = int(subtitleLines.size()) * subtitleMetrics.lineSpacing();
        // The text block sits at the bottom, but max() keeps the title clear of the badge when
        // there is too little room.
        top = std::max(iconBox.bottom() + 8, inner.bottom() - subtitleHeight - 4 - titleHeight + 1);
        painter.setFont(subtitle);
        painter.setPen(QColor(0xAA, 0xB4, 0xD4));
        int y = top + titleHeight + 4 + subtitleMetrics.ascent();
        for (const QString& line : subtitleLines) {
            painter.drawText(inner.left(), y, line);
            y += subtitleMetrics.lineSpacing();
        }
    }
    painter.setFont(title);
    painter.setPen(Qt::white);
    // drawText() with a point expects the baseline, so the ascent is added to the top edge.
    int y = top + metrics.ascent();
    for (const QString& line : lines) {
        painter.drawText(inner.left(), y, line);
        y += metrics.lineSpacing();
    }
}

MobileSiteWorkflow::MobileSiteWorkflow(const projects::Project& project, std::function<void(MobileSiteScreen)> open,
                                       Options options, QWidget* parent)
    : QWidget(parent), m_options(options) {
    setObjectName(QStringLiteral("mobile-site-workflow"));
    // Height for width makes the layout ask heightForWidth(). Expanding lets it hand over spare
    // height, which the compact rows then share out.
    QSizePolicy policy(QSizePolicy::Preferred, options.stretch ? QSizePolicy::Expanding : QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    const MobileWorkflowCard::Presentation shown = presentation();
    for (const MobileWorkflowAction& action : mobileWorkflowActions(mobileWorkflowSetOf(project))) {
        auto* card = new MobileWorkflowCard(action, shown, false, options.textScale, this);
        // Copied because the loop's action is gone by the time of a click; each handler also keeps
        // its own copy of open, which may be empty.
        const MobileSiteScreen target = action.opens;
        connect(card, &QAbstractButton::clicked, this, [open, target] {
            if (open) {
                open(target);
            }
        });
        m_cards << card;
    }
}

// Wide wins when both options are set.
MobileWorkflowCard::Presentation MobileSiteWorkflow::presentation() const {
    if (m_options.wide) {
        return MobileWorkflowCard::Presentation::Wide;
    }
    return m_options.compact ? MobileWorkflowCard::Presentation::Compact : MobileWorkflowCard::Presentation::Regular;
}

int MobileSiteWorkflow::regularWindowWidth() const { return mobileWindowSize(this).width(); }

// Gives one rectangle per card, in card order and in this widget's coordinates. The height matters
// only to stretched compact cards; zero asks for natural heights.
QList<QRect> MobileSiteWorkflow::cardRects(int width, int height) const {
    QList<QRect> rects;
    const int count = int(m_cards.size());
    if (count == 0) {
        return rects;
    }
    switch (presentation()) {
    case MobileWorkflowCard::Presentation::Compact: {
        const int rows = mobileCompactWorkflowRows(count);
        double rowHeight = mobileCompactWorkflowCardHeight(m_options.textScale);
        if (m_options.stretch && height > 0) {
            // Shares out what the 8 pixel gaps leave: three rows in 376 get (376 - 16) / 3 = 120
            // each, unless the natural height is larger.
            rowHeight = std::max(rowHeight, (height - (rows - 1) * 8.0) / rows);
        }
        const double half = (width - 8) / 2.0;
        for (int i = 0; i < count; ++i) {
            const int row = i / 2;
            // An odd last card takes the full row. At width 360 a pair is 176 each with the second
            // at 184, while the fifth of five cards is 360 wide.
            const bool alone = i == count - 1 && count % 2 == 1;
            const double x = alone || i % 2 == 0 ? 0 : half + 8;
            const double w = alone ? width : half;
            rects << QRectF(x, row * (rowHeight + 8), w, rowHeight).toRect();
        }
        break;
    }
    case MobileWorkflowCard::Presentation::Regular: {
        // Sized from the window rather than this widget, so the block can come out wider than the
        // width available and is then worked out again.
        MobileRegularWorkflowGrid grid = mobileRegularWorkflowGrid(regularWindowWidth(), count);
        // The block never runs past the room the hub gives it.
        if (grid.blockWidth > width) {
            grid = mobileRegularWorkflowGrid(width + 40, count);
        }
        const double cardHeight = mobileRegularWorkflowCardHeight(m_options.textScale);
        double x = 0;
        double y = 0;
        for (int i = 0; i < count; ++i) {
            // x > 0 keeps a card wider than the row from leaving an empty row before it, and the
            // 0.5 absorbs rounding. With cards of 160, a gap of 12 and width 332, the second ends
            // exactly at 332 and the third wraps.
            if (x > 0 && x + grid.cardWidth > width + 0.5) {
                x = 0;
                y += cardHeight + grid.gap;
            }
            rects << QRectF(x, y, grid.cardWidth, cardHeight).toRect();
            x += grid.cardWidth + grid.gap;
        }
        break;
    }
    case MobileWorkflowCard::Presentation::Wide: {
        const MobileWideWorkflowGrid grid = mobileWideWorkflowGrid(width, count, m_options.textScale);
        for (int i = 0; i < count; ++i) {
            const int row = i / grid.columns;
            const int column = i % grid.columns;
            // Only a last card that starts a new row is widened: with three columns the fourth of
            // four fills the row, but the fifth of five stays one cell wide.
            const bool alone = i == count - 1 && column == 0;
            const double x = column * (grid.cellWidth + 14);
            rects << QRectF(x, row * (grid.cardHeight + 14), alone ? width : grid.cellWidth, grid.cardHeight).toRect();
        }
        break;
    }
    }
    return rects;
}

// Reports the natural height, zero without cards. Stretch is switched off during the measurement
// and must be restored before returning, since place() relies on it.
int MobileSiteWorkflow::heightForWidth(int width) const {
    int bottom = 0;
    const bool stretch = m_options.stretch;
    auto* self = const_cast<MobileSiteWorkflow*>(this);
    self->m_options.stretch = false;
    for (const QRect& rect : cardRects(width, 0)) {
        bottom = std::max(bottom, rect.bottom() + 1);
    }
    self->m_options.stretch = stretch;
    return bottom;
}

// Before the first layout there is no width, so 360 is assumed.
QSize MobileSiteWorkflow::sizeHint() const {
    const int width = this->width() > 0 ? this->width() : 360;
    return {width, heightForWidth(width)};
}

QSize MobileSiteWorkflow::minimumSizeHint() const { return {0, heightForWidth(width() > 0 ? width() : 360)}; }

void MobileSiteWorkflow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
    // The wanted height depends on the width alone, so a change of height only moves the cards and
    // asks for no new layout.
    if (event->oldSize().width() != event->size().width()) {
        updateGeometry();
    }
}

bool MobileSiteWorkflow::event(QEvent* event) {
    // The regular grid follows the window's width, which can differ after showing or reparenting
    // without this widget being resized.
    if (event->type() == QEvent::Show || event->type() == QEvent::ParentChange) {
        place();
    }
    return QWidget::event(event);
}

void MobileSiteWorkflow::place() {
    const QList<QRect> rects = cardRects(width(), height());
    const bool wide = presentation() == MobileWorkflowCard::Presentation::Wide;
    // Needed here only for roomy. It takes the same width, count and scale as cardRects(), so
    // title size and rectangles agree.
    const MobileWideWorkflowGrid grid = mobileWideWorkflowGrid(width(), int(m_cards.size()), m_options.textScale);
    for (int i = 0; i < m_cards.size() && i < rects.size(); ++i) {
        if (wide) {
            m_cards[i]->setRoomy(grid.roomy);
        }
        m_cards[i]->setGeometry(rects[i]);
    }
}

} // namespace corvane::mobile
