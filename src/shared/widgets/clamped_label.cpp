/*
 * Breaks a label's text into lines with QTextLayout and paints them itself instead of leaving that
 * to QLabel. linesFor does the breaking and cutting: painting reaches it through shownLines for
 * the lines that fit the present size, heightForWidth for the lines up to the maximum. The size
 * hints cap the height QLabel wants, so the label does not ask for room its cut text cannot use.
 */
#include "shared/widgets/clamped_label.h"

#include <QPainter>
#include <QStyle>
#include <QTextLayout>

#include <algorithm>

namespace corvane {

// A maximum below 1 becomes 1: with 0, linesFor would look for a last line at size -1 and cut
// nothing.
ClampedLabel::ClampedLabel(const QString& text, int maxLines, QWidget* parent)
    : QLabel(text, parent)
    , m_maxLines(std::max(1, maxLines)) {
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    // Drawn from the top: a text held to fewer lines than it needs is cut at its end, not centred.
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

QStringList ClampedLabel::linesFor(int width, int lineCount) const {
    QStringList lines;
    const QString shown = text();
    if (shown.isEmpty() || width <= 0) {
        return lines;
    }
    const QFontMetrics metrics(font());
    QTextLayout layout(shown, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // With lineCount 2 and a text of 30 characters breaking at 12 and 24, the first line is
        // kept as it is; at the second, size is 1 and 24 < 30, so all from character 12 on is
        // elided.
        const bool last = lines.size() == lineCount - 1;
        const bool more = line.textStart() + line.textLength() < shown.size();
        if (last && more) {
            // The last line room allows takes the rest of the text, cut to fit.
            lines.append(metrics.elidedText(shown.mid(line.textStart()).simplified(), Qt::ElideRight, width));
            break;
        }
        lines.append(shown.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines;
}

// The label's frame, margins and the style sheet's padding around its lines.
int ClampedLabel::extraHeight() const {
    return height() - contentsRect().height() + 2 * margin();
}

QStringList ClampedLabel::shownLines() const {
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    // Only whole lines are drawn: a box lower than its lines shows fewer, never a sliver.
    const int room = std::max(1, area.height() / QFontMetrics(font()).lineSpacing());
    return linesFor(area.width(), std::min(m_maxLines, room));
}

int ClampedLabel::heightForWidth(int width) const {
    // With a frame of 1 and a margin of 4 on each side, a width of 200 leaves 200 - 2 - 8 = 190
    // for the text.
    const int inner = width - (this->width() - contentsRect().width()) - 2 * margin();
    // An empty text has no lines but still keeps the height of one.
    const qsizetype count = std::max<qsizetype>(1, linesFor(inner, m_maxLines).size());
    return int(count) * QFontMetrics(font()).lineSpacing() + extraHeight();
}

QSize ClampedLabel::sizeHint() const {
    const QSize wanted = QLabel::sizeHint();
    return {wanted.width(), std::min(wanted.height(), heightForWidth(wanted.width()))};
}

QSize ClampedLabel::minimumSizeHint() const {
    const QSize least = QLabel::minimumSizeHint();
    return {least.width(), std::min(least.height(), QFontMetrics(font()).lineSpacing() + extraHeight())};
}

void ClampedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawFrame(&painter);
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    painter.setFont(font());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    const QFontMetrics metrics(font());
    // drawText takes the baseline, so the first line sits one ascent below the top.
    int y = area.top() + metrics.ascent();
    for (const QString& line : shownLines()) {
        // In an area 100 wide, a line of 60 leaves 40: aligned right it starts 40 in, centred 20.
        const int spare = area.width() - metrics.horizontalAdvance(line);
        const Qt::Alignment across =
            QStyle::visualAlignment(layoutDirection(), alignment()) & Qt::AlignHorizontal_Mask;
        const int x = area.left() + (across & Qt::AlignRight     ? spare
                                     : across & Qt::AlignHCenter ? spare / 2
                                                                 : 0);
        painter.drawText(x, y, line);
        y += metrics.lineSpacing();
    }
}

} // namespace corvane
