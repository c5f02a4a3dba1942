/*
 * Two fixed-height strips of the same height, one holding a pair of buttons and one only painted
 * text. The button strip keeps no state about rows: a click is passed straight on as one of its
 * own signals, for whoever is connected to act on. Both strips paint their own background and
 * rule.
 */
#include "features/programme/presentation/planner_chart/gantt_footers.h"

#include "features/programme/presentation/planner_chart/planner_chart_theme.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>

namespace corvane::programme {

namespace theme = chart_theme;

namespace {

// Draws the icon in code on a transparent 32 by 32 pixmap. With plus set it is two 20-unit strokes
// crossing at (16, 16); otherwise it is a rounded box split by a vertical line. The 3 px pen stays
// inside the pixmap, so no stroke is clipped.
QIcon footerIcon(bool plus, const QColor& colour) {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (plus) {
        painter.drawLine(16, 6, 16, 26);
        painter.drawLine(6, 16, 26, 16);
    } else {
        painter.drawRoundedRect(QRectF(5, 7, 22, 18), 3, 3);
        painter.drawLine(16, 7, 16, 25);
    }
    return QIcon(pixmap);
}

} // namespace

GanttGridFooter::GanttGridFooter(QWidget* parent)
    : QWidget(parent), m_addRow(new QPushButton(QStringLiteral("Add row"), this)),
      m_addSummary(new QPushButton(QStringLiteral("Summary"), this)) {
    setObjectName(QStringLiteral("programme-grid-footer"));
    setFixedHeight(int(theme::kFooterHeight));
    m_addRow->setObjectName(QStringLiteral("programme-add-row"));
    m_addSummary->setObjectName(QStringLiteral("programme-add-summary"));
    m_addRow->setIcon(footerIcon(true, Qt::white));
    m_addSummary->setIcon(footerIcon(false, theme::accent()));
    const QString accent = theme::accent().name();
    m_addRow->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 10px;"
                       " font-weight: 700; padding: 8px 10px; }")
            .arg(accent));
    // Both %1 markers take the same colour, since a single arg call replaces every occurrence of
    // the lowest-numbered marker.
    m_addSummary->setStyleSheet(
        QStringLiteral("QPushButton { background: white; color: %1; border: 1px solid %1; border-radius: 10px;"
                       " font-weight: 700; padding: 8px 10px; }")
            .arg(accent));
    for (QPushButton* button : {m_addRow, m_addSummary}) {
        // Ignored drops the label's own width from the layout, so the equal stretch factors alone
        // decide and the halves match. At 300 px wide, 300 - 24 margin - 8 spacing leaves 268, or
        // 134 for each button.
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        button->setCursor(Qt::PointingHandCursor);
    }
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(8);
    layout->addWidget(m_addRow, 1);
    layout->addWidget(m_addSummary, 1);
    // Signal-to-signal connections; the checked flag carried by clicked is dropped.
    connect(m_addRow, &QPushButton::clicked, this, &GanttGridFooter::addTaskRequested);
    connect(m_addSummary, &QPushButton::clicked, this, &GanttGridFooter::addSectionRequested);
}

void GanttGridFooter::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // Drawn after the white fill, which would otherwise cover it.
    painter.fillRect(QRect(0, 0, width(), 1), theme::rule());
}

GanttChartFooter::GanttChartFooter(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("programme-chart-footer"));
    setFixedHeight(int(theme::kFooterHeight));
}

QString GanttChartFooter::text() {
    return QStringLiteral("Scroll dates only. Row details stay fixed on the left.");
}

void GanttChartFooter::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.fillRect(QRect(0, 0, width(), 1), theme::rule());
    painter.fillRect(QRect(0, 0, 1, height()), theme::rule());
    QFont font;
    // The same font object goes to the painter and to the metrics below, so the elided text fits
    // as measured.
    font.setPixelSize(12);
    font.setWeight(QFont::DemiBold);
    painter.setFont(font);
    painter.setPen(theme::mutedText());
    // Keeps 16 px free on both sides: a 400 px strip gives the text 368 px, and a longer text ends
    // in an ellipsis.
    const QRect box = rect().adjusted(16, 0, -16, 0);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(font).elidedText(text(), Qt::ElideRight, box.width()));
}

} // namespace corvane::programme
