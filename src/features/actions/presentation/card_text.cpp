/*
 * Lays out, measures and paints a short wrapped text. The size hints, the line queries and the
 * painting all go through layoutFor, so the height a layout reserves matches the lines drawn at
 * that width. Nothing is cached: each call lays the text out again from the current text, style
 * and font.
 */
#include "features/actions/presentation/card_text.h"

#include "core/theme/portal_theme.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace corvane::actions {

namespace {

// Wider than this a text asks for no more room: long details wrap instead of widening the card.
constexpr int kCardTextPreferredWidth = 420;

} // namespace

CardText::CardText(const QString& text, Style style, QWidget* parent)
    : QWidget(parent)
    , m_text(text)
    , m_style(style) {
    // The text wraps, so its height depends on the width it is given, and the policy tells layouts
    // so.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The words are painted rather than held by a label, so assistive tools learn them only from
    // this name; setText must keep it in step.
    setAccessibleName(text);
}

void CardText::setText(const QString& text) {
    m_text = text;
    setAccessibleName(text);
    // New text may need another size, and a repaint is needed even when the size stays the same.
    updateGeometry();
    update();
}

QColor CardText::colour() const {
    if (m_style.colour) {
        return *m_style.colour;
    }
    return m_style.tone == Tone::Title ? PortalTheme::titleText(this, m_style.forceLight)
                                       : PortalTheme::bodyText(this, m_style.forceLight);
}

void CardText::setColour(const QColor& colour) {
    m_style.colour = colour;
    // A colour does not alter the size, so a repaint is enough.
    update();
}

QFont CardText::textFont() const {
    QFont font = this->font();
    font.setPixelSize(m_style.pixelSize);
    font.setWeight(QFont::Weight(m_style.weight));
    return font;
}

CardText::Layout CardText::layoutFor(int width) const {
    Layout result;
    const QFont font = textFont();
    const QFontMetrics metrics(font);
    QString text = m_text;
    // QTextLayout breaks a line at the line separator, not at a newline character.
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    // A width of zero or less is raised to 1, so the layout still has a line width to work with.
    const int lineWidth = std::max(1, width);
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            break;
        }
        line.setLineWidth(lineWidth);
        // With maxLines 2 this is true once one line is stored; with 0 it stays false and the text
        // runs on.
        const bool last = m_style.maxLines > 0 && result.lines.size() == m_style.maxLines - 1;
        const QString piece = text.mid(line.textStart(), line.textLength());
        if (last && line.textStart() + line.textLength() < text.size()) {
            // The remaining text, not just this line's piece, is elided, with its breaks turned
            // into spaces so that it stays on one line.
            QString rest = text.mid(line.textStart());
            rest.replace(QChar::LineSeparator, QLatin1Char(' '));
            result.lines << metrics.elidedText(rest, Qt::ElideRight, lineWidth);
            result.cut = true;
            break;
        }
        QString shown = piece;
        shown.remove(QChar::LineSeparator);
        result.lines << shown.trimmed();
    }
    layout.endLayout();
    // At least one line is returned, so an empty text still takes up the height of one.
    if (result.lines.isEmpty()) {
        result.lines << QString();
    }
    return result;
}

QStringList CardText::shownLines() const { return layoutFor(width()).lines; }

bool CardText::isCut() const { return layoutFor(width()).cut; }

QSize CardText::sizeHint() const {
    const QFontMetrics metrics(textFont());
    int natural = 0;
    for (const QString& line : m_text.split(QLatin1Char('\n'))) {
        natural = std::max(natural, metrics.horizontalAdvance(line));
    }
    // A widest line of 200 px asks for 201; one of 1000 px asks for 420 and the height of its
    // wrapped lines.
    const int width = std::min(natural + 1, kCardTextPreferredWidth);
    return {width, heightForWidth(width)};
}

QSize CardText::minimumSizeHint() const {
    const QFontMetrics metrics(textFont());
    // A short text needs no more than itself; a longer one may be cut down to a few letters.
    const int cutWidth = metrics.horizontalAdvance(QStringLiteral("Wwww\u2026"));
    return {std::min(sizeHint().width(), cutWidth), metrics.height()};
}

int CardText::heightForWidth(int width) const {
    const QFontMetrics metrics(textFont());
    return int(layoutFor(width).lines.size()) * metrics.lineSpacing();
}

void CardText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QFont font = textFont();
    painter.setFont(font);
    painter.setPen(colour());
    const QFontMetrics metrics(font);
    int y = 0;
    for (const QString& line : layoutFor(width()).lines) {
        // Each line advances by lineSpacing, the step heightForWidth multiplies by.
        painter.drawText(QRect(0, y, width(), metrics.lineSpacing()), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += metrics.lineSpacing();
    }
}

void CardText::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        updateGeometry();
    }
}

} // namespace corvane::actions
