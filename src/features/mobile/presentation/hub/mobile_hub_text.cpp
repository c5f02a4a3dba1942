/*
 * Breaks text into a limited number of lines and paints them. One function does the wrapping, and
 * the widget calls it afresh for both its height and its painting, so the two agree for the same
 * width. Nothing is cached: a resize needs no bookkeeping, but each call lays the text out again.
 */
#include "features/mobile/presentation/hub/mobile_hub_text.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace corvane::mobile {

QStringList mobileElidedLines(const QString& text, const QFont& font, int width, int maxLines) {
    QStringList lines;
    const QFontMetrics metrics(font);
    // A width of zero or less is raised to one pixel.
    width = std::max(1, width);
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    for (int p = 0; p < paragraphs.size(); ++p) {
        QTextLayout layout(paragraphs[p], font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            if (int(lines.size()) == maxLines - 1) {
                // The last line allowed takes the rest, cut with an ellipsis.
                QString rest = paragraphs[p].mid(line.textStart());
                // With further paragraphs to come the ellipsis is added even if this one fits:
                // "A\nB\nC" in two lines gives "A" and "B…".
                const bool more = p + 1 < paragraphs.size();
                rest = metrics.elidedText(more ? rest + QStringLiteral("…") : rest, Qt::ElideRight, width);
                lines << rest;
                layout.endLayout();
                return lines;
            }
            // Trimming drops the space a wrapped line can end with.
            lines << paragraphs[p].mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
    }
    return lines;
}

MobileElidedText::MobileElidedText(QString text, QFont font, QColor colour, int maxLines, QWidget* parent)
    : QWidget(parent), m_text(std::move(text)), m_font(std::move(font)), m_colour(std::move(colour)),
      m_maxLines(std::max(1, maxLines)) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAccessibleName(m_text);
    // Clicks pass through to the parent, which the hero's title row relies on.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QStringList MobileElidedText::shownLines() const { return mobileElidedLines(m_text, m_font, width(), m_maxLines); }

int MobileElidedText::heightForWidth(int width) const {
    const int lines = int(mobileElidedLines(m_text, m_font, width, m_maxLines).size());
    // Three lines at a spacing of 20 give 62; the two extra pixels leave room for the one-pixel
    // offset in paintEvent.
    return std::max(1, lines) * QFontMetrics(m_font).lineSpacing() + 2;
}

QSize MobileElidedText::sizeHint() const {
    // The unwrapped width, capped: text 700 wide asks for 480 and the height its wrapped lines
    // need there.
    const int width = std::min(QFontMetrics(m_font).horizontalAdvance(m_text) + 2, 480);
    return {width, heightForWidth(width)};
}

QSize MobileElidedText::minimumSizeHint() const { return {40, QFontMetrics(m_font).lineSpacing() + 2}; }

void MobileElidedText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(m_font);
    painter.setPen(m_colour);
    const QFontMetrics metrics(m_font);
    int y = metrics.ascent() + 1;
    for (const QString& line : shownLines()) {
        painter.drawText(0, y, line);
        y += metrics.lineSpacing();
    }
}

} // namespace corvane::mobile
