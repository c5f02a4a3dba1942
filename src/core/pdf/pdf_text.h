#pragma once

#include "core/pdf/pdf_node.h"

#include <QString>

#include <memory>
#include <vector>

namespace corvane::pdf {

struct TextSpan {
    QString text;
    TextStyle style;
};

struct TextOptions {
    Qt::Alignment alignment = Qt::AlignLeft;
    int maxLines = 0;      // 0: no limit
    bool ellipsis = true;  // with maxLines: the last line ends in "…" when text was cut
    bool wrap = true;      // false: one line per paragraph, cut at the width
};

// A paragraph of styled spans, wrapped at word boundaries (or anywhere inside a word too long
// for the line). "\n" starts a new line. Splits between lines at page ends.
class Text final : public Node {
public:
    Text(std::vector<TextSpan> spans, TextOptions options = {});

    double heightFor(const LayoutContext& context, double width) const override;
    double intrinsicWidth(const LayoutContext& context) const override;
    void paint(PaintContext& context, const QRectF& rect) const override;
    Split split(const LayoutContext& context, double width, double height) const override;

    // The text as laid out at `width` (after any ellipsis), one entry per line.
    QStringList lines(const LayoutContext& context, double width) const;

private:
    struct Shared;
    struct Laid;
    Text(std::shared_ptr<Shared> shared, int firstLine, int lineCount);
    const Laid& laidOut(const LayoutContext& context, double width) const;

    std::shared_ptr<Shared> m_shared;
    int m_firstLine = 0;
    int m_lineCount = -1; // -1: to the end
};

NodePtr text(const QString& text, TextStyle style = {}, TextOptions options = {});
NodePtr richText(std::vector<TextSpan> spans, TextOptions options = {});

} // namespace corvane::pdf
