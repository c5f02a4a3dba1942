/*
 * Lays out a paragraph of styled spans, measures it, paints it and cuts it between lines. The
 * spans are joined into one string, and character positions in that string link the layout back to
 * the span styles. Nodes cut from one paragraph share a single cached layout and differ only in
 * their range of lines. Measuring, painting and splitting first fetch that layout for the given
 * width, so a slice must be painted at the width it was cut at, or its line numbers would point at
 * other text.
 */
#include "core/pdf/pdf_text.h"

#include "core/pdf/pdf_glyph_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace corvane::pdf {

struct Text::Laid {
    double width = -1;
    std::unique_ptr<QTextLayout> layout;
    std::vector<double> lineTops;    // relative to the first line
    std::vector<double> lineHeights;
};

// Shared by the paragraph and its slices. The text is fixed after construction, while the layout
// and the intrinsic width are filled in on first use. The first span's line height factor applies
// to the whole paragraph.
struct Text::Shared {
    std::vector<TextSpan> spans;
    TextOptions options;
    QString joined;
    double lineHeight = 1.0;
    mutable Laid laid;
    mutable double intrinsic = -1;
};

namespace {

// Ranges are clipped to limit because the text shown may be shorter than the spans after an
// ellipsis. Spans of 5 and 7 characters with a limit of 8 give ranges of 5 at 0 and 3 at 5.
QList<QTextLayout::FormatRange> formatsFor(const std::vector<TextSpan>& spans, const LayoutContext& context, int limit) {
    QList<QTextLayout::FormatRange> formats;
    int start = 0;
    for (const auto& span : spans) {
        const int length = std::min<int>(span.text.size(), std::max(0, limit - start));
        if (length > 0) {
            QTextLayout::FormatRange range;
            range.start = start;
            range.length = length;
            range.format.setFont(context.font(span.style));
            range.format.setForeground(span.style.color);
            formats.append(range);
        }
        start += span.text.size();
    }
    return formats;
}

// A position at or past the end gives the last span, and null comes back only when there are no
// spans. Empty spans before the end are passed over.
const TextSpan* spanAt(const std::vector<TextSpan>& spans, int position) {
    int start = 0;
    for (const auto& span : spans) {
        if (position < start + span.text.size()) {
            return &span;
        }
        start += span.text.size();
    }
    return spans.empty() ? nullptr : &spans.back();
}

std::unique_ptr<QTextLayout> makeLayout(const QString& text, const std::vector<TextSpan>& spans,
                                        const TextOptions& options, const LayoutContext& context, double width,
                                        int maxLines) {
    QString shown = text;
    // QTextLayout breaks lines at the separator character, not at a newline. One character
    // replaces one, so positions in the layout still match the joined text and the spans.
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    const TextStyle base = spans.empty() ? TextStyle{} : spans.front().style;
    auto layout = std::make_unique<QTextLayout>(shown, context.font(base), context.device());
    QTextOption textOption(options.alignment);
    textOption.setWrapMode(options.wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    textOption.setUseDesignMetrics(true);
    layout->setTextOption(textOption);
    layout->setFormats(formatsFor(spans, context, shown.size()));
    layout->setCacheEnabled(true);
    layout->beginLayout();
    int count = 0;
    while (maxLines <= 0 || count < maxLines) {
        QTextLine line = layout->createLine();
        if (!line.isValid()) {
            break;
        }
        // The width decides where this line ends, so it must be set before the next line is
        // created.
        line.setLineWidth(width);
        ++count;
    }
    layout->endLayout();
    return layout;
}

} // namespace

Text::Text(std::vector<TextSpan> spans, TextOptions options) : m_shared(std::make_shared<Shared>()) {
    m_shared->spans = std::move(spans);
    m_shared->options = options;
    for (const auto& span : m_shared->spans) {
        m_shared->joined += span.text;
    }
    m_shared->lineHeight = m_shared->spans.empty() ? 1.0 : m_shared->spans.front().style.lineHeight;
}

Text::Text(std::shared_ptr<Shared> shared, int firstLine, int lineCount)
    : m_shared(std::move(shared)), m_firstLine(firstLine), m_lineCount(lineCount) {}

// Keeps one layout, for the last width asked for. The reference stays the same object, but a call
// at another width, even from another slice, replaces what it holds.
const Text::Laid& Text::laidOut(const LayoutContext& context, double width) const {
    Laid& laid = m_shared->laid;
    if (laid.layout && std::abs(laid.width - width) < 1e-6) {
        return laid;
    }
    const auto& options = m_shared->options;
    const int limit = options.maxLines;
    laid.width = width;
    // The first pass has no line limit, since only the full line count tells whether text must be
    // cut.
    laid.layout = makeLayout(m_shared->joined, m_shared->spans, options, context, width, 0);
    if (limit > 0 && laid.layout->lineCount() > limit) {
        if (options.ellipsis) {
            // Relay the text cut before the last allowed line plus that line's remainder,
            // elided in the style that line starts with.
            const int cut = laid.layout->lineAt(limit - 1).textStart();
            QString remainder = m_shared->joined.mid(cut);
            // The remainder has to become a single line, so its newlines turn into spaces before
            // it is elided.
            remainder.replace(QLatin1Char('\n'), QLatin1Char(' '));
            const TextSpan* span = spanAt(m_shared->spans, cut);
            const QFontMetricsF metrics(context.font(span ? span->style : TextStyle{}), context.device());
            const QString shown = m_shared->joined.left(cut) + metrics.elidedText(remainder, Qt::ElideRight, width);
            // With a limit of 2 and a second line starting at character 40, the first 40
            // characters stay and the rest is elided to one width. Passing the limit again holds
            // the line count even if the new text wraps differently.
            laid.layout = makeLayout(shown, m_shared->spans, options, context, width, limit);
        } else {
            laid.layout = makeLayout(m_shared->joined, m_shared->spans, options, context, width, limit);
        }
    }
    laid.lineTops.clear();
    laid.lineHeights.clear();
    double y = 0;
    for (int i = 0; i < laid.layout->lineCount(); ++i) {
        QTextLine line = laid.layout->lineAt(i);
        const double height = line.height() * m_shared->lineHeight;
        // The extra height is shared equally above and below the text. A line of 12 with a factor
        // of 1.5 takes 18, so its text sits 3 lower.
        line.setPosition(QPointF(0, y + (height - line.height()) / 2));
        laid.lineTops.push_back(y);
        laid.lineHeights.push_back(height);
        y += height;
    }
    return laid;
}

double Text::heightFor(const LayoutContext& context, double width) const {
    const Laid& laid = laidOut(context, width);
    const int total = static_cast<int>(laid.lineTops.size());
    const int first = std::min(m_firstLine, total);
    const int end = m_lineCount < 0 ? total : std::min(total, first + m_lineCount);
    double height = 0;
    for (int i = first; i < end; ++i) {
        height += laid.lineHeights[i];
    }
    return height;
}

// Lays the text out unwrapped and takes the widest line, with no line limit. A slice reports the
// width of the whole paragraph.
double Text::intrinsicWidth(const LayoutContext& context) const {
    if (m_shared->intrinsic < 0) {
        TextOptions options = m_shared->options;
        options.wrap = false;
        const auto layout = makeLayout(m_shared->joined, m_shared->spans, options, context, 1e6, 0);
        double widest = 0;
        for (int i = 0; i < layout->lineCount(); ++i) {
            widest = std::max(widest, layout->lineAt(i).naturalTextWidth());
        }
        // Rounds up to a hundredth and adds another, so that text given exactly this width does
        // not wrap through rounding: 50.123 becomes 50.14.
        m_shared->intrinsic = std::ceil(widest * 100) / 100 + 0.01;
    }
    return m_shared->intrinsic;
}

void Text::paint(PaintContext& context, const QRectF& rect) const {
    const Laid& laid = laidOut(context.layout, rect.width());
    const int total = static_cast<int>(laid.lineTops.size());
    const int first = std::min(m_firstLine, total);
    const int end = m_lineCount < 0 ? total : std::min(total, first + m_lineCount);
    if (first >= end) {
        return;
    }
    // Moves the origin up so that the slice's first line lands at the top of the rectangle. The
    // early return above keeps this index in range.
    const double offset = laid.lineTops[first];
    // Each line is drawn on its own so a slice of a long paragraph writes only its own text.
    const QPointF origin = rect.topLeft() - QPointF(0, offset);
    const QList<QTextLayout::FormatRange> formats = context.glyphText ? laid.layout->formats()
                                                                      : QList<QTextLayout::FormatRange>();
    for (int i = first; i < end; ++i) {
        if (context.glyphText) {
            context.glyphText->drawLine(context.painter, laid.layout->lineAt(i), laid.layout->text(), origin, formats);
        } else {
            laid.layout->lineAt(i).draw(&context.painter, origin);
        }
    }
}

Split Text::split(const LayoutContext& context, double width, double height) const {
    const Laid& laid = laidOut(context, width);
    const int total = static_cast<int>(laid.lineTops.size());
    const int first = std::min(m_firstLine, total);
    const int end = m_lineCount < 0 ? total : std::min(total, first + m_lineCount);
    double used = 0;
    int fitting = 0;
    // Takes whole lines only: with lines of 18 and a height of 50, two fit at 36 and the third
    // would reach 54.
    while (first + fitting < end && used + laid.lineHeights[first + fitting] <= height + 1e-6) {
        used += laid.lineHeights[first + fitting];
        ++fitting;
    }
    if (fitting == 0) {
        return {};
    }
    if (first + fitting >= end) {
        return {std::shared_ptr<const Node>(new Text(m_shared, first, end - first)), nullptr};
    }
    // Line numbers count from the start of the paragraph, so slices can be cut again without
    // adjusting them.
    return {std::shared_ptr<const Node>(new Text(m_shared, first, fitting)),
            std::shared_ptr<const Node>(new Text(m_shared, first + fitting, end - first - fitting))};
}

// Covers the whole paragraph, even when called on a slice. Trimming drops the space left where a
// line wrapped.
QStringList Text::lines(const LayoutContext& context, double width) const {
    const Laid& laid = laidOut(context, width);
    QStringList result;
    const QString shown = laid.layout->text();
    for (int i = 0; i < laid.layout->lineCount(); ++i) {
        const QTextLine line = laid.layout->lineAt(i);
        result.append(shown.mid(line.textStart(), line.textLength()).trimmed());
    }
    return result;
}

NodePtr text(const QString& value, TextStyle style, TextOptions options) {
    return std::make_shared<Text>(std::vector<TextSpan>{TextSpan{value, style}}, options);
}

NodePtr richText(std::vector<TextSpan> spans, TextOptions options) {
    return std::make_shared<Text>(std::move(spans), options);
}

} // namespace corvane::pdf
