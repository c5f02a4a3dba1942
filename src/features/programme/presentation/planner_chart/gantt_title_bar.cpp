/*
 * Draws the chart's title bar: a title and subtitle that follow the mode, a pill naming the mode,
 * and a button showing today's date. GanttTitleBar passes mode and date down to the pill and the
 * button, and sends the button's click on as jumpToTodayRequested. Pill and button paint
 * themselves at fixed offsets, so each sizeHint() has to add up the same offsets as its
 * paintEvent(). Below a set width the bar rearranges the same widgets from a row into a stack.
 */
#include "features/programme/presentation/planner_chart/gantt_title_bar.h"

#include "features/programme/domain/planner_date_formats.h"
#include "features/programme/presentation/planner_chart/planner_chart_theme.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>

namespace corvane::programme {

namespace theme = chart_theme;

namespace {

// The limit itself still gives a row: 600 px stays side by side, 599 px stacks.
constexpr int kTitleBarStackBelowWidth = 600;

// Used both for measuring and for painting; a different font in one of the two would make the
// measured width wrong for the drawn text.
QFont titleBarFont(int pixelSize, QFont::Weight weight) {
    QFont font;
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

// A small calendar with a pencil stroke (build) or a rising line with its arrow (progress).
void paintModeIcon(QPainter& painter, const QRectF& box, PlannerMode mode) {
    QPen pen(theme::accent(), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    if (mode == PlannerMode::build) {
        // The page is inset by 3 px on the right so that the pencil stroke can reach past its
        // edge. In a 16 px box at (14, 9), the page spans (15, 11) to (27, 24) and the stroke runs
        // from (24, 23) to (30, 17).
        const QRectF page = box.adjusted(1, 2, -3, -1);
        painter.drawRoundedRect(page, 2, 2);
        painter.drawLine(QPointF(page.left(), page.top() + 4), QPointF(page.right(), page.top() + 4));
        painter.drawLine(QPointF(page.left() + 4, box.top()), QPointF(page.left() + 4, page.top() + 2));
        painter.drawLine(QPointF(page.right() - 4, box.top()), QPointF(page.right() - 4, page.top() + 2));
        painter.drawLine(QPointF(box.right() - 6, box.bottom() - 2), QPointF(box.right(), box.bottom() - 8));
        return;
    }
    QPainterPath path;
    // The same box gives the points (14, 22), (20.08, 17), (23.28, 19.88) and (30, 12): up, a
    // small dip, then up to the tip.
    path.moveTo(box.left(), box.bottom() - 3);
    path.lineTo(box.left() + box.width() * 0.38, box.top() + box.height() * 0.5);
    path.lineTo(box.left() + box.width() * 0.58, box.top() + box.height() * 0.68);
    path.lineTo(box.right(), box.top() + 3);
    painter.drawPath(path);
    // The arrowhead is two 5 px strokes from the line's end, one to the left and one down.
    painter.drawLine(QPointF(box.right(), box.top() + 3), QPointF(box.right() - 5, box.top() + 3));
    painter.drawLine(QPointF(box.right(), box.top() + 3), QPointF(box.right(), box.top() + 8));
}

// A one-line label that cuts its text with an ellipsis instead of growing.
// Drawn in its own ink: a palette would give way to the window's sheet, whose label colour is
// for the dark page, not this white card.
class TitleBarElidedLabel : public QLabel {
public:
    TitleBarElidedLabel(const QColor& ink, QWidget* parent) : QLabel(parent), m_ink(ink) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setFont(font());
        painter.setPen(m_ink);
        // The text is cut afresh at each paint from the current width, while text() keeps the full
        // string, so widening the bar brings the hidden words back.
        const QString shown = QFontMetrics(font()).elidedText(text(), Qt::ElideRight, width());
        painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, shown);
    }

private:
    QColor m_ink;
};

} // namespace

GanttModePill::GanttModePill(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("programme-mode-pill"));
    setFixedHeight(34);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// The two mode names differ in length and the pill has a fixed size policy, so the layout must be
// told to ask for sizeHint() again; a repaint alone would keep the old width.
void GanttModePill::setMode(PlannerMode mode) {
    m_mode = mode;
    updateGeometry();
    update();
}

QString GanttModePill::text() const {
    return m_mode == PlannerMode::build ? QStringLiteral("Build view") : QStringLiteral("Progress view");
}

QSize GanttModePill::sizeHint() const {
    const QFontMetrics metrics(titleBarFont(12, QFont::Bold));
    // Left padding 14, icon 16, gap 6, the text, right padding 14. A text 70 px wide gives 120.
    return {14 + 16 + 6 + metrics.horizontalAdvance(text()) + 14, 34};
}

void GanttModePill::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = theme::accent();
    fill.setAlphaF(0.10);
    QColor border = theme::accent();
    border.setAlphaF(0.22);
    painter.setPen(QPen(border, 1));
    painter.setBrush(fill);
    // Half a pixel in on each side, so the 1 px border, centred on its path, falls wholly inside
    // the widget. At a height of 34 the pill is 33 tall and its ends have a radius of 16.5.
    const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    paintModeIcon(painter, QRectF(14, (height() - 16) / 2.0, 16, 16), m_mode);
    painter.setPen(theme::accent());
    painter.setFont(titleBarFont(12, QFont::Bold));
    // The text starts at 14 + 16 + 6 = 36 and leaves 14 at the right: in a 120 px pill that is
    // exactly the 70 px measured in sizeHint().
    painter.drawText(QRectF(14 + 16 + 6, 0, width() - 36 - 14, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
}

GanttTodayLegend::GanttTodayLegend(QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("programme-jump-today"));
    setToolTip(QStringLiteral("Jump to today on the programme"));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// The date is part of the button's text, so its width can change and the layout is told before the
// repaint.
void GanttTodayLegend::setToday(const QDate& today) {
    setText(QStringLiteral("Today ") + plannerHeaderDateText(today));
    updateGeometry();
    update();
}

QSize GanttTodayLegend::sizeHint() const {
    const QFontMetrics metrics(titleBarFont(12, QFont::Bold));
    return {8 + 2 + 8 + metrics.horizontalAdvance(text()) + 8, 34};
}

void GanttTodayLegend::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The rounded background shows only under the pointer or while pressed; otherwise the line and
    // text stand on whatever lies behind.
    if (underMouse() || isDown()) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme::todayLegendHover());
        painter.drawRoundedRect(QRectF(rect()), 8, 8);
    }
    // 24 px tall and centred: 5 px from the top in a button 34 px high.
    painter.fillRect(QRectF(8, (height() - 24) / 2.0, 2, 24), theme::todayLine());
    painter.setPen(theme::titleText());
    painter.setFont(titleBarFont(12, QFont::Bold));
    painter.drawText(QRectF(18, 0, width() - 18, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
}

GanttTitleBar::GanttTitleBar(QWidget* parent)
    : QWidget(parent), m_title(new TitleBarElidedLabel(theme::titleText(), this)),
      m_subtitle(new TitleBarElidedLabel(theme::mutedText(), this)), m_titleBlock(new QWidget(this)),
      m_pill(new GanttModePill(this)), m_legend(new GanttTodayLegend(this)),
      m_layout(new QBoxLayout(QBoxLayout::LeftToRight, this)) {
    setObjectName(QStringLiteral("programme-chart-title-bar"));
    m_title->setObjectName(QStringLiteral("programme-chart-title"));
    m_subtitle->setObjectName(QStringLiteral("programme-chart-subtitle"));
    m_title->setFont(titleBarFont(18, QFont::ExtraBold));
    m_subtitle->setFont(titleBarFont(12, QFont::Normal));
    // The subtitle keeps one line and gives way to the pill and legend.
    m_subtitle->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Ignored makes the layout disregard the text's own width, so a long title is cut with an
    // ellipsis instead of forcing the bar wider.
    m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    auto* titleLayout = new QVBoxLayout(m_titleBlock);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    titleLayout->setSpacing(2);
    // Adding the labels to this layout makes them children of the title block, so arrange() moves
    // both as one widget.
    titleLayout->addWidget(m_title);
    titleLayout->addWidget(m_subtitle);

    m_layout->setContentsMargins(18, 14, 18, 14);
    connect(m_legend, &QAbstractButton::clicked, this, &GanttTitleBar::jumpToTodayRequested);
    // A layout must be in place before the first resize, since resizeEvent() rearranges only when
    // the stacked state changes.
    arrange(false);
    setMode(PlannerMode::build);
}

void GanttTitleBar::setMode(PlannerMode mode) {
    const bool build = mode == PlannerMode::build;
    m_title->setText(build ? QStringLiteral("Build programme") : QStringLiteral("Update progress"));
    m_subtitle->setText(build ? QStringLiteral("Activities, milestones and dependencies")
                              : QStringLiteral("Planned and actual site progress"));
    m_pill->setMode(mode);
}

void GanttTitleBar::setToday(const QDate& today) {
    m_legend->setToday(today);
}

void GanttTitleBar::resizeEvent(QResizeEvent* event) {
    const bool stacked = width() < kTitleBarStackBelowWidth;
    // Rebuilding only on crossing the limit spares the layout work during an ordinary resize.
    if (stacked != m_stacked) {
        arrange(stacked);
    }
    if (event) {
        QWidget::resizeEvent(event);
    }
}

void GanttTitleBar::arrange(bool stacked) {
    m_stacked = stacked;
    while (m_layout->count() > 0) {
        // takeAt() hands the layout item over to the caller, so it is deleted here. That removes
        // old spacers but not the widgets, which an item does not own and which are added again
        // below.
        delete m_layout->takeAt(0);
    }
    if (stacked) {
        m_layout->setDirection(QBoxLayout::TopToBottom);
        // Zero spacing switches off the style's default gap, leaving just the gaps added by hand.
        m_layout->setSpacing(0);
        m_layout->addWidget(m_titleBlock);
        m_layout->addSpacing(8);
        m_layout->addWidget(m_pill, 0, Qt::AlignLeft);
        m_layout->addSpacing(8);
        m_layout->addWidget(m_legend, 0, Qt::AlignLeft);
    } else {
        m_layout->setDirection(QBoxLayout::LeftToRight);
        m_layout->setSpacing(0);
        // The stretch of 1 gives all spare width to the title block and pushes pill and legend to
        // the right edge.
        m_layout->addWidget(m_titleBlock, 1);
        m_layout->addWidget(m_pill, 0, Qt::AlignVCenter);
        m_layout->addSpacing(14);
        m_layout->addWidget(m_legend, 0, Qt::AlignVCenter);
    }
}

} // namespace corvane::programme
