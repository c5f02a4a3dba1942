/*
 * Breaks a text into lines for a given width and paints those lines one below the other. linesFor
 * does the breaking, and the reported height, the shownLines accessor and the painting all go
 * through it, so they agree on where the lines end. Nothing is cached: each call lays the text out
 * again with the widget's font, which the constructor sets from the style.
 */
#include "features/dashboard/presentation/rows/row_text.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

namespace corvane::dashboard {

QFont rowFont(int pixelSize, int weight) {
    QFont font;
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Weight(weight));
    return font;
}

QString rowColourStyle(const QColor& colour) {
    return QStringLiteral("color: %1;").arg(colour.name(QColor::HexArgb));
}

RowText::RowText(QString text, Style style, QWidget* parent)
    : QWidget(parent)
    , m_text(std::move(text))
    , m_style(style) {
    setFont(rowFont(style.pixelSize, style.weight));
    setAccessibleName(m_text);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void RowText::setColour(const QColor& colour) {
    // A colour has no effect on the layout, so a repaint is enough, and setting the same colour
    // again costs nothing.
    if (colour != m_style.colour) {
        m_style.colour = colour;
        update();
    }
}

QStringList RowText::linesFor(int width) const {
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
        // On the last allowed line, everything from its start is cut into one elided line. With
        // maxLines 2 the first pass appends normally, and the second finds size() 1 == 2 - 1 and
        // takes the rest. simplified() turns line breaks in that rest into blanks. With maxLines 0
        // this branch is never taken.
        if (m_style.maxLines > 0 && lines.size() == m_style.maxLines - 1) {
            const QString rest = m_text.mid(line.textStart());
            lines.append(metrics.elidedText(rest.simplified(), Qt::ElideRight, width));
            break;
        }
        lines.append(m_text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines;
}

QStringList RowText::shownLines() const {
    return linesFor(width());
}

int RowText::heightForWidth(int width) const {
    // An empty text or a width of 0 yields no lines, but the widget still claims the height of
    // one.
    const int count = std::max<int>(1, int(linesFor(width).size()));
    return count * QFontMetrics(font()).lineSpacing();
}

QSize RowText::sizeHint() const {
    const QFontMetrics metrics(font());
    const int natural = metrics.horizontalAdvance(m_text);
    // Asks for at most 360 pixels: a text 900 wide gets the height of the lines it wraps to at
    // 360.
    const int width = std::min(natural, 360);
    return {width, heightForWidth(std::max(width, 1))};
}

QSize RowText::minimumSizeHint() const {
    return {0, QFontMetrics(font()).lineSpacing()};
}

void RowText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font());
    painter.setPen(m_style.colour);
    const QFontMetrics metrics(font());
    int top = 0;
    for (const QString& line : shownLines()) {
        painter.drawText(QRect(0, top, width(), metrics.lineSpacing()), Qt::AlignLeft | Qt::AlignVCenter, line);
        top += metrics.lineSpacing();
    }
}

} // namespace corvane::dashboard
