/*
 * Wraps a text to the widget's width and draws at most a set number of lines. One function works
 * out the lines, and measuring, painting and shownLines() all go through it, so the height asked
 * for agrees with what is drawn.
 */
#include "features/delay_logs/presentation/clamped_text.h"

#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace corvane::delay_logs {

ClampedText::ClampedText(const QString& text, int maxLines, int pixelSize, bool bold, QColor colour, QWidget* parent)
    : QWidget(parent), m_text(text), m_maxLines(std::max(1, maxLines)), m_colour(std::move(colour)) {
    QFont shown = font();
    shown.setPixelSize(pixelSize);
    shown.setBold(bold);
    setFont(shown);
    // The full text stays reachable here when the drawn lines are cut.
    setToolTip(text);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QStringList ClampedText::linesFor(int width) const {
    QStringList lines;
    if (m_text.isEmpty() || width <= 0) {
        return lines;
    }
    const QFontMetrics metrics(font());
    QTextLayout layout(m_text, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            break;
        }
        line.setLineWidth(width);
        // With a limit of 3, two whole lines are kept and the third takes everything left. Line
        // breaks in that rest become spaces, and a rest that fits is not cut.
        if (lines.size() == m_maxLines - 1) {
            // The last allowed line takes the rest of the text, cut to fit.
            const QString rest = m_text.mid(line.textStart()).simplified();
            lines.append(metrics.elidedText(rest, Qt::ElideRight, width));
            break;
        }
        lines.append(m_text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines;
}

int ClampedText::heightForWidth(int width) const {
    // Empty text still takes the height of one line.
    const int count = std::max<qsizetype>(1, linesFor(width).size());
    return count * QFontMetrics(font()).lineSpacing();
}

QSize ClampedText::sizeHint() const {
    const QFontMetrics metrics(font());
    // Two spare pixels on the text's own width, up to 600; longer text wraps.
    const int width = std::min(metrics.horizontalAdvance(m_text) + 2, 600);
    return {width, heightForWidth(width)};
}

QSize ClampedText::minimumSizeHint() const {
    return {20, QFontMetrics(font()).lineSpacing()};
}

void ClampedText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(m_colour);
    painter.setFont(font());
    const QFontMetrics metrics(font());
    // drawText takes the baseline, so the first line starts one ascent down.
    int y = metrics.ascent();
    for (const QString& line : linesFor(width())) {
        painter.drawText(0, y, line);
        y += metrics.lineSpacing();
    }
}

} // namespace corvane::delay_logs
